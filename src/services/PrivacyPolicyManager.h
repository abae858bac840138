#pragma once

#include <functional>
#include <optional>
#include <string>

// Asks the player for data-privacy consent before the mobile services start.
class PrivacyPolicyManager final {
public:
    static bool hasSubscribedEvents;
    static constexpr const char* AnalyticsOptOutURLPlaceholder = "{ANALYTICS_OPT_OUT_URL}";
    static const std::optional<std::string>& AnalyticsOptOutURL();

    static void FetchAnalyticsOptOutURL(std::function<void(const std::string&)> success,
                                        std::function<void(const std::string&)> failure);
    static void ShowDefaultConsentDialog();
    static void ShowManualConsentDialog();

    static void Reset();
};
