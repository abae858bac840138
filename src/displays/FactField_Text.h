#pragma once

#include <string>
#include <vector>

#include "displays/FactField.h"

namespace pw {
class Image;
class Text;
}

// A title and a value (or an icon and a value). With maxFontSize set, both texts end at the same
// size, so a long title does not tower over a short value.
class FactField_Text final : public pw::ComponentOf<FactField_Text, FactField> {
public:
    // 0 = no size matching.
    float maxFontSize = 0.0f;
    pw::Ref<pw::Text> TitleTxt;
    pw::Ref<pw::Text> ValueTxt;
    pw::Ref<pw::Image> TitleImage;

    // The first field of `fields` that is not in use, or null when all are.
    static FactField_Text* FirstFree(const std::vector<pw::Ref<FactField_Text>>& fields);

    void Disactivate() override;
    void Display(const std::string& name, int value) override;
    void Display(const std::string& name, const std::string& value) override;
    void Display(const pw::SpriteRef& icon, const std::string& value) override;
    void SetSizing();

    void RemapReferences(const pw::CloneMap& map) override;
};
