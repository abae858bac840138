/*
 * Keeps integer and string preferences in one in-memory store and moves them to and from a JSON
 * file. Getters and setters touch only memory; setters raise a dirty flag, which Load and a
 * successful Save clear. Load replaces the whole store, so unsaved changes are lost when it runs.
 */
#include "platform/storage/PlayerPrefs.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "platform/runtime/Debug.h"
#include "platform/storage/FileArea.h"

namespace pw {
namespace {

// The setters keep a key in at most one of the two maps. The transparent comparator lets find take
// a string_view without building a string.
struct Store {
    std::map<std::string, int, std::less<>> ints;
    std::map<std::string, std::string, std::less<>> strings;
    bool dirty = false;
};

Store& TheStore() {
    static Store store;
    return store;
}

} // namespace

std::string PlayerPrefs::FilePath() { return FileArea::PersistentDataPath() + "/prefs.json"; }

// A key that holds a string counts as absent here and gives the default.
int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    const auto& ints = TheStore().ints;
    const auto it = ints.find(key);
    return it == ints.end() ? defaultValue : it->second;
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    Store& s = TheStore();
    // Dropping the other kind first makes the last write decide the key's type.
    s.strings.erase(std::string(key));
    s.ints[std::string(key)] = value;
    s.dirty = true;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    const auto& strings = TheStore().strings;
    const auto it = strings.find(key);
    return it == strings.end() ? std::string(defaultValue) : it->second;
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Store& s = TheStore();
    s.ints.erase(std::string(key));
    s.strings[std::string(key)] = std::string(value);
    s.dirty = true;
}

bool PlayerPrefs::HasKey(std::string_view key) {
    const Store& s = TheStore();
    return s.ints.find(key) != s.ints.end() || s.strings.find(key) != s.strings.end();
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    Store& s = TheStore();
    const std::string k(key);
    // Deleting an unknown key leaves the flag alone, so it causes no needless write.
    if (s.ints.erase(k) + s.strings.erase(k) > 0) s.dirty = true;
}

void PlayerPrefs::DeleteAll() {
    Store& s = TheStore();
    s.ints.clear();
    s.strings.clear();
    s.dirty = true;
}

void PlayerPrefs::Load() {
    Store& s = TheStore();
    s.ints.clear();
    s.strings.clear();
    s.dirty = false;
    const std::string path = FilePath();
    // With no file the store is simply empty, which is not an error.
    if (!FileArea::FileExists(path)) return;
    std::string error;
    const auto text = FileArea::ReadAllText(path, &error);
    if (!text) {
        Debug::LogError("Preferences: " + error);
        return;
    }
    try {
        const auto doc = nlohmann::json::parse(*text);
        // A missing section or a string among the integers throws, and is handled like malformed
        // JSON.
        for (const auto& [key, value] : doc.at("ints").items()) s.ints[key] = value.get<int>();
        for (const auto& [key, value] : doc.at("strings").items()) s.strings[key] = value.get<std::string>();
    } catch (const std::exception& e) {
        // The exception may come after some entries were stored, so both maps are emptied again.
        s.ints.clear();
        s.strings.clear();
        Debug::LogError("Preferences: " + path + " is damaged (" + e.what() + "); set aside as " + path + ".bad");
        std::rename(path.c_str(), (path + ".bad").c_str());
    }
}

void PlayerPrefs::Save() {
    Store& s = TheStore();
    // Both sections are created even when empty, because Load demands them.
    nlohmann::json doc = {{"ints", nlohmann::json::object()}, {"strings", nlohmann::json::object()}};
    for (const auto& [key, value] : s.ints) doc["ints"][key] = value;
    for (const auto& [key, value] : s.strings) doc["strings"][key] = value;
    std::string error;
    // If either step fails the flag stays set, so the changes still count as unsaved.
    if (!FileArea::CreateDirectory(FileArea::PersistentDataPath(), &error) ||
        !FileArea::WriteAllText(FilePath(), doc.dump(2), &error)) {
        Debug::LogError("Preferences: " + error);
        return;
    }
    s.dirty = false;
}

bool PlayerPrefs::IsDirty() { return TheStore().dirty; }

} // namespace pw
