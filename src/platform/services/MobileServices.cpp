/*
 * Keeps the player's consent answers in one function-local state object, saves them as JSON after
 * each change, and runs the consent dialog and the opt-out address request around them. The
 * setters change memory first and then rewrite the file through Store, while Load reads the same
 * three keys back through Parse. The initialised flag, the dialog and the analytics address live
 * in memory only. Load has to run before the getters can reflect answers from an earlier run.
 */
#include "platform/services/MobileServices.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "platform/net/PrintableText.h"
#include "platform/net/WebRequests.h"
#include "platform/runtime/Debug.h"
#include "platform/runtime/Engine.h"
#include "platform/storage/FileArea.h"

namespace pw {
namespace {

// Far beyond any real address; a longer reply is not one.
constexpr std::size_t kMaxOptOutUrlBytes = 512;

struct ServicesState {
    bool initialized = false;
    ConsentStatus consent = ConsentStatus::NotYetGiven;
    ConsentStatus ads = ConsentStatus::NotYetGiven;
    ConsentStatus notifications = ConsentStatus::NotYetGiven;
    std::unique_ptr<ConsentDialog> dialog;
    std::string analyticsServiceUrl;
};

// Built on first call, so code that runs during static initialisation in another source file still
// finds a constructed state.
ServicesState& State() {
    static ServicesState state;
    return state;
}

std::string FilePath() { return FileArea::PersistentDataPath() + "/services.json"; }

// Rewrites all three answers at once, whichever of them changed. A failure is only logged: the new
// answer stays in memory for this run but may be absent from the file on the next one.
void Store() {
    const ServicesState& s = State();
    // Statuses are written by name through ToString, the same function Parse compares against, so
    // renaming one there makes answers already on disk read as not yet given.
    const nlohmann::json doc = {{"consent", MobileServices::ToString(s.consent)},
                                {"ads", MobileServices::ToString(s.ads)},
                                {"notifications", MobileServices::ToString(s.notifications)}};
    std::string error;
    // The folder must exist before the write, because the temporary file is created inside it. If
    // creating it fails, the write is not tried and the error is the folder's.
    if (!FileArea::CreateDirectory(FileArea::PersistentDataPath(), &error) ||
        !FileArea::WriteAllText(FilePath(), doc.dump(2), &error)) {
        Debug::LogError("Mobile services: " + error);
    }
}

ConsentStatus Granted(bool granted) { return granted ? ConsentStatus::Granted : ConsentStatus::Revoked; }

// A missing key or an unknown word gives NotYetGiven. A value that is not a string makes get
// throw, which Load catches and treats as a damaged file.
ConsentStatus Parse(const nlohmann::json& doc, const char* key) {
    const auto it = doc.find(key);
    if (it == doc.end()) return ConsentStatus::NotYetGiven;
    const std::string value = it->get<std::string>();
    for (ConsentStatus s : {ConsentStatus::Granted, ConsentStatus::Revoked}) {
        if (value == MobileServices::ToString(s)) return s;
    }
    return ConsentStatus::NotYetGiven;
}

void ShowStoredAnswer(ConsentDialog& dialog, const char* toggleId, ConsentStatus stored) {
    ConsentDialog::Toggle* toggle = dialog.FindToggle(toggleId);
    // Without a stored answer the toggle keeps the state the dialog gave it.
    if (toggle && stored != ConsentStatus::NotYetGiven) toggle->isOn = stored == ConsentStatus::Granted;
}

bool IsPlainWebAddress(const std::string& text) {
    if (text.size() > kMaxOptOutUrlBytes) return false;
    if (!text.starts_with("https://") && !text.starts_with("http://")) return false;
    // Read as unsigned, so bytes from 0x80 up compare as large values and are refused along with
    // spaces, control characters and DEL.
    for (const unsigned char c : text) {
        if (c <= 0x20 || c >= 0x7f) return false;
    }
    return text.find("://") + 3 < text.size();
}

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    // Text that is all blanks must stop here, since substr would throw on a start of npos.
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

} // namespace

bool MobileServices::IsInitialized() { return State().initialized; }

void MobileServices::Initialize() {
    if (State().initialized) return;
    State().initialized = true;
    Debug::Log("Mobile services initialised");
}

ConsentStatus MobileServices::GetConsentStatus() { return State().consent; }

void MobileServices::SetConsentStatus(ConsentStatus status) {
    State().consent = status;
    Store();
}

ConsentStatus MobileServices::AdsConsent() { return State().ads; }

// Takes a bool, so a purpose can move between granted and revoked but not back to unanswered; Load
// and Reset do that.
void MobileServices::SetAdsConsent(bool granted) {
    State().ads = Granted(granted);
    Store();
}

ConsentStatus MobileServices::NotificationsConsent() { return State().notifications; }

void MobileServices::SetNotificationsConsent(bool granted) {
    State().notifications = Granted(granted);
    Store();
}

const char* MobileServices::ToString(ConsentStatus status) {
    switch (status) {
    case ConsentStatus::NotYetGiven: return "NotYetGiven";
    case ConsentStatus::Granted: return "Granted";
    case ConsentStatus::Revoked: return "Revoked";
    }
    // Reached only by a value outside the enum, which is then treated as unanswered.
    return "NotYetGiven";
}

// Creates the dialog on first use and keeps it, so later calls return the same object. The
// reference dies with Reset, which replaces the state that owns the dialog.
ConsentDialog& MobileServices::DefaultConsentDialog() {
    auto& dialog = State().dialog;
    if (!dialog) dialog = std::make_unique<ConsentDialog>(ConsentDialog::FromServicesSettings());
    return *dialog;
}

// Asks the stored pointer directly, so a mere query does not create the dialog.
bool MobileServices::IsConsentDialogShowing() { return State().dialog && State().dialog->IsShowing(); }

void MobileServices::ShowConsentDialog(ConsentDialog& dialog, bool dismissible) {
    ShowStoredAnswer(dialog, "toggle_advertising", State().ads);
    ShowStoredAnswer(dialog, "toggle_notifications", State().notifications);
    dialog.Show(dismissible);
    Debug::Log(std::string("Consent dialog shown") + (dismissible ? " (dismissible)" : ""));
}

void MobileServices::FetchAnalyticsOptOutURL(std::function<void(const std::string&)> success,
                                            std::function<void(const std::string&)> failure) {
    const std::shared_ptr<HttpRequest> request = WebRequests::Get(State().analyticsServiceUrl);
    // The hook's id is known only after AddFrameHook returns, yet the callback needs it to remove
    // itself, so both share this holder.
    auto hook = std::make_shared<Engine::HookId>();
    // Polled after the client's own poll of the frame, so a finished reply is seen the same frame.
    *hook = Engine::Instance().AddFrameHook(FrameStage::BeforeUpdate, [request, hook, success, failure] {
        if (!request->IsDone()) return;
        // Removed before either callback runs, so a finished request is reported once and not
        // again on the next frame.
        Engine::Instance().RemoveFrameHook(*hook);
        std::string error = request->Error();
        const std::string url = Trimmed(request->Body());
        // A request that succeeded with an unusable body is turned into a failure by filling in
        // the error, which alone decides the branch below. At most 80 bytes of the reply are
        // quoted.
        if (request->Succeeded() && !IsPlainWebAddress(url)) {
            error = "the analytics service at " + PrintableText::Quote(request->Url()) +
                    " answered with something that is not a web address: " + PrintableText::Quote(url.substr(0, 80));
        }
        if (error.empty()) {
            if (success) success(url);
        } else if (failure) {
            failure(error);
        }
    });
}

void MobileServices::SetAnalyticsServiceUrl(std::string url) { State().analyticsServiceUrl = std::move(url); }
const std::string& MobileServices::AnalyticsServiceUrl() { return State().analyticsServiceUrl; }

void MobileServices::Load() {
    ServicesState& s = State();
    // Cleared first, so a missing file means unanswered and not whatever memory held before.
    s.consent = s.ads = s.notifications = ConsentStatus::NotYetGiven;
    if (!FileArea::FileExists(FilePath())) return;
    try {
        const auto doc = nlohmann::json::parse(FileArea::ReadAllText(FilePath()).value_or(""));
        s.consent = Parse(doc, "consent");
        s.ads = Parse(doc, "ads");
        s.notifications = Parse(doc, "notifications");
    } catch (const std::exception& e) {
        // A throw can come halfway, for example when "consent" was read and "ads" is a number, so
        // all three are cleared again and no partial set of answers remains.
        s.consent = s.ads = s.notifications = ConsentStatus::NotYetGiven;
        Debug::LogError("Mobile services: " + FilePath() + " is damaged (" + e.what() + "); consent not yet given");
    }
}

// Touches memory only; services.json stays, and a later Load brings its answers back.
void MobileServices::Reset() { State() = ServicesState{}; }

} // namespace pw
