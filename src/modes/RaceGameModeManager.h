#pragma once

#include <memory>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Task.h"

namespace pw {
class GameObject;
class Slider;
class Text;
}
class CameraScript;
class Data_MapDataManager;
class Data_MapProgressInfo;
class Data_Map_Race;

// A race against the clock: the finish line stands at the selected race map's distance, a row of
// background pieces runs up to it and one beyond, and from the release of the cloud the timer and a
// slider with the cloud's progress run until the line reports the cloud.
class RaceGameModeManager final : public pw::ComponentOf<RaceGameModeManager> {
public:
    // Distance between two background pieces: a hair under their width, so no seam shows.
    static constexpr float kBackgroundStep = 24.95f;

    bool raceIsHappening = true;
    float timer = 0.0f;
    std::shared_ptr<Data_MapDataManager> Data_mapManager;
    pw::Ref<CameraScript> camScript;
    std::shared_ptr<Data_MapProgressInfo> mapProgressData;
    pw::Ref<pw::Slider> slider_Distance;
    pw::Ref<pw::GameObject> FinishLine;
    pw::Ref<pw::Text> timeTxt;
    pw::Ref<pw::GameObject> Template_Background;
    // Parent of the background pieces.
    pw::Ref<pw::GameObject> parent_background;

    void Start() override;

    void SetFinishLinePosition();
    void SpawnBackgrounds();
    void StartRace();
    // The first report of the finish line ends the race; later ones (the line hears the cloud in every
    // step some of it enters) change nothing.
    void EndRace();

    pw::Task UpdateTimer();
    pw::Task UpdateDistanceSlider();

    void RemapReferences(const pw::CloneMap& map) override;

private:
    // The selected map when it is a race map.
    const Data_Map_Race* RaceMap() const;

    pw::TaskHandle timerTask_;
    pw::TaskHandle sliderTask_;
};
