/*
 * Copies coil heads and loads them from content, reading the shared item fields before the three
 * performance values.
 */
#include "core/Item_CoilHead.h"

#include "platform/runtime/ContentReader.h"

PW_REGISTER_ASSET(Item_CoilHead);

std::shared_ptr<Item> Item_CoilHead::Clone() const { return std::make_shared<Item_CoilHead>(*this); }

void Item_CoilHead::Read(const pw::ContentReader& reader) {
    Item::Read(reader);
    reader.Read("perf_speed", perf_speed);
    reader.Read("perf_amount", perf_amount);
    reader.Read("perf_dispers", perf_dispers);
}
