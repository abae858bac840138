#pragma once

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"

namespace pw {
class GameObject;
}

// The settings page: shows whether the game clock has been set from the time service.
class UIView_Settings final : public pw::ComponentOf<UIView_Settings> {
public:
    pw::Ref<pw::GameObject> Indicator_TimeSyncComplete;

    void Recheck_TimeSyncIndicator();

    void RemapReferences(const pw::CloneMap& map) override;
};
