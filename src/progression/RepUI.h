#pragma once

#include <memory>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace pw {
class GameObject;
class Slider;
class Text;
}
class Data_SkillManager;
class Data_Time;
class TimeEvent;

// The player's level at a glance: the level number, the XP within the level as a bar, and the badge
// of a running XP boost. It also owns the boost's countdown, which must survive restarts.
class RepUI final : public pw::ComponentOf<RepUI> {
public:
    std::shared_ptr<Data_SkillManager> data_skills;
    pw::Ref<pw::Slider> progressBar;
    pw::Ref<pw::Text> Rep_LevelTxt;
    pw::Ref<TimeEvent> timeManager;
    std::shared_ptr<Data_Time> timeData;
    pw::Ref<pw::GameObject> XPBoostObj;
    pw::Ref<pw::Text> XpBoostText;

    void Start() override;

    void RefreshRepLevel();
    void RefreshRepUI();
    void RecheckXPBoost();
    // Starts a bought boost of `boostAmount` percent for `duration` seconds; needs a synced clock.
    void SetupXPBoost(int boostAmount, int duration);
    void SaveXPBoostEndDate();

    // The bar runs from the XP at which the current level began to the XP of the next level.
    static void ShowXPRange(pw::Slider& bar, const Data_SkillManager& skills);
    // The badge shows only while a boost is applied, reading its percentage.
    static void ShowXPBoost(pw::GameObject* badge, pw::Text* label, const Data_SkillManager& skills);

    void RemapReferences(const pw::CloneMap& map) override;
};
