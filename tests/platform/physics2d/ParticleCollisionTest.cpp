#include <string>
#include <vector>

#include "platform/gfx/ParticleSystem.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/runtime/GameObject.h"
#include "support/RuntimeTest.h"

using namespace pw;

// A straight jet along +x at 4 units per second, one particle per 1/8 s step, so each particle moves
// half a unit per step; walls and lines stand across its path.
class ParticleCollisionTest : public RuntimeTest {
protected:
    static constexpr float kStep = 0.125f;

    void SetUp() override {
        RuntimeTest::SetUp();
        jet = &GameObject::Create("Jet").AddComponent<ParticleSystem>([](ParticleSystem& ps) {
            ps.coneAngle = 0.0f;
            ps.startSpeed = 4.0f;
            ps.startLifetime = 100.0f;
            ps.rateOverTime = 8.0f;
            ps.collisionTags = {"Finish", "Wall"};
        });
        jet->onParticleTrigger.AddListener([this](const std::string& name) { triggers.push_back(name); });
        jet->onParticleCollision.AddListener([this](const std::string& name) { collisions.push_back(name); });
    }

    BoxCollider2D& Across(const std::string& name, float x, const std::string& tag, bool trigger) {
        GameObject& go = GameObject::Create(name);
        go.tag = tag;
        go.transform().localPosition = {x, 0, 0};
        return go.AddComponent<BoxCollider2D>([&](BoxCollider2D& box) {
            box.size = {1, 10};
            box.isTrigger = trigger;
        });
    }
    // Steps until the first notification of either kind; returns the step count or -1.
    int StepsUntilNotified(int limit) {
        for (int i = 1; i <= limit; ++i) {
            jet->Simulate(kStep);
            if (!triggers.empty() || !collisions.empty()) return i;
        }
        return -1;
    }
    float FrontX() const {
        std::vector<Particle> live(static_cast<std::size_t>(jet->particleCount()));
        jet->GetParticles(live);
        float x = -1e9f;
        for (const Particle& p : live) x = std::max(x, p.position.x);
        return x;
    }

    ParticleSystem* jet = nullptr;
    std::vector<std::string> triggers;
    std::vector<std::string> collisions;
};

TEST_F(ParticleCollisionTest, EnteringATaggedTriggerNotifiesOncePerStepAndParticlesPassThrough) {
    Across("FinishLine", 5.0f, "Finish", true);
    jet->Play();
    // Born at the end of step 1, the first particle is at 0.5 × (k − 1) after step k: it reaches
    // the line's near edge at 4.5 after step 10.
    EXPECT_EQ(StepsUntilNotified(40), 10);
    EXPECT_EQ(triggers, std::vector<std::string>{"FinishLine"});
    EXPECT_TRUE(collisions.empty());
    triggers.clear();
    jet->Simulate(kStep);
    EXPECT_EQ(triggers, std::vector<std::string>{"FinishLine"}) << "the next particle enters a step later";
    jet->Stop();
    const int alive = jet->particleCount();
    triggers.clear();
    for (int i = 0; i < 30; ++i) jet->Simulate(kStep);
    EXPECT_EQ(jet->particleCount(), alive) << "a trigger does not stop particles";
    EXPECT_GT(FrontX(), 10.0f);
    EXPECT_EQ(triggers.size(), 9u) << "each of the nine particles still short of the line entered once";
}

TEST_F(ParticleCollisionTest, CollidersOutsideTheTagListOrDisabledAreIgnored) {
    Across("Decor", 2.0f, "Untagged", true);
    Across("Other", 3.0f, "Spawn", false);
    BoxCollider2D& off = Across("Off", 4.0f, "Finish", true);
    off.SetEnabled(false);
    jet->Play();
    EXPECT_EQ(StepsUntilNotified(30), -1);
    EXPECT_GT(FrontX(), 10.0f);

    jet->collisionTags.clear();
    off.SetEnabled(true);
    jet->Clear();
    EXPECT_EQ(StepsUntilNotified(30), -1) << "a system without tags collides with nothing";
}

TEST_F(ParticleCollisionTest, ASolidColliderKillsParticlesWhenAskedAndNotifies) {
    Across("Rock", 3.0f, "Wall", false);
    jet->killOnCollision = true;
    jet->Play();
    EXPECT_EQ(StepsUntilNotified(30), 6);
    EXPECT_EQ(collisions, std::vector<std::string>{"Rock"});
    for (int i = 0; i < 20; ++i) jet->Simulate(kStep);
    EXPECT_LT(FrontX(), 2.5f) << "no particle gets past the rock";
    EXPECT_EQ(jet->particleCount(), 5);
}

TEST_F(ParticleCollisionTest, ASolidColliderTurnsParticlesBack) {
    Across("Rock", 3.0f, "Wall", false);
    jet->Emit(1);
    for (int i = 0; i < 5; ++i) jet->Simulate(kStep);
    EXPECT_EQ(collisions, std::vector<std::string>{"Rock"});
    std::vector<Particle> one(1);
    ASSERT_EQ(jet->GetParticles(one), 1);
    EXPECT_FLOAT_EQ(one[0].velocity.x, -4.0f);
    EXPECT_FLOAT_EQ(one[0].position.x, 2.0f) << "put back where it was before the step";
    for (int i = 0; i < 5; ++i) jet->Simulate(kStep);
    jet->GetParticles(one);
    EXPECT_FLOAT_EQ(one[0].position.x, -0.5f);
    EXPECT_EQ(collisions.size(), 1u);
}

TEST_F(ParticleCollisionTest, AListenerMayClearTheCloudOrDestroyTheLine) {
    BoxCollider2D& line = Across("FinishLine", 2.0f, "Finish", true);
    jet->onParticleTrigger.AddListener([&](const std::string&) {
        jet->Clear();
        GameObject::Destroy(&line.gameObject());
    });
    jet->Play();
    EXPECT_EQ(StepsUntilNotified(20), 4);
    EXPECT_EQ(jet->particleCount(), 1) << "cleared, then this step's particle was born";
    triggers.clear();
    EXPECT_EQ(StepsUntilNotified(20), -1) << "the destroyed line reports nothing more";
    Frames(1);
}

// One particle among many crosses into the line, unturned and turned half round (the same area,
// tested by the 2D world's own shapes): each entry is heard in the step it happens, wherever the
// particle sits in the cloud, and particles already inside or far away are not entries.
TEST_F(ParticleCollisionTest, OneEnteringParticleAmongManyIsHeardUnturnedAndTurned) {
    struct Case {
        int crosser;
        float turn;
    };
    for (const Case c : {Case{0, 0.0f}, Case{70, 0.0f}, Case{299, 0.0f}, Case{70, 180.0f}, Case{299, 180.0f}}) {
        SCOPED_TRACE(testing::Message() << "particle " << c.crosser << ", turned " << c.turn);
        triggers.clear();
        jet->Clear();
        jet->maxParticles = 300;
        jet->Emit(300);
        BoxCollider2D& line = Across("FinishLine", 5.0f, "Finish", true);
        line.transform().SetLocalEulerAngles({0, 0, c.turn});
        // Every other particle sits inside the line (at rest) or far from it; the crosser stands
        // just short of the near edge at 4.5 and moves half a unit per step.
        std::vector<Particle> cloud(300);
        jet->GetParticles(cloud);
        for (int i = 0; i < 300; ++i) {
            cloud[i].position = i % 2 ? Vector3{5.0f, 0.0f, 0.0f} : Vector3{-50.0f, 0.0f, 0.0f};
            cloud[i].velocity = {};
        }
        cloud[c.crosser].position = {4.4f, 0.0f, 0.0f};
        cloud[c.crosser].velocity = {4.0f, 0.0f, 0.0f};
        jet->SetParticles(cloud);
        jet->Simulate(kStep);
        EXPECT_EQ(triggers, std::vector<std::string>{"FinishLine"});
        triggers.clear();
        jet->Simulate(kStep);
        EXPECT_TRUE(triggers.empty()) << "inside since the last step, so no new entry";
        GameObject::Destroy(&line.gameObject());
        Frames(1);
    }
}
