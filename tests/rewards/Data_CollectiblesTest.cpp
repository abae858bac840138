/*
 * Tests how the collectible data tracks what the player holds, which recipes are open and what is
 * still searched for, and how it loads all of this from assets. Adding a collectible or recipe
 * refreshes the search list and completes recipes whose needs are met; deleting takes away
 * possession but not progress. The first group uses objects made in memory, the second writes
 * small assets and calls Warmup, which fills the tables by key, resets the player's lists and sets
 * the shared instance.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/ContentReader.h"
#include "platform/runtime/DataError.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/Resources.h"
#include "progression/TempContent.h"
#include "platform/storage/FileArea.h"
#include "rewards/ClaimedRecipes.h"
#include "rewards/Data_Collectibles.h"
#include "support/TempDir.h"

namespace {

// The key serves as the name as well, which keeps the expected log texts short.
std::shared_ptr<Collectible> MakeCollectible(const std::string& key) {
    auto c = std::make_shared<Collectible>();
    c->key = key;
    c->name = key;
    return c;
}

// A recipe made here is open and unclaimed and carries no rewards; an empty list of needs is
// allowed and tested.
std::shared_ptr<Recipe> MakeRecipe(const std::string& key, std::vector<std::shared_ptr<Collectible>> needed) {
    auto r = std::make_shared<Recipe>();
    r->key = key;
    r->name = key;
    r->needToCollect = std::move(needed);
    return r;
}

using List = std::vector<std::shared_ptr<Collectible>>;

// Each test gets a new data object and three separate collectibles, without loading any asset, so
// flags set by one test cannot reach another.
class CollectiblesTest : public ::testing::Test {
protected:
    std::shared_ptr<Data_Collectibles> data = std::make_shared<Data_Collectibles>();
    std::shared_ptr<Collectible> a = MakeCollectible("a");
    std::shared_ptr<Collectible> b = MakeCollectible("b");
    std::shared_ptr<Collectible> c = MakeCollectible("c");
};

} // namespace

TEST_F(CollectiblesTest, ARecipeCompletesWhenItsLastCollectibleArrives) {
    const auto recipe = MakeRecipe("ab", {a, b});
    data->AddRecipe(recipe);
    EXPECT_EQ(data->playerSearchCollectibles, (List{a, b}));

    // With a in hand the recipe still lacks b: a leaves the search list, b stays on it, and the
    // recipe remains open.
    data->AddCollectible(a);
    EXPECT_FALSE(recipe->completed);
    EXPECT_TRUE(a->collected);
    EXPECT_EQ(data->playerSearchCollectibles, (List{b}));
    EXPECT_TRUE(data->CheckIfPlayerNeeds_Collectible(b));
    EXPECT_FALSE(data->CheckIfPlayerNeeds_Collectible(a));

    data->AddCollectible(b);
    EXPECT_TRUE(recipe->completed);
    EXPECT_TRUE(data->playerSearchCollectibles.empty());
}

TEST_F(CollectiblesTest, ACollectibleNeededTwiceIsListedOnce) {
    data->AddRecipe(MakeRecipe("ac", {a, c}));
    data->AddRecipe(MakeRecipe("cb", {c, b}));
    // The first recipe brings a and c. The second adds b alone, as c is already listed, so the
    // order is that of first need.
    EXPECT_EQ(data->playerSearchCollectibles, (List{a, c, b}));
}

TEST_F(CollectiblesTest, ARecipeWithNothingToCollectIsCompletedAtOnce) {
    const auto recipe = MakeRecipe("empty", {});
    // There is no collectible whose arrival could complete this recipe, so adding it must do so
    // itself.
    data->AddRecipe(recipe);
    EXPECT_TRUE(recipe->completed);
}

TEST_F(CollectiblesTest, TheSameCollectibleCanBeHeldTwiceAndGivenUpOnce) {
    data->AddCollectible(a);
    data->AddCollectible(a);
    EXPECT_EQ(data->playerCollectibles, (List{a, a}));
    // One call gives up one of the two entries, so the player still holds a.
    data->DeleteCollectible(a);
    EXPECT_EQ(data->playerCollectibles, (List{a}));
    EXPECT_TRUE(data->CheckIfPlayerHas_Collectible(a));
    // The lookup works by object and by key text alike.
    EXPECT_TRUE(data->CheckIfPlayerHas_Collectible("a"));
    EXPECT_FALSE(data->CheckIfPlayerHas_Collectible("b"));
}

TEST_F(CollectiblesTest, GivingUpKeepsFlagsAndCompletedRecipes) {
    const auto recipe = MakeRecipe("a", {a});
    data->AddRecipe(recipe);
    data->AddCollectible(a);
    // The collected flag and the completed state record what was achieved once, so they stay when
    // the collectible itself is gone.
    data->DeleteCollectible(a);
    EXPECT_FALSE(data->CheckIfPlayerHas_Collectible(a));
    EXPECT_TRUE(a->collected);
    EXPECT_TRUE(recipe->completed);
}

TEST_F(CollectiblesTest, RemovingWhatThePlayerLacksIsLoggedAndChangesNothing) {
    data->AddCollectible(a);
    data->AddRecipe(MakeRecipe("r", {}));
    pw::LogCapture log;
    data->DeleteCollectible(b);
    // A null argument is reported with an empty key after the colon instead of being followed.
    data->DeleteCollectible(nullptr);
    data->DeleteRecipe(MakeRecipe("other", {}));
    data->DeleteRecipe(nullptr);
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{
                                "DeleteItem() playerCollectibles doesn't contain key or item: b",
                                "DeleteItem() playerCollectibles doesn't contain key or item: ",
                                "DeleteRecipe() playerRecipes doesn't contain key or item: other",
                                "DeleteRecipe() playerRecipes doesn't contain key or item: ",
                            }));
    EXPECT_EQ(data->playerCollectibles, (List{a}));
    EXPECT_EQ(data->playerRecipes.size(), 1u);
}

TEST_F(CollectiblesTest, NothingIsAddedForNoneButTheListsStillRefresh) {
    const auto recipe = MakeRecipe("a", {a});
    // The lists are filled directly, passing by AddRecipe and AddCollectible, so the recipe is
    // still open although its one need is already met.
    data->playerRecipes.push_back(recipe);
    data->playerCollectibles.push_back(a);
    // Nothing is added for null, but the refresh still runs and finds the recipe complete.
    data->AddCollectible(nullptr);
    EXPECT_EQ(data->playerCollectibles, (List{a}));
    EXPECT_TRUE(recipe->completed);

    data->AddRecipe(nullptr);
    EXPECT_EQ(data->playerRecipes.size(), 1u);
}

TEST_F(CollectiblesTest, DeletingARecipeDropsItsNeedsAtTheNextRefresh) {
    const auto recipe = MakeRecipe("b", {b});
    data->AddRecipe(recipe);
    data->DeleteRecipe(recipe);
    EXPECT_TRUE(data->playerRecipes.empty());
    // The search list is brought up to date by this call; after it, b is no longer wanted because
    // no recipe asks for it.
    data->RefreshNeededCollectibleList();
    EXPECT_TRUE(data->playerSearchCollectibles.empty());
}

namespace {

// Writes a small linked set: r1 needs a and b and grants an item and r2; r2 needs b and grants a.
// C_Twin repeats the key a on purpose, so each test that warms this set up gets one skipped
// collectible.
void WriteCollectibles(const TempContent& content) {
    content.Write("Data/Collectibles", R"({"class": "Data_Collectibles"})");
    content.Write("Collectibles/A", R"({"class": "Collectible", "key": "a", "name": "Alpha", "dropChance": 30,
        "icon": "Art/Collectibles/a.svg"})");
    content.Write("Collectibles/B", R"({"class": "Collectible", "key": "b", "name": "Beta", "dropChance": 10})");
    content.Write("Collectibles/C_Twin", R"({"class": "Collectible", "key": "a", "name": "Alpha twin"})");
    content.Write("Items/Cotton/Cotton_1", R"({"class": "Item_Cotton", "name": "Plain cotton", "index": 1})");
    content.Write("Collectibles/Recipes/R1", R"({"class": "Recipe", "key": "r1", "name": "First",
        "needToCollect": ["Collectibles/A", "Collectibles/B"], "reward_cash": 100,
        "reward_item": "Items/Cotton/Cotton_1", "reward_recipe": "Collectibles/Recipes/R2"})");
    content.Write("Collectibles/Recipes/R2", R"({"class": "Recipe", "key": "r2", "name": "Second",
        "needToCollect": ["Collectibles/B"], "reward_collectible": "Collectibles/A"})");
}

} // namespace

TEST(Data_CollectiblesWarmup, LoadsEverythingOnceAndSkipsADuplicateKey) {
    TempContent content;
    WriteCollectibles(content);
    const auto data = pw::Resources::Load<Data_Collectibles>("Data/Collectibles");
    EXPECT_TRUE(data->DontUnload());
    // Loading alone does not publish the shared instance; Warmup does.
    EXPECT_TRUE(Data_Collectibles::instance.expired());
    const auto alpha = pw::Resources::Load<Collectible>("Collectibles/A");
    // Leaves traces of an earlier run, a flag and a held collectible, which the warm-up has to
    // clear.
    alpha->collected = true;
    data->playerCollectibles.push_back(alpha);

    pw::LogCapture log;
    data->Warmup();
    EXPECT_EQ(Data_Collectibles::instance.lock(), data);
    EXPECT_TRUE(data->warmedup);
    EXPECT_TRUE(data->playerCollectibles.empty());
    EXPECT_FALSE(alpha->collected);
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"allCollectibles already contains key: a; Alpha twin"}));
    // Three collectible files give two entries: the twin is skipped with an error, and the key a
    // keeps the collectible loaded from A.
    ASSERT_EQ(data->allCollectibles.size(), 2u);
    EXPECT_EQ(data->allCollectibles.at("a"), alpha);
    ASSERT_EQ(data->allRecipes.size(), 2u);
    EXPECT_TRUE(log.Contains("Warmed up Data_Collectibles"));

    // Recipes point at the very collectibles the player receives.
    const auto r1 = data->allRecipes.at("r1");
    EXPECT_EQ(r1->needToCollect, (List{alpha, data->allCollectibles.at("b")}));
    EXPECT_EQ(r1->reward_recipe, data->allRecipes.at("r2"));
    // A second load of the same path returns the same object, so comparing pointers shows that the
    // reward is the shared item.
    EXPECT_EQ(r1->reward_item, pw::Resources::Load<Item>("Items/Cotton/Cotton_1"));
    EXPECT_EQ(data->allRecipes.at("r2")->reward_collectible, alpha);

    log.Clear();
    data->AddCollectible(alpha);
    // A second warm-up does nothing: it logs no line and keeps the collectible added just before,
    // where a full run would have emptied the list.
    data->Warmup();
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(data->playerCollectibles, (List{alpha}));
}

TEST(Data_CollectiblesWarmup, AWarmupStartsEveryRecipeOpenAndUnclaimedUnlessItsClaimWasRecorded) {
    TempContent content;
    WriteCollectibles(content);
    TempDir dir;
    pw::FileArea::SetPersistentDataPath(dir.Path());
    std::string error;
    // The claim must be on file before Warmup, which reads the recorded claims while it sets up
    // the recipes.
    ASSERT_TRUE(ClaimedRecipes::Add("r2", &error)) << error;
    const auto data = pw::Resources::Load<Data_Collectibles>("Data/Collectibles");
    const auto r1 = pw::Resources::Load<Recipe>("Collectibles/Recipes/R1");
    // These flags sit on the loaded object but not in the claims file, so the warm-up must clear
    // them for r1 while r2 comes out as claimed.
    r1->completed = true;
    r1->claimed = true;
    data->Warmup();
    EXPECT_FALSE(r1->completed);
    EXPECT_FALSE(r1->claimed);
    EXPECT_TRUE(data->allRecipes.at("r2")->claimed) << "a claim lasts across restarts";
}

TEST(Data_CollectiblesWarmup, ResetDataEmptiesOnlyThePlayersLists) {
    TempContent content;
    WriteCollectibles(content);
    const auto data = pw::Resources::Load<Data_Collectibles>("Data/Collectibles");
    data->Warmup();
    // Puts something into the player's lists first, including b as a wanted collectible, so that
    // their being empty afterwards means something.
    data->AddRecipe(data->allRecipes.at("r2"));
    data->AddCollectible(data->allCollectibles.at("a"));
    data->ResetData();
    EXPECT_TRUE(data->playerCollectibles.empty());
    EXPECT_TRUE(data->playerRecipes.empty());
    EXPECT_TRUE(data->playerSearchCollectibles.empty());
    // The tables and the warmed-up mark stay, so play can start anew without loading the assets
    // again.
    EXPECT_EQ(data->allCollectibles.size(), 2u);
    EXPECT_TRUE(data->warmedup);
}

TEST(Data_CollectiblesWarmup, AReloadedAssetWarmsUpAgain) {
    TempContent content;
    WriteCollectibles(content);
    const auto data = pw::Resources::Load<Data_Collectibles>("Data/Collectibles");
    data->Warmup();
    data->AddCollectible(data->allCollectibles.at("b"));

    pw::LogCapture log;
    // Stands for the asset being read again: the player's list is emptied and the mark is taken
    // back, without which the next Warmup would return early.
    data->OnAfterDeserialize();
    EXPECT_TRUE(data->playerCollectibles.empty());
    EXPECT_FALSE(data->warmedup);
    EXPECT_TRUE(log.Contains("Deserialize data_collectibles"));
    data->Warmup();
    EXPECT_TRUE(data->warmedup);
}

TEST(Data_CollectiblesWarmup, TheSharedInstanceGoesWithTheAsset) {
    TempContent content;
    WriteCollectibles(content);
    {
        // The local pointer lives in this inner scope because it keeps the asset alive just as the
        // loaded set does. The shared instance is a weak pointer and expires once both are gone.
        auto data = pw::Resources::Load<Data_Collectibles>("Data/Collectibles");
        data->Warmup();
        EXPECT_FALSE(Data_Collectibles::instance.expired());
        pw::Resources::UnloadAll();
    }
    EXPECT_TRUE(Data_Collectibles::instance.expired());
}

TEST(Data_CollectiblesWarmup, TwoRecipesWithOneKeyStopTheWarmupNamingBoth) {
    TempContent content;
    WriteCollectibles(content);
    // Unlike a repeated collectible, which is skipped and logged, a repeated recipe key is an
    // error that ends the warm-up.
    content.Write("Collectibles/Recipes/R3", R"({"class": "Recipe", "key": "r1", "name": "Copy"})");
    const auto data = pw::Resources::Load<Data_Collectibles>("Data/Collectibles");
    try {
        data->Warmup();
        // Reached only when Warmup returns normally, which would mean that the duplicate was
        // accepted.
        FAIL() << "a duplicate recipe key must stop the warm-up";
    } catch (const pw::DataError& e) {
        const std::string what = e.what();
        // The message has to name the key and both files, so that whoever edits the content can
        // find the pair.
        EXPECT_NE(what.find("'r1'"), std::string::npos) << what;
        EXPECT_NE(what.find("Collectibles/Recipes/R1"), std::string::npos) << what;
        EXPECT_NE(what.find("Collectibles/Recipes/R3"), std::string::npos) << what;
    }
    // A warm-up that was cut short must not count as done, or later calls would skip it and leave
    // the tables half filled.
    EXPECT_FALSE(data->warmedup);
}

TEST(Recipe, AMissingIngredientNamesTheFileAndKey) {
    TempContent content;
    // The recipe points to an asset that is never written, so the load itself must fail and not
    // leave an empty ingredient in the list.
    content.Write("Collectibles/Recipes/Bad", R"({"class": "Recipe", "needToCollect": ["Collectibles/Nope"]})");
    try {
        pw::Resources::Load<Recipe>("Collectibles/Recipes/Bad");
        FAIL() << "a missing ingredient must be refused";
    } catch (const pw::ContentError& e) {
        const std::string what = e.what();
        // The text leads from the file to the key and then to the missing path, which is enough to
        // correct the entry.
        EXPECT_NE(what.find("Recipes/Bad.json: key 'needToCollect'"), std::string::npos) << what;
        EXPECT_NE(what.find("Collectibles/Nope"), std::string::npos) << what;
    }
}
