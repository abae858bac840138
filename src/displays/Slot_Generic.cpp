/*
 * Fills a picture and two labels, and hides the part whose content is missing. The three parts are
 * handled independently, so a missing reference skips just its own part.
 */
#include "displays/Slot_Generic.h"

#include "platform/runtime/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

void ShowText(const pw::Ref<pw::Text>& label, const std::string& content) {
    pw::Text* text = label.Get();
    if (!text) return;
    // Empty content hides the label but leaves its old string in place, to be replaced by the next
    // non-empty one.
    if (!content.empty()) text->text = content;
    text->gameObject().SetActive(!content.empty());
}

} // namespace

void Slot_Generic::SetValues(const pw::SpriteRef& picture, const std::string& value, const std::string& title) {
    if (pw::Image* img = image.Get()) {
        if (picture.IsSet()) img->sprite = picture;
        img->gameObject().SetActive(picture.IsSet());
    }
    ShowText(text_value, value);
    ShowText(text_title, title);
}

void Slot_Generic::RemapReferences(const pw::CloneMap& map) {
    map.Remap(image);
    map.Remap(text_value);
    map.Remap(text_title);
}
