#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

class TutorialManager;

// The speech cloud stands aside while any pop-up is open (a purchase dialog, a warning, a reward):
// it hides, keeping its stage, and comes back with the same stage once the pop-up has gone, so it
// never stands over a pop-up's buttons nor takes the back action meant for one. Toasts and banners,
// which the back action passes by, do not count.
class TutorialPopupYield final : public pw::ComponentOf<TutorialPopupYield> {
public:
    pw::Ref<TutorialManager> tutorial;

    void Update() override;

    void RemapReferences(const pw::CloneMap& map) override { map.Remap(tutorial); }
};
