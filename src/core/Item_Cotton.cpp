/*
 * Copies cotton packs and loads them from content; the performance values stay fractional here and
 * are cut to whole numbers only when a coil takes them.
 */
#include "core/Item_Cotton.h"

#include "platform/runtime/ContentReader.h"

PW_REGISTER_ASSET(Item_Cotton);

std::shared_ptr<Item> Item_Cotton::Clone() const { return std::make_shared<Item_Cotton>(*this); }

void Item_Cotton::Read(const pw::ContentReader& reader) {
    Item::Read(reader);
    reader.Read("ammount", ammount);
    reader.Read("perf_amount", perf_amount);
    reader.Read("perf_disp", perf_disp);
    reader.Read("perf_speed", perf_speed);
    reader.Read("XPForComplete", XPForComplete);
}
