#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/Data_InventoryManager.h"
#include "core/Data_Vape.h"
#include "core/Item_Coil.h"
#include "core/Item_Cotton.h"
#include "core/Item_Liquid.h"
#include "core/Item_Tank.h"
#include "core/Item_Wire.h"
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
#include "progression/Data_Skill.h"
#include "progression/Data_SkillManager.h"
#include "screens/DuelScreen.h"
#include "screens/GameData.h"
#include "screens/ScreenStartup.h"
#include "vaping/VapingManager.h"

#include "BigCloud.h"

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

// Both clouds big, and measured every frame.
void FillBothClouds(ExhaledCloudAmount& measure) {
    for (pw::ParticleSystem* cloud : {measure.smoke_player.Get(), measure.smoke_bot.Get()}) FillAsBigCloud(*cloud);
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
// renderer at 540 x 960; "frame_ms" is the whole drawn frame, "sim_ms" the step alone and "draw_ms"
// the drawing.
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
    state.counters["frame_ms"] = (simulate + draw) * 1e3 / frames;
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

// The strongest vape the content allows, by the game's own performance sums, with every skill at
// its highest level.
struct StrongestBuild {
    int skillDisp = 0, skillSpeed = 0, skillAmount = 0;
    float perfDisp = 0.0f, perfSpeed = 0.0f, perfAmount = 0.0f;
};

float TotalPerformance(const Data_Vape& vape) { return vape.GetPerf_Speed() + vape.GetPerf_Amount() + vape.GetPerf_Dispers(); }

int MaxLevel(const Data_SkillManager& skills, std::string_view key) {
    const auto skill = skills.GetSkillFromType(key);
    if (!skill) throw std::runtime_error("no skill '" + std::string(key) + "' in the content");
    return skill->max_level;
}

Data_Vape::ItemSlot& SlotOf(Data_Vape& vape, std::string_view key) {
    Data_Vape::ItemSlot* slot = vape.ItemSlots.Find(key);
    if (!slot) throw std::runtime_error("the vape slot template has no slot '" + std::string(key) + "'");
    return *slot;
}

// The item of `list` (of class Kind) with the highest `score`.
template <class Kind, class Score>
std::shared_ptr<Kind> BestBy(const std::vector<std::shared_ptr<Item>>& list, Score score) {
    std::shared_ptr<Kind> top;
    float topScore = 0.0f;
    for (const auto& item : list) {
        auto candidate = std::dynamic_pointer_cast<Kind>(item);
        if (!candidate) continue;
        if (const float s = score(*candidate); !top || s > topScore) {
            top = std::move(candidate);
            topScore = s;
        }
    }
    if (!top) throw std::runtime_error("no item to choose from");
    return top;
}

// Every mod with the batteries it opens and every tank with the coils or coil head it opens, each
// opened slot holding the best part of its kind (the one that adds most to the sums on its own) and
// the tank full of the best liquid; the pair with the highest sums in all wins. Catalogue coils are
// templates, so the coils are twisted from each wire perfectly and wicked with the best cotton.
StrongestBuild Strongest(const GameData& data) {
    Data_InventoryManager& items = *data.inventory;
    items.Warmup();
    data.skills->LoadResources_allSkills();
    const auto& slots = items.Template_vapeSlots;
    const auto kind = [&](std::string_view key) -> const Data_InventoryManager::ItemList& {
        const Data_InventoryManager::ItemList* list = items.allItems.Find(key);
        if (!list || list->empty()) throw std::runtime_error("no items of kind '" + std::string(key) + "' in the content");
        return *list;
    };
    const auto alone = [&](std::string_view slot) {
        return [&slots, slot](const Item& item) {
            Data_Vape vape("alone", slots);
            SlotOf(vape, slot).AsignItem(item.Clone());
            return TotalPerformance(vape);
        };
    };
    const auto cotton = BestBy<Item_Cotton>(kind("cotton"), [](const Item_Cotton& c) { return c.perf_speed + c.perf_amount + c.perf_disp; });
    std::vector<std::shared_ptr<Item>> coils;
    for (const auto& item : kind("wire")) {
        const auto wire = std::dynamic_pointer_cast<Item_Wire>(item);
        const auto model = wire ? std::dynamic_pointer_cast<Item_Coil>(items.GetItemFromTypeAndIndex("coil", wire->corespondingCoilIndex)) : nullptr;
        if (!model) continue;
        auto coil = std::make_shared<Item_Coil>(*model);
        coil->ApplyTwist(*wire, {}, 100.0f);
        coil->ApplyCotton(*cotton, 100.0f);
        coils.push_back(std::move(coil));
    }
    const auto battery = BestBy<Item>(kind("battery"), alone("battery_1"));
    const auto coil = BestBy<Item>(coils, alone("coil_1"));
    const auto head = BestBy<Item>(kind("coilhead"), alone("coilhead_1"));
    const auto liquid = BestBy<Item_Liquid>(kind("liquid"), [](const Item_Liquid& l) {
        return static_cast<float>(l.perf_speed + l.perf_amount + l.perf_dispers);
    });
    StrongestBuild strongest;
    float strongestSum = 0.0f;
    bool found = false;
    for (const auto& mod : kind("mod")) {
        for (const auto& item : kind("tank")) {
            // A copy, so the catalogue's tank stays empty.
            auto tank = std::make_shared<Item_Tank>(dynamic_cast<const Item_Tank&>(*item));
            tank->liquidAmount = tank->maxLiquidAmount;
            tank->liquidPerf_speed = static_cast<float>(liquid->perf_speed);
            tank->liquidPerf_amount = static_cast<float>(liquid->perf_amount);
            tank->liquidPerf_disp = static_cast<float>(liquid->perf_dispers);
            Data_Vape vape("strongest", slots);
            SlotOf(vape, "mod_1").AsignItem(mod);
            SlotOf(vape, "tank_1").AsignItem(tank);
            vape.RefreshSlotActiveStatus();
            for (auto& [key, slot] : vape.ItemSlots) {
                if (!slot.active || slot.item) continue;
                if (slot.slotType == ItemType::battery) slot.AsignItem(battery);
                else if (slot.slotType == ItemType::coil) slot.AsignItem(coil);
                else if (slot.slotType == ItemType::coilhead) slot.AsignItem(head);
            }
            const float sum = TotalPerformance(vape);
            if (found && sum <= strongestSum) continue;
            found = true;
            strongestSum = sum;
            strongest.perfDisp = vape.GetPerf_Dispers();
            strongest.perfSpeed = vape.GetPerf_Speed();
            strongest.perfAmount = vape.GetPerf_Amount();
        }
    }
    strongest.skillDisp = MaxLevel(*data.skills, "dispersion");
    strongest.skillSpeed = MaxLevel(*data.skills, "speed");
    strongest.skillAmount = MaxLevel(*data.skills, "capacity");
    return strongest;
}

// Against the champion in the arena, the strongest vape of the content (see Strongest) with the
// widest exhale and a full inhale, while both clouds stream at the rate and size their formulas
// give, after four seconds of blowing. Goal: under 8 ms drawn.
void BM_DuelFrameDrawnStrongestVapeAgainstChampion(benchmark::State& state) {
    std::string error;
    auto renderer = pw::SdlRenderer::Offscreen(540, 960, &error);
    if (!renderer) return state.SkipWithError(error.c_str());
    ExhaledCloudAmount* measure = OpenDuel("duel_arena");
    if (!measure) return state.SkipWithError("no duel screen");
    StrongestBuild vape;
    try {
        vape = Strongest(GameData::Load());
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return CloseDuel();
    }
    pw::ParticleSystem* player = measure->smoke_player.Get();
    VapingManager::ApplyValuesToSmoke(player, vape.skillDisp, vape.skillSpeed, vape.skillAmount, vape.perfDisp,
                                      vape.perfSpeed, vape.perfAmount, 400.0f, 74.0f);
    player->Play();
    if (BotManager_Duel* bot = measure->gameObject().GetComponent<BotManager_Duel>()) bot->Exhale();
    measure->StartUpdatingSlider();
    for (int i = 0; i < 240; ++i) pw::Engine::Instance().Step(1.0f / 60.0f);
    StepAndDraw(state, *renderer, *measure);
    state.counters["perf_disp"] = vape.perfDisp;
    state.counters["perf_speed"] = vape.perfSpeed;
    state.counters["perf_amount"] = vape.perfAmount;
    CloseDuel();
}
BENCHMARK(BM_DuelFrameDrawnStrongestVapeAgainstChampion)->Unit(benchmark::kMillisecond);

} // namespace
