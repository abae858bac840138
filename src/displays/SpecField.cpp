/*
 * Keeps a field's in-use state in the active flag of its parent object, with no flag of its own.
 * The Display overloads do nothing at this level.
 */
#include "displays/SpecField.h"

#include "platform/runtime/GameObject.h"

bool SpecField::InUse() const {
    // Without a parent the field reads as not in use, even after Activate.
    const pw::GameObject* root = parent.Get();
    return root && root->activeSelf();
}

void SpecField::Activate() {
    if (pw::GameObject* root = parent.Get()) root->SetActive(true);
}

void SpecField::Disactivate() {
    if (pw::GameObject* root = parent.Get()) root->SetActive(false);
}

void SpecField::Display(const std::string&, int) {}
void SpecField::Display(const std::string&, const std::string&) {}
void SpecField::Display(const pw::SpriteRef&, const std::string&) {}

void SpecField::RemapReferences(const pw::CloneMap& map) { map.Remap(parent); }
