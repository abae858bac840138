#include "platform/services/MobileServices.h"

#include <nlohmann/json.hpp>

#include "platform/runtime/Debug.h"
#include "platform/runtime/Engine.h"
#include "platform/storage/FileArea.h"

namespace pw {
namespace {

struct ServicesState {
    bool initialized = false;
    ConsentStatus consent = ConsentStatus::NotYetGiven;
    std::vector<MobileServices::ConsentDialogKind> requests;
    std::string optOutUrl = "https://puffworks.example/privacy/analytics-opt-out";
};

ServicesState& State() {
    static ServicesState state;
    return state;
}

std::string FilePath() { return FileArea::PersistentDataPath() + "/services.json"; }

void Store() {
    const nlohmann::json doc = {{"consent", MobileServices::ToString(State().consent)}};
    std::string error;
    if (!FileArea::CreateDirectory(FileArea::PersistentDataPath(), &error) ||
        !FileArea::WriteAllText(FilePath(), doc.dump(2), &error)) {
        Debug::LogError("Mobile services: " + error);
    }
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

const char* MobileServices::ToString(ConsentStatus status) {
    switch (status) {
    case ConsentStatus::NotYetGiven: return "NotYetGiven";
    case ConsentStatus::Granted: return "Granted";
    case ConsentStatus::Revoked: return "Revoked";
    }
    return "NotYetGiven";
}

void MobileServices::RequestConsentDialog(ConsentDialogKind kind) {
    State().requests.push_back(kind);
    Debug::Log(std::string("Consent dialog requested: ") + (kind == ConsentDialogKind::Default ? "default" : "manual"));
}

const std::vector<MobileServices::ConsentDialogKind>& MobileServices::ConsentDialogRequests() { return State().requests; }

void MobileServices::FetchAnalyticsOptOutURL(std::function<void(const std::string&)> success,
                                            std::function<void(const std::string&)> failure) {
    Engine::Instance().Post([success = std::move(success), failure = std::move(failure)] {
        const std::string url = State().optOutUrl;
        if (url.empty()) {
            if (failure) failure("the analytics service has no opt-out page");
        } else if (success) {
            success(url);
        }
    });
}

void MobileServices::SetAnalyticsOptOutURL(std::string url) { State().optOutUrl = std::move(url); }

void MobileServices::Load() {
    State().consent = ConsentStatus::NotYetGiven;
    if (!FileArea::FileExists(FilePath())) return;
    try {
        const auto text = FileArea::ReadAllText(FilePath());
        const auto value = nlohmann::json::parse(text.value_or("")).at("consent").get<std::string>();
        for (ConsentStatus s : {ConsentStatus::NotYetGiven, ConsentStatus::Granted, ConsentStatus::Revoked}) {
            if (value == ToString(s)) State().consent = s;
        }
    } catch (const std::exception& e) {
        Debug::LogError("Mobile services: " + FilePath() + " is damaged (" + e.what() + "); consent not yet given");
    }
}

void MobileServices::Reset() {
    const std::string url = State().optOutUrl;
    State() = ServicesState{};
    State().optOutUrl = url;
}

} // namespace pw
