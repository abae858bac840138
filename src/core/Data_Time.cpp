/*
 * Reads the dates and counters of the timed features from content, and ends an XP boost by setting
 * its end date back to 0.
 */
#include "core/Data_Time.h"

#include "platform/runtime/ContentReader.h"

PW_REGISTER_ASSET(Data_Time);

void Data_Time::Read(const pw::ContentReader& reader) {
    reader.Read("nextSpinDate", nextSpinDate);
    reader.Read("chargeDate", chargeDate);
    reader.Read("nextDiscountDate", nextDiscountDate);
    reader.Read("xpBoostEndDate", xpBoostEndDate);
    reader.Read("currentYear", currentYear);
    reader.Read("usedAdToDoubleSpin", usedAdToDoubleSpin);
}

void Data_Time::ResetXPBoost() { xpBoostEndDate = 0.0; }
