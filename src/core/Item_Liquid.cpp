/*
 * Copies liquid bottles and loads them from content. The amount left and the maximum are read as
 * two separate values, as are the two ratios, and nothing here checks one against the other.
 */
#include "core/Item_Liquid.h"

#include "platform/runtime/ContentReader.h"

PW_REGISTER_ASSET(Item_Liquid);

std::shared_ptr<Item> Item_Liquid::Clone() const { return std::make_shared<Item_Liquid>(*this); }

void Item_Liquid::Read(const pw::ContentReader& reader) {
    Item::Read(reader);
    reader.Read("perf_speed", perf_speed);
    reader.Read("perf_amount", perf_amount);
    reader.Read("perf_dispers", perf_dispers);
    reader.Read("ratio_vg", ratio_vg);
    reader.Read("ratio_pg", ratio_pg);
    reader.Read("amount", amount);
    reader.Read("maxAmount", maxAmount);
    reader.Read("pour_speed", pour_speed);
    reader.Read("color", color);
}
