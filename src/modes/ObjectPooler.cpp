/*
 * Builds one pool of inactive copies per definition and hands them out in rotation. Awake discards
 * the pool lists and rebuilds them from itemsToPool, while AddObject appends a definition and
 * builds its pool at once. The definitions, the pools and the positions run in parallel, so one
 * index must mean the same pool in all three.
 */
#include "modes/ObjectPooler.h"

#include <string>

#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObject.h"

void ObjectPooler::Awake() {
    SharedInstance = pw::Ref<ObjectPooler>(this);
    pooledObjectsList.clear();
    pooledObjects.clear();
    positions.clear();
    for (std::size_t i = 0; i < itemsToPool.size(); ++i) ObjectPoolItemToPooledObject(static_cast<int>(i));
}

bool ObjectPooler::ValidPool(int index, const char* operation) const {
    if (index >= 0 && static_cast<std::size_t>(index) < pooledObjectsList.size()) return true;
    pw::Debug::LogError(std::string(operation) + ": no object pool " + std::to_string(index) + " (the pooler has " +
                        std::to_string(pooledObjectsList.size()) + ")");
    return false;
}

pw::GameObject& ObjectPooler::CreateCopy(const ObjectPoolItem& definition) {
    const pw::GameObject* original = definition.objectToPool.Get();
    pw::GameObject& copy = original ? pw::GameObject::Instantiate(*original, &transform())
                                    : pw::GameObject::Create("PooledObject", &transform());
    copy.SetActive(false);
    return copy;
}

void ObjectPooler::ObjectPoolItemToPooledObject(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= itemsToPool.size()) {
        pw::Debug::LogError("ObjectPoolItemToPooledObject: no pool definition " + std::to_string(index));
        return;
    }
    const ObjectPoolItem& definition = itemsToPool[index];
    // Logged but not skipped: CreateCopy then makes empty objects, because leaving the pool out
    // would shift the index of later pools against their definitions.
    if (!definition.objectToPool) {
        pw::Debug::LogError("ObjectPoolItemToPooledObject: pool definition " + std::to_string(index) + " has no template");
    }
    pooledObjects.clear();
    for (int i = 0; i < definition.amountToPool; ++i) pooledObjects.emplace_back(&CreateCopy(definition));
    // The list gets its own copy, so objects added when a pool grows do not appear in
    // pooledObjects.
    pooledObjectsList.push_back(pooledObjects);
    // The first search therefore begins at object 1 and comes to object 0 last.
    positions.push_back(0);
}

pw::GameObject* ObjectPooler::GetPooledObject(int index) {
    if (!ValidPool(index, "GetPooledObject")) return nullptr;
    Pool& pool = pooledObjectsList[index];
    const int count = static_cast<int>(pool.size());
    const int last = positions[index];
    // One full round: with 4 objects and last = 2 the candidates are 3, 0, 1, 2. An empty pool
    // never enters the loop, so the modulo by count is not reached with zero.
    for (int a = last + 1; a < last + 1 + count; ++a) {
        const int candidate = a % count;
        pw::GameObject* object = pool[candidate].Get();
        // An object under a hidden parent is not active in the hierarchy either and counts as
        // free.
        if (object && !object->activeInHierarchy()) {
            positions[index] = candidate;
            return object;
        }
    }
    if (static_cast<std::size_t>(index) >= itemsToPool.size() || !itemsToPool[index].shouldExpand) return nullptr;
    pw::GameObject& grown = CreateCopy(itemsToPool[index]);
    // The position stays as it was, so the next search starts from the same place as this one.
    pool.emplace_back(&grown);
    return &grown;
}

ObjectPooler::Pool* ObjectPooler::GetAllPooledObjects(int index) {
    return ValidPool(index, "GetAllPooledObjects") ? &pooledObjectsList[index] : nullptr;
}

int ObjectPooler::AddObject(pw::Ref<pw::GameObject> objectTemplate, int amount, bool expand) {
    itemsToPool.emplace_back(std::move(objectTemplate), amount, expand);
    const int index = static_cast<int>(itemsToPool.size()) - 1;
    ObjectPoolItemToPooledObject(index);
    return index;
}
