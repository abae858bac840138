/*
 * Runs the consent flow: optionally fetches the analytics opt-out address, puts it into the
 * dialog's texts, shows the dialog and, once it is completed, passes the answers on and starts the
 * mobile services. All state is static: the fetched address and the flag saying that the dialog's
 * callbacks are connected. An address must arrive before ShowDefaultConsentDialog is called to
 * appear in the toggle texts.
 */
#include "services/PrivacyPolicyManager.h"

#include "platform/runtime/Debug.h"
#include "platform/services/MobileServices.h"
#include "platform/services/NativeDialogs.h"

bool PrivacyPolicyManager::hasSubscribedEvents = false;

namespace {

// A function-local static is built on first use, so it does not depend on the order in which
// static objects are initialised.
std::optional<std::string>& OptOutUrl() {
    static std::optional<std::string> url;
    return url;
}

void ReplaceAll(std::string& text, const std::string& token, const std::string& with) {
    // The search resumes behind the inserted text, so a replacement that contains the token cannot
    // loop forever. With token "#" and replacement "##", "a#b" becomes "a##b" and the search goes
    // on at index 3.
    for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + with.size())) {
        text.replace(at, token.size(), with);
    }
}

} // namespace

const std::optional<std::string>& PrivacyPolicyManager::AnalyticsOptOutURL() { return OptOutUrl(); }

void PrivacyPolicyManager::FetchAnalyticsOptOutURL(std::function<void(const std::string&)> success,
                                                   std::function<void(const std::string&)> failure) {
    // A known address is reported at once and a new fetch still follows, so success can run twice
    // for one call and must tolerate that.
    if (OptOutUrl() && !OptOutUrl()->empty() && success) success(*OptOutUrl());
    pw::MobileServices::FetchAnalyticsOptOutURL(
        [success](const std::string& url) {
            OptOutUrl() = url;
            if (success) success(url);
            pw::Debug::Log("Analytics opt-out URL fetched: " + url);
        },
        [failure](const std::string& error) {
            // A failed fetch also overwrites an address fetched earlier; the empty text makes
            // ShowDefaultConsentDialog leave the placeholders alone.
            OptOutUrl() = std::string();
            if (failure) failure(error);
            pw::Debug::LogWarning("Failed to fetch the analytics opt-out URL: " + error);
        });
}

void PrivacyPolicyManager::ShowDefaultConsentDialog() {
    pw::ConsentDialog& dialog = pw::MobileServices::DefaultConsentDialog();
    if (OptOutUrl() && !OptOutUrl()->empty()) {
        for (pw::ConsentDialog::Toggle& toggle : dialog.toggles) {
            if (toggle.id != "toggle_analytics") continue;
            pw::Debug::Log("Successfully changed toggle url");
            ReplaceAll(toggle.onText, AnalyticsOptOutURLPlaceholder, *OptOutUrl());
            ReplaceAll(toggle.offText, AnalyticsOptOutURLPlaceholder, *OptOutUrl());
        }
    }
    Show(dialog, false);
}

void PrivacyPolicyManager::ShowManualConsentDialog() { Show(pw::MobileServices::DefaultConsentDialog(), true); }

void PrivacyPolicyManager::Show(pw::ConsentDialog& dialog, bool dismissible) {
    if (pw::MobileServices::IsConsentDialogShowing()) {
        pw::Debug::Log("Can't show consent window because it is already displayed");
        return;
    }
    // Connects the handlers only on the first showing; adding them again each time would make one
    // answer run them repeatedly.
    if (!hasSubscribedEvents) {
        dialog.ToggleStateUpdated.AddListener(&ShowDefaultConsentDialog_ToggleStateUpdated);
        dialog.Dismissed.AddListener(&DefaultDialog_Dismisseed);
        dialog.Completed.AddListener(&DefaultDialog_Completed);
        hasSubscribedEvents = true;
    }
    pw::MobileServices::ShowConsentDialog(dialog, dismissible);
}

void PrivacyPolicyManager::ShowDefaultConsentDialog_ToggleStateUpdated(pw::ConsentDialog& dialog, const std::string& toggleId,
                                                                       bool newState) {
    pw::Debug::Log("Consent toggle " + toggleId + ": " + (newState ? "True" : "False"));
    if (toggleId == "toggle_analytics") dialog.SetButtonInteractable(pw::ConsentDialog::kConfirmButton, true);
}

void PrivacyPolicyManager::DefaultDialog_Completed(pw::ConsentDialog&, const pw::ConsentDialog::Results& results) {
    // Consent status and the single answers are set before the services are started below, so that
    // they start with the player's choices.
    pw::MobileServices::SetConsentStatus(pw::ConsentStatus::Granted);
    for (const auto& [toggleId, isOn] : results) {
        if (toggleId == "toggle_advertising") pw::MobileServices::SetAdsConsent(isOn);
        else if (toggleId == "toggle_notifications") pw::MobileServices::SetNotificationsConsent(isOn);
    }
    InitialiseMobileServices();
}

void PrivacyPolicyManager::DefaultDialog_Dismisseed(pw::ConsentDialog&) {}

void PrivacyPolicyManager::InitialiseMobileServices() {
    // Services that already run are not initialised again; the player is told that the changes
    // count from the next launch.
    if (pw::MobileServices::IsInitialized()) {
        pw::NativeDialogs::ShowAlert("Privacy Policy Changes", "Changes made to privacy policy will only be affective on app relaunch",
                                     {"OK"}, {});
        return;
    }
    pw::MobileServices::Initialize();
}

void PrivacyPolicyManager::Reset() {
    OptOutUrl().reset();
    hasSubscribedEvents = false;
}
