#include <benchmark/benchmark.h>

#include <algorithm>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/Camera.h"
#include "platform/gfx/ParticleSystem.h"
#include "platform/gfx/SdlRenderer.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"

namespace {

// What one particle keeps: position, velocity, lifetime left and at birth, size, colour, seed, and
// the opacity and radius the update leaves for drawing.
constexpr std::size_t kParticleBytes = 9 * sizeof(float) + sizeof(pw::Color) + sizeof(std::uint32_t);

// The player's cloud's look over its lifetime, as the game sets it.
void GameLook(pw::ParticleSystem& ps) {
    ps.colorOverLifetime.keys = {{0.0f, {1, 1, 1, 0.95f}}, {0.6f, {0.92f, 0.92f, 0.95f, 0.6f}}, {1.0f, {0.8f, 0.8f, 0.85f, 0}}};
    ps.sizeOverLifetime.keys = {{0.0f, 0.5f}, {1.0f, 1.8f}};
}

// A cloud of n live particles that never die and no emission, so every step moves the same n.
pw::ParticleSystem& StillCloud(int n, float spread) {
    pw::GameObject& go = pw::GameObject::Create("Cloud");
    return go.AddComponent<pw::ParticleSystem>([&](pw::ParticleSystem& ps) {
        ps.maxParticles = n;
        ps.startLifetime = 1e9f;
        ps.rateOverTime = 0.0f;
        ps.startSpeed = 0.4f;
        ps.startSize = 0.6f;
        ps.startColor = {1, 1, 1, 0.5f};
        ps.shapeRadius = spread;
        ps.gravity = 0.1f;
        GameLook(ps);
    });
}

// Steps `cloud` at a fixed frame time against a plain copy of the same particle bytes, timed side
// by side in each iteration so both see the same caches; "vs_copy" is the ratio of the two.
void StepAgainstCopy(benchmark::State& state, pw::ParticleSystem& cloud) {
    const std::size_t n = static_cast<std::size_t>(std::max(cloud.particleCount(), 1));
    const std::vector<std::uint8_t> source(kParticleBytes * n, 7);
    std::vector<std::uint8_t> target(source.size());
    using Clock = std::chrono::steady_clock;
    double simulate = 0.0, copy = 0.0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        cloud.Simulate(1.0f / 60.0f);
        const auto t1 = Clock::now();
        std::memcpy(target.data(), source.data(), source.size());
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
        const auto t2 = Clock::now();
        const double step = std::chrono::duration<double>(t1 - t0).count();
        simulate += step;
        copy += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(step);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(n));
    state.counters["live"] = cloud.particleCount();
    state.counters["copy_us"] = benchmark::Counter(copy * 1e6 / static_cast<double>(state.iterations()));
    state.counters["vs_copy"] = benchmark::Counter(copy > 0.0 ? simulate / copy : 0.0);
}

// Moving the particles and evaluating their opacity and size over lifetime for drawing.
void BM_ParticleUpdate(benchmark::State& state) {
    pw::Engine::Instance().Reset();
    const int n = static_cast<int>(state.range(0));
    pw::ParticleSystem& cloud = StillCloud(n, 1.0f);
    cloud.Emit(n);
    StepAgainstCopy(state, cloud);
    if (cloud.particleCount() != n) state.SkipWithError("particles died during the run");
    pw::Engine::Instance().Reset();
}
BENCHMARK(BM_ParticleUpdate)->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A cloud in its steady state: every step emits about as many particles as die of age.
void BM_ParticleEmitAndDie(benchmark::State& state) {
    pw::Engine::Instance().Reset();
    const int n = static_cast<int>(state.range(0));
    pw::ParticleSystem& cloud = StillCloud(n + n / 10, 0.3f);
    cloud.startLifetime = 2.0f;
    cloud.rateOverTime = static_cast<float>(n) / 2.0f;
    cloud.coneAngle = 15.0f;
    cloud.Play();
    for (int i = 0; i < 150; ++i) cloud.Simulate(1.0f / 60.0f);
    StepAgainstCopy(state, cloud);
    pw::Engine::Instance().Reset();
}
BENCHMARK(BM_ParticleEmitAndDie)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The same cloud tested against a tagged trigger box that half of it lies in. At rest, so that it
// stays there for the whole run and no particle ever enters: every step tests every particle in
// full, the heaviest case, with no entry to end the scan early.
void BM_ParticleTaggedCollider(benchmark::State& state) {
    pw::Engine::Instance().Reset();
    const int n = static_cast<int>(state.range(0));
    pw::GameObject& line = pw::GameObject::Create("FinishLine");
    line.tag = "Finish";
    line.transform().localPosition = {0.5f, 0, 0};
    line.AddComponent<pw::BoxCollider2D>([](pw::BoxCollider2D& box) {
        box.size = {1.0f, 4.0f};
        box.isTrigger = true;
    });
    pw::ParticleSystem& cloud = StillCloud(n, 1.0f);
    cloud.collisionTags = {"Finish"};
    cloud.startSpeed = 0.0f;
    cloud.gravity = 0.0f;
    cloud.Emit(n);
    StepAgainstCopy(state, cloud);
    pw::Engine::Instance().Reset();
}
BENCHMARK(BM_ParticleTaggedCollider)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Drawing a cloud of n particles spread over the view through the software renderer, as headless
// runs and GPU-less machines do: the density picture at an eighth of the canvas, scaled up.
void BM_ParticleDraw(benchmark::State& state) {
    pw::Engine::Instance().Reset();
    std::string error;
    auto renderer = pw::SdlRenderer::Offscreen(540, 960, &error);
    if (!renderer) return state.SkipWithError(error.c_str());
    pw::GameObject& eye = pw::GameObject::Create("Main Camera");
    eye.tag = "MainCamera";
    pw::Camera& camera = eye.AddComponent<pw::Camera>();
    const int n = static_cast<int>(state.range(0));
    pw::ParticleSystem& cloud = StillCloud(n, 2.5f);
    cloud.Emit(n);
    for (auto _ : state) {
        renderer->BeginFrame(camera.backgroundColor);
        cloud.Draw(*renderer, camera);
        renderer->EndFrame();
    }
    state.SetItemsProcessed(state.iterations() * n);
    pw::Engine::Instance().Reset();
}
BENCHMARK(BM_ParticleDraw)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace
