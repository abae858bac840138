/*
 * Turns trigger contacts into taking an object from the shared pool and giving it back. Awake
 * hooks the collider, OnTriggerEnter2D picks the action by the other object's tag, and
 * alreadySpawned pairs the two so that repeated contacts with the same tag change nothing.
 */
#include "modes/SpawnObject.h"

#include <string>

#include "modes/ObjectPooler.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObject.h"

void SpawnObject::Awake() {
    if (pw::BoxCollider2D* area = gameObject().GetComponent<pw::BoxCollider2D>()) {
        // The listener holds a Ref, not a bare this, so a contact reported after the spawner is
        // gone does nothing.
        area->onTriggerEnter.AddListener([self = pw::Ref<SpawnObject>(this)](pw::BoxCollider2D& other) {
            if (SpawnObject* s = self.Get()) s->OnTriggerEnter2D(other);
        });
    }
}

void SpawnObject::OnTriggerEnter2D(pw::BoxCollider2D& other) {
    const std::string& tag = other.gameObject().tag;
    if (tag == kSpawnTag) Spawn();
    else if (tag == kRemoveTag) Despawn();
    pw::Debug::Log("Collision_Trigger");
}

void SpawnObject::Spawn() {
    if (alreadySpawned) return;
    ObjectPooler* pooler = ObjectPooler::SharedInstance.Get();
    pw::GameObject* pooled = pooler ? pooler->GetPooledObject(poolIndex) : nullptr;
    if (!pooled) {
        pw::Debug::LogWarning("SpawnObject " + gameObject().name + ": pool " + std::to_string(poolIndex) +
                              " has no free object and may not grow; nothing spawned");
        return;
    }
    // Position and parent are set while the object is still to be activated, so it does not appear
    // at its previous place first.
    obj = pw::Ref<pw::GameObject>(pooled);
    pooled->transform().SetParent(&transform(), false);
    pooled->transform().localPosition = {0.0f, 0.0f, 0.0f};
    pooled->SetActive(true);
    LogPoolSize("Spawn");
    // Set only after a successful spawn; the early return above leaves it false, which is what
    // lets the next trigger try again.
    alreadySpawned = true;
}

void SpawnObject::Despawn() {
    if (!alreadySpawned) return;
    // Deactivating is the whole return: the object stays parented here and obj still names it
    // until the next Spawn. If it was destroyed meanwhile, only the flag is reset.
    if (pw::GameObject* pooled = obj.Get()) pooled->SetActive(false);
    LogPoolSize("Despawn");
    alreadySpawned = false;
}

void SpawnObject::LogPoolSize(const char* operation) const {
    ObjectPooler* pooler = ObjectPooler::SharedInstance.Get();
    const ObjectPooler::Pool* pool = pooler ? pooler->GetAllPooledObjects(poolIndex) : nullptr;
    pw::Debug::Log(std::string(operation) + ": pool " + std::to_string(poolIndex) + " holds " +
                   std::to_string(pool ? pool->size() : 0));
}

void SpawnObject::RemapReferences(const pw::CloneMap& map) {
    map.Remap(Template_Object);
    map.Remap(obj);
}
