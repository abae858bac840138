/*
 * Sends each log line to up to three places: stderr, an open log file and the live LogCapture
 * objects. Write does the work for the level-named calls and finds its settings, file and capture
 * list in one shared LogState. The file's size is counted as lines are written, and Rotate runs
 * before a line that would pass the limit. Captures enter themselves in the shared list on
 * construction and leave it on destruction, and their queries search the lines they hold.
 */
#include "platform/runtime/Debug.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace pw {
namespace {

struct LogState {
    std::ofstream file;
    std::string path;
    std::uintmax_t limit = Debug::kLogFileLimit;
    // Running byte count of the current file, which saves asking the file system on each write.
    std::uintmax_t size = 0;
    bool echo = true;
    LogLevel threshold = LogLevel::Info;
    // Not owned; each pointer is valid because the capture's destructor takes it out.
    std::vector<LogCapture*> captures;
};

LogState& State() {
    // Built on first use, so logging also works from the initialisers of other static objects.
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return "";
    case LogLevel::Warning: return "WARNING: ";
    case LogLevel::Error: return "ERROR: ";
    }
    return "";
}

std::string Numbered(const std::string& path, int n) { return path + "." + std::to_string(n); }

// Shifts the kept files up by one, dropping the oldest, and starts an empty current file. A rename
// that fails (a file held elsewhere) is not worth a log line: the log would only write about itself.
void Rotate(LogState& s) {
    // Closed first, since some platforms refuse to rename an open file.
    s.file.close();
    std::error_code ignored;
    std::filesystem::remove(Numbered(s.path, Debug::kKeptLogFiles), ignored);
    // Goes from the highest number down so no file lands on one still to be moved: with three
    // kept, .2 becomes .3, then .1 becomes .2, and the current file becomes .1.
    for (int n = Debug::kKeptLogFiles - 1; n >= 1; --n) {
        std::filesystem::rename(Numbered(s.path, n), Numbered(s.path, n + 1), ignored);
    }
    std::filesystem::rename(s.path, Numbered(s.path, 1), ignored);
    s.file.open(s.path, std::ios::trunc);
    s.size = 0;
}

} // namespace

void Debug::Log(std::string_view text) { Write(LogLevel::Info, text); }
void Debug::LogWarning(std::string_view text) { Write(LogLevel::Warning, text); }
void Debug::LogError(std::string_view text) { Write(LogLevel::Error, text); }

void Debug::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    // The threshold and echo flag quiet stderr only; the file and the captures still get the line.
    if (s.echo && level >= s.threshold) {
        std::cerr << Prefix(level) << text << '\n';
    }
    if (s.file.is_open()) {
        const std::string_view prefix = Prefix(level);
        const std::uintmax_t bytes = prefix.size() + text.size() + 1;
        // With a limit of 100, a 20-byte line at size 90 rotates first. An empty file is never
        // rotated, so a line longer than the limit is written whole.
        if (s.size > 0 && s.size + bytes > s.limit) Rotate(s);
        s.file << prefix << text << '\n';
        // Flushed per line so the last messages are on disk if the process dies.
        s.file.flush();
        s.size += bytes;
    }
    for (LogCapture* capture : s.captures) {
        // Stored without the prefix; the level is kept beside the text.
        capture->lines_.push_back({level, std::string(text)});
    }
}

bool Debug::OpenLogFile(const std::string& path, std::uintmax_t limit) {
    LogState& s = State();
    if (s.file.is_open()) s.file.close();
    s.path = path;
    s.limit = limit;
    if (path.empty()) return true;
    std::error_code missing;
    const std::uintmax_t existing = std::filesystem::file_size(path, missing);
    // Counts what earlier runs left, as the file is appended to; a file that does not exist yet
    // counts as 0.
    s.size = missing ? 0 : existing;
    s.file.open(path, std::ios::app);
    return s.file.is_open();
}

void Debug::SetEchoToStderr(bool echo) { State().echo = echo; }
LogLevel Debug::StderrThreshold() { return State().threshold; }
void Debug::SetStderrThreshold(LogLevel level) { State().threshold = level; }

LogCapture::LogCapture() { State().captures.push_back(this); }

LogCapture::~LogCapture() {
    auto& captures = State().captures;
    // Removes by address, so captures may end in any order.
    captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

bool LogCapture::ContainsError(std::string_view text) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const LogLine& l) {
        return l.level == LogLevel::Error && l.text.find(text) != std::string::npos;
    });
}

// Counts lines, not occurrences: a line holding the text twice adds one, and an empty text matches
// each line.
int LogCapture::Count(std::string_view text) const {
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) {
        return l.text.find(text) != std::string::npos;
    }));
}

std::vector<std::string> LogCapture::Errors() const {
    std::vector<std::string> out;
    for (const LogLine& l : lines_) if (l.level == LogLevel::Error) out.push_back(l.text);
    return out;
}

std::vector<std::string> LogCapture::Warnings() const {
    std::vector<std::string> out;
    for (const LogLine& l : lines_) if (l.level == LogLevel::Warning) out.push_back(l.text);
    return out;
}

} // namespace pw
