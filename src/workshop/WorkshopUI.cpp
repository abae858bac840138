/*
 * Switches the workshop from one view state to another by hiding the objects of the group being
 * left and showing those of the group entered. Both ways of moving share uiState and the history:
 * a change appends to the history, while a step back trims it and reopens what is then its last
 * entry. Either way, uiState equals the last history entry once the move has completed. Awake
 * registers the controller that the static instance refers to.
 */
#include "workshop/WorkshopUI.h"

#include <string>

#include "platform/runtime/DataError.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/SceneManager.h"
#include "platform/ui/UIView.h"
#include "workshop/UIStateContainer_Workshop.h"

pw::Ref<WorkshopUI> WorkshopUI::instance;

void WorkshopUI::UIStateGroup::Activate() {
    for (const pw::Ref<pw::GameObject>& object : NeededObjects) {
        // References that resolve to no object are skipped. The callbacks run after the loop, so
        // they find the group's objects already shown.
        if (pw::GameObject* o = object.Get()) pw::UIView::ShowOn(*o);
    }
    activate_events.Invoke();
}

void WorkshopUI::UIStateGroup::Disactivate() {
    for (const pw::Ref<pw::GameObject>& object : NeededObjects) {
        if (pw::GameObject* o = object.Get()) pw::UIView::HideOn(*o);
    }
    disable_events.Invoke();
}

void WorkshopUI::Awake() {
    if (instance && instance.Get() != this) {
        pw::Debug::LogError("Found another instance of WorkshopUI");
        return;
    }
    instance = pw::Ref<WorkshopUI>(this);
}

void WorkshopUI::ChangeUIState(const UIStateContainer_Workshop& container) { ChangeUIState(container.state); }

void WorkshopUI::ChangeUIState(UIState_Workshop state) {
    UIStateHistory.push_back(state);
    // The first change away from `nothing` closes that state too, so UIStateGroups needs a group
    // for it or the lookup throws. Entering the current state again still adds a history entry,
    // which StepBack later skips as a duplicate.
    if (state != uiState) CloseUIState(uiState);
    uiState = state;
    OpenUIState(state);
}

bool WorkshopUI::StepBack(const std::function<bool(UIState_Workshop)>& canReturnTo) {
    // A state entered again (a view refreshed in place) is one step, not several; states the caller
    // does not return to are passed over.
    const auto passedOver = [&](UIState_Workshop s) { return s == uiState || (canReturnTo && !canReturnTo(s)); };
    // `previous` stays one past the candidate. With history A, B, C, C and current state C, it
    // stops on the first C, so the erase leaves A, B and B opens. If the caller refuses B, only A
    // is left.
    auto previous = UIStateHistory.end();
    while (previous != UIStateHistory.begin() && passedOver(*(previous - 1))) --previous;
    // Reaching the beginning means no entry qualifies; returning here leaves the history, uiState
    // and the open view untouched.
    if (previous == UIStateHistory.begin()) return false;
    UIStateHistory.erase(previous, UIStateHistory.end());
    CloseUIState(uiState);
    uiState = UIStateHistory.back();
    // Opened directly and not through ChangeUIState, which would append the state to the history a
    // second time.
    OpenUIState(uiState);
    return true;
}

void WorkshopUI::CloseUIState(UIState_Workshop state) { GetUIStateGroup_FromType(state).Disactivate(); }

void WorkshopUI::OpenUIState(UIState_Workshop state) { GetUIStateGroup_FromType(state).Activate(); }

WorkshopUI::UIStateGroup& WorkshopUI::GetUIStateGroup_FromType(UIState_Workshop state) {
    for (UIStateGroup& group : UIStateGroups) {
        if (group.type == state) return group;
    }
    // The name is looked up by the enum's numeric value, so kUIStateWorkshopNames must keep the
    // order of UIState_Workshop.
    throw pw::DataError("WorkshopUI on " + gameObject().name + " has no state group for '" +
                        std::string(kUIStateWorkshopNames[static_cast<std::size_t>(state)]) + "'");
}

void WorkshopUI::LoadScene(int index) { pw::SceneManager::LoadScene(index); }

void WorkshopUI::RemapReferences(const pw::CloneMap& map) {
    for (UIStateGroup& group : UIStateGroups) {
        // Only the object references go through the map; the callback lists are left as they are.
        for (pw::Ref<pw::GameObject>& object : group.NeededObjects) map.Remap(object);
    }
}
