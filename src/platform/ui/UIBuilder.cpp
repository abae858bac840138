/*
 * Assembles UI objects from a few layers: CreateNode makes a child that fills its parent,
 * CreatePanel and CreateLabel add a graphic to such a node, and CreateButton combines both. The
 * returned references let the caller adjust size, font or listeners afterwards, and the new
 * objects hang in the scene under the given parent.
 */
#include "platform/ui/UIBuilder.h"

#include "platform/runtime/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace pw {

GameObject& UIBuilder::CreateCanvas(std::string name, int sortingOrder) {
    GameObject& object = GameObject::Create(std::move(name));
    object.AddComponent<Canvas>().sortingOrder = sortingOrder;
    RectTransform::Of(object).Stretch();
    return object;
}

GameObject& UIBuilder::CreateNode(Transform& parent, std::string name) {
    GameObject& object = GameObject::Create(std::move(name), &parent);
    RectTransform::Of(object).Stretch();
    return object;
}

Image& UIBuilder::CreatePanel(Transform& parent, std::string name, Color color, float radius) {
    Image& image = CreateNode(parent, std::move(name)).AddComponent<Image>();
    image.color = color;
    image.cornerRadius = radius;
    return image;
}

Text& UIBuilder::CreateLabel(Transform& parent, std::string name, std::string text, float size, Color color, TextAlignment alignment) {
    Text& label = CreateNode(parent, std::move(name)).AddComponent<Text>();
    label.text = std::move(text);
    label.fontSize = static_cast<int>(size);
    label.fontSizeMax = label.fontSize;
    // A label smaller than the default minimum of 10 lowers the minimum too: at size 8 both bounds
    // become 8, so turning autoSize on later cannot enlarge the text.
    label.fontSizeMin = std::min(label.fontSizeMin, label.fontSize);
    label.color = color;
    label.alignment = alignment;
    return label;
}

Button& UIBuilder::CreateButton(Transform& parent, std::string name, std::string label, Color fill, Color labelColor) {
    Image& background = CreatePanel(parent, std::move(name), fill, Theme::ButtonRadius);
    GameObject& object = background.gameObject();
    // Replaces the stretch that CreateNode gave the panel; otherwise the button would cover its
    // whole parent.
    RectTransform::Of(object).Place({0.5f, 0.5f}, {240.0f, Theme::ButtonHeight});
    Text& text = CreateLabel(object.transform(), "Text", std::move(label), Theme::ButtonTextSize, labelColor);
    text.bold = true;
    text.autoSize = true;
    // The label is 240 - 2 * 16 = 208 wide, and a longer caption shrinks from 30 down to 16 to fit
    // it.
    text.fontSizeMin = 16;
    RectTransform::Of(text.gameObject()).Stretch(16.0f, 6.0f, 16.0f, 6.0f);
    return object.AddComponent<Button>();
}

} // namespace pw
