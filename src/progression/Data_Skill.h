#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "platform/runtime/DataAsset.h"
#include "platform/runtime/SpriteRef.h"

// One of the player's four skills. Skills are addressed everywhere by the name of their type.
class Data_Skill final : public pw::DataAsset {
public:
    enum class SkillType : int { speed = 0, dispersion = 1, capacity = 2, coilTwisting = 3 };
    // Value i is named SkillTypeNames[i]; the name is the skill's key in tables and save files.
    static constexpr std::array<std::string_view, 4> SkillTypeNames = {"speed", "dispersion", "capacity",
                                                                       "coilTwisting"};
    static std::string_view SkillTypeName(SkillType type) { return SkillTypeNames[static_cast<int>(type)]; }

    std::string name;
    SkillType type = SkillType::speed;
    int level = 0;
    int min_level = 0;
    int max_level = 0;
    // Entry L - 1 shows level L.
    std::vector<pw::SpriteRef> skillLogo;
    pw::SpriteRef defaultSprite;

    void Read(const pw::ContentReader& reader) override;

    const pw::SpriteRef& GetSprite() const;
    void Reset();
};
