#include "screens/RaceScreen.h"

#include <memory>
#include <string>
#include <tuple>

#include "core/BasicSceneManager.h"
#include "home/EventSystem_2.h"
#include "modes/CollObj_ParticleTrigger.h"
#include "modes/Data_MapDataManager.h"
#include "modes/Data_MapProgressInfo.h"
#include "modes/Data_Map_Race.h"
#include "modes/DistanceCounter.h"
#include "modes/MoveObject.h"
#include "modes/ObjectPooler.h"
#include "modes/ParallaxBackground.h"
#include "modes/RaceGameModeManager.h"
#include "modes/SpawnObject.h"
#include "modes/UI_RewardWindow_Race.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/ParticleSystem.h"
#include "platform/gfx/SpriteRenderer.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/NumberFormat.h"
#include "platform/runtime/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Theme.h"
#include "platform/ui/UIBuilder.h"
#include "platform/ui/UIWiring.h"
#include "screens/HomeScreen.h"
#include "screens/MapRunScreen.h"
#include "screens/RewardWindow.h"
#include "screens/RunResultWindow.h"
#include "screens/VapingViews.h"
#include "vaping/CameraScript.h"
#include "vaping/VapingTurn.h"

using pw::GameObject;
using pw::Image;
using pw::RectTransform;
using pw::Text;
using pw::Theme;
using pw::UIBuilder;

namespace {

constexpr int kCanvasOrder = 5;
constexpr float kGroundY = -0.5f;
constexpr float kCameraFollowRate = 4.0f;
constexpr float kCameraHeight = -0.7f;
// Far layers drift past slower than the track: the mountains keep 60 % of the camera's pace.
constexpr float kMountainPace = 0.6f;
constexpr float kMountainWidth = 30.0f;
constexpr float kSkyPace = 0.3f;
constexpr float kSkyCloudSpacing = 2.5f;
constexpr float kSkyCloudLow = 5.0f;
constexpr float kSkyCloudRise = 2.5f;
// The trees along the track, one place every so many units, shown only near the view.
constexpr float kTreeSpacing = 9.0f;
constexpr int kTreesPooled = 4;
// The trigger areas that travel with the camera: the spawning one covers the view and some way
// ahead of it, the removing one lies behind its left edge.
constexpr float kSpawnAreaLeft = -5.0f;
constexpr float kSpawnAreaRight = 9.0f;
constexpr float kRemoveAreaX = -8.0f;
// The line's trigger reaches some way past it and far up, so that a fast particle cannot step over
// it and a cloud aimed high still crosses.
constexpr float kLineDepth = 4.0f;
constexpr float kLineReach = 400.0f;

pw::SpriteRenderer& WorldSprite(pw::Transform* parent, const std::string& name, const std::string& art, pw::Vector2 size,
                                pw::Vector3 position, int order) {
    GameObject& object = GameObject::Create(name, parent);
    object.transform().localPosition = position;
    return object.AddComponent<pw::SpriteRenderer>([&](pw::SpriteRenderer& s) {
        s.sprite = {art};
        s.size = size;
        s.sortingOrder = order;
    });
}

pw::BoxCollider2D& TriggerArea(GameObject& object, pw::Vector2 size, pw::Vector2 offset = {}) {
    return object.AddComponent<pw::BoxCollider2D>([&](pw::BoxCollider2D& box) {
        box.size = size;
        box.offset = offset;
        box.isTrigger = true;
    });
}

// The finish line: a checkered banner on the ground with the trigger the cloud's particles report.
GameObject& BuildFinishLine() {
    GameObject& line = GameObject::Create(RaceScreen::kFinishLineTag);
    line.tag = RaceScreen::kFinishLineTag;
    line.transform().localPosition = {0.0f, kGroundY + 2.4f, 0.0f};
    line.AddComponent<pw::SpriteRenderer>([](pw::SpriteRenderer& s) {
        s.sprite = {"Art/Race/finish_line.svg"};
        s.size = {1.2f, 4.8f};
        s.sortingOrder = 1;
    });
    TriggerArea(line, {kLineDepth, kLineReach}, {kLineDepth * 0.5f, kLineReach * 0.5f - 2.4f});
    return line;
}

// Hills in a row up to the line, far mountains that keep pace with the camera, birds crossing the
// sky, and trees that the trigger areas travelling with the camera take from a pool and give back.
void BuildScenery(const VapingViews::Built& player, int distance, RaceGameModeManager& race) {
    GameObject& row = GameObject::Create("Backgrounds");
    GameObject& hills = WorldSprite(&row.transform(), "Template_Background", "Art/Race/hills.svg",
                                    {RaceGameModeManager::kBackgroundStep + 0.1f, 4.0f}, {0.0f, kGroundY + 1.7f, 0.0f}, -2)
                            .gameObject();
    hills.SetActive(false);
    // The first piece: the row's copies start one step to the right.
    GameObject& first = GameObject::Instantiate(hills, &row.transform());
    first.SetActive(true);
    race.Template_Background = pw::Ref<GameObject>(&hills);
    race.parent_background = pw::Ref<GameObject>(&row);

    GameObject& far = GameObject::Create("Mountains");
    far.AddComponent<ParallaxBackground>([](ParallaxBackground& p) {
        p.speed = kMountainPace;
        p.isLinkedToCamera = true;
    });
    const int mountains = static_cast<int>((1.0f - kMountainPace) * static_cast<float>(distance) / kMountainWidth) + 3;
    for (int i = -1; i < mountains; ++i) {
        WorldSprite(&far.transform(), "Mountain", "Art/Race/mountains.svg", {kMountainWidth + 0.05f, 10.0f},
                    {static_cast<float>(i) * kMountainWidth, kGroundY + 4.0f, 0.0f}, -3);
    }

    // Small clouds scattered high over the track, so that a cloud blown upwards still sees the sky
    // pass by.
    GameObject& sky = GameObject::Create("SkyClouds");
    sky.AddComponent<ParallaxBackground>([](ParallaxBackground& p) {
        p.speed = kSkyPace;
        p.isLinkedToCamera = true;
    });
    for (int i = 0; static_cast<float>(i) * kSkyCloudSpacing < static_cast<float>(distance) + 20.0f; ++i) {
        const float height = kSkyCloudLow + static_cast<float>((i * 5) % 13) * kSkyCloudRise;
        pw::SpriteRenderer& puff = WorldSprite(&sky.transform(), "SkyCloud", "Art/UI/cloud.svg", {2.4f, 1.5f},
                                               {static_cast<float>(i) * kSkyCloudSpacing, height, 0.0f}, -4);
        puff.color = {1, 1, 1, 0.75f};
    }

    for (const auto& [x, y, pace] : {std::tuple{9.0f, 3.6f, 0.9f}, std::tuple{24.0f, 4.6f, 0.6f}}) {
        GameObject& bird = WorldSprite(nullptr, "Bird", "Art/Race/bird.svg", {0.9f, 0.45f}, {x, y, 0.0f}, 1).gameObject();
        bird.AddComponent<MoveObject>([pace = pace](MoveObject& m) {
            m.speed = {pace, 0.1f};
            m.direction = {-1.0f, 0.2f};
            m.currentlyMoving = true;
        });
    }

    GameObject& tree = WorldSprite(nullptr, "Tree", "Art/Race/tree.svg", {1.3f, 2.2f}, {}, -1).gameObject();
    tree.SetActive(false);
    GameObject& poolHost = GameObject::Create("ObjectPooler");
    poolHost.AddComponent<ObjectPooler>([&](ObjectPooler& p) { p.itemsToPool.emplace_back(pw::Ref<GameObject>(&tree), kTreesPooled, true); });
    for (float x = kTreeSpacing * 0.5f; x < static_cast<float>(distance) + kSpawnAreaRight; x += kTreeSpacing) {
        GameObject& place = GameObject::Create("TreeSpot");
        place.transform().localPosition = {x, kGroundY + 1.1f, 0.0f};
        TriggerArea(place, {0.4f, 0.4f});
        place.AddComponent<SpawnObject>();
    }
    if (pw::Camera* camera = player.camera.Get()) {
        for (const auto& [name, tag, left, right] :
             {std::tuple{"Area_Spawn", SpawnObject::kSpawnTag, kSpawnAreaLeft, kSpawnAreaRight},
              std::tuple{"Area_Remove", SpawnObject::kRemoveTag, kRemoveAreaX - 0.5f, kRemoveAreaX + 0.5f}}) {
            GameObject& area = GameObject::Create(name, &camera->transform());
            area.tag = tag;
            TriggerArea(area, {right - left, 60.0f}, {(left + right) * 0.5f, 0.0f});
        }
    }
}

Text& HudLabel(pw::Transform& parent, const std::string& name, const std::string& text, float size, pw::Color colour,
               pw::Vector2 anchor, pw::Vector2 box, pw::Vector2 at, pw::TextAlignment align = pw::TextAlignment::Center) {
    Text& label = UIBuilder::CreateLabel(parent, name, text, size, colour, align);
    label.bold = true;
    label.autoSize = true;
    label.fontSizeMin = 14;
    label.raycastTarget = false;
    RectTransform::Of(label.gameObject()).Place(anchor, box, at);
    return label;
}

Image& Icon(pw::Transform& parent, const std::string& name, const std::string& art, pw::Vector2 at) {
    Image& icon = UIBuilder::CreatePanel(parent, name, {1, 1, 1, 1}, 0.0f);
    icon.sprite = {art};
    icon.preserveAspect = true;
    icon.raycastTarget = false;
    RectTransform::Of(icon.gameObject()).Place({0, 0}, {36, 36}, at);
    return icon;
}

// The race's readings along the top, beside the back button: the clock, the distance come against
// the line's, and the best time to beat.
void BuildHud(pw::Transform& canvas, const Data_Map_Race* map, RaceGameModeManager& race, DistanceCounter& counter) {
    Image& hud = UIBuilder::CreatePanel(canvas, "Hud_Race", WithAlpha(Theme::Panel, 0.88f), Theme::SmallRadius);
    hud.raycastTarget = false;
    RectTransform::Of(hud.gameObject()).Place({1, 0}, {380, 128}, {-16, 16});
    Icon(hud.transform(), "Icon_Time", "Art/Race/stopwatch.svg", {14, 12});
    race.timeTxt = pw::Ref<Text>(&HudLabel(hud.transform(), "Text_Time", "0.00", Theme::TitleSize - 8, Theme::Text, {0, 0},
                                           {110, 40}, {56, 10}, pw::TextAlignment::Right));
    HudLabel(hud.transform(), "Text_TimeUnit", "s", Theme::SmallSize, Theme::TextMuted, {0, 0}, {24, 36}, {170, 14},
             pw::TextAlignment::Left);
    const std::string best = map && map->highscore > 0.0f ? "Best " + pw::NumberFormat::Fixed(map->highscore, 2) + " s" : "No best time yet";
    HudLabel(hud.transform(), "Text_Best", best, Theme::SmallSize, Theme::Gold, {1, 0}, {160, 36}, {-14, 14}, pw::TextAlignment::Right);

    Icon(hud.transform(), "Icon_Finish", "Art/Race/flag.svg", {14, 64});
    GameObject& sliderObject = UIBuilder::CreateNode(hud.transform(), "Slider_Distance");
    RectTransform::Of(sliderObject).Place({0, 0}, {150, 18}, {60, 74});
    pw::Slider& slider = sliderObject.AddComponent<pw::Slider>([](pw::Slider& s) { s.fillColor = Theme::Secondary; });
    slider.SetMaxValue(map ? static_cast<float>(map->distance) : 1.0f);
    race.slider_Distance = pw::Ref<pw::Slider>(&slider);
    counter.Text_Distance = pw::Ref<Text>(&HudLabel(hud.transform(), "Text_Distance", "0.0", Theme::BodySize, Theme::Text, {1, 0},
                                                    {80, 36}, {-74, 64}, pw::TextAlignment::Right));
    HudLabel(hud.transform(), "Text_DistanceGoal", "/ " + std::to_string(map ? map->distance : 0) + " m", Theme::SmallSize,
             Theme::TextMuted, {1, 0}, {64, 36}, {-6, 66}, pw::TextAlignment::Left);
}

} // namespace

void RaceScreen::Build(pw::Scene&, const GameData& data, BasicSceneManager& sceneManager) {
    if (data.progress) data.progress->Reset();
    const auto* map = data.maps ? dynamic_cast<const Data_Map_Race*>(data.maps->selectedMap.get()) : nullptr;

    GameObject& canvas = UIBuilder::CreateCanvas("Canvas_Race", kCanvasOrder);
    const MapRunScreen::Turn run =
        MapRunScreen::BuildTurn(canvas, data, sceneManager,
                                {"Window_LeaveRace", "Leave the race?",
                                 "This race is lost: what you poured and the charge you spent stay spent."});
    const VapingViews::Built& player = run.player;

    GameObject& raceObject = GameObject::Create("Race");
    GameObject& line = BuildFinishLine();
    RaceGameModeManager& race = raceObject.AddComponent<RaceGameModeManager>([&](RaceGameModeManager& r) {
        r.Data_mapManager = data.maps;
        r.camScript = player.cloudCamera;
        r.mapProgressData = data.progress;
        r.FinishLine = pw::Ref<GameObject>(&line);
    });
    GameObject& distanceLine =
        WorldSprite(nullptr, "DistanceLine", "Art/Race/distance_line.svg", {0.12f, 3.0f}, {0.0f, kGroundY + 1.5f, 0.0f}, 1).gameObject();
    DistanceCounter& counter = raceObject.AddComponent<DistanceCounter>([&](DistanceCounter& d) {
        d.DistanceLine = pw::Ref<GameObject>(&distanceLine);
        d.Script_Camera = player.cloudCamera;
        d.Data_MapProgress = data.progress;
        d.Camera = player.camera ? pw::Ref<GameObject>(&player.camera->gameObject()) : pw::Ref<GameObject>();
    });
    counter.ResetPos();
    BuildScenery(player, map ? map->distance : 0, race);
    BuildHud(canvas.transform(), map, race, counter);

    // The result card: the time against the best on a finished race, "Game Over" on a failed one; a
    // level that its XP brings opens over it.
    const pw::Ref<UI_RewardWindow_Race> result = RunResultWindow::BuildRace(canvas, data);
    RewardWindow::Build(canvas, data);
    const pw::Ref<RaceGameModeManager> raceRef(&race);
    canvas.AddComponent<pw::UIWiring>().Call("CrossedFinishLine", [result] {
        if (UI_RewardWindow_Race* r = result.Get()) {
            r->ReachedFinishline();
            RunResultWindow::Open(*r);
        }
    });

    // The cloud's particles tell the line they reached it.
    if (pw::ParticleSystem* cloud = player.cloud.Get()) {
        cloud->collisionTags = {kFinishLineTag};
        cloud->gameObject().AddComponent<CollObj_ParticleTrigger>().Action_OnCollide.AddListener(
            [raceRef] {
                if (RaceGameModeManager* r = raceRef.Get()) r->EndRace();
            });
    }
    // The clock starts with the first release of the cloud.
    const auto released = std::make_shared<bool>(false);
    if (EventSystem_2* exhaleHold = canvas.FindDeep(VapingViews::kExhaleButton)->GetComponent<EventSystem_2>()) {
        exhaleHold->PointerUp.AddListener([raceRef, released] {
            if (*released) return;
            *released = true;
            if (RaceGameModeManager* r = raceRef.Get()) r->StartRace();
        });
    }
    if (VapingTurn* turn = player.turn.Get()) {
        turn->onGameOverClosed.AddListener([] { pw::SceneManager::LoadScene(HomeScreen::kBuildIndex); });
        // The cloud has gone: short of the line, the race is lost, and its clock stops where the
        // cloud faded.
        turn->onTurnFinished.AddListener([raceRef, result] {
            RaceGameModeManager* r = raceRef.Get();
            UI_RewardWindow_Race* window = result.Get();
            if (!r || !window || !r->raceIsHappening) return;
            r->raceIsHappening = false;
            RunResultWindow::Open(*window);
        });
        // A race cloud is fast, and one aimed high climbs: the camera keeps pace along and up.
        // It also looks on from a little higher than the duel's, so that the aim arrow stays clear of
        // the readings along the top.
        if (CameraScript* camera = player.cloudCamera.Get()) {
            camera->followRate = kCameraFollowRate;
            camera->followHeight = true;
            camera->camYPos = kCameraHeight;
            pw::Transform& eye = camera->transform();
            eye.SetPosition({eye.position().x, kCameraHeight, eye.position().z});
        }
    }
    MapRunScreen::Begin(canvas.transform(), run);
}
