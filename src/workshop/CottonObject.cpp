/*
 * Turns the trigger events of a cotton piece's collider into either a verdict on whether it may be
 * laid or a report that it touched the coil; pickedUp decides which. While it is true, Entered and
 * Left keep the two overlap lists, and their changes recompute insertable and the tint. While it
 * is false, both handlers leave the lists alone and only a coil contact counts. The listeners live
 * from OnEnable to OnDisable.
 */
#include "workshop/CottonObject.h"

#include <algorithm>
#include <string>

#include "platform/gfx/SpriteRenderer.h"
#include "platform/runtime/GameObject.h"

namespace {

const std::string kCottonTag = "Cotton";
const std::string kNoTouchTag = "Cotton_NoTouchZone";
const std::string kCoilTag = "Coil_Cycle";

void Drop(std::vector<pw::Ref<pw::GameObject>>& list, const pw::GameObject* object) {
    std::erase_if(list, [object](const pw::Ref<pw::GameObject>& o) { return !o || o.Get() == object; });
}

} // namespace

void CottonObject::OnEnable() {
    pw::Collider2D* collider = gameObject().GetComponent<pw::Collider2D>();
    if (!collider) return;
    // The listeners hold a Ref instead of a plain pointer, so an event that arrives after the
    // piece is gone does nothing.
    const pw::Ref<CottonObject> self(this);
    enterId_ = collider->onTriggerEnter.AddListener([self](pw::Collider2D& other) {
        if (CottonObject* piece = self.Get()) piece->Entered(other);
    });
    exitId_ = collider->onTriggerExit.AddListener([self](pw::Collider2D& other) {
        if (CottonObject* piece = self.Get()) piece->Left(other);
    });
    listened_ = pw::Ref<pw::Collider2D>(collider);
}

void CottonObject::OnDisable() {
    // The two ids belong to the collider kept by OnEnable, so that one is used here.
    if (pw::Collider2D* collider = listened_.Get()) {
        collider->onTriggerEnter.RemoveListener(enterId_);
        collider->onTriggerExit.RemoveListener(exitId_);
    }
    listened_ = {};
}

void CottonObject::Entered(pw::Collider2D& other) {
    const std::string& tag = other.gameObject().tag;
    if (!pickedUp) {
        if (tag == kCoilTag) {
            const pw::Vector3 at = other.transform().position();
            // Set before the callback so that its listeners can read it. It is the position of the
            // touched object, not the exact point of contact.
            impactPoint = {at.x, at.y};
            callbackForCoilPress.Invoke();
        }
        return;
    }
    if (tag == kCottonTag) CollidingCottons.emplace_back(&other.gameObject());
    else if (tag == kNoTouchTag) CollidingNoTouchZones.emplace_back(&other.gameObject());
    else return;
    RefreshInsertableStatus();
}

void CottonObject::Left(pw::Collider2D& other) {
    if (!pickedUp) return;
    Drop(CollidingCottons, &other.gameObject());
    Drop(CollidingNoTouchZones, &other.gameObject());
    RefreshInsertableStatus();
}

void CottonObject::RefreshInsertableStatus() {
    // An area destroyed while overlapped never says it was left.
    Drop(CollidingCottons, nullptr);
    Drop(CollidingNoTouchZones, nullptr);
    // One cotton and no kept-clear zone gives true; one of each gives false, and so does neither.
    insertable = !CollidingCottons.empty() && CollidingNoTouchZones.empty();
    RefreshColor();
}

void CottonObject::RefreshColor() {
    pw::SpriteRenderer* image = cottonImage.Get();
    if (!image) return;
    if (!pickedUp) image->color = {1.0f, 1.0f, 1.0f, 1.0f};
    else image->color = insertable ? cottonColor_insertable : cottonColor_notInsertable;
}

void CottonObject::RemapReferences(const pw::CloneMap& map) {
    map.Remap(cottonImage);
    for (auto& o : CollidingCottons) map.Remap(o);
    for (auto& o : CollidingNoTouchZones) map.Remap(o);
}
