#include "services/PrivacyPolicyManager.h"

#include "platform/runtime/Debug.h"
#include "platform/services/MobileServices.h"

bool PrivacyPolicyManager::hasSubscribedEvents = false;

namespace {

std::optional<std::string>& OptOutUrl() {
    static std::optional<std::string> url;
    return url;
}

} // namespace

const std::optional<std::string>& PrivacyPolicyManager::AnalyticsOptOutURL() { return OptOutUrl(); }

void PrivacyPolicyManager::FetchAnalyticsOptOutURL(std::function<void(const std::string&)> success,
                                                   std::function<void(const std::string&)> failure) {
    if (OptOutUrl() && !OptOutUrl()->empty() && success) success(*OptOutUrl());
    pw::MobileServices::FetchAnalyticsOptOutURL(
        [success](const std::string& url) {
            OptOutUrl() = url;
            if (success) success(url);
            pw::Debug::Log("Analytics opt-out URL fetched: " + url);
        },
        [failure](const std::string& error) {
            OptOutUrl() = std::string();
            if (failure) failure(error);
            pw::Debug::LogWarning("Failed to fetch the analytics opt-out URL: " + error);
        });
}

void PrivacyPolicyManager::ShowDefaultConsentDialog() {
    pw::MobileServices::RequestConsentDialog(pw::MobileServices::ConsentDialogKind::Default);
}

void PrivacyPolicyManager::ShowManualConsentDialog() {
    pw::MobileServices::RequestConsentDialog(pw::MobileServices::ConsentDialogKind::Manual);
}

void PrivacyPolicyManager::Reset() {
    OptOutUrl().reset();
    hasSubscribedEvents = false;
}
