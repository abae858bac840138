/*
 * Checks how a pooler fills its pools with hidden copies of a template, hands them out, and grows
 * or refuses when none is free. A copy counts as taken while it is active, so the tests show and
 * hide copies by hand to put a pool into the state they need. Pools are addressed by index, in the
 * order in which their definitions were added.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "modes/ObjectPooler.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObject.h"
#include "support/RuntimeTest.h"

using pw::GameObject;

class ObjectPoolerTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        prefab = &GameObject::Create("Piece");
        prefab->SetActive(false);
    }
    // The definition is added in the setup callback. The tests read the pools without running a
    // frame, so the pools have to be filled by the time AddComponent returns.
    ObjectPooler& Pooler(int amount, bool expand) {
        GameObject& host = GameObject::Create("Pooler");
        return host.AddComponent<ObjectPooler>([&](ObjectPooler& p) {
            p.itemsToPool.emplace_back(pw::Ref<GameObject>(prefab), amount, expand);
        });
    }
    GameObject* prefab = nullptr;
};

TEST_F(ObjectPoolerTest, APoolStartsWithAtLeastTwoHiddenCopiesUnderThePooler) {
    // Amounts 0 and 1 are raised to 2, while 2 and 5 stay as they are. Poolers of earlier rounds
    // still exist, so each round also checks that the shared instance moves on to the new one.
    for (int amount : {0, 1, 2, 5}) {
        ObjectPooler& pooler = Pooler(amount, true);
        EXPECT_EQ(ObjectPooler::SharedInstance.Get(), &pooler) << "the newest pooler is the shared one";
        ASSERT_EQ(pooler.pooledObjectsList.size(), 1u);
        const ObjectPooler::Pool& pool = *pooler.GetAllPooledObjects(0);
        EXPECT_EQ(static_cast<int>(pool.size()), std::max(amount, 2)) << amount;
        EXPECT_EQ(pooler.positions, std::vector<int>{0});
        for (const auto& copy : pool) {
            EXPECT_NE(copy.Get(), prefab);
            EXPECT_FALSE(copy->activeSelf());
            EXPECT_EQ(copy->transform().parent(), &pooler.transform());
        }
    }
}

TEST_F(ObjectPoolerTest, HandsOutFreeObjectsCyclicallyTheLastOneLookedAtLast) {
    ObjectPooler& pooler = Pooler(3, false);
    const ObjectPooler::Pool& pool = *pooler.GetAllPooledObjects(0);
    // The search starts after position 0, so the first object handed out is the second.
    GameObject* first = pooler.GetPooledObject(0);
    EXPECT_EQ(first, pool[1].Get());
    EXPECT_EQ(pooler.GetPooledObject(0), pool[2].Get()) << "a hidden object stays free, the next is preferred";
    pool[2]->SetActive(true);
    // Position 2 was handed out last, so the search wraps round to 0. After that comes 1, which is
    // free again because nobody showed it.
    EXPECT_EQ(pooler.GetPooledObject(0), pool[0].Get());
    pool[0]->SetActive(true);
    EXPECT_EQ(pooler.GetPooledObject(0), pool[1].Get());
    EXPECT_FALSE(pool[1]->activeSelf()) << "the caller shows what it takes";
}

TEST_F(ObjectPoolerTest, AFullPoolGrowsOnlyWhenItMayExpand) {
    for (bool expand : {true, false}) {
        ObjectPooler& pooler = Pooler(2, expand);
        // Showing both copies leaves the pool without a free one, so the next request must either
        // grow it or return null.
        for (const auto& copy : *pooler.GetAllPooledObjects(0)) copy->SetActive(true);
        GameObject* third = pooler.GetPooledObject(0);
        if (expand) {
            ASSERT_NE(third, nullptr);
            EXPECT_FALSE(third->activeSelf());
            EXPECT_EQ(pooler.GetAllPooledObjects(0)->size(), 3u);
            EXPECT_EQ(pooler.positions[0], 0) << "growing leaves the search position";
        } else {
            EXPECT_EQ(third, nullptr);
            EXPECT_EQ(pooler.GetAllPooledObjects(0)->size(), 2u);
        }
    }
}

TEST_F(ObjectPoolerTest, AddedDefinitionsGetTheirOwnPoolAndUnknownPoolsAreReported) {
    ObjectPooler& pooler = Pooler(2, true);
    GameObject& other = GameObject::Create("Other");
    EXPECT_EQ(pooler.AddObject(pw::Ref<GameObject>(&other), 1, false), 1);
    ASSERT_EQ(pooler.itemsToPool.size(), 2u);
    // The minimum of two is written back into the stored definition, although 1 was asked for.
    EXPECT_EQ(pooler.itemsToPool[1].amountToPool, 2);
    EXPECT_FALSE(pooler.itemsToPool[1].shouldExpand);
    EXPECT_EQ(pooler.GetAllPooledObjects(1)->front()->name, "Other");
    EXPECT_EQ(pooler.pooledObjects.size(), 2u);
    pw::LogCapture log;
    // Two pools exist, so 7 lies above the valid indexes and -1 below them. Each request returns
    // null and logs one error.
    EXPECT_EQ(pooler.GetPooledObject(7), nullptr);
    EXPECT_EQ(pooler.GetAllPooledObjects(-1), nullptr);
    EXPECT_EQ(log.Errors().size(), 2u);
}
