#pragma once

// What a screen's start-up asks of the subsystems above the core: the consent flow of the services
// and the exploration worlds' shared tap switch. The screens set the one implementation, so the core
// reaches them without knowing them.
class ScreenServices {
public:
    virtual ~ScreenServices() = default;
    // Fetches the analytics opt-out address, then shows the default consent dialog whatever the answer.
    virtual void AskForConsent() = 0;
    virtual void ShowDefaultConsentDialog() = 0;
    virtual void ShowManualConsentDialog() = 0;
    virtual void SetBackgroundInteractability(bool interactable) = 0;
};
