#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/services/ConsentDialog.h"

// Asks the player for data-privacy consent before the mobile services start, applies the answers
// to the services and then starts them.
class PrivacyPolicyManager final {
public:
    static bool hasSubscribedEvents;
    static constexpr const char* AnalyticsOptOutURLPlaceholder = pw::ConsentDialog::kOptOutUrlToken;
    // None before the first fetch; empty after a failed one.
    static const std::optional<std::string>& AnalyticsOptOutURL();

    static void FetchAnalyticsOptOutURL(std::function<void(const std::string&)> success,
                                        std::function<void(const std::string&)> failure);
    static void ShowDefaultConsentDialog();
    static void ShowManualConsentDialog();

    static void ShowDefaultConsentDialog_ToggleStateUpdated(pw::ConsentDialog& dialog, const std::string& toggleId, bool newState);
    static void DefaultDialog_Completed(pw::ConsentDialog& dialog, const pw::ConsentDialog::Results& results);
    static void DefaultDialog_Dismisseed(pw::ConsentDialog& dialog);
    static void InitialiseMobileServices();

    // A fresh run: no address fetched, the dialog's callbacks not connected.
    static void Reset();

private:
    static void Show(pw::ConsentDialog& dialog, bool dismissible);
};
