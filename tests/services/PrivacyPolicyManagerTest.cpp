/*
 * Walks the consent flow from the fetch of an opt-out address to the confirmed dialog. A loopback
 * server supplies the reply, both fetch callbacks show the default dialog, and the tests then set
 * toggles and press its buttons. Dialog, stored address, consent answers and alerts are static
 * state, so the fixture resets them before a test, and tests that loop over cases reset what they
 * use again inside the loop. A fetch answers only while frames run, so a test has to step frames
 * before it looks at a result.
 */
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/net/LoopbackHttpServer.h"
#include "platform/runtime/Debug.h"
#include "platform/services/MobileServices.h"
#include "platform/services/NativeDialogs.h"
#include "platform/storage/FileArea.h"
#include "services/PrivacyPolicyManager.h"
#include "support/RuntimeTest.h"
#include "support/TempDir.h"

using namespace pw;

class PrivacyPolicyManagerTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        // Consent answers are saved and loaded in one of the tests below; a folder of its own
        // keeps them from leaking into the next test.
        FileArea::SetPersistentDataPath(dir.Path());
        MobileServices::Reset();
        PrivacyPolicyManager::Reset();
        NativeDialogs::Reset();
    }

    static ConsentDialog& Dialog() { return MobileServices::DefaultConsentDialog(); }
    static const ConsentDialog::Toggle& Analytics() { return *Dialog().FindToggle("toggle_analytics"); }

    // Frames until the fetch has called back `answers` times (the client runs on the engine's
    // frame hook), bounded; each answer shows the default dialog as start-up does.
    void FetchAndShow(int* successes = nullptr, int* failures = nullptr, int answers = 1) {
        // Both callbacks count here, so success and failure are equally good at ending the wait.
        int answered = 0;
        PrivacyPolicyManager::FetchAnalyticsOptOutURL(
            [&](const std::string&) {
                ++answered;
                if (successes) ++*successes;
                PrivacyPolicyManager::ShowDefaultConsentDialog();
            },
            [&](const std::string&) {
                ++answered;
                if (failures) ++*failures;
                PrivacyPolicyManager::ShowDefaultConsentDialog();
            });
        // At most 400 frames with a 5 ms pause after each unanswered one, so roughly two seconds
        // of real time. The pause gives the server time to reply, which stepping frames alone
        // would not; it is skipped once the last answer is in.
        for (int i = 0; i < 400 && answered < answers; ++i) {
            Frames(1);
            if (answered < answers) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // A fatal assertion in a helper leaves only the helper: the calling test goes on and
        // reports its own failures as well. Equality also catches a surplus answer arriving in the
        // same frame.
        ASSERT_EQ(answered, answers);
    }

    TempDir dir;
};

// A rejected reply has to behave like a failed request: the failure callback runs, the stored
// address is the empty string, and the placeholder stays in both analytics texts.
TEST_F(PrivacyPolicyManagerTest, TheOptOutAddressReachesTheAnalyticsTextsOnlyFromAWebAddressReply) {
    struct Case {
        const char* name;
        LoopbackHttpServer::Reply reply;
        const char* stored;  // AnalyticsOptOutURL after the fetch
    };
    const std::string token = PrivacyPolicyManager::AnalyticsOptOutURLPlaceholder;
    // Blanks and line ends around the address are trimmed, but a blank inside it rejects the whole
    // reply. The 404 case carries a well-formed address, so there the status alone decides.
    const std::vector<Case> cases = {
        {"plain address", LoopbackHttpServer::Respond(200, "https://privacy.example/opt-out?id=7"), "https://privacy.example/opt-out?id=7"},
        {"address with a line end", LoopbackHttpServer::Respond(200, "  https://privacy.example/o\r\n"), "https://privacy.example/o"},
        {"not a web address", LoopbackHttpServer::Respond(200, "javascript:alert(1)"), ""},
        {"address with a blank", LoopbackHttpServer::Respond(200, "https://privacy.example/a b"), ""},
        {"scheme only", LoopbackHttpServer::Respond(200, "https://"), ""},
        {"empty reply", LoopbackHttpServer::Respond(200, ""), ""},
        {"error status", LoopbackHttpServer::Respond(404, "https://privacy.example/opt-out"), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoopbackHttpServer server([&](const LoopbackHttpServer::Request&) { return c.reply; });
        ASSERT_TRUE(server.Start());
        // Each case needs texts that still hold the placeholder and no stored address. The first
        // case replaces the placeholder, and an address kept from it would answer the next fetch
        // at once.
        MobileServices::Reset();
        PrivacyPolicyManager::Reset();
        MobileServices::SetAnalyticsServiceUrl(server.Origin() + "/opt-out");
        LogCapture log;
        int successes = 0;
        int failures = 0;
        FetchAndShow(&successes, &failures);
        const std::string stored = c.stored;
        // The optional holds a value after a failed fetch too, so callers have to test for an
        // empty string and not just for presence.
        ASSERT_TRUE(PrivacyPolicyManager::AnalyticsOptOutURL().has_value());
        EXPECT_EQ(*PrivacyPolicyManager::AnalyticsOptOutURL(), stored);
        EXPECT_EQ(successes, stored.empty() ? 0 : 1);
        EXPECT_EQ(failures, stored.empty() ? 1 : 0);
        EXPECT_TRUE(MobileServices::IsConsentDialogShowing()) << "the dialog comes whatever the answer";
        const std::string shown = stored.empty() ? token : stored;
        // The address appears in the text for the on state and in the one for the off state, so
        // both must be rewritten.
        for (const std::string* text : {&Analytics().onText, &Analytics().offText}) {
            EXPECT_NE(text->find(shown), std::string::npos) << *text;
            if (!stored.empty()) {
                EXPECT_EQ(text->find(token), std::string::npos) << *text;
            }
        }
        EXPECT_EQ(log.Count("Successfully changed toggle url"), stored.empty() ? 0 : 1);
        // Substitution must leave the other toggles' texts alone.
        EXPECT_EQ(Dialog().FindToggle("toggle_advertising")->onText, "Reward videos may be picked for you.");
        server.Stop();
    }
}

TEST_F(PrivacyPolicyManagerTest, AStoredAddressAnswersAtOnceAndAgainWhenTheFreshFetchAnswers) {
    LoopbackHttpServer server([](const LoopbackHttpServer::Request&) { return LoopbackHttpServer::Respond(200, "https://p.example/o"); });
    ASSERT_TRUE(server.Start());
    MobileServices::SetAnalyticsServiceUrl(server.Origin() + "/opt-out");
    // This first round stores the address and leaves the dialog open; the second round depends on
    // both.
    FetchAndShow();
    int successes = 0;
    LogCapture log;
    // Two answers are awaited: one from the stored address and one from the server. Each tries to
    // show the dialog that is still open, which gives the two log lines counted below.
    FetchAndShow(&successes, nullptr, 2);
    EXPECT_EQ(successes, 2);
    EXPECT_EQ(log.Count("Can't show consent window because it is already displayed"), 2);
    server.Stop();
}

// No service address is set, so it does not matter which callback brings up the dialog. The loop
// covers the four combinations of the two optional consents.
TEST_F(PrivacyPolicyManagerTest, ConfirmingGrantsConsentAppliesTheTogglesAndStartsTheServicesOnce) {
    struct Case {
        bool advertising;
        bool notifications;
    };
    for (const Case c : {Case{false, true}, Case{true, false}, Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(std::string("advertising ") + (c.advertising ? "on" : "off") + ", notifications " + (c.notifications ? "on" : "off"));
        MobileServices::Reset();
        PrivacyPolicyManager::Reset();
        NativeDialogs::Reset();
        LogCapture log;
        FetchAndShow();
        EXPECT_FALSE(MobileServices::IsInitialized()) << "nothing starts before the answer";
        Dialog().SetToggle("toggle_advertising", c.advertising);
        Dialog().SetToggle("toggle_notifications", c.notifications);
        // The two toggles just set do not count as an answer; Confirm keeps returning false until
        // toggle_analytics has been changed.
        EXPECT_FALSE(Dialog().Confirm()) << "confirming waits for the analytics choice";
        Dialog().SetToggle("toggle_analytics", true);
        ASSERT_TRUE(Dialog().Confirm());
        // Overall consent comes from confirming, not from the optional toggles: with both of them
        // off it is still Granted while ads and notifications are Revoked.
        EXPECT_EQ(MobileServices::GetConsentStatus(), ConsentStatus::Granted);
        EXPECT_EQ(MobileServices::AdsConsent(), c.advertising ? ConsentStatus::Granted : ConsentStatus::Revoked);
        EXPECT_EQ(MobileServices::NotificationsConsent(), c.notifications ? ConsentStatus::Granted : ConsentStatus::Revoked);
        EXPECT_TRUE(MobileServices::IsInitialized());
        EXPECT_FALSE(NativeDialogs::HasAlert());
        EXPECT_EQ(log.Count("Mobile services initialised"), 1);

        // The answers last: the next run reads them back.
        MobileServices::Reset();
        MobileServices::Load();
        EXPECT_EQ(MobileServices::GetConsentStatus(), ConsentStatus::Granted);
        // A toggle left off comes back as Revoked, not as unanswered, so refusals are stored as
        // well as grants.
        EXPECT_EQ(MobileServices::AdsConsent(), c.advertising ? ConsentStatus::Granted : ConsentStatus::Revoked);
        EXPECT_EQ(MobileServices::NotificationsConsent(), c.notifications ? ConsentStatus::Granted : ConsentStatus::Revoked);
    }
}

TEST_F(PrivacyPolicyManagerTest, TheConfirmButtonWakesOnTheFirstAnalyticsChangeWhicheverWay) {
    for (const bool startOn : {false, true}) {
        SCOPED_TRACE(startOn ? "analytics starting on" : "analytics starting off");
        MobileServices::Reset();
        PrivacyPolicyManager::Reset();
        Analytics();  // the dialog exists before it is shown
        // Written straight to the field, because going through SetToggle would already count as
        // the player's change and wake the button too early.
        Dialog().FindToggle("toggle_analytics")->isOn = startOn;
        PrivacyPolicyManager::ShowDefaultConsentDialog();
        Dialog().SetToggle("toggle_advertising", true);
        EXPECT_FALSE(Dialog().FindButton(ConsentDialog::kConfirmButton)->interactable) << "another toggle does not wake it";
        // Flipping away from the starting value makes a real change in both rounds, so switching
        // analytics off wakes the button just as switching it on does.
        Dialog().SetToggle("toggle_analytics", !startOn);
        EXPECT_TRUE(Dialog().FindButton(ConsentDialog::kConfirmButton)->interactable);
    }
}

// Three manual showings and one default showing share one dialog. If each showing added its
// listeners again, the single toggle change would be logged four times instead of once.
TEST_F(PrivacyPolicyManagerTest, TheCallbacksAreConnectedOnceHoweverOftenTheDialogIsShown) {
    LogCapture log;
    for (int i = 0; i < 3; ++i) {
        PrivacyPolicyManager::ShowManualConsentDialog();
        ASSERT_TRUE(Dialog().IsDismissible());
        ASSERT_TRUE(Dialog().Dismiss());
    }
    EXPECT_FALSE(MobileServices::IsInitialized()) << "a dismissed dialog answers nothing";
    EXPECT_EQ(MobileServices::GetConsentStatus(), ConsentStatus::NotYetGiven);
    // The same dialog object changes its rule with the way it is shown: opened manually it can be
    // dismissed, opened by default it cannot.
    PrivacyPolicyManager::ShowDefaultConsentDialog();
    EXPECT_FALSE(Dialog().Dismiss()) << "the first-start dialog must be answered";
    Dialog().SetToggle("toggle_analytics", true);
    EXPECT_EQ(log.Count("Consent toggle toggle_analytics: True"), 1);
    ASSERT_TRUE(Dialog().Confirm());
    EXPECT_EQ(log.Count("Mobile services initialised"), 1);
}

TEST_F(PrivacyPolicyManagerTest, ConfirmingWhileTheServicesRunAlertsAndRestartsNothing) {
    MobileServices::Initialize();
    // Capturing begins after Initialize, so the count of zero below covers only what confirming
    // does.
    LogCapture log;
    PrivacyPolicyManager::ShowManualConsentDialog();
    Dialog().SetToggle("toggle_analytics", true);
    Dialog().SetToggle("toggle_advertising", true);
    ASSERT_TRUE(Dialog().Confirm());
    // With services already running, Confirm still succeeds and saves the answers, but raises an
    // alert in place of a second start.
    ASSERT_TRUE(NativeDialogs::HasAlert());
    EXPECT_EQ(NativeDialogs::CurrentAlert()->title, "Privacy Policy Changes");
    EXPECT_EQ(NativeDialogs::CurrentAlert()->message, "Changes made to privacy policy will only be affective on app relaunch");
    EXPECT_EQ(log.Count("Mobile services initialised"), 0);
    EXPECT_TRUE(MobileServices::IsInitialized());
    EXPECT_EQ(MobileServices::AdsConsent(), ConsentStatus::Granted) << "the answer is kept for the relaunch";
}
