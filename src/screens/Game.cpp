/*
 * Starts the game, passes frames and focus changes on to the shared engine, and writes the stores
 * on the way out. Boot prepares the data folder and the log first, then settings, preferences and
 * consent, then the two local services, the shared data assets and the screens, because later
 * steps read what earlier ones set up. The object itself keeps the options, the shared data, the
 * two servers and a flag set near the end of Boot. Without that flag, Shutdown and the destructor
 * do nothing.
 */
#include "screens/Game.h"

#include <csignal>
#include <sstream>

#include "core/Data_InventoryManager.h"
#include "core/Data_PlayerInfo.h"
#include "core/Data_Vape.h"
#include "platform/audio/AudioMixer.h"
#include "platform/net/LocalAnalyticsServer.h"
#include "platform/net/LocalTimeServer.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/NumberFormat.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Resources.h"
#include "platform/runtime/SceneManager.h"
#include "platform/runtime/Time.h"
#include "platform/services/CloudSaves.h"
#include "platform/services/MobileServices.h"
#include "platform/storage/FileArea.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/Settings.h"
#include "progression/Data_SkillManager.h"
#include "screens/DuelScreen.h"
#include "screens/ExploreScreen.h"
#include "screens/WorkshopScreen.h"
#include "screens/HomeScreen.h"
#include "screens/RaceScreen.h"
#include "screens/ScreenStartup.h"
#include "screens/TutorialPage.h"
#include "services/PrivacyPolicyManager.h"
#include "time/TimeManager.h"

Game::Game(GameOptions options) : options_(std::move(options)) {}

// Lets an owner drop the object without calling Shutdown first; after an explicit Shutdown the
// flag is down and the stores are not written again.
Game::~Game() {
    if (booted_) Shutdown();
}

// On failure the reason goes to `error`, which may be null, and `booted_` stays false, so a game
// that did not start writes nothing back over the saved data through Shutdown.
bool Game::Boot(std::string* error) {
    const std::string dataDir = options_.dataDir.empty() ? pw::FileArea::DefaultDataPath() : options_.dataDir;
    pw::FileArea::SetPersistentDataPath(dataDir);
    std::string folderError;
    if (!pw::FileArea::CreateDirectory(dataDir, &folderError)) {
        if (error) *error = folderError;
        return false;
    }
    // The log lies inside the data folder, so it can be opened once that folder exists and not
    // before.
    pw::Debug::OpenLogFile(dataDir + "/puffworks.log");
    pw::Debug::Log("Puffworks " + pw::Application::Version() + " starting; data folder " + dataDir);
    // Past a file-size limit the system would kill the game at its next write; ignored, the write
    // fails instead and is handled like a full disk, with the session kept.
    std::signal(SIGXFSZ, SIG_IGN);
    // Runs before the stores are loaded, in both folders that saves are written to, so no
    // half-written file is around when reading begins.
    for (const std::string& folder : {dataDir, pw::CloudSaves::Folder()}) {
        for (const std::string& leftover : pw::FileArea::RemoveInterruptedWrites(folder)) {
            pw::Debug::Log("Removed " + leftover + ", left behind by an interrupted save");
        }
    }
    if (options_.seed) pw::Random::Seed(*options_.seed);

    // Settings come first: the volume just below and both service addresses further down are read
    // from them.
    pw::Settings::Load();
    pw::AudioMixer::Instance().SetVolume(static_cast<float>(pw::Settings::GetDouble("volume", 1.0)));
    pw::PlayerPrefs::Load();
    pw::MobileServices::Reset();
    PrivacyPolicyManager::Reset();
    pw::MobileServices::Load();
    // The option fills in an answer where none has been given; a stored answer, a refusal
    // included, is left as it is.
    if (options_.consentGiven && pw::MobileServices::GetConsentStatus() == pw::ConsentStatus::NotYetGiven) {
        pw::MobileServices::SetConsentStatus(pw::ConsentStatus::Granted);
        pw::MobileServices::SetAdsConsent(true);
        pw::MobileServices::SetNotificationsConsent(true);
    }
    // Must come before GameData::Load, which finds its assets by paths relative to this root.
    pw::Resources::SetContentRoot(options_.contentDir.empty() ? PUFFWORKS_CONTENT_DIR : options_.contentDir);

    // The game brings its own time service so timed features work offline (a page has its host's
    // instead); a setting can point the clock at any other one.
    if (!options_.timeServiceUrl.empty()) {
        // The option wins over the setting. With no option but a `timeServiceUrl` setting present,
        // neither branch runs, and no local server is started.
        TimeManager::SetLocalTimeServiceUrl(options_.timeServiceUrl);
    } else if (pw::Settings::GetString("timeServiceUrl").empty()) {
        timeServer_ = std::make_unique<pw::LocalTimeServer>();
        if (timeServer_->Start()) TimeManager::SetLocalTimeServiceUrl(timeServer_->Url());
        else pw::Debug::LogWarning("The local time service could not start; online time checks will fail");
    }
    // The consent dialog's opt-out address comes the same way: from the game's own service unless a
    // setting names another.
    const std::string analyticsUrl = pw::Settings::GetString("analyticsServiceUrl");
    if (analyticsUrl.empty()) {
        analyticsServer_ = std::make_unique<pw::LocalAnalyticsServer>();
        if (analyticsServer_->Start()) pw::MobileServices::SetAnalyticsServiceUrl(analyticsServer_->Url());
        else pw::Debug::LogWarning("The local analytics service could not start; the consent dialog names no opt-out page");
    } else {
        pw::MobileServices::SetAnalyticsServiceUrl(analyticsUrl);
    }

    // Loading reports trouble by throwing; it is turned into the same false-and-message result as
    // a folder that can't be created.
    try {
        data_ = GameData::Load();
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        return false;
    }
    if (options_.skipTutorial) TutorialPage::FinishTutorial();
    // Changes to the preferences made at several points of one frame are written together at its
    // end, and a frame that changed nothing costs no write.
    pw::Engine::Instance().AddFrameHook(pw::FrameStage::EndOfFrame, [] {
        if (pw::PlayerPrefs::IsDirty()) pw::PlayerPrefs::Save();
    });
    // The builders have to be registered under their scene indexes before LoadSceneNow asks for
    // the Home scene.
    ScreenStartup::Register(HomeScreen::kBuildIndex, "Home", data_, HomeScreen::Build);
    ScreenStartup::Register(WorkshopScreen::kBuildIndex, "Workshop", data_, WorkshopScreen::Build);
    ScreenStartup::Register(DuelScreen::kBuildIndex, "Duel", data_, DuelScreen::Build);
    ScreenStartup::Register(RaceScreen::kBuildIndex, "Race", data_, RaceScreen::Build);
    ScreenStartup::Register(ExploreScreen::kBuildIndex, "Explore", data_, ExploreScreen::Build);
    pw::SceneManager::LoadSceneNow(HomeScreen::kBuildIndex);
    booted_ = true;
    SetFocus(true);
    // A run that ended on a reward window saved the XP of its award before the levels it reaches; those
    // level-ups open with the first frame, one window each, as they would have had the player stayed.
    // Not before: start-up itself must leave the game exactly as it was saved.
    pw::Engine::Instance().Post([skills = data_.skills] {
        // With a stored level of 3 and XP that reaches level 5 the check runs; with XP that still
        // means level 3 it does not. The lambda holds its own shared pointer to the skills, so the
        // asset outlives the wait for the first frame.
        if (skills && skills->GetLevelFromXP(skills->player_XP) > skills->player_Level) skills->CheckForLevelUP();
    });
    return true;
}

void Game::Step(float unscaledDeltaSeconds) { pw::Engine::Instance().Step(unscaledDeltaSeconds); }

void Game::SetFocus(bool hasFocus) { pw::Engine::Instance().SetFocus(hasFocus); }

// Safe to call twice, as the second call returns at once. The stores are written before the engine
// is reset and the services stop, and the log closes last so that the steps before it can still
// write to it.
void Game::Shutdown() {
    if (!booted_) return;
    if (pw::Engine::Instance().HasFocus()) SetFocus(false);
    pw::Resources::SerializeAll();
    pw::PlayerPrefs::Save();
    pw::Debug::Log("Puffworks stopped");
    pw::Engine::Instance().Reset();
    if (timeServer_) timeServer_->Stop();
    if (analyticsServer_) analyticsServer_->Stop();
    pw::Debug::OpenLogFile("");
    booted_ = false;
}

// The blocks for player, skills and inventory are left out while their asset is not loaded, so
// before Boot the text holds just the version and the frame count.
std::string Game::Summary() const {
    std::ostringstream out;
    out << "Puffworks " << pw::Application::Version() << "\n";
    if (data_.player) {
        out << "Coins: " << data_.player->Money() << "  Premium coins: " << data_.player->PremiumCoins() << "\n";
    }
    if (data_.skills) {
        out << "Level: " << data_.skills->player_Level << "  XP: " << data_.skills->player_XP
            << "  Skill points: " << data_.skills->player_SkillPoints << "\n";
    }
    if (data_.inventory) {
        int owned = 0;
        // Items are grouped by kind, so the totals are sums over the groups: kinds with 3, 0 and 2
        // items give 5.
        for (const auto& [kind, items] : data_.inventory->inventoryItems) owned += static_cast<int>(items.size());
        int catalogue = 0;
        for (const auto& [kind, items] : data_.inventory->allItems) catalogue += static_cast<int>(items.size());
        out << "Catalogue items: " << catalogue << "  Owned items: " << owned
            << "  Vapes: " << data_.inventory->player_vapes.size()
            << "  Selected vape: " << data_.inventory->selected_VapeIndex << "\n";
        for (const auto& vape : data_.inventory->player_vapes) {
            out << "  " << vape->name << ": speed " << pw::NumberFormat::Default(vape->GetPerf_Speed()) << ", amount "
                << pw::NumberFormat::Default(vape->GetPerf_Amount()) << ", dispersion "
                << pw::NumberFormat::Default(vape->GetPerf_Dispers()) << ", "
                << (vape->GetWorkingStatus() ? "ready" : "not ready") << "\n";
        }
    }
    out << "Frames: " << pw::Time::FrameCount() << "\n";
    return out.str();
}
