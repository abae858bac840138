/*
 * Checks the exploration worlds both as content and as live scenes. RegisterWorlds makes templates
 * that ObjectTemplates finds by name; the tests copy one, switch the copy on and run frames before
 * a camera of their own. The templates outlive a test's objects, so the fixture clears them after
 * each test.
 */
#include <algorithm>
#include <memory>
#include <set>
#include <string>

#include "modes/BackgroundObject.h"
#include "modes/Data_Map_Explore.h"
#include "modes/MapBotBehaviour.h"
#include "modes/ObjectTemplates.h"
#include "modes/Rotate.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/SpriteRenderer.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Resources.h"
#include "platform/ui/Animator.h"
#include "rewards/Data_Collectibles.h"
#include "screens/ExploreWorldBuilder.h"
#include "screens/ExploreWorldLayout.h"
#include "support/RuntimeTest.h"
#include "support/Screenshot.h"

using pw::GameObject;

namespace {

class ExploreWorldTest : public RuntimeTest {
protected:
    void TearDown() override {
        ObjectTemplates::Clear();
        RuntimeTest::TearDown();
    }
};

} // namespace

TEST_F(ExploreWorldTest, EveryExplorationMapHasAWorldAndTheWorldsLetThreeRecipesBeCompleted) {
    ExploreWorldBuilder::RegisterWorlds();
    const auto maps = pw::Resources::LoadAll<Data_Map_Explore>("Maps");
    ASSERT_GE(maps.size(), 2u);
    for (const auto& map : maps) EXPECT_NE(ObjectTemplates::Find(map->template_world), nullptr) << map->key;

    std::set<const Collectible*> dropped;
    for (const auto& layout : pw::Resources::LoadAll<ExploreWorldLayout>("Maps/Worlds")) {
        // Placed things and characters can both drop collectibles, so both feed the set. One
        // dropped in several places counts once.
        for (const auto& thing : layout->objects) for (const auto& c : thing.drops) dropped.insert(c.get());
        for (const auto& character : layout->characters) for (const auto& c : character.look.drops) dropped.insert(c.get());
    }
    const auto collectibles = pw::Resources::Load<Data_Collectibles>("Data/Collectibles");
    collectibles->Warmup();
    int completable = 0;
    for (const auto& [key, recipe] : collectibles->allRecipes) {
        bool all = true;
        // Pieces are compared by address, which needs layouts and recipes to refer to the same
        // loaded objects. One undropped piece rules a recipe out: with two of three in the set,
        // all ends false and the recipe adds 0.
        for (const auto& needed : recipe->needToCollect) all = all && dropped.count(needed.get()) > 0;
        completable += all ? 1 : 0;
    }
    EXPECT_GE(completable, 3);
}

TEST_F(ExploreWorldTest, AWorldCopyComesAliveItsCharactersActAndItsSignSpinsOnItsPost) {
    ExploreWorldBuilder::RegisterWorlds();
    GameObject& cam = GameObject::Create("Main Camera");
    cam.tag = "MainCamera";
    cam.transform().localPosition = {0, 0, -10};
    const pw::Camera& camera = cam.AddComponent<pw::Camera>();
    GameObject& world = GameObject::Instantiate(*ObjectTemplates::Find("Prefabs/Worlds/World_Meadow"));
    // The copy is wired before it is switched on, so its parts are connected by the first frame
    // they take part in.
    ExploreWorldBuilder::WireWorld(world);
    world.SetActive(true);

    const GameObject& sign = *world.FindDeep("Signpost");
    ASSERT_NE(sign.GetComponent<Rotate>(), nullptr);
    const float fullWidth = sign.GetComponent<pw::SpriteRenderer>()->ScreenRect(camera).w;
    std::set<std::string> statesSeen;
    const pw::Animator& rabbit = *world.FindDeep("Rabbit")->GetComponent<pw::Animator>();
    const pw::Vector3 rabbitStart = rabbit.transform().localPosition;
    bool rabbitMoved = false;
    float narrowest = fullWidth;
    // The 1200 frames are stepped one at a time, because a state or an edge-on view may last only
    // briefly and a look at the end would miss it.
    for (int frame = 0; frame < 20 * 60; ++frame) {
        Frames(1);
        statesSeen.insert(rabbit.CurrentState());
        rabbitMoved = rabbitMoved || rabbit.transform().localPosition.x != rabbitStart.x ||
                      rabbit.transform().localPosition.y != rabbitStart.y;
        narrowest = std::min(narrowest, sign.GetComponent<pw::SpriteRenderer>()->ScreenRect(camera).w);
    }
    EXPECT_GE(statesSeen.size(), 3u) << "the rabbit goes through its table";
    EXPECT_TRUE(rabbitMoved);
    // A sign 50 wide at the start, for instance, must be seen narrower than 5 in some frame.
    EXPECT_LT(narrowest, fullWidth * 0.1f) << "turning about its post the sign is seen edge-on";
    EXPECT_GT(fullWidth, 0.0f);

    // The copy's objects answer with their own animators, not the template's.
    BackgroundObject::interactable = true;
    BackgroundObject& oak = *world.FindDeep("Oak")->GetComponent<BackgroundObject>();
    EXPECT_EQ(&oak.animator->gameObject(), &oak.gameObject());
    oak.Clicked();
    EXPECT_TRUE(oak.animator->IsInState("Clicked"));
    BackgroundObject::interactable = false;
}

TEST_F(ExploreWorldTest, EachWorldIsDrawnUnderItsMapsSky) {
    ExploreWorldBuilder::RegisterWorlds();
    for (const auto& map : pw::Resources::LoadAll<Data_Map_Explore>("Maps")) {
        // Starts each map on an empty scene, so that its picture shows one world alone. The worlds
        // are registered again after the reset.
        pw::Engine::Instance().Reset();
        ExploreWorldBuilder::RegisterWorlds();
        GameObject& cam = GameObject::Create("Main Camera");
        cam.tag = "MainCamera";
        cam.transform().localPosition = {16, 4.0f, -10};
        pw::Camera& camera = cam.AddComponent<pw::Camera>();
        camera.orthographicSize = 10.0f;
        // The sky is the camera's background colour, which comes from the map and not from the
        // world's template.
        camera.backgroundColor = map->color_camBackground;
        GameObject& world = GameObject::Instantiate(*ObjectTemplates::Find(map->template_world));
        world.transform().localPosition = {0, -0.5f, 0};
        world.SetActive(true);
        Frames(30);
        for (const auto* sprite : world.GetComponentsInChildren<pw::SpriteRenderer>()) {
            EXPECT_TRUE(sprite->sprite.IsSet()) << map->key << ": " << sprite->gameObject().name;
        }
        SaveScreenshot("explore_" + map->key + ".png");
    }
}
