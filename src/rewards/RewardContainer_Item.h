#pragma once

#include <memory>

#include "core/Item.h"
#include "rewards/RewardContainer_Base.h"

// A spin entry of one catalogue item; its picture and text are the item's.
class RewardContainer_Item final : public RewardContainer_Base {
public:
    RewardContainer_Item() : RewardContainer_Base(Type::item) {}
    explicit RewardContainer_Item(std::shared_ptr<Item> reward);

    std::shared_ptr<Item> item;

    // Takes the picture and the text from the item, when one is set.
    void Set();

    void Read(const pw::ContentReader& reader) override;
};
