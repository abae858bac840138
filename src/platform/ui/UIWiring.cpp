/*
 * Binds event names to actions for as long as the component is enabled. The public methods only
 * record routes and return the wiring, so calls can be chained; Listen registers a route with the
 * event bus. Routes outlast a disable, while listener ids are dropped and made anew on the next
 * enable.
 */
#include "platform/ui/UIWiring.h"

#include "platform/runtime/Debug.h"
#include "platform/runtime/SceneManager.h"
#include "platform/ui/UIView.h"

namespace pw {
namespace {

// Looks the view up when the event fires, so the view may be created after its route.
UIView* ViewFor(const std::string& event, const std::string& viewName) {
    UIView* view = UIView::Find(viewName);
    if (!view) Debug::LogError("UI event \"" + event + "\": no view named \"" + viewName + "\"");
    return view;
}

} // namespace

UIWiring& UIWiring::ShowView(std::string event, std::string viewName, bool animate) {
    return Add(Route{event, [event, viewName, animate] {
                         if (UIView* view = ViewFor(event, viewName)) view->Show(animate);
                     }});
}

UIWiring& UIWiring::HideView(std::string event, std::string viewName, bool animate) {
    return Add(Route{event, [event, viewName, animate] {
                         if (UIView* view = ViewFor(event, viewName)) view->Hide(animate);
                     }});
}

UIWiring& UIWiring::LoadScreen(std::string event, int buildIndex) {
    return Add(Route{event, [event, buildIndex] {
                         if (!SceneManager::HasScene(buildIndex)) {
                             Debug::LogError("UI event \"" + event + "\": no screen with build index " + std::to_string(buildIndex));
                             return;
                         }
                         SceneManager::LoadScene(buildIndex);
                     }});
}

UIWiring& UIWiring::Call(std::string event, std::function<void()> action) {
    return Add(Route{std::move(event), std::move(action)});
}

UIWiring& UIWiring::Add(Route route) {
    routes_.push_back(std::move(route));
    // Before OnEnable the route is only stored, as OnEnable registers the whole list; once
    // listening, a late route has to register itself.
    if (listening_) Listen(routes_.back());
    return *this;
}

void UIWiring::Listen(const Route& route) {
    // The listener holds its own copy of the action, because routes_ may reallocate as it grows.
    // The event's string argument is ignored.
    listeners_.push_back(UIEventBus::AddListener(route.event, [action = route.action](const std::string&) { action(); }));
}

void UIWiring::OnEnable() {
    listening_ = true;
    for (const Route& route : routes_) Listen(route);
}

void UIWiring::OnDisable() {
    for (UIEventBus::Id id : listeners_) UIEventBus::RemoveListener(id);
    listeners_.clear();
    listening_ = false;
}

} // namespace pw
