#pragma once

#include <memory>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

class Data_InventoryManager;
class Data_MapDataManager;

namespace pw {
class Button;
class Text;
}

// The start panel: the start button opens only for a vape that works and has charge, and the best
// result on the selected map is shown beside it.
class UIView_StartScreen final : public pw::ComponentOf<UIView_StartScreen> {
public:
    std::shared_ptr<Data_InventoryManager> itemData;
    pw::Ref<pw::Button> button_start;
    pw::Ref<pw::Text> text_startButton;
    std::shared_ptr<Data_MapDataManager> mapManager;
    pw::Ref<pw::Text> Highscore;

    void CheckVapeWorkingState();
    void Refresh();

    void RemapReferences(const pw::CloneMap& map) override;
};
