/*
 * Passes the start-up's requests on to the static functions of the consent and vaping managers,
 * holding no state.
 */
#include "screens/GameScreenServices.h"

#include <string>

#include "services/PrivacyPolicyManager.h"
#include "vaping/VapingManager.h"

// Success and failure both lead to the dialog: a failed address lookup must not keep the player
// from being asked.
void GameScreenServices::AskForConsent() {
    PrivacyPolicyManager::FetchAnalyticsOptOutURL(
        [](const std::string&) { PrivacyPolicyManager::ShowDefaultConsentDialog(); },
        [](const std::string&) { PrivacyPolicyManager::ShowDefaultConsentDialog(); });
}

void GameScreenServices::ShowDefaultConsentDialog() { PrivacyPolicyManager::ShowDefaultConsentDialog(); }

void GameScreenServices::ShowManualConsentDialog() { PrivacyPolicyManager::ShowManualConsentDialog(); }

void GameScreenServices::SetBackgroundInteractability(bool interactable) {
    VapingManager::SetBackgroundInteractability(interactable);
}
