/*
 * Reads the stage and camera tuning key by key and reports a value outside its range under the key
 * it came from. Each value goes into its field first and is tested there. Keys without a test,
 * such as camYPos and speedDecreaseAmount, take whatever number is read.
 */
#include "vaping/Data_VapingSettings.h"

#include "platform/runtime/ContentReader.h"

PW_REGISTER_ASSET(Data_VapingSettings);

namespace {

void ReadPositive(const pw::ContentReader& reader, const char* key, float& out) {
    reader.Read(key, out);
    // Negating the comparison also catches NaN, for which out > 0 is false; a test for out <= 0
    // would let it through.
    if (!(out > 0.0f)) reader.Fail(key, "must be above 0");
}

} // namespace

void Data_VapingSettings::Read(const pw::ContentReader& reader) {
    ReadPositive(reader, "fillSpeed", fillSpeed);
    ReadPositive(reader, "bottleTiltSpeed", bottleTiltSpeed);
    ReadPositive(reader, "inhaleSpeed", inhaleSpeed);
    reader.Read("maxRotation", maxRotation);
    // The aim swing tells the two sides of 0 apart by comparing with 180, so this bound has to
    // stay in the positive half.
    if (!(maxRotation > 0.0f && maxRotation <= 180.0f)) reader.Fail("maxRotation", "must lie in (0, 180]");
    reader.Read("minRotation", minRotation);
    if (!(minRotation >= -180.0f && minRotation < 0.0f)) reader.Fail("minRotation", "must lie in [-180, 0)");
    ReadPositive(reader, "directionSpeed", directionSpeed);
    ReadPositive(reader, "minSize", minSize);
    ReadPositive(reader, "maxSize", maxSize);
    // Relies on minSize having been read above. Equal sizes are refused too, since the exhale
    // indicator pulses between the two.
    if (!(maxSize > minSize)) reader.Fail("maxSize", "must be above minSize");
    ReadPositive(reader, "indicatorMoveSpeed", indicatorMoveSpeed);
    ReadPositive(reader, "exhaleAmount", exhaleAmount);
    ReadPositive(reader, "maxScale", maxScale);
    reader.Read("camYPos", camYPos);
    reader.Read("xOffset", xOffset);
    reader.Read("keepUpSpeed", keepUpSpeed);
    reader.Read("keepUpReferenceStartSpeed", keepUpReferenceStartSpeed);
    reader.Read("speedUpAmount", speedUpAmount);
    reader.Read("speedDecreaseAmount", speedDecreaseAmount);
    reader.Read("cloudMaxParticles", cloudMaxParticles);
    if (cloudMaxParticles <= 0) reader.Fail("cloudMaxParticles", "must be above 0");
    ReadPositive(reader, "distanceMarkerSpacing", distanceMarkerSpacing);
    reader.Read("distanceMarkerCount", distanceMarkerCount);
    if (distanceMarkerCount < 0) reader.Fail("distanceMarkerCount", "must not be negative");
}
