#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/CallbackList.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "workshop/UIState_Workshop.h"

class UIStateContainer_Workshop;

namespace pw {
class GameObject;
}

// The workshop's views as state groups: each state shows its objects and runs its callbacks, and
// every state entered is kept in order, so the back action can walk the way the player came.
class WorkshopUI final : public pw::ComponentOf<WorkshopUI> {
public:
    struct UIStateGroup {
        std::string name;
        UIState_Workshop type = UIState_Workshop::nothing;
        std::vector<pw::Ref<pw::GameObject>> NeededObjects;
        pw::CallbackList<> activate_events;
        pw::CallbackList<> disable_events;

        void Activate();
        void Disactivate();
    };

    // The one registered controller; a second one stays unregistered.
    static pw::Ref<WorkshopUI> instance;

    UIState_Workshop uiState = UIState_Workshop::nothing;
    std::vector<UIStateGroup> UIStateGroups;
    std::vector<UIState_Workshop> UIStateHistory;

    void ChangeUIState(const UIStateContainer_Workshop& container);
    // A state entered again is opened again without being closed first.
    void ChangeUIState(UIState_Workshop state);
    void CloseUIState(UIState_Workshop state);
    void OpenUIState(UIState_Workshop state);
    // The first group of that type; a state without a group is an authoring fault and throws.
    UIStateGroup& GetUIStateGroup_FromType(UIState_Workshop state);
    void LoadScene(int index);
    // Goes back to the last state entered that is neither the current one nor refused by
    // `canReturnTo`, dropping the later ones from the history; false when there is none.
    bool StepBack(const std::function<bool(UIState_Workshop)>& canReturnTo = {});

    void Awake() override;
    void RemapReferences(const pw::CloneMap& map) override;
};
