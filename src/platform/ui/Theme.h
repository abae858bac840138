#pragma once

#include "platform/runtime/MathTypes.h"

namespace pw {

// The one palette and the measures of the game's look: warm dark panels, a bright coral accent with
// a teal partner, cream text, rounded shapes. Widgets take their defaults from here so every screen
// shares the same language.
struct Theme final {
    static constexpr Color Background{0.129f, 0.094f, 0.110f, 1.0f};
    static constexpr Color Panel{0.224f, 0.165f, 0.184f, 1.0f};
    static constexpr Color PanelRaised{0.306f, 0.231f, 0.251f, 1.0f};
    static constexpr Color PanelBorder{0.420f, 0.318f, 0.333f, 1.0f};
    static constexpr Color Accent{1.000f, 0.478f, 0.306f, 1.0f};
    static constexpr Color AccentDark{0.800f, 0.322f, 0.204f, 1.0f};
    static constexpr Color Secondary{0.251f, 0.780f, 0.722f, 1.0f};
    static constexpr Color Gold{1.000f, 0.788f, 0.263f, 1.0f};
    static constexpr Color Success{0.400f, 0.800f, 0.384f, 1.0f};
    static constexpr Color Danger{0.902f, 0.298f, 0.329f, 1.0f};
    static constexpr Color Text{1.000f, 0.957f, 0.898f, 1.0f};
    static constexpr Color TextMuted{0.749f, 0.659f, 0.643f, 1.0f};
    static constexpr Color TextOnAccent{0.184f, 0.082f, 0.059f, 1.0f};
    static constexpr Color Track{0.102f, 0.071f, 0.086f, 1.0f};
    static constexpr Color Dim{0.0f, 0.0f, 0.0f, 0.62f};

    static constexpr float PanelRadius = 28.0f;
    static constexpr float ButtonRadius = 22.0f;
    static constexpr float SmallRadius = 12.0f;
    static constexpr float Margin = 24.0f;
    static constexpr float ButtonHeight = 84.0f;

    static constexpr float TitleSize = 40.0f;
    static constexpr float BodySize = 28.0f;
    static constexpr float ButtonTextSize = 30.0f;
    static constexpr float SmallSize = 22.0f;

    // Button tints multiply the button's own colour.
    static constexpr Color ButtonNormal{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr Color ButtonHighlighted{1.08f, 1.08f, 1.08f, 1.0f};
    static constexpr Color ButtonPressed{0.78f, 0.74f, 0.74f, 1.0f};
    static constexpr Color ButtonDisabled{0.55f, 0.52f, 0.52f, 0.6f};
};

inline Color operator*(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
inline Color WithAlpha(Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

} // namespace pw
