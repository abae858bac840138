#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/gfx/Camera.h"
#include "platform/gfx/ParticleSystem.h"
#include "platform/gfx/SdlRenderer.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"

namespace {

// What one particle keeps: position, velocity, lifetime left and at birth, size, colour and seed.
constexpr std::size_t kParticleBytes = 7 * sizeof(float) + sizeof(pw::Color) + sizeof(std::uint32_t);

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
    });
}

// One Simulate step at a fixed frame time against a plain copy of the same particle bytes, timed
// side by side in each iteration so both see the same caches; "vs_copy" is the ratio of the two.
void BM_ParticleUpdate(benchmark::State& state) {
    pw::Engine::Instance().Reset();
    const int n = static_cast<int>(state.range(0));
    pw::ParticleSystem& cloud = StillCloud(n, 1.0f);
    cloud.Emit(n);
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
    if (cloud.particleCount() != n) state.SkipWithError("particles died during the run");
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["copy_us"] = benchmark::Counter(copy * 1e6 / static_cast<double>(state.iterations()));
    state.counters["vs_copy"] = benchmark::Counter(copy > 0.0 ? simulate / copy : 0.0);
    pw::Engine::Instance().Reset();
}
BENCHMARK(BM_ParticleUpdate)->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Drawing a cloud of n puffs spread over the view through the software renderer, at a quarter of
// the canvas and scaled up, as headless runs and GPU-less machines do.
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
    cloud.drawScale = 0.25f;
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
