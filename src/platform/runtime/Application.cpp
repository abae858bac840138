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

// An http or https address with a host, in one piece: a blank or a control byte would let the text
// pass for something else in the browser's command line or in the log.
bool IsWebAddress(const std::string& url) {
    const std::size_t scheme = url.rfind("https://", 0) == 0 ? 8 : url.rfind("http://", 0) == 0 ? 7 : 0;
    if (scheme == 0 || url.size() == scheme || url[scheme] == '/') return false;
    for (const unsigned char c : url) {
        if (c <= 0x20 || c >= 0x7f) return false;
    }
    return true;
}

} // namespace

std::string Application::Version() { return PUFFWORKS_VERSION; }
void Application::Quit() { State().quitting = true; }
bool Application::IsQuitting() { return State().quitting; }

bool Application::OpenURL(const std::string& url) {
    if (!IsWebAddress(url)) return false;
    Debug::Log("OpenURL: " + url);
    State().opened.push_back(url);
    if (State().opener) State().opener(url);
    return true;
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
