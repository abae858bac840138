/*
 * Declares the component that ties one shared event asset to a list of responses.
 */
#pragma once

#include <memory>

#include "platform/runtime/CallbackList.h"
#include "platform/runtime/Component.h"

class C_GameEvent;

// Answers a C_GameEvent while it is enabled.
class C_GameEventListener final : public pw::ComponentOf<C_GameEventListener> {
public:
    // May be null; the listener then signs up nowhere.
    std::shared_ptr<C_GameEvent> Event;
    pw::CallbackList<> Response;

    void OnEnable() override;
    void OnDisable() override;
    void OnEventRaised();
};
