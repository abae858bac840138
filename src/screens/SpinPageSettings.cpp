/*
 * Loads the spin page's tuning from content and reports a missing reward pool, or a price or speed
 * of 0 or less, through the reader.
 */
#include "screens/SpinPageSettings.h"

#include "economy/SpinBundle.h"
#include "platform/runtime/ContentReader.h"

PW_REGISTER_ASSET(SpinPageSettings);

void SpinPageSettings::Read(const pw::ContentReader& reader) {
    reader.ReadAsset("spinData", spinData);
    if (!spinData) reader.Fail("spinData", "must name a SpinBundle");
    reader.Read("vcoinCostForSpin", vcoinCostForSpin);
    // The field starts at 0, which fails this check, so the content has to set a price.
    if (vcoinCostForSpin <= 0) reader.Fail("vcoinCostForSpin", "must be above 0");
    reader.Read("startingSpeed", startingSpeed);
    reader.Read("endingSpeed", endingSpeed);
    // The glide advances by its rate; a rate of 0 would never arrive.
    if (startingSpeed <= 0.0f || endingSpeed <= 0.0f) reader.Fail("endingSpeed", "startingSpeed and endingSpeed must be above 0");
    reader.Read("selectedColor", selectedColor);
    reader.Read("unselectedColor", unselectedColor);
}
