/*
 * Lays out a race from the selected map and then times it. Start places the finish line and the
 * background row once; StartRace launches two coroutines, one for the clock and one for the
 * progress slider. Both loop on raceIsHappening, so EndRace stops them by clearing that flag,
 * after handing the time to the shared run progress.
 */
#include "modes/RaceGameModeManager.h"

#include "modes/Data_MapDataManager.h"
#include "modes/Data_MapProgressInfo.h"
#include "modes/Data_Map_Race.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/NumberFormat.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/UIEventBus.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "vaping/CameraScript.h"

void RaceGameModeManager::Start() {
    SetFinishLinePosition();
    SpawnBackgrounds();
}

// Returns null without a log when nothing is selected; only a selected map of another kind is
// reported. Callers must check for null.
const Data_Map_Race* RaceGameModeManager::RaceMap() const {
    if (!Data_mapManager || !Data_mapManager->selectedMap) return nullptr;
    const auto* race = dynamic_cast<const Data_Map_Race*>(Data_mapManager->selectedMap.get());
    if (!race) pw::Debug::LogError("RaceGameModeManager: the selected map " + Data_mapManager->selectedMap->key + " is not a race map");
    return race;
}

void RaceGameModeManager::SetFinishLinePosition() {
    pw::GameObject* line = FinishLine.Get();
    const Data_Map_Race* race = RaceMap();
    if (!line || !race) return;
    pw::Vector3& at = line->transform().localPosition;
    at = {static_cast<float>(race->distance), at.y, 0.0f};
}

void RaceGameModeManager::SpawnBackgrounds() {
    const Data_Map_Race* race = RaceMap();
    const pw::GameObject* piece = Template_Background.Get();
    if (!race || !piece) return;
    if (race->distance < -24) return;
    const int n = race->distance / 25;
    pw::GameObject* parent = parent_background.Get();
    // The pieces start one step out, leaving x = 0 free, and go one past the whole 25s in the
    // distance: 100 gives n = 4 and five pieces, from 24.95 to 124.75.
    for (int k = 1; k <= n + 1; ++k) {
        pw::GameObject& copy = pw::GameObject::Instantiate(*piece, parent ? &parent->transform() : nullptr);
        copy.transform().localPosition = {static_cast<float>(k) * kBackgroundStep, piece->transform().localPosition.y, 0.0f};
        copy.SetActive(true);
    }
}

void RaceGameModeManager::StartRace() {
    raceIsHappening = true;
    timer = 0.0f;
    // A timer left from an earlier start would add the frame time to the same field a second time,
    // so the clock would run double.
    timerTask_.Stop();
    sliderTask_.Stop();
    if (timeTxt) timerTask_ = StartCoroutine(UpdateTimer());
    if (camScript && Data_mapManager && Data_mapManager->selectedMap) sliderTask_ = StartCoroutine(UpdateDistanceSlider());
}

void RaceGameModeManager::EndRace() {
    if (!raceIsHappening) return;
    // The time is stored before the event goes out, so a listener that shows the result already
    // reads this run's time.
    if (mapProgressData) mapProgressData->time = timer;
    raceIsHappening = false;
    pw::UIEventBus::Send("CrossedFinishLine");
}

pw::Task RaceGameModeManager::UpdateTimer() {
    while (raceIsHappening) {
        timer += pw::Time::DeltaTime();
        if (pw::Text* text = timeTxt.Get()) text->text = pw::NumberFormat::Fixed(timer, 2);
        co_await pw::NextFrame{};
    }
}

pw::Task RaceGameModeManager::UpdateDistanceSlider() {
    const Data_Map_Race* race = RaceMap();
    if (pw::Slider* slider = slider_Distance.Get(); slider && race) slider->SetMaxValue(static_cast<float>(race->distance));
    // Camera and slider are looked up again in every frame because either can go away between two
    // frames; the loop then skips the update instead of using a dead pointer.
    while (raceIsHappening) {
        const CameraScript* camera = camScript.Get();
        if (pw::Slider* slider = slider_Distance.Get(); slider && camera) slider->SetValue(camera->FurthestParticle.position.x);
        co_await pw::NextFrame{};
    }
}

// Each Ref to a scene object belongs in this list; one left out would keep a copy of this
// component pointing at the original's object.
void RaceGameModeManager::RemapReferences(const pw::CloneMap& map) {
    map.Remap(camScript);
    map.Remap(slider_Distance);
    map.Remap(FinishLine);
    map.Remap(timeTxt);
    map.Remap(Template_Background);
    map.Remap(parent_background);
}
