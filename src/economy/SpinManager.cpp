/*
 * Runs the prize spin from offer to reward. SetUp builds the strip and, once the clock is synced,
 * arms the countdown; RefreshSpinButtons then offers at most one way to spin. Spin, Spin_ForAd and
 * Spin_ForVcoins each settle their own condition and meet in StartSpin, which draws and grants the
 * reward before the strip moves, so the glide only displays a settled result. ShowReward belongs
 * after the glide: it reveals won_, rebuilds the strip around it and brings the buttons back.
 * Between rebuilds, rewardID, the pool's order and spinSlots must stay in step.
 */
#include "economy/SpinManager.h"

#include <algorithm>
#include <string_view>

#include "core/AutoSaveTarget.h"
#include "core/Data_InventoryManager.h"
#include "core/Data_PlayerInfo.h"
#include "core/Data_Time.h"
#include "economy/ScrollViewGrid.h"
#include "economy/SpinBundle.h"
#include "guidance/UIBlink.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/UIEventBus.h"
#include "platform/services/NativeDialogs.h"
#include "platform/services/RewardedAds.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progression/Data_SkillManager.h"
#include "rewards/RewardContainerSlot.h"
#include "rewards/RewardContainer_Coin.h"
#include "rewards/RewardContainer_Item.h"
#include "rewards/RewardContainer_PremiumCoins.h"
#include "rewards/RewardContainer_XP.h"
#include "time/TimeEvent.h"
#include "time/TimeManager.h"

namespace {

// The strip keeps this many tiles on each side of the last result when it is rebuilt.
constexpr int kSurroundingTiles = 5;
// The rebuilt strip rests on this 0-based tile: the one that showed the last result.
constexpr int kRestingIndex = 5;

// The save records have no place for the ad spin's use, so it is kept among the preferences: a
// restart must not offer the period's ad spin again.
constexpr std::string_view kUsedAdKey = "usedAdToDoubleSpin";

// A clock that does not exist counts as not synced.
bool ClockSynced() {
    const TimeManager* clock = TimeManager::sharedInstance.Get();
    return clock && clock->reachedWebSuccess();
}

} // namespace

// Can be called again, and TryToGetTime does so once the clock answers: an existing strip is kept,
// a countdown already set up is not re-armed, and a time request still running is not doubled.
void SpinManager::SetUp() {
    pw::Debug::Log("Setup SpinManager");
    // The current value is the fallback, so a missing preference changes nothing.
    if (timeDataManager) timeDataManager->usedAdToDoubleSpin = pw::PlayerPrefs::GetInt(kUsedAdKey, timeDataManager->usedAdToDoubleSpin);
    if (spinSlots.empty()) GenerateSpin();
    TimeEvent* countdown = nextSpinEvent.Get();
    if (ClockSynced()) {
        if (countdown && !countdown->eventSetupCompleted) {
            const double date = timeDataManager ? timeDataManager->nextSpinDate : 0.0;
            // A stored 0 means no date has been saved, so the countdown gets a wait of zero
            // seconds instead of a date.
            if (date == 0.0) countdown->SetupEvent_waitTime(0);
            else countdown->SetupEvent_Date(TimeSpan::FromSeconds(date));
        }
    } else {
        pw::Debug::Log("NO INTERNET (Spin Manager)");
        if (!timeRequest_) timeRequest_ = StartCoroutine(TryToGetTime());
    }
    RefreshSpinButtons();
}

pw::Task SpinManager::TryToGetTime() {
    if (TimeManager* clock = TimeManager::sharedInstance.Get()) co_await clock->getTime();
    // Cleared before the outcome is known, so a later SetUp can ask again after a failure. SetUp
    // is called from here only when the clock is synced, which keeps a failed request from
    // restarting itself in a loop.
    timeRequest_ = pw::TaskHandle();
    if (ClockSynced()) SetUp();
    else pw::Debug::Log("SpinManager: the time service did not answer; no free spin until the clock is synced");
}

void SpinManager::SetButtons(bool free, bool ad, bool premium) {
    for (const auto& [button, shown] : {std::pair{Button_StartSpin.Get(), free}, std::pair{Button_SpinForAd.Get(), ad},
                                        std::pair{Button_SpinForVcoins.Get(), premium}}) {
        if (button) button->gameObject().SetActive(shown);
    }
}

// Starts from everything hidden, then picks the first offer that applies: the free spin, the ad
// spin if it is unused and an ad is ready, else the paid spin. During a glide it stops early and
// leaves all three buttons hidden.
void SpinManager::RefreshSpinButtons() {
    SetButtons(false, false, false);
    if (NextSpinNotifier) NextSpinNotifier->SetActive(false);
    if (IsSpinning()) return;
    // Asks the countdown to check the time before its eventStartCalled flag is read below.
    CheckSpinState();
    const TimeEvent* countdown = nextSpinEvent.Get();
    if (countdown && countdown->eventStartCalled) {
        EnableFreeSpin();
        return;
    }
    if (NextSpinNotifier) NextSpinNotifier->SetActive(true);
    if (Text_NextSpinCaption) Text_NextSpinCaption->text = ClockSynced() ? "Next free spin in" : "Free Spin (Need Connection)";
    if (timeDataManager && timeDataManager->usedAdToDoubleSpin == 0 && pw::RewardedAds::IsReady()) {
        SetButtons(false, true, false);
        return;
    }
    SetButtons(false, false, true);
}

void SpinManager::CheckSpinState() {
    if (TimeEvent* countdown = nextSpinEvent.Get()) countdown->TryCheckingTime();
}

void SpinManager::EnableFreeSpin() {
    pw::Debug::Log("Enable Spin");
    // The countdown may end while a spin glides; the buttons come back with its reward.
    if (IsSpinning()) return;
    SetButtons(true, false, false);
    if (Button_StartSpin) Button_StartSpin->interactable = true;
    if (NextSpinNotifier) NextSpinNotifier->SetActive(false);
    if (startSpinInfo) startSpinInfo->text = "Free Spin";
}

void SpinManager::SaveNextSpinDate() {
    TimeEvent* countdown = nextSpinEvent.Get();
    if (!countdown || !timeDataManager) return;
    // Stored in seconds, the unit SetUp turns back into a date with TimeSpan::FromSeconds.
    timeDataManager->nextSpinDate = countdown->startTime.TotalSeconds();
}

// Keeps the record and the preference equal. Writing only the record would let SetUp overwrite it
// with the old preference.
void SpinManager::SetUsedAd(int used) {
    if (timeDataManager) timeDataManager->usedAdToDoubleSpin = used;
    pw::PlayerPrefs::SetInt(kUsedAdKey, used);
}

// The grid's glide is the only spinning state; no separate flag is kept that could disagree with
// it.
bool SpinManager::IsSpinning() const {
    const ScrollViewGrid* grid = scrollGrid.Get();
    return grid && grid->IsMoving();
}

void SpinManager::Spin() {
    TimeEvent* countdown = nextSpinEvent.Get();
    if (!countdown || !countdown->eventStartCalled || IsSpinning()) return;
    // Re-armed first, so the save the reward triggers already holds the next free spin's date.
    countdown->SetupEvent_waitTime(kFreeSpinPeriodSeconds);
    // Each free spin opens a new period, and with it one more ad spin.
    SetUsedAd(0);
    StartSpin();
}

void SpinManager::Spin_ForAd() {
    if (IsSpinning() || !timeDataManager || timeDataManager->usedAdToDoubleSpin != 0) return;
    SetUsedAd(1);
    StartSpin();
}

void SpinManager::Spin_ForVcoins() {
    if (IsSpinning() || !playerData) return;
    const int held = playerData->PremiumCoins();
    // A balance equal to the cost is enough: 50 held against a cost of 50 leaves 0.
    if (held < vcoinCostForSpin) {
        pw::NativeDialogs::ShowAlert("Not Enough Zeva Redaz",
                                     "A spin costs " + std::to_string(vcoinCostForSpin) + " Zeva Redaz and you have " +
                                         std::to_string(held) + ".",
                                     {"OK"}, nullptr);
        return;
    }
    // Taken before StartSpin, because the reward may itself be premium coins and the autosave runs
    // inside that call.
    playerData->SetPremiumCoins(held - vcoinCostForSpin);
    StartSpin();
}

void SpinManager::StartSpin() {
    const int n = spinData ? static_cast<int>(spinData->rewardPool.size()) : 0;
    ScrollViewGrid* grid = scrollGrid.Get();
    if (n == 0 || !grid) {
        pw::Debug::LogError("SpinManager: no reward pool or no strip; nothing to spin");
        return;
    }
    // Indexes the pool in its present order, the one the strip was built from. Mixing the pool
    // without rebuilding the strip would make the glide stop on a different reward from the one
    // granted.
    rewardID = pw::Random::Range(0, n);
    won_ = spinData->rewardPool[static_cast<std::size_t>(rewardID)];
    GiveReward();
    SetButtons(false, false, false);
    if (NextSpinNotifier) NextSpinNotifier->SetActive(false);
    if (section_Rewards) section_Rewards->SetActive(false);
    for (UIBlink* blink : {GradientU.Get(), GradientB.Get()}) {
        if (blink) blink->StopHighlight();
    }
    // The first n tiles may repeat the last result's surroundings, so the target lies in the
    // second block, where tile n + i shows pool entry i. With 20 rewards, rewardID 7 and tiles 100
    // units apart, that is tile 27 at 2700, and the content glides to -2700.
    grid->StartMoveTowards(-grid->InvBar_ReturnItemPosition2(rewardID + n));
}

void SpinManager::GiveReward() {
    pw::Debug::Log("Give Reward");
    // Emptied first, so a reward that cannot be granted does not show the previous one's text.
    // ShowReward reads what is set here after the glide.
    wonText_.clear();
    if (!won_) return;
    using Type = RewardContainer_Base::Type;
    bool granted = false;
    // Each case needs both the type tag and the actual class to match, and the data object it pays
    // into to be set; otherwise granted stays false and nothing is paid out.
    switch (won_->type) {
    case Type::item:
        if (const auto* entry = dynamic_cast<const RewardContainer_Item*>(won_.get()); entry && entry->item && itemData) {
            // The pool holds catalogue items; the player owns a copy of their own.
            itemData->AddItem_Inventory(entry->item->Clone());
            wonText_ = entry->item->name;
            granted = true;
        }
        break;
    case Type::xp:
        if (const auto* entry = dynamic_cast<const RewardContainer_XP*>(won_.get()); entry && skillData) {
            skillData->GiveXP(entry->xp);
            wonText_ = std::to_string(entry->xp) + " XP";
            granted = true;
        }
        break;
    case Type::coin:
        if (const auto* entry = dynamic_cast<const RewardContainer_Coin*>(won_.get()); entry && playerData) {
            playerData->AddMoney(entry->coins);
            wonText_ = std::to_string(entry->coins) + " Coins";
            granted = true;
        }
        break;
    case Type::pcoin:
        if (const auto* entry = dynamic_cast<const RewardContainer_PremiumCoins*>(won_.get()); entry && playerData) {
            playerData->AddPremiumCoins(entry->premiumCoins);
            wonText_ = std::to_string(entry->premiumCoins) + " Zeva Redaz";
            granted = true;
        }
        break;
    default: break;
    }
    if (!granted) pw::Debug::Log("SpinManager: this reward is of a kind the spin does not grant");
    // In the save the moment it is granted: the game may be left while the strip still moves.
    if (data_saves) data_saves->AutoSave();
}

void SpinManager::ShowReward() {
    if (won_) {
        if (section_Rewards) section_Rewards->SetActive(true);
        if (RewardContainerSlot* slot = reward_slot.Get()) slot->Asign(won_);
        if (reward_slot_txt) reward_slot_txt->text = wonText_;
        if (GradientB) GradientB->StartHighlight();
        Invoke("SetHighlight", &SpinManager::SetHighlight, 1.0);
    }
    // Needs rewardID and the old tiles as the spin left them, since it copies the tiles around the
    // result. It also comes before the buttons return, so the next spin starts on the new strip.
    GenerateSpin();
    RefreshSpinButtons();
    pw::UIEventBus::Send("Refresh_PlayerInfo");
    // Runs last, so listeners find the strip rebuilt and the buttons refreshed.
    if (won_) onRewardShown.Invoke(*won_);
}

void SpinManager::SetHighlight() {
    if (GradientU) GradientU->StartHighlight();
}

// Builds a strip of the pool twice over plus up to three closing tiles, 43 for a pool of 20. The
// opening tiles copy those around the last result. With rewardID 7, old tiles 22 to 32 become
// tiles 0 to 10, so the result moves from tile 27 to tile 5. On the first build there are no old
// tiles, and the pool fills the opening block.
void SpinManager::GenerateSpin() {
    pw::Debug::Log("GenerateSpin");
    if (!spinData) return;
    const int n = static_cast<int>(spinData->rewardPool.size());
    surroundingSpinSlots.clear();
    const int centre = rewardID + n;
    for (int i = centre - kSurroundingTiles; i <= centre + kSurroundingTiles; ++i) {
        if (i < 0 || i >= static_cast<int>(spinSlots.size())) continue;
        pw::GameObject* tile = spinSlots[static_cast<std::size_t>(i)].Get();
        const RewardContainerSlot* slot = tile ? tile->GetComponent<RewardContainerSlot>() : nullptr;
        // Read from the tiles themselves, so this must finish before DestroyAllSlots. The shared
        // pointers also stay valid when the pool is mixed.
        if (slot) surroundingSpinSlots.push_back(slot->reward);
    }
    DestroyAllSlots();
    spinData->MixRewardPool();
    pw::GameObject* source = Template_SpinSlot.Get();
    pw::RectTransform* parent = SpinContent.Get();
    ScrollViewGrid* grid = scrollGrid.Get();
    if (!source || !parent || !grid) {
        pw::Debug::LogError("SpinManager: Template_SpinSlot, SpinContent or scrollGrid is not set; no strip built");
        return;
    }
    const auto& pool = spinData->rewardPool;
    const auto add = [&](const std::shared_ptr<RewardContainer_Base>& reward) {
        pw::GameObject& tile = pw::GameObject::Instantiate(*source, &parent->transform());
        tile.name = "SpinSlot_" + std::to_string(spinSlots.size());
        tile.SetActive(true);
        if (RewardContainerSlot* slot = tile.GetComponent<RewardContainerSlot>()) slot->Asign(reward);
        spinSlots.emplace_back(&tile);
    };
    const std::size_t count = pool.size();
    for (std::size_t i = 0; i < count; ++i) add(i < surroundingSpinSlots.size() ? surroundingSpinSlots[i] : pool[i]);
    for (std::size_t i = 0; i < count; ++i) add(pool[i]);
    // Repeats the start of the pool, so a result on the last tile of the second block still has
    // neighbours after it.
    for (std::size_t i = 0; i < std::min<std::size_t>(3, count); ++i) add(pool[i]);
    // The grid takes its own copy of the references and has to have it before Setup, which
    // measures and places those tiles.
    grid->DisplayedItems = spinSlots;
    grid->Setup(tileSpacing);
    // Tile 5 showed the last result before the rebuild, so the strip looks unchanged.
    grid->SetContentX(-grid->InvBar_ReturnItemPosition2(kRestingIndex));
}

void SpinManager::DestroyAllSlots() {
    pw::Debug::Log("DestroyAllSlots");
    for (auto it = spinSlots.rbegin(); it != spinSlots.rend(); ++it) {
        if (pw::GameObject* tile = it->Get()) pw::GameObject::Destroy(tile);
    }
    spinSlots.clear();
    // The grid's list is a separate copy, so clearing spinSlots alone would leave it holding the
    // destroyed tiles.
    if (ScrollViewGrid* grid = scrollGrid.Get()) grid->DisplayedItems.clear();
}

void SpinManager::ShowRewardedAd() {
    if (IsSpinning() || !timeDataManager || timeDataManager->usedAdToDoubleSpin != 0 || !pw::RewardedAds::IsReady()) return;
    // Listens before the ad is shown, so a result cannot arrive unheard. If showing fails, the
    // listeners are removed at once; left in place, they would react to the next ad anyone shows.
    Subscribe();
    if (!pw::RewardedAds::Show()) Unsubscribe();
}

void SpinManager::GiveBonusReward() {
    // Removed first, so one completed ad gives one spin. Spin_ForAd then repeats the checks made
    // before the ad, as the state may have changed meanwhile.
    Unsubscribe();
    Spin_ForAd();
}

void SpinManager::FailedToCompleteAd() {
    Unsubscribe();
    pw::NativeDialogs::ShowAlert("Ad Skipped", "Sorry we can't reward you because you skipped the ad.", {"OK"}, nullptr);
}

void SpinManager::Subscribe() {
    if (subscribed_) return;
    // The ad events outlive this component, so the listeners hold a reference they test on each
    // call, not a bare this.
    const pw::Ref<SpinManager> self(this);
    completedId_ = pw::RewardedAds::OnCompleted().AddListener([self](const std::string&) {
        if (SpinManager* manager = self.Get()) manager->GiveBonusReward();
    });
    skippedId_ = pw::RewardedAds::OnSkipped().AddListener([self](const std::string&) {
        if (SpinManager* manager = self.Get()) manager->FailedToCompleteAd();
    });
    subscribed_ = true;
}

void SpinManager::Unsubscribe() {
    // The two ids mean something only while subscribed_ is set, so repeated calls end here.
    if (!subscribed_) return;
    pw::RewardedAds::OnCompleted().RemoveListener(completedId_);
    pw::RewardedAds::OnSkipped().RemoveListener(skippedId_);
    subscribed_ = false;
}

void SpinManager::OnDisable() {
    Unsubscribe();
    timeRequest_.Stop();
    // SetUp starts a time request only while this handle tests false, so it is reset as well as
    // stopped.
    timeRequest_ = pw::TaskHandle();
}

void SpinManager::RemapReferences(const pw::CloneMap& map) {
    map.Remap(scrollGrid);
    map.Remap(nextSpinEvent);
    map.Remap(Button_StartSpin);
    map.Remap(startSpinInfo);
    map.Remap(Template_SpinSlot);
    map.Remap(SpinContent);
    map.Remap(section_Rewards);
    map.Remap(reward_slot);
    map.Remap(reward_slot_txt);
    map.Remap(Button_SpinForAd);
    map.Remap(Button_SpinForVcoins);
    map.Remap(GradientU);
    map.Remap(GradientB);
    map.Remap(NextSpinNotifier);
    map.Remap(Text_NextSpinCaption);
    // A clone that already has a strip must hold its own tiles: SetUp builds none while spinSlots
    // is filled, and DestroyAllSlots would otherwise destroy the original's.
    for (auto& slot : spinSlots) map.Remap(slot);
}
