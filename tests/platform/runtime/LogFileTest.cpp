/*
 * Checks the size-capped log by writing through Debug and reading the files back from disk. Each
 * test seeds a log in its own temporary directory, opens it with the echo to stderr off, logs, and
 * turns the echo back on at the end, because Debug's settings are static and outlive a test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/runtime/Debug.h"
#include "support/TempDir.h"

using namespace pw;

namespace {

// A file that cannot be opened reads as an empty string, so finding a text absent proves little
// unless the file is known to exist.
std::string Read(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

// Written well past the cap, the log keeps the current file and three older ones, each within the
// cap, and the newest line is in the current file.
TEST(LogFileTest, ALogPastItsCapRotatesAndKeepsTheLastFiles) {
    TempDir dir;
    const std::string log = dir.File("puffworks.log");
    std::ofstream(log) << "from the previous run\n";
    constexpr std::uintmax_t kCap = 1000;
    Debug::SetEchoToStderr(false);
    ASSERT_TRUE(Debug::OpenLogFile(log, kCap));
    const std::string filler(90, 'x');
    for (int i = 0; i < 100; ++i) Debug::Log("line " + std::to_string(i) + " " + filler);
    Debug::LogWarning("the newest line");
    Debug::OpenLogFile("");
    Debug::SetEchoToStderr(true);

    for (const std::string& file : {log, log + ".1", log + ".2", log + ".3"}) {
        ASSERT_TRUE(std::filesystem::exists(file)) << file;
        EXPECT_LE(std::filesystem::file_size(file), kCap) << file;
    }
    EXPECT_FALSE(std::filesystem::exists(log + ".4")) << "older files are dropped";
    const std::string current = Read(log);
    EXPECT_NE(current.find("WARNING: the newest line\n"), std::string::npos);
    EXPECT_NE(Read(log + ".1").find("line 98 "), std::string::npos) << "the file before holds the lines just before";
    EXPECT_EQ(Read(log + ".3").find("from the previous run"), std::string::npos) << "the oldest lines are gone";
}

TEST(LogFileTest, ALogBelowItsCapIsAppendedTo) {
    TempDir dir;
    const std::string log = dir.File("puffworks.log");
    std::ofstream(log) << "from the previous run\n";
    Debug::SetEchoToStderr(false);
    ASSERT_TRUE(Debug::OpenLogFile(log));
    Debug::Log("this run");
    Debug::OpenLogFile("");
    Debug::SetEchoToStderr(true);
    EXPECT_EQ(Read(log), "from the previous run\nthis run\n");
    EXPECT_FALSE(std::filesystem::exists(log + ".1"));
}
