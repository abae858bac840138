/*
 * Checks the components that act along the track: the distance counter, the spots that borrow
 * pooled objects, and objects that move by themselves. The counter follows the furthest particle
 * and writes its maximum to the progress data, the text and a marker line. Spawn spots take
 * objects from the shared pooler and react to tagged trigger areas, so a pooler has to exist
 * before a spot spawns. Movement runs as an update whose held handle decides whether a new one may
 * start.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "modes/Data_MapProgressInfo.h"
#include "modes/DistanceCounter.h"
#include "modes/MoveObject.h"
#include "modes/ObjectPooler.h"
#include "modes/SpawnObject.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Text.h"
#include "support/RuntimeTest.h"
#include "vaping/CameraScript.h"

using pw::GameObject;

class TrackObjectsTest : public RuntimeTest {};

TEST_F(TrackObjectsTest, TheDistanceCounterNeverGoesBack) {
    auto progress = std::make_shared<Data_MapProgressInfo>();
    CameraScript& camera = GameObject::Create("Camera").AddComponent<CameraScript>();
    GameObject& line = GameObject::Create("DistanceLine");
    line.transform().localPosition = {0, 2, 0};
    pw::Text& text = GameObject::Create("Text_Distance").AddComponent<pw::Text>();
    DistanceCounter& counter = GameObject::Create("Counter").AddComponent<DistanceCounter>([&](DistanceCounter& d) {
        d.DistanceLine = pw::Ref<GameObject>(&line);
        d.Script_Camera = pw::Ref<CameraScript>(&camera);
        d.Data_MapProgress = progress;
        d.Text_Distance = pw::Ref<pw::Text>(&text);
        d.lineOffsetX = 0.5f;
    });
    struct Step {
        float cloudX;
        float furthest;
        const char* shown;
    };
    // The cloud drifts back after 7.25 and forward again past it.
    for (const Step& s : std::vector<Step>{{3.0f, 3.0f, "3.0"}, {7.25f, 7.25f, "7.3"}, {5.0f, 7.25f, "7.3"}, {-1.0f, 7.25f, "7.3"}, {9.0f, 9.0f, "9.0"}}) {
        camera.FurthestParticle.position = {s.cloudX, 1, 0};
        Frames(1);
        EXPECT_EQ(counter.furthestPos, s.furthest) << s.cloudX;
        EXPECT_EQ(progress->distance, s.furthest) << s.cloudX;
        EXPECT_EQ(text.text, s.shown) << s.cloudX;
        EXPECT_EQ(line.transform().position(), (pw::Vector3{s.furthest + 0.5f, 2, 0})) << s.cloudX;
    }
    camera.FurthestParticle.position = {};
    // No frame follows, so ResetPos itself has to refresh the stored distance, the text and the
    // line. The line returns to its offset of 0.5, not to 0.
    counter.ResetPos();
    EXPECT_EQ(counter.furthestPos, 0.0f);
    EXPECT_EQ(progress->distance, 0.0f);
    EXPECT_EQ(text.text, "0.0");
    EXPECT_EQ(line.transform().position().x, 0.5f);
}

class SpawnObjectTest : public RuntimeTest {
protected:
    // Has to run before a spot spawns, because spots find the pooler through its shared instance.
    void Pool(int amount, bool expand) {
        GameObject& tree = GameObject::Create("Tree");
        tree.SetActive(false);
        GameObject::Create("Pooler").AddComponent<ObjectPooler>([&](ObjectPooler& p) {
            p.itemsToPool.emplace_back(pw::Ref<GameObject>(&tree), amount, expand);
        });
    }
    // The spot's own collider is a trigger, so meeting an area reports the overlap without pushing
    // either object.
    SpawnObject& Spot(float x) {
        GameObject& spot = GameObject::Create("Spot");
        spot.transform().localPosition = {x, 0, 0};
        spot.AddComponent<pw::BoxCollider2D>().isTrigger = true;
        return spot.AddComponent<SpawnObject>();
    }
    // The tag decides whether the area makes a spot spawn or hide its object.
    GameObject& Area(const char* tag, float x) {
        GameObject& area = GameObject::Create(tag);
        area.tag = tag;
        area.transform().localPosition = {x, 0, 0};
        area.AddComponent<pw::BoxCollider2D>().isTrigger = true;
        return area;
    }
};

TEST_F(SpawnObjectTest, TheTriggerAreasShowAPooledObjectOnceAndHideItOnce) {
    Pool(2, false);
    SpawnObject& spot = Spot(10);
    Frames(1);
    GameObject& spawn = Area(SpawnObject::kSpawnTag, 10);
    Frames(2);
    ASSERT_TRUE(spot.alreadySpawned);
    GameObject* held = spot.obj.Get();
    ASSERT_NE(held, nullptr);
    EXPECT_TRUE(held->activeSelf());
    EXPECT_EQ(held->transform().parent(), &spot.transform());
    EXPECT_EQ(held->transform().position(), (pw::Vector3{10, 0, 0}));
    // Entered again, it keeps its first object.
    spawn.transform().localPosition = {30, 0, 0};
    Frames(2);
    spawn.transform().localPosition = {10, 0, 0};
    Frames(2);
    EXPECT_EQ(spot.obj.Get(), held);
    EXPECT_EQ(ObjectPooler::SharedInstance->GetAllPooledObjects(0)->size(), 2u);

    pw::LogCapture log;
    // The spawn area still covers the spot here. Since the spot stays empty after two frames, an
    // area that merely remains does not spawn again; it has to enter.
    GameObject& remove = Area(SpawnObject::kRemoveTag, 10);
    Frames(2);
    EXPECT_FALSE(spot.alreadySpawned);
    EXPECT_FALSE(held->activeSelf());
    EXPECT_EQ(held->transform().parent(), &spot.transform()) << "a hidden object stays where it was";
    // The object is already hidden, so this second call must do nothing, and the log still holds
    // one despawn message.
    spot.Despawn();
    EXPECT_EQ(log.Count("Despawn: pool 0 holds 2"), 1) << "hidden once";
    EXPECT_GE(log.Count("Collision_Trigger"), 1);
    remove.SetActive(false);
}

TEST_F(SpawnObjectTest, AnExhaustedPoolThatMayNotGrowSpawnsNothingAndSaysSo) {
    Pool(2, false);
    // Three spots share two copies. The first two calls use them up, and the third finds no free
    // one in a pool that may not grow.
    std::vector<SpawnObject*> spots{&Spot(0), &Spot(5), &Spot(10)};
    Frames(1);
    pw::LogCapture log;
    for (SpawnObject* spot : spots) spot->Spawn();
    EXPECT_TRUE(spots[0]->alreadySpawned);
    EXPECT_TRUE(spots[1]->alreadySpawned);
    EXPECT_FALSE(spots[2]->alreadySpawned);
    // A failed spawn leaves the reference empty and logs one warning, so the same spot can try
    // again later.
    EXPECT_FALSE(spots[2]->obj);
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_NE(log.Warnings()[0].find("pool 0 has no free object"), std::string::npos) << log.Warnings()[0];
    // Once one is handed back, the empty spot takes it.
    spots[0]->Despawn();
    spots[2]->Spawn();
    EXPECT_TRUE(spots[2]->alreadySpawned);
    // Despawn hides the object but does not clear the first spot's reference, so both spots now
    // refer to the same copy.
    EXPECT_EQ(spots[2]->obj.Get(), spots[0]->obj.Get());
}

TEST_F(TrackObjectsTest, AMovingObjectKeepsItsVelocityAndAStoppedOneStaysStopped) {
    GameObject& bird = GameObject::Create("Bird");
    bird.transform().localPosition = {1, 1, 0};
    MoveObject& move = bird.AddComponent<MoveObject>([](MoveObject& m) {
        m.speed = {2, 3};
        m.direction = {1, -1};
        m.currentlyMoving = true;
    });
    // Speed and direction are multiplied per axis: 2 * 1 and 3 * -1 give a velocity of (2, -3).
    // After about one second the bird has gone from (1, 1) to about (3, -2).
    Frames(61);
    EXPECT_NEAR(bird.transform().position().x, 1 + 2.0f, 0.05f);
    EXPECT_NEAR(bird.transform().position().y, 1 - 3.0f, 0.05f);
    // StopMovementUpdate ends the movement but keeps the handle, so the start after it is refused.
    move.StopMovementUpdate();
    move.StartMovementUpdate();
    const pw::Vector3 at = bird.transform().position();
    Frames(30);
    EXPECT_EQ(bird.transform().position(), at) << "the held handle keeps a second movement from starting";

    // Set still, a fresh movement ends by itself and lets go of its handle, so a later start moves.
    GameObject& cloud = GameObject::Create("Cloud");
    MoveObject& drift = cloud.AddComponent<MoveObject>([](MoveObject& m) {
        m.speed = {1, 0};
        m.direction = {1, 0};
    });
    Frames(1);
    drift.SetMovingStatus(true);
    EXPECT_EQ(cloud.transform().position().x, 0.0f) << "setting the status starts nothing";
    drift.StartMovementUpdate();
    Frames(30);
    // Clearing the status lets the movement end on its own within the next frames. Unlike
    // StopMovementUpdate, this releases the handle, which is what makes a restart possible.
    drift.SetMovingStatus(false);
    Frames(2);
    EXPECT_FALSE(drift.movementUpdate.has_value());
    const float stopped = cloud.transform().position().x;
    EXPECT_GT(stopped, 0.4f);
    drift.SetMovingStatus(true);
    // Both steps are needed to move again: the status permits movement and the start call begins
    // it. Thirty frames at 1 unit a second add about 0.5, hence the margin of 0.4.
    drift.StartMovementUpdate();
    Frames(30);
    EXPECT_GT(cloud.transform().position().x, stopped + 0.4f);
}
