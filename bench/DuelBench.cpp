#include <benchmark/benchmark.h>

#include "modes/Data_MapDataManager.h"
#include "modes/ExhaledCloudAmount.h"
#include "platform/gfx/ParticleSystem.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/SceneManager.h"
#include "screens/DuelScreen.h"
#include "screens/GameData.h"
#include "screens/ScreenStartup.h"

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

namespace {

// A whole headless frame of the duel screen while both clouds drift at 10,000 live particles each
// and are measured. Goal: under 2 ms of simulation per frame.
void BM_DuelFrameWithTwoFullClouds(benchmark::State& state) {
    pw::Engine::Instance().Reset();
    pw::Resources::UnloadAll();
    pw::Resources::SetContentRoot(PUFFWORKS_CONTENT_DIR);
    const GameData data = GameData::Load();
    data.maps->Warmup();
    for (const auto& map : data.maps->allMaps) {
        if (map->key == "duel_backyard") data.maps->SetSelectedMap(map);
    }
    ScreenStartup::Register(DuelScreen::kBuildIndex, "Duel", data, DuelScreen::Build);
    pw::SceneManager::LoadSceneNow(DuelScreen::kBuildIndex);
    pw::Engine::Instance().Step(1.0f / 60.0f);
    ExhaledCloudAmount* measure = nullptr;
    for (const auto& root : pw::SceneManager::ActiveScene().RootObjects()) {
        if (pw::GameObject* duel = root->FindDeep("Duel")) measure = duel->GetComponent<ExhaledCloudAmount>();
    }
    if (!measure) return state.SkipWithError("no duel screen");
    for (pw::ParticleSystem* cloud : {measure->smoke_player.Get(), measure->smoke_bot.Get()}) {
        cloud->maxParticles = 10000;
        cloud->startLifetime = 1.0e6f;
        cloud->Emit(10000);
    }
    measure->StartUpdatingSlider();
    for (auto _ : state) pw::Engine::Instance().Step(1.0f / 60.0f);
    state.counters["live"] = measure->smoke_player->particleCount() + measure->smoke_bot->particleCount();
    pw::Engine::Instance().Reset();
    pw::Resources::UnloadAll();
}
BENCHMARK(BM_DuelFrameWithTwoFullClouds)->Unit(benchmark::kMillisecond);

} // namespace
