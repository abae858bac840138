/*
 * Drives an Animator on a panel and checks its states, tweens and clock at 60 frames a second. The
 * fixture builds a small machine: Tap leads from Idle to Press and from Press to BackToIdle, which
 * passes on to Idle by itself. Hold has no transition and is reached by its name. Entered states
 * are collected in `entered`, so a test can check their order as well as the current state.
 */
#include "platform/runtime/Time.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIBuilder.h"
#include "UITestSupport.h"

using namespace pw;

class AnimatorTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        image = &UIBuilder::CreatePanel(UIBuilder::CreateCanvas("Canvas").transform(), "Hand");
        animator = &image->gameObject().AddComponent<Animator>();
        animator->AddState("Idle");
        animator->AddState("Press", {AnimatorTween::Scale({0.5f, 0.5f, 1}, 0.5f, Ease::Linear)});
        animator->AddState("Hold", {AnimatorTween::Tint({1, 0, 0, 1}, 0.5f)});
        AnimatorState& back = animator->AddState("BackToIdle", {AnimatorTween::Scale({1, 1, 1}, 0.25f, Ease::Linear)});
        back.next = "Idle";
        // The arguments are the trigger, the state to enter and the state it applies in, in that
        // order.
        animator->AddTransition("Tap", "Press", "Idle");
        animator->AddTransition("Tap", "BackToIdle", "Press");
        animator->defaultState = "Idle";
        // Listening starts before the first frame, so the entry into the default state is recorded
        // too.
        animator->onStateEntered.AddListener([this](const std::string& s) { entered.push_back(s); });
    }
    float ScaleX() const { return image->transform().localScale.x; }

    Image* image = nullptr;
    Animator* animator = nullptr;
    std::vector<std::string> entered;
};

TEST_F(AnimatorTest, TriggersFollowTheTransitionsOfTheCurrentState) {
    Frames(1);
    EXPECT_EQ(animator->CurrentState(), "Idle");
    EXPECT_TRUE(animator->SetTrigger("Tap"));
    EXPECT_EQ(animator->CurrentState(), "Press");
    // 15 frames are 0.25 s, half of Press's 0.5 s, so the scale has gone from 1 to 0.75.
    Frames(15);
    EXPECT_NEAR(ScaleX(), 0.75f, 1e-4f) << "half way through the half second";
    Frames(15);
    EXPECT_TRUE(animator->IsFinished());
    EXPECT_NEAR(ScaleX(), 0.5f, 1e-5f);

    animator->SetTrigger("Tap");
    EXPECT_EQ(animator->CurrentState(), "BackToIdle");
    // BackToIdle lasts 0.25 s, or 15 frames; the sixteenth leaves room for the change to Idle.
    Frames(16);
    EXPECT_EQ(animator->CurrentState(), "Idle") << "BackToIdle hands over to Idle when it ends";
    EXPECT_NEAR(ScaleX(), 1.0f, 1e-5f);
    EXPECT_EQ(entered, (std::vector<std::string>{"Idle", "Press", "BackToIdle", "Idle"}));

    // A trigger without a transition enters the state of its name; an unknown one changes nothing.
    EXPECT_TRUE(animator->SetTrigger("Hold"));
    Frames(30);
    EXPECT_NEAR(image->color.g, 0.0f, 1e-5f);
    LogCapture capture;
    EXPECT_FALSE(animator->SetTrigger("Exhale"));
    EXPECT_EQ(animator->CurrentState(), "Hold");
    EXPECT_TRUE(capture.Contains("Exhale"));
}

TEST_F(AnimatorTest, ClockAndEnabledFlagDecideWhetherItMoves) {
    Frames(1);
    Time::SetTimeScale(0.0f);
    animator->Play("Press");
    Frames(10);
    EXPECT_EQ(ScaleX(), 1.0f) << "game time stands still";
    // The 10 frames at time scale 0 must not count afterwards: from here 15 frames bring the scale
    // to 0.75, as if Press had just begun.
    animator->useUnscaledTime = true;
    Frames(15);
    EXPECT_NEAR(ScaleX(), 0.75f, 1e-4f);
    animator->SetEnabled(false);
    Frames(15);
    EXPECT_NEAR(ScaleX(), 0.75f, 1e-4f) << "a disabled animator stands still";
    EXPECT_EQ(animator->CurrentState(), "Press");
}

TEST_F(AnimatorTest, RelativeTweensInSequenceShakeAndComeBack) {
    // The start position is set before Play, as the relative tweens are measured from it.
    RectTransform::Of(image->gameObject()).anchoredPosition = {10, 20};
    // Offsets count from the start position, not from where the tween before ended: x goes from 10
    // to 18 in 3 frames, to 10 - 8 = 2 in 6 more and back to 10 in the last 3. The After delays
    // line the tweens up, at 0.05 s and 0.05 + 0.1 = 0.15 s.
    AnimatorState& shake = animator->AddState("Shake", {
        AnimatorTween::Position({8, 0, 0}, 0.05f, Ease::Linear).Relative(),
        AnimatorTween::Position({-8, 0, 0}, 0.1f, Ease::Linear).Relative().After(0.05f),
        AnimatorTween::Position({0, 0, 0}, 0.05f, Ease::Linear).Relative().After(0.15f),
    });
    shake.loop = true;
    int rounds = 0;
    // The comparison adds 1 for Shake and 0 for another state.
    animator->onStateFinished.AddListener([&](const std::string& s) { rounds += s == "Shake"; });
    animator->Play("Shake");
    Frames(3);
    EXPECT_NEAR(RectTransform::Of(image->gameObject()).anchoredPosition.x, 18.0f, 1e-3f);
    Frames(6);
    EXPECT_NEAR(RectTransform::Of(image->gameObject()).anchoredPosition.x, 2.0f, 1e-3f);
    Frames(3);
    EXPECT_EQ(rounds, 1);
    EXPECT_NEAR(RectTransform::Of(image->gameObject()).anchoredPosition.x, 10.0f, 1e-3f);
    EXPECT_EQ(animator->CurrentState(), "Shake") << "a looping state starts over";
}
