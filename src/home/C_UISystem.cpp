/*
 * Keeps one current window and lets the player step back through the windows switched to before.
 * Awake registers the assigned windows by type, and calls by name go through WindowOfType to the
 * overloads that take a window. SwitchWindows adds the new window's type to WindowHistory, closes
 * the current window and opens the new one; PreviousWindow walks that list back. Additional
 * windows open and close without touching the history or currentWindow.
 */
#include "home/C_UISystem.h"

#include "home/C_UICanvas.h"
#include "home/C_UIWindow.h"
#include "platform/input/Input.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/SceneManager.h"

pw::Ref<C_UISystem> C_UISystem::instance;

void C_UISystem::Awake() {
    if (instance) {
        pw::Debug::LogError("UISystem already exists as singleton");
        pw::GameObject::Destroy(&gameObject());
        return;
    }
    instance = pw::Ref<C_UISystem>(this);
    for (const pw::Ref<C_UIWindow>& ref : assignOnly_Windows) {
        C_UIWindow* window = ref.Get();
        if (!window) continue;
        // A second window of one type would make the first unreachable by name; keep the first.
        if (!Windows.emplace(window->type, ref).second) {
            pw::Debug::LogError("C_UISystem: a second window of type \"" + window->type + "\" (" +
                                window->gameObject().name + ") is not registered");
        }
    }
}

void C_UISystem::Start() {
    // The starting window goes through a normal switch so that it becomes the first history entry.
    // As it is also the current window, it is closed and then opened.
    if (C_UIWindow* start = currentWindow.Get()) SwitchWindows(*start);
}

void C_UISystem::Update() {
    if (pw::Input::GetKeyDown(pw::Key::Back)) PreviousWindow();
}

C_UIWindow* C_UISystem::WindowOfType(const std::string& typeString) const {
    const auto it = Windows.find(typeString);
    C_UIWindow* window = it == Windows.end() ? nullptr : it->second.Get();
    if (!window) pw::Debug::LogError("C_UISystem: no window of type \"" + typeString + "\" is registered");
    return window;
}

void C_UISystem::SwitchWindows(C_UIWindow& window) {
    // The last history entry is the window being shown, not the one being left.
    WindowHistory.push_back(window.type);
    if (C_UIWindow* current = currentWindow.Get()) {
        current->CloseWindow();
        // Windows may share a canvas, so the old one is closed only when the new window belongs
        // elsewhere.
        if (window.parentCanvas != current->parentCanvas) {
            if (C_UICanvas* oldCanvas = current->parentCanvas.Get()) oldCanvas->Close_Canvas();
        }
    }
    currentWindow = pw::Ref<C_UIWindow>(&window);
    window.OpenWindow();
}

void C_UISystem::SwitchWindows(const std::string& typeString) {
    if (C_UIWindow* window = WindowOfType(typeString)) SwitchWindows(*window);
}

void C_UISystem::PreviousWindow() {
    if (WindowHistory.empty()) {
        pw::Debug::Log("Can't Go Back From this window");
        return;
    }
    const C_UIWindow* last = WindowOfType(WindowHistory.back());
    if (!last) return;
    if (!last->canGoBackFrom) {
        pw::Debug::Log("Can't Go Back From this window");
        return;
    }
    WindowHistory.pop_back();
    if (!WindowHistory.empty()) {
        C_UIWindow* previous = WindowOfType(WindowHistory.back());
        if (!previous) return;
        SwitchWindows(*previous);
        // SwitchWindows has just added the previous window a second time. Going back from the
        // history A, B gives A, then A, A, and this pop leaves A.
        WindowHistory.pop_back();
        return;
    }
    // Going back from the only entry closes the window and leaves no current one, with the history
    // empty.
    if (C_UIWindow* current = currentWindow.Get(); current && current->canGoBackFrom) {
        current->CloseWindow();
        currentWindow = nullptr;
    }
}

void C_UISystem::OpenAdditionalWindow(C_UIWindow& window) { window.OpenWindow(); }

void C_UISystem::OpenAdditionalWindow(const std::string& typeString) {
    if (C_UIWindow* window = WindowOfType(typeString)) OpenAdditionalWindow(*window);
}

void C_UISystem::CloseAdditionalWindow(C_UIWindow& window) { window.CloseWindow(); }

void C_UISystem::CloseAdditionalWindow(const std::string& typeString) {
    if (C_UIWindow* window = WindowOfType(typeString)) CloseAdditionalWindow(*window);
}

void C_UISystem::LoadScene(int index) { pw::SceneManager::LoadScene(index); }

void C_UISystem::RemapReferences(const pw::CloneMap& map) {
    for (pw::Ref<C_UIWindow>& window : assignOnly_Windows) map.Remap(window);
    for (auto& [type, window] : Windows) map.Remap(window);
    map.Remap(currentWindow);
}
