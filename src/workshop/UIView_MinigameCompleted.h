#pragma once

#include <memory>

#include "core/ItemType.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

class BasicSceneManager;
class Data_SkillManager;
class Item;

namespace pw {
class Slider;
class Text;
}

// The result of a workshop minigame: score, XP and quality bars for the coil just twisted or wicked.
// Showing it unlocks the minigame's achievements and awards the XP.
class UIView_MinigameCompleted final : public pw::ComponentOf<UIView_MinigameCompleted> {
public:
    pw::Ref<pw::Slider> progress_quality;
    pw::Ref<pw::Slider> progress_score;
    pw::Ref<pw::Slider> progress_xp;
    // The bars' numbers, beside them.
    pw::Ref<pw::Text> text_quality;
    pw::Ref<pw::Text> text_score;
    pw::Ref<pw::Text> text_xp;
    ItemType displayedType = ItemType::not_specified;
    pw::Ref<BasicSceneManager> basicSceneManager;
    std::shared_ptr<Data_SkillManager> data_Skill;

    void DisplayInfo(const std::shared_ptr<Item>& item, ItemType type, float score, float xp, float perf);
    void Close();

    void RemapReferences(const pw::CloneMap& map) override;
};
