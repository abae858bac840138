#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pw {

// One saved game of the cloud saved-game service, as the service hands it out.
struct SavedGame {
    std::string name;
    std::string description;
    double playedSeconds = 0.0;
    bool isOpen = false;
};

// The cloud saved-game service, run locally: a folder "cloud" in the data folder holding named saved
// games (data plus a small metadata file), opened by name, read and written. Every answer arrives on
// a later frame, as a real service's would. Names are checked: one that would leave the folder is
// refused with an error answer.
//
// Conflicts: a saved game written elsewhere arrives as "<name>.conflict.save"; opening resolves it
// automatically by keeping the version with the longer played time.
class CloudSaves final {
public:
    using OpenCallback = std::function<void(std::shared_ptr<SavedGame> game, const std::string& error)>;
    using ReadCallback = std::function<void(const std::vector<std::uint8_t>& data, const std::string& error)>;
    using WriteCallback = std::function<void(const std::string& error)>;
    using SelectCallback = std::function<void(std::shared_ptr<SavedGame> game, const std::string& error)>;

    static void Open(const std::string& name, OpenCallback callback);
    static void Read(const std::shared_ptr<SavedGame>& game, ReadCallback callback);
    static void Write(const std::shared_ptr<SavedGame>& game, const std::vector<std::uint8_t>& data,
                      const std::string& description, double playedSeconds, WriteCallback callback);

    // The selection screen. The request waits until the player (a selection screen, or a test)
    // answers with a name — an existing game or, when creating is allowed, a new one — or cancels.
    struct Selection {
        std::string title;
        int maxDisplayed = 0;
        bool allowCreate = false;
        bool allowDelete = false;
        SelectCallback callback;
    };
    static void ShowSelectUI(const std::string& title, int maxDisplayed, bool allowCreate, bool allowDelete,
                             SelectCallback callback);
    static bool HasPendingSelection();
    static const Selection* PendingSelection();
    static void AnswerSelection(const std::string& name);
    static void CancelSelection();

    static std::vector<std::string> List();
    static bool Delete(const std::string& name);
    static std::string Folder();
    static void Reset();
};

} // namespace pw
