#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

// Keeps one object alive across screen changes; a second one (the same screen loaded again) removes
// only its own component.
class DontDestroy final : public pw::ComponentOf<DontDestroy> {
public:
    static pw::Ref<DontDestroy> instance;

    void Awake() override;
};
