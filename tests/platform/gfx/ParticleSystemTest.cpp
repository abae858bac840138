/*
 * Drives a particle system through fixed time steps and checks how many particles live, where they
 * are and what they carry. A test builds a system with its settings, starts it with Play or drops
 * particles in with Emit, advances it with Simulate, and reads the live records back for
 * comparison. Most expected counts follow from rate times elapsed time, so the step length and the
 * lifetime decide every boundary. The closing test covers the colour ramps and float curves on
 * their own, without a scene.
 */
#include <cmath>
#include <functional>
#include <vector>

#include "platform/gfx/ParticleSystem.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Time.h"
#include "support/RuntimeTest.h"

using namespace pw;

namespace {

// A power-of-two step keeps the emission sums exact.
constexpr float kStep = 0.125f;

// Angle of the x and y parts in degrees, from -180 to 180, with 0 along +x; z is ignored.
float DirectionDegrees(Vector3 v) { return std::atan2(v.y, v.x) * 180.0f / 3.14159265f; }

// Signed difference a - b folded into (-180, 180].
float AngleBetween(float a, float b) {
    // fmod keeps the sign of its first argument and stays inside (-360, 360), so a single
    // correction below is enough. A direction of -170 against an axis of 170 gives -340, which
    // becomes 20.
    float d = std::fmod(a - b, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

} // namespace

class ParticleSystemTest : public RuntimeTest {
protected:
    // The long lifetime is set before the caller's setup runs, so particles outlast a test unless
    // that test chooses its own lifetime. Settings go in through AddComponent's callback rather
    // than afterwards, which is what lets the playOnAwake test expect a system that is already
    // running.
    ParticleSystem& MakeSystem(const std::function<void(ParticleSystem&)>& setup = {}, const char* name = "Cloud") {
        GameObject& go = GameObject::Create(name);
        return go.AddComponent<ParticleSystem>([&](ParticleSystem& ps) {
            ps.startLifetime = 100.0f;
            if (setup) setup(ps);
        });
    }
    // Calls Simulate directly, so neither the engine's frame loop nor its time scale takes part.
    // Eight default steps make exactly one second.
    static void Steps(ParticleSystem& ps, int n, float dt = kStep) {
        for (int i = 0; i < n; ++i) ps.Simulate(dt);
    }
    // The buffer is sized from the live count, then cut to the number GetParticles reports as
    // copied, so no default-made records remain at the end.
    static std::vector<Particle> Live(const ParticleSystem& ps) {
        std::vector<Particle> out(static_cast<std::size_t>(ps.particleCount()));
        out.resize(static_cast<std::size_t>(ps.GetParticles(out)));
        return out;
    }
};

TEST_F(ParticleSystemTest, EmitsAtItsRateCarryingFractionsAcrossSteps) {
    struct Case {
        float rate;
        int steps;
        int expected;
    };
    // Expected counts are the whole part of rate * steps * 0.125. A rate of 10 owes 1.25 a step,
    // and only by keeping the quarters do four steps reach 5 instead of 4. A rate of 3 over two
    // steps owes 0.75, which is still no particle.
    for (const Case c : {Case{8, 8, 8}, Case{10, 4, 5}, Case{10, 8, 10}, Case{3, 8, 3}, Case{3, 2, 0}, Case{0, 8, 0}}) {
        ParticleSystem& ps = MakeSystem([&](ParticleSystem& p) { p.rateOverTime = c.rate; });
        EXPECT_EQ(ps.particleCount(), 0);
        ps.Play();
        Steps(ps, c.steps);
        EXPECT_EQ(ps.particleCount(), c.expected) << "rate " << c.rate << " over " << c.steps << " steps";
    }
}

TEST_F(ParticleSystemTest, NothingIsEmittedBeforePlayOrWhilePausedTime) {
    ParticleSystem& ps = MakeSystem();
    Steps(ps, 20);
    EXPECT_EQ(ps.particleCount(), 0);
    ps.Play();
    // Steps of zero length add nothing to the emission sum, even while the system plays.
    Steps(ps, 20, 0.0f);
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(ParticleSystemTest, PlayOnAwakeStartsEmittingAtOnce) {
    ParticleSystem& ps = MakeSystem([](ParticleSystem& p) { p.playOnAwake = true; });
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_TRUE(ps.isEmitting());
}

TEST_F(ParticleSystemTest, ParticlesDieWhenTheirLifetimeRunsOut) {
    ParticleSystem& ps = MakeSystem([](ParticleSystem& p) { p.startLifetime = 1.0f; });
    ps.Emit(5);
    EXPECT_EQ(ps.particleCount(), 5);
    // Four steps of 0.125 use up half of the one-second life. Three more leave 0.125, and the
    // eighth brings the remainder to exactly zero, which counts as dead.
    Steps(ps, 4);
    ASSERT_EQ(ps.particleCount(), 5);
    for (const Particle& p : Live(ps)) {
        EXPECT_FLOAT_EQ(p.remainingLifetime, 0.5f);
        EXPECT_FLOAT_EQ(p.startLifetime, 1.0f);
    }
    Steps(ps, 3);
    EXPECT_EQ(ps.particleCount(), 5);
    Steps(ps, 1);
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndTheLiveParticlesLiveOut) {
    ParticleSystem& ps = MakeSystem([](ParticleSystem& p) {
        p.rateOverTime = 8.0f;
        p.startLifetime = 1.0f;
    });
    ps.Play();
    // One particle is born in each step. A particle lives eight steps after its birth step, so the
    // one from step 1 dies in step 9, the fifth step after Stop, and the last one, from step 4,
    // dies in step 12.
    Steps(ps, 4);
    ASSERT_EQ(ps.particleCount(), 4);
    ps.Stop();
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_FALSE(ps.isEmitting());
    Steps(ps, 5);
    EXPECT_EQ(ps.particleCount(), 3) << "the oldest dies, no new one comes";
    const Vector3 before = Live(ps)[0].position;
    Steps(ps, 1);
    EXPECT_NE(Live(ps)[0].position, before) << "stopped particles still move";
    Steps(ps, 2);
    EXPECT_EQ(ps.particleCount(), 0);
}

TEST_F(ParticleSystemTest, ClearRemovesEveryParticleAndEmissionGoesOn) {
    ParticleSystem& ps = MakeSystem([](ParticleSystem& p) { p.rateOverTime = 8.0f; });
    ps.Play();
    Steps(ps, 8);
    ASSERT_EQ(ps.particleCount(), 8);
    // Clear empties the live set but leaves the play state alone, unlike Stop, so the next step's
    // one owed particle still appears.
    ps.Clear();
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_TRUE(ps.isEmitting());
    Steps(ps, 1);
    EXPECT_EQ(ps.particleCount(), 1);
}

TEST_F(ParticleSystemTest, MaxParticlesCapsEmissionAndFreedPlacesRefill) {
    ParticleSystem& ps = MakeSystem([](ParticleSystem& p) {
        p.rateOverTime = 1000.0f;
        p.maxParticles = 50;
        p.startLifetime = 0.2f;
    });
    ps.Play();
    // The step owes 125 particles, but there is room for only 50. Emit obeys the same cap, so its
    // ten extra are dropped.
    Steps(ps, 1);
    EXPECT_EQ(ps.particleCount(), 50);
    ps.Emit(10);
    EXPECT_EQ(ps.particleCount(), 50);
    // The batch has 0.2 seconds to live: 0.075 remains after the first of these steps and the
    // second ends it. For the count to read 50 again, deaths must free their places before the
    // same step emits.
    Steps(ps, 2);
    EXPECT_EQ(ps.particleCount(), 50) << "the first batch died and a new one took its places";
    ps.maxParticles = 20;
    Steps(ps, 1);
    EXPECT_EQ(ps.particleCount(), 20) << "a lowered maximum drops the surplus";
}

TEST_F(ParticleSystemTest, SettingsOutsideTheirRangeEmitNothingOrStayBounded) {
    ParticleSystem& noLife = MakeSystem([](ParticleSystem& p) { p.startLifetime = 0.0f; });
    noLife.Emit(5);
    EXPECT_EQ(noLife.particleCount(), 0) << "a particle without lifetime is never born";
    // NaN compares false with everything, so a check written as "lifetime <= 0" would let it
    // through.
    noLife.startLifetime = std::nanf("");
    noLife.Emit(5);
    EXPECT_EQ(noLife.particleCount(), 0);

    // One step at this rate owes far more particles than an int can hold, and converting such a
    // float to int is undefined, so the amount has to be bounded while it is still a float.
    ParticleSystem& flood = MakeSystem([](ParticleSystem& p) {
        p.rateOverTime = 1e30f;
        p.maxParticles = 40;
    });
    flood.Play();
    Steps(flood, 3);
    EXPECT_EQ(flood.particleCount(), 40);

    // The age fraction cannot come from plain division here, as infinity over infinity is NaN. The
    // age has to count as 0, where the ramp's alpha is 1, so the start alpha of 0.5 gives 127.5,
    // rounded to 128.
    ParticleSystem& endless = MakeSystem([](ParticleSystem& p) {
        p.startLifetime = INFINITY;
        p.startColor = {1, 1, 1, 0.5f};
        p.colorOverLifetime.keys = {{0.0f, {1, 1, 1, 1}}, {1.0f, {1, 1, 1, 0}}};
    });
    endless.Emit(2);
    Steps(endless, 4);
    std::vector<Particle::Color32> colours(2);
    ASSERT_EQ(endless.GetCurrentColors(colours), 2);
    EXPECT_EQ(colours[0].a, 128) << "an endless particle stays at the start of its ramp";
}

TEST_F(ParticleSystemTest, VelocitiesStayWithinTheConeAroundTheTurnedAxis) {
    struct Case {
        float rotation;
        float cone;
    };
    // With the axis at 170 and a cone of 30, directions run past 180 and come back as negative
    // angles, which is why offsets go through AngleBetween. A cone of 0 must send every particle
    // straight along the axis.
    for (const Case c : {Case{0, 25}, Case{30, 20}, Case{-75, 5}, Case{170, 30}, Case{90, 0}}) {
        ParticleSystem& ps = MakeSystem([&](ParticleSystem& p) {
            p.coneAngle = c.cone;
            p.startSpeed = 3.0f;
            // The cap is raised to match the Emit below, so that it cannot shorten the sample.
            p.maxParticles = 600;
        });
        ps.transform().SetLocalEulerAngles({0, 0, c.rotation});
        ps.Emit(600);
        // Starting each bound at the opposite extreme lets the first particle set both.
        float low = 180.0f, high = -180.0f;
        for (const Particle& p : Live(ps)) {
            EXPECT_NEAR(p.velocity.Magnitude(), 3.0f, 1e-4f);
            const float off = AngleBetween(DirectionDegrees(p.velocity), c.rotation);
            low = std::min(low, off);
            high = std::max(high, off);
        }
        EXPECT_GE(low, -c.cone - 1e-3f) << "rotation " << c.rotation;
        EXPECT_LE(high, c.cone + 1e-3f) << "rotation " << c.rotation;
        // With 600 particles the outermost ones should come within a tenth of the edge: for a cone
        // of 30, at least 27 degrees to either side. The small slack is what lets the zero cone
        // pass.
        EXPECT_LE(low, -c.cone * 0.9f + 1e-3f) << "the cone is filled to its edges";
        EXPECT_GE(high, c.cone * 0.9f - 1e-3f) << "the cone is filled to its edges";
    }
}

TEST_F(ParticleSystemTest, ParticlesStartFromTheEmitterWithinTheShapeRadius) {
    ParticleSystem& ps = MakeSystem([](ParticleSystem& p) {
        p.shapeRadius = 0.5f;
        p.maxParticles = 300;
    });
    // The emitter moves after the component is added and before Emit, so births must use its
    // position at that moment, and the records hold world positions.
    ps.transform().localPosition = {4, -2, 0};
    ps.Emit(300);
    float furthest = 0.0f;
    for (const Particle& p : Live(ps)) furthest = std::max(furthest, (p.position - Vector3{4, -2, 0}).Magnitude());
    EXPECT_LE(furthest, 0.5f + 1e-5f);
    // The lower bound catches a radius that is ignored or applied too small; particles born at the
    // centre would pass the upper bound alone.
    EXPECT_GT(furthest, 0.4f);
}

TEST_F(ParticleSystemTest, CurrentColourIsStartColourTimesTheRampAtItsAge) {
    ParticleSystem& ps = MakeSystem([](ParticleSystem& p) {
        p.startLifetime = 2.0f;
        p.startColor = {0, 0.5f, 1, 120.0f / 255.0f};
        // Alpha falls 1, 0.5, 0 over the life while blue holds back and then falls, so the
        // expected bytes show both the segment in use and the position within it.
        p.colorOverLifetime.keys = {{0.0f, {1, 1, 1, 1}}, {0.5f, {1, 1, 0.5f, 0.5f}}, {1.0f, {1, 1, 0, 0}}};
    });
    ps.Emit(3);
    // The buffer is larger than the live set; the return value tells how many entries were filled.
    std::vector<Particle::Color32> colours(5);
    ASSERT_EQ(ps.GetCurrentColors(colours), 3);
    EXPECT_EQ(colours[0].a, 120);
    EXPECT_EQ(colours[0].g, 128);
    EXPECT_EQ(colours[0].b, 255);
    // Eight steps are one second of two, so the ramp is at its middle key: alpha 120 * 0.5 = 60
    // and blue 255 * 0.5, rounded to 128.
    Steps(ps, 8);  // half its life
    ps.GetCurrentColors(colours);
    EXPECT_EQ(colours[0].a, 60);
    EXPECT_EQ(colours[0].b, 128);
    // At 0.75 the ramp lies halfway between alpha 0.5 and 0, so 120 * 0.25 = 30.
    Steps(ps, 4);  // three quarters
    ps.GetCurrentColors(colours);
    EXPECT_EQ(colours[0].a, 30);
    EXPECT_EQ(colours[2].a, 30);
    EXPECT_EQ(colours[0].r, 0);
    std::vector<Particle::Color32> one(1);
    EXPECT_EQ(ps.GetCurrentColors(one), 1) << "copies only as many as fit";
}

TEST_F(ParticleSystemTest, SetParticlesWritesBackAndAShorterCountKillsTheRest) {
    ParticleSystem& ps = MakeSystem();
    ps.Emit(6);
    std::vector<Particle> buffer = Live(ps);
    for (Particle& p : buffer) p.velocity = {0, 2, 0};
    buffer[1].position = {7, 8, 0};
    ps.SetParticles(buffer);
    // Particles from Emit move although Play was never called. The edited one rises by 2 * 0.125,
    // from 8 to 8.25, and the velocities must come through exactly, so the default settings may
    // add neither gravity nor damping.
    Steps(ps, 1);
    std::vector<Particle> after = Live(ps);
    ASSERT_EQ(after.size(), 6u);
    EXPECT_FLOAT_EQ(after[1].position.x, 7.0f);
    EXPECT_FLOAT_EQ(after[1].position.y, 8.25f);
    for (const Particle& p : after) EXPECT_EQ(p.velocity, (Vector3{0, 2, 0}));

    // The span's length is the new live count: the first four records stay and the other two die
    // at once, with no step needed.
    ps.SetParticles(std::span<const Particle>(after).first(4));
    EXPECT_EQ(ps.particleCount(), 4);

    std::vector<Particle> longer = Live(ps);
    longer.resize(9, longer[0]);
    ps.SetParticles(longer);
    EXPECT_EQ(ps.particleCount(), 4) << "records beyond the live count do not bring particles back";

    std::vector<Particle> expired = Live(ps);
    expired[0].remainingLifetime = 0.0f;
    ps.SetParticles(expired);
    EXPECT_EQ(ps.particleCount(), 3) << "a record with no lifetime left dies";
}

TEST_F(ParticleSystemTest, TheSameSeedGivesTheSameCloudAndAnotherSeedAnother) {
    // Each run builds a fresh system with the same settings apart from the seed. Radius, cone and
    // emission over 24 steps all draw on the random sequence, so a change in the order of draws
    // shows up.
    auto run = [&](std::uint32_t seed) {
        ParticleSystem& ps = MakeSystem([&](ParticleSystem& p) {
            p.randomSeed = seed;
            p.rateOverTime = 40.0f;
            p.shapeRadius = 0.3f;
            p.gravity = 1.0f;
        });
        ps.Play();
        Steps(ps, 24);
        return Live(ps);
    };
    const std::vector<Particle> a = run(7), b = run(7), c = run(8);
    ASSERT_EQ(a.size(), b.size());
    ASSERT_FALSE(a.empty());
    // Exact equality is intended: the same seed must replay the same arithmetic, down to the seed
    // stored in each particle.
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].position, b[i].position);
        EXPECT_EQ(a[i].velocity, b[i].velocity);
        EXPECT_EQ(a[i].randomSeed, b[i].randomSeed);
    }
    EXPECT_NE(a[0].velocity, c[0].velocity);
}

TEST_F(ParticleSystemTest, AOneShotSystemEmitsForItsDurationThenStopsWhenEmpty) {
    ParticleSystem& ps = MakeSystem([](ParticleSystem& p) {
        p.looping = false;
        p.duration = 1.0f;
        p.rateOverTime = 12.0f;
        p.startLifetime = 0.5f;
    });
    ps.Play();
    // Seven steps reach 0.875 of the one-second duration; the eighth reaches the end and closes
    // emission. Particles born in that step live 0.5 seconds, four steps more, and isPlaying turns
    // false only once they are gone.
    Steps(ps, 7);
    EXPECT_TRUE(ps.isEmitting());
    Steps(ps, 1);
    EXPECT_FALSE(ps.isEmitting());
    EXPECT_TRUE(ps.isPlaying()) << "still playing while its particles live";
    const int left = ps.particleCount();
    EXPECT_GT(left, 0);
    Steps(ps, 4);
    EXPECT_EQ(ps.particleCount(), 0);
    EXPECT_FALSE(ps.isPlaying());
    ps.Play();
    EXPECT_TRUE(ps.isEmitting()) << "a finished one-shot plays again";
}

TEST_F(ParticleSystemTest, AOneShotStepOverTheEndEmitsOnlyForTheTimeLeft) {
    ParticleSystem& ps = MakeSystem([](ParticleSystem& p) {
        p.looping = false;
        p.duration = 0.5f;
        p.rateOverTime = 10.0f;
    });
    ps.Play();
    // One step of 2 seconds covers four times the duration. Only the 0.5 seconds inside it may
    // emit, giving 10 * 0.5 = 5 particles rather than 20.
    Steps(ps, 1, 2.0f);
    EXPECT_EQ(ps.particleCount(), 5);
    EXPECT_FALSE(ps.isEmitting());
}

TEST_F(ParticleSystemTest, GravityPullsDownAndTheVelocityLimitDampsTheExcess) {
    ParticleSystem& falling = MakeSystem([](ParticleSystem& p) {
        p.coneAngle = 0.0f;
        p.startSpeed = 4.0f;
        p.gravity = 8.0f;
    });
    falling.Emit(1);
    // Velocity changes before position: gravity gives -8 * 0.125 = -1, and moving with that new
    // velocity gives y = -0.125. Moving first would leave y at 0.
    Steps(falling, 1);
    Particle p = Live(falling)[0];
    EXPECT_FLOAT_EQ(p.velocity.y, -1.0f);
    EXPECT_FLOAT_EQ(p.position.x, 0.5f);
    EXPECT_FLOAT_EQ(p.position.y, -0.125f);

    struct Case {
        float dampen;
        float dt;
        float speed;
    };
    // The limit is 2 and the start speed 10, so 8 is excess. Dampen is the share of the excess
    // removed per thirtieth of a second: 0.5 leaves 4 after one (speed 6) and 2 after two (speed
    // 4). A dampen of 1 removes it all in one step, and 0 removes none.
    for (const Case c : {Case{1.0f, kStep, 2.0f}, Case{0.5f, 1.0f / 30.0f, 6.0f}, Case{0.5f, 2.0f / 30.0f, 4.0f},
                         Case{0.0f, kStep, 10.0f}}) {
        ParticleSystem& ps = MakeSystem([&](ParticleSystem& s) {
            s.coneAngle = 0.0f;
            s.startSpeed = 10.0f;
            s.limitVelocityEnabled = true;
            s.limitVelocity.constant = 2.0f;
            s.dampen = c.dampen;
        });
        ps.Emit(1);
        ps.Simulate(c.dt);
        EXPECT_NEAR(Live(ps)[0].velocity.Magnitude(), c.speed, 1e-4f) << "dampen " << c.dampen << " dt " << c.dt;
    }

    ParticleSystem& slow = MakeSystem([](ParticleSystem& s) {
        s.startSpeed = 1.0f;
        s.limitVelocityEnabled = true;
        s.limitVelocity.constant = 2.0f;
        s.dampen = 1.0f;
    });
    slow.Emit(1);
    Steps(slow, 1);
    EXPECT_NEAR(Live(slow)[0].velocity.Magnitude(), 1.0f, 1e-5f) << "speeds under the limit are untouched";
}

TEST_F(ParticleSystemTest, UpdateMovesWithTheScaledFrameTime) {
    ParticleSystem& ps = MakeSystem([](ParticleSystem& p) {
        p.coneAngle = 0.0f;
        p.startSpeed = 2.0f;
    });
    ps.Emit(1);
    // Four frames of 0.25 seconds at half scale give 0.5 seconds of game time, so a speed of 2
    // moves the particle 1 unit.
    Time::SetTimeScale(0.5f);
    Frames(4, 0.25f);
    EXPECT_FLOAT_EQ(Live(ps)[0].position.x, 1.0f);
}

TEST(ParticleCurvesTest, RampsAndCurvesInterpolateAndHoldTheirEnds) {
    // A ramp without keys evaluates to opaque white, so multiplying by it leaves the start colour
    // unchanged.
    ColorGradient empty;
    EXPECT_EQ(empty.Evaluate(0.3f), (Color{1, 1, 1, 1}));
    ColorGradient ramp;
    ramp.keys = {{0.2f, {1, 0, 0, 1}}, {0.6f, {0, 0, 1, 0}}};
    EXPECT_EQ(ramp.Evaluate(0.0f), (Color{1, 0, 0, 1}));
    EXPECT_EQ(ramp.Evaluate(1.0f), (Color{0, 0, 1, 0}));
    // 0.4 lies midway between the keys at 0.2 and 0.6.
    const Color mid = ramp.Evaluate(0.4f);
    EXPECT_NEAR(mid.r, 0.5f, 1e-6f);
    EXPECT_NEAR(mid.a, 0.5f, 1e-6f);

    FloatCurve flat;
    flat.constant = 3.0f;
    EXPECT_FLOAT_EQ(flat.Evaluate(0.7f), 3.0f);
    FloatCurve curve;
    // Two keys at 0.5 make a jump from 3 to 5. Before it the curve runs 1 to 3, giving 2 at 0.25;
    // after it 5 to 0, giving 2.5 at 0.75. Times outside the keys hold the nearest end's value.
    curve.keys = {{0.0f, 1.0f}, {0.5f, 3.0f}, {0.5f, 5.0f}, {1.0f, 0.0f}};
    EXPECT_FLOAT_EQ(curve.Evaluate(0.25f), 2.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.75f), 2.5f);
    EXPECT_FLOAT_EQ(curve.Evaluate(2.0f), 0.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(-1.0f), 1.0f);
}
