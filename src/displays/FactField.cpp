/*
 * Shows and hides a field through its root object, whose own active flag is the only record of
 * use; without a root, a field is never in use.
 */
#include "displays/FactField.h"

#include "platform/runtime/GameObject.h"

bool FactField::InUse() const {
    const pw::GameObject* root = parent.Get();
    return root && root->activeSelf();
}

void FactField::Activate() {
    if (pw::GameObject* root = parent.Get()) root->SetActive(true);
}

void FactField::Disactivate() {
    if (pw::GameObject* root = parent.Get()) root->SetActive(false);
}

// The base draws nothing, so these calls do nothing unless a derived field overrides them.
void FactField::Display(const std::string&, int) {}
void FactField::Display(const std::string&, const std::string&) {}
void FactField::Display(const pw::SpriteRef&, const std::string&) {}

void FactField::RemapReferences(const pw::CloneMap& map) { map.Remap(parent); }
