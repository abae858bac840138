#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/Component.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/UIEventBus.h"

namespace pw {

// A screen's routing of UI events: each route names an event and what it does — show or hide a named
// view, load a screen, or call a component. Routes listen while the wiring is enabled.
class UIWiring final : public ComponentOf<UIWiring> {
public:
    UIWiring() = default;
    UIWiring(const UIWiring& other) : ComponentOf<UIWiring>(other), routes_(other.routes_) {}

    UIWiring& ShowView(std::string event, std::string viewName, bool animate = true);
    UIWiring& HideView(std::string event, std::string viewName, bool animate = true);
    UIWiring& LoadScreen(std::string event, int buildIndex);
    UIWiring& Call(std::string event, std::function<void()> action);
    // Calls a component's method; nothing once the component is gone.
    template <class T>
    UIWiring& Call(std::string event, T& component, void (T::*method)()) {
        Ref<T> target(&component);
        return Call(std::move(event), [target, method] {
            if (T* t = target.Get()) (t->*method)();
        });
    }

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Route {
        std::string event;
        std::function<void()> action;
    };

    UIWiring& Add(Route route);
    void Listen(const Route& route);

    std::vector<Route> routes_;
    std::vector<UIEventBus::Id> listeners_;
    bool listening_ = false;
};

} // namespace pw
