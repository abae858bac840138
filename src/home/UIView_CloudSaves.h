#pragma once

#include <memory>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace pw {
class Text;
}

class SaveManager;

// The settings page's cloud saves: which cloud saved game the next save or load uses, the service's
// selection screen to choose another, and saving to and loading from it. A load replaces the game
// the player holds, so it is asked for first.
class UIView_CloudSaves final : public pw::ComponentOf<UIView_CloudSaves> {
public:
    std::shared_ptr<SaveManager> saveManager;
    pw::Ref<pw::Text> Text_SavedGame;

    void A_ChooseSavedGame();
    void A_SaveToCloud();
    void A_LoadFromCloud();

    // The choice arrives from the selection screen on a later frame; the label follows it.
    void Update() override;
    void RemapReferences(const pw::CloneMap& map) override;
};
