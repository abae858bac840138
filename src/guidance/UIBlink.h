#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/MathTypes.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Task.h"

namespace pw {
class Image;
}

// A blinking highlight: the image swings between its own colour and the highlight colour until
// stopped, then gets its own colour back.
class UIBlink final : public pw::ComponentOf<UIBlink> {
public:
    pw::Ref<pw::Image> ImageToBlink;
    pw::Color HighlightColor;
    float blinkSpeed = 1.0f;
    bool currentlyUpdating = false;
    pw::TaskHandle Task_Blink;

    void StartHighlight();
    void StopHighlight();

    void OnDisable() override;
    void RemapReferences(const pw::CloneMap& map) override;

private:
    pw::Task Blink();
    void RestoreColor();

    pw::Color startColor_;
};
