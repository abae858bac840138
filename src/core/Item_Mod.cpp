/*
 * Copies mods and loads them from content; the wattage is read as text, so it takes no part in any
 * calculation here.
 */
#include "core/Item_Mod.h"

#include "platform/runtime/ContentReader.h"

PW_REGISTER_ASSET(Item_Mod);

std::shared_ptr<Item> Item_Mod::Clone() const { return std::make_shared<Item_Mod>(*this); }

void Item_Mod::Read(const pw::ContentReader& reader) {
    Item::Read(reader);
    reader.Read("perf_speed", perf_speed);
    reader.Read("perf_amount", perf_amount);
    reader.Read("perf_dispers", perf_dispers);
    reader.Read("wattage", wattage);
    reader.Read("sizeX", sizeX);
}
