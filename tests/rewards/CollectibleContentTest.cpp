/*
 * Checks the shipped collectibles and recipes as one connected set rather than as single files.
 * The fixture loads the content afresh and warms it up, which fills the tables by key; the tests
 * then follow the links between recipes, collectibles, items and level rewards. They look for
 * broken links, endless grants and recipes the player could not obtain.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "platform/runtime/Debug.h"
#include "platform/runtime/Resources.h"
#include "progression/TempContent.h"
#include "rewards/Data_Collectibles.h"
#include "rewards/RewardBundle.h"
#include "rewards/RewardWindowSettings.h"

namespace {

// The content member switches the content root while the fixture is constructed, so it is already
// in place when SetUp loads the asset.
class CollectibleContent : public ::testing::Test {
protected:
    void SetUp() override {
        data = pw::Resources::Load<Data_Collectibles>("Data/Collectibles");
        // The capture starts before Warmup because a repeated collectible key is skipped with a
        // logged error, not an exception.
        pw::LogCapture log;
        data->Warmup();
        EXPECT_TRUE(log.Errors().empty()) << "every collectible key is unique";
    }

    ShippedContent content;
    std::shared_ptr<Data_Collectibles> data;
};

} // namespace

TEST_F(CollectibleContent, EnoughCollectiblesWithIconsAndDropChances) {
    ASSERT_GE(data->allCollectibles.size(), 12u);
    // Warmup leaves out collectibles with a repeated key, so equal counts show that none of the
    // files was dropped.
    EXPECT_EQ(data->allCollectibles.size(), pw::Resources::LoadAll<Collectible>("Collectibles").size());
    for (const auto& [key, c] : data->allCollectibles) {
        EXPECT_FALSE(c->name.empty()) << key;
        EXPECT_TRUE(c->icon.path.starts_with("Art/Collectibles/")) << key;
        EXPECT_GT(c->dropChance, 0.0f) << key;
        EXPECT_LE(c->dropChance, 100.0f) << key;
    }
}

TEST_F(CollectibleContent, RecipesAskForCollectiblesThatExist) {
    ASSERT_GE(data->allRecipes.size(), 4u);
    // Gathers the ingredients of all recipes as a set, so one that is used by several recipes
    // counts once and the size can be compared with the full table at the end.
    std::set<const Collectible*> asked;
    for (const auto& [key, recipe] : data->allRecipes) {
        EXPECT_FALSE(recipe->name.empty()) << key;
        EXPECT_GE(recipe->needToCollect.size(), 2u) << key;
        EXPECT_GT(recipe->reward_xp + recipe->reward_cash, 0) << key;
        for (const auto& c : recipe->needToCollect) {
            ASSERT_NE(c, nullptr) << key;
            ASSERT_TRUE(data->allCollectibles.contains(c->key)) << key << " needs " << c->key;
            // Compares pointers: an ingredient must be the same object as the table's entry, or
            // collecting it would not count towards the recipe.
            EXPECT_EQ(data->allCollectibles.at(c->key), c) << key;
            asked.insert(c.get());
        }
        if (recipe->reward_item) {
            EXPECT_GT(recipe->reward_item->index, 0) << key << " grants a catalogue item";
        }
        if (recipe->reward_collectible) {
            EXPECT_EQ(data->allCollectibles.at(recipe->reward_collectible->key), recipe->reward_collectible) << key;
        }
        // A chain of recipes granting recipes must end.
        std::set<const Recipe*> chain{recipe.get()};
        // Follows reward_recipe from the current recipe. A second visit to any recipe makes insert
        // report false, and the assertion then stops a walk that would otherwise never end, as
        // with A granting B and B granting A.
        for (auto next = recipe->reward_recipe; next; next = next->reward_recipe) {
            EXPECT_EQ(data->allRecipes.at(next->key), next) << key;
            ASSERT_TRUE(chain.insert(next.get()).second) << key << " grants itself again through " << next->key;
        }
    }
    EXPECT_EQ(asked.size(), data->allCollectibles.size()) << "every collectible belongs to some recipe";
}

TEST_F(CollectibleContent, GatheringEveryIngredientCompletesARecipe) {
    // One recipe is enough here, the first in the table; its ingredients are handed over one by
    // one until nothing is left to search for.
    const auto recipe = data->allRecipes.begin()->second;
    data->AddRecipe(recipe);
    for (const auto& c : recipe->needToCollect) data->AddCollectible(c);
    EXPECT_TRUE(recipe->completed);
    EXPECT_TRUE(data->playerSearchCollectibles.empty());
}

// Nothing else gives the player a collection: a recipe no level and no other recipe grants could
// never be completed, and one granted twice would be listed twice.
TEST_F(CollectibleContent, EveryRecipeReachesThePlayerOnceThroughTheLevelsOrAnotherRecipe) {
    const auto settings = pw::Resources::Load<RewardWindowSettings>("Data/RewardWindow");
    std::map<std::string, int> granted;
    for (const auto& bundle : settings->rewards_levelUp) {
        // The list of level-up rewards may hold empty places, which grant nothing.
        if (!bundle) continue;
        // A bundle can grant recipes in its main part and in its bonus, so both lists go into the
        // same count.
        for (const auto* recipes : {&bundle->recipes, &bundle->bonusReward.recipes}) {
            for (const auto& recipe : *recipes) ++granted[recipe->key];
        }
    }
    for (const auto& [key, recipe] : data->allRecipes) {
        if (recipe->reward_recipe) ++granted[recipe->reward_recipe->key];
    }
    // Reading a key that was never granted yields 0, so a recipe out of reach fails here just as
    // one granted twice does.
    for (const auto& [key, recipe] : data->allRecipes) EXPECT_EQ(granted[key], 1) << key;
    EXPECT_GE(granted.size(), 3u);
}
