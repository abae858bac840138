/*
 * Drives what happens when a screen starts: BasicSceneManager wakes, the stored consent status
 * decides between starting the mobile services and showing the consent dialog, and focus changes
 * are passed to the save system. The button commands, starting money, singletons, null reporting
 * and community links are covered on the same fixture. Much of this state is static and would
 * outlive a test, so SetUp puts it back before each one. Effects that arrive after creation need
 * Frames to run before they are checked.
 */
#include <string>
#include <vector>

#include "core/AutoSaveTarget.h"
#include "core/BasicSceneManager.h"
#include "core/Data_PlayerInfo.h"
#include "core/DontDestroy.h"
#include "core/ErrorManager.h"
#include "core/LoadDataManagerClass.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/GameObject.h"
#include "platform/runtime/SceneManager.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/UIEventBus.h"
#include "platform/services/MobileServices.h"
#include "platform/storage/FileArea.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/Settings.h"
#include "screens/GameScreenServices.h"
#include "services/PrivacyPolicyManager.h"
#include "support/RuntimeTest.h"
#include "support/TempDir.h"

using namespace pw;

namespace {

// Stands in for the save system, which lives in another layer: it only records what focus asked.
class RecordingSaves final : public AutoSaveTarget {
public:
    std::vector<std::string> calls;
    void AutoLoad() override { calls.push_back("AutoLoad"); }
    void AutoSave() override { calls.push_back("AutoSave"); }
};

} // namespace

// Each test gets its own temporary data directory and freshly reset services, so consent stored by
// one test is not there for the next.
class StartupTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        FileArea::SetPersistentDataPath(dir.Path());
        MobileServices::Reset();
        PrivacyPolicyManager::Reset();
        // The first instance to register wins, so a pointer left over from an earlier test could
        // turn a new object into the rejected second one.
        ErrorManager::instance = nullptr;
        DontDestroy::instance = nullptr;
        BasicSceneManager::services = std::make_shared<GameScreenServices>();
    }
    TempDir dir;

    // The setup callback runs before the component wakes, which is the only chance to add awake
    // listeners in time. It defaults to an empty function, and calling that would throw, hence the
    // check.
    BasicSceneManager& StartScreen(std::function<void(BasicSceneManager&)> setup = {}) {
        return GameObject::Create("SceneManager").AddComponent<BasicSceneManager>([&](BasicSceneManager& m) {
            if (setup) setup(m);
        });
    }
    static bool DialogShown() { return MobileServices::IsConsentDialogShowing(); }
};

// Granted starts the services without a dialog; NotYetGiven and Revoked both ask and start
// nothing.
TEST_F(StartupTest, ConsentDecidesBetweenStartingServicesAndAskingForConsent) {
    struct Case {
        ConsentStatus status;
        bool initialised;
        bool dialog;
    };
    for (const Case c : {Case{ConsentStatus::Granted, true, false}, Case{ConsentStatus::NotYetGiven, false, true},
                         Case{ConsentStatus::Revoked, false, true}}) {
        // The reset is repeated inside the loop because a dialog opened by the NotYetGiven case
        // would otherwise still be showing in the Revoked case.
        MobileServices::Reset();
        PrivacyPolicyManager::Reset();
        MobileServices::SetConsentStatus(c.status);
        LogCapture log;
        StartScreen();
        Frames(1);  // the opt-out address answers on a later frame (here at once: no address is set)
        EXPECT_EQ(MobileServices::IsInitialized(), c.initialised) << MobileServices::ToString(c.status);
        EXPECT_EQ(DialogShown(), c.dialog) << MobileServices::ToString(c.status);
        EXPECT_FALSE(log.Contains("callbackOnAwake")) << "an empty start-up list logs nothing";
    }
}

// The first start opens the dialog and the second tries again, which produces the single "already
// displayed" message. Once the services run, a third start asks nothing.
TEST_F(StartupTest, EveryScreenStartAsksAgainUntilServicesRun) {
    LogCapture log;
    StartScreen();
    StartScreen();
    Frames(1);
    EXPECT_TRUE(DialogShown());
    EXPECT_EQ(log.Count("Can't show consent window because it is already displayed"), 1);
    MobileServices::Initialize();
    MobileServices::DefaultConsentDialog().SetToggle("toggle_analytics", true);
    // Confirming closes the dialog that is already open. This is an ASSERT because the last check
    // would otherwise see the old dialog and say nothing about the third start.
    ASSERT_TRUE(MobileServices::DefaultConsentDialog().Confirm());
    StartScreen();
    Frames(1);
    EXPECT_FALSE(DialogShown());
}

TEST_F(StartupTest, ConsentStatusIsKeptAcrossRuns) {
    MobileServices::SetConsentStatus(ConsentStatus::Revoked);
    // Reset followed by Load plays the part of a new run: the status in memory is dropped, then
    // read back from storage.
    MobileServices::Reset();
    MobileServices::Load();
    EXPECT_EQ(MobileServices::GetConsentStatus(), ConsentStatus::Revoked);
}

TEST_F(StartupTest, InitialiseMobileServicesStartsOnlyWhenRevoked) {
    MobileServices::SetConsentStatus(ConsentStatus::NotYetGiven);
    BasicSceneManager::InitialiseMobileServices();
    EXPECT_FALSE(MobileServices::IsInitialized());
    EXPECT_TRUE(DialogShown());
    MobileServices::SetConsentStatus(ConsentStatus::Revoked);
    BasicSceneManager::InitialiseMobileServices();
    EXPECT_TRUE(MobileServices::IsInitialized());
}

TEST_F(StartupTest, CallbackOnAwakeRunsOnceAndIsLogged) {
    int runs = 0;
    LogCapture log;
    // The listener is attached in the setup callback. Added after StartScreen returned, it would
    // miss the awake call and runs would stay 0.
    StartScreen([&](BasicSceneManager& m) { m.callbackOnAwake.AddListener([&] { ++runs; }); });
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(log.Contains("callbackOnAwake"));
}

TEST_F(StartupTest, FocusChangesLogAndCallTheSaveSystem) {
    auto saves = std::make_shared<RecordingSaves>();
    // The manager reaches the save system only through the AutoSaveTarget interface, so a recorder
    // can take its place. Gaining focus must load and losing it must save, in that order here.
    StartScreen([&](BasicSceneManager& m) { m.SaveManager = saves; });
    LogCapture log;
    Engine::Instance().SetFocus(true);
    Engine::Instance().SetFocus(false);
    EXPECT_EQ(saves->calls, (std::vector<std::string>{"AutoLoad", "AutoSave"}));
    EXPECT_TRUE(log.Contains("FocusChanged: True"));
    EXPECT_TRUE(log.Contains("FocusChanged: False"));
}

TEST_F(StartupTest, CommandsForButtons) {
    BasicSceneManager& m = StartScreen();
    // Unpausing sets the scale to 1 and does not bring back the value from before the pause;
    // starting at 0.25 makes the difference visible.
    Time::SetTimeScale(0.25f);
    m.A_Pause(true);
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    m.A_Pause(false);
    EXPECT_EQ(Time::TimeScale(), 1.0f);

    m.A_TransparencySortingAxisY_Enable();
    EXPECT_EQ(Application::TransparencySortAxis(), (Vector3{0, 1, 0}));
    m.A_TransparencySortingAxisY_Disable();
    EXPECT_EQ(Application::TransparencySortAxis(), (Vector3{0, 0, 1}));

    // Clearing first keeps events sent earlier out of the exact comparison below.
    UIEventBus::ClearSent();
    m.A_SendGameEvent("Open_MapSelection");
    EXPECT_EQ(UIEventBus::Sent(), std::vector<std::string>{"Open_MapSelection"});

    m.A_URL_Discord();
    m.A_URL_Youtube();
    m.A_URL_Facebook();
    m.A_URL_Instagram();
    ASSERT_EQ(Application::OpenedUrls().size(), 4u);
    // With a start position of 0, rfind can match only at the very beginning, so this is a prefix
    // test.
    for (const auto& url : Application::OpenedUrls()) EXPECT_EQ(url.rfind("https://", 0), 0u) << url;

    PlayerPrefs::SetInt("t_welcome", 1);
    m.ResetPreferences();
    EXPECT_FALSE(PlayerPrefs::HasKey("t_welcome"));

    m.ShowPrivacyConsent();
    EXPECT_TRUE(DialogShown());
    EXPECT_TRUE(MobileServices::DefaultConsentDialog().IsDismissible()) << "the settings' dialog can be closed unanswered";

    // Quitting comes last so that the flag it sets cannot influence the other commands.
    m.A_ApplicationQuit();
    EXPECT_TRUE(Application::IsQuitting());
}

// A_LoadScene only requests the change, so a frame has to pass before the active scene is scene 3.
// The scene must be registered under that index beforehand.
TEST_F(StartupTest, LoadSceneCommandSwitchesAtFrameEnd) {
    SceneManager::RegisterScene(3, "Race", [](Scene&) {});
    BasicSceneManager& m = StartScreen();
    m.A_LoadScene(3);
    Frames(1);
    EXPECT_EQ(SceneManager::ActiveScene().buildIndex(), 3);
}

// Both scene loads hand the same player object to a new loader. The first gives it the starting
// amounts, and the second must recognise that this has been done.
TEST_F(StartupTest, StartingMoneyIsAppliedOncePerRunAndNeverStored) {
    auto player = Resources::Load<Data_PlayerInfo>("Data/PlayerInfo");
    EXPECT_TRUE(player->DontUnload());
    SceneManager::RegisterScene(0, "Home", [player](Scene&) {
        GameObject::Create("Loader").AddComponent<LoadDataManagerClass>([&](LoadDataManagerClass& l) { l.playerData = player; });
    });
    SceneManager::LoadSceneNow(0);
    EXPECT_EQ(player->Money(), player->starting_money);
    EXPECT_EQ(player->PremiumCoins(), player->starting_premiumCoins);
    // 123 stands for money changed during play; if the starting amount were applied on the second
    // load, it would be overwritten.
    player->SetMoney(123);
    SceneManager::LoadSceneNow(0);
    EXPECT_EQ(player->Money(), 123) << "loading a screen again must not reset the money";
    Resources::SerializeAll();
    EXPECT_FALSE(player->warmedup);
}

// The two singletons treat a second instance differently. ErrorManager logs an error and leaves
// the newcomer alive, while DontDestroy removes only its own component, so the second object lives
// on but is not kept across scene loads.
TEST_F(StartupTest, SingletonsKeepTheFirstInstance) {
    LogCapture log;
    GameObject& first = GameObject::Create("First");
    first.AddComponent<ErrorManager>();
    first.AddComponent<DontDestroy>();
    GameObject& second = GameObject::Create("Second");
    auto& secondError = second.AddComponent<ErrorManager>();
    second.AddComponent<DontDestroy>();

    EXPECT_TRUE(log.ContainsError("Singleton problem"));
    EXPECT_EQ(ErrorManager::instance.Get(), first.GetComponent<ErrorManager>());
    EXPECT_FALSE(secondError.IsDestroyed()) << "the second error manager stays alive, unused";
    EXPECT_EQ(second.GetComponent<DontDestroy>(), nullptr) << "the second keeper removes its component";
    EXPECT_FALSE(second.IsDestroyed());
    EXPECT_TRUE(first.IsDontDestroyOnLoad());
    EXPECT_FALSE(second.IsDontDestroyOnLoad());
}

TEST_F(StartupTest, NotNullReportsMissingReferencesByName) {
    LogCapture log;
    GameObject& go = GameObject::Create("Cloud");
    EXPECT_TRUE(ErrorManager::NotNull(&go));
    Ref<GameObject> ref(&go);
    // No frame runs after Destroy, so the reference has to read as null at once even though it was
    // set while the object lived.
    GameObject::Destroy(&go);
    EXPECT_FALSE(ErrorManager::NotNull(ref, "Template_Cloud"));
    EXPECT_FALSE(ErrorManager::NotNull(nullptr));
    EXPECT_TRUE(log.ContainsError("Object Reference = null (Template_Cloud)"));
    // The live object adds no error. The named reference and the bare null add one each, so a null
    // without a name is reported too.
    EXPECT_EQ(log.Errors().size(), 2u);
}

TEST_F(StartupTest, ACommunityButtonOpensOnlyAWebAddressFromItsSetting) {
    struct Case {
        const char* value;
        bool opened;
    };
    const Case cases[] = {
        {"https://chat.example.org/invite?x=1", true}, {"http://chat.example.org", true},
        {"file:///etc/passwd", false},                 {"javascript:alert(1)", false},
        {"https://", false},                           {"https:///etc/passwd", false},
        {"https://chat.example.org/a b", false},       {"https://chat.example.org/\n--new-window", false},
        {" https://chat.example.org", false},          {"", false},
    };
    BasicSceneManager& m = StartScreen();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // The list of opened addresses grows with each call, so it is cleared per case; otherwise
        // an address accepted earlier would show up in a case that expects none.
        Application::Reset();
        Settings::SetString("url.chat", c.value);
        LogCapture log;
        m.A_URL_Discord();
        // An accepted address must be opened exactly as it was set, with its query part intact.
        EXPECT_EQ(Application::OpenedUrls(), c.opened ? std::vector<std::string>{c.value} : std::vector<std::string>{});
        EXPECT_EQ(log.ContainsError("The setting url.chat is not an http or https address"), !c.opened);
    }
    // Settings are static, so the last test value is dropped here before other tests run.
    Settings::Reset();
}
