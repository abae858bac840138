/*
 * Keeps one process-wide clock that BeginFrame advances, so all readers within a frame see the
 * same times.
 */
#include "platform/runtime/Time.h"

#include <algorithm>

namespace pw {
namespace {

struct Clock {
    float delta = 0.0f;
    float unscaledDelta = 0.0f;
    double time = 0.0;
    double unscaledTime = 0.0;
    float scale = 1.0f;
    std::int64_t frame = 0;
};

Clock& TheClock() {
    static Clock clock;
    return clock;
}

} // namespace

float Time::DeltaTime() { return TheClock().delta; }
float Time::UnscaledDeltaTime() { return TheClock().unscaledDelta; }
double Time::TimeSinceStart() { return TheClock().time; }
double Time::UnscaledTimeSinceStart() { return TheClock().unscaledTime; }
float Time::TimeScale() { return TheClock().scale; }
// A new scale reaches DeltaTime at the next BeginFrame, not in the current frame.
void Time::SetTimeScale(float scale) { TheClock().scale = std::max(0.0f, scale); }
std::int64_t Time::FrameCount() { return TheClock().frame; }

void Time::BeginFrame(float unscaledDelta) {
    Clock& c = TheClock();
    // Negative durations count as zero, so neither clock runs backwards. With scale 0.5, a frame
    // of 0.02 seconds adds 0.01 to time and 0.02 to unscaledTime.
    c.unscaledDelta = std::max(0.0f, unscaledDelta);
    c.delta = c.unscaledDelta * c.scale;
    c.time += c.delta;
    c.unscaledTime += c.unscaledDelta;
    ++c.frame;
}

void Time::Reset() { TheClock() = Clock{}; }

} // namespace pw
