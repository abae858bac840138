/*
 * Exercises the file helpers of FileArea and the two key-value stores kept on disk, PlayerPrefs
 * and Settings, in a temporary folder. The stores hold their values in memory; Save writes them
 * out and Load reads them back, so tests go through both to see what reached the disk. Two tests
 * also damage a store's file and check that loading reports it and the store stays usable.
 */
#include <filesystem>
#include <fstream>

#include "platform/runtime/Debug.h"
#include "platform/storage/FileArea.h"
#include "platform/storage/PlayerPrefs.h"
#include "platform/storage/Settings.h"
#include "support/TempDir.h"
#include <gtest/gtest.h>

using namespace pw;

class StoresTest : public ::testing::Test {
protected:
    // The path is set before Load, which reads from it. The folder itself is not created here, so
    // a test that writes a file there directly has to create it first.
    void SetUp() override {
        FileArea::SetPersistentDataPath(dir.Path() + "/data");
        PlayerPrefs::Load();
        Settings::Reset();
    }
    TempDir dir;
};

TEST_F(StoresTest, PreferencesPersistIntsAndStringsSeparately) {
    PlayerPrefs::SetInt("selected_VapeIndex", 2);
    PlayerPrefs::SetString("currentSaveName", "save_2");
    EXPECT_TRUE(PlayerPrefs::IsDirty());
    PlayerPrefs::Save();
    EXPECT_FALSE(PlayerPrefs::IsDirty());
    PlayerPrefs::Load();
    EXPECT_EQ(PlayerPrefs::GetInt("selected_VapeIndex"), 2);
    // The fallback differs from the stored value, so a lost entry would show up.
    EXPECT_EQ(PlayerPrefs::GetString("currentSaveName", "save_1"), "save_2");
    EXPECT_EQ(PlayerPrefs::GetInt("currentSaveName", -7), -7) << "a string entry is not an integer";
    EXPECT_EQ(PlayerPrefs::GetString("missing", "save_1"), "save_1");

    PlayerPrefs::DeleteAll();
    // Saving comes before loading, as Load would otherwise bring the old entries back from the
    // file.
    PlayerPrefs::Save();
    PlayerPrefs::Load();
    EXPECT_FALSE(PlayerPrefs::HasKey("selected_VapeIndex"));
}

TEST_F(StoresTest, DamagedPreferencesAreSetAsideNotLost) {
    FileArea::CreateDirectory(FileArea::PersistentDataPath());
    // The temporary stream closes at the end of the statement, so the text is on disk before Load
    // runs.
    std::ofstream(PlayerPrefs::FilePath()) << "{ not json";
    LogCapture log;
    PlayerPrefs::Load();
    EXPECT_FALSE(log.Errors().empty());
    EXPECT_TRUE(FileArea::FileExists(PlayerPrefs::FilePath() + ".bad"));
    PlayerPrefs::SetInt("t_welcome", 1);
    PlayerPrefs::Save();
    PlayerPrefs::Load();
    EXPECT_EQ(PlayerPrefs::GetInt("t_welcome"), 1);
}

TEST_F(StoresTest, AtomicWritesReplaceWholeFilesAndLeaveNoTemporaries) {
    const std::string folder = FileArea::PersistentDataPath();
    ASSERT_TRUE(FileArea::CreateDirectory(folder));
    const std::string path = folder + "/save_1";
    ASSERT_TRUE(FileArea::WriteAllText(path, "first"));
    ASSERT_TRUE(FileArea::WriteAllText(path, "second, longer"));
    EXPECT_EQ(FileArea::ReadAllText(path).value(), "second, longer");
    int entries = 0;
    // A temporary file left behind would make this count 2.
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder)) ++entries;
    EXPECT_EQ(entries, 1);

    std::string error;
    EXPECT_FALSE(FileArea::WriteAllText(dir.Path() + "/no/such/folder/file", "x", &error));
    EXPECT_NE(error.find("no/such/folder"), std::string::npos) << error;
    EXPECT_FALSE(FileArea::ReadAllBytes(dir.Path() + "/missing", &error));
}

TEST_F(StoresTest, SafeFileNames) {
    for (const char* bad : {"", ".", "..", "../save_1", "a/b", "a\\b", "line\nbreak"}) {
        EXPECT_FALSE(FileArea::IsSafeFileName(bad)) << bad;
    }
    // Leading dots are fine in a longer name; it is the bare ".." that is refused.
    for (const char* good : {"save_1", "Save Game 2", "..hidden"}) EXPECT_TRUE(FileArea::IsSafeFileName(good)) << good;
}

TEST_F(StoresTest, SettingsReadDefaultsAndSurviveDamage) {
    EXPECT_EQ(Settings::GetString("timeServiceUrl", "local"), "local");
    Settings::SetString("timeServiceUrl", "https://time.example/wp-content/uploads/Timer.php");
    Settings::SetInt("windowWidth", 540);
    Settings::Save();
    // Reset empties the memory, so the 540 below has to come from the file.
    Settings::Reset();
    Settings::Load();
    EXPECT_EQ(Settings::GetInt("windowWidth"), 540);
    EXPECT_EQ(Settings::GetBool("windowWidth", true), true) << "a value of another type reads as the default";

    // This is valid JSON, but an array where named values are needed. Load also has to drop the
    // 540 held in memory, which the fallback of 7 shows.
    std::ofstream(Settings::FilePath()) << "[1, 2]";
    LogCapture log;
    Settings::Load();
    EXPECT_FALSE(log.Errors().empty());
    EXPECT_EQ(Settings::GetInt("windowWidth", 7), 7);
}
