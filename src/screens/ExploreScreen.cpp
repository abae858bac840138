#include "screens/ExploreScreen.h"

#include "core/BasicSceneManager.h"
#include "modes/Data_MapDataManager.h"
#include "modes/Data_MapProgressInfo.h"
#include "modes/Data_Map_Explore.h"
#include "modes/DistanceCounter.h"
#include "modes/EventCollectibleManager.h"
#include "modes/MapLoader.h"
#include "modes/UI_RewardWindow_Explore.h"
#include "home/EventSystem_2.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/SpriteRenderer.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/NumberFormat.h"
#include "platform/runtime/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Theme.h"
#include "platform/ui/UIBuilder.h"
#include "platform/ui/UIView.h"
#include "rewards/UIView_Reward.h"
#include "screens/ExploreWorldBuilder.h"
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
constexpr float kCameraFollowRate = 4.0f;

// The flight's reading along the top, beside the back button: how far the cloud has come, and the
// map's furthest flight to beat.
void BuildHud(pw::Transform& canvas, const Data_Map_Explore* map, DistanceCounter& counter) {
    Image& hud = UIBuilder::CreatePanel(canvas, "Hud_Explore", WithAlpha(Theme::Panel, 0.88f), Theme::SmallRadius);
    hud.raycastTarget = false;
    RectTransform::Of(hud.gameObject()).Place({1, 0}, {300, 96}, {-16, 16});
    Text& distance = MapRunScreen::Label(hud.transform(), "Text_Distance", "0.0", Theme::TitleSize - 6, Theme::Text, true);
    distance.alignment = pw::TextAlignment::Right;
    RectTransform::Of(distance.gameObject()).Place({0, 0}, {150, 48}, {14, 6});
    Text& unit = MapRunScreen::Label(hud.transform(), "Text_DistanceUnit", "m", Theme::BodySize, Theme::TextMuted);
    unit.alignment = pw::TextAlignment::Left;
    RectTransform::Of(unit.gameObject()).Place({0, 0}, {40, 40}, {170, 12});
    const std::string best = map && map->highscore > 0.0f ? "Furthest " + pw::NumberFormat::Fixed(map->highscore, 1) + " m"
                                                          : "First flight here";
    Text& furthest = MapRunScreen::Label(hud.transform(), "Text_Furthest", best, Theme::SmallSize, Theme::Gold, true);
    RectTransform::Of(furthest.gameObject()).Place({0.5f, 1}, {270, 34}, {0, -8});
    for (Text* label : {&distance, &unit, &furthest}) label->raycastTarget = false;
    counter.Text_Distance = pw::Ref<Text>(&distance);
}

} // namespace

void ExploreScreen::Build(pw::Scene&, const GameData& data, BasicSceneManager& sceneManager) {
    if (data.progress) data.progress->Reset();
    // The flag is shared by every screen's objects, and a flight left halfway leaves it on: taps
    // count only once this flight's cloud is up.
    sceneManager.SetBackgroundInteractability(false);

    GameObject& canvas = UIBuilder::CreateCanvas("Canvas_Explore", kCanvasOrder);
    const MapRunScreen::Turn run =
        MapRunScreen::BuildTurn(canvas, data, sceneManager,
                                {"Window_LeaveExplore", "Leave the flight?",
                                 "This turn is lost: what you poured and the charge you spent stay spent. What you "
                                 "collected stays yours."});
    const VapingViews::Built& player = run.player;

    // The world of the selected map stands on the ground, from the cloud's start onwards.
    ExploreWorldBuilder::RegisterWorlds();
    GameObject& place = GameObject::Create("MapPlace");
    place.transform().localPosition = {0, VapingViews::kGroundLine, 0};
    place.AddComponent<MapLoader>([&](MapLoader& loader) {
        loader.data_mapManager = data.maps;
        loader.mapPlace = &place;
        loader.worldCam = player.camera;
    });
    if (place.transform().childCount() > 0) ExploreWorldBuilder::WireWorld(place.transform().GetChild(0)->gameObject());
    GameObject& flight = GameObject::Create("Collectibles");
    flight.AddComponent<EventCollectibleManager>().Template_CollectibleObj = &ExploreWorldBuilder::BuildCollectibleTemplate();

    // How far the cloud has come: a post in the world where the furthest puff got to, and the number.
    GameObject& line = GameObject::Create("DistanceLine");
    line.transform().localPosition = {0, VapingViews::kGroundLine + 1.5f, 0};
    line.AddComponent<pw::SpriteRenderer>([](pw::SpriteRenderer& s) {
        s.sprite = {"Art/Race/distance_line.svg"};
        s.size = {0.12f, 3.0f};
        s.sortingOrder = 1;
    });
    DistanceCounter& counter = flight.AddComponent<DistanceCounter>([&](DistanceCounter& d) {
        d.DistanceLine = &line;
        d.Script_Camera = player.cloudCamera;
        d.Data_MapProgress = data.progress;
        d.Camera = player.camera ? pw::Ref<GameObject>(&player.camera->gameObject()) : pw::Ref<GameObject>();
    });
    counter.ResetPos();
    BuildHud(canvas.transform(), data.maps ? dynamic_cast<const Data_Map_Explore*>(data.maps->selectedMap.get()) : nullptr,
             counter);

    // The flight ends on the result card; a level its XP reaches opens over it, and the card's
    // "Continue" goes home.
    const pw::Ref<UI_RewardWindow_Explore> result = RunResultWindow::BuildExplore(canvas, data);
    const pw::Ref<UIView_Reward> reward = RewardWindow::Build(canvas, data);
    if (UIView_Reward* window = reward.Get()) {
        window->gameObject().GetComponent<pw::UIView>()->onShown.AddListener([reward] {
            if (UIView_Reward* w = reward.Get()) w->A_EnableAllSlotsSeparately();
        });
    }

    // The world can be tapped from the moment the cloud leaves the vape until it has gone.
    const pw::Ref<BasicSceneManager> scene(&sceneManager);
    const auto interactable = [scene](bool on) {
        if (BasicSceneManager* s = scene.Get()) s->SetBackgroundInteractability(on);
    };
    if (EventSystem_2* exhaleHold = canvas.FindDeep(VapingViews::kExhaleButton)->GetComponent<EventSystem_2>()) {
        exhaleHold->PointerUp.AddListener([interactable] { interactable(true); });
    }
    // The camera keeps pace with the cloud's front, so the objects it is passing are the ones in view.
    if (CameraScript* camera = player.cloudCamera.Get()) camera->followRate = kCameraFollowRate;
    if (VapingTurn* turn = player.turn.Get()) {
        turn->onTurnFinished.AddListener([interactable, result] {
            interactable(false);
            if (UI_RewardWindow_Explore* window = result.Get()) RunResultWindow::Open(*window);
        });
        turn->onGameOverClosed.AddListener([] { pw::SceneManager::LoadScene(HomeScreen::kBuildIndex); });
    }
    MapRunScreen::Begin(canvas.transform(), run);
}
