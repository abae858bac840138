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
// A saved game created on the selection screen exists at once, holding no data until it is written.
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

    // No saved game larger than this is read: a save holds a few kilobytes, and a real service's
    // saved games are limited to a few megabytes too.
    static constexpr std::uint64_t kMaxBytes = 16ull * 1024 * 1024;

    static std::vector<std::string> List();
    // A new empty saved game under the first free name "save_1", "save_2", …; nothing (and the reason
    // in `error`) when it could not be stored.
    static std::optional<std::string> Create(std::string* error = nullptr);
    static bool HasData(const std::string& name);
    static bool Delete(const std::string& name);
    // Counts the changes to the list of saved games, so a screen showing it knows when to redraw.
    static std::uint64_t Revision();
    static std::string Folder();
    static void Reset();
};

} // namespace pw
