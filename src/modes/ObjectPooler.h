#pragma once

#include <vector>

#include "modes/ObjectPoolItem.h"
#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace pw {
class GameObject;
}

// Pools of hidden copies of object templates, so lists and race backgrounds reuse objects instead of
// creating and destroying them. A free object is one that is not active in the scene; callers show
// what they take and hide it to give it back.
class ObjectPooler final : public pw::ComponentOf<ObjectPooler> {
public:
    using Pool = std::vector<pw::Ref<pw::GameObject>>;

    // The most recently created pooler.
    static inline pw::Ref<ObjectPooler> SharedInstance;

    std::vector<ObjectPoolItem> itemsToPool;
    std::vector<Pool> pooledObjectsList;
    // The pool built last.
    Pool pooledObjects;
    // Per pool, the position of the object handed out last.
    std::vector<int> positions;

    void Awake() override;

    void ObjectPoolItemToPooledObject(int index);
    // A free object of pool `index`, searched from the one after the object handed out last, so the
    // object handed out last is looked at last. The object is still hidden. Null when the pool has no
    // free object and may not grow, or when there is no such pool.
    pw::GameObject* GetPooledObject(int index);
    // The live pool list; adding to it adds to the pool. Null when there is no such pool.
    Pool* GetAllPooledObjects(int index);
    // Adds a definition, builds its pool and returns the pool's index.
    int AddObject(pw::Ref<pw::GameObject> objectTemplate, int amount, bool expand);

private:
    bool ValidPool(int index, const char* operation) const;
    pw::GameObject& CreateCopy(const ObjectPoolItem& definition);
};
