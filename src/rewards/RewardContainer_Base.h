#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/runtime/DataAsset.h"
#include "platform/runtime/SpriteRef.h"

// A single reward of one kind with its picture and the text shown under it: an entry of the daily
// spin. The kinds collectible and recipe have no class of their own and grant nothing.
class RewardContainer_Base : public pw::DataAsset {
public:
    enum class Type : std::int32_t { notAssigned = 0, item = 1, xp = 2, coin = 3, pcoin = 4, collectible = 5, recipe = 6 };
    static constexpr std::array<std::string_view, 7> TypeNames = {"notAssigned", "item", "xp", "coin", "pcoin", "collectible", "recipe"};

    RewardContainer_Base() = default;

    Type type = Type::notAssigned;
    pw::SpriteRef icon;
    std::string valueTxt;
    // Authoring data; nothing reads it.
    int chance = 0;

    void Read(const pw::ContentReader& reader) override;

protected:
    // The kind of a subclass is fixed; `kind` is the only type its assets may name.
    explicit RewardContainer_Base(Type kind) : type(kind), kind_(kind) {}

private:
    Type kind_ = Type::notAssigned;
};
