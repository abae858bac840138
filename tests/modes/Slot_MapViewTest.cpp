/*
 * Checks how a map slot presents its map and what selecting it does. A slot is built with its
 * title, icon, lock object and button, and gets its map either through Asign, which shows it at
 * once, or as a preset that appears with the first frame. The look depends on the map's lock
 * state, its unlock level and the slot's darken flag. Select stores the map in the shared manager
 * and requests the map's scene.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "modes/Data_MapDataManager.h"
#include "modes/Data_Map_Fight.h"
#include "modes/Slot_MapView.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/RuntimeTest.h"

namespace {

using pw::GameObject;

class Slot_MapViewTest : public RuntimeTest {
protected:
    struct Parts {
        Slot_MapView* slot = nullptr;
        pw::Text* title = nullptr;
        pw::Image* icon = nullptr;
        GameObject* locked = nullptr;
        pw::Button* button = nullptr;
    };

    // The child objects and the button are created first so that the slot's references can be
    // filled in its setup callback. Without a map the slot stays unassigned. The placeholder title
    // lets a test tell an untouched slot from one that has displayed a map.
    Parts Build(bool darken, std::shared_ptr<Data_Map> map = nullptr) {
        GameObject& root = GameObject::Create("Slot_Map");
        Parts parts;
        parts.title = &GameObject::Create("Title", &root.transform()).AddComponent<pw::Text>();
        parts.title->text = "editor title";
        parts.icon = &GameObject::Create("Icon", &root.transform()).AddComponent<pw::Image>();
        parts.locked = &GameObject::Create("Locked", &root.transform());
        parts.button = &root.AddComponent<pw::Button>();
        parts.slot = &root.AddComponent<Slot_MapView>([&](Slot_MapView& s) {
            s.data_maps = maps;
            s.asigned_map = std::move(map);
            s.titleTxt = pw::Ref<pw::Text>(parts.title);
            s.image = pw::Ref<pw::Image>(parts.icon);
            s.locked = pw::Ref<GameObject>(parts.locked);
            s.button = pw::Ref<pw::Button>(parts.button);
            s.darken = darken;
        });
        return parts;
    }

    // The scene number 7 has to agree with the scene that the selection test registers.
    static std::shared_ptr<Data_Map_Fight> Map(bool unlocked, int lvlUnlock) {
        auto map = std::make_shared<Data_Map_Fight>();
        map->key = "duel_test";
        map->mapTitle = "Backyard Duel";
        map->unlocked = unlocked;
        map->lvlUnlock = lvlUnlock;
        map->sceneID = 7;
        map->mapIcon = {"Art/Maps/duel_backyard.svg"};
        return map;
    }

    std::shared_ptr<Data_MapDataManager> maps = std::make_shared<Data_MapDataManager>();
};

} // namespace

TEST_F(Slot_MapViewTest, DisplayShowsTitleIconLockAndButtonByLockStateAndDarken) {
    struct Case {
        bool unlocked;
        bool darken;
        int lvlUnlock;
        std::string title;
        float iconShade;
    };
    // Only a locked map on a darkening slot changes its look: the icon turns black and the title
    // becomes the unlock level, or LOCKED when that level is 0. Without darken a locked map looks
    // like an open one, but its button still does not respond.
    const Case cases[] = {
        {false, true, 5, "LVL 5", 0.0f},
        {false, true, 0, "LOCKED", 0.0f},
        {false, false, 5, "Backyard Duel", 1.0f},
        {true, true, 5, "Backyard Duel", 1.0f},
        {true, false, 0, "Backyard Duel", 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("unlocked " + std::to_string(c.unlocked) + ", darken " + std::to_string(c.darken) + ", level " +
                     std::to_string(c.lvlUnlock));
        const Parts parts = Build(c.darken);
        // No frame runs before the checks, so Asign itself has to update the display.
        parts.slot->Asign(Map(c.unlocked, c.lvlUnlock));
        EXPECT_EQ(parts.title->text, c.title);
        EXPECT_EQ(parts.icon->sprite.path, "Art/Maps/duel_backyard.svg");
        EXPECT_EQ(parts.icon->color, (pw::Color{c.iconShade, c.iconShade, c.iconShade, 1}));
        // The "locked" object shows with a playable map and hides with a locked one.
        EXPECT_EQ(parts.locked->activeSelf(), c.unlocked);
        EXPECT_EQ(parts.button->interactable, c.unlocked);
    }
}

TEST_F(Slot_MapViewTest, TheAssignedMapIsShownBeforeTheFirstFrameAndASlotWithoutAMapKeepsItsLook) {
    const Parts assigned = Build(true, Map(false, 12));
    const Parts empty = Build(true);
    // Building the slot alone shows nothing; the preset map appears when the first frame runs.
    EXPECT_EQ(assigned.title->text, "editor title");
    Frames(1);
    EXPECT_EQ(assigned.title->text, "LVL 12");
    EXPECT_EQ(empty.title->text, "editor title");
    // A slot without a map leaves its button and lock object alone as well as its title.
    EXPECT_TRUE(empty.button->interactable);
    EXPECT_TRUE(empty.locked->activeSelf());

    // Unlocking the map does not reach the slot by itself, so the display is asked to read the map
    // again. The slot still darkens, but an open map shows its real title.
    assigned.slot->asigned_map->unlocked = true;
    assigned.slot->DisplaAsigned();
    EXPECT_EQ(assigned.title->text, "Backyard Duel");
}

TEST_F(Slot_MapViewTest, SelectStoresTheMapAndLoadsItsScreen) {
    int built = 0;
    pw::SceneManager::RegisterScene(7, "Duel", [&](pw::Scene&) { ++built; });
    const auto map = Map(true, 0);
    const Parts parts = Build(false, map);
    parts.slot->Select();
    EXPECT_EQ(maps->selectedMap, map);
    // Select stores the map immediately, but the scene is built only when the next frame runs.
    // Code after Select therefore still runs in the old scene.
    EXPECT_EQ(built, 0);
    Frames(1);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(pw::SceneManager::ActiveScene().buildIndex(), 7);
}
