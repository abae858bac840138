/*
 * Checks that XP, coins, premium coins and skill points stop at the largest int instead of
 * wrapping to a negative number. Two parameterised suites feed before, amount and after values to
 * the manager and the player, and the last test sends the same limits through a reward window into
 * a save.
 */
#include <limits>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/Data_PlayerInfo.h"
#include "persistence/SaveData_v2.h"
#include "progression/Data_SkillManager.h"
#include "rewards/RewardTestSupport.h"
#include "support/RuntimeTest.h"

namespace {

constexpr int kIntMax = std::numeric_limits<int>::max();

struct XPAward {
    int xpBefore;
    int boost;
    int amount;
    int xpAfter;
};

// RuntimeTest is already a gtest fixture, so only WithParamInterface is added; TestWithParam would
// bring in a second Test base.
class GiveXPAtTheLimitsTest : public RuntimeTest, public ::testing::WithParamInterface<XPAward> {};

// gtest finds PrintTo through the type's own namespace, so it has to stay beside XPAward to be
// used in failure messages.
void PrintTo(const XPAward& c, std::ostream* out) {
    *out << c.xpBefore << " XP, boost " << c.boost << "%, award " << c.amount;
}

struct Earning {
    int before;
    int amount;
    int after;
};

class EarningAtTheLimitsTest : public ::testing::TestWithParam<Earning> {};

void PrintTo(const Earning& c, std::ostream* out) { *out << c.before << " plus " << c.amount; }

} // namespace

TEST_P(GiveXPAtTheLimitsTest, TheTotalStopsAtTheLargestIntAndNeverWraps) {
    const XPAward& c = GetParam();
    Data_SkillManager skills;
    skills.player_XP = c.xpBefore;
    skills.active_xpBoost = c.boost;
    skills.GiveXP(c.amount);
    EXPECT_EQ(skills.player_XP, c.xpAfter);
}

// A boost of 100 turns 60 into 120, which passes the limit only after boosting. In the case with
// boost 300, half the maximum times 4 overflows in the multiplication, before anything is added.
INSTANTIATE_TEST_SUITE_P(XP, GiveXPAtTheLimitsTest,
                         ::testing::Values(XPAward{100, 0, 40, 140}, XPAward{100, 100, 40, 180},
                                           XPAward{kIntMax - 10, 0, 10, kIntMax}, XPAward{kIntMax - 10, 0, 50, kIntMax},
                                           XPAward{kIntMax - 100, 100, 60, kIntMax},
                                           XPAward{0, 300, kIntMax / 2, kIntMax}, XPAward{kIntMax, 0, kIntMax, kIntMax}));

TEST_P(EarningAtTheLimitsTest, CoinsAndPremiumCoinsStopAtTheLargestIntAndNeverWrap) {
    const Earning& c = GetParam();
    Data_PlayerInfo player;
    player.SetMoney(c.before);
    player.SetPremiumCoins(c.before);
    player.AddMoney(c.amount);
    player.AddPremiumCoins(c.amount);
    EXPECT_EQ(player.Money(), c.after);
    EXPECT_EQ(player.PremiumCoins(), c.after);
}

INSTANTIATE_TEST_SUITE_P(Money, EarningAtTheLimitsTest,
                         ::testing::Values(Earning{100, 50, 150}, Earning{kIntMax - 50, 50, kIntMax},
                                           Earning{kIntMax - 10, 50, kIntMax}, Earning{kIntMax, kIntMax, kIntMax}));

TEST_F(RewardWindowTest, AWonDuelAtTheLimitsKeepsEveryTotalAtTheLargestIntAndSavesItSo) {
    data.skills->player_XP = kIntMax - 10;
    // Already at the maximum, so even a single extra point would wrap.
    data.skills->player_SkillPoints = kIntMax;
    data.player->SetMoney(kIntMax - 10);
    auto bundle = std::make_shared<RewardBundle>();
    bundle->type = RewardBundle::Type::other;
    bundle->title = "Duel Won";
    bundle->cash = 50;
    bundle->xp = 50;
    bundle->skillPoint = 1;

    // The bundle is paid out as the window opens; the totals are checked with no frame or tap
    // between.
    RewardWindow::Open(W(), bundle);
    EXPECT_EQ(data.skills->player_XP, kIntMax);
    EXPECT_EQ(data.skills->player_SkillPoints, kIntMax);
    EXPECT_EQ(data.player->Money(), kIntMax);

    // The save is built from the capped totals and must carry them unchanged.
    const SaveData_v2 saved(*data.inventory, *data.skills, *data.maps, *data.collectibles, *data.time, *data.player);
    ASSERT_TRUE(saved.saveSuccessful);
    EXPECT_EQ(saved.player_XP, kIntMax);
    EXPECT_EQ(saved.player_coins, kIntMax);
}
