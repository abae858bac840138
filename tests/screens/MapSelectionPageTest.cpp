/*
 * Checks the texts that the map list shows for each kind of map whenever its window opens. The
 * fixture builds the page under a canvas from freshly loaded game data, and the test changes
 * records in that data, fires the window's open event and reads the labels back by object name. A
 * changed record is expected on screen only after the next open event.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "home/C_UIWindow.h"
#include "modes/Data_MapDataManager.h"
#include "modes/Data_Map_Explore.h"
#include "modes/Data_Map_Race.h"
#include "modes/Slot_MapView.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/SceneManager.h"
#include "platform/storage/FileArea.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIBuilder.h"
#include "screens/GameData.h"
#include "screens/MapSelectionPage.h"
#include "support/RuntimeTest.h"
#include "support/TempDir.h"

namespace {

class MapSelectionPageTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        // Set before the load, so the game data works against this test's own folder.
        pw::FileArea::SetPersistentDataPath(dir.Path());
        data = GameData::Load();
        data.maps->Warmup();
        for (int screen : {2, 3, 4}) pw::SceneManager::RegisterScene(screen, "Map", [](pw::Scene&) {});
        pw::GameObject& canvas = pw::UIBuilder::CreateCanvas("Canvas_Home");
        window = &canvas.AddComponent<C_UIWindow>();
        MapSelectionPage::Build(canvas.transform(), data, *window);
    }

    // An unknown key throws runtime_error and a map of another type throws bad_cast, so a wrong
    // lookup fails the test.
    template <class Map>
    Map& MapOf(const std::string& key) {
        for (const auto& map : data.maps->allMaps) {
            if (map->key == key) return dynamic_cast<Map&>(*map);
        }
        throw std::runtime_error("no map " + key);
    }
    // A missing label reads as "(none)", which keeps it distinct from the blank best text expected
    // of a duel.
    std::string TextOf(const std::string& slot, const char* label) {
        pw::GameObject* entry = window->gameObject().FindDeep("Slot_Map_" + slot);
        EXPECT_NE(entry, nullptr) << slot;
        pw::GameObject* text = entry ? entry->Find(label) : nullptr;
        return text ? text->GetComponent<pw::Text>()->text : "(none)";
    }

    // Declared first, so it is destroyed last and outlives the data.
    TempDir dir;
    GameData data;
    C_UIWindow* window = nullptr;
};

} // namespace

TEST_F(MapSelectionPageTest, RaceAndExplorationMapsShowTheirKindTheirGoalAndTheBestAtEveryOpening) {
    MapOf<Data_Map_Race>("race_sprint").highscore = 9.5f;
    window->Events_open.Invoke();
    struct Case {
        const char* slot;
        const char* kind;
        const char* best;
    };
    for (const Case& c : {Case{"race_sprint", "Race \u00b7 25 m \u00b7 target 4.5 s", "Best 9.50 s"},
                          Case{"race_marathon", "Race \u00b7 50 m \u00b7 target 6 s", "No best time yet"},
                          Case{"explore_meadow", "Explore", "No best distance yet"}, Case{"duel_backyard", "Duel", ""}}) {
        EXPECT_EQ(TextOf(c.slot, "Text_MapKind"), c.kind) << c.slot;
        EXPECT_EQ(TextOf(c.slot, "Text_MapBest"), c.best) << c.slot;
    }
    // A run since the last opening set new bests.
    MapOf<Data_Map_Race>("race_sprint").highscore = 4.25f;
    // 42.25 is exact in binary, a true tie at one decimal: the expected 42.3 needs halves rounded
    // up, as rounding to even gives 42.2.
    MapOf<Data_Map_Explore>("explore_meadow").highscore = 42.25f;
    window->Events_open.Invoke();
    EXPECT_EQ(TextOf("race_sprint", "Text_MapBest"), "Best 4.25 s");
    EXPECT_EQ(TextOf("explore_meadow", "Text_MapBest"), "Best 42.3 m");
}
