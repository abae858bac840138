#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "core/Item.h"
#include "core/Item_Wire.h"
#include "platform/runtime/MathTypes.h"

class Item_Cotton;

// A coil twisted from wire. Catalogue coils are templates: the twisting minigame copies the one its
// wire names and writes the twist into the copy; wicking then writes the cotton into it.
class Item_Coil final : public Item {
public:
    enum class Type { coil = 0, head = 1 };
    static constexpr std::array<std::string_view, 2> TypeNames = {"coil", "head"};

    Type coilType = Type::coil;
    // The coil's contributions, cotton included while it has cotton.
    int perf_speed = 0;
    int perf_amount = 0;
    int perf_dispers = 0;
    // Authored for the catalogue; nothing in the game reads these.
    int twistCount = 0;
    Item_Wire::Type wireType = Item_Wire::Type::basic;
    Item_Wire::Material wireMaterial = Item_Wire::Material::kanthal;
    float condition_coil = 0.0f;
    // Cotton pieces each loop adds to the optimal count, and those every coil of this kind needs.
    float optimalCottonCount_SingleCoilTwist = 0.0f;
    float optimalCottonCount_Base = 0.0f;
    int finalOptimalCottonCount = 0;
    bool hasCotton = false;
    float condition_cotton = 0.0f;
    // Twist quality, 0..100 (below 0 for a very bad twist).
    float performance_coilTwist = 0.0f;
    // The share of perf_* that the cotton contributes; whole numbers kept as floats.
    float perf_cotton_speed = 0.0f;
    float perf_cotton_amount = 0.0f;
    float perf_cotton_disp = 0.0f;
    pw::SpriteRef image_coilSide;
    pw::SpriteRef image_cottonBadge;
    // `index` of the wire the coil was twisted from.
    int wireIndex = 0;
    // One entry per loop: its height as twisted.
    std::vector<float> circleHeights;
    float coilOffset = 0.0f;
    pw::Vector2 CollUp_Pos;
    pw::Vector2 CollDown_Pos;
    pw::Vector2 CollUp_Size;
    pw::Vector2 CollDown_Size;

    Item_Coil() : Item(ItemType::coil) {}
    Item_Coil(const Item_Coil&) = default;

    // Writes a finished twist into this copy of the wire's catalogue coil: the loop heights and a
    // quality of 0..100 decide the optimal cotton count and the performance the wire allows.
    void ApplyTwist(const Item_Wire& wire, const std::vector<float>& loopHeights, float quality);
    // Gives this copy of the catalogue coil its twisted loops, with the name and the optimal cotton
    // count they make; a save keeps only the loops, so a coil read back is restored from them.
    void RestoreLoops(const std::vector<float>& loopHeights);
    // Writes a wicking of `score` 0..100 with `cotton` on top of the coil's values. Wicking again
    // must RemoveCotton() first, or the old cotton's share stays in perf_*.
    void ApplyCotton(const Item_Cotton& cotton, float score);
    void RemoveCotton();

    std::shared_ptr<Item> Clone() const override;
    void Read(const pw::ContentReader& reader) override;
};
