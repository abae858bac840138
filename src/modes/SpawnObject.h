#pragma once

#include <cstdint>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace pw {
class BoxCollider2D;
class GameObject;
}

// A place along the track that holds one pooled object while the view is near: the trigger area
// tagged "ObjectSpawnTrigger" that travels ahead of the view shows one here, the one tagged
// "ObjectRemoveTrigger" behind it hands it back to the pool. Hears them through the 2D trigger on its
// own object.
class SpawnObject final : public pw::ComponentOf<SpawnObject> {
public:
    static constexpr const char* kSpawnTag = "ObjectSpawnTrigger";
    static constexpr const char* kRemoveTag = "ObjectRemoveTrigger";

    pw::Ref<pw::GameObject> Template_Object;
    pw::Ref<pw::GameObject> obj;
    // Which pool of the shared pooler it takes from.
    std::int32_t poolIndex = 0;
    bool alreadySpawned = false;

    void Awake() override;
    void OnTriggerEnter2D(pw::BoxCollider2D& other);
    // A pool that is exhausted and may not grow has nothing to give: the spawner stays empty and says
    // so, and takes one at the next trigger.
    void Spawn();
    void Despawn();

    void RemapReferences(const pw::CloneMap& map) override;

private:
    void LogPoolSize(const char* operation) const;
};
