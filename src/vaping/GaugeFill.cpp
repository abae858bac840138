#include "vaping/GaugeFill.h"

#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

void GaugeFill::LateUpdate() {
    const pw::Slider* s = slider.Get();
    if (!s) return;
    const float level = s->normalizedValue();
    if (pw::Image* image = fill.Get()) image->fillAmount = level;
    if (pw::RectTransform* line = surface.Get()) {
        // The line's parent is the gauge; canvas y runs down, so a full gauge puts it at the top.
        line->anchorMin = {0.0f, 1.0f - level};
        line->anchorMax = {1.0f, 1.0f - level};
    }
}

void GaugeFill::RemapReferences(const pw::CloneMap& map) {
    map.Remap(slider);
    map.Remap(fill);
    map.Remap(surface);
}
