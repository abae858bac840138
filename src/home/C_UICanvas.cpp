/*
 * Shows or hides the canvas object and raises the matching event, doing nothing when it is already
 * in the asked-for state.
 */
#include "home/C_UICanvas.h"

#include "platform/runtime/GameObject.h"

void C_UICanvas::Open_Canvas() {
    if (gameObject().activeSelf()) return;
    gameObject().SetActive(true);
    Events_open.Invoke();
}

void C_UICanvas::Close_Canvas() {
    if (!gameObject().activeSelf()) return;
    Events_close.Invoke();
    gameObject().SetActive(false);
}
