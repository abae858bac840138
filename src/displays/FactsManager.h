#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/CallbackList.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

class Item;
class ItemSlotUI;

namespace pw {
class Button;
class Text;
}

enum class FactsWindowType { Inventory = 0, Workshop = 1, Backpack = 2 };

// The simple panel of the workshop and the item bar: the selected item's button, a few titled lines
// and the insert, remove or special action that fits the screen.
class FactsManager final : public pw::ComponentOf<FactsManager> {
public:
    struct SpecGroup {
        std::string name;
        pw::Ref<pw::Text> TitleTxt;
        pw::Ref<pw::Text> ValueTxt;

        void EnterSpec(const std::string& title, const std::string& value);
        void Activate();
        // Hides and empties both texts.
        void Disactivate();
    };

    FactsWindowType specWindowType = FactsWindowType::Inventory;
    std::vector<SpecGroup> SpecsFields;
    pw::CallbackList<> Events_open;
    pw::CallbackList<> Events_close;
    pw::Ref<ItemSlotUI> ItemSlot_DisplaySelected;
    pw::Ref<pw::Button> Button_Remove;
    pw::Ref<pw::Button> Button_Insert;
    pw::Ref<pw::Button> Button_Special;

    void CheckPartSpecs(const std::shared_ptr<Item>& item);
    void OpenPartSpecs();
    void ClosePartSpecs();
    void DisableAllSpecs();

    void RemapReferences(const pw::CloneMap& map) override;
};
