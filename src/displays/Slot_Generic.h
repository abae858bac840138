#pragma once

#include <string>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/SpriteRef.h"

namespace pw {
class Image;
class Text;
}

// A picture with a value and a title, for reward lists; each part shows only when it has content.
class Slot_Generic final : public pw::ComponentOf<Slot_Generic> {
public:
    pw::Ref<pw::Image> image;
    pw::Ref<pw::Text> text_value;
    pw::Ref<pw::Text> text_title;

    // An unset picture or an empty text counts as not given and hides its part.
    void SetValues(const pw::SpriteRef& picture, const std::string& value, const std::string& title);

    void RemapReferences(const pw::CloneMap& map) override;
};
