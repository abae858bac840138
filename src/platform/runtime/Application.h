#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/runtime/MathTypes.h"

namespace pw {

// What the game asks of the app itself: its version, quitting, the system browser, and the global
// sort axis for transparent sprites.
class Application final {
public:
    static std::string Version();
    static void Quit();
    static bool IsQuitting();
    // Only http and https addresses with a host and no blanks or control bytes are opened; false
    // for any other, which the caller reports. The backend decides how (the desktop opens the
    // system browser through SDL, the headless build only keeps it). Every opened address is kept,
    // so tests and the log show what was asked.
    static bool OpenURL(const std::string& url);
    static void SetUrlOpener(std::function<void(const std::string&)> opener);
    static const std::vector<std::string>& OpenedUrls();

    static Vector3 TransparencySortAxis();
    static void SetTransparencySortAxis(Vector3 axis);

    static void Reset();
};

} // namespace pw
