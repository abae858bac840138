/*
 * Declares a panel that holds text fields and slider fields. A wire's name goes into one text
 * field, and clearing turns both kinds off.
 */
#pragma once

#include <memory>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

class Item;
class SpecField_Slider;
class SpecField_Text;

// The first panel: names a wire and nothing else.
class SpecDisplay_v1 final : public pw::ComponentOf<SpecDisplay_v1> {
public:
    std::vector<pw::Ref<SpecField_Text>> SpecFields_Text;
    std::vector<pw::Ref<SpecField_Slider>> SpecFields_Slider;

    void DisableAllSpecs();
    void ShowPartSpecs(const std::shared_ptr<Item>& item);

    void RemapReferences(const pw::CloneMap& map) override;
};
