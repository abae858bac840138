#pragma once

#include <memory>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

class BackgroundObject;
class Collectible;

namespace pw {
class GameObject;
class Transform;
}

// The drops of one exploration screen: which collectibles may still drop here (those the player's
// recipes still need, each at most once), which objects have used their drop, and the dropped
// collectibles waiting to be tapped.
class EventCollectibleManager final : public pw::ComponentOf<EventCollectibleManager> {
public:
    // The active manager; reads as null once it is gone.
    static pw::Ref<EventCollectibleManager> instance;

    // The tappable dropped collectible, with a CollectibleObject; kept inactive.
    pw::Ref<pw::GameObject> Template_CollectibleObj;
    std::vector<std::shared_ptr<Collectible>> neededCollectibles;
    std::vector<pw::Ref<pw::GameObject>> spawnedCollectibleObjects;
    std::vector<pw::Ref<BackgroundObject>> pressedObjectList;

    void Awake() override;

    // Starts the screen's drops afresh from what the player needs now.
    void Warmup();
    // Uses the object's drop; the collectible drops when it is needed and its own chance comes up.
    void TryToSpawnCollectible(BackgroundObject& obj, const std::shared_ptr<Collectible>& coll, pw::Transform& pos);
    bool CheckIf_CollectibleIsNeeded(const std::shared_ptr<Collectible>& coll) const;
    // A uniform roll in [0, 100] at or under the collectible's drop chance.
    static bool CheckIf_CollectibleDroppedByChance(const Collectible& coll);
    // Shows the collectible on `pos`, where the template's local position puts it, and takes it off
    // the needed list. Without a template nothing drops.
    void SpawnCollectible(const std::shared_ptr<Collectible>& coll, pw::Transform& pos);

    void RemapReferences(const pw::CloneMap& map) override;
};
