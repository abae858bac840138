/*
 * Reads the discount period and the boost offers from content, reporting a period that isn't
 * positive, a boost that won't load, or one lacking a positive duration and amount under the key
 * it came from.
 */
#include "screens/ShopPageSettings.h"

#include <string>

#include "core/XPBoost.h"
#include "platform/runtime/ContentReader.h"

PW_REGISTER_ASSET(ShopPageSettings);

void ShopPageSettings::Read(const pw::ContentReader& reader) {
    reader.Read("discountPeriodSeconds", discountPeriodSeconds);
    if (discountPeriodSeconds <= 0) reader.Fail("discountPeriodSeconds", "must be above 0");
    std::vector<std::string> paths;
    reader.Read("boostOffers", paths);
    for (const std::string& path : paths) {
        try {
            // Offers keep the order of the listed paths, and a path listed twice is offered twice.
            boostOffers.push_back(pw::Resources::Load<XPBoost>(path));
        } catch (const pw::ContentError& e) {
            reader.Fail("boostOffers", e.what());
        }
        const XPBoost& boost = *boostOffers.back();
        if (boost.durationInSec <= 0 || boost.boostAmount <= 0) {
            reader.Fail("boostOffers", path + " needs a durationInSec and a boostAmount above 0");
        }
    }
}
