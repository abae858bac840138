#pragma once

#include <string>
#include <vector>

#include "platform/runtime/DataAsset.h"
#include "platform/runtime/MathTypes.h"
#include "platform/runtime/SpriteRef.h"

// Where each picture is held: the point of a sprite that sits on its image's pivot, as a share of
// the picture (y down). Vector art carries no pivot of its own, so the authors set them here by
// art path prefix; a mod's pivot is the point its tank screws onto.
class Data_SpritePivots final : public pw::DataAsset {
public:
    struct Entry {
        std::string prefix;
        pw::Vector2 pivot{0.5f, 0.5f};
    };

    pw::Vector2 defaultPivot{0.5f, 0.5f};
    std::vector<Entry> pivots;

    // The entry with the longest prefix of the sprite's path, or the default.
    pw::Vector2 PivotOf(const pw::SpriteRef& sprite) const;

    void Read(const pw::ContentReader& reader) override;
};
