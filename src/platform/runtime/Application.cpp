#include "platform/runtime/Application.h"

#include "platform/runtime/Debug.h"

namespace pw {
namespace {

struct AppState {
    bool quitting = false;
    std::function<void(const std::string&)> opener;
    std::vector<std::string> opened;
    Vector3 sortAxis{0.0f, 0.0f, 1.0f};
};

AppState& State() {
    static AppState state;
    return state;
}

bool IsWebAddress(const std::string& url) {
    return url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
}

} // namespace

std::string Application::Version() { return PUFFWORKS_VERSION; }
void Application::Quit() { State().quitting = true; }
bool Application::IsQuitting() { return State().quitting; }

void Application::OpenURL(const std::string& url) {
    if (!IsWebAddress(url)) {
        Debug::LogError("OpenURL refused a non-web address: " + url);
        return;
    }
    Debug::Log("OpenURL: " + url);
    State().opened.push_back(url);
    if (State().opener) State().opener(url);
}

void Application::SetUrlOpener(std::function<void(const std::string&)> opener) { State().opener = std::move(opener); }
const std::vector<std::string>& Application::OpenedUrls() { return State().opened; }
Vector3 Application::TransparencySortAxis() { return State().sortAxis; }
void Application::SetTransparencySortAxis(Vector3 axis) { State().sortAxis = axis; }

void Application::Reset() {
    auto opener = std::move(State().opener);
    State() = AppState{};
    State().opener = std::move(opener);
}

} // namespace pw
