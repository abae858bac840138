/*
 * Declares a panel with a list of text fields and a list of slider fields. Showing a wire fills
 * one text field, while clearing turns both lists off.
 */
#pragma once

#include <memory>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

class Item;
class FactField_Slider;
class FactField_Text;

// The first panel: names a wire and nothing else.
class SimpleFactsPanel final : public pw::ComponentOf<SimpleFactsPanel> {
public:
    std::vector<pw::Ref<FactField_Text>> FactFields_Text;
    std::vector<pw::Ref<FactField_Slider>> FactFields_Slider;

    void DisableAllSpecs();
    void ShowPartSpecs(const std::shared_ptr<Item>& item);

    void RemapReferences(const pw::CloneMap& map) override;
};
