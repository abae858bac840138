/*
 * Loads the charger's tuning from content and rejects a refill time of zero or below.
 */
#include "screens/ChargerSettings.h"

#include "platform/runtime/ContentReader.h"

PW_REGISTER_ASSET(ChargerSettings);

void ChargerSettings::Read(const pw::ContentReader& reader) {
    reader.Read("secondsForOneCharge", secondsForOneCharge);
    if (secondsForOneCharge <= 0) reader.Fail("secondsForOneCharge", "must be above 0");
}
