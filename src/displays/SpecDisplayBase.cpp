/*
 * Clears a panel by turning off each field in its list, skipping references that resolve to
 * nothing.
 */
#include "displays/SpecDisplayBase.h"

#include "displays/SpecField.h"

void SpecDisplayBase::DisableAllSpecs() {
    for (const pw::Ref<SpecField>& field : SpecFields) {
        if (SpecField* f = field.Get()) f->Disactivate();
    }
}

void SpecDisplayBase::RemapReferences(const pw::CloneMap& map) {
    for (auto& field : SpecFields) map.Remap(field);
}
