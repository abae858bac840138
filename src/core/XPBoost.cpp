/*
 * Copies boosts and loads them from content: the shared item fields first, then the duration and
 * the percentage.
 */
#include "core/XPBoost.h"

#include "platform/runtime/ContentReader.h"

PW_REGISTER_ASSET(XPBoost);

std::shared_ptr<Item> XPBoost::Clone() const { return std::make_shared<XPBoost>(*this); }

void XPBoost::Read(const pw::ContentReader& reader) {
    Item::Read(reader);
    reader.Read("durationInSec", durationInSec);
    reader.Read("boostAmount", boostAmount);
}
