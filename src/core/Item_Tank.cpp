/*
 * Copies tanks and loads them from content, including the liquid they hold and that liquid's own
 * performance, kept apart from the tank's.
 */
#include "core/Item_Tank.h"

#include "platform/runtime/ContentReader.h"

PW_REGISTER_ASSET(Item_Tank);

std::shared_ptr<Item> Item_Tank::Clone() const { return std::make_shared<Item_Tank>(*this); }

void Item_Tank::Read(const pw::ContentReader& reader) {
    Item::Read(reader);
    reader.Read("perf_speed", perf_speed);
    reader.Read("perf_amount", perf_amount);
    reader.Read("perf_dispers", perf_dispers);
    reader.ReadEnum("tankType", tankType, TypeNames);
    reader.Read("liquidColor", liquidColor);
    reader.Read("maxLiquidAmount", maxLiquidAmount);
    reader.Read("liquidAmount", liquidAmount);
    reader.Read("liquidPerf_speed", liquidPerf_speed);
    reader.Read("liquidPerf_amount", liquidPerf_amount);
    reader.Read("liquidPerf_disp", liquidPerf_disp);
    // Stored as a percentage, not in liquid units: with 80 here and a maximum of 5,
    // bestFillAmount() gives 4.
    reader.Read("bestFillAmountPercentage", bestFillAmountPercentage);
}
