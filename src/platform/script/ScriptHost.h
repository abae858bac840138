#pragma once

#include <functional>

#include "platform/gfx/RasterImage.h"

namespace pw {

// What a play script needs from the game that runs it. Missing pieces make the commands that need
// them fail with a message.
struct ScriptHost {
    std::function<void(bool)> setFocus;
    // Asks that the coming frame be kept for reading.
    std::function<void()> captureNextFrame;
    // The pixels of the last drawn frame.
    std::function<bool(RasterImage&)> readFrame;
};

} // namespace pw
