/*
 * Assign stores a collectible and shows its icon; a tap then adds it to the shared collection,
 * shows a toast and destroys the object. Assign has to come before the tap, or there is nothing to
 * collect.
 */
#include "modes/CollectibleObject.h"

#include "platform/gfx/SpriteRenderer.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObject.h"
#include "platform/services/NativeDialogs.h"
#include "rewards/Collectible.h"
#include "rewards/Data_Collectibles.h"

void CollectibleObject::Assign(const std::shared_ptr<Collectible>& coll) {
    collectible = coll;
    if (!coll) return;
    if (pw::SpriteRenderer* sprite = objSprite.Get()) sprite->sprite = coll->icon;
}

void CollectibleObject::OnPointerDown(const pw::PointerEvent&) { Collect(); }

void CollectibleObject::Collect() {
    // An object without a collectible is logged and still falls through to the destruction below.
    if (!collectible) {
        pw::Debug::LogError("collectible = null");
    } else if (const auto collectibles = Data_Collectibles::instance.lock()) {
        collectibles->AddCollectible(collectible);
        pw::NativeDialogs::ShowToast(collectible->name + " collected");
    } else {
        pw::Debug::LogError("CollectibleObject: Data_Collectibles.instance == null, " + collectible->key + " is not collected");
        // Leaves before the destruction, so the object stays and can be tapped again once the
        // collection exists.
        return;
    }
    pw::GameObject::Destroy(&gameObject());
}

void CollectibleObject::RemapReferences(const pw::CloneMap& map) { map.Remap(objSprite); }
