/*
 * Clears a panel by turning off each field in its list, skipping references that resolve to
 * nothing.
 */
#include "displays/PlainFieldPanel.h"

#include "displays/FactField.h"

void PlainFieldPanel::DisableAllSpecs() {
    for (const pw::Ref<FactField>& field : FactFields) {
        if (FactField* f = field.Get()) f->Disactivate();
    }
}

void PlainFieldPanel::RemapReferences(const pw::CloneMap& map) {
    for (auto& field : FactFields) map.Remap(field);
}
