#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

class VapingTurn;

// The sounds of a vaping turn: the pour while the bottle is held, the breath in while the lungs
// fill, the cough when they overflow and the breath out when the square is released. It only
// watches the turn's stages, so the stages themselves know nothing about sound.
class VapingSounds final : public pw::ComponentOf<VapingSounds> {
public:
    pw::Ref<VapingTurn> turn;

    void Update() override;
    void OnDisable() override;
    void RemapReferences(const pw::CloneMap& map) override;

private:
    // One sound that follows a state: it starts when the state begins; a held sound stops when the
    // state ends, the others play out.
    struct Cue {
        const char* clip;
        bool held;
        bool on = false;
        int voice = 0;
        void Follow(bool now);
        void Stop();
    };

    Cue pour_{"pour", true};
    Cue inhale_{"inhale", true};
    Cue cough_{"cough", false};
    Cue exhale_{"exhale", false};
};
