#include "home/C_UIWindow.h"

#include "home/C_UICanvas.h"
#include "platform/runtime/GameObject.h"

void C_UIWindow::OpenWindow() {
    // A window without a canvas of its own simply shows; there is no canvas to bring up.
    if (C_UICanvas* canvas = parentCanvas.Get(); canvas && !canvas->gameObject().activeSelf()) canvas->Open_Canvas();
    gameObject().SetActive(true);
    Events_open.Invoke();
}

void C_UIWindow::CloseWindow() {
    gameObject().SetActive(false);
    Events_close.Invoke();
}

void C_UIWindow::RemapReferences(const pw::CloneMap& map) { map.Remap(parentCanvas); }
