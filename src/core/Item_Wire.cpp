/*
 * Copies wire spools and loads them from content, including the link to the coil each one makes.
 */
#include "core/Item_Wire.h"

#include "platform/runtime/ContentReader.h"

PW_REGISTER_ASSET(Item_Wire);

std::shared_ptr<Item> Item_Wire::Clone() const { return std::make_shared<Item_Wire>(*this); }

void Item_Wire::Read(const pw::ContentReader& reader) {
    Item::Read(reader);
    // The name lists follow the numeric order of their enums, so a new wire type or material needs
    // its name at the matching position.
    reader.ReadEnum("wireType", wireType, TypeNames);
    reader.ReadEnum("wireMaterial", wireMaterial, MaterialNames);
    reader.Read("corespondingCoilIndex", corespondingCoilIndex);
    reader.Read("perf_speed", perf_speed);
    reader.Read("perf_amount", perf_amount);
    reader.Read("perf_dispers", perf_dispers);
    reader.Read("twistDifficulty", twistDifficulty);
    reader.Read("XPForComplete", XPForComplete);
    reader.Read("image_Side", image_Side);
    reader.Read("coilOffset_x", coilOffset_x);
}
