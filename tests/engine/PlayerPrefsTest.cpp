/*
 * Checks a global key-value store kept as a JSON file: exact round trips, one type per key,
 * recovery from damaged or unreadable files, and saving at the end of a frame. The fixture gives
 * each test its own folder and collects warnings, and the tests then compare the getters with the
 * bytes on disk. Because the store outlives a test, teardown switches it to memory before deleting
 * the folder. Tests of frame-end saving also reset the engine before and after.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes unchanged for exact comparison. A file that cannot be opened reads
// as an empty string, so existence has to be checked separately.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces the whole content; the file is closed on return. The parent folder must already exist.
void WriteAll(const fs::path& p, const std::string& text) {
    std::ofstream out(p, std::ios::binary);
    out << text;
}

class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // A folder named after the test keeps tests apart when they run in parallel processes;
        // emptying it first removes what an aborted run left.
        dir = fs::temp_directory_path() / ("bg-prefs-test-" + std::string(info->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = (dir / "prefs.json").string();
        Log::SetSink([this](LogLevel l, const std::string& m) {
            if (l >= LogLevel::Warning) warnings.push_back(m);
        });
    }
    void TearDown() override {
        // Takes the store off the file before its folder disappears, so no later save can bring it
        // back.
        PlayerPrefs::OpenInMemory();
        Log::SetSink(nullptr);
        // Gives the owner back the rights needed to empty the folder, in case a test took them
        // away.
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(dir);
    }
    // Names of the files in the folder that are not prefs.json itself.
    std::set<std::string> Others() const {
        std::set<std::string> names;
        for (auto& e : fs::directory_iterator(dir))
            if (e.path().filename() != "prefs.json") names.insert(e.path().filename().string());
        return names;
    }

    fs::path dir;
    std::string file;
    std::vector<std::string> warnings;
};

TEST_F(PlayerPrefsTest, EveryTypeSurvivesSaveAndReopenExactly) {
    // A folder that does not exist yet is created by the first save.
    file = (dir / "deep" / "er" / "prefs.json").string();
    // A missing file is a normal first start, so there is no message.
    ASSERT_EQ(PlayerPrefs::Open(file), std::nullopt);
    const std::vector<std::pair<std::string, int>> ints = {
        {"zero", 0}, {"neg", -17}, {"max", std::numeric_limits<int>::max()}, {"min", std::numeric_limits<int>::min()}};
    // Includes values that need special care: infinities and NaN have no JSON number, and negative
    // zero equals zero in a plain comparison.
    const std::vector<std::pair<std::string, float>> floats = {
        {"tenth", 0.1f},
        {"third", 1.f / 3.f},
        {"big", std::numeric_limits<float>::max()},
        {"tiny", std::numeric_limits<float>::denorm_min()},
        {"negzero", -0.f},
        {"inf", std::numeric_limits<float>::infinity()},
        {"-inf", -std::numeric_limits<float>::infinity()},
        {"nan", std::numeric_limits<float>::quiet_NaN()}};
    const std::vector<std::pair<std::string, std::string>> strings = {
        {"empty", ""}, {"quotes", "say \"hi\"\n\ttab\\"}, {"utf8", "\xE6\xB3\xA1\xE6\xB3\xA1 bubbles"}, {"nul", std::string("a\0b", 3)}};
    for (auto& [k, v] : ints) PlayerPrefs::SetInt(k, v);
    for (auto& [k, v] : floats) PlayerPrefs::SetFloat(k, v);
    for (auto& [k, v] : strings) PlayerPrefs::SetString(k, v);
    ASSERT_TRUE(PlayerPrefs::Save());

    // Opening again makes the getters answer from what was written, not from the values still in
    // memory.
    ASSERT_EQ(PlayerPrefs::Open(file), std::nullopt);
    // The default differs from every stored value, so a lost key cannot pass for a good one.
    for (auto& [k, v] : ints) EXPECT_EQ(PlayerPrefs::GetInt(k, 12345), v) << k;
    for (auto& [k, v] : floats) {
        float got = PlayerPrefs::GetFloat(k, 12345.f);
        // NaN is not equal to itself and needs its own check; the rest are compared by bits, which
        // tells -0 from 0 and catches an error in the last digit.
        if (std::isnan(v))
            EXPECT_TRUE(std::isnan(got)) << k;
        else
            EXPECT_EQ(std::bit_cast<std::uint32_t>(got), std::bit_cast<std::uint32_t>(v)) << k << " read back as " << got;
    }
    for (auto& [k, v] : strings) EXPECT_EQ(PlayerPrefs::GetString(k, "default"), v) << k;

    // The file is the one object with three sections, readable by anything that reads JSON.
    auto j = nlohmann::json::parse(ReadAll(file));
    EXPECT_EQ(j["int"].size(), ints.size());
    EXPECT_EQ(j["float"].size(), floats.size());
    EXPECT_EQ(j["string"].size(), strings.size());
    // The shortest text that gives the float back is wanted. Widening 0.1f to double and printing
    // that would give 0.10000000149011612.
    EXPECT_EQ(j["float"]["tenth"].dump(), "0.1");
    EXPECT_FALSE(fs::exists(file + ".tmp"));
}

TEST_F(PlayerPrefsTest, AKeyHoldsOneTypeAndOtherGettersSeeTheDefault) {
    PlayerPrefs::Open(file);
    PlayerPrefs::SetInt("k", 5);
    // Setting a key under another type takes it away from the earlier one, so the int getter falls
    // back to its default.
    PlayerPrefs::SetString("k", "five");
    EXPECT_TRUE(PlayerPrefs::HasKey("k"));
    EXPECT_EQ(PlayerPrefs::GetInt("k", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetFloat("k", -1.f), -1.f);
    EXPECT_EQ(PlayerPrefs::GetString("k"), "five");
    PlayerPrefs::SetFloat("k", 2.5f);
    EXPECT_EQ(PlayerPrefs::GetString("k", "none"), "none");
    EXPECT_EQ(PlayerPrefs::GetFloat("k"), 2.5f);
    EXPECT_EQ(PlayerPrefs::GetInt("missing", 7), 7);
    ASSERT_TRUE(PlayerPrefs::Save());

    auto j = nlohmann::json::parse(ReadAll(file));
    // The file must show the same rule: had "k" stayed in several sections, the next start would
    // face conflicting values.
    EXPECT_FALSE(j["int"].contains("k"));
    EXPECT_FALSE(j["string"].contains("k"));
    EXPECT_EQ(j["float"]["k"], 2.5);

    PlayerPrefs::DeleteKey("k");
    EXPECT_FALSE(PlayerPrefs::HasKey("k"));
    EXPECT_EQ(PlayerPrefs::GetFloat("k", 9.f), 9.f);
}

TEST_F(PlayerPrefsTest, DeleteAllLeavesAnEmptyStoreOnDisk) {
    PlayerPrefs::Open(file);
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetFloat("b", 2);
    PlayerPrefs::SetString("c", "3");
    PlayerPrefs::Save();
    PlayerPrefs::DeleteAll();
    // DeleteAll changes the store in memory and marks it dirty; the file keeps its old content
    // until the Save below.
    EXPECT_TRUE(PlayerPrefs::Dirty());
    PlayerPrefs::Save();
    PlayerPrefs::Open(file);
    for (const char* k : {"a", "b", "c"}) EXPECT_FALSE(PlayerPrefs::HasKey(k)) << k;
}

TEST_F(PlayerPrefsTest, LeftoverTemporaryFileFromACrashIsIgnoredAndRemoved) {
    PlayerPrefs::Open(file);
    PlayerPrefs::SetInt("level", 12);
    PlayerPrefs::Save();
    // Leaves the file so that the Open below acts like the start of a new process.
    PlayerPrefs::OpenInMemory();
    // The process died after starting the next write, before the rename (an
    // older build named its temporary file without the process part).
    WriteAll(file + ".tmp", R"({"int": {"level": 13)");
    WriteAll(file + ".tmp-4242", R"({"int": {"level": 14)");

    // Level 12 shows that the finished file counts; the unfinished texts would have offered 13 or
    // 14. Leftovers are no reason for a message or a warning.
    EXPECT_EQ(PlayerPrefs::Open(file), std::nullopt);
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 12);
    EXPECT_FALSE(fs::exists(file + ".tmp"));
    EXPECT_FALSE(fs::exists(file + ".tmp-4242"));
    EXPECT_TRUE(Others().empty());
    EXPECT_TRUE(warnings.empty());
}

TEST_F(PlayerPrefsTest, DamagedFileIsMovedAsideReportedAndNeverOverwritten) {
    // A neighbour in the folder that must come through all the recoveries untouched.
    WriteAll(dir / "other-save.dat", "keep me");
    // Cannot be parsed, or parses to the wrong shape.
    const std::vector<std::string> damaged = {
        "",
        "{\"int\": {\"a\": 1",
        "[1, 2, 3]",
        R"({"int": []})",
        R"({"int": {"a": "one"}})",
        R"({"int": {"a": 1.5}})",
        R"({"int": {"a": 99999999999999999999}})",
        R"({"int": {"a": 18446744073709551611}})",
        R"({"int": {"a": -9223372036854775809}})",
        R"({"float": {"a": 1e300}})",
        R"({"float": {"a": "infinite"}})",
        R"({"float": {"a": true}})",
        R"({"string": {"a": 3}})",
        "\xff\xfe{}",
    };
    std::set<std::string> asides;
    // Several texts are valid JSON with values that do not fit. 99999999999999999999 is past 64
    // bits; 18446744073709551611 is 2^64 - 5, which fits an unsigned number and would turn into -5
    // if converted carelessly; -9223372036854775809 is one below the 64-bit minimum; 1e300 is
    // beyond the range of a float.
    for (const auto& text : damaged) {
        SCOPED_TRACE(text);
        WriteAll(file, text);
        warnings.clear();
        auto msg = PlayerPrefs::Open(file);
        ASSERT_TRUE(msg.has_value());
        // None of a damaged file's content is taken over, even where a part of it could be read.
        EXPECT_FALSE(PlayerPrefs::HasKey("a"));
        EXPECT_FALSE(fs::exists(file));
        // Every start that finds a damaged file keeps its own copy, even within one second.
        auto now = Others();
        // What is left after removing the neighbour and the copies from earlier rounds must be
        // exactly one new file.
        now.erase("other-save.dat");
        std::set<std::string> fresh;
        for (auto& n : now)
            if (!asides.count(n)) fresh.insert(n);
        ASSERT_EQ(fresh.size(), 1u);
        const std::string aside = *fresh.begin();
        // A result of 0 from rfind with start 0 means that the name begins with this prefix.
        EXPECT_EQ(aside.rfind("prefs.json.corrupt-", 0), 0u) << aside;
        EXPECT_EQ(ReadAll(dir / aside), text);
        // The message names the full path of the copy, so the user can find the old data; the log
        // gets the same text, once.
        EXPECT_NE(msg->find((dir / aside).string()), std::string::npos) << *msg;
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_EQ(warnings[0], *msg);
        asides.insert(aside);
    }
    EXPECT_EQ(ReadAll(dir / "other-save.dat"), "keep me");

    // The fresh store saves normally.
    PlayerPrefs::SetInt("a", 1);
    // The damaged file has been moved away, so saving to its old path cannot destroy anything.
    EXPECT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Open(file);
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
}

TEST_F(PlayerPrefsTest, FileThatCannotBeReadIsReportedAndLeftAlone) {
    // Something that exists at the path but cannot be read as a file.
    fs::create_directories(file);
    // Makes the folder non-empty, so that its content can show whether anything was replaced or
    // deleted.
    WriteAll(fs::path(file) / "inside", "x");
    auto msg = PlayerPrefs::Open(file);
    ASSERT_TRUE(msg.has_value());
    EXPECT_NE(msg->find(file), std::string::npos);
    EXPECT_TRUE(Others().empty());  // nothing moved aside

    PlayerPrefs::SetInt("a", 1);
    // After a failed read the store refuses to write to that path, since what is there was never
    // seen and would be lost.
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_TRUE(fs::is_directory(file));
    EXPECT_EQ(ReadAll(fs::path(file) / "inside"), "x");
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);  // the session still works in memory
}

TEST_F(PlayerPrefsTest, FileThatIsNotPermittedIsReportedAndLeftAlone) {
    WriteAll(file, R"({"int": {"a": 1}})");
    fs::permissions(file, fs::perms::none);
    // Some accounts, such as root, can read a file whatever its permission bits say; the failure
    // cannot be produced there.
    if (std::ifstream(file).good()) GTEST_SKIP() << "running with rights that read any file";
    auto msg = PlayerPrefs::Open(file);
    ASSERT_TRUE(msg.has_value());
    EXPECT_TRUE(Others().empty());
    PlayerPrefs::SetInt("a", 2);
    EXPECT_FALSE(PlayerPrefs::Save());
    // The rights have to be restored first, otherwise ReadAll would return an empty string and not
    // the content to compare.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(ReadAll(file), R"({"int": {"a": 1}})");
}

TEST_F(PlayerPrefsTest, StringsThatAreNotUtf8StillSave) {
    PlayerPrefs::Open(file);
    PlayerPrefs::SetString("name", "ok\xff\xfe");
    // \xc3 opens a two-byte UTF-8 sequence, but "k" cannot continue it. Just the one byte is
    // replaced and the "k" stays.
    PlayerPrefs::SetInt("bad\xc3key", 3);
    ASSERT_TRUE(PlayerPrefs::Save());
    ASSERT_EQ(PlayerPrefs::Open(file), std::nullopt);
    // Each invalid byte becomes one U+FFFD, which is EF BF BD in UTF-8, so two bad bytes give two
    // of them.
    EXPECT_EQ(PlayerPrefs::GetString("name"), "ok\xEF\xBF\xBD\xEF\xBF\xBD");
    EXPECT_EQ(PlayerPrefs::GetInt("bad\xEF\xBF\xBDkey"), 3);
}

TEST_F(PlayerPrefsTest, IntegersKeepSixtyFourBitsAndGetIntSaturates) {
    WriteAll(file, R"({"int": {"moment": 4102444800, "low": -9223372036854775808, "max": 9223372036854775807}})");
    ASSERT_EQ(PlayerPrefs::Open(file), std::nullopt);
    EXPECT_EQ(PlayerPrefs::GetLong("moment"), 4102444800LL) << "2100-01-01, past the 32-bit end of time";
    // 4102444800 is above the int maximum of 2147483647. GetInt clamps to the nearest limit, where
    // cutting off the upper bits would give an unrelated number.
    EXPECT_EQ(PlayerPrefs::GetInt("moment"), std::numeric_limits<int>::max());
    EXPECT_EQ(PlayerPrefs::GetInt("low"), std::numeric_limits<int>::min());
    EXPECT_EQ(PlayerPrefs::GetLong("max"), std::numeric_limits<long long>::max());
    PlayerPrefs::SetLong("later", 4102444801LL);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::OpenInMemory();
    ASSERT_EQ(PlayerPrefs::Open(file), std::nullopt);
    EXPECT_EQ(PlayerPrefs::GetLong("later"), 4102444801LL);
}

// A folder that cannot be made (a file stands where it should be) fails every
// write, whoever runs the test.
TEST_F(PlayerPrefsTest, FailedSaveIsToldOnceAndTriedAgainAtTheNextChange) {
    Engine::Reset();
    WriteAll(dir / "blocked", "a file, not a folder");
    const std::string unwritable = (dir / "blocked" / "prefs.json").string();
    std::vector<std::string> told;
    PlayerPrefs::OnSaveFailed([&](const std::string& why) { told.push_back(why); });
    PlayerPrefs::Open(unwritable);
    // Anything logged while opening this path is not what the test counts.
    warnings.clear();

    PlayerPrefs::SetInt("coins", 1);
    // The first frame tries to save and fails. The other four must not try and report again while
    // nothing has changed, although the store stays dirty.
    for (int i = 0; i < 5; ++i) Engine::Get().Frame(1.f / 60.f);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find("blocked"), std::string::npos) << told[0];
    EXPECT_EQ(warnings.size(), 1u) << "one log line, not one a frame";
    EXPECT_TRUE(PlayerPrefs::Dirty()) << "a save that did not happen is not reported as done";

    PlayerPrefs::SetInt("coins", 2);
    // A new change leads to another attempt, which fails for the same reason and is therefore not
    // passed to the handler again.
    Engine::Get().Frame(1.f / 60.f);
    EXPECT_EQ(told.size(), 1u) << "the same failure again is not told twice";
    EXPECT_FALSE(PlayerPrefs::Save());

    // The disk comes back: the next change is saved, and a later failure is told again.
    fs::remove(dir / "blocked");
    PlayerPrefs::SetInt("coins", 3);
    Engine::Get().Frame(1.f / 60.f);
    EXPECT_FALSE(PlayerPrefs::Dirty());
    EXPECT_EQ(nlohmann::json::parse(ReadAll(unwritable))["int"]["coins"], 3);
    // The successful save has made "blocked" a folder with the prefs in it; it is removed so that
    // a file can block the path again.
    fs::remove_all(dir / "blocked");
    WriteAll(dir / "blocked", "a file again");
    PlayerPrefs::SetInt("coins", 4);
    Engine::Get().Frame(1.f / 60.f);
    // The save that worked in between ended the first failure, so this one counts as new.
    EXPECT_EQ(told.size(), 2u);
    // The handler holds a reference to the local list and must be removed before that goes out of
    // scope.
    PlayerPrefs::OnSaveFailed(nullptr);
    Engine::Reset();
}

TEST_F(PlayerPrefsTest, FrameEndWritesOnlyWhenAValueChanged) {
    Engine::Reset();
    PlayerPrefs::Open(file);
    PlayerPrefs::SetInt("coins", 10);
    Engine::Get().Frame(1.f / 60.f);
    ASSERT_TRUE(fs::exists(file));
    EXPECT_FALSE(PlayerPrefs::Dirty());

    // With the file deleted, any write shows up as the file coming back.
    fs::remove(file);
    PlayerPrefs::SetInt("coins", 10);  // the same value again
    // Removing a key that does not exist changes nothing either and must not mark the store dirty.
    PlayerPrefs::DeleteKey("never-set");
    for (int i = 0; i < 5; ++i) Engine::Get().Frame(1.f / 60.f);
    // Save reports success when there is nothing to write, and does not recreate the file.
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_FALSE(fs::exists(file)) << "written although nothing changed";

    // A real change writes again, which shows that the silence above was not a store that had
    // stopped saving.
    PlayerPrefs::SetInt("coins", 11);
    Engine::Get().Frame(1.f / 60.f);
    ASSERT_TRUE(fs::exists(file));
    EXPECT_EQ(nlohmann::json::parse(ReadAll(file))["int"]["coins"], 11);
    Engine::Reset();
}

}  // namespace
