/*
 * Fills a facts line with a title and a value, or an icon and a value, and can bring both texts to
 * one size. FirstFree() picks a field by its hidden root, and Display() does not show that root,
 * so Activate() must come before the next search or the same field is returned again.
 */
#include "displays/FactField_Text.h"

#include <string>

#include "platform/runtime/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

// The size a label stands at now: auto-sized labels fit between their bounds, the others keep theirs.
int CurrentSize(const pw::Text& label) { return label.autoSize ? label.fontSizeMax : label.fontSize; }

void SetMaxSize(pw::Text& label, int size) {
    label.fontSizeMax = size;
    // A fixed label takes the size outright; an auto-sized one is only lowered. For a size of 20,
    // an auto-sized label at 14 stays at 14 and one at 30 drops to 20.
    if (!label.autoSize || label.fontSize > size) label.fontSize = size;
}

} // namespace

FactField_Text* FactField_Text::FirstFree(const std::vector<pw::Ref<FactField_Text>>& fields) {
    for (const pw::Ref<FactField_Text>& field : fields) {
        FactField_Text* f = field.Get();
        // The root is tested separately because InUse() is also false without one, and such a
        // field could not be shown.
        if (f && f->parent && !f->InUse()) return f;
    }
    return nullptr;
}

void FactField_Text::Disactivate() {
    FactField::Disactivate();
    if (pw::Text* t = TitleTxt.Get()) t->text.clear();
    if (pw::Text* t = ValueTxt.Get()) t->text.clear();
    if (pw::Image* i = TitleImage.Get()) i->gameObject().SetActive(false);
}

void FactField_Text::Display(const std::string& name, const std::string& value) {
    pw::Text* title = TitleTxt.Get();
    pw::Text* valueText = ValueTxt.Get();
    if (maxFontSize != 0.0f) {
        const int size = static_cast<int>(maxFontSize);
        if (title) SetMaxSize(*title, size);
        if (valueText) SetMaxSize(*valueText, size);
    }
    // An empty name or value leaves the text already there, unlike the icon overload, which writes
    // an empty value too.
    if (title && !name.empty()) title->text = name;
    if (valueText && !value.empty()) valueText->text = value;
    if (maxFontSize != 0.0f) Invoke("SetSizing", &FactField_Text::SetSizing, 0.1);
}

void FactField_Text::Display(const std::string& name, int value) { Display(name, std::to_string(value)); }

void FactField_Text::Display(const pw::SpriteRef& icon, const std::string& value) {
    if (pw::Image* i = TitleImage.Get()) {
        i->sprite = icon;
        i->gameObject().SetActive(true);
    }
    if (pw::Text* v = ValueTxt.Get()) v->text = value;
}

void FactField_Text::SetSizing() {
    pw::Text* title = TitleTxt.Get();
    pw::Text* value = ValueTxt.Get();
    if (!title || !value) return;
    const int titleSize = CurrentSize(*title);
    const int valueSize = CurrentSize(*value);
    // The larger size comes down to the smaller: 24 and 18 both end at 18.
    if (titleSize > valueSize) SetMaxSize(*title, valueSize);
    else if (titleSize < valueSize) SetMaxSize(*value, titleSize);
}

void FactField_Text::RemapReferences(const pw::CloneMap& map) {
    FactField::RemapReferences(map);
    map.Remap(TitleTxt);
    map.Remap(ValueTxt);
    map.Remap(TitleImage);
}
