#pragma once

#include "persistence/SaveDataVersion.h"

#include <optional>
#include <string>
#include <string_view>

// The fields every root save record shares. Strings are optional because the format distinguishes
// a null string from an empty one and a save must come back exactly as it was written.
class SaveData {
public:
    virtual ~SaveData() = default;

    // Appends `action` and "; " to the build trace.
    void ReportAction(std::string_view action);

    SaveDataVersion version = SaveDataVersion::unasigned;
    std::optional<std::string> gameversion;
    std::optional<std::string> debugString;
    bool saveSuccessful = false;
    bool cheated = false;

    bool operator==(const SaveData&) const = default;

protected:
    SaveData() = default;
    SaveData(const SaveData&) = default;
    SaveData& operator=(const SaveData&) = default;
};
