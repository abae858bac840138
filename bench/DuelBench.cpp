#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "modes/BotManager_Duel.h"
#include "modes/Data_MapDataManager.h"
#include "modes/ExhaledCloudAmount.h"
#include "platform/gfx/ParticleSystem.h"
#include "platform/gfx/SdlRenderer.h"
#include "platform/gfx/WorldRenderer.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/SceneManager.h"
#include "platform/ui/Theme.h"
#include "platform/ui/UIRoot.h"
#include "screens/DuelScreen.h"
#include "screens/GameData.h"
#include "screens/ScreenStartup.h"
#include "vaping/VapingManager.h"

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

// The duel screen of the map `key`, stepped to its first frame.
ExhaledCloudAmount* OpenDuel(const std::string& key = "duel_backyard") {
    pw::Engine::Instance().Reset();
    pw::Resources::UnloadAll();
    pw::Resources::SetContentRoot(PUFFWORKS_CONTENT_DIR);
    const GameData data = GameData::Load();
    data.maps->Warmup();
    for (const auto& map : data.maps->allMaps) {
        if (map->key == key) data.maps->SetSelectedMap(map);
    }
    ScreenStartup::Register(DuelScreen::kBuildIndex, "Duel", data, DuelScreen::Build);
    pw::SceneManager::LoadSceneNow(DuelScreen::kBuildIndex);
    pw::Engine::Instance().Step(1.0f / 60.0f);
    for (const auto& root : pw::SceneManager::ActiveScene().RootObjects()) {
        if (pw::GameObject* duel = root->FindDeep("Duel")) return duel->GetComponent<ExhaledCloudAmount>();
    }
    return nullptr;
}

// Both clouds at 10,000 live particles that stay for the run, spread and sized as big clouds are
// after a strong exhale, and measured every frame.
void FillBothClouds(ExhaledCloudAmount& measure) {
    for (pw::ParticleSystem* cloud : {measure.smoke_player.Get(), measure.smoke_bot.Get()}) {
        cloud->maxParticles = 10000;
        cloud->startLifetime = 1.0e6f;
        cloud->startSize = 6.0f;
        cloud->startColor = {0, 0, 0, 0.8f};
        cloud->shapeRadius = 3.0f;
        cloud->Emit(10000);
    }
    measure.StartUpdatingSlider();
}

void CloseDuel() {
    pw::Engine::Instance().Reset();
    pw::Resources::UnloadAll();
}

// A whole headless frame of the duel screen while both clouds drift at 10,000 live particles each
// and are measured. Goal: under 2 ms of simulation per frame.
void BM_DuelFrameWithTwoFullClouds(benchmark::State& state) {
    ExhaledCloudAmount* measure = OpenDuel();
    if (!measure) return state.SkipWithError("no duel screen");
    FillBothClouds(*measure);
    for (auto _ : state) pw::Engine::Instance().Step(1.0f / 60.0f);
    state.counters["live"] = measure->smoke_player->particleCount() + measure->smoke_bot->particleCount();
    CloseDuel();
}
BENCHMARK(BM_DuelFrameWithTwoFullClouds)->Unit(benchmark::kMillisecond);

// Steps and draws frames of the open duel as the window does, world and UI, with the software
// renderer at 540 x 960; "sim_ms" is the step alone, "draw_ms" the drawing.
void StepAndDraw(benchmark::State& state, pw::Renderer& renderer, const ExhaledCloudAmount& measure) {
    using Clock = std::chrono::steady_clock;
    double simulate = 0.0, draw = 0.0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        pw::Engine::Instance().Step(1.0f / 60.0f);
        const auto t1 = Clock::now();
        pw::Color background = pw::Theme::Background;
        pw::WorldRenderer::Background(background);
        renderer.BeginFrame(background);
        pw::WorldRenderer::Draw(renderer);
        pw::UIRoot::Draw(renderer);
        renderer.EndFrame();
        const auto t2 = Clock::now();
        simulate += std::chrono::duration<double>(t1 - t0).count();
        draw += std::chrono::duration<double>(t2 - t1).count();
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["sim_ms"] = simulate * 1e3 / frames;
    state.counters["draw_ms"] = draw * 1e3 / frames;
    state.counters["live"] = measure.smoke_player->particleCount() + measure.smoke_bot->particleCount();
}

// The frame above, drawn. Goal: under 16 ms in all (aim: 8 ms).
void BM_DuelFrameDrawnWithTwoFullClouds(benchmark::State& state) {
    std::string error;
    auto renderer = pw::SdlRenderer::Offscreen(540, 960, &error);
    if (!renderer) return state.SkipWithError(error.c_str());
    ExhaledCloudAmount* measure = OpenDuel();
    if (!measure) return state.SkipWithError("no duel screen");
    FillBothClouds(*measure);
    StepAndDraw(state, *renderer, *measure);
    CloseDuel();
}
BENCHMARK(BM_DuelFrameDrawnWithTwoFullClouds)->Unit(benchmark::kMillisecond);

// Against the champion in the arena, a vape at the top of what the content offers (every skill at
// its highest level, performance 400 in each sum, the widest exhale and a full inhale) while both
// clouds stream at the rate and size their formulas give, after four seconds of blowing. Goal:
// under 8 ms drawn.
void BM_DuelFrameDrawnStrongestVapeAgainstChampion(benchmark::State& state) {
    std::string error;
    auto renderer = pw::SdlRenderer::Offscreen(540, 960, &error);
    if (!renderer) return state.SkipWithError(error.c_str());
    ExhaledCloudAmount* measure = OpenDuel("duel_arena");
    if (!measure) return state.SkipWithError("no duel screen");
    pw::ParticleSystem* player = measure->smoke_player.Get();
    VapingManager::ApplyValuesToSmoke(player, 10, 10, 10, 400.0f, 400.0f, 400.0f, 400.0f, 74.0f);
    player->Play();
    if (BotManager_Duel* bot = measure->gameObject().GetComponent<BotManager_Duel>()) bot->Exhale();
    measure->StartUpdatingSlider();
    for (int i = 0; i < 240; ++i) pw::Engine::Instance().Step(1.0f / 60.0f);
    StepAndDraw(state, *renderer, *measure);
    CloseDuel();
}
BENCHMARK(BM_DuelFrameDrawnStrongestVapeAgainstChampion)->Unit(benchmark::kMillisecond);

} // namespace
