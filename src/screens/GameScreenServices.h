#pragma once

#include "core/ScreenServices.h"

// The start-up's way to the consent flow and to the exploration worlds' tap switch.
class GameScreenServices final : public ScreenServices {
public:
    void AskForConsent() override;
    void ShowDefaultConsentDialog() override;
    void ShowManualConsentDialog() override;
    void SetBackgroundInteractability(bool interactable) override;
};
