#pragma once

#include <string>

#include "platform/runtime/Component.h"
#include "platform/runtime/MathTypes.h"

namespace pw {

enum class TextAlignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// A text label. With autoSize the drawing layer shrinks the font between the minimum and the
// maximum size until the text fits its rectangle.
class Text : public ComponentOf<Text> {
public:
    std::string text;
    int fontSize = 28;
    bool autoSize = false;
    int fontSizeMin = 10;
    int fontSizeMax = 28;
    bool bold = false;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    TextAlignment alignment = TextAlignment::Center;
};

} // namespace pw
