#pragma once

#include <memory>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

class Item;
class FactField;

// A panel of fields that only clears; screens that fill their fields themselves use it.
class PlainFieldPanel final : public pw::ComponentOf<PlainFieldPanel> {
public:
    std::vector<pw::Ref<FactField>> FactFields;

    void DisableAllSpecs();
    void ShowPartSpecs(const std::shared_ptr<Item>&) {}

    void RemapReferences(const pw::CloneMap& map) override;
};
