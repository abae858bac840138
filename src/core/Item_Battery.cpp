/*
 * Formats a battery's charge for display, copies batteries, and loads their fields from content
 * after the shared item fields.
 */
#include "core/Item_Battery.h"

#include "platform/runtime/ContentReader.h"

PW_REGISTER_ASSET(Item_Battery);

std::string Item_Battery::ChargeLabel(const Item* item) {
    // A null item, another kind and an object whose type disagrees with its class all become null
    // here; a battery with 3 of 10 units gives "3/10".
    const auto* battery = item && item->type == ItemType::battery ? dynamic_cast<const Item_Battery*>(item) : nullptr;
    if (!battery) return {};
    return std::to_string(battery->charge) + "/" + std::to_string(battery->maxCharge);
}

std::shared_ptr<Item> Item_Battery::Clone() const { return std::make_shared<Item_Battery>(*this); }

void Item_Battery::Read(const pw::ContentReader& reader) {
    Item::Read(reader);
    reader.Read("perf_speed", perf_speed);
    reader.Read("perf_amount", perf_amount);
    reader.Read("perf_dispers", perf_dispers);
    reader.Read("supportedCoilTwistCount", supportedCoilTwistCount);
    reader.Read("maxCharge", maxCharge);
    reader.Read("charge", charge);
    reader.Read("condition", condition);
}
