/*
 * Steps a particle cloud and a camera through frames and checks the three components that work on
 * them. CameraScript reads the live particles and moves the camera after the furthest one,
 * CameraPan moves the camera to a fixed place and size, and KeepUpSpeedManager writes its speed
 * into the particles' velocities. Tests set up the cloud and the component, start it by a method
 * call and then run frames, which last a sixtieth of a second. The camera and the cloud belong to
 * the fixture, so components made in the same test share them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/gfx/Camera.h"
#include "platform/gfx/ParticleSystem.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/NumberFormat.h"
#include "platform/runtime/UIEventBus.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "support/RuntimeTest.h"
#include "vaping/CameraPan.h"
#include "vaping/CameraScript.h"
#include "vaping/KeepUpSpeedManager.h"

namespace {

// A cloud that emits nothing by itself, so each test places its particles where it needs them.
class CloudTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        cloud = &pw::GameObject::Create("Cloud").AddComponent<pw::ParticleSystem>([](pw::ParticleSystem& p) {
            p.rateOverTime = 0.0f;
            // Far longer than the frames run by these tests, so a placed particle does not expire
            // halfway through.
            p.startLifetime = 100.0f;
            p.startSpeed = 0.0f;
            // Also the size expected of the buffer that CameraScript reuses for its reads.
            p.maxParticles = 100;
        });
        camera = &pw::GameObject::Create("Main Camera").AddComponent<pw::Camera>();
    }
    // Live particles at these x positions, at rest; their velocity's y tells them apart.
    void Place(const std::vector<float>& xs) {
        // Emit() adds to what is alive, so a test that places particles a second time must clear
        // the cloud first. The records are then read, changed and written back as a whole.
        cloud->Emit(static_cast<int>(xs.size()));
        std::vector<pw::Particle> particles(xs.size());
        cloud->GetParticles(particles);
        for (std::size_t i = 0; i < xs.size(); ++i) {
            particles[i].position = {xs[i], 0, 0};
            particles[i].velocity = {0, 0, 0};
            // Holds the index in xs, which tells particles at the same x apart.
            particles[i].randomSeed = static_cast<std::uint32_t>(i);
        }
        cloud->SetParticles(particles);
    }
    // Makes a new follower on each call, and all of them move the same camera. A test that needs a
    // second one has to deactivate the first.
    CameraScript& Follow(float xOffset = 0.0f) {
        return pw::GameObject::Create("CameraScript").AddComponent<CameraScript>([&](CameraScript& c) {
            c.MainCamera = camera;
            c.VapeSmoke = cloud;
            c.maxScale = 8.0f;
            c.camYPos = 2.0f;
            c.xOffset = xOffset;
        });
    }

    pw::ParticleSystem* cloud = nullptr;
    pw::Camera* camera = nullptr;
};

TEST_F(CloudTest, FurthestParticleIsTheEarliestOfATie) {
    Place({3, 7, 7, -2});
    CameraScript& follow = Follow();
    follow.RefreshParticles();
    EXPECT_EQ(follow.numParticlesAlive, 4);
    EXPECT_EQ(follow.FurthestParticle.position.x, 7.0f);
    // The particles at index 1 and 2 share x 7, and the earlier one is kept.
    EXPECT_EQ(follow.FurthestParticle.randomSeed, 1u);
    EXPECT_EQ(follow.Vape_Particles.size(), 100u);
    // Gone particles leave no trace in the reused buffer.
    cloud->Clear();
    follow.RefreshParticles();
    EXPECT_EQ(follow.numParticlesAlive, 0);
    EXPECT_EQ(follow.FurthestParticle.position, (pw::Vector3{0, 0, 0}));
}

TEST_F(CloudTest, FollowsWhileTheCloudStillEmitsAndEndsOnceItHasGone) {
    CameraScript& follow = Follow();
    // The cloud plays at a rate of 0, so no particle is alive, yet the flight must go on as long
    // as emission has not been stopped.
    cloud->Play();
    follow.StartMoving();
    // Already set without a frame, from the maxScale of 8 given by Follow().
    EXPECT_EQ(camera->orthographicSize, 8.0f);
    pw::UIEventBus::ClearSent();
    Frames(10);
    EXPECT_TRUE(follow.moving);
    EXPECT_TRUE(pw::UIEventBus::Sent().empty());
    EXPECT_EQ(camera->transform().position().y, 2.0f);
    cloud->Stop();
    Frames(2);
    EXPECT_FALSE(follow.moving);
    EXPECT_EQ(pw::UIEventBus::Sent(), std::vector<std::string>{"GameCompleted"});
    // Further frames must not send the event again once the flight is over.
    Frames(5);
    EXPECT_EQ(pw::UIEventBus::Sent().size(), 1u);
}

TEST_F(CloudTest, ClosesAboutOnePointSevenPercentOfTheGapAFrameAtSixtyFrames) {
    Place({100});
    CameraScript& follow = Follow(0.0f);
    follow.StartMoving();
    Frames(1);
    EXPECT_NEAR(camera->transform().position().x / 100.0f, 1.0f / 60.0f, 1e-5f);
    EXPECT_EQ(camera->transform().position().z, -10.0f);
    const float gap = 100.0f - camera->transform().position().x;
    Frames(1);
    // The second frame closes the same share of what is left, not the same distance: after a step
    // of about 1.667 the gap is 98.333, and the next step is about 1.639.
    EXPECT_NEAR((100.0f - camera->transform().position().x) / gap, 1.0f - 1.0f / 60.0f, 1e-5f);
}

TEST_F(CloudTest, AFasterCameraRisesWithTheCloudButNeverBelowItsHeight) {
    // A particle ahead and up, then one ahead and below the camera's height.
    struct Case {
        float y;
        bool followHeight;
        float expectedY;
    };
    // With a particle at y 50 the gap in height is 48, and a rate of 4 closes 4/60 of it in one
    // frame, so the camera rises from 2 to 5.2. A particle at -30 leaves it at 2, which is the
    // lower limit.
    for (const Case& c : {Case{50, true, 2.0f + 48.0f * 4.0f / 60.0f}, Case{50, false, 2.0f}, Case{-30, true, 2.0f}}) {
        cloud->Clear();
        Place({100});
        std::vector<pw::Particle> particles(1);
        cloud->GetParticles(particles);
        particles[0].position.y = c.y;
        cloud->SetParticles(particles);
        // Back to the start, so that every case measures a first step.
        camera->transform().SetPosition({0, 2, -10});
        CameraScript& follow = Follow(0.0f);
        follow.followRate = 4.0f;
        follow.followHeight = c.followHeight;
        follow.StartMoving();
        Frames(1);
        EXPECT_NEAR(camera->transform().position().x, 100.0f * 4.0f / 60.0f, 1e-3f) << "four times the share of the gap";
        EXPECT_NEAR(camera->transform().position().y, c.expectedY, 1e-3f) << "particle at y " << c.y;
        // The next case makes another follower, and this one would otherwise still move the shared
        // camera.
        follow.gameObject().SetActive(false);
    }
}

TEST_F(CloudTest, ResetGlidesHomeAndKeepsGoingUntilTheNextFlight) {
    Place({50});
    CameraScript& follow = Follow(4.0f);
    follow.StartMoving();
    // At a sixtieth of the gap a frame, 300 frames leave (59/60)^300 of it, about 0.6 percent, so
    // the camera is well past 40.
    Frames(300);
    const float far = camera->transform().position().x;
    EXPECT_GT(far, 40.0f);
    // Ended by hand, because the placed particle is still alive and would keep the flight going.
    follow.moving = false;
    follow.ResetCameraPosition();
    Frames(300);
    EXPECT_LT(camera->transform().position().x, far * 0.01f);
}

TEST_F(CloudTest, PanIsHalfwayAtHalfTimeAndExactlyThereAtTheEnd) {
    camera->transform().SetPosition({0, 0, -10});
    camera->orthographicSize = 5.0f;
    CameraPan& pan = pw::GameObject::Create("Pan").AddComponent<CameraPan>([&](CameraPan& p) {
        p.cam = camera;
        p.seconds = 1.0f;
        p.movePos = {10, 4};
        p.finalSize = 9.0f;
    });
    Frames(1);
    pan.StartMoving();
    // The first step needs no frame of its own, so 29 frames give 30 of 60 steps, which is half of
    // the one second. The size is then halfway between 5 and 9.
    Frames(29);
    EXPECT_NEAR(camera->transform().position().x, 5.0f, 1e-3f);
    EXPECT_NEAR(camera->transform().position().y, 2.0f, 1e-3f);
    EXPECT_NEAR(camera->orthographicSize, 7.0f, 1e-3f);
    // Runs past the end on purpose: the values must land exactly on the target and stay there.
    Frames(40);
    EXPECT_FLOAT_EQ(camera->transform().position().x, 10.0f);
    EXPECT_FLOAT_EQ(camera->transform().position().y, 4.0f);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 9.0f);
}

class KeepUpSpeedTest : public CloudTest {
protected:
    KeepUpSpeedManager& Stage() {
        auto& view = pw::GameObject::Create("View_KeepUpSpeed");
        // The speeds in these tests stay below 30, so the slider can show them unchanged.
        slider = &pw::GameObject::Create("SpeedSlider", &view.transform()).AddComponent<pw::Slider>([](pw::Slider& s) { s.SetMaxValue(30); });
        text = &pw::GameObject::Create("Text_Speed", &view.transform()).AddComponent<pw::Text>();
        return view.AddComponent<KeepUpSpeedManager>([&](KeepUpSpeedManager& k) {
            k.SpeedIndicator = slider;
            k.Text_Speed = text;
            k.VapeSmoke = cloud;
        });
    }
    // Null until Stage() has run, as is the text below.
    pw::Slider* slider = nullptr;
    pw::Text* text = nullptr;
};

TEST_F(KeepUpSpeedTest, TapsRaiseTheSpeedAndTimeTakesItAway) {
    KeepUpSpeedManager& stage = Stage();
    stage.PressedToSpeedUp();
    stage.PressedToSpeedUp();
    EXPECT_EQ(stage.speed, 11.0f);
    Frames(1);
    stage.StartThisProcess();
    // With the step taken at the start these make 60, or one second, in which the speed falls by 1
    // from 11 to 10.
    Frames(59);
    EXPECT_NEAR(stage.speed, 10.0f, 1e-3f);
    EXPECT_EQ(slider->value(), stage.speed);
    EXPECT_EQ(text->text, pw::NumberFormat::Fixed(stage.speed, 1));
}

TEST_F(KeepUpSpeedTest, LeftAloneTheCloudSlowsToAStopAndNeverTurnsRound) {
    Place({1, 2});
    std::vector<pw::Particle> particles(2);
    cloud->GetParticles(particles);
    // Place() leaves particles at rest, so without this the zero velocities at the end would prove
    // nothing.
    for (pw::Particle& p : particles) p.velocity = {1, 0, 0};
    cloud->SetParticles(particles);
    KeepUpSpeedManager& stage = Stage();
    stage.speed = 0.5f;
    Frames(1);
    stage.StartThisProcess();
    // Two seconds at a loss of 1 a second would take 0.5 down to -1.5 if the speed did not stop at
    // 0.
    Frames(120);
    EXPECT_EQ(stage.speed, 0.0f);
    ASSERT_EQ(cloud->GetParticles(particles), 2);
    for (const pw::Particle& p : particles) EXPECT_EQ(p.velocity, (pw::Vector3{0, 0, 0}));
}

TEST_F(KeepUpSpeedTest, EveryLiveParticleGetsTheSpeedWhileTheCloudGrowsAndShrinks) {
    cloud->rateOverTime = 600.0f;  // ten new particles a frame
    cloud->startSpeed = 3.0f;
    cloud->startLifetime = 0.3f;
    KeepUpSpeedManager& stage = Stage();
    // Keeps the speed at 10, so it can be compared after any number of frames.
    stage.speedDecreaseAmount = 0.0f;
    pw::LogCapture log;
    // Started before the first particle exists: a count taken once would be 0 for good.
    stage.StartThisProcess();
    cloud->Play();
    std::vector<pw::Particle> seen(100);
    int largest = 0;
    for (int frame = 0; frame < 40; ++frame) {
        // Particles live 0.3 seconds, or 18 frames, so the count falls during the frames that are
        // left.
        if (frame == 25) cloud->Stop();
        Frames(1);
        const int n = cloud->GetParticles(seen);
        largest = std::max(largest, n);
        // Writing back fewer records than are alive would kill the rest.
        if (frame < 20 && frame > 1) {
            EXPECT_GT(n, 0);
        }
    }
    EXPECT_GE(largest, 15);
    Frames(1);
    const int n = cloud->GetParticles(seen);
    // Just after a step, every live particle moves at the stage's speed.
    for (int i = 0; i < n; ++i) EXPECT_NEAR(seen[static_cast<std::size_t>(i)].velocity.Magnitude(), 10.0f, 1e-4f);
    bool countsChanged = false;
    std::string first;
    // Compares each of the stage's lines with the first one. The speed is constant here, so a line
    // that differs is taken as a changed particle count.
    for (const pw::LogLine& line : log.Lines()) {
        if (line.text.rfind("Changing speed ", 0) != 0) continue;
        if (first.empty()) first = line.text;
        else if (line.text != first) countsChanged = true;
    }
    EXPECT_TRUE(countsChanged);
}

TEST_F(KeepUpSpeedTest, QuitEndsBothTasks) {
    KeepUpSpeedManager& stage = Stage();
    Frames(1);
    stage.StartThisProcess();
    Frames(10);
    stage.QuitThisProcess();
    // Read after quitting, and the log is captured only from here, so what the ten earlier frames
    // did is not counted. An unchanged speed shows that the loss has ended, and the absent lines
    // that the writing to the particles has.
    const float speed = stage.speed;
    pw::LogCapture log;
    Frames(10);
    EXPECT_EQ(stage.speed, speed);
    EXPECT_FALSE(stage.updateSpeed);
    EXPECT_EQ(log.Count("Changing speed"), 0);
}

} // namespace
