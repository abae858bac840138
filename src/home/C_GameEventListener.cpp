/*
 * Signs up with its event on enabling, signs off on disabling, and passes a raise on to Response.
 */
#include "home/C_GameEventListener.h"

#include "home/C_GameEvent.h"

void C_GameEventListener::OnEnable() {
    if (Event) Event->RegisterListener(*this);
}

void C_GameEventListener::OnDisable() {
    if (Event) Event->UnregisterListener(*this);
}

void C_GameEventListener::OnEventRaised() { Response.Invoke(); }
