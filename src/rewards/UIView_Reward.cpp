/*
 * Grants reward bundles and shows them in one reusable window. A_LevelUp and A_CustomReward both
 * end in Display, which pays the bundle through Grant, fills the hidden slots and sets up the
 * bonus button; A_EnableAllSlotsSeparately has to follow to make the slots appear. A watched ad
 * comes back through the listeners of Subscribe and pays the bonus part by the same Grant.
 * grantedBundle_ and grantedKey_ stop a repeated display from paying twice, until A_Close clears
 * the bundle and either hides the window or goes on to the next level.
 */
#include "rewards/UIView_Reward.h"

#include <string>

#include "core/AutoSaveTarget.h"
#include "core/Data_InventoryManager.h"
#include "core/Data_PlayerInfo.h"
#include "displays/Slot_Generic.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/UIEventBus.h"
#include "platform/services/NativeDialogs.h"
#include "platform/services/RewardedAds.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIView.h"
#include "progression/Data_SkillManager.h"
#include "rewards/Data_Collectibles.h"
#include "rewards/RewardBundle.h"

namespace {

// Lives at namespace scope because Sprite returns it by reference.
const pw::SpriteRef kNoPicture;

bool IsPlayableMap(const Data_Map& map) {
    using T = Data_Map::MapType;
    return map.mapType == T::Race || map.mapType == T::Fight || map.mapType == T::Explore;
}

const char* NewMapTitle(Data_Map::MapType type) {
    switch (type) {
    case Data_Map::MapType::Race: return "New Race";
    case Data_Map::MapType::Fight: return "New Duel";
    default: return "New Map";
    }
}

// Gives the address of the first non-null entry inside the list, or null when there is none, so
// DisplayBonus can test and use it in one condition. The address holds only while the list is
// unchanged.
template <class T>
const std::shared_ptr<T>* FirstSet(const std::vector<std::shared_ptr<T>>& list) {
    for (const auto& entry : list) {
        if (entry) return &entry;
    }
    return nullptr;
}

} // namespace

void UIView_Reward::A_LevelUp() {
    if (!data_skills) {
        pw::Debug::LogError("UIView_Reward: no Data_SkillManager set; no level-up reward shown");
        return;
    }
    const int level = data_skills->player_Level;
    std::shared_ptr<RewardBundle> bundle;
    // The table is indexed by level. A level with no entry, or a null one, falls back to the last
    // bundle: with 10 entries (0 to 9), level 12 gets entry 9. If that is null too, nothing is
    // shown or granted.
    if (level >= 0 && level < static_cast<int>(rewards_levelUp.size()) && rewards_levelUp[static_cast<std::size_t>(level)]) {
        bundle = rewards_levelUp[static_cast<std::size_t>(level)];
        RefreshUnlockedItemList(*bundle, level);
    } else if (!rewards_levelUp.empty() && rewards_levelUp.back()) {
        bundle = rewards_levelUp.back();
    } else {
        return;
    }
    Display(bundle, level);
}

void UIView_Reward::A_CustomReward(const std::shared_ptr<RewardBundle>& bundle) { Display(bundle, kCustomKey); }

// The key is needed because levels past the table share the last bundle. With 10 entries, levels
// 10 and 11 both use entry 9, yet their keys 10 and 11 differ, so each one pays. Custom rewards
// share kCustomKey, so the same bundle shown twice in a row before A_Close pays once.
void UIView_Reward::Display(const std::shared_ptr<RewardBundle>& bundle, int grantKey) {
    // Showing the same display again (a second event for one level-up, a caller that asks twice)
    // shows it without paying it out a second time.
    if (bundle && bundle == grantedBundle_ && grantKey == grantedKey_) {
        pw::Debug::Log("UIView_Reward: this reward was already granted; shown again only");
    } else {
        ApplyRewards(bundle.get());
        grantedBundle_ = bundle;
        grantedKey_ = grantKey;
    }
    ShowBonusInfo(bundle.get());
    DisplaySlots(bundle.get());
    // Has to come before SetBonusButton, which reads the bonus from currentReward.
    currentReward = bundle;
    bonusGranted_ = false;
    SetBonusButton();
    onDisplayed.Invoke(grantKey != kCustomKey);
}

// Serves both the bundle and its bonus part, which share these member names. A missing skills,
// player, item or collectibles object costs only its own kind of reward: the loss is logged and
// the rest is still granted.
template <class Parts>
void UIView_Reward::Grant(const Parts& parts) {
    if (data_skills) {
        data_skills->AddSkillPoints(parts.skillPoint);
        // Added without the level check: that comes when the window closes.
        data_skills->AddXP(parts.xp);
    } else if (parts.skillPoint != 0 || parts.xp != 0) {
        pw::Debug::LogError("UIView_Reward: no Data_SkillManager set; XP and skill points not granted");
    }
    if (data_player) data_player->AddMoney(parts.cash);
    else if (parts.cash != 0) pw::Debug::LogError("UIView_Reward: no Data_PlayerInfo set; cash not granted");
    for (const auto& item : parts.items) {
        if (!item) continue;
        if (!data_items) {
            pw::Debug::LogError("UIView_Reward: no Data_InventoryManager set; item " + item->name + " not granted");
            continue;
        }
        // The bundle holds catalogue items; the player owns a copy of their own, as from the shop.
        data_items->AddItem_Inventory(item->Clone());
    }
    for (const auto& collectible : parts.collectibles) {
        if (collectible && data_collectibles) data_collectibles->AddCollectible(collectible);
    }
    for (const auto& recipe : parts.recipes) {
        if (recipe && data_collectibles) data_collectibles->AddRecipe(recipe);
    }
    if (!data_collectibles && (!parts.collectibles.empty() || !parts.recipes.empty())) {
        pw::Debug::LogError("UIView_Reward: no Data_Collectibles set; collectibles and recipes not granted");
    }
    for (const auto& map : parts.maps) {
        if (map) map->unlocked = true;
    }
    // A reward is in the save the moment it is granted: the game may be left on this very window.
    const bool changesAnything = parts.skillPoint != 0 || parts.xp != 0 || parts.cash != 0 || !parts.items.empty() ||
                                 !parts.collectibles.empty() || !parts.recipes.empty() || !parts.maps.empty();
    if (changesAnything && data_saves) data_saves->AutoSave();
}

void UIView_Reward::ApplyRewards(const RewardBundle* bundle) {
    if (bundle) Grant(*bundle);
    pw::UIEventBus::Send("Refresh_PlayerInfo");
}

void UIView_Reward::ApplyRewards(const RewardBundle_Class& bonus) {
    Grant(bonus);
    pw::UIEventBus::Send("Refresh_PlayerInfo");
}

void UIView_Reward::ShowBonusInfo(const RewardBundle* bundle) {
    pw::Text* title = TitleText.Get();
    pw::Text* bottom = Text_bottom.Get();
    // Cleared first, so the level line of a level-up does not linger under a later custom reward.
    if (bottom) bottom->text.clear();
    if (!bundle || !title) return;
    switch (bundle->type) {
    case RewardBundle::Type::other: title->text = bundle->title; break;
    case RewardBundle::Type::claimCollection: title->text = "Claimed " + bundle->title; break;
    case RewardBundle::Type::levelUp:
        title->text = "Leveled Up";
        if (bottom && data_skills) bottom->text = "Level " + std::to_string(data_skills->player_Level);
        break;
    }
}

const pw::SpriteRef& UIView_Reward::Sprite(int index) const {
    if (index < 0 || index >= static_cast<int>(rewardInfo_sprites.size())) return kNoPicture;
    return rewardInfo_sprites[static_cast<std::size_t>(index)];
}

// Returns the slot at an index, reusing a live one and otherwise cloning the template into that
// place, so later displays need new clones only where they run longer. A clone starts inactive;
// RevealSlots switches it on.
Slot_Generic* UIView_Reward::SlotAt(int index) {
    const auto at = static_cast<std::size_t>(index);
    if (at < List_Slots.size()) {
        if (Slot_Generic* slot = List_Slots[at].Get()) return slot;
    }
    pw::GameObject* source = Template_Slot.Get();
    pw::RectTransform* parent = content_slots.Get();
    if (!source || !parent) {
        pw::Debug::LogError("UIView_Reward: Template_Slot or content_slots is not set; slot " + std::to_string(index) + " not shown");
        return nullptr;
    }
    pw::GameObject& copy = pw::GameObject::Instantiate(*source, &parent->transform());
    copy.name = "Slot_" + std::to_string(index);
    copy.SetActive(false);
    // Slot i stays at position i even when an index before it filled nothing.
    if (List_Slots.size() <= at) List_Slots.resize(at + 1);
    List_Slots[at] = pw::Ref<Slot_Generic>(copy.GetComponent<Slot_Generic>());
    return List_Slots[at].Get();
}

void UIView_Reward::DisplaySlots(const RewardBundle* bundle) {
    if (!bundle) return;
    // A new display starts hidden; the reveal shows its slots one by one.
    DisableAllSlots();
    int index = -1;
    slotFilled_.clear();
    // The index moves on even when no slot can be made, and its flag then stays false. The resize
    // also pads indexes passed over in between: cash, an unplayable map and a race map give the
    // flags true, false, true and a maxNeededSlotCount of 2.
    const auto fill = [&](const pw::SpriteRef& picture, const std::string& title, const std::string& value) {
        Slot_Generic* slot = SlotAt(++index);
        slotFilled_.resize(static_cast<std::size_t>(index) + 1, false);
        if (!slot) return;
        slot->SetValues(picture, value, title);
        slotFilled_.back() = true;
    };
    if (bundle->cash != 0) fill(Sprite(kSpriteCash), "", std::to_string(bundle->cash));
    if (bundle->xp != 0) fill(Sprite(kSpriteXP), "", std::to_string(bundle->xp));
    if (bundle->skillPoint != 0) fill(Sprite(kSpriteSkillPoint), "Skill Point", std::to_string(bundle->skillPoint));
    // Listed only: Grant pays nothing out for unlocked_items.
    for (const auto& item : bundle->unlocked_items) {
        if (item) fill(item->icon, "Unlocked", ToString(item->type));
    }
    for (const auto& item : bundle->items) {
        if (item) fill(item->icon, item->name, "");
    }
    for (const auto& item : bundle->items) {
        if (item) fill(item->icon, "Unlocked", "");
    }
    for (const auto& collectible : bundle->collectibles) {
        if (collectible) fill(collectible->icon, "Collectible", "");
    }
    for (const auto& recipe : bundle->recipes) {
        if (!recipe) continue;
        pw::Debug::Log("DisplaySlot: recipe");
        fill(Sprite(kSpriteCollection), "Unlocked", "Collection");
    }
    for (const auto& map : bundle->maps) {
        if (!map) continue;
        pw::Debug::Log("DisplaySlot: map");
        if (IsPlayableMap(*map)) fill(map->mapIcon, "Unlocked", NewMapTitle(map->mapType));
        else ++index;
    }
    maxNeededSlotCount = index;
}

pw::Button* UIView_Reward::BonusButton() const {
    Slot_Generic* slot = BonusReward.Get();
    if (!slot) return nullptr;
    if (pw::Button* button = slot->gameObject().GetComponent<pw::Button>()) return button;
    return slot->gameObject().GetComponentInChildren<pw::Button>(true);
}

// Asks two things: does the bundle have a bonus, and is an ad ready. The first one decides, so a
// bundle without a bonus shows None whether or not an ad is ready. Readiness is sampled at this
// call, which is why ShowRewardedAd asks again.
void UIView_Reward::SetBonusButton() {
    const bool exists = currentReward && currentReward->bonusReward.Exists();
    const bool ready = pw::RewardedAds::IsReady();
    const std::string text = !exists ? "No Bonus" : ready ? "Get Bonus" : "Ad Unavailable";
    if (pw::Button* button = BonusButton()) button->interactable = exists && ready;
    if (Slot_Generic* slot = BonusReward.Get()) slot->SetValues(kNoPicture, text, "?");
    ShowBonusState(!exists ? BonusState::None : ready ? BonusState::Offered : BonusState::Unavailable);
}

void UIView_Reward::ShowBonusState(BonusState state) {
    if (pw::Text* caption = Text_BonusCaption.Get()) {
        switch (state) {
        case BonusState::Offered: caption->text = "Watch an ad for a bonus"; break;
        case BonusState::Unavailable: caption->text = "No ad to watch right now"; break;
        case BonusState::None: caption->text = "This reward has no bonus"; break;
        case BonusState::Paid: caption->text = "Bonus collected!"; break;
        }
    }
    Events_bonusState.Invoke(state);
}

void UIView_Reward::ShowRewardedAd() {
    if (!pw::RewardedAds::IsReady()) return;
    // The listeners go on before Show, so an ad that ends at once still finds them; when no ad
    // starts they come off again.
    Subscribe();
    if (!pw::RewardedAds::Show()) Unsubscribe();
}

void UIView_Reward::ShowRewardedAd_2() { ShowRewardedAd(); }

void UIView_Reward::GiveBonusReward() {
    Unsubscribe();
    // One bonus per display: a second ad for the same bundle pays nothing more.
    if (!currentReward || bonusGranted_) return;
    // Set before paying, so a second completion that arrives while the bonus is being paid finds
    // it taken.
    bonusGranted_ = true;
    ApplyRewards(currentReward->bonusReward);
    DisplayBonus(currentReward->bonusReward);
    if (pw::Button* button = BonusButton()) button->interactable = false;
    ShowBonusState(BonusState::Paid);
}

void UIView_Reward::FailedToCompleteAd() {
    Unsubscribe();
    pw::NativeDialogs::ShowAlert("Ad Skipped", "Sorry we can't reward you because you skipped the ad.", {"OK"}, nullptr);
}

// The single bonus slot has room for one thing, so the first kind present wins, in the order
// below. A bonus of 50 cash and 20 XP shows 50 with the cash picture, though ApplyRewards has
// granted both.
void UIView_Reward::DisplayBonus(const RewardBundle_Class& bonus) {
    Slot_Generic* slot = BonusReward.Get();
    if (!slot) return;
    if (bonus.cash != 0) {
        slot->SetValues(Sprite(kSpriteCash), std::to_string(bonus.cash), "");
    } else if (bonus.xp != 0) {
        slot->SetValues(Sprite(kSpriteXP), std::to_string(bonus.xp), "");
    } else if (bonus.skillPoint != 0) {
        slot->SetValues(Sprite(kSpriteSkillPoint), std::to_string(bonus.skillPoint), "");
    } else if (const auto* item = FirstSet(bonus.items)) {
        slot->SetValues((*item)->icon, (*item)->name, "");
    } else if (const auto* collectible = FirstSet(bonus.collectibles)) {
        slot->SetValues((*collectible)->icon, (*collectible)->name, "");
    } else if (FirstSet(bonus.recipes)) {
        pw::Debug::Log("DisplaySlot: recipe");
        slot->SetValues(Sprite(kSpriteCollection), "New Collection", "");
    } else if (const auto* map = FirstSet(bonus.maps)) {
        pw::Debug::Log("DisplaySlot: map");
        if (IsPlayableMap(**map)) slot->SetValues((*map)->mapIcon, (*map)->mapTitle, "New Map");
    }
}

// Call it after a display, since DisplaySlots stops the running reveal and hides the slots.
// Stopping the old reveal here leaves a single coroutine switching slots on.
void UIView_Reward::A_EnableAllSlotsSeparately() {
    reveal_.Stop();
    reveal_ = StartCoroutine(RevealSlots());
}

pw::Task UIView_Reward::RevealSlots() {
    // The count is read on every step, so a display that changes during the reveal is followed.
    for (int i = 0; i <= maxNeededSlotCount; ++i) {
        const auto at = static_cast<std::size_t>(i);
        // An index that filled nothing (a map of no kind) keeps its slot hidden, old content and all.
        if (at < List_Slots.size() && at < slotFilled_.size() && slotFilled_[at]) {
            if (Slot_Generic* slot = List_Slots[at].Get()) {
                pw::GameObject& object = slot->gameObject();
                // Scaled to nothing before it is switched on, so the slot does not flash at full
                // size ahead of its animation.
                object.transform().localScale = {0.0f, 0.0f, 0.0f};
                object.SetActive(true);
                if (pw::Animator* grow = object.GetComponent<pw::Animator>(); grow && !grow->defaultState.empty()) {
                    grow->Play(grow->defaultState);
                }
            }
        }
        // An index takes its wait whether filled or not: at 0.15 seconds, slot 3 comes about 0.45
        // seconds after slot 0.
        co_await pw::WaitForSeconds{slotEnableTimer};
    }
}

void UIView_Reward::DisableAllSlots() {
    // The reveal stops first, or it would switch slots back on after this loop.
    reveal_.Stop();
    for (const auto& ref : List_Slots) {
        if (Slot_Generic* slot = ref.Get()) slot->gameObject().SetActive(false);
    }
}

void UIView_Reward::A_Close() {
    DisableAllSlots();
    // With this cleared, a later display of the same bundle is granted anew.
    grantedBundle_.reset();
    // player_Level can lag behind the XP, because Grant adds XP without the level check. At level
    // 4 with XP worth level 6, the window reopens and CheckForLevelUP takes over; once the level
    // has caught up, or without data_skills, the window closes.
    if (!data_skills || data_skills->GetLevelFromXP(data_skills->player_XP) <= data_skills->player_Level) {
        GoBack();
        return;
    }
    // Off and on again, so the window's opening runs anew for the next level.
    gameObject().SetActive(false);
    gameObject().SetActive(true);
    data_skills->CheckForLevelUP();
}

void UIView_Reward::GoBack() {
    // The framework's back action on this window is closing it: its back action is this very close,
    // so asking the back navigation would come straight back here. What follows (going home from a
    // map) hangs on the view's hiding.
    pw::UIView::HideOn(gameObject());
}

// Rebuilds the list from the catalogue with the items whose lvlUnlock is exactly this level. The
// bundle is kept between displays, so without the clear its entries would pile up. A kind that has
// no list in allItems is skipped.
void UIView_Reward::RefreshUnlockedItemList(RewardBundle& bundle, int level) {
    bundle.unlocked_items.clear();
    if (!data_items) return;
    for (const std::string& kind : data_items->Template_itemTypes_strings) {
        const auto* list = data_items->allItems.Find(kind);
        if (!list) continue;
        for (const auto& item : *list) {
            if (item && item->lvlUnlock == level) bundle.unlocked_items.push_back(item);
        }
    }
}

// Holds one pair of listeners at a time: a second pair would overwrite the stored ids, and the
// first could then no longer be removed. The lambdas capture a Ref rather than this, so a callback
// after the view is gone does nothing.
void UIView_Reward::Subscribe() {
    if (subscribed_) return;
    const pw::Ref<UIView_Reward> self(this);
    completedId_ = pw::RewardedAds::OnCompleted().AddListener([self](const std::string&) {
        if (UIView_Reward* view = self.Get()) view->GiveBonusReward();
    });
    skippedId_ = pw::RewardedAds::OnSkipped().AddListener([self](const std::string&) {
        if (UIView_Reward* view = self.Get()) view->FailedToCompleteAd();
    });
    subscribed_ = true;
}

void UIView_Reward::Unsubscribe() {
    if (!subscribed_) return;
    pw::RewardedAds::OnCompleted().RemoveListener(completedId_);
    pw::RewardedAds::OnSkipped().RemoveListener(skippedId_);
    subscribed_ = false;
}

// Drops the ad listeners with the window, so a late ad callback does not reach a hidden one.
void UIView_Reward::OnDisable() { Unsubscribe(); }

void UIView_Reward::RemapReferences(const pw::CloneMap& map) {
    map.Remap(TitleText);
    map.Remap(Text_bottom);
    map.Remap(layoutGroup);
    map.Remap(Template_Slot);
    for (auto& slot : List_Slots) map.Remap(slot);
    map.Remap(content_slots);
    map.Remap(BonusReward);
    map.Remap(Text_BonusCaption);
}
