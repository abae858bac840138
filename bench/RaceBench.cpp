#include <benchmark/benchmark.h>

#include <span>
#include <string>
#include <vector>

#include "modes/Data_MapDataManager.h"
#include "modes/Data_Map_Race.h"
#include "modes/RaceGameModeManager.h"
#include "platform/gfx/ParticleSystem.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/SceneManager.h"
#include "screens/GameData.h"
#include "screens/RaceScreen.h"
#include "screens/ScreenStartup.h"
#include "vaping/CameraScript.h"

namespace {

pw::GameObject* FindInScene(const std::string& name) {
    for (const auto& root : pw::SceneManager::ActiveScene().RootObjects()) {
        if (pw::GameObject* found = root->FindDeep(name)) return found;
    }
    return nullptr;
}

// A whole headless frame of the race screen with the clock and the distance slider running and the
// player's cloud at 10,000 live particles astride the finish line: half of them inside its trigger
// for the whole run, so every step tests every particle against it and none ever enters to end the
// scan early, and the camera reads them all every 0.01 s. Goal: under 2 ms of simulation per frame.
void BM_RaceFrameWithTheLinesTriggerAt10kParticles(benchmark::State& state) {
    pw::Engine::Instance().Reset();
    pw::Resources::UnloadAll();
    pw::Resources::SetContentRoot(PUFFWORKS_CONTENT_DIR);
    const GameData data = GameData::Load();
    data.maps->Warmup();
    const Data_Map_Race* race = nullptr;
    for (const auto& map : data.maps->allMaps) {
        if (map->key == "race_marathon") {
            data.maps->SetSelectedMap(map);
            race = dynamic_cast<const Data_Map_Race*>(map.get());
        }
    }
    ScreenStartup::Register(RaceScreen::kBuildIndex, "Race", data, RaceScreen::Build);
    pw::SceneManager::LoadSceneNow(RaceScreen::kBuildIndex);
    pw::Engine::Instance().Step(1.0f / 60.0f);
    pw::GameObject* cloudObject = FindInScene("PlayerCloud");
    pw::GameObject* raceObject = FindInScene("Race");
    pw::GameObject* cameraObject = FindInScene("Main Camera");
    if (!race || !cloudObject || !raceObject || !cameraObject) return state.SkipWithError("no race screen");
    pw::ParticleSystem& cloud = *cloudObject->GetComponent<pw::ParticleSystem>();
    constexpr int kCount = 10000;
    cloud.maxParticles = kCount;
    cloud.Emit(kCount);
    std::vector<pw::Particle> particles(kCount);
    const int n = cloud.GetParticles(particles);
    const float line = static_cast<float>(race->distance);
    for (int i = 0; i < n; ++i) {
        pw::Particle& p = particles[static_cast<std::size_t>(i)];
        // Rows on both sides of the line, half of them inside its trigger.
        p.position = {line - 1.0f + 2.0f * static_cast<float>(i % 100) / 100.0f, 1.0f + static_cast<float>(i / 100) * 0.05f, 0};
        p.velocity = {};
        p.remainingLifetime = p.startLifetime = 1.0e6f;
    }
    cloud.SetParticles(std::span<const pw::Particle>(particles.data(), static_cast<std::size_t>(n)));
    cloud.gravity = 0.0f;
    cameraObject->GetComponent<CameraScript>()->StartMoving();
    raceObject->GetComponent<RaceGameModeManager>()->StartRace();
    for (auto _ : state) pw::Engine::Instance().Step(1.0f / 60.0f);
    state.counters["live"] = cloud.particleCount();
    pw::Engine::Instance().Reset();
    pw::Resources::UnloadAll();
}
BENCHMARK(BM_RaceFrameWithTheLinesTriggerAt10kParticles)->Unit(benchmark::kMillisecond);

} // namespace
