#pragma once

#include <map>
#include <string>
#include <string_view>

namespace pw {

// The preference store: string-keyed integers and strings kept across runs in prefs.json of the
// data folder. Changes are written at the end of the frame in which they happen (and on Save), so a
// frame's worth of changes costs one atomic write.
class PlayerPrefs final {
public:
    static int GetInt(std::string_view key, int defaultValue = 0);
    static void SetInt(std::string_view key, int value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Loads the store of the current data folder, dropping whatever was in memory. A damaged file is
    // reported and set aside (renamed with a ".bad" suffix) so the player's next choices can be kept.
    static void Load();
    static void Save();
    static bool IsDirty();
    static std::string FilePath();
};

} // namespace pw
