#include "platform/ui/Text.h"

#include <algorithm>

#include "platform/ui/Theme.h"

namespace pw {

float Text::ResolvedFontSize(Renderer& renderer, const Rect& box) const {
    if (!autoSize) return static_cast<float>(fontSize);
    const auto fits = [&](int size) {
        const Vector2 used = renderer.MeasureText(text, static_cast<float>(size), bold, wrap ? box.w : 0.0f);
        return used.x <= box.w + 0.5f && used.y <= box.h + 0.5f;
    };
    int low = std::min(fontSizeMin, fontSizeMax);
    int high = std::max(fontSizeMin, fontSizeMax);
    if (fits(high)) return static_cast<float>(high);
    // The largest size that fits; below the minimum the text is clipped at the minimum.
    while (low < high) {
        const int mid = (low + high + 1) / 2;
        if (fits(mid)) low = mid;
        else high = mid - 1;
    }
    return static_cast<float>(low);
}

TextStyle Text::Style(float size, Color c) const {
    TextStyle style;
    style.size = size;
    style.bold = bold;
    style.color = c;
    style.wrap = wrap;
    const int a = static_cast<int>(alignment);
    style.align = a % 3 == 0 ? TextAlign::Left : a % 3 == 1 ? TextAlign::Center : TextAlign::Right;
    style.valign = a / 3 == 0 ? TextVAlign::Top : a / 3 == 1 ? TextVAlign::Middle : TextVAlign::Bottom;
    return style;
}

void Text::Draw(Renderer& renderer, const GraphicPaint& paint) const {
    const Color c = color * paint.tint;
    const Rect& rect = paint.rect;
    if (text.empty() || c.a <= 0.0f || rect.w <= 0.0f || rect.h <= 0.0f || paint.scale <= 0.0f) return;
    // Font sizes are in the label's own units, so a view that scales in scales its text with it
    // instead of refitting it.
    const Rect own{rect.x, rect.y, rect.w / paint.scale, rect.h / paint.scale};
    const TextStyle style = Style(ResolvedFontSize(renderer, own) * paint.scale, c);
    const Vector2 used = renderer.DrawText(text, rect, style);
    if (!strikethrough || used.x <= 0.0f) return;
    const float x = style.align == TextAlign::Left     ? rect.x
                    : style.align == TextAlign::Center ? rect.x + (rect.w - used.x) / 2
                                                       : rect.x + rect.w - used.x;
    const float top = style.valign == TextVAlign::Top      ? rect.y
                      : style.valign == TextVAlign::Middle ? rect.y + (rect.h - used.y) / 2
                                                           : rect.y + rect.h - used.y;
    // Through the middle of the digits, which sit a little above the middle of the line box.
    const float thickness = std::max(1.5f, style.size * 0.09f);
    renderer.FillRect({x - thickness, top + used.y * 0.48f - thickness / 2, used.x + 2 * thickness, thickness}, c);
}

} // namespace pw
