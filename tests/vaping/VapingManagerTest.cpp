/*
 * Checks how skill level, vape performance and the two stage scores become cloud values, and how
 * those become particle settings. The first tests feed the static formulas with fixed inputs and
 * compare the results exactly. The player tests then use a manager wired to real skills, items and
 * stage views, so they cover where each input is read from. The rest covers when the cloud may
 * play, how missing data or a missing cloud is handled, and the state shared through static
 * members.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/gfx/ParticleSystem.h"
#include "platform/runtime/DataError.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObject.h"
#include "modes/BackgroundObject.h"
#include "support/RuntimeTest.h"
#include "vaping/ExhaleManager.h"
#include "vaping/InhaleManager.h"
#include "vaping/VapingManager.h"
#include "vaping/VapingTestSupport.h"

namespace {

// One row holds the inputs, the three cloud values and the particle settings expected from them. A
// single level and performance stand for all three skills, so the rows do not tell the skills
// apart; the player tests do that.
struct CloudCase {
    const char* what;
    int level;
    float perf;
    float exhale;
    float inhale;
    float speed, dispersion, amount;
    float startSpeed, startSize, rate, alpha;
};

// Values as single-precision arithmetic in the written order gives them, to the bit: the worked
// example's start speed 2.64 lands one step below 2.64f, and 7.2 and 5.2 on their nearest floats.
const CloudCase kCases[] = {
    {"worked example", 1, 100, 100, 74, 8, 7.19999981f, 4, 2.63999987f, 5.19999981f, 169, 0.470588237f},
    {"exhale 450 stops the cloud's speed", 1, 100, 450, 74, 0, 1.60000002f, 8, 2, 8.39999962f, 323, 0.823529422f},
    {"exhale 0: speed factor capped at 1", 1, 100, 0, 74, 8, 8, 2.66666675f, 2.63999987f, 4.13333321f, 117.666672f, 0.352941185f},
    {"exhale 800: speed factor 1 again", 1, 100, 800, 74, 8, 4, 8, 2.63999987f, 8.39999962f, 323, 0.823529422f},
    {"exhale 50: dispersion factor 1", 1, 100, 50, 74, 8, 8, 3.33333325f, 2.63999987f, 4.66666698f, 143.333328f, 0.411764711f},
    {"exhale 1050: dispersion factor 1", 1, 100, 1050, 74, 8, 8, 8, 2.63999987f, 8.39999962f, 323, 0.823529422f},
    {"exhale -800: amount factor 1", 1, 100, -800, 74, 8, 8, 8, 2.63999987f, 8.39999962f, 323, 0.823529422f},
    {"inhale 0: no dispersion, no amount", 1, 100, 100, 0, 8, 0, 0, 2.63999987f, 2, 15, 0.117647059f},
    {"inhale above 74 adds nothing", 1, 100, 100, 200, 8, 7.19999981f, 4, 2.63999987f, 5.19999981f, 169, 0.470588237f},
    {"amount 10 is fully opaque", 1, 125, 400, 74, 1.42857146f, 3, 10, 2.11428571f, 10, 400, 1},
    {"performance 0 gives base 0", 1, 0, 100, 74, 0, 0, 0, 2, 2, 15, 0.117647059f},
    {"each skill level above 1 adds 2", 3, 0, 100, 74, 4, 3.5999999f, 2, 2.31999993f, 3.5999999f, 92, 0.294117659f},
    {"negative performance is not clamped", 1, -50, 100, 74, -4, -3.5999999f, -2, 1.68000007f, 0.399999976f, -62, -0.0588235296f},
};

class VapingManagerTest : public RuntimeTest {};

TEST_F(VapingManagerTest, CloudValuesAndParticleSettingsFollowTheFormulasInSinglePrecision) {
    auto& smoke = pw::GameObject::Create("Smoke").AddComponent<pw::ParticleSystem>();
    for (const CloudCase& c : kCases) {
        SCOPED_TRACE(c.what);
        // The base is performance * 0.08 plus 2 for each level above 1. It is scaled by |450 -
        // exhale| / 350, capped at 1: exhale 400 with performance 125 gives 10 * 50 / 350 = 1.43.
        EXPECT_EQ(VapingManager::GenerateValue_CloudSpeed(c.level, c.perf, c.exhale), c.speed);
        // The same base is scaled by |550 - exhale| / 500 and by inhale / 74, each capped at 1.
        // Exhale 100 gives 8 * 0.9 = 7.2.
        EXPECT_EQ(VapingManager::GenerateValue_CloudDispers(c.level, c.perf, c.exhale, c.inhale), c.dispersion);
        // Here the exhale factor is |exhale + 200| / 600, capped at 1, times the same inhale
        // factor. Exhale 100 gives 8 * 0.5 = 4.
        EXPECT_EQ(VapingManager::GenerateValue_CloudAmount(c.level, c.perf, c.exhale, c.inhale), c.amount);
        VapingManager::ApplyValuesToSmoke(&smoke, c.level, c.level, c.level, c.perf, c.perf, c.perf, c.exhale, c.inhale);
        EXPECT_EQ(smoke.startSpeed, c.startSpeed);
        const float s = c.startSpeed;
        // The lifetime is recomputed here rather than listed in the table, so it is compared with
        // a tolerance instead of exactly.
        EXPECT_NEAR(smoke.startLifetime, c.dispersion / (s * (s + 198.0f) / 520.0f) + 4.0f, 1e-5f);
        // The size is amount * 0.8 + 2 and the rate amount * 38.5 + 15, so an amount of 4 gives
        // 5.2 and 169.
        EXPECT_EQ(smoke.startSize, c.startSize);
        EXPECT_EQ(smoke.rateOverTime, c.rate);
        // Alpha is (amount * 22.5 + 30) / 255: an amount of 4 gives 120 / 255, and 10 reaches 1.
        EXPECT_EQ(smoke.startColor, (pw::Color{0, 0, 0, c.alpha}));
    }
}

TEST_F(VapingManagerTest, WorkedExampleLivesAboutElevenSeconds) {
    auto& smoke = pw::GameObject::Create("Smoke").AddComponent<pw::ParticleSystem>();
    VapingManager::ApplyValuesToSmoke(&smoke, 1, 1, 1, 100, 100, 100, 100, 74);
    // A start speed of 2.64 gives the divisor 2.64 * 200.64 / 520, about 1.019, and 7.2 / 1.019 +
    // 4 is about 11.07.
    EXPECT_NEAR(smoke.startLifetime, 11.07f, 0.005f);
    VapingManager::ApplyValuesToSmoke(&smoke, 1, 1, 1, 100, 100, 100, 100, 0);
    // Without an inhale the dispersion is 0 and only the constant 4 remains.
    EXPECT_EQ(smoke.startLifetime, 4.0f);
}

// The player's cloud from the real inputs: skill levels, the selected vape's sums, both scores.
class PlayerCloudTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        player = vaping_test::MakePlayer(2, 3, 0, 5, 5);
        smoke = &pw::GameObject::Create("Smoke").AddComponent<pw::ParticleSystem>();
        inhale = &pw::GameObject::Create("Inhale").AddComponent<InhaleManager>();
        exhale = &pw::GameObject::Create("Exhale").AddComponent<ExhaleManager>();
        manager = &pw::GameObject::Create("Vaping").AddComponent<VapingManager>([&](VapingManager& m) {
            m.itemData = player.store;
            m.SkillData = player.skills;
            m.S_Inhale = inhale;
            m.S_Exhale = exhale;
            m.PlayerVapeSmoke = smoke;
        });
        // The score is set directly, so no inhale has to be played through.
        inhale->SetInhaledAmount(20);
    }
    vaping_test::Player player;
    pw::ParticleSystem* smoke = nullptr;
    InhaleManager* inhale = nullptr;
    ExhaleManager* exhale = nullptr;
    VapingManager* manager = nullptr;
};

TEST_F(PlayerCloudTest, AppliesTheSelectedVapesSumsAndTheScores) {
    // Only the speed skill is raised, so reading the wrong skill's level would change one of the
    // two results below.
    player.skills->allSkills["speed"]->level = 2;
    manager->Player_ApplyValuesToSmoke();
    // No indicator: exhale score 0.
    const Data_Vape& vape = player.vape();
    const float speed = VapingManager::GenerateValue_CloudSpeed(2, vape.GetPerf_Speed(), 0);
    EXPECT_EQ(smoke->startSpeed, speed * 0.08f + 2.0f);
    const float amount = VapingManager::GenerateValue_CloudAmount(1, vape.GetPerf_Amount(), 0, 20);
    EXPECT_EQ(smoke->rateOverTime, amount * 38.5f + 15.0f);
}

TEST_F(PlayerCloudTest, DataErrorsStopBeforeAnySettingIsWritten) {
    const float untouched = smoke->startSpeed;
    // Speed and amount could still be worked out, so this shows that all inputs are read before
    // the first setting is written.
    player.skills->allSkills.erase("dispersion");
    EXPECT_THROW(manager->Player_ApplyValuesToSmoke(), pw::DataError);
    // This makes a new skills object, so the manager must be handed it as well. Otherwise the
    // second error could still come from the missing skill and not from the vape index.
    player.skills = vaping_test::Skills(1, 1, 1);
    manager->SkillData = player.skills;
    player.store->selected_VapeIndex = 3;
    EXPECT_THROW(manager->Player_ApplyValuesToSmoke(), pw::DataError);
    EXPECT_EQ(smoke->startSpeed, untouched);
}

TEST_F(PlayerCloudTest, StartsOnlyWhileItMaySmokeAndStopsAndClears) {
    // Smoking is not permitted by default, so this call must leave the cloud still.
    manager->Player_StartSmoking();
    EXPECT_FALSE(smoke->isPlaying());
    manager->canSmoke = true;
    manager->Player_StartSmoking();
    EXPECT_TRUE(smoke->isPlaying());
    Frames(30);
    EXPECT_GT(smoke->particleCount(), 0);
    manager->Player_StopSmoking();
    EXPECT_FALSE(smoke->isEmitting());
    // Stopping ends the emission but lets the particles already in the air live on; only the reset
    // removes them.
    EXPECT_GT(smoke->particleCount(), 0);
    manager->ResetClouds();
    EXPECT_EQ(smoke->particleCount(), 0);
}

TEST_F(PlayerCloudTest, MissingCloudIsReportedAndNothingElseHappens) {
    pw::LogCapture log;
    manager->StartSmoking(nullptr);
    manager->StopSmoking(nullptr);
    VapingManager::ApplyValuesToSmoke(nullptr, 1, 1, 1, 0, 0, 0, 0, 0);
    // One error for each of the three calls, and none of them may fail on the null cloud.
    EXPECT_EQ(log.Errors().size(), 3u);
}

TEST_F(PlayerCloudTest, InstanceIsTheLatestManagerAndReadsNullOnceDestroyed) {
    EXPECT_EQ(VapingManager::instance.Get(), manager);
    auto& second = pw::GameObject::Create("Vaping2").AddComponent<VapingManager>();
    EXPECT_EQ(VapingManager::instance.Get(), &second);
    pw::GameObject::Destroy(&second.gameObject());
    // Destroying the latest manager does not bring the first one back, although it still exists.
    EXPECT_EQ(VapingManager::instance.Get(), nullptr);
}

TEST_F(PlayerCloudTest, BackgroundTapsAreSwitchedForAllObjects) {
    VapingManager::SetBackgroundInteractability(true);
    // The switch is a static flag, so the test needs no background object in the scene.
    EXPECT_TRUE(BackgroundObject::interactable);
    VapingManager::SetBackgroundInteractability(false);
    EXPECT_FALSE(BackgroundObject::interactable);
}

} // namespace
