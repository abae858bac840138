/*
 * Shows or hides a picture holder by whether its image has a sprite. The check runs at Start and
 * on each call of Recheck, not every frame, so whoever changes the sprite later must call Recheck.
 */
#include "guidance/DeactivateSelf.h"

#include "platform/runtime/GameObject.h"
#include "platform/ui/Image.h"

// Replaces an image assigned beforehand with the one on this object.
void DeactivateSelf::Awake() { image = pw::Ref<pw::Image>(gameObject().GetComponent<pw::Image>()); }

void DeactivateSelf::Start() { Recheck(); }

void DeactivateSelf::Recheck() {
    pw::Image* target = image.Get();
    if (!target) return;
    if (disable == Disable::Image) DeactivateImageIfImageIsNull(*target);
    else DeactivateIfImageIsNull(*target);
}

void DeactivateSelf::DeactivateIfImageIsNull(pw::Image& target) { gameObject().SetActive(target.sprite.IsSet()); }

void DeactivateSelf::DeactivateImageIfImageIsNull(pw::Image& target) { target.SetEnabled(target.sprite.IsSet()); }


void DeactivateSelf::RemapReferences(const pw::CloneMap& map) { map.Remap(image); }
