#pragma once

#include <string>

#include "platform/runtime/MathTypes.h"
#include "platform/ui/Text.h"

namespace pw {
class Transform;
}

// A label of a result card or a list card: it shrinks its font to fit its rectangle and lets taps
// through to what lies under it.
class FittedLabel final {
public:
    static pw::Text& Create(pw::Transform& parent, const std::string& name, const std::string& text, float size, pw::Color color,
                            bool bold, pw::TextAlignment alignment = pw::TextAlignment::Center);
};
