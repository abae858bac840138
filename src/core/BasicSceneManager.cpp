/*
 * Links a screen to the services around it. Awake runs the screen's own wiring first and then
 * either starts the mobile services or asks for consent; focus changes drive loading and saving;
 * the A_ commands forward button presses to the engine. Everything that needs a dialog or the
 * background goes through the shared services pointer, which has to be set beforehand, or the
 * command only logs an error.
 */
#include "core/BasicSceneManager.h"

#include "core/AutoSaveTarget.h"
#include "core/ScreenServices.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/SceneManager.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/UIEventBus.h"
#include "platform/services/MobileServices.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/Settings.h"

namespace {

// The maker's pages are settings, so a community move needs no new build. A setting is the player's
// to edit, so only a web address from it reaches the browser.
void OpenSocialPage(const char* settingKey, const char* fallback) {
    // OpenURL reports a refused address by returning false. The log names the setting key, so the
    // player knows which entry to correct.
    if (!pw::Application::OpenURL(pw::Settings::GetString(settingKey, fallback))) {
        pw::Debug::LogError(std::string("The setting ") + settingKey + " is not an http or https address; nothing was opened");
    }
}

} // namespace

std::shared_ptr<ScreenServices> BasicSceneManager::services;

// Callers must test the result: with no services set the command is logged and skipped, not
// thrown.
ScreenServices* BasicSceneManager::Services(const char* command) {
    if (!services) pw::Debug::LogError(std::string("BasicSceneManager.") + command + ": no screen services are set");
    return services.get();
}

void BasicSceneManager::Awake() {
    // Runs before the early returns below, so a screen gets its wiring even when an earlier screen
    // already started the mobile services.
    if (!callbackOnAwake.Empty()) {
        pw::Debug::Log("BasicSceneManager: callbackOnAwake");
        callbackOnAwake.Invoke();
    }
    if (pw::MobileServices::IsInitialized()) return;
    if (pw::MobileServices::GetConsentStatus() == pw::ConsentStatus::Granted) {
        pw::MobileServices::Initialize();
        return;
    }
    if (ScreenServices* s = Services("Awake")) s->AskForConsent();
}

void BasicSceneManager::InitialiseMobileServices() {
    if (pw::MobileServices::IsInitialized()) return;
    if (pw::MobileServices::GetConsentStatus() == pw::ConsentStatus::Revoked) {
        pw::MobileServices::Initialize();
        return;
    }
    if (ScreenServices* s = Services("InitialiseMobileServices")) s->ShowDefaultConsentDialog();
}

void BasicSceneManager::OnApplicationFocus(bool hasFocus) {
    pw::Debug::Log(std::string("FocusChanged: ") + (hasFocus ? "True" : "False"));
    // Comes before the SaveManager check, so a screen without a save system still gets its
    // focus-lost callback.
    if (!hasFocus) callbackOnFocusLost.Invoke();
    if (!SaveManager) return;
    if (hasFocus) SaveManager->AutoLoad();
    else SaveManager->AutoSave();
}

void BasicSceneManager::A_LoadScene(int sceneID) { pw::SceneManager::LoadScene(sceneID); }
void BasicSceneManager::A_ApplicationQuit() { pw::Application::Quit(); }
// Resuming sets the scale to 1 rather than to the value before the pause, so any slow or fast
// motion set elsewhere is not restored.
void BasicSceneManager::A_Pause(bool enable) { pw::Time::SetTimeScale(enable ? 0.0f : 1.0f); }
void BasicSceneManager::A_TransparencySortingAxisY_Enable() { pw::Application::SetTransparencySortAxis({0, 1, 0}); }
void BasicSceneManager::A_TransparencySortingAxisY_Disable() { pw::Application::SetTransparencySortAxis({0, 0, 1}); }
void BasicSceneManager::A_SendGameEvent(const std::string& gameEvent) { pw::UIEventBus::Send(gameEvent); }

void BasicSceneManager::A_URL_Discord() { OpenSocialPage("url.chat", "https://chat.puffworks.example/invite"); }
void BasicSceneManager::A_URL_Youtube() { OpenSocialPage("url.video", "https://video.puffworks.example/channel"); }
void BasicSceneManager::A_URL_Facebook() { OpenSocialPage("url.social", "https://social.puffworks.example/puffworks"); }
void BasicSceneManager::A_URL_Instagram() { OpenSocialPage("url.photo", "https://photo.puffworks.example/puffworks"); }

void BasicSceneManager::ResetPreferences() { pw::PlayerPrefs::DeleteAll(); }
void BasicSceneManager::ShowPrivacyConsent() {
    if (ScreenServices* s = Services("ShowPrivacyConsent")) s->ShowManualConsentDialog();
}

void BasicSceneManager::SetBackgroundInteractability(bool interactable) {
    if (ScreenServices* s = Services("SetBackgroundInteractability")) s->SetBackgroundInteractability(interactable);
}
