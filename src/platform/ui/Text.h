#pragma once

#include <string>

#include "platform/ui/Graphic.h"

namespace pw {

enum class TextAlignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// A text label. With autoSize the font shrinks from the maximum towards the minimum size until the
// text fits its rectangle. Labels let taps through unless raycastTarget is set.
class Text final : public ComponentOf<Text, Graphic> {
public:
    Text() { raycastTarget = false; }

    std::string text;
    int fontSize = 28;
    bool autoSize = false;
    int fontSizeMin = 10;
    int fontSizeMax = 28;
    bool bold = false;
    bool wrap = true;
    TextAlignment alignment = TextAlignment::Center;
    // A line through the drawn text, as a shop draws a price that no longer applies.
    bool strikethrough = false;

    // The size the label is drawn at in `box`.
    float ResolvedFontSize(Renderer& renderer, const Rect& box) const;
    TextStyle Style(float size, Color color) const;
    void Draw(Renderer& renderer, const GraphicPaint& paint) const override;
};

} // namespace pw
