#include <benchmark/benchmark.h>

#include "modes/ExhaledCloudAmount.h"
#include "platform/gfx/ParticleSystem.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"

namespace {

// A cloud of `count` live particles that stay alive for the whole run.
pw::ParticleSystem& LiveCloud(const char* name, int count) {
    pw::ParticleSystem& cloud = pw::GameObject::Create(name).AddComponent<pw::ParticleSystem>();
    cloud.maxParticles = count;
    cloud.startLifetime = 1.0e6f;
    cloud.startColor = {0, 0, 0, 0.6f};
    cloud.Emit(count);
    return cloud;
}

// One measurement of one cloud: the sample's opacity read back and averaged. The sample stays at
// 1000 records, so 10k particles should cost about what 1k do.
void BM_ReturnCloudAmount(benchmark::State& state) {
    pw::Engine::Instance().Reset();
    pw::ParticleSystem& cloud = LiveCloud("Cloud", static_cast<int>(state.range(0)));
    ExhaledCloudAmount& measure = pw::GameObject::Create("Measure").AddComponent<ExhaledCloudAmount>();
    const pw::Ref<pw::ParticleSystem> smoke(&cloud);
    for (auto _ : state) benchmark::DoNotOptimize(measure.ReturnCloudAmount(smoke));
    state.counters["particles"] = static_cast<double>(state.range(0));
    pw::Engine::Instance().Reset();
}
BENCHMARK(BM_ReturnCloudAmount)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace
