#include "screens/ExploreScreen.h"

#include <memory>

#include "core/BasicSceneManager.h"
#include "modes/BackgroundObject.h"
#include "modes/Data_MapProgressInfo.h"
#include "modes/EventCollectibleManager.h"
#include "modes/MapLoader.h"
#include "platform/audio/AudioSource.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/SceneManager.h"
#include "platform/ui/UIBuilder.h"
#include "screens/ExploreWorldBuilder.h"
#include "screens/HomeScreen.h"
#include "screens/MapRunScreen.h"
#include "screens/VapingViews.h"
#include "home/EventSystem_2.h"
#include "vaping/Data_VapingSettings.h"
#include "vaping/VapingSounds.h"
#include "vaping/VapingTurn.h"

using pw::GameObject;
using pw::UIBuilder;

namespace {

constexpr int kCanvasOrder = 5;

} // namespace

void ExploreScreen::Build(pw::Scene&, const GameData& data, BasicSceneManager& sceneManager) {
    if (data.progress) data.progress->Reset();
    // The flag is shared by every screen's objects: taps count only once this flight's cloud is up.
    sceneManager.SetBackgroundInteractability(false);

    GameObject& canvas = UIBuilder::CreateCanvas("Canvas_Explore", kCanvasOrder);
    const bool hasBottle = data.inventory && MapRunScreen::ChooseBottle(*data.inventory);
    const VapingViews::Built player =
        VapingViews::Build(canvas.transform(), data, pw::Resources::Load<Data_VapingSettings>("Data/VapingSettings"));
    canvas.AddComponent<pw::AudioSource>([](pw::AudioSource& s) {
        s.clip = "ambience";
        s.loop = true;
        s.playOnAwake = true;
    });
    if (VapingTurn* turn = player.turn.Get()) turn->gameObject().AddComponent<VapingSounds>().turn = pw::Ref<VapingTurn>(turn);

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

    GameObject& drops = GameObject::Create("Collectibles");
    drops.AddComponent<EventCollectibleManager>().Template_CollectibleObj = &ExploreWorldBuilder::BuildCollectibleTemplate();

    const pw::Ref<BasicSceneManager> scene(&sceneManager);
    const auto interactable = [scene](bool on) {
        if (BasicSceneManager* s = scene.Get()) s->SetBackgroundInteractability(on);
    };
    MapRunScreen::WireLeaving(canvas.transform(), player, sceneManager,
                              {"Window_LeaveExplore", "Leave the flight?",
                               "This turn is lost: what you poured and the charge you spent stay spent."},
                              [interactable] { interactable(false); });

    // The world can be tapped from the moment the cloud leaves the vape until it has gone.
    if (EventSystem_2* exhaleHold = canvas.FindDeep(VapingViews::kExhaleButton)->GetComponent<EventSystem_2>()) {
        exhaleHold->PointerUp.AddListener([interactable] { interactable(true); });
    }
    if (VapingTurn* turn = player.turn.Get()) {
        turn->onTurnFinished.AddListener([interactable] {
            interactable(false);
            pw::SceneManager::LoadScene(HomeScreen::kBuildIndex);
        });
        turn->onGameOverClosed.AddListener([] { pw::SceneManager::LoadScene(HomeScreen::kBuildIndex); });
        if (hasBottle) turn->StartTurn();
    }
    if (!hasBottle) MapRunScreen::BuildNoLiquidView(canvas.transform());
}
