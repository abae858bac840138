/*
 * Keeps one JSON object in memory as the shared state behind the static accessors. Getters look
 * keys up there and setters change only that object, so a new value reaches disk when Save runs.
 * Load and Reset replace the whole object, which drops changes not yet saved.
 */
#include "platform/storage/Settings.h"

#include <nlohmann/json.hpp>

#include "platform/runtime/Debug.h"
#include "platform/storage/FileArea.h"

namespace pw {
namespace {

nlohmann::json& Doc() {
    static nlohmann::json doc = nlohmann::json::object();
    return doc;
}

template <class T, class Check>
T Get(std::string_view key, T fallback, Check isType) {
    // The type is checked before the conversion, so an entry of the wrong kind reads like a
    // missing one: "volume": "80" asked for as an int gives the fallback.
    const auto it = Doc().find(key);
    if (it == Doc().end() || !isType(*it)) return fallback;
    return it->template get<T>();
}

} // namespace

std::string Settings::FilePath() { return FileArea::PersistentDataPath() + "/settings.json"; }

std::string Settings::GetString(std::string_view key, std::string_view defaultValue) {
    return Get<std::string>(key, std::string(defaultValue), [](const auto& j) { return j.is_string(); });
}
int Settings::GetInt(std::string_view key, int defaultValue) {
    // A number written as 3.0 is stored as floating point and gives the default here, while
    // GetDouble also accepts a plain 3.
    return Get<int>(key, defaultValue, [](const auto& j) { return j.is_number_integer(); });
}
double Settings::GetDouble(std::string_view key, double defaultValue) {
    return Get<double>(key, defaultValue, [](const auto& j) { return j.is_number(); });
}
bool Settings::GetBool(std::string_view key, bool defaultValue) {
    return Get<bool>(key, defaultValue, [](const auto& j) { return j.is_boolean(); });
}

void Settings::SetString(std::string_view key, std::string_view value) { Doc()[std::string(key)] = std::string(value); }
void Settings::SetInt(std::string_view key, int value) { Doc()[std::string(key)] = value; }
void Settings::SetDouble(std::string_view key, double value) { Doc()[std::string(key)] = value; }
void Settings::SetBool(std::string_view key, bool value) { Doc()[std::string(key)] = value; }

void Settings::Load() {
    Doc() = nlohmann::json::object();
    if (!FileArea::FileExists(FilePath())) return;
    try {
        auto doc = nlohmann::json::parse(FileArea::ReadAllText(FilePath()).value_or(""));
        // Valid JSON such as [1, 2] is refused too, because the setters index the document by
        // string key. Doc() is replaced only after this check.
        if (!doc.is_object()) throw std::runtime_error("the file must hold one JSON object");
        Doc() = std::move(doc);
    } catch (const std::exception& e) {
        Debug::LogError("Settings: " + FilePath() + " is damaged (" + e.what() + "); using the defaults");
    }
}

void Settings::Save() {
    std::string error;
    // The folder must exist before the write; if creating it fails, the write is not tried.
    if (!FileArea::CreateDirectory(FileArea::PersistentDataPath(), &error) ||
        !FileArea::WriteAllText(FilePath(), Doc().dump(2), &error)) {
        Debug::LogError("Settings: " + error);
    }
}

void Settings::Reset() { Doc() = nlohmann::json::object(); }

} // namespace pw
