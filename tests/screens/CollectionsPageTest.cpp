/*
 * Drives the collections page of a fully booted game by tapping named buttons and reading back
 * texts. The fixture sets level and pieces so that River Bank stands complete; each test then
 * opens the page, causes a claim or a level-up, and compares the slots, windows and money with
 * what stood before. Frames are run after each tap or grant to let the screen catch up.
 */
#include <filesystem>
#include <memory>
#include <string>

#include "core/Data_PlayerInfo.h"
#include "platform/services/NativeDialogs.h"
#include "platform/ui/UITestSupport.h"
#include "progression/Data_SkillManager.h"
#include "rewards/ClaimedRecipes.h"
#include "rewards/Data_Collectibles.h"
#include "screens/Game.h"
#include "support/Screenshot.h"
#include "support/TempDir.h"

// The real home screen of a player who holds River Bank with every piece: River Bank's claim grants
// Cloud Chaser, a collection of its own.
class CollectionsPageTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        game = std::make_unique<Game>(GameOptions{dir.Path(), "", 7u});
        std::string error;
        ASSERT_TRUE(game->Boot(&error)) << error;
        Frames(2);
        // Past the levels that grant collections of their own.
        Data_SkillManager& skills = *game->Data().skills;
        // Level and XP are set as a pair. A level lagging behind its XP would open a level-up
        // window of its own in the frames below.
        skills.player_Level = 3;
        skills.player_XP = skills.GetXPFromLevel(3) + 1;
        Data_Collectibles& collectibles = *game->Data().collectibles;
        const auto recipe = collectibles.allRecipes.at("river_bank");
        collectibles.AddRecipe(recipe);
        for (const auto& piece : recipe->needToCollect) collectibles.AddCollectible(piece);
        Frames(120);
    }
    void TearDown() override {
        // The game is destroyed first, while what the base fixture set up still stands.
        game.reset();
        UITest::TearDown();
    }
    void OpenCollections() {
        TapNamed("Button_OpenCollections");
        Frames(20);
    }

    TempDir dir;
    std::unique_ptr<Game> game;
};

TEST_F(CollectionsPageTest, AClaimPaysItsRewardAndListsTheCollectionItGrants) {
    const int money = game->Data().player->Money();
    OpenCollections();
    EXPECT_EQ(TextOf("Slot_Recipe_0/Text_RecipeTitle"), "River Bank");
    // With one slot listed before the claim, a second can only come from what the claim grants.
    EXPECT_EQ(Shown("Slot_Recipe_1"), nullptr);
    TapNamed("Slot_Recipe_0/Button_ClaimRecipe");
    Frames(60);
    EXPECT_EQ(TextOf("Text_RewardTitle"), "Claimed River Bank");
    EXPECT_EQ(game->Data().player->Money(), money + 250);
    EXPECT_EQ(TextOf("Slot_Recipe_1/Text_RecipeTitle"), "Cloud Chaser") << "listed under the window at once";
    // The claim's XP reaches level 4, whose window opens after the claim's.
    for (int window = 0; window < 2 && Shown("Window_Reward"); ++window) {
        // At most two windows are closed, the claim's and the level's. The bound ends the loop if
        // one refuses to close, and the assertion after it reports that.
        TapNamed("Button_CloseReward");
        Frames(60);
    }
    ASSERT_EQ(Shown("Window_Reward"), nullptr);
    EXPECT_EQ(game->Data().skills->player_Level, 4);
    EXPECT_EQ(TextOf("Slot_Recipe_1/Text_RecipeTitle"), "Cloud Chaser");
    EXPECT_EQ(Shown("Slot_Recipe_2"), nullptr);
    EXPECT_EQ(TextOf("Slot_Recipe_1/Text_RecipeProgress"), "0 of 3 found");
    // None of the three pieces is held, so no claim may be offered.
    EXPECT_EQ(Shown("Slot_Recipe_1/Button_ClaimRecipe"), nullptr);
    SaveScreenshot("collections_granted_recipe.png");
}

TEST_F(CollectionsPageTest, AClaimThatCannotBeRecordedPaysNothingAndSaysSo) {
    // The claims file cannot be written where a folder has taken its name.
    std::filesystem::create_directory(ClaimedRecipes::FilePath());
    const int money = game->Data().player->Money();
    OpenCollections();
    TapNamed("Slot_Recipe_0/Button_ClaimRecipe");
    Frames(30);
    ASSERT_TRUE(pw::NativeDialogs::HasAlert());
    EXPECT_EQ(pw::NativeDialogs::CurrentAlert()->title, "Claim failed");
    pw::NativeDialogs::Answer(0);
    Frames(5);
    EXPECT_EQ(game->Data().player->Money(), money);
    EXPECT_EQ(Shown("Window_Reward"), nullptr);
    EXPECT_NE(Shown("Slot_Recipe_0/Button_ClaimRecipe"), nullptr) << "the claim is still on offer";
}

TEST_F(CollectionsPageTest, ACollectionALevelBringsShowsOnThePageOnceItsWindowCloses) {
    Data_SkillManager& skills = *game->Data().skills;
    // The setup's level 3 is undone, so that reaching level 2 is a gain and can bring its
    // collection.
    skills.player_Level = 1;
    skills.player_XP = 0;
    OpenCollections();
    ASSERT_EQ(Shown("Slot_Recipe_1"), nullptr);
    skills.GiveXP(skills.GetXPFromLevel(2) + 1);
    Frames(40);
    ASSERT_EQ(TextOf("Text_Bottom"), "Level 2");
    TapNamed("Button_CloseReward");
    Frames(60);
    ASSERT_EQ(Shown("Window_Reward"), nullptr);
    EXPECT_EQ(TextOf("Slot_Recipe_1/Text_RecipeTitle"), "Meadow Walk");
    EXPECT_EQ(TextOf("Slot_Recipe_1/Text_RecipeProgress"), "0 of 3 found");
}
