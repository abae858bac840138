#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace pw {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

// The one log of the game. Every line goes to stderr (unless quieted), to the log file once one is
// opened in the data folder, and to every live LogCapture, so tests can assert on what was said.
class Debug final {
public:
    static void Log(std::string_view text);
    static void LogWarning(std::string_view text);
    static void LogError(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Past this size the log file is rotated: puffworks.log becomes puffworks.log.1, .1 becomes .2
    // and so on, the oldest beyond kKeptLogFiles is dropped, and a fresh file takes the new lines.
    static constexpr std::uintmax_t kLogFileLimit = 1024 * 1024;
    static constexpr int kKeptLogFiles = 3;

    // Opens (appending) the log file; an empty path closes it. `limit` is the size that rotates it.
    static bool OpenLogFile(const std::string& path, std::uintmax_t limit = kLogFileLimit);
    static void SetEchoToStderr(bool echo);
    static LogLevel StderrThreshold();
    static void SetStderrThreshold(LogLevel level);
};

// Records every line written while it lives. Captures nest; each sees all lines.
class LogCapture final {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return lines_; }
    bool Contains(std::string_view text) const;
    bool ContainsError(std::string_view text) const;
    int Count(std::string_view text) const;
    std::vector<std::string> Errors() const;
    std::vector<std::string> Warnings() const;
    void Clear() { lines_.clear(); }

private:
    friend class Debug;
    std::vector<LogLine> lines_;
};

} // namespace pw
