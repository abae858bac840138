/*
 * Plays vaping turns through the real views with simulated presses and frames, and checks what the
 * player would see, hear and use up. A turn goes from pouring to inhaling, aiming, exhaling and
 * keeping up speed, and each stage is reached only by finishing the one before. The tests
 * therefore wait for events in the UI event log before they touch the next control. The fixture
 * shares one player between the views and the checks, so amounts and charges are read directly
 * from the items.
 */
#include <gtest/gtest.h>

#include <string>

#include "home/EventSystem_2.h"
#include "modes/Data_MapDataManager.h"
#include "platform/audio/AudioMixer.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/ParticleSystem.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/UIEventBus.h"
#include "platform/ui/Animator.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Theme.h"
#include "platform/ui/UIBuilder.h"
#include "platform/ui/UITestSupport.h"
#include "screens/VapingViews.h"
#include "vaping/CameraScript.h"
#include "vaping/Data_VapingSettings.h"
#include "vaping/ExhaleManager.h"
#include "vaping/InhaleManager.h"
#include "vaping/KeepUpSpeedManager.h"
#include "vaping/LiquidFillManager.h"
#include "vaping/VapingManager.h"
#include "vaping/VapingSounds.h"
#include "vaping/VapingTestSupport.h"
#include "vaping/VapingTurn.h"
#include "support/Screenshot.h"

namespace {

// The vaping views built as a map screen builds them, played with the pointer at a fixed frame time.
class VapingViewsTest : public UITest {
protected:
    // The inventory, skills, maps and settings are filled in before Build, because the views are
    // made from them. The player starts with 1 of 3 in the tank and 8 of 10 in the bottle, and the
    // battery holds 10 charges.
    void SetUp() override {
        UITest::SetUp();
        player = vaping_test::MakePlayer(1, 3, 2, 8, 10);
        data.inventory = player.store;
        data.skills = player.skills;
        data.maps = std::make_shared<Data_MapDataManager>();
        settings = pw::Resources::Load<Data_VapingSettings>("Data/VapingSettings");
        canvas = &pw::UIBuilder::CreateCanvas("Canvas_Vaping");
        views = VapingViews::Build(canvas->transform(), data, settings);
        views.turn->onTurnFinished.AddListener([this] { ++turnsFinished; });
        views.turn->onGameOverClosed.AddListener([this] { ++gameOversClosed; });
        Frames(1);
    }

    // The name must exist under the canvas. The check is EXPECT because a fatal ASSERT can only
    // stand in a function that returns void.
    pw::GameObject& Named(const char* name) {
        pw::GameObject* object = canvas->FindDeep(name);
        EXPECT_NE(object, nullptr) << name;
        return *object;
    }
    // Looks at the whole hierarchy, so an object that is active itself but lies under a hidden
    // parent counts as not shown.
    bool Shown(const char* name) { return Named(name).activeInHierarchy(); }
    // The centre is measured once, before the press, so the release lands on the same point even
    // if the control moves or hides while it is held.
    void Hold(const char* name, int frames) {
        const pw::Vector2 at = Centre(Named(name));
        Press(at);
        Frames(frames);
        Release(at);
    }
    void TapNamed(const char* name) { Tap(Centre(Named(name))); }
    // Runs frames until the event is sent, at most `limit`.
    bool RunUntil(const std::string& event, int limit) {
        // The log is searched before each frame, so an event that is already there returns true
        // without running a frame. Events from earlier in the test count too unless the log was
        // cleared.
        for (int i = 0; i < limit; ++i) {
            for (const std::string& sent : pw::UIEventBus::Sent()) {
                if (sent == event) return true;
            }
            Frames(1);
        }
        return false;
    }

    void Shot(const std::string& file) { SaveScreenshot(file); }

    vaping_test::Player player;
    GameData data;
    std::shared_ptr<Data_VapingSettings> settings;
    pw::GameObject* canvas = nullptr;
    VapingViews::Built views;
    int turnsFinished = 0;
    int gameOversClosed = 0;
};

TEST_F(VapingViewsTest, AWholeTurnFromPourToTheCloudsEnd) {
    views.turn->StartTurn();
    Frames(2);
    EXPECT_TRUE(Shown("Window_Refill"));
    Shot("vaping_refill.png");
    // Drops what StartTurn sent, so that the waits and the final count below see only events from
    // the pour onwards.
    pw::UIEventBus::ClearSent();

    // Pour: the bottle tilts for 0.7 s, then about a second of liquid flows.
    const float before = player.tank->liquidAmount + player.liquid->amount;
    // At 60 frames a second, 100 frames are about 1.67 s. The tilt takes 0.7 s or 42 frames of
    // that, which leaves nearly a second of flow, well over the 0.3 needed to bring the tank from
    // 1 past 1.3.
    Hold(VapingViews::kBottle, 100);
    ASSERT_TRUE(RunUntil("FinishedPouring", 120));
    EXPECT_GT(player.tank->liquidAmount, 1.3f);
    // Pouring only moves liquid: tank and bottle together hold 1 + 8 = 9 before and after. The
    // tolerance covers float rounding.
    EXPECT_NEAR(player.tank->liquidAmount + player.liquid->amount, before, 1e-4f);
    EXPECT_FALSE(Shown("Window_Refill"));
    EXPECT_TRUE(Shown("View_Inhale"));
    EXPECT_EQ(views.vaping->vapeState(), VapeState::Inhale);
    // The line where the lungs are full stands at the capacity within the range the gauge takes
    // while inhaling, so the cough can be seen coming.
    const float capacity = views.inhale->max_inhaleAmount();
    const pw::RectTransform& mark = pw::RectTransform::Of(Named("CapacityMark"));
    EXPECT_GT(capacity, 0.0f);
    // The mark is placed from the top down. If the capacity were three times kOverfill, it would
    // stand at 1 - 3/4 = 0.25, leaving the quarter below it for the overfill.
    EXPECT_FLOAT_EQ(mark.anchorMin.y, 1.0f - capacity / (capacity + InhaleManager::kOverfill));
    EXPECT_TRUE(Shown("CapacityMark"));
    Frames(2);
    Shot("vaping_inhale.png");

    // Inhale about half the lungs: 100 frames of a 3 % growth per frame give about 10.4.
    Hold(VapingViews::kInhaleButton, 100);
    const float score = views.inhale->GetScore();
    // The bounds lie well away from 10.4, because one frame more or less already shifts the result
    // by about 3 %.
    EXPECT_GT(score, 8.0f);
    EXPECT_LT(score, 20.0f);
    ASSERT_TRUE(RunUntil("FinishedInhaling", 60));
    // A normal inhale costs one charge, from 10 to 9. The cough test below ends at 8.
    EXPECT_EQ(player.battery->charge, 9);
    EXPECT_TRUE(Shown("View_Aim"));
    EXPECT_TRUE(views.directionArrow->activeSelf());

    Frames(20);
    Shot("vaping_aim.png");
    TapNamed(VapingViews::kStopArrowButton);
    EXPECT_TRUE(Shown("View_Exhale"));
    EXPECT_TRUE(views.directionArrow->activeSelf()) << "the arrow shows the way until the cloud goes";
    // The cloud takes over a turn about z from the aiming stage. The 20 frames before the tap give
    // the arrow time to leave its starting angle, so a cloud left unturned would fail here.
    EXPECT_GT(views.cloud->transform().localEulerAngles().z, 1.0f);
    EXPECT_EQ(views.vaping->vapeState(), VapeState::Exhale);

    // Let the square grow a while, then press and release it.
    Frames(30);
    Shot("vaping_exhale.png");
    Hold(VapingViews::kExhaleButton, 2);
    EXPECT_FALSE(views.directionArrow->activeSelf());
    EXPECT_FALSE(Shown(VapingViews::kExhaleButton)) << "the released panel leaves the view to the cloud";
    EXPECT_FALSE(Shown("LungIndicator"));
    EXPECT_TRUE(views.cloud->isPlaying());
    EXPECT_TRUE(views.cloudCamera->moving);
    // A score of 30 would give a cone angle of 2. The comparison is exact, so the score must not
    // change between the release and this check.
    EXPECT_EQ(views.cloud->coneAngle, views.exhale->GetScore() / 15.0f);
    ASSERT_TRUE(RunUntil("CompletedExhaling", 60 * 5));
    // Emission has ended, but the particles already released still travel, and the speed-up stage
    // plays on them.
    EXPECT_FALSE(views.cloud->isEmitting());
    EXPECT_TRUE(Shown("View_KeepUpSpeed"));
    for (int i = 0; i < 4; ++i) TapNamed(VapingViews::kSpeedUpButton);
    Frames(10);
    Shot("vaping_keep_up_speed.png");
    EXPECT_GT(views.cloudCamera->FurthestParticle.position.x, 1.0f);

    ASSERT_TRUE(RunUntil("GameCompleted", 60 * 40));
    // RunUntil returns as soon as the event is in the log. One more frame lets whatever follows it
    // happen before the listeners and views are checked.
    Frames(1);
    EXPECT_EQ(turnsFinished, 1);
    EXPECT_FALSE(Shown("View_KeepUpSpeed"));
    EXPECT_EQ(views.vaping->vapeState(), VapeState::NotVaping);
    int completed = 0;
    // The comparison adds 1 for each match, so a turn that announced its end twice would give 2.
    for (const std::string& sent : pw::UIEventBus::Sent()) completed += sent == "GameCompleted";
    EXPECT_EQ(completed, 1);
}

TEST_F(VapingViewsTest, TooLongAnInhaleCoughsAndTheWindowClosesTheTurn) {
    views.turn->StartTurn();
    // 50 frames are about 0.83 s, just past the tilt of 0.7 s. A short pour is enough here, since
    // only the inhale matters.
    Hold(VapingViews::kBottle, 50);
    ASSERT_TRUE(RunUntil("FinishedPouring", 120));
    // The growth compounds: 40 frames beyond the 100 of the whole-turn test would multiply the
    // amount by 1.03^40, about 3.3. That takes it past the limit, so the cough comes while the
    // button is still held.
    Hold(VapingViews::kInhaleButton, 140);
    EXPECT_GT(views.inhale->GetScore(), 20.0f);
    EXPECT_TRUE(views.gameOverWindow->activeSelf());
    EXPECT_TRUE(views.cameraAnimator->IsInState("Shake"));
    // The cough costs two charges, from 10 to 8, where a normal inhale costs one.
    EXPECT_EQ(player.battery->charge, 8);
    Frames(10);
    Shot("vaping_cough.png");
    // The hold button still lies under the cough window: pressing there reaches nothing.
    int presses = 0;
    // Counts presses at the button itself, so the test can tell a blocked press from one that
    // arrives but changes nothing.
    Named(VapingViews::kInhaleButton).GetComponent<EventSystem_2>()->PointerDown.AddListener([&] { ++presses; });
    TapNamed(VapingViews::kInhaleButton);
    Hold(VapingViews::kInhaleButton, 30);
    EXPECT_EQ(presses, 0);
    EXPECT_EQ(player.battery->charge, 8);
    EXPECT_TRUE(views.gameOverWindow->activeSelf());
    TapNamed(VapingViews::kCloseGameOver);
    EXPECT_FALSE(views.gameOverWindow->activeSelf());
    EXPECT_FALSE(Shown("View_Inhale"));
    EXPECT_EQ(gameOversClosed, 1);
    EXPECT_FALSE(views.cameraAnimator->enabled());
    // A second of frames after closing would reveal a charge taken late.
    Frames(60);
    EXPECT_EQ(player.battery->charge, 8);
}

// No turn is started, so these values come from Build and the fixture's single frame.
TEST_F(VapingViewsTest, TheCloudAndWorldFollowTheSettings) {
    EXPECT_EQ(views.cloud->maxParticles, settings->cloudMaxParticles);
    EXPECT_FALSE(views.cloud->colorOverLifetime.keys.empty());
    // The last colour key has zero alpha, so the cloud fades out over its lifetime instead of
    // vanishing at once.
    EXPECT_EQ(views.cloud->colorOverLifetime.keys.back().color.a, 0.0f);
    EXPECT_FALSE(views.cloud->materialUsesParticleColor);
    // Looks up the marker with the highest number: a count of 10 needs a Marker_10.
    EXPECT_NE(views.world->FindDeep("Marker_" + std::to_string(settings->distanceMarkerCount)), nullptr);
    EXPECT_EQ(views.camera->gameObject().tag, "MainCamera");
    EXPECT_EQ(views.cloudCamera->camYPos, settings->camYPos);
    EXPECT_TRUE(views.cameraAnimator->HasState("Shake"));
    for (const char* stage : {"Window_Refill", "View_Inhale", "View_Aim", "View_Exhale", "View_KeepUpSpeed"}) {
        EXPECT_FALSE(Shown(stage)) << stage;
    }
}

} // namespace

// The turn's sounds, hooked up as a map screen does: each plays once as its moment comes, and the
// pour lasts only while the bottle is held.
TEST_F(VapingViewsTest, TheTurnSoundsFollowThePlayersHands) {
    // The sounds are not part of what Build makes, so each sound test attaches them, and does so
    // before StartTurn.
    views.turn->gameObject().AddComponent<VapingSounds>().turn = views.turn;
    pw::AudioMixer& mixer = pw::AudioMixer::Instance();
    mixer.SetOutputAttached(true);
    // The mixer is one shared instance, so plays counted in earlier tests have to be cleared
    // first.
    mixer.ResetPlayCounts();
    views.turn->StartTurn();
    Frames(2);
    const pw::Vector2 bottle = Centre(Named(VapingViews::kBottle));
    Press(bottle);
    // Half a second is shorter than the tilt of 0.7 s, so the sound starts with the press and does
    // not wait for the liquid to flow.
    Frames(30);
    EXPECT_EQ(mixer.PlayCount("pour"), 1);
    EXPECT_EQ(mixer.PlayingCount(), 1) << "the pour repeats while the bottle is held";
    Release(bottle);
    Frames(2);
    EXPECT_EQ(mixer.PlayingCount(), 0) << "and stops when it is let go";
    ASSERT_TRUE(RunUntil("FinishedPouring", 120));

    Hold(VapingViews::kInhaleButton, 100);
    EXPECT_EQ(mixer.PlayCount("inhale"), 1);
    ASSERT_TRUE(RunUntil("FinishedInhaling", 60));
    TapNamed(VapingViews::kStopArrowButton);
    Frames(30);
    EXPECT_EQ(mixer.PlayCount("exhale"), 0) << "the square still pulses";
    Hold(VapingViews::kExhaleButton, 2);
    Frames(2);
    EXPECT_EQ(mixer.PlayCount("exhale"), 1);
    EXPECT_EQ(mixer.PlayCount("cough"), 0);
    // Read again at the end, to show that neither the repeating pour nor a later stage started a
    // sound a second time.
    EXPECT_EQ(mixer.PlayCount("pour"), 1);
    EXPECT_EQ(mixer.PlayCount("inhale"), 1);
    // Puts the shared mixer back, so that the tests after this one do not run with the output
    // attached.
    mixer.SetOutputAttached(false);
}

TEST_F(VapingViewsTest, ACoughSoundsOnce) {
    views.turn->gameObject().AddComponent<VapingSounds>().turn = views.turn;
    pw::AudioMixer& mixer = pw::AudioMixer::Instance();
    mixer.ResetPlayCounts();
    views.turn->StartTurn();
    Hold(VapingViews::kBottle, 50);
    ASSERT_TRUE(RunUntil("FinishedPouring", 120));
    Hold(VapingViews::kInhaleButton, 140);
    // Half a second more, in which a repeated cough or a stray exhale would show up in the counts.
    Frames(30);
    EXPECT_EQ(mixer.PlayCount("cough"), 1);
    EXPECT_EQ(mixer.PlayCount("exhale"), 0);
}
