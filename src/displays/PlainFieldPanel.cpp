#include "displays/PlainFieldPanel.h"

#include "displays/SpecField.h"

void PlainFieldPanel::DisableAllSpecs() {
    for (const pw::Ref<SpecField>& field : SpecFields) {
        if (SpecField* f = field.Get()) f->Disactivate();
    }
}

void PlainFieldPanel::RemapReferences(const pw::CloneMap& map) {
    for (auto& field : SpecFields) map.Remap(field);
}
