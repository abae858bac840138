/*
 * Measures the simulation time of one exploration frame under a heavy load, without drawing.
 * BigWorld stretches the meadow's layout into a larger world, which is registered as a template
 * under kBenchWorld and reached through a copy of the meadow map that names it. The benchmark
 * loads the real screen with that map, fills its cloud, starts the camera and then times engine
 * steps alone. Engine, resources, templates and the tap flag are shared by the whole process, so
 * they are reset around the run.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "modes/BackgroundObject.h"
#include "modes/Data_MapDataManager.h"
#include "modes/Data_Map_Explore.h"
#include "modes/MapBotBehaviour.h"
#include "modes/ObjectTemplates.h"
#include "platform/gfx/ParticleSystem.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/SceneManager.h"
#include "rewards/Data_Collectibles.h"
#include "screens/ExploreScreen.h"
#include "screens/ExploreWorldBuilder.h"
#include "screens/ExploreWorldLayout.h"
#include "screens/GameData.h"
#include "screens/ScreenStartup.h"
#include "vaping/CameraScript.h"

#include "BigCloud.h"

namespace {

// The map's template_world, the registered template and the layout's templatePath must all carry
// this same name, or the screen would not find the bench world.
constexpr const char* kBenchWorld = "Prefabs/Worlds/World_Bench";

// The meadow's objects and characters repeated along the flight until there are `objects` and
// `characters` of them, a step apart.
ExploreWorldLayout BigWorld(int objects, int characters) {
    const auto meadow = pw::Resources::Load<ExploreWorldLayout>("Maps/Worlds/World_Meadow");
    ExploreWorldLayout world;
    world.templatePath = kBenchWorld;
    for (int i = 0; i < objects; ++i) {
        // The modulo starts again from the first object when the meadow's list runs out, so that
        // list must not be empty. The index added to the name tells the copies apart.
        ExploreWorldLayout::Thing& thing = world.objects.emplace_back(meadow->objects[i % meadow->objects.size()]);
        thing.name += "_" + std::to_string(i);
        thing.x = 2.0f + static_cast<float>(i) * 0.6f;
    }
    for (int i = 0; i < characters; ++i) {
        ExploreWorldLayout::Character& character = world.characters.emplace_back(meadow->characters[i % meadow->characters.size()]);
        character.look.name += "_" + std::to_string(i);
        // Wider steps let few characters cover the same stretch: 20 of them reach x = 117, and 200
        // objects reach x = 121.4.
        character.look.x = 3.0f + static_cast<float>(i) * 6.0f;
    }
    return world;
}

// A whole headless frame of the exploration screen in mid-flight: the cloud at 10,000 live particles
// followed by the camera and the distance counter, over a world of 200 tappable objects and 20
// characters acting out their tables, taps counting. Goal: under 2 ms of simulation per frame.
void BM_ExploreFrameWithFullCloud(benchmark::State& state) {
    // The library may call this function several times while it settles on an iteration count, so
    // each call starts from a clean engine.
    pw::Engine::Instance().Reset();
    pw::Resources::UnloadAll();
    pw::Resources::SetContentRoot(PUFFWORKS_CONTENT_DIR);
    const GameData data = GameData::Load();
    data.maps->Warmup();
    data.collectibles->Warmup();
    // A copy, so that the loaded map resource keeps its own world.
    auto map = std::make_shared<Data_Map_Explore>(*pw::Resources::Load<Data_Map_Explore>("Maps/Explore/Map_Explore_1_Meadow"));
    map->template_world = kBenchWorld;
    data.maps->SetSelectedMap(map);
    ScreenStartup::Register(ExploreScreen::kBuildIndex, "Explore", data, [](pw::Scene& scene, const GameData& d, BasicSceneManager& m) {
        ObjectTemplates::Register(kBenchWorld, ExploreWorldBuilder::BuildWorldTemplate(BigWorld(200, 20)));
        ExploreScreen::Build(scene, d, m);
    });
    pw::SceneManager::LoadSceneNow(ExploreScreen::kBuildIndex);
    pw::Engine::Instance().Step(1.0f / 60.0f);

    // The cloud and camera are the first ones found among the scene's root objects, while the
    // counts add up over all roots.
    pw::ParticleSystem* cloud = nullptr;
    CameraScript* camera = nullptr;
    int objects = 0, characters = 0;
    for (const auto& root : pw::SceneManager::ActiveScene().RootObjects()) {
        if (!cloud) cloud = root->GetComponentInChildren<pw::ParticleSystem>();
        if (!camera) camera = root->GetComponentInChildren<CameraScript>();
        objects += static_cast<int>(root->GetComponentsInChildren<BackgroundObject>().size());
        characters += static_cast<int>(root->GetComponentsInChildren<MapBotBehaviour>().size());
    }
    if (!cloud || !camera) return state.SkipWithError("no exploration screen");
    FillAsBigCloud(*cloud);
    camera->StartMoving();
    BackgroundObject::interactable = true;
    // Only these steps are timed. Loading, building the world and the first frame happen before
    // the loop.
    for (auto _ : state) pw::Engine::Instance().Step(1.0f / 60.0f);
    state.counters["live"] = cloud->particleCount();
    // Characters carry a BackgroundObject too and were counted in both sums: 220 found less 20
    // characters gives 200 plain objects.
    state.counters["objects"] = objects - characters;
    state.counters["characters"] = characters;
    BackgroundObject::interactable = false;
    ObjectTemplates::Clear();
    pw::Engine::Instance().Reset();
    pw::Resources::UnloadAll();
}
BENCHMARK(BM_ExploreFrameWithFullCloud)->Unit(benchmark::kMillisecond);

} // namespace
