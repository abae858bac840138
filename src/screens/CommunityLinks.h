#pragma once

#include "platform/runtime/Ref.h"

class BasicSceneManager;

namespace pw {
class Transform;
}

// The row of the maker's four community pages: each button opens its page in the player's browser
// through the screen's start-up object, which reads the address from the settings.
class CommunityLinks final {
public:
    static constexpr float kHeight = 120.0f;

    // Builds the heading "Text_Community" and the buttons "Button_Community_Chat", "…_Video",
    // "…_Social" and "…_Photo" across `parent`, `top` units below its top edge.
    static void Build(pw::Transform& parent, float top, pw::Ref<BasicSceneManager> manager);
};
