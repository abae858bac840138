/*
 * Checks how cloud size is measured from live particles and how a measurement runs from the first
 * puffs to the GoToVerdict event. The fixture makes clouds of known opacity and lifetime and hands
 * them to an ExhaledCloudAmount, which then updates the slider and the scores frame by frame until
 * both clouds have stopped and emptied.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modes/ExhaledCloudAmount.h"
#include "platform/gfx/ParticleSystem.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/UIEventBus.h"
#include "platform/ui/Slider.h"
#include "support/RuntimeTest.h"

namespace {

using pw::GameObject;
using pw::ParticleSystem;

class CloudAmountTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        // The list of sent events is static, so events from an earlier test would otherwise be
        // counted here.
        pw::UIEventBus::ClearSent();
    }

    static ParticleSystem& Cloud(const std::string& name, float alpha, float lifetime = 2.0f) {
        ParticleSystem& cloud = GameObject::Create(name).AddComponent<ParticleSystem>();
        // Well above the largest burst used below, 2000, so that no emitted particle is dropped by
        // the limit.
        cloud.maxParticles = 20000;
        cloud.startColor = {1, 1, 1, alpha};
        cloud.startLifetime = lifetime;
        return cloud;
    }

    ExhaledCloudAmount& Measure(ParticleSystem* player, ParticleSystem* bot, pw::Slider* slider = nullptr) {
        return GameObject::Create("Measure").AddComponent<ExhaledCloudAmount>([&](ExhaledCloudAmount& m) {
            m.smoke_player = pw::Ref<ParticleSystem>(player);
            m.smoke_bot = pw::Ref<ParticleSystem>(bot);
            m.amountDisplay = pw::Ref<pw::Slider>(slider);
        });
    }
};

} // namespace

TEST_F(CloudAmountTest, TheAmountIsTheSampledAverageOpacityTimesEveryLiveParticle) {
    ParticleSystem& cloud = Cloud("Cloud", 1.0f);
    ExhaledCloudAmount& measure = Measure(&cloud, nullptr);
    // An unset reference and an empty cloud both give 0; an average over no particles would
    // otherwise have nothing to divide by.
    EXPECT_EQ(measure.ReturnCloudAmount(pw::Ref<ParticleSystem>()), 0.0f);
    EXPECT_EQ(measure.ReturnCloudAmount(pw::Ref<ParticleSystem>(&cloud)), 0.0f);

    // 1000 opaque particles fill the sample; the 500 clear ones after them are counted, not read.
    cloud.Emit(1000);
    // The new colour applies only to particles emitted from now on. Averaging all 1500 would give
    // 1000, so the expected 1500 proves that reading stops after the first 1000.
    cloud.startColor.a = 0.0f;
    cloud.Emit(500);
    EXPECT_FLOAT_EQ(measure.ReturnCloudAmount(pw::Ref<ParticleSystem>(&cloud)), 1500.0f);

    ParticleSystem& faint = Cloud("Faint", 51.0f / 255.0f);
    faint.Emit(300);
    EXPECT_NEAR(measure.ReturnCloudAmount(pw::Ref<ParticleSystem>(&faint)), 300.0f * 0.2f, 1e-3f);
}

TEST_F(CloudAmountTest, MeasuringSumsBothCloudsAndEndsOnlyWhenBothAreGoneAndStopped) {
    pw::LogCapture log;
    ParticleSystem& player = Cloud("PlayerCloud", 1.0f, 0.5f);
    ParticleSystem& bot = Cloud("BotCloud", 1.0f, 0.5f);
    pw::Slider& slider = GameObject::Create("CloudAmountSlider").AddComponent<pw::Slider>();
    // The slider shows player minus contestant, here 2000 - 500 = 1500, so its range has to reach
    // that far and also below zero.
    slider.SetMinValue(-5000);
    slider.SetMaxValue(5000);
    ExhaledCloudAmount& measure = Measure(&player, &bot, &slider);

    // Both emitting but still empty: nothing to measure, and not over yet.
    player.rateOverTime = 0;
    bot.rateOverTime = 0;
    player.Play();
    bot.Play();
    measure.StartUpdatingSlider();
    Frames(5);
    EXPECT_TRUE(pw::UIEventBus::Sent().empty());

    player.Emit(2000);
    bot.Emit(500);
    Frames(1);
    EXPECT_FLOAT_EQ(slider.value(), 1500.0f);
    player.Stop();
    // Long enough to outlast the half second that each particle lives.
    Frames(60);
    // The player's particles have died, but the contestant still emits.
    EXPECT_EQ(player.particleCount(), 0);
    EXPECT_TRUE(pw::UIEventBus::Sent().empty());
    // The contestant's particles are gone by now as well, so its emission was the last thing
    // holding the verdict back.
    bot.Stop();
    Frames(2);
    EXPECT_EQ(pw::UIEventBus::Sent(), std::vector<std::string>{"GoToVerdict"});
    EXPECT_GT(measure.GetPlayerScore(), 2.0f);
    EXPECT_GT(measure.GetPlayerScore(), measure.GetBotScore());
    EXPECT_EQ(log.Count("Game Finished. Bot Score: "), 1);
    Frames(30);
    // The measurement ends itself, so further frames with two empty clouds send no second event.
    EXPECT_EQ(pw::UIEventBus::Sent().size(), 1u);
}
