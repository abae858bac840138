#pragma once

#include <string>

#include "platform/runtime/MathTypes.h"
#include "platform/ui/Text.h"
#include "platform/ui/Theme.h"

namespace pw {

class Button;
class GameObject;
class Image;
class Transform;

// Shortcuts for building screens in the game's look. Every object gets a RectTransform; new nodes
// fill their parent until placed otherwise.
class UIBuilder final {
public:
    // A root canvas of the screen being built.
    static GameObject& CreateCanvas(std::string name, int sortingOrder = 0);
    static GameObject& CreateNode(Transform& parent, std::string name);
    // A rounded panel of one colour.
    static Image& CreatePanel(Transform& parent, std::string name, Color color = Theme::Panel, float radius = Theme::PanelRadius);
    static Text& CreateLabel(Transform& parent, std::string name, std::string text, float size = Theme::BodySize,
                             Color color = Theme::Text, TextAlignment alignment = TextAlignment::Center);
    // A rounded button with a centred label child named "Text".
    static Button& CreateButton(Transform& parent, std::string name, std::string label, Color fill = Theme::Accent,
                                Color labelColor = Theme::TextOnAccent);
};

} // namespace pw
