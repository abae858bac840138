#pragma once

#include <string>

#include "platform/runtime/DataAsset.h"
#include "platform/runtime/SpriteRef.h"

// A small object found while exploring or received as a reward; recipes ask for them.
class Collectible final : public pw::DataAsset {
public:
    pw::SpriteRef icon;
    std::string name;
    // Unique; the save stores collectibles by key.
    std::string key;
    int reward_xp = 0;
    // The player holds it; run-only, recomputed by the recipe status refresh.
    bool collected = false;
    // Percent chance that an exploration drops it.
    float dropChance = 0.0f;

    void Read(const pw::ContentReader& reader) override;
};
