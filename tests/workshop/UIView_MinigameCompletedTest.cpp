/*
 * Shows the result view for finished minigames and checks what one DisplayInfo call changes: the
 * three bars, the unlocked achievements and the player's XP. The fixture points storage at a
 * temporary folder. Each table row deletes the saved achievements and builds its own view, so rows
 * do not affect one another.
 */
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/GameObject.h"
#include "platform/runtime/Resources.h"
#include "platform/services/GameServices.h"
#include "platform/services/MobileServices.h"
#include "platform/storage/FileArea.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UITestSupport.h"
#include "progression/Data_SkillManager.h"
#include "support/TempDir.h"
#include "workshop/UIView_MinigameCompleted.h"

class UIView_MinigameCompletedTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        // The player has answered the consent dialog, so ads and game services run.
        pw::MobileServices::Initialize();
        // The path is set before the reset, so achievements read or saved after it belong to the
        // temporary folder.
        pw::FileArea::SetPersistentDataPath(dir.Path());
        pw::GameServices::Reset();
    }
    void TearDown() override {
        pw::GameServices::Reset();
        UITest::TearDown();
    }
    static std::vector<std::string> Unlocked() {
        std::vector<std::string> out;
        for (const auto& a : pw::GameServices::Achievements()) {
            if (a.unlocked) out.push_back(a.id);
        }
        return out;
    }
    // The range has to hold the table's negative values as well; a bar starting at 0 would have no
    // place for -20 or -4.
    static pw::Ref<pw::Slider> Bar(const std::string& name) {
        pw::Slider& bar = pw::GameObject::Create(name).AddComponent<pw::Slider>();
        bar.SetMinValue(-1000.0f);
        bar.SetMaxValue(1000.0f);
        return pw::Ref<pw::Slider>(&bar);
    }
    TempDir dir;
};

// The Amazing achievements need a score of 95: 94.9 misses, and the cotton row earns one with 96
// although its performance is 78. XP is cut toward zero, 12.9 to 12 and -4.5 to -4, so a bad
// result takes XP away.
TEST_F(UIView_MinigameCompletedTest, BarsAchievementsAndXPFollowTheMinigameAndItsScore) {
    const struct {
        ItemType type;
        float score, xp, perf;
        std::vector<std::string> unlocked;
        int xpGiven;
    } cases[] = {
        {ItemType::coil, 95.0f, 19.0f, 95.0f, {"First Coil", "Amazing Coil"}, 19},
        {ItemType::coil, 94.9f, 12.9f, 94.9f, {"First Coil"}, 12},
        {ItemType::cotton, 96.0f, 24.0f, 78.0f, {"First Cotton", "Amazing Cotton"}, 24},
        {ItemType::coil, -20.0f, -4.5f, -20.0f, {"First Coil"}, -4},
    };
    for (const auto& c : cases) {
        // Each case starts with nothing unlocked.
        std::filesystem::remove(pw::GameServices::FilePath());
        pw::GameServices::Reset();
        auto skills = pw::Resources::Load<Data_SkillManager>("Data/SkillManager");
        // A known start makes the change exact: the last row has to end at 96.
        skills->player_XP = 100;
        auto& view = pw::GameObject::Create("Result").AddComponent<UIView_MinigameCompleted>([&](UIView_MinigameCompleted& v) {
            v.progress_score = Bar("Score");
            v.progress_xp = Bar("XP");
            v.progress_quality = Bar("Quality");
            v.data_Skill = skills;
        });
        view.DisplayInfo(nullptr, c.type, c.score, c.xp, c.perf);
        Frames(2);
        EXPECT_FLOAT_EQ(view.progress_score->value(), c.score);
        EXPECT_FLOAT_EQ(view.progress_xp->value(), static_cast<float>(c.xpGiven));
        EXPECT_FLOAT_EQ(view.progress_quality->value(), c.perf);
        EXPECT_EQ(Unlocked(), c.unlocked) << "score " << c.score;
        EXPECT_EQ(skills->player_XP, 100 + c.xpGiven) << "score " << c.score;
    }
}
