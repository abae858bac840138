/*
 * Runs the duel contestant against a hand-built figure, particle cloud and VapingManager. SetUp
 * offers the contestant through the selected map and registers its figure under the contestant's
 * prefab path; Bot then adds the component that picks both up, so map and template have to be in
 * place before Bot is called. Results are read from the figure's animator state, the cloud's
 * emission and the completed flag.
 */
#include <gtest/gtest.h>

#include <memory>

#include "modes/BotManager_Duel.h"
#include "modes/Data_ContestantSimplified.h"
#include "modes/Data_MapDataManager.h"
#include "modes/Data_Map_Fight.h"
#include "modes/ObjectTemplates.h"
#include "platform/gfx/ParticleSystem.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Animator.h"
#include "support/RuntimeTest.h"
#include "vaping/VapingManager.h"

namespace {

using pw::GameObject;

class BotManagerTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        contestant->Template_Contestant = "Prefabs/Contestants/Test";
        // This is what the exhale drains: 20 at the exhaleAmount of 10 a second set in Bot gives
        // the two seconds that the exhale test waits for.
        contestant->inhaleScore = 20;
        contestant->exhaleScore = 100;
        contestant->skill_amount = 1;
        contestant->vapePerf_amount = 100;
        auto map = std::make_shared<Data_Map_Fight>();
        map->contestant = contestant;
        maps->SetSelectedMap(map);

        GameObject& figure = GameObject::Create("Figure");
        pw::Animator& animator = figure.AddComponent<pw::Animator>();
        for (const char* state : {"Idle", "Inhale", "StopInhale", "Exhale", "BackToIdle"}) animator.AddState(state);
        // The template is inactive, so an active figure in the first test shows that spawning
        // switches it on.
        figure.SetActive(false);
        ObjectTemplates::Register(contestant->Template_Contestant, figure);
        spot = &GameObject::Create("Spot");
        // The spot lies away from the origin so that the position check means something: a figure
        // left at the world origin would have the local position (-3, -1, 0) instead of zero.
        spot->transform().localPosition = {3, 1, 0};
        cloud = &GameObject::Create("Cloud").AddComponent<pw::ParticleSystem>();
        vaping = &GameObject::Create("Vaping").AddComponent<VapingManager>();
    }
    void TearDown() override {
        ObjectTemplates::Clear();
        RuntimeTest::TearDown();
    }

    BotManager_Duel& Bot(bool withVaping = true) {
        // The callback sets the references as part of adding the component. The figure is already
        // spawned when Bot returns, with no frame run, so fields set afterwards would come too
        // late.
        return GameObject::Create("Bot").AddComponent<BotManager_Duel>([&](BotManager_Duel& b) {
            b.exhaleAmount = 10;
            b.data_mapManager = maps;
            b.vapingManager = pw::Ref<VapingManager>(withVaping ? vaping : nullptr);
            b.smoke_contestant = pw::Ref<pw::ParticleSystem>(cloud);
            b.botSpawnSpot = pw::Ref<GameObject>(spot);
        });
    }

    std::shared_ptr<Data_ContestantSimplified> contestant = std::make_shared<Data_ContestantSimplified>();
    std::shared_ptr<Data_MapDataManager> maps = std::make_shared<Data_MapDataManager>();
    GameObject* spot = nullptr;
    pw::ParticleSystem* cloud = nullptr;
    VapingManager* vaping = nullptr;
};

} // namespace

TEST_F(BotManagerTest, TheContestantOfTheSelectedDuelIsSpawnedAtTheSpotAndFollowsTriggers) {
    BotManager_Duel& bot = Bot();
    EXPECT_EQ(bot.contestant, contestant);
    GameObject* figure = bot.BotObj.Get();
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->transform().parent(), &spot->transform());
    EXPECT_EQ(figure->transform().localPosition, (pw::Vector3{0, 0, 0}));
    EXPECT_TRUE(figure->activeInHierarchy());
    ASSERT_TRUE(bot.Bot_Animator);
    bot.Inhale();
    EXPECT_EQ(bot.Bot_Animator->CurrentState(), "Inhale");
    bot.StopInhaling();
    EXPECT_EQ(bot.Bot_Animator->CurrentState(), "StopInhale");
    bot.BackToIdle();
    EXPECT_EQ(bot.Bot_Animator->CurrentState(), "BackToIdle");
}

TEST_F(BotManagerTest, TheExhaleWritesTheContestantsCloudAndLastsItsLungsOverTheRate) {
    BotManager_Duel& bot = Bot();
    bot.Exhale();
    EXPECT_EQ(bot.Bot_Animator->CurrentState(), "Exhale");
    EXPECT_TRUE(cloud->isEmitting());
    // Amount performance 100 at level 1 with exhale 100 and inhale 20: the same formulas as the
    // player's cloud.
    const float amount = VapingManager::GenerateValue_CloudAmount(1, 100, 100, 20);
    // The rate is linear in the amount: 15 at an amount of zero, plus 38.5 for each unit.
    EXPECT_FLOAT_EQ(cloud->rateOverTime, amount * 38.5f + 15.0f);
    // 20 in the lungs at 10 a second: two seconds, then the cloud stops once.
    Frames(115);
    EXPECT_FALSE(bot.completed);
    EXPECT_TRUE(cloud->isEmitting());
    // The end has to fall between frame 115 and frame 125, which brackets the two seconds without
    // depending on the exact frame.
    Frames(10);
    EXPECT_TRUE(bot.completed);
    EXPECT_FALSE(cloud->isEmitting());
    EXPECT_EQ(bot.Bot_Animator->CurrentState(), "BackToIdle");
}

TEST_F(BotManagerTest, WithoutItsCloudManagerOrFigureTheContestantDoesNothing) {
    // This undoes the registration made in SetUp and has to come before Bot, because the figure is
    // looked up while the component is being added.
    ObjectTemplates::Clear();
    BotManager_Duel& bot = Bot(false);
    EXPECT_FALSE(bot.BotObj);
    EXPECT_FALSE(bot.Bot_Animator);
    bot.Inhale();
    bot.Exhale();
    Frames(5);
    EXPECT_FALSE(cloud->isEmitting());
    // An exhale that never began must not count as a finished one.
    EXPECT_FALSE(bot.completed);
}
