/*
 * Checks the folder lock on real files in a temporary folder: one holder at a time, released when
 * the holder is destroyed. The preferences are opened through a backend that cannot get the lock,
 * and must then show the stored progress but leave the file and its folder untouched.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/PlayerPrefs.h"
#include "platform/posix/PosixFiles.h"

namespace fs = std::filesystem;

namespace {

class PosixFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / "bg-posix-files-test";
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        eng::PlayerPrefs::OpenInMemory();
        // The tests install the address of a local object, so the global pointer must not outlive
        // the test.
        eng::DurableFiles::Install(nullptr);
        fs::remove_all(dir);
    }
    fs::path dir;
};

// Two lock holders stand for two processes: flock refuses a second open file of the same lock.
TEST_F(PosixFilesTest, SecondWriterOfAFolderReadsButNeverWrites) {
    const std::string file = (dir / "prefs.json").string();
    { std::ofstream(file) << R"({"int": {"level": 7}})"; }
    plat::PosixFiles first, second;
    ASSERT_EQ(first.LockFolder(dir.string()), std::nullopt);
    EXPECT_EQ(first.LockFolder(dir.string()), std::nullopt) << "the holder may ask again";

    eng::DurableFiles::Install(&second);
    const auto msg = eng::PlayerPrefs::Open(file);
    ASSERT_TRUE(msg.has_value());
    EXPECT_NE(msg->find("another copy of the game"), std::string::npos) << *msg;
    EXPECT_EQ(eng::PlayerPrefs::GetInt("level"), 7) << "the progress is still shown";
    eng::PlayerPrefs::SetInt("level", 8);
    EXPECT_FALSE(eng::PlayerPrefs::Save());
    // Leaves the file while `second`, which is still installed, is alive.
    eng::PlayerPrefs::OpenInMemory();

    std::ifstream in(file);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), R"({"int": {"level": 7}})");
    for (auto& e : fs::directory_iterator(dir))
        EXPECT_EQ(e.path().filename().string().find("prefs.json.tmp"), std::string::npos) << e.path();
}

TEST_F(PosixFilesTest, ALockEndsWithItsHolder) {
    {
        plat::PosixFiles holder;
        ASSERT_EQ(holder.LockFolder(dir.string()), std::nullopt);
        plat::PosixFiles other;
        EXPECT_TRUE(other.LockFolder(dir.string()).has_value());
    }
    // Both earlier objects are gone by now, so only a lock that outlived its holder could refuse
    // this one.
    plat::PosixFiles later;
    EXPECT_EQ(later.LockFolder(dir.string()), std::nullopt);
    EXPECT_TRUE(later.SyncDirectory(dir.string()));
}

}  // namespace
