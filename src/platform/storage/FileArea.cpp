/*
 * Wraps file access so that ordinary failures come back as false or an empty optional, with an
 * optional message, instead of exceptions from the filesystem calls. Both write methods go through
 * WriteAtomic, which fills a temporary file beside the target and renames it into place.
 * RemoveInterruptedWrites recognises leftovers by the same name pattern that WriteAtomic uses, so
 * the two must change together. The data folder path and the write observer are shared by the
 * whole process.
 */
#include "platform/storage/FileArea.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cctype>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace pw {
namespace {

std::string& DataPath() {
    static std::string path = FileArea::DefaultDataPath();
    return path;
}

// Callers that do not want the message pass null.
void SetError(std::string* error, const std::string& text) {
    if (error) *error = text;
}

FileArea::WriteObserver& Observer() {
    static FileArea::WriteObserver observer = nullptr;
    return observer;
}

constexpr std::size_t kChunk = 16 * 1024;

// An atomic write goes to a hidden temporary beside its target: "." + name + "." + six characters
// that mkstemp picks from letters and digits.
constexpr std::string_view kTempUnique = "XXXXXX";

// For folder "/data" and name "save.json" this gives "/data/.save.json.XXXXXX". Staying in the
// target's folder keeps both on one filesystem, which rename requires.
std::string TemporaryPattern(const std::string& folder, const std::string& name) {
    return folder + "/." + name + "." + std::string(kTempUnique);
}

bool IsTemporaryName(std::string_view name) {
    const std::size_t unique = kTempUnique.size();
    // The shortest match has 9 characters: a dot, one character of name, a dot and the unique six,
    // as in ".a.Ab12Cd", where the second dot is at 9 - 6 - 1 = 2.
    if (name.size() < unique + 3 || name.front() != '.' || name[name.size() - unique - 1] != '.') return false;
    return std::all_of(name.end() - static_cast<std::ptrdiff_t>(unique), name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    ::gmtime_r(&now, &utc);
    char text[32];
    // Written without colons in the time; the result is 18 characters, well within the buffer.
    std::strftime(text, sizeof text, "%Y-%m-%dT%H%M%SZ", &utc);
    return text;
}

// A write may take fewer bytes than offered, so the loop continues from what was accepted. With
// full writes, 40000 bytes go out as 16384, 16384 and 7232. Empty data succeeds without a write.
// On failure errno is left for the caller.
bool WriteFully(int fd, const std::uint8_t* data, std::size_t size) {
    const std::size_t total = size;
    std::size_t done = 0;
    while (done < total) {
        const ssize_t written = ::write(fd, data + done, std::min(kChunk, total - done));
        if (written < 0) {
            // Interrupted by a signal before anything was written, so the same chunk is tried
            // again.
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(written);
        if (Observer()) Observer()(done, total);
    }
    return true;
}

bool WriteAtomic(const std::string& path, const std::uint8_t* data, std::size_t size, std::string* error) {
    const std::filesystem::path target(path);
    // A bare file name has no parent, so the current folder is used.
    const std::string folder = target.has_parent_path() ? target.parent_path().string() : std::string(".");
    std::string temp = TemporaryPattern(folder, target.filename().string());
    // Replaces the X characters in place, so from here on temp holds the real path of the file.
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        SetError(error, "cannot create a temporary file beside " + path + ": " + std::strerror(errno));
        return false;
    }
    // The data must reach the disk before the rename, or a power cut could leave the new name on
    // incomplete contents.
    const bool ok = WriteFully(fd, data, size) && ::fsync(fd) == 0;
    // Saved at once, because close and unlink may overwrite errno before the message is built.
    const int writeErrno = errno;
    ::close(fd);
    if (!ok) {
        ::unlink(temp.c_str());
        SetError(error, "cannot write " + path + ": " + std::strerror(writeErrno));
        return false;
    }
    ::chmod(temp.c_str(), 0644);
    // Replaces the target in a single step. The mode was set to 0644 just before, since mkstemp
    // creates files that only their owner can read.
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int renameErrno = errno;
        ::unlink(temp.c_str());
        SetError(error, "cannot replace " + path + ": " + std::strerror(renameErrno));
        return false;
    }
    // The rename itself must reach the disk too, or a power cut could bring the old name back.
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    // If the folder cannot be opened the write still counts as done, as the new file is already in
    // place.
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

} // namespace

std::string FileArea::DefaultDataPath() {
    // A variable that is set but empty counts as unset.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/puffworks";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/puffworks";
    return "./puffworks-data";
}

// Drops trailing slashes, so "/data//" becomes "/data", while "/" alone is kept.
void FileArea::SetPersistentDataPath(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    DataPath() = std::move(path);
}

const std::string& FileArea::PersistentDataPath() { return DataPath(); }

bool FileArea::FileExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

bool FileArea::DirectoryExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}

bool FileArea::CreateDirectory(const std::string& path, std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // An error is forgiven when the folder is there anyway.
    if (ec && !DirectoryExists(path)) {
        SetError(error, "cannot create folder " + path + ": " + ec.message());
        return false;
    }
    return true;
}

std::optional<std::uint64_t> FileArea::FileSize(const std::string& path, std::string* error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        SetError(error, path + " is not a file");
        return std::nullopt;
    }
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) {
        SetError(error, "cannot find the size of " + path + ": " + ec.message());
        return std::nullopt;
    }
    return size;
}

std::optional<std::vector<std::uint8_t>> FileArea::ReadHead(const std::string& path, std::size_t count, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        SetError(error, "cannot open " + path);
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes(count);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(count));
    if (in.bad()) {
        SetError(error, "cannot read " + path);
        return std::nullopt;
    }
    // A file shorter than count is not an error: asking for 16 bytes of a 5-byte file returns 5.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

std::optional<std::vector<std::uint8_t>> FileArea::ReadAllBytes(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        SetError(error, "cannot open " + path);
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        SetError(error, "cannot read " + path);
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::string> FileArea::ReadAllText(const std::string& path, std::string* error) {
    auto bytes = ReadAllBytes(path, error);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

bool FileArea::WriteAllBytes(const std::string& path, const std::vector<std::uint8_t>& bytes, std::string* error) {
    return WriteAtomic(path, bytes.data(), bytes.size(), error);
}

bool FileArea::WriteAllText(const std::string& path, std::string_view text, std::string* error) {
    return WriteAtomic(path, reinterpret_cast<const std::uint8_t*>(text.data()), text.size(), error);
}

bool FileArea::DeleteFile(const std::string& path) {
    std::error_code ec;
    return std::filesystem::remove(path, ec);
}

std::optional<std::string> FileArea::SetAside(const std::string& path, std::string_view label, std::string* error) {
    const std::string base = path + "." + std::string(label) + "-" + UtcStamp();
    std::string aside = base;
    std::error_code ec;
    // Looks at the link itself, so a symbolic link with a missing target also counts as taken.
    // This matters because the rename below would replace whatever holds the name.
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(aside, ec)); ++n) {
        aside = base + "-" + std::to_string(n);
    }
    if (::rename(path.c_str(), aside.c_str()) != 0) {
        SetError(error, "cannot move " + path + " to " + aside + ": " + std::strerror(errno));
        return std::nullopt;
    }
    return aside;
}

std::vector<std::string> FileArea::RemoveInterruptedWrites(const std::string& folder) {
    // Collected first: a folder is not changed while it is being listed.
    std::vector<std::string> found;
    std::error_code ec;
    // A folder that cannot be opened yields an empty listing, and so an empty result.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (IsTemporaryName(entry.path().filename().string()) && entry.is_regular_file(ec)) {
            found.push_back(entry.path().string());
        }
    }
    std::vector<std::string> removed;
    for (const auto& path : found) {
        // Only files really deleted are reported.
        if (std::filesystem::remove(path, ec)) removed.push_back(path);
    }
    return removed;
}

// A null observer turns the calls off.
void FileArea::SetWriteObserver(WriteObserver observer) { Observer() = observer; }

bool FileArea::IsSafeFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (const char c : name) {
        // The cast keeps bytes from 0x80 up, as in UTF-8 names, from looking negative and being
        // refused as control characters.
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) return false;
    }
    return true;
}

} // namespace pw
