#pragma once

#include <functional>
#include <string>
#include <vector>

namespace pw {

// The global data-privacy consent of the services layer.
enum class ConsentStatus { NotYetGiven, Granted, Revoked };

// The mobile-services layer, run locally: an initialised flag for this run and the player's consent,
// kept across runs in services.json of the data folder.
class MobileServices final {
public:
    static bool IsInitialized();
    static void Initialize();
    static ConsentStatus GetConsentStatus();
    static void SetConsentStatus(ConsentStatus status);
    static const char* ToString(ConsentStatus status);

    // The consent dialogs are drawn by a later layer; until then a request is recorded here and the
    // player's answer stays "not yet given".
    enum class ConsentDialogKind { Default, Manual };
    static void RequestConsentDialog(ConsentDialogKind kind);
    static const std::vector<ConsentDialogKind>& ConsentDialogRequests();

    // The analytics service's opt-out page for this player; answers on a later frame.
    static void FetchAnalyticsOptOutURL(std::function<void(const std::string&)> success,
                                        std::function<void(const std::string&)> failure);
    static void SetAnalyticsOptOutURL(std::string url);

    static void Load();
    static void Reset();
};

} // namespace pw
