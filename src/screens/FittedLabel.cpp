/*
 * Creates labels whose font may shrink to 12 but no further, and which take no raycasts, so a
 * button underneath still gets the tap.
 */
#include "screens/FittedLabel.h"

#include "platform/ui/UIBuilder.h"

pw::Text& FittedLabel::Create(pw::Transform& parent, const std::string& name, const std::string& text, float size,
                              pw::Color color, bool bold, pw::TextAlignment alignment) {
    pw::Text& label = pw::UIBuilder::CreateLabel(parent, name, text, size, color, alignment);
    label.bold = bold;
    label.autoSize = true;
    label.fontSizeMin = 12;
    label.raycastTarget = false;
    return label;
}
