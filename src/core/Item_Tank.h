#pragma once

#include <array>
#include <string_view>

#include "core/Item.h"
#include "platform/runtime/MathTypes.h"

// The atomiser. What it holds (coils or one coil head) is decided by its AdditionalSlots; `tankType`
// is only shown.
class Item_Tank final : public Item {
public:
    enum class Type { RDA = 0, RDTA = 1, COILHEAD = 2, RDTA_RBA = 3 };
    static constexpr std::array<std::string_view, 4> TypeNames = {"RDA", "RDTA", "COILHEAD", "RDTA_RBA"};

    int perf_speed = 0;
    int perf_amount = 0;
    int perf_dispers = 0;
    Type tankType = Type::RDA;
    pw::Color liquidColor;
    float maxLiquidAmount = 0.0f;
    float liquidAmount = 0.0f;
    // Performance of the liquid now in the tank, mixed by the refill; counts only while liquid is left.
    float liquidPerf_speed = 0.0f;
    float liquidPerf_amount = 0.0f;
    float liquidPerf_disp = 0.0f;
    float bestFillAmountPercentage = 0.0f;

    Item_Tank() : Item(ItemType::tank) {}
    Item_Tank(const Item_Tank&) = default;

    // The fill level that counts as the best fill, in liquid units.
    float bestFillAmount() const { return bestFillAmountPercentage / 100.0f * maxLiquidAmount; }

    std::shared_ptr<Item> Clone() const override;
    void Read(const pw::ContentReader& reader) override;
};
