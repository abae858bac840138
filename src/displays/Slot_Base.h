#pragma once

#include <memory>

#include "core/Item.h"
#include "displays/ISlot.h"
#include "platform/runtime/Component.h"

// A slot that shows nothing: it lets a list hand items to an object that only needs the click.
class Slot_Base final : public pw::ComponentOf<Slot_Base>, public ISlot<Item> {
public:
    void Refresh() override {}
    void Assign(std::shared_ptr<Item>) override {}
    std::shared_ptr<Item> GetValue() const override { return nullptr; }
    void Click() override {}
};
