#include <benchmark/benchmark.h>

#include "platform/gfx/ParticleSystem.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "vaping/CameraScript.h"

namespace {

// The cloud camera's scan for the furthest particle, which runs every 0.01 s of a flight: a cloud of
// 1,000 and of 10,000 live particles (the player's cloud holds at most 10,000). Goal: well under a
// millisecond at 10,000, so the scan never costs a frame.
void BM_RefreshParticles(benchmark::State& state) {
    pw::Engine::Instance().Reset();
    const int live = static_cast<int>(state.range(0));
    auto& cloud = pw::GameObject::Create("Cloud").AddComponent<pw::ParticleSystem>([&](pw::ParticleSystem& p) {
        p.maxParticles = 10000;
        p.startLifetime = 1000.0f;
        p.startSpeed = 3.0f;
        p.coneAngle = 30.0f;
    });
    cloud.Emit(live);
    cloud.Simulate(0.5f);
    auto& follow = pw::GameObject::Create("CameraScript").AddComponent<CameraScript>([&](CameraScript& c) { c.VapeSmoke = &cloud; });
    for (auto _ : state) {
        follow.RefreshParticles();
        benchmark::DoNotOptimize(follow.FurthestParticle);
    }
    state.SetItemsProcessed(state.iterations() * live);
    pw::Engine::Instance().Reset();
}
BENCHMARK(BM_RefreshParticles)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace
