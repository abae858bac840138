// The daily spin's page on a phone-sized canvas: the strip's layout and rebuild, the tile that rests
// under the pointer, the drag's snap, the free spin's countdown on the game clock, the clock that is
// not synced, and the rewards by kind.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/Data_InventoryManager.h"
#include "core/Data_PlayerInfo.h"
#include "core/Data_Time.h"
#include "core/Item.h"
#include "economy/ScrollViewGrid.h"
#include "economy/SpinBundle.h"
#include "economy/SpinManager.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Random.h"
#include "platform/services/MobileServices.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UIBuilder.h"
#include "progression/Data_SkillManager.h"
#include "rewards/RewardContainerSlot.h"
#include "rewards/RewardContainer_Coin.h"
#include "rewards/RewardContainer_Item.h"
#include "rewards/RewardContainer_XP.h"
#include "screens/GameData.h"
#include "screens/SpinPage.h"
#include "ShopTestSupport.h"
#include "time/TimeEvent.h"
#include "time/TimeManager.h"

namespace {

// Chooses `pick` for the spin's draw and leaves every shuffle as it is, so tiles can be named.
class FixedDraw final : public pw::RandomSource {
public:
    explicit FixedDraw(int pick) : pick_(pick) {}
    int Range(int low, int high) override { return low == 0 && high > pick_ ? pick_ : low; }
    float Range(float low, float) override { return low; }

private:
    int pick_;
};

// 1 March 2024 10:00:00 UTC on the game clock: day 61.
constexpr double kNow = 61 * 86400.0 + 36000.0;

// The shop's phone-sized canvas, clock and fresh run's data, with the spin page in the page body.
class SpinTest : public ShopTest {
protected:
    void SetUp() override {
        ShopTest::SetUp();
        // The player has answered the consent dialog, so ads and game services run.
        pw::MobileServices::Initialize();
        data.inventory->Warmup();
    }
    void TearDown() override {
        pw::Random::Seed(12345);
        ShopTest::TearDown();
    }

    // A pool of `count` coin rewards of 10, 20, 30 ... coins, in that order.
    void CoinPool(int count) {
        data.player->SetMoney(0);
        pool = std::make_shared<SpinBundle>();
        for (int i = 1; i <= count; ++i) pool->rewardPool.push_back(std::make_shared<RewardContainer_Coin>(10 * i));
    }
    SpinManager& Open() {
        manager = SpinPage::Build(body->transform(), data).manager.Get();
        if (pool) {
            manager->spinData = pool;
            manager->DestroyAllSlots();
        }
        manager->SetUp();
        Frames(1);
        return *manager;
    }
    ScrollViewGrid& Grid() const { return *manager->scrollGrid.Get(); }
    int CoinsOnTile(int index) const {
        const auto* reward = dynamic_cast<const RewardContainer_Coin*>(
            manager->spinSlots[static_cast<std::size_t>(index)]->GetComponent<RewardContainerSlot>()->reward.get());
        return reward ? reward->coins : -1;
    }
    // Steps frames while the strip glides; the 1-based tile under the pointer on its last frame.
    int GlideToRest() {
        int landed = 0;
        for (int i = 0; i < 2000 && manager->IsSpinning(); ++i) {
            landed = Grid().InvBar_ReturnItemGridID();
            Frames(1);
        }
        EXPECT_FALSE(manager->IsSpinning()) << "the glide ends";
        return landed;
    }

    std::shared_ptr<SpinBundle> pool;
    SpinManager* manager = nullptr;
};

// Two copies of the pool and the first three again: tile N + i always shows entry i.
TEST_F(SpinTest, TheStripHoldsTwoPoolsAndThreeMore) {
    struct Case {
        int rewards;
        int tiles;
    };
    for (const Case c : {Case{8, 19}, Case{2, 6}, Case{1, 3}}) {
        SCOPED_TRACE(c.rewards);
        CoinPool(c.rewards);
        SpinManager& spin = Open();
        ASSERT_EQ(static_cast<int>(spin.spinSlots.size()), c.tiles);
        for (int i = 0; i < c.rewards; ++i) {
            const auto& entry = dynamic_cast<const RewardContainer_Coin&>(*pool->rewardPool[static_cast<std::size_t>(i)]);
            EXPECT_EQ(CoinsOnTile(c.rewards + i), entry.coins) << "the strip shows the pool as it was shuffled";
        }
        pw::GameObject::Destroy(&spin.gameObject());
        Frames(1);
    }
}

// With 8 rewards a draw of index 3 glides to tile 11 (0-based), which shows entry 3; the rebuilt strip
// keeps old tiles 6 to 13 in its first block and rests on tile 5, the won tile, under the pointer.
TEST_F(SpinTest, TheDrawnTileRestsUnderThePointer) {
    CoinPool(8);
    StartClock();
    SpinManager& spin = Open();
    std::vector<int> before;
    for (int i = 0; i < 19; ++i) before.push_back(CoinsOnTile(i));
    const int drawn = dynamic_cast<const RewardContainer_Coin&>(*pool->rewardPool[3]).coins;
    pw::Random::SetSource(std::make_unique<FixedDraw>(3));
    spin.Spin();
    ASSERT_TRUE(spin.IsSpinning());
    EXPECT_EQ(GlideToRest(), 12) << "tile 11 is the 12th";
    EXPECT_EQ(before[11], drawn) << "the won tile showed entry 3";
    EXPECT_EQ(data.player->Money(), drawn);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(CoinsOnTile(i), before[6 + i]) << "tile " << i;
    EXPECT_EQ(CoinsOnTile(5), drawn);
    EXPECT_EQ(Grid().InvBar_ReturnItemGridID(), 6);
    EXPECT_FLOAT_EQ(Grid().ContentX(), -Grid().InvBar_ReturnItemPosition2(5));
    EXPECT_EQ(TextOf("reward_slot_txt"), std::to_string(drawn) + " Coins");
}

// Let go between two tiles, the strip settles on the nearer one.
TEST_F(SpinTest, ADraggedStripSnapsToTheNearestTile) {
    CoinPool(8);
    SpinManager& spin = Open();
    const pw::Vector2 middle = Centre(*Shown("Strip_Spin"));
    const float step = Grid().width_total;
    Press(middle);
    for (int i = 1; i <= 6; ++i) Move({middle.x - step * 1.4f * i / 6.0f, middle.y});
    Release({middle.x - step * 1.4f, middle.y});
    Frames(90);
    const float x = Grid().ContentX();
    EXPECT_FLOAT_EQ(x, Grid().InvBar_ReturnItemPosition(7)) << "a drag of 1.4 tiles from tile 6 lands on tile 7";
    EXPECT_EQ(Grid().InvBar_ReturnItemGridID(), 7);
    EXPECT_EQ(data.player->Money(), 0) << "a drag is no spin";
    EXPECT_FALSE(spin.IsSpinning());
}

// The free spin re-arms for 12 hours of the game clock; the countdown shows the wait and the free
// spin comes back when it ends.
TEST_F(SpinTest, TheFreeSpinReturnsTwelveHoursLater) {
    CoinPool(8);
    StartClock();
    SpinManager& spin = Open();
    ASSERT_NE(Shown("Button_StartSpin"), nullptr) << "a first visit's free spin is due at once";
    spin.Spin();
    EXPECT_NEAR(data.time->nextSpinDate, kNow + 43200, 1.0) << "the date is stored as the spin starts";
    GlideToRest();
    EXPECT_EQ(Shown("Button_StartSpin"), nullptr);
    ASSERT_NE(Shown("NextSpinNotifier"), nullptr);
    const int won = data.player->Money();
    spin.Spin();
    EXPECT_EQ(data.player->Money(), won) << "no free spin before the countdown ends";

    Frames(60 * 6, 60.0f);
    EXPECT_EQ(TextOf("Text_timeRemaining").size(), 8u) << "hours:minutes:seconds";
    EXPECT_EQ(TextOf("Text_timeRemaining").substr(0, 3), "05:");
    EXPECT_EQ(Shown("Button_StartSpin"), nullptr);
    Frames(60 * 6 + 5, 60.0f);
    EXPECT_NE(Shown("Button_StartSpin"), nullptr);
    EXPECT_EQ(TextOf("Button_StartSpin/Text"), "Free Spin");
}

// A stored date from an earlier run decides whether the free spin is due.
TEST_F(SpinTest, ARestoredDateDecidesTheFreeSpin) {
    struct Case {
        double date;
        bool due;
    };
    for (const Case c : {Case{kNow - 5, true}, Case{kNow + 3600, false}, Case{0, true}}) {
        SCOPED_TRACE(c.date);
        data.time->nextSpinDate = c.date;
        StartClock();
        SpinManager& spin = Open();
        EXPECT_EQ(Shown("Button_StartSpin") != nullptr, c.due);
        EXPECT_EQ(Shown("NextSpinNotifier") != nullptr, !c.due);
        pw::GameObject::Destroy(&spin.gameObject());
        pw::GameObject::Destroy(&TimeManager::sharedInstance->gameObject());
        TimeManager::sharedInstance = {};
        Frames(1);
    }
}

// Without a synced clock there is no free spin; the page says it needs the connection, and the sync
// brings the free spin.
TEST_F(SpinTest, WithoutASyncedClockTheFreeSpinWaits) {
    CoinPool(8);
    Open();
    EXPECT_EQ(Shown("Button_StartSpin"), nullptr);
    EXPECT_EQ(TextOf("Text_NextSpinCaption"), "Free Spin (Need Connection)");
    EXPECT_NE(Shown("Button_SpinForAd"), nullptr) << "the ad spin does not need the clock";
    StartClock();
    Frames(2);
    EXPECT_NE(Shown("Button_StartSpin"), nullptr);
}

// Items are granted as copies of their own; XP goes through the XP entry point.
TEST_F(SpinTest, ItemAndXPRewardsAreGrantedByKind) {
    const auto catalogue = pw::Resources::Load<RewardContainer_Item>("Spin/Rewards/Item_BerryCloud");
    const auto xp = std::make_shared<RewardContainer_XP>(30);
    for (const std::shared_ptr<RewardContainer_Base>& reward : std::vector<std::shared_ptr<RewardContainer_Base>>{catalogue, xp}) {
        pool = std::make_shared<SpinBundle>();
        pool->rewardPool = {reward};
        StartClock();
        SpinManager& spin = Open();
        const int xpBefore = data.skills->player_XP;
        data.time->usedAdToDoubleSpin = 0;
        spin.Spin_ForAd();
        GlideToRest();
        if (reward == xp) {
            EXPECT_EQ(data.skills->player_XP, xpBefore + 30);
            EXPECT_EQ(TextOf("reward_slot_txt"), "30 XP");
        } else {
            const auto* liquids = data.inventory->inventoryItems.Find("liquid");
            ASSERT_NE(liquids, nullptr);
            ASSERT_FALSE(liquids->empty());
            EXPECT_EQ(liquids->back()->name, catalogue->item->name);
            EXPECT_NE(liquids->back().get(), catalogue->item.get()) << "the player owns a copy, not the catalogue's item";
            EXPECT_EQ(TextOf("reward_slot_txt"), catalogue->item->name);
        }
        pw::GameObject::Destroy(&spin.gameObject());
        pw::GameObject::Destroy(&TimeManager::sharedInstance->gameObject());
        TimeManager::sharedInstance = {};
        Frames(1);
    }
}

} // namespace
