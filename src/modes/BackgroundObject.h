#pragma once

// A tappable object of an exploration world. The shared switch decides whether taps on any of them
// count; it is off until a flight lets the player tap.
class BackgroundObject final {
public:
    static bool interactable;
};
