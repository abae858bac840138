#include "guidance/UIBlink.h"

#include <algorithm>

#include "guidance/ColorBlend.h"
#include "platform/runtime/Time.h"
#include "platform/ui/Image.h"

void UIBlink::StartHighlight() {
    if (Task_Blink.IsRunning()) {
        // A stop asked for in this same frame has not ended the blink yet; starting again keeps it
        // going rather than letting it end a moment later.
        currentlyUpdating = true;
        return;
    }
    Task_Blink = StartCoroutine(Blink());
}

void UIBlink::StopHighlight() { currentlyUpdating = false; }

pw::Task UIBlink::Blink() {
    startColor_ = ImageToBlink ? ImageToBlink->color : pw::Color{};
    float t = 0.0f;
    bool rising = true;
    currentlyUpdating = true;
    while (currentlyUpdating) {
        t += (rising ? 1.0f : -1.0f) * pw::Time::DeltaTime() * blinkSpeed;
        if (pw::Image* image = ImageToBlink.Get()) image->color = ColorBlend::Lerp(startColor_, HighlightColor, std::clamp(t, 0.0f, 1.0f));
        if (rising && t >= 1.0f) rising = false;
        else if (!rising && t <= 0.0f) rising = true;
        co_await pw::NextFrame{};
    }
    RestoreColor();
    Task_Blink = pw::TaskHandle();
}

void UIBlink::RestoreColor() {
    if (pw::Image* image = ImageToBlink.Get()) image->color = startColor_;
}

void UIBlink::OnDisable() {
    // Hiding the object ends the blink's task; the image must not stay caught mid-blink.
    if (!Task_Blink.IsRunning()) return;
    Task_Blink.Stop();
    currentlyUpdating = false;
    RestoreColor();
}

void UIBlink::RemapReferences(const pw::CloneMap& map) { map.Remap(ImageToBlink); }
