#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pw {

// The player's persistent folder and the only way game code touches files. Writes are atomic: a
// temporary file is written, flushed to disk and renamed over the old one, so a crash mid-write
// leaves either the old file or the new one, never half of either.
class FileArea final {
public:
    // The per-user data folder: $XDG_DATA_HOME/puffworks, else ~/.local/share/puffworks.
    static std::string DefaultDataPath();
    static void SetPersistentDataPath(std::string path);
    static const std::string& PersistentDataPath();

    static bool FileExists(const std::string& path);
    static bool DirectoryExists(const std::string& path);
    static bool CreateDirectory(const std::string& path, std::string* error = nullptr);

    // The size of a regular file, found without reading it.
    static std::optional<std::uint64_t> FileSize(const std::string& path, std::string* error = nullptr);
    // At most `count` bytes from the start of a file: enough to tell what it is before reading it whole.
    static std::optional<std::vector<std::uint8_t>> ReadHead(const std::string& path, std::size_t count,
                                                             std::string* error = nullptr);
    static std::optional<std::vector<std::uint8_t>> ReadAllBytes(const std::string& path, std::string* error = nullptr);
    static std::optional<std::string> ReadAllText(const std::string& path, std::string* error = nullptr);
    static bool WriteAllBytes(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string* error = nullptr);
    static bool WriteAllText(const std::string& path, std::string_view text, std::string* error = nullptr);
    static bool DeleteFile(const std::string& path);
    // Moves a file out of the way under "<path>.<label>-<UTC date>T<time>Z" (then "-2", "-3"... when
    // that name is taken), never replacing another file, and returns the new path.
    static std::optional<std::string> SetAside(const std::string& path, std::string_view label,
                                               std::string* error = nullptr);
    // Removes the temporary files that atomic writes in `folder` left behind when they were cut short
    // (a kill, a power cut); returns their paths.
    static std::vector<std::string> RemoveInterruptedWrites(const std::string& folder);

    // Called after every chunk of an atomic write with the bytes written so far. Lets a test stop the
    // process in the middle of a write to show that the old file survives.
    using WriteObserver = void (*)(std::size_t written, std::size_t total);
    static void SetWriteObserver(WriteObserver observer);

    // A file name that stays inside its folder: not empty, not "." or "..", no path separator and no
    // control character.
    static bool IsSafeFileName(std::string_view name);
};

} // namespace pw
