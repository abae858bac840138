/*
 * Takes the duel's tuning from content and reports each number that falls outside its range under
 * that number's own key.
 */
#include "screens/DuelScreenSettings.h"

#include "platform/runtime/ContentReader.h"
#include "platform/runtime/Resources.h"

PW_REGISTER_ASSET(DuelScreenSettings);

void DuelScreenSettings::Read(const pw::ContentReader& reader) {
    reader.Read("contestantExhaleAmount", contestantExhaleAmount);
    if (contestantExhaleAmount <= 0) reader.Fail("contestantExhaleAmount", "must be above 0");
    reader.Read("contestantSpot", contestantSpot);
    reader.Read("contestantSize", contestantSize);
    reader.Read("contestantMaxParticles", contestantMaxParticles);
    if (contestantMaxParticles <= 0) reader.Fail("contestantMaxParticles", "must be above 0");
    reader.Read("contestantCloudTint", contestantCloudTint);
    reader.Read("refereeCount", refereeCount);
    // Zero passes here, unlike the other checked numbers, so a duel may be set up with no referees
    // at all.
    if (refereeCount < 0) reader.Fail("refereeCount", "must not be negative");
    reader.Read("amountSliderRange", amountSliderRange);
    if (amountSliderRange <= 0) reader.Fail("amountSliderRange", "must be above 0");
}
