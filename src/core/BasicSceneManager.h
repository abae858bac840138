#pragma once

#include <memory>
#include <string>

#include "platform/runtime/CallbackList.h"
#include "platform/runtime/Component.h"

class AutoSaveTarget;
class ScreenServices;

// One per screen, and the one path by which a screen saves on losing focus and loads on gaining it:
// runs the screen's start-up wiring, makes sure the mobile services run (or asks for consent), ties
// saving and loading to the app's focus, and offers the commands buttons call.
class BasicSceneManager final : public pw::ComponentOf<BasicSceneManager> {
public:
    pw::CallbackList<> callbackOnAwake;
    // Invoked on losing focus, just before the save: a screen whose stage holds items that the
    // reload on return would replace leaves that stage here, so the save holds what it took.
    pw::CallbackList<> callbackOnFocusLost;
    std::shared_ptr<AutoSaveTarget> SaveManager;

    void Awake() override;
    void OnApplicationFocus(bool hasFocus) override;

    void A_LoadScene(int sceneID);
    void A_ApplicationQuit();
    void A_Pause(bool enable);
    void A_TransparencySortingAxisY_Enable();
    void A_TransparencySortingAxisY_Disable();
    void A_SendGameEvent(const std::string& gameEvent);
    void A_URL_Discord();
    void A_URL_Youtube();
    void A_URL_Facebook();
    void A_URL_Instagram();
    void ResetPreferences();
    void ShowPrivacyConsent();
    void SetBackgroundInteractability(bool interactable);

    static void InitialiseMobileServices();

    // Set by the screens before the first screen starts.
    static std::shared_ptr<ScreenServices> services;

private:
    // The services, or null with an error that names the command that needed them.
    static ScreenServices* Services(const char* command);
};
