#pragma once

#include <string>

#include "platform/runtime/MathTypes.h"

namespace pw {
class GameObject;
class Image;
class Text;
}

// The card a reward or a run's result is shown on: a named view that fades in over a dim that keeps
// taps from the screen beneath, a centred card that pops in, and the accent ribbon across its top
// that holds the title.
class ResultCard final {
public:
    struct Parts {
        pw::GameObject& root;
        pw::Image& card;
        pw::Text& title;
    };

    // The view is named `viewName` and built as the last child of `canvas`; the card `cardName`.
    static Parts Build(pw::GameObject& canvas, const std::string& viewName, const std::string& cardName, pw::Vector2 size,
                       const std::string& titleName, const std::string& title);
    // Places `object` as a strip of the card `height` high, `top` below its top edge, `inset` in from
    // each side.
    static void Band(pw::GameObject& object, float top, float height, float inset);
    // Shows the view built by Build (when it is hidden) and pops its card in.
    static void Present(pw::GameObject& root, const std::string& cardName);
};
