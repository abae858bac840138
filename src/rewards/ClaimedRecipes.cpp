/*
 * Stores the claimed recipe keys as one JSON object with a single list, read and rewritten as a
 * whole. Parse throws on whatever it cannot accept, and Load turns that into a logged error and an
 * empty set, so callers see plain keys either way. Add builds on Load, merges one key and writes
 * everything back; no state is held between calls.
 */
#include "rewards/ClaimedRecipes.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>

#include "platform/runtime/Debug.h"
#include "platform/storage/FileArea.h"

namespace {

constexpr const char* kClaimedKey = "claimed";

ClaimedRecipes::Keys Parse(const std::string& path) {
    std::string error;
    const std::optional<std::uint64_t> size = pw::FileArea::FileSize(path, &error);
    if (!size) throw std::runtime_error(error);
    // Checked before the text is read, so an oversized file is not pulled into memory: 300000
    // bytes fails with "300000 bytes, at most 262144".
    if (*size > ClaimedRecipes::kMaxFileBytes) {
        throw std::runtime_error(std::to_string(*size) + " bytes, at most " + std::to_string(ClaimedRecipes::kMaxFileBytes));
    }
    const std::optional<std::string> text = pw::FileArea::ReadAllText(path, &error);
    if (!text) throw std::runtime_error(error);
    const nlohmann::json doc = nlohmann::json::parse(*text);
    if (!doc.is_object() || !doc.contains(kClaimedKey)) throw std::runtime_error("no \"claimed\" list");
    ClaimedRecipes::Keys keys;
    // One entry that is not a string throws and rejects the whole file; repeated keys collapse in
    // the set.
    for (const auto& key : doc.at(kClaimedKey)) keys.insert(key.get<std::string>());
    return keys;
}

} // namespace

std::string ClaimedRecipes::FilePath() { return pw::FileArea::PersistentDataPath() + "/" + kFileName; }

ClaimedRecipes::Keys ClaimedRecipes::Load() {
    const std::string path = FilePath();
    // No file is the normal state before the first claim, so it is not logged as an error.
    if (!pw::FileArea::FileExists(path)) return {};
    try {
        return Parse(path);
    } catch (const std::exception& e) {
        std::string error;
        const std::optional<std::string> aside = pw::FileArea::SetAside(path, "unreadable", &error);
        pw::Debug::LogError("Claimed recipes: " + path + " cannot be read (" + e.what() + "); " +
                            (aside ? "moved to " + *aside : "it could not be moved aside: " + error) +
                            "; every recipe starts unclaimed");
        return {};
    }
}

bool ClaimedRecipes::Add(const std::string& key, std::string* error) {
    Keys keys = Load();
    keys.insert(key);
    // Keys a and b give {"claimed": ["a", "b"]}, the shape Parse requires.
    const nlohmann::json doc = {{kClaimedKey, keys}};
    const std::string folder = pw::FileArea::PersistentDataPath();
    // The write is tried only when the folder call succeeded.
    return pw::FileArea::CreateDirectory(folder, error) && pw::FileArea::WriteAllText(FilePath(), doc.dump(2), error);
}
