/*
 * Checks the exhale stage of vaping in two parts: an arrow that swings between two angles until it
 * is stopped, and an indicator whose width at the release becomes the exhale score. The first
 * fixture runs the arrow alone, while the second wires the exhale view to an inhale amount and to
 * the hub that writes the cloud's settings. Tests call the stage methods directly, advance fixed
 * frames and read back the scene, the flags and the sent events. The event list is shared, so a
 * test that compares it clears it first.
 */
#include <gtest/gtest.h>

#include "platform/gfx/ParticleSystem.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/UIEventBus.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "support/RuntimeTest.h"
#include "vaping/ExhaleDirectionManager.h"
#include "vaping/ExhaleManager.h"
#include "vaping/InhaleManager.h"
#include "vaping/VapingManager.h"
#include "vaping/VapingTestSupport.h"
#include "vaping/ZRotation.h"

namespace {

class ExhaleDirectionTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        arrow = &pw::GameObject::Create("Arrow");
        emitter = &pw::GameObject::Create("Cloud").AddComponent<pw::ParticleSystem>();
        aim = &pw::GameObject::Create("View_Aim").AddComponent<ExhaleDirectionManager>([&](ExhaleDirectionManager& m) {
            m.DirectionArrow = arrow;
            m.VapeSmoke = emitter;
            m.speed = 60.0f;  // one degree per frame
        });
        Frames(1);
    }
    // Normalized angles do not go negative here: a bound of -30 reads as 330, so the tests split
    // the two sides at 180.
    float Angle() const { return ZRotation::Normalize(arrow->transform().localEulerAngles().z); }

    pw::GameObject* arrow = nullptr;
    pw::ParticleSystem* emitter = nullptr;
    ExhaleDirectionManager* aim = nullptr;
};

TEST_F(ExhaleDirectionTest, TurnsBackInTheFrameItReachesEitherBound) {
    aim->maxRotation = 45.0f;
    aim->minRotation = -30.0f;
    aim->StartThisProcess();
    std::vector<float> upperTurns, lowerTurns;
    // At one degree a frame the arrow needs about 45 frames to the first turn and 75 for each
    // later crossing between 45 and -30. The fourth turn falls near frame 270 and a fifth near
    // 345, so 300 frames give exactly two turns at each end.
    for (int frame = 0; frame < 300; ++frame) {
        // The direction flips inside the frame, so the value from before the step tells which
        // bound the arrow was heading for.
        const int before = aim->movementDir;
        Frames(1);
        const float z = Angle();
        // While climbing back from the lower bound the arrow reads 330 to 360, which is
        // numerically above 45. Without the side check those frames would count as having passed
        // the upper bound.
        const bool upperSide = z <= 180.0f;
        if (before == 1) {
            if (aim->movementDir == -1) {
                upperTurns.push_back(z);
            } else if (upperSide) {
                EXPECT_LT(z, 45.0f) << "passed the upper bound without turning";
            }
        } else if (before == -1) {
            if (aim->movementDir == 1) {
                lowerTurns.push_back(z);
            } else if (!upperSide) {
                EXPECT_GT(z, 330.0f) << "passed the lower bound without turning";
            }
        }
    }
    ASSERT_EQ(upperTurns.size(), 2u);
    ASSERT_EQ(lowerTurns.size(), 2u);
    // Turned back in the frame the bound was reached, never more than one frame's turn beyond it.
    for (float z : upperTurns) EXPECT_TRUE(z >= 45.0f && z <= 46.0f) << z;
    for (float z : lowerTurns) EXPECT_TRUE(z <= 330.0f && z >= 329.0f) << z;
}

TEST_F(ExhaleDirectionTest, StopSendsChosenDirectionAndLeavingSendsItAgain) {
    aim->StartThisProcess();
    Frames(20);
    pw::UIEventBus::ClearSent();
    aim->StopMovement();
    const float z = Angle();
    Frames(5);
    // Five more frames must not move the arrow, because the angle at the stop is the one copied to
    // the smoke emitter below.
    EXPECT_FLOAT_EQ(Angle(), z);
    aim->ApplyValuesToSmoke();
    EXPECT_NEAR(ZRotation::Normalize(emitter->transform().localEulerAngles().z), z, 1e-3f);
    aim->QuitThisProcess();
    EXPECT_EQ(pw::UIEventBus::Sent(), (std::vector<std::string>{"ChosenDirection", "ChosenDirection"}));
}

TEST_F(ExhaleDirectionTest, ARestartedSwingTurnsAtItsOwnSpeed) {
    aim->StartThisProcess();
    // A second start on top of the first must not leave two swings running, as the arrow would
    // then turn at double speed.
    aim->StartMovement();
    aim->QuitThisProcess();
    // The arrow keeps its rotation between visits, so it is put back to zero to make the final
    // angle countable.
    arrow->transform().localRotation = pw::Quaternion::Identity();
    aim->StartThisProcess();
    Frames(10);
    // Ten frames at one degree give 10, and the start itself contributes one step. A leftover
    // swing would land near 20 instead.
    EXPECT_NEAR(Angle(), 11.0f, 1e-3f);
}

// The exhale view with a real inhale score and the hub that turns the release into cloud values.
class ExhaleManagerTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        player = vaping_test::MakePlayer(2, 3, 5, 5, 10);
        cloud = &pw::GameObject::Create("Cloud").AddComponent<pw::ParticleSystem>();
        inhale = &pw::GameObject::Create("View_Inhale").AddComponent<InhaleManager>();
        indicatorObject = &pw::GameObject::Create("Indicator");
        indicator = &pw::RectTransform::Of(*indicatorObject);
        lungs = &pw::GameObject::Create("Lungs").AddComponent<pw::Slider>();
        auto& hub = pw::GameObject::Create("Vaping");
        exhale = &pw::GameObject::Create("View_Exhale").AddComponent<ExhaleManager>([&](ExhaleManager& m) {
            m.Indicator = indicator;
            m.data_skill = player.skills;
            m.Script_Inhale = inhale;
            m.VapeSmoke = cloud;
            m.LungIndicator = lungs;
            m.minSize = 60;
            m.maxSize = 300;
            m.moveSpeed = 600;  // ten units a frame
            m.exhaleAmount = 6;
        });
        vaping = &hub.AddComponent<VapingManager>([&](VapingManager& m) {
            m.itemData = player.store;
            m.SkillData = player.skills;
            m.S_Inhale = inhale;
            m.S_Exhale = exhale;
            m.PlayerVapeSmoke = cloud;
        });
        // The exhale view and the hub point at each other, so this half of the link is set once
        // both exist and before the first frame runs.
        exhale->Script_Vaping = vaping;
        Frames(1);
    }

    vaping_test::Player player;
    pw::ParticleSystem* cloud = nullptr;
    InhaleManager* inhale = nullptr;
    pw::GameObject* indicatorObject = nullptr;
    pw::RectTransform* indicator = nullptr;
    pw::Slider* lungs = nullptr;
    ExhaleManager* exhale = nullptr;
    VapingManager* vaping = nullptr;
};

TEST_F(ExhaleManagerTest, IndicatorPulsesBetweenItsSizes) {
    indicator->sizeDelta = {60, 60};
    exhale->StartThisProcess();
    // Starting the stage is what permits smoking; the hub refuses to play the cloud until this
    // flag is set.
    EXPECT_TRUE(vaping->canSmoke);
    // Along the diagonal of width and height: 10 / sqrt(2) wider a frame.
    for (int i = 0; i < 100 && exhale->moveDir == 1; ++i) Frames(1);
    EXPECT_EQ(exhale->moveDir, -1);
    // Exact equality holds only if the last step is cut off at the limit, since 34 full steps
    // would overshoot 300.
    EXPECT_EQ(indicator->sizeDelta, (pw::Vector2{300, 300}));
    for (int i = 0; i < 100 && exhale->moveDir == -1; ++i) Frames(1);
    EXPECT_EQ(exhale->moveDir, 1);
    EXPECT_EQ(indicator->sizeDelta, (pw::Vector2{60, 60}));
    Frames(1);
    EXPECT_GT(indicator->sizeDelta.x, 60.0f);
}

TEST_F(ExhaleManagerTest, ReleaseAtTheSmallestSizeScoresItAndOpensTheConeByAFifteenth) {
    inhale->SetInhaledAmount(12);
    exhale->StartThisProcess();
    EXPECT_EQ(lungs->maxValue(), 20.0f);
    EXPECT_EQ(lungs->value(), 12.0f);
    // The pulse has already started, so the size is set right before the release, with no frame in
    // between, to fix the score.
    indicator->sizeDelta = {60, 60};
    exhale->StopMoving();
    EXPECT_EQ(exhale->GetScore(), 60.0f);
    EXPECT_EQ(cloud->coneAngle, 4.0f);
    EXPECT_EQ(cloud->startSpeed, VapingManager::GenerateValue_CloudSpeed(1, player.vape().GetPerf_Speed(), 60) * 0.08f + 2.0f);
    Frames(5);
    EXPECT_EQ(indicator->sizeDelta.x, 60.0f);
}

TEST_F(ExhaleManagerTest, ZeroInhaleCompletesAtOnce) {
    exhale->StartThisProcess();
    // The cloud is started by hand so that the later check proves the release stopped it.
    cloud->Play();
    pw::UIEventBus::ClearSent();
    exhale->StopMoving();
    EXPECT_TRUE(exhale->completed);
    EXPECT_FALSE(vaping->canSmoke);
    EXPECT_FALSE(cloud->isPlaying());
    EXPECT_EQ(pw::UIEventBus::Sent(), std::vector<std::string>{"CompletedExhaling"});
    // After completion presses and releases change nothing.
    const float cone = cloud->coneAngle;
    exhale->StartMoving();
    Frames(3);
    exhale->StopMoving();
    EXPECT_EQ(cloud->coneAngle, cone);
    EXPECT_EQ(pw::UIEventBus::Sent().size(), 1u);
}

TEST_F(ExhaleManagerTest, PulsingAgainPausesTheLungsAndTheNextReleaseAppliesTheNewWidth) {
    inhale->SetInhaledAmount(12);
    exhale->StartThisProcess();
    indicator->sizeDelta = {150, 150};
    exhale->StopMoving();
    // The cone is the width divided by 15, so 150 gives 10.
    EXPECT_EQ(cloud->coneAngle, 10.0f);
    Frames(60);
    // The lungs drain by exhaleAmount, 6 a second or 0.1 a frame: 12 falls to 6 in 60 frames. The
    // tolerance allows for about one frame more or less.
    EXPECT_NEAR(lungs->value(), 6.0f, 0.15f);
    exhale->StartMoving();
    const float paused = lungs->value();
    Frames(20);
    EXPECT_EQ(lungs->value(), paused);
    indicator->sizeDelta = {450, 450};
    exhale->StopMoving();
    EXPECT_EQ(cloud->coneAngle, 30.0f);
    pw::UIEventBus::ClearSent();
    // The remaining 6 units need about 60 frames, so 80 are enough to reach the end and show that
    // the event is sent once.
    Frames(80);
    EXPECT_TRUE(exhale->completed);
    EXPECT_EQ(pw::UIEventBus::Sent(), std::vector<std::string>{"CompletedExhaling"});
}

TEST_F(ExhaleManagerTest, LeavingBeforeTheLungsAreEmptyAppliesTheWidthAndStopsTheCloud) {
    inhale->SetInhaledAmount(12);
    exhale->StartThisProcess();
    vaping->Player_StartSmoking();
    ASSERT_TRUE(cloud->isPlaying());
    indicator->sizeDelta = {90, 90};
    // No release was made, so quitting itself has to apply the current width (90 / 15 = 6) and
    // withdraw the permission to smoke.
    exhale->QuitThisProcess();
    EXPECT_EQ(cloud->coneAngle, 6.0f);
    EXPECT_FALSE(cloud->isPlaying());
    EXPECT_FALSE(vaping->canSmoke);
    // A return fills the lungs with the inhale again and they wait for the release.
    exhale->StartThisProcess();
    Frames(10);
    EXPECT_EQ(lungs->value(), 12.0f);
}

} // namespace
