#pragma once

#include <array>
#include <string_view>

#include "core/Item.h"

// A wire spool; the twisting minigame turns it into a coil.
class Item_Wire final : public Item {
public:
    enum class Type { basic = 0, clapton = 1, fusedClapton = 2, parallel = 3, twisted = 4 };
    enum class Material { kanthal = 0, nichrome = 1, stainlessSteel = 2, nickel = 3, titanium = 4 };
    static constexpr std::array<std::string_view, 5> TypeNames = {"basic", "clapton", "fusedClapton", "parallel",
                                                                  "twisted"};
    static constexpr std::array<std::string_view, 5> MaterialNames = {"kanthal", "nichrome", "stainlessSteel",
                                                                      "nickel", "titanium"};

    Type wireType = Type::basic;
    Material wireMaterial = Material::kanthal;
    // `index` of the catalogue coil that twisting this wire produces.
    int corespondingCoilIndex = 0;
    // What a coil twisted from this wire gets at quality 100.
    int perf_speed = 0;
    int perf_amount = 0;
    int perf_dispers = 0;
    float twistDifficulty = 0.0f;
    float XPForComplete = 0.0f;
    pw::SpriteRef image_Side;
    float coilOffset_x = 0.0f;

    Item_Wire() : Item(ItemType::wire) {}
    Item_Wire(const Item_Wire&) = default;

    std::shared_ptr<Item> Clone() const override;
    void Read(const pw::ContentReader& reader) override;
};
