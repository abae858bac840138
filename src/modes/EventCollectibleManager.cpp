/*
 * Decides which collectibles drop from the background objects of a screen. Warmup clears the
 * previous drops and copies the list of collectibles the player needs. TryToSpawnCollectible then
 * tests a collectible against that copy and against its drop chance, and SpawnCollectible shows it
 * and strikes it off the copy. Pressed objects stay listed so that the next Warmup can make them
 * pressable again.
 */
#include "modes/EventCollectibleManager.h"

#include <algorithm>

#include "modes/BackgroundObject.h"
#include "modes/CollectibleObject.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/Random.h"
#include "rewards/Collectible.h"
#include "rewards/Data_Collectibles.h"

pw::Ref<EventCollectibleManager> EventCollectibleManager::instance;

void EventCollectibleManager::Awake() {
    if (instance.Get()) pw::Debug::LogError("Multiple EventCollectibleManager instances present");
    // The newest manager takes over even if another is still alive; the error above does not stop
    // it.
    instance = pw::Ref<EventCollectibleManager>(this);
    Warmup();
}

void EventCollectibleManager::Warmup() {
    pw::Debug::Log("warmup");
    for (const auto& pressed : pressedObjectList) {
        if (BackgroundObject* obj = pressed.Get()) obj->havePressed = false;
    }
    pressedObjectList.clear();
    for (const auto& spawned : spawnedCollectibleObjects) pw::GameObject::Destroy(spawned.Get());
    spawnedCollectibleObjects.clear();
    neededCollectibles.clear();
    const std::shared_ptr<Data_Collectibles> collectibles = Data_Collectibles::instance.lock();
    // The lists are already empty here, so every later check for a needed collectible fails and
    // nothing drops.
    if (!collectibles) {
        pw::Debug::LogError("EventCollectibleManager: Data_Collectibles.instance == null, nothing can drop");
        return;
    }
    collectibles->RefreshAllRecipeStatus();
    collectibles->RefreshNeededCollectibleList();
    // This is a copy, so striking off a dropped collectible leaves the player's own search list
    // unchanged.
    neededCollectibles = collectibles->playerSearchCollectibles;
}

void EventCollectibleManager::TryToSpawnCollectible(BackgroundObject& obj, const std::shared_ptr<Collectible>& coll,
                                                    pw::Transform& pos) {
    // Recorded before the checks, so an object that drops nothing also gets its havePressed
    // cleared by the next Warmup.
    pressedObjectList.emplace_back(&obj);
    if (CheckIf_CollectibleIsNeeded(coll) && CheckIf_CollectibleDroppedByChance(*coll)) SpawnCollectible(coll, pos);
}

bool EventCollectibleManager::CheckIf_CollectibleIsNeeded(const std::shared_ptr<Collectible>& coll) const {
    return coll && std::find(neededCollectibles.begin(), neededCollectibles.end(), coll) != neededCollectibles.end();
}

bool EventCollectibleManager::CheckIf_CollectibleDroppedByChance(const Collectible& coll) {
    // With a dropChance of 25, a roll of 25 or less drops, about one try in four; 100 always
    // drops.
    return pw::Random::Range(0.0f, 100.0f) <= coll.dropChance;
}

void EventCollectibleManager::SpawnCollectible(const std::shared_ptr<Collectible>& coll, pw::Transform& pos) {
    const pw::GameObject* original = Template_CollectibleObj.Get();
    if (!original) return;
    pw::GameObject& copy = pw::GameObject::Instantiate(*original, &pos);
    copy.SetActive(true);
    if (auto* shown = copy.GetComponent<CollectibleObject>()) shown->Assign(coll);
    spawnedCollectibleObjects.emplace_back(&copy);
    pw::Debug::Log("dropped " + (coll ? coll->key : std::string("nothing")) + " on " + pos.gameObject().name);
    // The method can also be called directly, with a collectible that is not on the list, so the
    // erase needs the check.
    if (const auto it = std::find(neededCollectibles.begin(), neededCollectibles.end(), coll); it != neededCollectibles.end()) {
        neededCollectibles.erase(it);
    }
}

void EventCollectibleManager::RemapReferences(const pw::CloneMap& map) { map.Remap(Template_CollectibleObj); }
