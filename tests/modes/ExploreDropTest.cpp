/*
 * Follows a tap from the screen through the camera to a BackgroundObject, which asks the
 * EventCollectibleManager for a drop. The manager picks the first collectible on the object that
 * the player's recipes still need, rolls its chance and places a copy of the template, and a tap
 * on that copy adds it to Data_Collectibles. Rolls are scripted, so both their results and their
 * number can be checked. The interactable flag, the manager instance and the random source are
 * static and outlive a single test. Needs are worked out in Warmup, so a changed collection counts
 * only after the next one.
 */
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "modes/BackgroundObject.h"
#include "modes/CollectibleObject.h"
#include "modes/EventCollectibleManager.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/SpriteRenderer.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Resources.h"
#include "platform/ui/Animator.h"
#include "platform/ui/UITestSupport.h"
#include "rewards/Collectible.h"
#include "rewards/Data_Collectibles.h"

using pw::GameObject;

namespace {

// Answers float rolls from a list and counts them; past the list every roll is a miss.
class ScriptedRolls final : public pw::RandomSource {
public:
    // Keeps a borrowed pointer to the counter, which has to outlive this source.
    explicit ScriptedRolls(std::deque<float> rolls, int* used) : rolls_(std::move(rolls)), used_(used) {}
    int Range(int low, int) override { return low; }
    float Range(float, float high) override {
        ++*used_;
        // The upper bound misses for a chance below it. A chance equal to the bound would still
        // drop, because the check is at or under.
        if (rolls_.empty()) return high;
        const float v = rolls_.front();
        rolls_.pop_front();
        return v;
    }

private:
    std::deque<float> rolls_;
    int* used_;
};

// A world seen by a camera at the origin: objects to tap, the screen's drop manager with a dropped
// collectible template, and a player collecting for the meadow recipe.
class ExploreDropTest : public UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        collectibles = pw::Resources::Load<Data_Collectibles>("Data/Collectibles");
        // Load can return an asset that an earlier test has already warmed up, so the flag is
        // cleared to have Warmup start afresh.
        collectibles->warmedup = false;
        collectibles->Warmup();
        // The player now holds the meadow recipe, which asks for blue_feather, acorn_cap and
        // dandelion. Keys outside these three are not needed.
        collectibles->AddRecipe(collectibles->allRecipes.at("meadow_walk"));
        GameObject& cam = GameObject::Create("Main Camera");
        cam.tag = "MainCamera";
        cam.transform().localPosition = {0, 0, -10};
        camera = &cam.AddComponent<pw::Camera>();
        BackgroundObject::interactable = true;
    }
    void TearDown() override {
        BackgroundObject::interactable = false;
        // The scripted source points at this fixture's rollsUsed, so it has to be replaced before
        // the fixture goes.
        pw::Random::Seed(1);
        UITest::TearDown();
    }

    // rollsUsed is not reset here; it adds up over the whole test, even when the list is replaced.
    void Rolls(std::deque<float> rolls) { pw::Random::SetSource(std::make_unique<ScriptedRolls>(std::move(rolls), &rollsUsed)); }
    std::shared_ptr<Collectible> Coll(const std::string& key) const { return collectibles->allCollectibles.at(key); }

    EventCollectibleManager& Manager(bool withTemplate = true) {
        GameObject& host = GameObject::Create("Collectibles");
        GameObject* drop = nullptr;
        if (withTemplate) {
            drop = &GameObject::Create("CollectibleObj");
            // The camera looks from z = -10, so -1 puts a drop nearer to it than its object at z =
            // 0, and a tap on the drop reaches it first.
            drop->transform().localPosition = {0, 0, -1};
            pw::SpriteRenderer& icon = drop->AddComponent<pw::SpriteRenderer>();
            drop->AddComponent<pw::BoxCollider2D>();
            drop->AddComponent<CollectibleObject>().objSprite = &icon;
            // The template itself must not be seen or tapped; only its copies are meant to be
            // active.
            drop->SetActive(false);
        }
        return host.AddComponent<EventCollectibleManager>([&](EventCollectibleManager& m) {
            m.Template_CollectibleObj = drop;
        });
    }

    // Holds borrowed pointers only; clicks points into clickCounts, which the fixture owns.
    struct Tappable {
        BackgroundObject* object;
        pw::Animator* animator;
        int* clicks;
    };
    Tappable Object(const std::string& name, float x, std::vector<std::string> drops) {
        GameObject& o = GameObject::Create(name);
        o.transform().localPosition = {x, 0, 0};
        o.AddComponent<pw::BoxCollider2D>();
        pw::Animator& animator = o.AddComponent<pw::Animator>();
        animator.AddState("Clicked");
        BackgroundObject& b = o.AddComponent<BackgroundObject>([&](BackgroundObject& bo) {
            bo.animator = &animator;
            for (const auto& key : drops) bo.droppable_collectibles.push_back(Coll(key));
        });
        // Each count has its own heap allocation, so the pointers held by the listener and by
        // Tappable stay valid when the vector grows.
        clickCounts.push_back(std::make_unique<int>(0));
        b.onClick.AddListener([n = clickCounts.back().get()] { ++*n; });
        return {&b, &animator, clickCounts.back().get()};
    }
    // Goes through screen coordinates on purpose: the tap lands on whatever lies in front at that
    // point, which need not be the object whose transform was passed.
    void TapWorld(const pw::Transform& at) {
        const pw::Vector3 p = camera->WorldToScreenPoint(at.position());
        Tap({p.x, p.y});
    }
    // The dropped collectible objects lying on `object`.
    static std::vector<CollectibleObject*> DropsOn(const BackgroundObject& object) {
        return object.gameObject().GetComponentsInChildren<CollectibleObject>();
    }

    std::shared_ptr<Data_Collectibles> collectibles;
    pw::Camera* camera = nullptr;
    int rollsUsed = 0;
    std::vector<std::unique_ptr<int>> clickCounts;
};

} // namespace

TEST_F(ExploreDropTest, ARollAtOrUnderTheChanceDrops) {
    struct Case {
        float chance;
        float roll;
        bool drops;
    };
    // The comparison includes the chance itself, so a chance of 0 still drops on a roll of exactly
    // 0, while 0.001 misses.
    const Case cases[] = {{35, 35, true}, {35, 35.01f, false}, {35, 0, true}, {100, 100, true},
                          {0, 0, true}, {0, 0.001f, false}, {2, 1.99f, true}, {2, 2.5f, false}};
    Collectible collectible;
    for (const Case& c : cases) {
        collectible.dropChance = c.chance;
        Rolls({c.roll});
        EXPECT_EQ(EventCollectibleManager::CheckIf_CollectibleDroppedByChance(collectible), c.drops)
            << "chance " << c.chance << ", roll " << c.roll;
    }
}

TEST_F(ExploreDropTest, ATapDropsTheFirstNeededCollectibleOnTheObjectAndTappingItCollectsIt) {
    EventCollectibleManager& manager = Manager();
    // The ladybug is no recipe's want yet; the acorn cap is the meadow recipe's.
    const Tappable oak = Object("Oak", 0, {"ladybug", "acorn_cap", "dandelion"});
    Rolls({10});
    TapWorld(oak.object->transform());
    // The ladybug is passed over without a roll, the acorn cap takes the 10, and the dandelion is
    // not reached.
    EXPECT_EQ(rollsUsed, 1);
    EXPECT_TRUE(oak.object->havePressed);
    const auto drops = DropsOn(*oak.object);
    ASSERT_EQ(drops.size(), 1u);
    EXPECT_EQ(drops[0]->collectible, Coll("acorn_cap"));
    EXPECT_EQ(drops[0]->objSprite->sprite.path, Coll("acorn_cap")->icon.path) << "the drop shows its icon";
    // A drop stops being needed as soon as it lies on the object, before anyone collects it.
    // Otherwise the next object could drop the same thing again.
    EXPECT_FALSE(manager.CheckIf_CollectibleIsNeeded(Coll("acorn_cap")));
    EXPECT_TRUE(manager.CheckIf_CollectibleIsNeeded(Coll("dandelion")));

    // The drop lies in front of its object, so the tap reaches the drop and not the object.
    TapWorld(drops[0]->transform());
    EXPECT_EQ(*oak.clicks, 1) << "the object under the drop heard nothing";
    EXPECT_TRUE(collectibles->CheckIfPlayerHas_Collectible(Coll("acorn_cap")));
    EXPECT_TRUE(DropsOn(*oak.object).empty()) << "a collected drop goes";
    EXPECT_EQ(rollsUsed, 1);
}

TEST_F(ExploreDropTest, EachObjectRollsOnceAndAFailedRollUsesItsDrop) {
    Manager();
    const Tappable oak = Object("Oak", 0, {"acorn_cap"});
    // Only the first roll misses. The two zeros would both hit, so a second roll on a later tap
    // would show up as a drop.
    Rolls({99, 0, 0});
    for (int tap = 0; tap < 3; ++tap) TapWorld(oak.object->transform());
    EXPECT_EQ(rollsUsed, 1) << "one roll, whatever came of it";
    EXPECT_TRUE(oak.object->havePressed);
    EXPECT_TRUE(DropsOn(*oak.object).empty());
    EXPECT_EQ(*oak.clicks, 3) << "every tap still plays";
    EXPECT_TRUE(oak.animator->IsInState("Clicked"));
}

TEST_F(ExploreDropTest, AnObjectWithNothingNeededKeepsItsDropAndStillReacts) {
    EventCollectibleManager& manager = Manager();
    collectibles->AddCollectible(Coll("acorn_cap"));
    // The acorn cap was added after the manager had been set up, so the needs are worked out again
    // here.
    manager.Warmup();
    // Owned, and wanted by no recipe the player holds.
    const Tappable oak = Object("Oak", 0, {"acorn_cap", "street_cat"});
    Rolls({0, 0});
    TapWorld(oak.object->transform());
    TapWorld(oak.object->transform());
    // Both scripted rolls would hit, so the zero count shows that need is checked before chance.
    EXPECT_EQ(rollsUsed, 0);
    EXPECT_FALSE(oak.object->havePressed) << "the drop waits for a later need";
    EXPECT_EQ(*oak.clicks, 2);
    EXPECT_TRUE(manager.pressedObjectList.empty());
}

TEST_F(ExploreDropTest, ACollectibleDropsOnceAScreenSoTheNextObjectOffersItsNextNeed) {
    EventCollectibleManager& manager = Manager();
    // The objects stand four units apart so that each tap meets only one of them.
    const Tappable first = Object("First", -2, {"dandelion"});
    const Tappable second = Object("Second", 2, {"dandelion", "blue_feather"});
    Rolls({0, 0});
    TapWorld(first.object->transform());
    TapWorld(second.object->transform());
    ASSERT_EQ(DropsOn(*first.object).size(), 1u);
    ASSERT_EQ(DropsOn(*second.object).size(), 1u);
    // The dandelion already lies on the first object and is no longer needed, so the second object
    // moves on to its next key.
    EXPECT_EQ(DropsOn(*second.object)[0]->collectible, Coll("blue_feather"));
    EXPECT_EQ(manager.spawnedCollectibleObjects.size(), 2u);
    EXPECT_EQ(manager.pressedObjectList.size(), 2u);

    // A new screen starts from the player's needs again: the drops lying uncollected go, every
    // object may drop once more.
    manager.Warmup();
    Frames(1);
    EXPECT_TRUE(DropsOn(*first.object).empty());
    EXPECT_FALSE(first.object->havePressed);
    EXPECT_TRUE(manager.CheckIf_CollectibleIsNeeded(Coll("dandelion")));
}

TEST_F(ExploreDropTest, OnlyWhatTheRecipesStillLackDropsAndACompletedRecipeWantsNothingMore) {
    EventCollectibleManager& manager = Manager();
    const std::vector<std::string> meadow = {"blue_feather", "acorn_cap", "dandelion"};
    for (std::size_t i = 0; i < meadow.size(); ++i) {
        manager.Warmup();
        for (std::size_t j = 0; j < meadow.size(); ++j) {
            // In round i the first i collectibles are owned. With i = 1 the blue feather is no
            // longer needed, while the acorn cap and the dandelion still are.
            EXPECT_EQ(manager.CheckIf_CollectibleIsNeeded(Coll(meadow[j])), j >= i) << meadow[j] << " after " << i;
        }
        collectibles->AddCollectible(Coll(meadow[i]));
    }
    manager.Warmup();
    EXPECT_TRUE(manager.neededCollectibles.empty());
    EXPECT_TRUE(collectibles->allRecipes.at("meadow_walk")->completed);
    const Tappable oak = Object("Oak", 0, {"blue_feather", "acorn_cap", "dandelion", "ladybug"});
    // A zero would hit any chance, so the missing drop comes from the empty needs and not from
    // luck.
    Rolls({0});
    TapWorld(oak.object->transform());
    EXPECT_EQ(rollsUsed, 0);
    EXPECT_TRUE(DropsOn(*oak.object).empty());
}

TEST_F(ExploreDropTest, TapsCountOnlyWhileTheWorldIsInteractable) {
    Manager();
    const Tappable oak = Object("Oak", 0, {"acorn_cap"});
    // The flag gates the whole reaction: click event, animation and roll all stay out, and the
    // object keeps its drop.
    BackgroundObject::interactable = false;
    Rolls({0});
    TapWorld(oak.object->transform());
    EXPECT_EQ(*oak.clicks, 0);
    EXPECT_FALSE(oak.animator->IsInState("Clicked"));
    EXPECT_FALSE(oak.object->havePressed);
    EXPECT_EQ(rollsUsed, 0);
}

TEST_F(ExploreDropTest, MissingPiecesAreReportedAndTheRestGoesOn) {
    pw::LogCapture log;
    // No manager: the object still reacts.
    const Tappable oak = Object("Oak", 0, {"acorn_cap"});
    TapWorld(oak.object->transform());
    EXPECT_TRUE(log.ContainsError("EventCollectibleManager.instance == null"));
    EXPECT_EQ(*oak.clicks, 1);
    // Without a manager no drop was tried, so the object can still give one later, as the taps
    // below show.
    EXPECT_FALSE(oak.object->havePressed);

    // A second manager takes over; without a template nothing drops, but the drop is used.
    Manager();
    EventCollectibleManager& second = Manager(false);
    EXPECT_TRUE(log.ContainsError("Multiple EventCollectibleManager instances present"));
    EXPECT_EQ(EventCollectibleManager::instance.Get(), &second);
    // The roll hits, so it is the missing template and not the chance that keeps a drop from
    // appearing.
    Rolls({0});
    TapWorld(oak.object->transform());
    EXPECT_TRUE(oak.object->havePressed);
    EXPECT_TRUE(DropsOn(*oak.object).empty());

    // A dropped object that carries nothing says so and goes.
    GameObject& empty = GameObject::Create("Empty");
    CollectibleObject& nothing = empty.AddComponent<CollectibleObject>();
    // Called directly because this object has no collider that a tap could reach.
    nothing.Collect();
    EXPECT_TRUE(log.ContainsError("collectible = null"));
    EXPECT_TRUE(empty.IsDestroyed());
    EXPECT_TRUE(collectibles->playerCollectibles.empty());
}
