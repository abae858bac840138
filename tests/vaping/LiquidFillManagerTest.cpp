/*
 * Checks the refill window, where holding the pointer tilts a bottle and pours its liquid into the
 * tank. Speed and colour of the tank are mixed by volume as the liquid flows, and both items are
 * updated during the pour. Releasing tilts the bottle back, after which the stage sends its
 * closing event. Quitting removes an emptied bottle from the inventory and hides the window. A
 * test builds a player and a window, starts the process, pours for a counted number of frames and
 * compares window, sliders and items.
 */
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "platform/runtime/DataError.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/UIEventBus.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "support/RuntimeTest.h"
#include "vaping/LiquidFillManager.h"
#include "vaping/VapingTestSupport.h"

namespace {

// The refill window with its displays, driven by pointer calls and fixed frames. Pours one unit per
// second, so volumes follow from the seconds held.
class LiquidFillManagerTest : public RuntimeTest {
protected:
    void Build(vaping_test::Player p) {
        player = std::move(p);
        auto& window = pw::GameObject::Create("Window_Refill");
        auto child = [&](const char* name) -> pw::GameObject& { return pw::GameObject::Create(name, &window.transform()); };
        body = &child("Liquid_Color").AddComponent<pw::Image>();
        top = &child("Liquid_Top").AddComponent<pw::Image>();
        bottle = &child("Bottle").AddComponent<pw::Slider>();
        tank = &child("Tank").AddComponent<pw::Slider>();
        speedText = &child("Text_Speed").AddComponent<pw::Text>();
        empty = &child("BottleEmpty");
        // The component sits on the window object itself, so quitting deactivates the whole
        // window.
        fill = &window.AddComponent<LiquidFillManager>([&](LiquidFillManager& m) {
            m.itemData = player.store;
            m.Liquid_Color = body;
            m.Liquid_Top = top;
            m.Bottle = bottle;
            m.Tank = tank;
            m.Text_liquidPerf_speed = speedText;
            m.BottleEmptyObj = empty;
            // At 60 frames a second this pours 1/60 of a unit per frame.
            m.fillSpeed = 1.0f;
        });
    }
    // Press and hold until the bottle has tilted and the liquid flows.
    void TiltToPour() {
        fill->PointerDown();
        // The wait ends as soon as the liquid flows, so frames counted afterwards are pure pouring
        // time. The limit of 120 frames stops the loop if the bottle never tilts.
        for (int i = 0; i < 120 && !fill->fillLiquid; ++i) Frames(1);
        // A fatal assertion leaves only this helper; the calling test carries on and may report
        // further failures that follow from this one.
        ASSERT_TRUE(fill->fillLiquid);
    }
    // Press, pour for `seconds` once tilted, release and wait until the bottle is back and the
    // stage has announced its end.
    void Pour(float seconds) {
        TiltToPour();
        // Half a frame is added before the cut to a whole number, so a product just under 6, as
        // 0.1 seconds might give, still counts as 6 frames.
        Frames(static_cast<int>(seconds * 60.0f + 0.5f));
        fill->PointerUp();
        Frames(90);
    }
    static constexpr float kDt = 1.0f / 60.0f;

    vaping_test::Player player;
    pw::Image* body = nullptr;
    pw::Image* top = nullptr;
    pw::Slider* bottle = nullptr;
    pw::Slider* tank = nullptr;
    pw::Text* speedText = nullptr;
    pw::GameObject* empty = nullptr;
    LiquidFillManager* fill = nullptr;
};

TEST_F(LiquidFillManagerTest, PouringAsMuchAsTheTankHeldMixesHalfAndHalf) {
    // One unit of speed 2 in the tank, one unit of speed 10 poured.
    Build(vaping_test::MakePlayer(1, 3, 2, 5, 10));
    fill->StartThisProcess();
    TiltToPour();
    Frames(60);
    fill->PointerUp();
    // Sixty frames pour one unit. The tolerance is far below the 1/60 of a single frame, so one
    // frame too many or too few would fail.
    EXPECT_NEAR(fill->tank_currentBottleLiquidAmount, 1.0f, 1e-4f);
    // Equal volumes average the speeds: (1 * 2 + 1 * 10) / 2 = 6.
    EXPECT_NEAR(fill->tankLiquid_perf_speed(), 6.0f, 1e-3f);
    EXPECT_EQ(speedText->text, "6.00");
    EXPECT_NEAR(fill->tank_color().r, 0.6f, 1e-3f);  // red 1 and red 0.2, half and half
    EXPECT_EQ(top->color.a, 1.0f);
    EXPECT_NEAR(tank->value(), 2.0f, 1e-4f);
    EXPECT_NEAR(bottle->value(), 4.0f, 1e-4f);
}

TEST_F(LiquidFillManagerTest, FullCycleEndsWithFinishedPouringAfterTheBottleIsBack) {
    Build(vaping_test::MakePlayer(1, 3, 2, 5, 10));
    fill->StartThisProcess();
    pw::UIEventBus::ClearSent();
    fill->PointerDown();
    Frames(44);
    fill->PointerUp();
    Frames(44);
    // The bottle is upright again, as the direction of 0 shows, but the event waits a little
    // longer and comes within the next 25 frames.
    EXPECT_TRUE(pw::UIEventBus::Sent().empty());
    EXPECT_EQ(fill->moveDir, 0);
    Frames(25);
    EXPECT_EQ(pw::UIEventBus::Sent(), std::vector<std::string>{"FinishedPouring"});
}

TEST_F(LiquidFillManagerTest, EmptyTankTakesTheBottlesValuesBeforeAnyPour) {
    Build(vaping_test::MakePlayer(0, 3, 2, 5, 10));
    fill->StartThisProcess();
    // The tank's own speed of 2 has no volume behind it, so the window takes over the bottle's 10
    // at the start.
    EXPECT_EQ(fill->tankLiquid_perf_speed(), 10.0f);
    EXPECT_EQ(fill->tank_color(), player.liquid->color);
    EXPECT_EQ(body->color, player.liquid->color);
    EXPECT_EQ(speedText->text, "10.00");
}

TEST_F(LiquidFillManagerTest, WhatIsPouredMixesByVolumeWithWhatTheTankHeldAndAnOverdrawnTankHeldNothing) {
    // Tank liquid of speed 2 and red 1, poured liquid of speed 10 and red 0.2. The inhale may leave
    // a tank a little below 0.
    struct Case {
        float tankAtStart;
        float seconds;
    };
    // The tank at -1 stays below zero even after 0.5 is poured, and must still show the pure
    // poured liquid. The tank at 1 checks a real mixture.
    for (const Case c : {Case{-0.05f, 0.1f}, Case{-1.0f, 0.5f}, Case{0.0f, 0.1f}, Case{0.05f, 0.1f}, Case{1.0f, 0.5f}}) {
        SCOPED_TRACE("tank at " + std::to_string(c.tankAtStart));
        Build(vaping_test::MakePlayer(c.tankAtStart, 3, 2, 5, 10));
        fill->StartThisProcess();
        Pour(c.seconds);
        const float poured = fill->tank_currentBottleLiquidAmount;
        // Stops the test when nothing was poured, as the share below would divide zero by zero for
        // an empty tank.
        ASSERT_GT(poured, 0.0f);
        // The part of the mixture that came from the bottle. With 1 in the tank and 0.5 poured it
        // is 0.5 / 1.5, a third, giving a speed of 2 + 8 / 3 = 4.67 and a red of about 0.73. A
        // negative tank counts as 0, so the share is 1.
        const float share = poured / (std::max(c.tankAtStart, 0.0f) + poured);
        EXPECT_NEAR(fill->tankLiquid_perf_speed(), 2.0f + 8.0f * share, 1e-3f);
        EXPECT_NEAR(fill->tank_color().r, 1.0f - 0.8f * share, 1e-4f);
        EXPECT_NEAR(player.tank->liquidPerf_speed, fill->tankLiquid_perf_speed(), 1e-6f) << "written into the tank";
        fill->QuitThisProcess();
    }
}

TEST_F(LiquidFillManagerTest, HoldingOnAFullTankEmptiesTheBottleOnly) {
    Build(vaping_test::MakePlayer(3, 3, 2, 5, 10));
    fill->StartThisProcess();
    Pour(2.0f);
    EXPECT_EQ(fill->tank_liquidAmount(), 3.0f);
    // Liquid that finds no room must not enter the mixture either, so the speed stays at 2.
    EXPECT_EQ(fill->tankLiquid_perf_speed(), 2.0f);
    // Two seconds take 2 of the 5 units; the tolerance covers three frames.
    EXPECT_NEAR(fill->bottle_liquidAmount(), 3.0f, 0.05f);
}

TEST_F(LiquidFillManagerTest, QuitWithoutPouringWritesTheTankBackAndKeepsTheBottle) {
    Build(vaping_test::MakePlayer(1, 3, 2, 5, 10));
    fill->StartThisProcess();
    fill->QuitThisProcess();
    EXPECT_EQ(player.tank->liquidAmount, 1.0f);
    EXPECT_EQ(player.tank->liquidPerf_speed, 2.0f);
    EXPECT_EQ(player.liquid->amount, 5.0f);
    EXPECT_TRUE(player.Owns(player.liquid));
    EXPECT_FALSE(fill->gameObject().activeSelf());
}

TEST_F(LiquidFillManagerTest, EmptiedBottleShowsTheSignAndLeavesTheInventoryOnce) {
    Build(vaping_test::MakePlayer(0, 3, 2, 0.5f, 10));
    fill->StartThisProcess();
    // The sign object is created active, so the start has to hide it.
    EXPECT_FALSE(empty->activeSelf());
    // The bottle holds half a unit and runs dry after about 30 of the 60 frames.
    Pour(1.0f);
    EXPECT_LE(fill->bottle_liquidAmount(), 0.0f);
    EXPECT_TRUE(empty->activeSelf());
    EXPECT_NEAR(player.tank->liquidAmount, 0.5f, 0.02f);
    // Capturing starts before the first quit, so the count below covers both calls.
    pw::LogCapture log;
    fill->QuitThisProcess();
    EXPECT_FALSE(player.Owns(player.liquid));
    // A second quit (the window closed twice) neither deletes again nor writes a second time.
    fill->QuitThisProcess();
    EXPECT_TRUE(log.Errors().empty());
    EXPECT_EQ(log.Count("QuitThisProcess: LiquidFill"), 1);
}

TEST_F(LiquidFillManagerTest, MidPourTheItemsAlreadyHoldWhatTheWindowShows) {
    Build(vaping_test::MakePlayer(1, 3, 2, 5, 10));
    fill->StartThisProcess();
    TiltToPour();
    Frames(30);
    // A save taken now (the app losing focus) finds the poured half unit in the tank, not in the bottle.
    EXPECT_NEAR(player.tank->liquidAmount + player.liquid->amount, 6.0f, 1e-4f);
    EXPECT_EQ(player.tank->liquidAmount, fill->tank_liquidAmount());
    EXPECT_EQ(player.liquid->amount, fill->bottle_liquidAmount());
    // Leaving mid-pour loses nothing and a new visit pours again from an upright bottle.
    fill->QuitThisProcess();
    EXPECT_NEAR(player.tank->liquidAmount + player.liquid->amount, 6.0f, 1e-4f);
    fill->StartThisProcess();
    // The quit came while the bottle was tilted, so the new visit must not inherit its movement.
    EXPECT_EQ(fill->moveDir, 0);
    TiltToPour();
    Frames(30);
    // One unit at the start plus half a unit from each of the two visits.
    EXPECT_NEAR(fill->tank_liquidAmount(), 2.0f, 1e-4f);
}

TEST_F(LiquidFillManagerTest, AStartWithoutALiquidOrTankIsADataErrorAndWritesNothingBack) {
    Build(vaping_test::MakePlayer(1, 3, 2, 5, 10));
    // A tank is not a liquid, so the selection is of the wrong kind for a refill.
    player.store->selected_Item = player.tank;
    EXPECT_THROW(fill->StartThisProcess(), pw::DataError);
    // The failed start must leave the window open.
    EXPECT_TRUE(fill->gameObject().activeSelf());
    player.store->selected_Item = player.liquid;
    player.vape().ItemSlots.Find("tank_1")->RemoveItem();
    EXPECT_THROW(fill->StartThisProcess(), pw::DataError);
    // No start succeeded, so the window has no valid amounts and this quit must leave both items
    // as they were.
    fill->QuitThisProcess();
    EXPECT_EQ(player.liquid->amount, 5.0f);
    EXPECT_EQ(player.tank->liquidAmount, 1.0f);
}

TEST_F(LiquidFillManagerTest, TankSliderIsSizedByItsCapacity) {
    Build(vaping_test::MakePlayer(1, 3, 2, 5, 10));
    fill->StartThisProcess();
    EXPECT_EQ(tank->maxValue(), 3.0f);
    EXPECT_EQ(tank->value(), 1.0f);
    // The bottle's range is its capacity of 10, not the 5 units it holds.
    EXPECT_EQ(bottle->maxValue(), 10.0f);
    EXPECT_EQ(fill->tank_liquidAmountMax, 3.0f);
}

} // namespace
