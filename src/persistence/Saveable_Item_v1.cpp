/*
 * Flattens an owned item into a record of general-purpose fields and rebuilds it from one. From
 * chooses the fields by the item's runtime class, and GenerateOriginal reads them back into a
 * clone of the catalogue item, so the two branches for a kind must agree on what each field and
 * array position means. Numbers are bounded or replaced on the way back in, because a record may
 * hold values the game never wrote.
 */
#include "persistence/Saveable_Item_v1.h"

#include <algorithm>

#include "core/Data_InventoryManager.h"
#include "core/Item_Battery.h"
#include "core/Item_Coil.h"
#include "core/Item_Cotton.h"
#include "core/Item_Liquid.h"
#include "core/Item_Tank.h"
#include "persistence/SaveRecordParts.h"
#include "platform/runtime/Saturating.h"

Saveable_Item_v1 Saveable_Item_v1::From(const Item* original) {
    Saveable_Item_v1 record;
    if (!original) return record;
    record.index = original->index;
    record.typeString = ToString(original->type);
    record.typeIndex = static_cast<std::int32_t>(original->type);
    // An item of none of these five classes keeps just its index and type, with the value fields
    // left at zero and null.
    if (const auto* tank = dynamic_cast<const Item_Tank*>(original)) {
        record.float_2 = tank->liquidAmount;
        const pw::Color& c = tank->liquidColor;
        record.floatArray_1 = std::vector<float>{c.r, c.g, c.b, c.a};
        record.floatArray_2 = std::vector<float>{tank->liquidPerf_amount, tank->liquidPerf_disp, tank->liquidPerf_speed};
    } else if (const auto* battery = dynamic_cast<const Item_Battery*>(original)) {
        record.float_1 = static_cast<float>(battery->charge);
    } else if (const auto* coil = dynamic_cast<const Item_Coil*>(original)) {
        // A flag stored as a float; GenerateOriginal takes exactly 1 as true.
        record.float_1 = coil->hasCotton ? 1.0f : 0.0f;
        record.floatArray_1 = coil->circleHeights;
        // Positions are fixed: 0 to 2 are the coil's own performance, 3 the twist, 4 to 6 the
        // cotton. GenerateOriginal reads them by number, so a new value can only go at the end.
        record.floatArray_2 = std::vector<float>{static_cast<float>(coil->perf_amount), static_cast<float>(coil->perf_dispers),
                                          static_cast<float>(coil->perf_speed), coil->performance_coilTwist,
                                          coil->perf_cotton_amount, coil->perf_cotton_disp, coil->perf_cotton_speed};
    } else if (const auto* cotton = dynamic_cast<const Item_Cotton*>(original)) {
        record.float_1 = static_cast<float>(cotton->ammount);
    } else if (const auto* liquid = dynamic_cast<const Item_Liquid*>(original)) {
        record.float_1 = liquid->amount;
    }
    return record;
}

std::shared_ptr<Item> Saveable_Item_v1::GenerateOriginal(const Data_InventoryManager& itemData) const {
    // A zero in either number marks an empty slot. Beyond this test typeIndex plays no part here:
    // the catalogue is searched by typeString and index.
    if (typeIndex == 0 || index == 0) return nullptr;
    const auto catalogue = itemData.GetItemFromTypeAndIndex(typeString.value_or(""), index);
    if (!catalogue) return nullptr;
    // The saved state goes into a clone, so the catalogue's own item keeps its values for the next
    // item made from it.
    std::shared_ptr<Item> copy = catalogue->Clone();
    // Gives nothing for a null array or a position past its end, and the caller then leaves the
    // field as cloned.
    const auto entry = [](const std::optional<std::vector<float>>& array, std::size_t i) -> std::optional<float> {
        if (!array || i >= array->size()) return std::nullopt;
        return (*array)[i];
    };
    if (auto* tank = dynamic_cast<Item_Tank*>(copy.get())) {
        tank->liquidAmount = SaveRecordParts::Amount(float_2, tank->maxLiquidAmount);
        if (floatArray_1 && floatArray_1->size() == 4) {
            const auto& c = *floatArray_1;
            // A reference to the colour that is about to be replaced. The new Color is complete
            // before it is assigned, so each fallback still reads the old channel.
            const pw::Color& was = tank->liquidColor;
            // A saved 1.5 becomes 1 and -0.2 becomes 0; a NaN takes the catalogue's channel.
            const auto channel = [](float saved, float fallback) {
                return std::clamp(SaveRecordParts::Finite(saved, fallback), 0.0f, 1.0f);
            };
            tank->liquidColor = pw::Color{channel(c[0], was.r), channel(c[1], was.g), channel(c[2], was.b), channel(c[3], was.a)};
        }
        // All three values or none: a shorter array leaves the catalogue's figures, and entries
        // past the third are ignored.
        if (floatArray_2 && floatArray_2->size() > 2) {
            tank->liquidPerf_amount = SaveRecordParts::Finite((*floatArray_2)[0], tank->liquidPerf_amount);
            tank->liquidPerf_disp = SaveRecordParts::Finite((*floatArray_2)[1], tank->liquidPerf_disp);
            tank->liquidPerf_speed = SaveRecordParts::Finite((*floatArray_2)[2], tank->liquidPerf_speed);
        }
    } else if (auto* battery = dynamic_cast<Item_Battery*>(copy.get())) {
        // The inner max keeps the upper bound from falling below 0, since std::clamp is undefined
        // when its bounds cross. With a maxCharge of 100, a saved 250 gives 100 and -5 gives 0.
        battery->charge = std::clamp(pw::Saturating::Truncate(float_1), 0, std::max(battery->maxCharge, 0));
    } else if (auto* coil = dynamic_cast<Item_Coil*>(copy.get())) {
        // The exact comparison works because From writes 1 or 0; any other value, NaN included,
        // means no cotton.
        coil->hasCotton = float_1 == 1.0f;
        std::vector<float> loops = floatArray_1.value_or(std::vector<float>{});
        // Works on a copy, as the record is const. A height that is not finite becomes 0 and keeps
        // its place, so the number of loops does not change.
        for (float& height : loops) height = SaveRecordParts::Finite(height, 0.0f);
        // A twisted coil has loops; one without is the catalogue's coil as it stands.
        if (!loops.empty()) coil->RestoreLoops(loops);
        // A short array (only an edited file has one) leaves the catalogue's values for what it lacks.
        if (auto v = entry(floatArray_2, 0)) coil->perf_amount = pw::Saturating::Truncate(*v);
        if (auto v = entry(floatArray_2, 1)) coil->perf_dispers = pw::Saturating::Truncate(*v);
        if (auto v = entry(floatArray_2, 2)) coil->perf_speed = pw::Saturating::Truncate(*v);
        // A twist's quality is at most 100.
        if (auto v = entry(floatArray_2, 3)) coil->performance_coilTwist = static_cast<float>(std::min(pw::Saturating::Truncate(*v), 100));
        // The cotton figures keep their fractions, unlike the coil's own three, which go through
        // Truncate.
        if (auto v = entry(floatArray_2, 4)) coil->perf_cotton_amount = SaveRecordParts::Finite(*v, coil->perf_cotton_amount);
        if (auto v = entry(floatArray_2, 5)) coil->perf_cotton_disp = SaveRecordParts::Finite(*v, coil->perf_cotton_disp);
        if (auto v = entry(floatArray_2, 6)) coil->perf_cotton_speed = SaveRecordParts::Finite(*v, coil->perf_cotton_speed);
    } else if (auto* cotton = dynamic_cast<Item_Cotton*>(copy.get())) {
        // Pieces are only ever used up: never more than a new pack holds.
        cotton->ammount = std::clamp(pw::Saturating::Truncate(float_1), 0, std::max(cotton->ammount, 0));
    } else if (auto* liquid = dynamic_cast<Item_Liquid*>(copy.get())) {
        // Not bound by the bottle's size: the refill only pours while some is left.
        liquid->amount = SaveRecordParts::NonNegative(float_1);
    }
    return copy;
}
