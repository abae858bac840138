/*
 * Exercises the skill page through its window as a player would: points are put into the shared
 * skill data, the window is opened to refresh the view, and taps on the plus buttons spend them. A
 * card, its button and its skill share one index, the number of the skill type. The level badge is
 * built first because the page is given its level view, and XP awards reach both through bus
 * messages. The last test draws a filled page to an image.
 */
#include "screens/SkillsPage.h"


#include "guidance/UIBlink.h"
#include "home/C_UIWindow.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRoot.h"
#include "progression/Data_Skill.h"
#include "progression/ProgressionViewTest.h"
#include "progression/RepUI.h"
#include "progression/SkillSlot.h"
#include "progression/UIView_Skills.h"
#include "progression/UI_SkillManager.h"
#include "progression/Window_LevelUp.h"
#include "screens/RepBadgePage.h"
#include "support/Screenshot.h"

using namespace pw;

// The skill page inside the shell's Skills window, the level badge in a strip above it.
class SkillsPageTest : public ProgressionViewTest {
protected:
    // The window object must exist before the page, which is built inside it and takes the window
    // as an argument. The closing frame runs once so that each test begins with a page that has
    // been through an update.
    void SetUp() override {
        ProgressionViewTest::SetUp();
        badge = RepBadgePage::Build(Strip("TopBarStrip", 250, 24, 200, 64), data);
        GameObject& windowObject = Box(canvas->transform(), "Window_Skills", 16, 110, 508, 624);
        window = &windowObject.AddComponent<C_UIWindow>([](C_UIWindow& w) { w.type = "Skills"; });
        page = SkillsPage::Build(windowObject.transform(), data, badge.level.Get(), window);
        Frames(1);
    }

    // The enum value doubles as the index into page.slots and page.levelUpButtons, so the order of
    // the cards must match the order of the skill types.
    int Slot(Data_Skill::SkillType type) const { return static_cast<int>(type); }
    SkillSlot& SlotOf(Data_Skill::SkillType type) const { return *page.slots[Slot(type)]; }
    // Taps the middle of the button on the canvas instead of calling its handler, so a button that
    // is not interactable is tested as the player meets it.
    void TapLevelUp(Data_Skill::SkillType type) { Tap(Centre(page.levelUpButtons[Slot(type)]->gameObject())); }
    bool Blinking() const { return page.view->SkillpointNotification->Task_Blink.IsRunning(); }

    RepBadgePage badge;
    C_UIWindow* window = nullptr;
    SkillsPage page;
};

TEST_F(SkillsPageTest, EverySkillHasACardShowingItsPictureNameAndLevel) {
    ASSERT_EQ(page.slots.size(), 4u);
    const char* names[] = {"Speed", "Dispersion", "Lung Capacity", "Coil Twisting"};
    for (int i = 0; i < 4; ++i) {
        const SkillSlot& slot = *page.slots[i];
        ASSERT_TRUE(slot.skill);
        // SlotOf and TapLevelUp rely on this match between type and position.
        EXPECT_EQ(static_cast<int>(slot.skill->type), i) << "cards follow the skill order";
        // The same object is expected, not an equal copy; with a copy, a spent point would raise a
        // level that the card never shows.
        EXPECT_EQ(slot.skill, data.skills->allSkills.at(std::string(Data_Skill::SkillTypeNames[i])))
            << "the cards show the skills that the points are spent on";
        EXPECT_EQ(slot.skill_name->text, names[i]);
        EXPECT_EQ(slot.sill_level->text, std::to_string(slot.skill->min_level));
        EXPECT_EQ(slot.skill_logo->sprite, slot.skill->GetSprite());
    }
    EXPECT_EQ(page.view->SkillPointsTxt->text, "0");
}

TEST_F(SkillsPageTest, TappingAPlusSpendsAPointAndRefreshesTheCard) {
    using T = Data_Skill::SkillType;
    data.skills->player_SkillPoints = 2;
    // Setting the points sends no message, so opening the window is what brings the new number,
    // the blink and the button states onto the page.
    window->OpenWindow();
    EXPECT_EQ(page.view->SkillPointsTxt->text, "2");
    EXPECT_TRUE(Blinking()) << "unspent points blink";
    EXPECT_TRUE(page.levelUpButtons[Slot(T::speed)]->interactable);

    TapLevelUp(T::speed);
    EXPECT_EQ(SlotOf(T::speed).skill->level, 2);
    EXPECT_EQ(SlotOf(T::speed).sill_level->text, "2");
    // The picture follows the level: at level 2 the speed card shows the second logo.
    EXPECT_EQ(SlotOf(T::speed).skill_logo->sprite.path, "Art/Skills/speed_2.svg");
    EXPECT_EQ(page.view->SkillPointsTxt->text, "1");

    TapLevelUp(T::capacity);
    EXPECT_EQ(SlotOf(T::capacity).sill_level->text, "2");
    EXPECT_EQ(page.view->SkillPointsTxt->text, "0");
    // The blink runs as a task, so it is given two frames to notice that no points are left before
    // the check.
    Frames(2);
    EXPECT_FALSE(Blinking()) << "the blink stops with the last point";

    for (const auto& button : page.levelUpButtons) EXPECT_FALSE(button->interactable) << "no point left to spend";
    // A tap on a disabled button must neither raise the level nor take the points below zero.
    TapLevelUp(T::speed);
    EXPECT_EQ(SlotOf(T::speed).sill_level->text, "2");
    EXPECT_EQ(data.skills->player_SkillPoints, 0);
}

TEST_F(SkillsPageTest, AMaxedSkillKeepsThePoint) {
    using T = Data_Skill::SkillType;
    Data_Skill& speed = *SlotOf(T::speed).skill;
    // The level is raised to the limit in the data before the window opens, so the refresh on
    // opening sees a maxed skill next to others that can still grow.
    speed.level = speed.max_level;
    data.skills->player_SkillPoints = 1;
    window->OpenWindow();
    EXPECT_FALSE(page.levelUpButtons[Slot(T::speed)]->interactable) << "a maxed skill cannot grow";
    EXPECT_TRUE(page.levelUpButtons[Slot(T::capacity)]->interactable);
    // The point has to stay unspent after this tap, as the level cannot go past max_level.
    TapLevelUp(T::speed);
    EXPECT_EQ(speed.level, speed.max_level);
    EXPECT_EQ(page.view->SkillPointsTxt->text, "1");
    EXPECT_EQ(SlotOf(T::speed).sill_level->text, std::to_string(speed.max_level)) << "the card refreshes anyway";
}

TEST_F(SkillsPageTest, TheOlderControllerSpendsPointsTheSameWay) {
    using T = Data_Skill::SkillType;
    data.skills->player_SkillPoints = 1;
    // Calls the controller directly, without a button or an opened window, so the level, the card
    // and the controller's own points text must be updated by this one call.
    page.manager->Pressed_LevelUpSkill(SlotOf(T::dispersion));
    EXPECT_EQ(SlotOf(T::dispersion).skill->level, 2);
    EXPECT_EQ(SlotOf(T::dispersion).sill_level->text, "2");
    EXPECT_EQ(page.manager->SkillPointsTxt->text, "0");
}

TEST_F(SkillsPageTest, ALevelUpAskedForEarlierOpensItsWindowOnceWhenThePageOpens) {
    Window_LevelUp& levelUp = *page.levelUpWindow;
    EXPECT_FALSE(levelUp.gameObject().activeSelf());
    window->OpenWindow();
    EXPECT_FALSE(levelUp.gameObject().activeSelf()) << "nothing asked for it";

    // The request is a stored preference, so it can be made before the page is open. Opening the
    // window reads it, shows the level-up window and sets it back to 0.
    PlayerPrefs::SetInt("OpenLevelUpWindow", 1);
    data.skills->player_Level = 4;
    window->OpenWindow();
    EXPECT_TRUE(levelUp.gameObject().activeSelf());
    EXPECT_EQ(levelUp.Text_Level->text, "Level: 4");
    // The default of -1 tells a stored 0 apart from a key that is missing.
    EXPECT_EQ(PlayerPrefs::GetInt("OpenLevelUpWindow", -1), 0);

    Tap(Centre(*levelUp.gameObject().FindDeep("Button_CloseLevelUp")));
    EXPECT_FALSE(levelUp.gameObject().activeSelf());
    window->OpenWindow();
    EXPECT_FALSE(levelUp.gameObject().activeSelf()) << "the request was used up";
}

TEST_F(SkillsPageTest, XPAwardedAndLevelsGainedReachThePage) {
    data.skills->levelXPConstant = 2.0f;
    data.skills->GiveXP(3);  // level 1 -> 2 ("Refresh_Level"), then "Refresh_XP"
    EXPECT_EQ(data.skills->player_Level, 2);
    // With constant 2, level 2 runs from 1 to 2 XP, so the 3 XP held fill the bar at 2. This one
    // award raises the level by one, although 3 XP is already past the start of level 3. The
    // window is never opened here, so the messages alone carry the change.
    EXPECT_FLOAT_EQ(page.view->XpBar->minValue(), 1);
    EXPECT_FLOAT_EQ(page.view->XpBar->maxValue(), 2);
    EXPECT_FLOAT_EQ(page.view->XpBar->value(), 2);
    EXPECT_EQ(badge.level->Rep_LevelTxt->text, "2");
}

// Writes the skill page, mid-game, as the software renderer draws it.
TEST_F(SkillsPageTest, Screenshot) {
    using T = Data_Skill::SkillType;
    GameObject& backdrop = Box(canvas->transform(), "Backdrop", 0, 0, 540, 960);
    backdrop.AddComponent<Image>().color = Theme::Background;
    // Sibling index 0 draws the backdrop behind the strip and the window, which were added to the
    // canvas earlier.
    backdrop.transform().SetSiblingIndex(0);
    StartClock();
    data.skills->player_Level = 7;
    // On the shipped curve level 7 starts at 544 XP and level 8 at 711, so 600 leaves the bar
    // partly filled.
    data.skills->player_XP = 600;
    data.skills->player_SkillPoints = 3;
    SlotOf(T::speed).skill->level = 4;
    SlotOf(T::dispersion).skill->level = 7;
    SlotOf(T::capacity).skill->level = 2;
    SlotOf(T::coilTwisting).skill->level = 10;
    // Needs the clock started above, since no boost begins without a sync. An hour is long enough
    // for the badge to stay up while the picture is taken.
    badge.level->SetupXPBoost(100, 3600);
    // Opened after the data is set, so the refresh picks up the levels, the points and the XP
    // together.
    window->OpenWindow();
    Frames(3);

    pw::RasterImage image;
    SaveScreenshot("skills_page.png", &image);
    EXPECT_EQ(image.width, 540);
}
