#pragma once

#include <functional>
#include <string>

#include "platform/services/ConsentDialog.h"

namespace pw {

// The global data-privacy consent of the services layer, and its consent for each purpose.
enum class ConsentStatus { NotYetGiven, Granted, Revoked };

// The mobile-services layer, run locally: an initialised flag for this run and the player's consent,
// kept across runs in services.json of the data folder. Ads and game services refuse to work until
// it is initialised, which the game does only once the player has answered its consent dialog.
class MobileServices final {
public:
    static bool IsInitialized();
    static void Initialize();
    static ConsentStatus GetConsentStatus();
    static void SetConsentStatus(ConsentStatus status);
    static ConsentStatus AdsConsent();
    static void SetAdsConsent(bool granted);
    static ConsentStatus NotificationsConsent();
    static void SetNotificationsConsent(bool granted);
    static const char* ToString(ConsentStatus status);

    // The layer's one consent dialog, drawn by ConsentOverlay. Showing it sets the advertising and
    // notifications toggles to the stored answers, once there are any.
    static ConsentDialog& DefaultConsentDialog();
    static bool IsConsentDialogShowing();
    static void ShowConsentDialog(ConsentDialog& dialog, bool dismissible);

    // The analytics service's opt-out page for this player: a GET of the service's address whose
    // reply is the page's http(s) address as text. Answers on a later frame, through the run's HTTP
    // client; an unreachable service, an error status or a reply that is not a web address fails.
    static void FetchAnalyticsOptOutURL(std::function<void(const std::string&)> success,
                                        std::function<void(const std::string&)> failure);
    static void SetAnalyticsServiceUrl(std::string url);
    static const std::string& AnalyticsServiceUrl();

    static void Load();
    // A fresh run: not initialised, no consent, a fresh dialog, no analytics service address.
    static void Reset();
};

} // namespace pw
