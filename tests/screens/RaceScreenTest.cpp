#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "modes/Data_MapDataManager.h"
#include "modes/Data_MapProgressInfo.h"
#include "modes/Data_Map_Race.h"
#include "modes/DistanceCounter.h"
#include "modes/RaceGameModeManager.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/SceneManager.h"
#include "platform/runtime/UIEventBus.h"
#include "platform/services/MobileServices.h"
#include "platform/services/NativeDialogs.h"
#include "platform/storage/FileArea.h"
#include "platform/ui/UITestSupport.h"
#include "screens/GameData.h"
#include "screens/HomeScreen.h"
#include "screens/RaceScreen.h"
#include "screens/ScreenStartup.h"
#include "screens/VapingViews.h"
#include "support/TempDir.h"
#include "vaping/VapingTestSupport.h"

namespace {

using pw::GameObject;
using pw::SceneManager;

// The race screen as the map list opens it, played with the pointer at a fixed frame time.
class RaceScreenTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        // The player has answered the consent dialog, so ads and game services run.
        pw::MobileServices::Initialize();
        pw::UIEventBus::ClearSent();
        SceneManager::RegisterScene(HomeScreen::kBuildIndex, "Home", [](pw::Scene&) {});
    }

    // Opens the race `key` for a player whose vape's parts add `vapePerf` through the liquid and whose
    // speed skill is at `speedLevel`.
    void Open(const std::string& key, int vapePerf, int speedLevel) {
        pw::UIEventBus::ClearSent();
        // A data folder of its own: a finished race saves, and the next start would load that save.
        runs_.push_back(std::make_unique<TempDir>());
        pw::FileArea::SetPersistentDataPath(runs_.back()->Path());
        // The made-up vape's parts are in no catalogue, so the run's save fails and says so; the
        // next run is a fresh start without that alert.
        pw::NativeDialogs::Reset();
        player = vaping_test::MakePlayer(1.5f, 3, static_cast<float>(vapePerf), 8, vapePerf);
        data = GameData::Load();
        data.inventory = player.store;
        // The game's own skills and levels, so the level the race's XP brings opens and closes as it does in play.
        data.skills->LoadResources_allSkills();
        data.skills->GetSkillFromType("speed")->level = speedLevel;
        data.maps->Warmup();
        for (const auto& map : data.maps->allMaps) {
            if (map->key == key) data.maps->SetSelectedMap(map);
        }
        ScreenStartup::Register(RaceScreen::kBuildIndex, "Race", data, RaceScreen::Build);
        SceneManager::LoadSceneNow(RaceScreen::kBuildIndex);
        Frames(2);
    }

    GameObject* Named(const std::string& name) {
        for (const auto& root : SceneManager::ActiveScene().RootObjects()) {
            if (GameObject* found = root->FindDeep(name)) return found;
        }
        return nullptr;
    }
    void HoldNamed(const char* name, int frames) {
        const pw::Vector2 at = Centre(*Named(name));
        Press(at);
        Frames(frames);
        Release(at);
    }
    bool Sent(const std::string& event) const {
        for (const std::string& sent : pw::UIEventBus::Sent()) {
            if (sent == event) return true;
        }
        return false;
    }
    RaceGameModeManager& Race() { return *Named("Race")->GetComponent<RaceGameModeManager>(); }

    struct Run {
        bool finished = false;
        float time = 0.0f;
        float furthest = 0.0f;
    };
    // The same turn every time: a full pour, the same breath, the arrow stopped at the same moment and
    // a small exhale; then "Puff!" three times a second until the cloud has gone.
    Run PlayTheSameTurn() {
        HoldNamed(VapingViews::kBottle, 150);
        Frames(90);
        HoldNamed(VapingViews::kInhaleButton, 100);
        Frames(60);
        Frames(31);
        Tap(Centre(*Named(VapingViews::kStopArrowButton)));
        Frames(20);
        HoldNamed(VapingViews::kExhaleButton, 2);
        Run run;
        GameObject* puff = Named(VapingViews::kSpeedUpButton);
        for (int frame = 0; frame < 60 * 40 && !Sent("GameCompleted"); ++frame) {
            if (frame % 20 == 0 && puff->activeInHierarchy()) Tap(Centre(*puff));
            else Frames(1);
            if (!run.finished && Sent("CrossedFinishLine")) {
                run.finished = true;
                run.time = Race().timer;
            }
        }
        run.furthest = Named("Race")->GetComponent<DistanceCounter>()->furthestPos;
        return run;
    }

    std::vector<std::unique_ptr<TempDir>> runs_;
    GameData data;
    vaping_test::Player player;
};

} // namespace

TEST_F(RaceScreenTest, AStrongerVapeAndAHigherSpeedSkillFinishSoonerAndFlyFurther) {
    struct Case {
        int vapePerf;
        int speedLevel;
    };
    // Weakest first: each case is stronger than the one before it.
    const std::vector<Case> cases{{2, 1}, {60, 1}, {60, 3}};
    std::vector<Run> runs;
    for (const Case& c : cases) {
        Open("race_boulevard", c.vapePerf, c.speedLevel);
        runs.push_back(PlayTheSameTurn());
        EXPECT_TRUE(runs.back().finished) << "vape " << c.vapePerf << ", speed level " << c.speedLevel;
    }
    for (std::size_t i = 1; i < runs.size(); ++i) {
        EXPECT_LT(runs[i].time, runs[i - 1].time) << "vape " << cases[i].vapePerf << ", speed level " << cases[i].speedLevel;
        EXPECT_GT(runs[i].furthest, runs[i - 1].furthest) << "vape " << cases[i].vapePerf << ", speed level " << cases[i].speedLevel;
    }
}
