/*
 * Looks for text that players would see cut off on the home page, the part list and the skills
 * page. The test boots the game, puts the home page in its widest state, then moves on by clicking
 * named buttons, and after each step CutLabels measures the labels in the UI tree with an
 * offscreen renderer. Frames have to run between a click and a measurement, so that the new page
 * is built and laid out.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/gfx/SdlRenderer.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/UIEventBus.h"
#include "platform/script/SceneQuery.h"
#include "platform/services/MobileServices.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UITree.h"
#include "progression/Data_SkillManager.h"
#include "screens/Game.h"
#include "support/TempDir.h"

namespace {

// The real game, booted on an empty data folder, stepped past its start-up.
class ShownLabelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        pw::Engine::Instance().Reset();
        pw::Resources::UnloadAll();
        pw::MobileServices::Reset();
        game = std::make_unique<Game>(GameOptions{dir.Path(), "", 7u, /*consentGiven=*/true});
        std::string error;
        ASSERT_TRUE(game->Boot(&error)) << error;
        Frames(120);
    }
    void TearDown() override {
        if (game) game->Shutdown();
        game.reset();
        pw::Resources::UnloadAll();
    }
    void Frames(int n) {
        // A fixed step of a sixtieth of a second, so the 120 frames in SetUp are two seconds of
        // game time.
        for (int i = 0; i < n; ++i) game->Step(1.0f / 60.0f);
    }
    static void Press(const std::string& name) {
        pw::GameObject* object = pw::SceneQuery::Find(name);
        ASSERT_NE(object, nullptr) << name;
        object->GetComponent<pw::Button>()->Click();
    }

    // Every shown label whose text does not fit its rectangle at the size it is drawn, or whose
    // rectangle a scroll view above cuts off.
    static std::vector<std::string> CutLabels() {
        std::string error;
        auto renderer = pw::SdlRenderer::Offscreen(540, 960, &error);
        EXPECT_TRUE(renderer) << error;
        std::vector<std::string> cut;
        // The list is empty here too, but the failure recorded above keeps that from passing as a
        // clean page.
        if (!renderer) return cut;
        for (const pw::UINode& node : pw::UITree::Nodes()) {
            const pw::Text* label = node.object->GetComponent<pw::Text>();
            if (!label || label->text.empty() || !label->enabled()) continue;
            const pw::Rect& box = node.rect;
            const float size = label->ResolvedFontSize(*renderer, box);
            // A wrapping label is measured at the width of its box, so text that is too long shows
            // up as too much height. Other labels get 0, which sets no width to wrap at, and must
            // fit on one line.
            const pw::Vector2 used = renderer->MeasureText(label->text, size, label->bold, label->wrap ? box.w : 0.0f);
            const bool fits = used.x <= box.w + 0.5f && used.y <= box.h + 0.5f;
            // Compares the label's whole box with the clip area, not just its text, and allows
            // half a unit for rounding. A label that fails both checks is reported as too long.
            const bool inside = box.x >= node.clip.x - 0.5f && box.x + box.w <= node.clip.x + node.clip.w + 0.5f &&
                                box.y >= node.clip.y - 0.5f && box.y + box.h <= node.clip.y + node.clip.h + 0.5f;
            if (!fits || !inside) cut.push_back(node.object->name + " \"" + label->text + "\"" + (fits ? " (cut off)" : " (too long)"));
        }
        return cut;
    }

    TempDir dir;
    std::unique_ptr<Game> game;
};

} // namespace

TEST_F(ShownLabelsTest, NoLabelOfTheHomePartListAndSkillsPagesIsCutWhileABoostCountsDown) {
    const auto& skills = game->Data().skills;
    skills->xpBoost = skills->active_xpBoost = 100;
    pw::UIEventBus::Send("Refresh_XP");
    Frames(2);
    // The longest countdown a bought boost shows: a whole day.
    pw::GameObject* countdown = pw::SceneQuery::Find("Text_timeRemaining");
    ASSERT_NE(countdown, nullptr);
    // Measured on the next line with no frame in between, so that no game step can write the real
    // remaining time over it.
    countdown->GetComponent<pw::Text>()->text = "24:00:00";
    EXPECT_EQ(CutLabels(), std::vector<std::string>{}) << "on the home page";
    Press("Slot_mod_1");
    Frames(30);
    EXPECT_EQ(CutLabels(), std::vector<std::string>{}) << "on the part list";
    Press("Button_Nav_Skills");
    Frames(30);
    EXPECT_EQ(CutLabels(), std::vector<std::string>{}) << "on the skills page";
}
