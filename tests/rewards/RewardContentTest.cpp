/*
 * Checks reward data as it comes out of the resource loader. Two tests read the shipped content,
 * namely the list of level-up bundles and the rewards of the contestants, and the third writes
 * small bundle files of its own to see how bad entries are reported. The content object is created
 * first in each test because the loads after it depend on the content it provides.
 */
#include <gtest/gtest.h>

#include <string>

#include "modes/Data_ContestantSimplified.h"
#include "platform/runtime/Resources.h"
#include "progression/TempContent.h"
#include "rewards/RewardBundle.h"
#include "rewards/RewardWindowSettings.h"

namespace {

// Counts the slots a bundle needs: one for each non-zero amount of cash, XP and skill points, two
// per item, and one per collectible, recipe and map. A bundle of 50 cash, 1 skill point and one
// item needs 1 + 1 + 2 = 4. Null entries count as well, because only the list sizes are used.
int Slots(const RewardBundle& b) {
    return (b.cash != 0) + (b.xp != 0) + (b.skillPoint != 0) + static_cast<int>(2 * b.items.size() + b.collectibles.size() +
                                                                                 b.recipes.size() + b.maps.size());
}

} // namespace

TEST(RewardContent, EveryLevelUpToThirtyHasABundleThatGrowsWithTheLevel) {
    ShippedContent content;
    const auto settings = pw::Resources::Load<RewardWindowSettings>("Data/RewardWindow");
    // The list is indexed by the level itself, so level 30 needs a 31st entry.
    ASSERT_GE(settings->rewards_levelUp.size(), 31u);
    for (int level = 1; level <= 30; ++level) {
        const auto& bundle = settings->rewards_levelUp[static_cast<std::size_t>(level)];
        ASSERT_NE(bundle, nullptr) << "level " << level;
        EXPECT_EQ(bundle->type, RewardBundle::Type::levelUp) << bundle->AssetPath();
        EXPECT_GT(bundle->skillPoint, 0) << bundle->AssetPath();
        EXPECT_LE(Slots(*bundle), 6) << bundle->AssetPath() << " leaves room for the shop's new items";
        for (const auto& item : bundle->items) EXPECT_NE(item, nullptr) << bundle->AssetPath();
        // Entry 0 is not checked for null, so level 1 has to stop before the dereference below.
        if (level == 1) continue;
        const auto& previous = *settings->rewards_levelUp[static_cast<std::size_t>(level - 1)];
        // Cash must rise strictly from level to level, whereas XP may stay equal.
        EXPECT_GT(bundle->cash, previous.cash) << bundle->AssetPath();
        EXPECT_GE(bundle->xp, previous.xp) << bundle->AssetPath();
    }
    // at() throws when the list is too short for an index, so a missing entry fails the test
    // instead of reading past the end.
    for (int sprite : {0, 1, 3, 6}) EXPECT_TRUE(settings->rewardInfo_sprites.at(static_cast<std::size_t>(sprite)).IsSet()) << sprite;
    EXPECT_GT(settings->slotEnableTimer, 0.0f);
}

TEST(RewardContent, EveryContestantsRewardLoadsAndTheChampionsNamesAnAchievement) {
    ShippedContent content;
    const auto contestants = pw::Resources::LoadAll<Data_ContestantSimplified>("Maps/Contestants");
    ASSERT_EQ(contestants.size(), 3u);
    for (const auto& contestant : contestants) {
        ASSERT_NE(contestant->reward, nullptr) << contestant->key;
        EXPECT_EQ(contestant->reward->type, RewardBundle::Type::other) << contestant->key;
        EXPECT_FALSE(contestant->reward->title.empty()) << contestant->key;
        EXPECT_GT(contestant->reward->cash, 0) << contestant->key;
        EXPECT_TRUE(contestant->reward->bonusReward.Exists()) << contestant->key;
    }
    const auto champion = pw::Resources::Load<Data_ContestantSimplified>("Maps/Contestants/Contestant_Champion");
    EXPECT_EQ(champion->reward->achievementID, "Champion Beaten");
    ASSERT_EQ(champion->reward->maps.size(), 1u);
    EXPECT_FALSE(champion->reward->maps[0]->unlocked) << "a map the duel opens";
}

TEST(RewardContent, ABundleNamesTheFileAndKeyOfABadEntry) {
    TempContent content;
    content.Write("Rewards/Bad", R"({"class": "RewardBundle", "items": ["Items/Nothing"]})");
    content.Write("Rewards/Typo", R"({"class": "RewardBundle", "bonusReward": {"csah": 5}})");
    content.Write("Rewards/Fine", R"({"class": "RewardBundle", "type": "claimCollection", "cash": 5, "items": [""],
        "bonusReward": {"xp": 3}})");
    for (const char* path : {"Rewards/Bad", "Rewards/Typo"}) {
        try {
            pw::Resources::Load<RewardBundle>(path);
            // Reached only if the load did not throw. ADD_FAILURE records that and lets the loop
            // go on to the other path.
            ADD_FAILURE() << path << " loaded";
        } catch (const pw::ContentError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find(path), std::string::npos) << what;
            // The message must name the key as the file spells it: the list key for the missing
            // item, the misspelled key for the typo.
            EXPECT_NE(what.find(std::string(path) == "Rewards/Bad" ? "items" : "csah"), std::string::npos) << what;
        }
    }
    const auto fine = pw::Resources::Load<RewardBundle>("Rewards/Fine");
    EXPECT_EQ(fine->type, RewardBundle::Type::claimCollection);
    // The result is a list of one null, not an empty list, so an unset entry keeps its place.
    EXPECT_EQ(fine->items, std::vector<std::shared_ptr<Item>>{nullptr}) << "an empty path is an unset entry";
    EXPECT_TRUE(fine->bonusReward.Exists());
}
