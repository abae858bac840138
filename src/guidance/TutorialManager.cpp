/*
 * Runs the tutorial from preferences, along two routes. On the queue route, RefreshQueue rebuilds
 * displayList from the stored keys and presents its first stage, and CloseListed updates the keys
 * and refreshes again. On the direct route, Display_Directly opens a stage by key as currentStage,
 * whatever its stored progress, and Close_Directly ends it. Both routes meet in Display and
 * HideViews, which keep shownStage_ in step with the cloud, and A_CloseShown uses that to pick the
 * right way to close.
 */
#include "guidance/TutorialManager.h"

#include <algorithm>

#include "core/Data_InventoryManager.h"
#include "core/Data_Vape.h"
#include "core/Item_Coil.h"
#include "core/Item_Tank.h"
#include "home/SelectedVape.h"
#include "platform/runtime/DataError.h"
#include "platform/runtime/Debug.h"
#include "platform/services/GameServices.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIView.h"

using pw::PlayerPrefs;

namespace {

constexpr const char* kShopStageKeys[] = {"b_shopExplanation", "t_welcome", "t_goToShop"};
constexpr const char* kBuildVapeKey = "build_vape";
constexpr const char* kBuildCompletedKey = "build_completed";
constexpr int kQueued = 1;
constexpr int kNotQueued = 0;
constexpr int kFinished = -1;
// No progress to report with a tip.
constexpr int kNoProgress = -1;

// Only the first additional slot decides which kind of part a tank is built with; no tank, or a
// tank without such slots, takes neither kind.
bool TakesFirst(const Item_Tank* tank, ItemType kind) {
    return tank && !tank->AdditionalSlots.empty() && tank->AdditionalSlots.front().itemType == kind;
}

} // namespace

void TutorialManager::Start() {
    QueueWelcome();
    Invoke("RefreshQueue", &TutorialManager::RefreshQueue, kFirstQueueDelaySeconds);
}

// Anything but finished is queued again, so the welcome returns at each start until its key is set
// to -1.
void TutorialManager::QueueWelcome() {
    if (PlayerPrefs::GetInt(kWelcomeKey) != kFinished) SetStageToShow(kWelcomeKey);
}

void TutorialManager::QueueWelcomeAndRefresh() {
    QueueWelcome();
    RefreshQueue();
}

void TutorialManager::SetStageToShow(const std::string& key) { PlayerPrefs::SetInt(key, kQueued); }

void TutorialManager::SetStageToShow_ID(int index) {
    if (const auto stage = StageAt(index, "SetStageToShow_ID")) SetStageToShow(stage->prefKey);
}

void TutorialManager::RemoveStageFromShow(const std::string& key) { RemoveStageFromShow(key, false); }

void TutorialManager::RemoveStageFromShow_permanent(const std::string& key) { RemoveStageFromShow(key, true); }

void TutorialManager::RemoveStageFromShow(const std::string& key, bool permanent) {
    PlayerPrefs::SetInt(key, permanent ? kFinished : kNotQueued);
}

void TutorialManager::RemoveStageFromShow_ID(int index, bool permanent) {
    if (const auto stage = StageAt(index, "RemoveStageFromShow_ID")) RemoveStageFromShow(stage->prefKey, permanent);
}

// An index out of range throws and names the calling operation, but an entry inside the range can
// still be null, which is why the callers test the result.
std::shared_ptr<TutorialManager::StageInfo> TutorialManager::StageAt(int index, const char* operation) const {
    if (index < 0 || index >= static_cast<int>(allStages.size())) {
        throw pw::DataError(std::string("TutorialManager.") + operation + ": no stage " + std::to_string(index) + " among " +
                            std::to_string(allStages.size()));
    }
    return allStages[static_cast<std::size_t>(index)];
}

void TutorialManager::RefreshQueue() {
    displayList.clear();
    // The list follows the order of allStages, not the order of queueing: if the second and fifth
    // stages are both queued, the second is presented first.
    for (const auto& stage : allStages) {
        if (stage && PlayerPrefs::GetInt(stage->prefKey) == kQueued) displayList.push_back(stage);
    }
    if (!displayList.empty()) Display(displayList.front(), false);
}

void TutorialManager::ShowListed(bool forced) {
    if (!displayList.empty()) Display(displayList.front(), forced);
}

void TutorialManager::Display(const std::shared_ptr<StageInfo>& stage, bool forced) {
    if (!stage) return;
    // Only the bubble appears here. The stage's actions do not run and shownStage_ stays as it
    // was, until a forced display opens the cloud.
    if (!forced && !stage->force) {
        if (pw::UIView* bubble = Window_CloudNotif.Get()) bubble->Show();
        return;
    }
    if (pw::UIView* bubble = Window_CloudNotif.Get(); bubble && bubble->IsVisible()) bubble->Hide();
    if (pw::UIView* cloud = Window_Cloud.Get()) cloud->Show();
    if (pw::Text* text = Text.Get()) text->text = stage->text;
    // Set before the actions run, so that an action which asks for the shown stage, or closes it,
    // already finds this one.
    shownStage_ = stage;
    stage->actions.Invoke();
}

void TutorialManager::HideViews() {
    for (const pw::Ref<pw::UIView>& view : {Window_CloudNotif, Window_Cloud}) {
        if (pw::UIView* v = view.Get(); v && v->IsVisible()) v->Hide();
    }
    shownStage_.reset();
}

void TutorialManager::CloseListed() {
    HideViews();
    if (!displayList.empty()) {
        StageInfo& first = *displayList.front();
        if (!first.next_prefKey.empty()) SetStageToShow(first.next_prefKey);
        first.actions_close.Invoke();
        // The stage's own key is written last, so neither a next_prefKey naming the same stage nor
        // a close action can leave it queued. A oneTime stage ends at -1; others go to 0 and may
        // be queued again.
        RemoveStageFromShow(first.prefKey, first.oneTime);
    }
    CloseCurrentStage();
    // Reads the keys afresh, so a follow-up stage queued above, or by a close action, is presented
    // now.
    RefreshQueue();
}

void TutorialManager::Display_Directly(const std::string& key) {
    const auto found = std::find_if(allStages.begin(), allStages.end(), [&key](const auto& s) { return s && s->prefKey == key; });
    if (found == allStages.end()) return;
    pw::Debug::Log("Display Directly: " + (*found)->name);
    // The previous direct stage has to close before currentStage is set, because CloseCurrentStage
    // empties that field.
    CloseCurrentStage();
    currentStage = *found;
    // Without force only the bubble shows, so currentStage can be set while ShownStage is still
    // null.
    Display(currentStage, currentStage->force);
}

void TutorialManager::CloseCurrentStage() {
    // Let go of it first: closing can show the next stage, which becomes the current one.
    const std::shared_ptr<StageInfo> current = std::move(currentStage);
    if (current) Close_Directly(*current);
}

// Unlike CloseListed, this leaves the stage's own preference as it is, and it refreshes the queue
// only when there is a next stage to present.
void TutorialManager::Close_Directly(StageInfo& stage) {
    pw::Debug::Log("Closing: " + stage.name);
    HideViews();
    stage.actions_close.Invoke();
    if (!stage.next_prefKey.empty()) {
        SetStageToShow(stage.next_prefKey);
        RefreshQueue();
    }
}

// With only the bubble showing there is no shown stage, and nothing is closed.
void TutorialManager::A_CloseShown() {
    if (!shownStage_) return;
    if (shownStage_ == currentStage) {
        CloseCurrentStage();
        return;
    }
    CloseListed();
}

void TutorialManager::A_StartOver() {
    HideViews();
    // Dropped without running its close actions, which could queue further stages just as the
    // tutorial starts over.
    currentStage.reset();
    displayList.clear();
    // A refresh still pending from Start would otherwise present the queue before the welcome has
    // been queued again.
    CancelInvoke("RefreshQueue");
    Invoke("QueueWelcomeAndRefresh", &TutorialManager::QueueWelcomeAndRefresh, kFirstQueueDelaySeconds);
}

// One queued shop stage is enough to finish all three and queue build_vape. The keys are then at
// -1, so calling again does nothing unless one of them is queued anew.
void TutorialManager::CompleteBuyTutorial() {
    const bool anyQueued = std::any_of(std::begin(kShopStageKeys), std::end(kShopStageKeys),
                                       [](const char* key) { return PlayerPrefs::GetInt(key) == kQueued; });
    if (!anyQueued) return;
    for (const char* key : kShopStageKeys) RemoveStageFromShow_permanent(key);
    SetStageToShow(kBuildVapeKey);
}

void TutorialManager::SetVapeBuildTips(int state) { PlayerPrefs::SetInt(kTipsEnabledKey, state); }

void TutorialManager::OpenTip(const std::string& tip, int progress) {
    Display_Directly(tip);
    if (progress != kNoProgress) pw::GameServices::ReportProgress(kFirstVapeAchievement, progress);
}

void TutorialManager::RecheckVapeBuildTips() {
    if (PlayerPrefs::GetInt(kTipsEnabledKey) != 1) return;
    // Closed first, yet still current: the tip opened below closes it once more.
    if (currentStage) Close_Directly(*currentStage);
    Data_InventoryManager* store = itemData.get();
    Data_Vape* selectedVape = store ? SelectedVape(*store) : nullptr;
    if (!selectedVape) {
        pw::Debug::LogWarning("TutorialManager.RecheckVapeBuildTips: no vape at position " +
                              std::to_string(store ? store->selected_VapeIndex : -1));
        return;
    }
    Data_Vape& vape = *selectedVape;
    // An item in this slot that is not an Item_Tank casts to null and counts as a missing tank.
    const auto tank = std::dynamic_pointer_cast<Item_Tank>(vape.Slot("tank_1").GetItem());
    const bool takesCoils = TakesFirst(tank.get(), ItemType::coil);
    // An empty slot, or an item that is not a coil, counts as not wicked. One coil with cotton is
    // enough to pass the cotton step.
    const auto wicked = [&vape](const char* key) {
        const auto coil = std::dynamic_pointer_cast<Item_Coil>(vape.Slot(key).GetItem());
        return coil && coil->hasCotton;
    };
    // The first gap wins, so the order is the build order: a vape with mod and battery but no tank
    // opens build_tank and reports 40. The order also guards the code, since tank is dereferenced
    // for its liquid only after the branch for a null tank. Steps that only some tanks have, and
    // charging, report no progress.
    if (!vape.Holds("mod_1")) OpenTip("build_mod", 0);
    else if (!vape.Holds("battery_1")) OpenTip("build_battery", 20);
    else if (!tank) OpenTip("build_tank", 40);
    else if (takesCoils && !vape.Holds("coil_1") && !vape.Holds("coil_2")) OpenTip("build_coil", kNoProgress);
    else if (takesCoils && !wicked("coil_1") && !wicked("coil_2")) OpenTip("build_cotton", kNoProgress);
    else if (TakesFirst(tank.get(), ItemType::coilhead) && !vape.Holds("coilhead_1")) OpenTip("build_coilhead", 60);
    else if (vape.GetChargeAmount() == 0) OpenTip("build_charge", kNoProgress);
    else if (tank->liquidAmount == 0.0f) OpenTip("build_liquid", 80);
    else if (PlayerPrefs::GetInt(kBuildCompletedKey) == kNotQueued) {
        // Finished for good before the last tip opens, so a later refresh of the queue does not
        // present build_vape again.
        PlayerPrefs::SetInt(kBuildVapeKey, kFinished);
        OpenTip(kBuildCompletedKey, 100);
    }
}

// Writes the keys only: a cloud already open stays open, and displayList keeps its stages until
// the next RefreshQueue.
void TutorialManager::FinishStages(const std::vector<std::string>& keys) {
    for (const std::string& key : keys) PlayerPrefs::SetInt(key, kFinished);
}

void TutorialManager::RemapReferences(const pw::CloneMap& map) {
    map.Remap(Text);
    map.Remap(Window_CloudNotif);
    map.Remap(Window_Cloud);
}
