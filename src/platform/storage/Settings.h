#pragma once

#include <string>
#include <string_view>

namespace pw {

// The player's and the machine's settings (window, volume, service addresses), kept in
// settings.json of the data folder. Unlike the preference store, the game never writes these on its
// own: they are the player's to edit. A missing key reads as the caller's default.
class Settings final {
public:
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static int GetInt(std::string_view key, int defaultValue = 0);
    static double GetDouble(std::string_view key, double defaultValue = 0.0);
    static bool GetBool(std::string_view key, bool defaultValue = false);
    static void SetString(std::string_view key, std::string_view value);
    static void SetInt(std::string_view key, int value);
    static void SetDouble(std::string_view key, double value);
    static void SetBool(std::string_view key, bool value);

    // Reads settings.json of the data folder; a damaged file is reported and the defaults are used.
    static void Load();
    static void Save();
    static void Reset();
    static std::string FilePath();
};

} // namespace pw
