/*
 * A tap must pass the shared switch; it then fires the animation and the callbacks, and, while the
 * drop is unused, walks the collectibles in order and tries to spawn the first one still needed.
 */
#include "modes/BackgroundObject.h"

#include "modes/EventCollectibleManager.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObject.h"
#include "platform/ui/Animator.h"

bool BackgroundObject::interactable = false;

void BackgroundObject::OnPointerDown(const pw::PointerEvent&) { Clicked(); }

void BackgroundObject::Clicked() {
    if (!interactable) return;
    pw::Debug::Log("pressed on: " + gameObject().name);
    if (pw::Animator* a = animator.Get()) a->SetTrigger("Clicked");
    onClick.Invoke();
    // Later taps still animate and run the callbacks; only the search for a drop is skipped.
    if (havePressed) return;
    EventCollectibleManager* manager = EventCollectibleManager::instance.Get();
    if (!manager) {
        pw::Debug::LogError("EventCollectibleManager.instance == null");
        return;
    }
    for (const auto& collectible : droppable_collectibles) {
        if (!manager->CheckIf_CollectibleIsNeeded(collectible)) continue;
        manager->TryToSpawnCollectible(*this, collectible, transform());
        // Set only here, so a tap that finds no manager or no needed collectible leaves the drop
        // for a later one.
        havePressed = true;
        return;
    }
}

void BackgroundObject::RemapReferences(const pw::CloneMap& map) { map.Remap(animator); }
