#pragma once

#include <cstdint>

namespace pw {

// Frame time as components see it. Scaled time drives game logic, tasks and delayed calls; unscaled
// time drives UI animation, which must keep moving while the game is paused.
class Time final {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static double TimeSinceStart();
    static double UnscaledTimeSinceStart();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static std::int64_t FrameCount();

    // Called by the engine once per frame with the real frame duration.
    static void BeginFrame(float unscaledDelta);
    static void Reset();
};

} // namespace pw
