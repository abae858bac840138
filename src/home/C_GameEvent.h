#pragma once

#include <vector>

#include "platform/runtime/DataAsset.h"
#include "platform/runtime/Ref.h"

class C_GameEventListener;

// A named event that screens raise through a shared asset: every enabled listener of it responds.
class C_GameEvent final : public pw::DataAsset {
public:
    std::vector<pw::Ref<C_GameEventListener>> listeners;

    // Raises the listeners from the last registered to the first.
    void Invoke();
    void RegisterListener(C_GameEventListener& listener);
    void UnregisterListener(C_GameEventListener& listener);
};
