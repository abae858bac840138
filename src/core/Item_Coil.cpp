/*
 * Turns a copy of a catalogue coil into a finished one: the twist sets its loops and performance,
 * then cotton adds a share that is remembered so it can be taken off again. Both steps write the
 * same perf_* totals, so the twist must come before the cotton: it overwrites them, while cotton
 * only adds.
 */
#include "core/Item_Coil.h"

#include "core/Item_Cotton.h"
#include "platform/runtime/ContentReader.h"

PW_REGISTER_ASSET(Item_Coil);

namespace {

// Scaling by a 0..100 score, in float, truncated toward zero as the stored values are whole.
int Scaled(float fraction, float value) { return static_cast<int>(fraction * value); }

} // namespace

std::shared_ptr<Item> Item_Coil::Clone() const { return std::make_shared<Item_Coil>(*this); }

void Item_Coil::ApplyTwist(const Item_Wire& wire, const std::vector<float>& loopHeights, float quality) {
    wireIndex = wire.index;
    type = ItemType::coil;
    RestoreLoops(loopHeights);
    performance_coilTwist = quality;
    // At quality 80 the factor is 0.8, so a wire value of 12 gives 9.6, stored as 9. Nothing is
    // clamped, so a quality below 0 can make the values negative.
    const float f = quality / 100.0f;
    perf_amount = Scaled(f, static_cast<float>(wire.perf_amount));
    perf_dispers = Scaled(f, static_cast<float>(wire.perf_dispers));
    perf_speed = Scaled(f, static_cast<float>(wire.perf_speed));
}

void Item_Coil::RestoreLoops(const std::vector<float>& loopHeights) {
    // Appends on each call, so this must run only once per fresh copy; ApplyTwist() already calls
    // it.
    name += " coil";
    circleHeights = loopHeights;
    // With a base of 2, 0.5 per loop and 5 loops, the sum 4.5 is stored as 4.
    finalOptimalCottonCount = static_cast<int>(
        optimalCottonCount_Base + static_cast<float>(circleHeights.size()) * optimalCottonCount_SingleCoilTwist);
}

void Item_Coil::ApplyCotton(const Item_Cotton& cotton, float score) {
    const float f = score / 100.0f;
    hasCotton = true;
    // The share is truncated before it is stored, so RemoveCotton() later subtracts exactly what
    // is added below: a share of 7.5 counts as 7 both times.
    perf_cotton_amount = static_cast<float>(Scaled(f, cotton.perf_amount));
    perf_cotton_disp = static_cast<float>(Scaled(f, cotton.perf_disp));
    perf_cotton_speed = static_cast<float>(Scaled(f, cotton.perf_speed));
    perf_amount += static_cast<int>(perf_cotton_amount);
    perf_dispers += static_cast<int>(perf_cotton_disp);
    perf_speed += static_cast<int>(perf_cotton_speed);
}

void Item_Coil::RemoveCotton() {
    hasCotton = false;
    perf_speed -= static_cast<int>(perf_cotton_speed);
    perf_amount -= static_cast<int>(perf_cotton_amount);
    perf_dispers -= static_cast<int>(perf_cotton_disp);
    // Clearing the shares after the subtraction means a second call takes off 0 and leaves the
    // totals alone.
    perf_cotton_speed = 0.0f;
    perf_cotton_amount = 0.0f;
    perf_cotton_disp = 0.0f;
}

void Item_Coil::Read(const pw::ContentReader& reader) {
    Item::Read(reader);
    reader.ReadEnum("coilType", coilType, TypeNames);
    reader.Read("perf_speed", perf_speed);
    reader.Read("perf_amount", perf_amount);
    reader.Read("perf_dispers", perf_dispers);
    reader.Read("twistCount", twistCount);
    reader.ReadEnum("wireType", wireType, Item_Wire::TypeNames);
    reader.ReadEnum("wireMaterial", wireMaterial, Item_Wire::MaterialNames);
    reader.Read("condition_coil", condition_coil);
    reader.Read("optimalCottonCount_SingleCoilTwist", optimalCottonCount_SingleCoilTwist);
    reader.Read("optimalCottonCount_Base", optimalCottonCount_Base);
    // The count and the perf_* totals are taken as stored, not worked out again from the loops or
    // the cotton.
    reader.Read("finalOptimalCottonCount", finalOptimalCottonCount);
    reader.Read("hasCotton", hasCotton);
    reader.Read("condition_cotton", condition_cotton);
    reader.Read("performance_coilTwist", performance_coilTwist);
    reader.Read("perf_cotton_speed", perf_cotton_speed);
    reader.Read("perf_cotton_amount", perf_cotton_amount);
    reader.Read("perf_cotton_disp", perf_cotton_disp);
    reader.Read("image_coilSide", image_coilSide);
    reader.Read("image_cottonBadge", image_cottonBadge);
    reader.Read("wireIndex", wireIndex);
    reader.Read("circleHeights", circleHeights);
    reader.Read("coilOffset", coilOffset);
    reader.Read("CollUp_Pos", CollUp_Pos);
    reader.Read("CollDown_Pos", CollDown_Pos);
    reader.Read("CollUp_Size", CollUp_Size);
    reader.Read("CollDown_Size", CollDown_Size);
}
