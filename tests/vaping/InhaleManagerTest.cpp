/*
 * Checks the inhale stage: holding draws liquid from the tank at a growing rate, and the release
 * is judged against the player's capacity. Up to the capacity the release is good and an event
 * follows after a delay; above it the player coughs, a window opens and the camera shakes. Build
 * assembles the view, the camera and the player's data, and has to run before a test touches any
 * of the pointers. Most tests skip the draw by setting the inhaled amount directly, then release,
 * advance frames and compare charge, tank and events.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "modes/Data_Map.h"
#include "modes/Data_MapDataManager.h"
#include "platform/gfx/Camera.h"
#include "platform/runtime/DataError.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/UIEventBus.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "support/RuntimeTest.h"
#include "vaping/InhaleManager.h"
#include "vaping/VapingTestSupport.h"

namespace {

// The inhale view with its gauge, tank picture template, decorations, the camera and the cough window.
class InhaleManagerTest : public RuntimeTest {
protected:
    // The level selects the capacity skill and so the limit between a good release and a cough:
    // level 1 gives 20. The tank holds at most 4 and the battery starts with 10 charges.
    void Build(int capacityLevel, float tankAmount = 3.0f) {
        player = vaping_test::MakePlayer(tankAmount, 4, 2, 5, 10, capacityLevel);
        auto& view = pw::GameObject::Create("View_Inhale");
        auto child = [&](const char* name, pw::GameObject& parent) -> pw::GameObject& {
            return pw::GameObject::Create(name, &parent.transform());
        };
        gauge = &child("InhaleSlider", view).AddComponent<pw::Slider>();
        pivot = &child("Pivot_TankPlace", view);
        tankTemplate = &child("Template_Tank", view);
        tankTemplate->AddComponent<pw::Slider>();
        child("Frame", *tankTemplate);
        child("Glass", *tankTemplate);
        // The names and nesting matter, because the picture test follows the path
        // Liquid/LiquidHolder/Images in the spawned copy to find the coloured parts.
        pw::GameObject& holder = child("Images", child("LiquidHolder", child("Liquid", *tankTemplate)));
        for (const char* name : {"Body", "Top", "Bottom"}) child(name, holder).AddComponent<pw::Image>();
        tankTemplate->SetActive(false);
        medium = &child("Cloud_medium", view);
        big = &child("Cloud_big", view);
        gameOver = &child("Window_GameOver", view);
        // Hidden at the start, so finding it active later proves that a cough opened it.
        gameOver->SetActive(false);
        auto& camObject = pw::GameObject::Create("Main Camera");
        camera = &camObject.AddComponent<pw::Camera>();
        shake = &camObject.AddComponent<pw::Animator>([](pw::Animator& a) { a.AddState("Shake"); });
        map = std::make_shared<Data_MapDataManager>();
        map->selectedMap = std::make_shared<Data_Map>();
        // An unmistakable colour, so the cough test can recognise that closing the window put the
        // map's background back.
        map->selectedMap->color_camBackground = {0.1f, 0.2f, 0.3f, 1.0f};
        inhale = &view.AddComponent<InhaleManager>([&](InhaleManager& m) {
            m.InhaleSlider = gauge;
            m.OriginalTank = tankTemplate;
            m.Pivot_TankPlace = pivot;
            m.SkillData = player.skills;
            m.itemData = player.store;
            m.CamAnim = shake;
            m.Cam = camera;
            m.data_mapManager = map;
            m.GameOverWindow = gameOver;
            m.Cloud_medium = medium;
            m.Cloud_big = big;
        });
        Frames(1);
    }

    vaping_test::Player player;
    pw::Slider* gauge = nullptr;
    pw::GameObject* pivot = nullptr;
    pw::GameObject* tankTemplate = nullptr;
    pw::GameObject* medium = nullptr;
    pw::GameObject* big = nullptr;
    pw::GameObject* gameOver = nullptr;
    pw::Camera* camera = nullptr;
    pw::Animator* shake = nullptr;
    std::shared_ptr<Data_MapDataManager> map;
    InhaleManager* inhale = nullptr;
};

TEST_F(InhaleManagerTest, CapacityGaugeAndDecorationsFollowTheCapacitySkill) {
    struct Row {
        int level;
        float capacity, height;
        bool medium, big;
    };
    // Each level adds 6 to the capacity and 60 to the gauge height, starting from 20 and 250.
    // Level 3 gives 20 + 12 = 32 and 250 + 120 = 370. The medium cloud appears from level 3 and
    // the big one from level 4.
    for (const Row& row : {Row{1, 20, 250, false, false}, Row{2, 26, 310, false, false}, Row{3, 32, 370, true, false},
                           Row{4, 38, 430, true, true}, Row{5, 44, 490, true, true}}) {
        SCOPED_TRACE(row.level);
        // Each row builds a whole new view, so the objects of the previous row are dropped first.
        pw::Engine::Instance().Reset();
        Build(row.level);
        inhale->StartThisProcess();
        EXPECT_EQ(inhale->max_inhaleAmount(), row.capacity);
        EXPECT_EQ(gauge->maxValue(), row.capacity);
        EXPECT_EQ(pw::RectTransform::Of(gauge->gameObject()).sizeDelta, (pw::Vector2{300, row.height}));
        EXPECT_EQ(medium->activeSelf(), row.medium);
        EXPECT_EQ(big->activeSelf(), row.big);
    }
}

TEST_F(InhaleManagerTest, FirstStepAtSixtyFramesAddsOnePointZeroThreeSixtiethsAndAccelerates) {
    Build(1);
    inhale->StartThisProcess();
    inhale->Inhale();
    // The first step happens inside the call, before any frame passes, and already carries one
    // growth factor of 1.03.
    EXPECT_FLOAT_EQ(inhale->inhaledAmount(), 1.03f / 60.0f);
    // The tank loses a twentieth of what is inhaled, so a full inhale of 20 costs one unit of
    // liquid.
    EXPECT_FLOAT_EQ(player.tank->liquidAmount, 3.0f - 1.03f / 60.0f / 20.0f);
    // Drawing widens the gauge beyond the capacity of 20, which leaves room to show an inhale that
    // is too long.
    EXPECT_EQ(gauge->maxValue(), 25.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(inhale->inhaledAmount(), (1.03f + 1.03f * 1.03f) / 60.0f);
    // Growth per frame, not per second: one second at 60 frames is about 5.9 times faster at its end.
    const float before = inhale->inhaledAmount();
    Frames(59);
    const float last = inhale->inhaledAmount();
    Frames(1);
    // The step measured here is the 62nd, worth 1.03^62 / 60. Dividing by the second step leaves
    // 1.03^60, about 5.89.
    EXPECT_NEAR((inhale->inhaledAmount() - last) / (1.03f * 1.03f / 60.0f), std::pow(1.03f, 60.0f), 0.05f);
    EXPECT_GT(last, before);
}

TEST_F(InhaleManagerTest, ReleaseAtTheCapacityIsGoodAndCostsOneCharge) {
    Build(1);
    inhale->StartThisProcess();
    pw::UIEventBus::ClearSent();
    // Exactly the capacity still counts as good; the cough test uses 20.01 to pin the other side
    // of the limit.
    inhale->SetInhaledAmount(20.0f);
    inhale->StopInhaling();
    EXPECT_TRUE(inhale->completed);
    EXPECT_FALSE(gameOver->activeSelf());
    // The event and the charge arrive together after a delay that ends between 41 and 43 frames,
    // about 0.7 seconds. Until then nothing is sent and the battery is untouched.
    Frames(41);
    EXPECT_TRUE(pw::UIEventBus::Sent().empty());
    EXPECT_EQ(player.battery->charge, 10);
    Frames(2);
    EXPECT_EQ(pw::UIEventBus::Sent(), std::vector<std::string>{"FinishedInhaling"});
    EXPECT_EQ(player.battery->charge, 9);
    EXPECT_EQ(inhale->GetScore(), 20.0f);
}

TEST_F(InhaleManagerTest, AboveTheCapacityCoughsShakesAndCostsTwoCharges) {
    Build(1);
    inhale->StartThisProcess();
    pw::UIEventBus::ClearSent();
    // Switched off first, so that finding the animator enabled afterwards shows the cough turned
    // it on.
    shake->SetEnabled(false);
    inhale->SetInhaledAmount(20.01f);
    inhale->StopInhaling();
    EXPECT_TRUE(gameOver->activeSelf());
    EXPECT_TRUE(shake->enabled());
    EXPECT_TRUE(shake->IsInState("Shake"));
    // A cough pays both charges within the release call, unlike a good release, which pays after
    // the delay.
    EXPECT_EQ(player.battery->charge, 8);
    Frames(60);
    // A cough does not finish the stage, so no event may follow even after the delay of a good
    // release has passed.
    EXPECT_TRUE(pw::UIEventBus::Sent().empty());
    inhale->CloseGameOver();
    EXPECT_FALSE(shake->enabled());
    EXPECT_EQ(camera->backgroundColor, map->selectedMap->color_camBackground);
}

TEST_F(InhaleManagerTest, LeavingBeforeTheReleaseEventStillPaysTheChargeAndSendsNothing) {
    Build(1);
    inhale->StartThisProcess();
    pw::UIEventBus::ClearSent();
    inhale->SetInhaledAmount(10.0f);
    inhale->StopInhaling();
    // Ten frames lie well inside the delay, so the payment is still pending when the view is left.
    Frames(10);
    inhale->QuitThisProcess();
    EXPECT_EQ(player.battery->charge, 9);
    // Waiting past the original delay shows that the pending payment was settled by the quit and
    // does not run a second time.
    Frames(60);
    EXPECT_TRUE(pw::UIEventBus::Sent().empty());
    EXPECT_EQ(player.battery->charge, 9);
}

TEST_F(InhaleManagerTest, LeavingMidInhaleStopsTheDrawAndAReturnStartsAFreshOne) {
    Build(1);
    inhale->StartThisProcess();
    inhale->Inhale();
    Frames(30);
    const float tankLeft = player.tank->liquidAmount;
    inhale->QuitThisProcess();
    inhale->StartThisProcess();
    Frames(30);
    // The level was noted before leaving, so equality after 30 frames of the new visit rules out a
    // draw that survived the quit.
    EXPECT_EQ(player.tank->liquidAmount, tankLeft);
    EXPECT_EQ(inhale->inhaledAmount(), 0.0f);
    // Leaving without a release costs no charge.
    EXPECT_EQ(player.battery->charge, 10);
}

// Once released, the stage is over: a second press and release neither draws, nor coughs again,
// nor pays or reports a second time.
TEST_F(InhaleManagerTest, SecondPressAndReleaseAfterTheReleaseDoNothing) {
    struct Row {
        const char* name;
        float inhaled;
        int chargeAfter;
        std::vector<std::string> events;
    };
    for (const Row& row : {Row{"a good release", 10.0f, 9, {"FinishedInhaling"}}, Row{"a cough", 25.0f, 8, {}}}) {
        SCOPED_TRACE(row.name);
        Build(1);
        inhale->StartThisProcess();
        pw::UIEventBus::ClearSent();
        // With a capacity of 20, the amount 10 leads to a good release and 25 to a cough.
        inhale->SetInhaledAmount(row.inhaled);
        inhale->StopInhaling();
        // Long enough for the delayed payment and event of a good release, so the second try
        // starts from a settled state.
        Frames(60);
        // The cough window is closed and the shake over before the second try.
        gameOver->SetActive(false);
        shake->SetEnabled(false);
        inhale->Inhale();
        Frames(10);
        inhale->StopInhaling();
        Frames(60);
        EXPECT_EQ(inhale->inhaledAmount(), row.inhaled);
        EXPECT_EQ(player.battery->charge, row.chargeAfter);
        EXPECT_FALSE(gameOver->activeSelf());
        EXPECT_FALSE(shake->enabled());
        EXPECT_EQ(pw::UIEventBus::Sent(), row.events);
    }
}

TEST_F(InhaleManagerTest, EmptyTankStopsTheGaugeAtOnce) {
    Build(1, 0.0f);
    inhale->StartThisProcess();
    inhale->Inhale();
    Frames(10);
    // Even the immediate first step must add nothing when the tank is at zero.
    EXPECT_EQ(inhale->GetScore(), 0.0f);
}

TEST_F(InhaleManagerTest, TankPictureIsMadeOnceColouredAndReused) {
    Build(1);
    // Every channel differs and alpha is below 1, so a swapped channel or a changed opacity would
    // show in the checks below.
    player.tank->liquidColor = {0.3f, 0.4f, 0.5f, 0.6f};
    inhale->StartThisProcess();
    inhale->QuitThisProcess();
    inhale->StartThisProcess();
    // Two visits must leave a single child: the second start reuses the picture made by the first.
    ASSERT_EQ(pivot->transform().childCount(), 1);
    pw::Slider* picture = inhale->SpawnedTank.Get();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->maxValue(), 4.0f);
    EXPECT_EQ(picture->value(), 3.0f);
    EXPECT_EQ(pw::RectTransform::Of(picture->gameObject()).sizeDelta, (pw::Vector2{170, 128}));
    pw::GameObject* holder = picture->gameObject().Find("Liquid/LiquidHolder/Images");
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->Find("Body")->GetComponent<pw::Image>()->color, player.tank->liquidColor);
    // The surface takes the liquid's colour but is fully opaque, while the body keeps the alpha of
    // 0.6.
    EXPECT_EQ(holder->Find("Top")->GetComponent<pw::Image>()->color, (pw::Color{0.3f, 0.4f, 0.5f, 1.0f}));
}

TEST_F(InhaleManagerTest, NoTankOrNoCapacitySkillIsADataErrorAtTheStart) {
    Build(1);
    player.skills->allSkills.erase("capacity");
    EXPECT_THROW(inhale->StartThisProcess(), pw::DataError);
    // The contents are replaced rather than the pointer, because the view holds the same skills
    // object. With the skills whole again, the second error can only come from the missing tank.
    player.skills->allSkills = vaping_test::Skills(1, 1, 1)->allSkills;
    player.vape().ItemSlots.Find("tank_1")->RemoveItem();
    EXPECT_THROW(inhale->StartThisProcess(), pw::DataError);
}

} // namespace
