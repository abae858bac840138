#pragma once

#include <vector>

#include "platform/runtime/MathTypes.h"

namespace pw {

class Camera;
class Renderer;
class WorldDrawable;

// Draws the world of the loaded screens through the main camera, before the UI.
class WorldRenderer final {
public:
    // The active drawables in drawing order (see WorldDrawable).
    static std::vector<WorldDrawable*> SortedDrawables();
    // The background colour of the frame: the main camera's, or the canvas default without one.
    static bool Background(Color& out);
    static void Draw(Renderer& renderer);
};

} // namespace pw
