/*
 * Exercises level loading end to end: a test builds a JSON level, writes it as a text asset under
 * a temporary root, loads it and reads the outcome back from the one shared LevelManager. Outcomes
 * show up as fields of the manager, as a ContentError, as log lines or as hook calls. The manager,
 * the kind table, the saved preferences and the random seed outlive a single test, so the fixture
 * resets them around each one. A derived fixture repeats the idea for levels fetched from a local
 * folder, where time has to be stepped frame by frame before the result arrives. The last tests
 * load real content instead of generated documents and check that the level can be played.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "data/ContentError.h"
#include "data/DataManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "level/board/BubbleSpawner.h"
#include "level/flow/LevelManager.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The manager is a singleton, so whatever one test leaves in it is seen by the next. SetUp
// therefore resets the hooks, the routine host and the selected level before a load.
LevelManager& LM() { return LevelManager::Instance(); }

// A small level with every member, required and optional, in its usual shape.
json BaseLevel() {
    // The values have to satisfy the loader's own checks, because most tests change a single
    // member and expect that change alone to matter. The star marks rise, the two bubbles stand in
    // different cells (row 0, column 0 and row 1, column 2), and the keys A, B and S are in
    // kKinds. Item members mix quoted and bare numbers, since both forms are accepted there.
    return json::parse(R"({
        "BallNumber": 30,
        "Star": {"star1": 1000, "star2": 3000, "star3": 6000},
        "ReadyBubble": {"R1": 1, "R2": 2, "R3": 3, "R4": 0},
        "Gang": {"Gang1": 1, "Gang2": 0, "Gang3": 0, "Gang4": 1, "Gang5": 0},
        "LevelType": {"Type": 1, "Number": 2},
        "ObjChance": [{"Key": "A", "P": "40"}, {"Key": "B", "P": 30}],
        "bubble": [{"key": "A", "x": "0", "y": "0", "s": "1", "i": "0"},
                   {"key": "B", "x": 1, "y": 2, "s": 1, "i": 0}],
        "sub": [{"key": "S", "x": "0", "y": "0", "s": "1", "i": "0"}]
    })");
}

// Gives each test its own asset folder and a known global state. A typical test edits BaseLevel,
// stores it with Write and loads it with TryLoad when an error is possible, or directly through
// LM() when an error should simply fail the test.
class LevelManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder name joins the test's name with a random number, so two runs at the same
        // time, or leftovers of an aborted run, do not share files.
        root_ = fs::temp_directory_path() /
                ("bg_levelmgr_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
                 std::to_string(std::random_device{}()));
        fs::create_directories(root_ / "Data/level");
        eng::Resources::SetAssetRoot(root_.string());
        eng::PlayerPrefs::OpenInMemory();
        eng::PlayerPrefs::DeleteAll();
        // A fixed seed makes the draws taken from eng::Random repeat from run to run. Tests that
        // need many different draws seed again inside their own loops.
        eng::Random::InitState(7);
        LM().hooks = {};
        LM().routineHost = nullptr;
        LM().dareIndex = 0;
        LM().iNowSelectLevelIndex = 1;
        LevelManager::bWwwDataFlag = false;
        // The table must be saved before it is replaced on the next line, because TearDown puts it
        // back for other tests in the same program. The small table is needed before a load, since
        // the loader refuses bubble keys that the table does not know.
        savedKinds_ = DataManager::Instance().dBubble;
        DataManager::Instance().dBubble = DataManager::ParseTable("Bubble", kKinds);
    }
    void TearDown() override {
        DataManager::Instance().dBubble = savedKinds_;
        LevelManager::bWwwDataFlag = false;
        LevelManager::Net_Address = savedAddress_;
        LM().hooks = {};
        DataManager& dm = DataManager::Instance();  // flags every load sets, back to their defaults
        dm.iDareBushu = 0;
        dm.bRateUsUIOpen = dm.bLevel3OpenPlay = false;
        dm.bFirstLose = true;
        // The sink set by CaptureLog holds a pointer to this fixture and writes into its log_. It
        // has to go before the fixture is destroyed, or a later log line would write into a dead
        // object.
        eng::Log::SetSink(nullptr);
        eng::Resources::SetAssetRoot("");
        fs::remove_all(root_);
    }

    // Writes the text asset "Data/level/<name>" under the test's asset root.
    void WriteFile(const std::string& name, const std::string& text, const fs::path& folder = {}) {
        // An empty folder means the test's asset root. The download tests pass their own folder
        // instead, and the "Data/level" part is added in both cases.
        const fs::path dir = (folder.empty() ? root_ : folder) / "Data/level";
        fs::create_directories(dir);
        // Binary mode keeps CR LF pairs exactly as the test wrote them on every platform, which
        // the line and column tests depend on. The stream is a temporary, so the file is flushed
        // and closed at the end of this statement, before a load can read it.
        std::ofstream(dir / (name + ".txt"), std::ios::binary) << text;
    }
    void Write(int n, const json& doc) { WriteFile(LevelManager::LevelFileName(n), doc.dump(2)); }

    // Loads level n and returns the error it raised, if any.
    std::optional<ContentError> TryLoad(int n) {
        try {
            // Only ContentError is turned into a return value. An exception of another type leaves
            // TryLoad and fails the test, so a test that gets an error here also proves that the
            // loader reported it in its own form.
            LM().LoadLevelData(n, false, nullptr);
        } catch (const ContentError& e) {
            return e;
        }
        return std::nullopt;
    }

    // Collects warning and error lines.
    std::vector<std::string>& CaptureLog() {
        eng::Log::SetSink([this](eng::LogLevel l, const std::string& m) {
            // Lower levels are dropped so that tests can compare the exact number of collected
            // lines without counting ordinary progress messages.
            if (l >= eng::LogLevel::Warning) log_.push_back(m);
        });
        return log_;
    }

    // The kinds the documents below use ("3" and "7" stand for kinds given as numbers).
    static constexpr const char* kKinds = "kinds\nkey,type,img,\nA,1,1,\nB,2,2,\nC,3,3,\nS,7,7,\n3,3,3,\n7,7,7,\n";
    ConfigTable savedKinds_;
    fs::path root_;
    // Initialised while the fixture is constructed, which is before any SetUp runs. The derived
    // fixture changes the address in its SetUp, so this still holds the earlier value when
    // TearDown restores it.
    std::string savedAddress_ = LevelManager::Net_Address;
    std::vector<std::string> log_;
};

// The cases sit on both sides of the borders between name forms: 101 is plain and 102 gets "_1",
// 10000 gets "_1" and 10001 is plain, 19999 is plain and 20000 gets "_1". The boss number 80007 is
// plain again, after 79999 with its suffix.
TEST_F(LevelManagerTest, EachLevelRangeLoadsItsOwnFileName) {
    const struct {
        int n;
        const char* file;
    } cases[] = {
        {1, "Level_1"},          {101, "Level_101"},     {102, "Level_102_1"},   {10000, "Level_10000_1"},
        {10001, "Level_10001"},  {10005, "Level_10005"}, {19999, "Level_19999"}, {20000, "Level_20000_1"},
        {79999, "Level_79999_1"}, {80007, "Level_80007"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        // Loading before the file exists makes the error itself tell which name was looked for.
        // The same name is then written and must load, so both the message and the real lookup are
        // checked.
        const auto missing = TryLoad(c.n);
        ASSERT_TRUE(missing);
        EXPECT_EQ(missing->File(), std::string("Data/level/") + c.file);
        EXPECT_EQ(missing->Detail(), "level file not found");
        // From the second case on, the flag was left true by the load before, so this also shows
        // that a failed load clears it.
        EXPECT_FALSE(LM().bLoadOver);

        WriteFile(c.file, BaseLevel().dump());
        EXPECT_FALSE(TryLoad(c.n));
        EXPECT_TRUE(LM().bLoadOver);
    }
}

TEST_F(LevelManagerTest, TheFirstBossEverIsBossOneThenTheBossIsDrawn) {
    // The ten boss files differ only in their shot count, 41 to 50, so the count seen after a load
    // tells which file was really read.
    for (int k = 1; k <= 10; ++k) {
        json doc = BaseLevel();
        doc["BallNumber"] = 40 + k;
        Write(80000 + k, doc);
    }
    int bossChecks = 0;
    LM().hooks.CheckBossLevel = [&] { ++bossChecks; };

    // 80000 stands for a boss that is not drawn yet, and passing -1 loads the selected level. With
    // the preferences cleared by SetUp this counts as the first boss ever, so the load picks 80001
    // and stores the preference that makes later ones random.
    LM().iNowSelectLevelIndex = 80000;
    LM().LoadLevelData(-1, false, nullptr);
    EXPECT_EQ(LM().iNowSelectLevelIndex, 80001);
    EXPECT_EQ(LM().iBubbleCount, 41);
    EXPECT_TRUE(LM().bBossHuang);
    EXPECT_TRUE(LM().bBossHuangReward);
    EXPECT_EQ(LM().LTbubbleBoss, LM().LTbubble);
    EXPECT_EQ(eng::PlayerPrefs::GetInt("168DB_FirstInHuangchong"), 1);
    EXPECT_EQ(bossChecks, 1);

    std::set<int> drawn;
    for (int play = 0; play < 60; ++play) {
        // The load replaces the selected number with the drawn one, so it must be set back to
        // 80000 each time. Otherwise every pass would reload the boss of the pass before.
        LM().iNowSelectLevelIndex = 80000;
        LM().LoadLevelData(-1, false, nullptr);
        const int boss = LM().iNowSelectLevelIndex - 80000;
        ASSERT_GE(boss, 1);
        ASSERT_LE(boss, 10);
        EXPECT_EQ(LM().iBubbleCount, 40 + boss);  // the file of the drawn number was loaded
        drawn.insert(boss);
    }
    // A loose limit: it shows that the draw spreads over the range without demanding that all ten
    // bosses turn up in 60 plays.
    EXPECT_GT(drawn.size(), 5u);
}

TEST_F(LevelManagerTest, RestartingADrawnBossLoadsThatBossAgain) {
    Write(80004, BaseLevel());
    // A number above 80000 is a boss that has already been drawn, so both loads must keep it. If a
    // restart drew again, the player would meet a different boss than the one just lost to, and
    // here the load would most likely find no file.
    LM().iNowSelectLevelIndex = 80004;
    LM().LoadLevelData(-1, false, nullptr);
    LM().LoadLevelData(-1, false, nullptr);
    EXPECT_EQ(LM().iNowSelectLevelIndex, 80004);
    EXPECT_TRUE(LM().bBossHuang);
    EXPECT_EQ(LM().LTbubbleBoss, LM().LTbubble);  // refilled, not appended to

    Write(12, BaseLevel());
    LM().LoadLevelData(12, false, nullptr);
    EXPECT_FALSE(LM().bBossHuang);
}

TEST_F(LevelManagerTest, ShotCountIsTheFileOrTheSavedOverrideAndAtLeastThree) {
    const struct {
        int ballNumber;
        std::optional<int> saved;  // "DB_Level7"
        int expected;
    } cases[] = {
        {2, std::nullopt, 3}, {0, std::nullopt, 3}, {20, std::nullopt, 20}, {20, 25, 25},
        {20, 0, 20},          {20, -4, 20},         {30, 1, 3},             {2, 25, 25},
    };
    // The rows show the order of the rules: a saved count above zero replaces the file's count,
    // and only then is the result raised to three. So file 30 with saved 1 gives 3, while file 2
    // with saved 25 gives 25. Saved values of 0 or -4 are ignored and the file's 20 stays.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ballNumber << " / " << c.saved.value_or(-99));
        // Without this the override saved by an earlier case would still apply to cases that have
        // none.
        eng::PlayerPrefs::DeleteAll();
        if (c.saved) eng::PlayerPrefs::SetInt("168DB_Level7", *c.saved);
        json doc = BaseLevel();
        doc["BallNumber"] = c.ballNumber;
        Write(7, doc);
        LM().LoadLevelData(7, false, nullptr);
        EXPECT_EQ(LM().iBubbleCount, c.expected);
    }
}

TEST_F(LevelManagerTest, ADareRunKeepsTheShotCountOfItsFirstLevel) {
    auto level = [](int shots) {
        json doc = BaseLevel();
        doc["BallNumber"] = shots;
        return doc;
    };
    Write(10002, level(24));
    Write(10003, level(40));
    Write(5, level(33));

    // At index 0 the load stores the level's 24 shots in iDareBushu. At index 1 the file asks for
    // 40 but the stored 24 is used instead. Level 5 lies outside the challenge numbers, so it gets
    // its own 33 and leaves the stored count alone, even though the index is still 1.
    LM().dareIndex = 0;
    LM().LoadLevelData(10002, false, nullptr);
    EXPECT_EQ(DataManager::Instance().iDareBushu, 24);

    LM().dareIndex = 1;
    LM().LoadLevelData(10003, false, nullptr);
    EXPECT_EQ(LM().iBubbleCount, 24);
    LM().LoadLevelData(5, false, nullptr);  // only challenge levels take the run's count
    EXPECT_EQ(LM().iBubbleCount, 33);
    EXPECT_EQ(DataManager::Instance().iDareBushu, 24);
}

TEST_F(LevelManagerTest, LauncherColoursAndBarrelsAreIndependentOptionalGroups) {
    const struct {
        const char* name;
        const char* pointer;         // member to change
        std::optional<json> value;   // new value; none: remove it
        std::vector<int> r, g;       // expected R1..R4 and G1..G5
    } cases[] = {
        {"no ReadyBubble", "/ReadyBubble", std::nullopt, {0, 0, 0, 0}, {1, 0, 0, 1, 0}},
        {"ReadyBubble without R3", "/ReadyBubble/R3", std::nullopt, {1, 2, 0, 0}, {1, 0, 0, 1, 0}},
        {"quoted R2", "/ReadyBubble/R2", json("2"), {1, 0, 0, 0}, {1, 0, 0, 1, 0}},
        {"ReadyBubble an array", "/ReadyBubble", json::array({1, 2}), {0, 0, 0, 0}, {1, 0, 0, 1, 0}},
        {"no Gang", "/Gang", std::nullopt, {1, 2, 3, 0}, {0, 0, 0, 0, 0}},
        {"Gang without Gang3", "/Gang/Gang3", std::nullopt, {1, 2, 3, 0}, {1, 0, 0, 0, 0}},
    };
    CaptureLog();
    // Each group is read in order and reading stops at the first missing or ill-typed member: the
    // values before it stay and the rest become 0. Without Gang3, for example, G1 stays 1 but G4
    // ends at 0 although the file says 1. A fault in one group does not touch the other, and the
    // level still loads.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        json doc = BaseLevel();
        const json::json_pointer p(c.pointer);
        // A value overwrites the member the pointer names. With no value the member is erased from
        // its parent, so the last part of the pointer must be the name of an object member, not an
        // array index.
        if (c.value) doc[p] = *c.value;
        else doc[p.parent_pointer()].erase(p.back());
        Write(9, doc);
        ASSERT_FALSE(TryLoad(9));
        EXPECT_EQ((std::vector<int>{LM().R1, LM().R2, LM().R3, LM().R4}), c.r);
        EXPECT_EQ((std::vector<int>{LM().G1, LM().G2, LM().G3, LM().G4, LM().G5}), c.g);
        EXPECT_TRUE(LM().bLoadOver);
    }
}

TEST_F(LevelManagerTest, GangSkillIsOnExactlyForASwitchOfOne) {
    json doc = BaseLevel();
    // Gang2 is 2 to show that a switch counts only when it is exactly 1, not whenever it is
    // non-zero. The ids 0, 6 and -1 lie outside the five barrels and must answer false.
    doc["Gang"] = {{"Gang1", 1}, {"Gang2", 2}, {"Gang3", 0}, {"Gang4", 1}, {"Gang5", 1}};
    Write(9, doc);
    LM().LoadLevelData(9, false, nullptr);
    const bool expected[] = {false, true, false, false, true, true, false};  // ids 0..6
    for (int id = 0; id <= 6; ++id) EXPECT_EQ(LM().GetGangSkill(id), expected[id]) << id;
    EXPECT_FALSE(LM().GetGangSkill(-1));
}

TEST_F(LevelManagerTest, ChallengeBarrelsAreDrawnAndNeverAllOff) {
    json doc = BaseLevel();
    // With every switch off in the file, any barrel that is on after the load must come from the
    // draw. Level 10001 is in the challenge range, and the map level 12 gets the same document for
    // comparison.
    doc["Gang"] = {{"Gang1", 0}, {"Gang2", 0}, {"Gang3", 0}, {"Gang4", 0}, {"Gang5", 0}};
    Write(10001, doc);
    Write(12, doc);

    std::set<int> seenOn;
    std::set<int> seenCounts;
    // Seeding again for each load gives 400 separate draws that can be repeated, and a failing
    // seed is printed with the assertion. Over all seeds each of the barrels 1, 2, 4 and 5 must
    // come up at least once, and draws with a single barrel and with three must both occur.
    for (std::uint64_t seed = 1; seed <= 400; ++seed) {
        eng::Random::InitState(seed);
        LM().LoadLevelData(10001, false, nullptr);
        const int on = LM().G1 + LM().G2 + LM().G4 + LM().G5;
        ASSERT_GE(on, 1) << seed;
        ASSERT_LE(on, 4) << seed;
        ASSERT_EQ(LM().G3, 0) << seed;  // barrel 3 is never drawn
        seenCounts.insert(on);
        for (int id : {1, 2, 4, 5})
            if (LM().GetGangSkill(id)) seenOn.insert(id);
    }
    EXPECT_EQ(seenOn, (std::set<int>{1, 2, 4, 5}));
    EXPECT_TRUE(seenCounts.count(1) && seenCounts.count(3));

    LM().LoadLevelData(12, false, nullptr);  // a map level draws nothing
    EXPECT_EQ(LM().G1 + LM().G2 + LM().G3 + LM().G4 + LM().G5, 0);

    // Removing the group turns the draw off as well: even on a challenge level, a file without
    // "Gang" leaves all barrels at 0 for every seed tried.
    doc.erase("Gang");
    Write(10001, doc);
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        eng::Random::InitState(seed);
        LM().LoadLevelData(10001, false, nullptr);
        ASSERT_EQ(LM().G1 + LM().G2 + LM().G3 + LM().G4 + LM().G5, 0) << seed;
    }
}

TEST_F(LevelManagerTest, ItemMembersMayBeTextOrNumbers) {
    const struct {
        const char* item;
        BUBBLEDATA expected;
    } cases[] = {
        {R"({"key": "C", "x": "3", "y": 4, "s": "1", "i": 0})", {"C", 3, 4, 1, 0}},
        {R"({"key": "C", "x": 3, "y": "4", "s": 1, "i": "0"})", {"C", 3, 4, 1, 0}},
        {R"({"key": "@", "x": " 12", "y": "+5", "s": "-1", "i": "2"})", {"@", 12, 5, -1, 2}},
        {R"({"key": 7, "x": 0, "y": 0, "s": 0, "i": 0})", {"7", 0, 0, 0, 0}},
    };
    // In an item, "x" is the row and "y" the column, so x 3 and y 4 become row 3, column 4. Text
    // may carry a leading space or a plus sign, as in " 12" and "+5". A numeric key turns into its
    // text, which is why kKinds has kinds named 3 and 7.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        json doc = BaseLevel();
        doc["bubble"] = json::array({json::parse(c.item)});
        doc["ObjChance"] = json::parse(R"([{"Key": "A", "P": "25"}, {"Key": 3, "P": 10}])");
        Write(11, doc);
        LM().LoadLevelData(11, false, nullptr);
        ASSERT_EQ(LM().LTbubble.size(), 1u);
        EXPECT_EQ(LM().LTbubble[0], c.expected);
        EXPECT_EQ(LM().gemSpawnChance,
                  (std::vector<LevelManager::LevelObject>{{"A", 25}, {"3", 10}}));
    }
}

TEST_F(LevelManagerTest, EveryFaultOfARequiredMemberNamesTheFileAndTheMember) {
    const struct {
        const char* pointer;
        std::optional<json> value;  // none: remove the member
        const char* detail;
    } cases[] = {
        {"/BallNumber", std::nullopt, R"(missing member "BallNumber")"},
        {"/Star", std::nullopt, R"(missing member "Star")"},
        {"/Star/star1", std::nullopt, R"(missing member "Star.star1")"},
        {"/Star/star2", std::nullopt, R"(missing member "Star.star2")"},
        {"/Star/star3", std::nullopt, R"(missing member "Star.star3")"},
        {"/LevelType", std::nullopt, R"(missing member "LevelType")"},
        {"/LevelType/Type", std::nullopt, R"(missing member "LevelType.Type")"},
        {"/LevelType/Number", std::nullopt, R"(missing member "LevelType.Number")"},
        {"/ObjChance", std::nullopt, R"(missing member "ObjChance")"},
        {"/ObjChance/1/Key", std::nullopt, R"(missing member "ObjChance[1].Key")"},
        {"/ObjChance/0/P", std::nullopt, R"(missing member "ObjChance[0].P")"},
        {"/bubble", std::nullopt, R"(missing member "bubble")"},
        {"/bubble/1/key", std::nullopt, R"(missing member "bubble[1].key")"},
        {"/bubble/1/x", std::nullopt, R"(missing member "bubble[1].x")"},
        {"/bubble/1/y", std::nullopt, R"(missing member "bubble[1].y")"},
        {"/bubble/0/s", std::nullopt, R"(missing member "bubble[0].s")"},
        {"/bubble/0/i", std::nullopt, R"(missing member "bubble[0].i")"},
        {"/sub", std::nullopt, R"(missing member "sub")"},
        {"/sub/0/key", std::nullopt, R"(missing member "sub[0].key")"},
        // Shapes the reader refuses.
        {"/BallNumber", json("30"), R"("BallNumber" is the text "30", expected a 32-bit integer number)"},
        {"/BallNumber", json(30.5), R"("BallNumber" is the number 30.5, expected a 32-bit integer number)"},
        {"/BallNumber", json(4294967296LL), R"("BallNumber" is the number 4294967296, expected a 32-bit integer number)"},
        {"/Star/star2", json("3000"), R"("Star.star2" is the text "3000", expected a 32-bit integer number)"},
        {"/LevelType/Type", json(nullptr), R"("LevelType.Type" is null, expected a 32-bit integer number)"},
        {"/Star", json::array(), R"("Star" is an array, expected an object)"},
        {"/bubble/1/x", json("3a"), R"("bubble[1].x" is the text "3a", expected a decimal integer)"},
        {"/bubble/1/y", json(2.5), R"("bubble[1].y" is the number 2.5, expected a decimal integer)"},
        {"/bubble/0/key", json(true), R"("bubble[0].key" is true, expected a text or a number)"},
        {"/ObjChance/0/P", json(""), R"("ObjChance[0].P" is the text "", expected a decimal integer)"},
        {"/bubble", json::object(), R"("bubble" is an object, expected an array)"},
        {"/sub/0", json(5), R"("sub[0]" is the number 5, expected an object)"},
    };
    // The detail is compared in full, so wording and member path are both fixed: list items appear
    // with their index, as in "bubble[1].x". The plain members, unlike item members, refuse quoted
    // numbers. 4294967296 is one more than 32 unsigned bits can hold and would become 0 if it were
    // simply cut down.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.detail);
        json doc = BaseLevel();
        const json::json_pointer p(c.pointer);
        // A JSON null is a value of its own here and differs from having no value. The
        // LevelType.Type case therefore stores null and expects a type message, not the one for a
        // missing member.
        if (c.value) doc[p] = *c.value;
        else doc[p.parent_pointer()].erase(p.back());
        Write(3, doc);
        const auto error = TryLoad(3);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->File(), "Data/level/Level_3");
        EXPECT_EQ(error->Detail(), c.detail);
        EXPECT_FALSE(LM().bLoadOver);
    }
}

// Values of the right shape the game cannot play: each refuses the whole file,
// naming the member, and leaves the level unloaded (the optional lists too).
TEST_F(LevelManagerTest, ValuesTheGameCannotPlayRefuseTheFile) {
    const struct {
        const char* path;  // JSON pointer of the member to replace
        const char* value;
        const char* named;  // what the message must name
    } cases[] = {
        {"/bubble/0/x", R"("150")", "\"bubble[0]\" names row 150, column 0"},
        {"/bubble/0/y", R"("-1")", "\"bubble[0]\" names row 0, column -1"},
        {"/bubble/1/y", R"(10)", "\"bubble[1]\" names row 1, column 10"},
        {"/bubble/0/y", R"(11)", "\"bubble[0]\" names row 0, column 11"},
        {"/sub/0/x", R"("150")", "\"sub[0]\" names row 150"},
        {"/jysub", R"([{"key": "JY", "x": 200, "y": 0, "s": 1, "i": 0}])", "\"jysub[0]\" names row 200"},
        {"/down", R"([{"key": "MF1", "x": 2, "y": 11, "s": 1, "i": 0}])", "\"down[0]\" names row 2, column 11"},
        {"/bubble/1", R"({"key": "B", "x": 0, "y": 0, "s": 1, "i": 0})", "\"bubble[1]\": a second bubble in row 0, column 0"},
        {"/bubble/0/key", R"("ZZZ")", "\"bubble[0].key\" is \"ZZZ\", not a kind of the \"Bubble\" table"},
        {"/ObjChance/1/Key", R"("ZZZ")", "\"ObjChance[1].Key\" is \"ZZZ\""},
        {"/ObjChance/0/P", R"(-5)", "\"ObjChance[0].P\" is -5"},
        {"/BallNumber", "2147483647", "\"BallNumber\" is 2147483647, outside 0 .. 999"},
        {"/Star/star1", "-1", "\"Star.star1\" is -1"},
        {"/Star/star3", "2000", "\"Star.star3\" is 2000, outside 3000 .. "},
        {"/LevelType/Type", "99", "\"LevelType.Type\" is 99, outside 1 .. 2"},
        {"/LevelType/Number", "-3", "\"LevelType.Number\" is -3"},
    };
    // Even rows have columns 0 to 10 and odd rows 0 to 9, so column 10 is refused in row 1 while
    // row 0 fails only from column 11. Rows end at 149. The lower limit of a star mark is the mark
    // before it, so star3 at 2000 is refused against star2 at 3000.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " = " + c.value);
        json doc = BaseLevel();
        doc[json::json_pointer(c.path)] = json::parse(c.value);
        Write(12, doc);
        const auto error = TryLoad(12);
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->File(), "Data/level/Level_12") << error->what();
        // Only a part of the message is searched for, because some details go on after the named
        // value, for example with the allowed range.
        EXPECT_NE(error->Detail().find(c.named), std::string::npos) << error->what();
        EXPECT_FALSE(LM().bLoadOver);
    }

    // The key "@" needs a colour from the "ObjChance" list. An empty list is accepted by its type,
    // so the refusal comes from the combination, and the message names the bubble that cannot be
    // resolved.
    json any = BaseLevel();
    any["ObjChance"] = json::array();
    any["bubble"][0]["key"] = "@";
    Write(12, any);
    const auto error = TryLoad(12);
    ASSERT_TRUE(error.has_value());
    EXPECT_NE(error->Detail().find("\"bubble[0]\" is \"@\", but \"ObjChance\" lists no colour"), std::string::npos)
        << error->what();
}

// Numbers the JSON reader cannot hold end in a told refusal, not an escaped exception.
TEST_F(LevelManagerTest, NumbersBeyondRangeOfTheReaderAreRefused) {
    const std::string text = BaseLevel().dump();
    for (const std::string& number : {std::string("1e400"), std::string(401, '9'), std::string("-") + std::string(401, '9')}) {
        SCOPED_TRACE(number.substr(0, 12));
        std::string bad = text;
        // The library's default object type keeps its keys sorted, so "BallNumber" is dumped first
        // and the first "30" in the text is its value. The later 3000 and the chance of 30 are not
        // touched.
        bad.replace(bad.find("30"), 2, number);  // "BallNumber": 30
        WriteFile("Level_5", bad);
        const auto error = TryLoad(5);
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->File(), "Data/level/Level_5");
        EXPECT_FALSE(LM().bLoadOver);
    }
}

TEST_F(LevelManagerTest, TextThatIsNotJsonNamesTheLineAndColumnOfTheFile) {
    const struct {
        const char* name;
        std::string text;
        const char* detailStart;  // empty: the text loads
    } cases[] = {
        {"CR LF", "{\r\n  \"BallNumber\": 30,\r\n  \"Star\": {\"star1\": 1,, }\r\n}", "not JSON at line 3, column 23: "},
        {"LF", "{\n  \"BallNumber\": 30,\n  \"Star\": {\"star1\": 1,, }\n}", "not JSON at line 3, column 23: "},
        {"cut short", "{\n  \"BallNumber\": 30,\n", "not JSON at line 3, column 1: "},
        {"not an object", "[1, 2]", "the document is an array, expected an object"},
        {"CR LF inside a text is deleted", "", ""},
    };
    // Both line-ending styles must report the same place. In the third line the second comma is
    // character 23, and the CR before each line break must not shift that. A text that stops after
    // a line break is reported at column 1 of the line that follows.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = c.text;
        // The case with no text is built here: a line break is put inside the quotes of the key
        // "S", then the remaining bare line feeds become CR LF. JSON forbids raw control
        // characters inside a string, so the document can load, with the key "S" intact, only if
        // the breaks are removed before parsing.
        if (text.empty()) {
            text = BaseLevel().dump(2);
            const std::size_t at = text.find("\"S\"");
            text.replace(at, 3, "\"S\r\n\"");
            for (std::size_t k = 0; (k = text.find('\n', k)) != std::string::npos; k += 2)
                if (text[k - 1] != '\r') text.insert(k, "\r");
        }
        WriteFile("Level_4", text);
        const auto error = TryLoad(4);
        if (!*c.detailStart) {
            ASSERT_FALSE(error) << error->what();
            EXPECT_EQ(LM().LTsub.at(0).key, "S");
            continue;
        }
        ASSERT_TRUE(error);
        EXPECT_EQ(error->File(), "Data/level/Level_4");
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix. What follows is the JSON library's own wording and is left open.
        EXPECT_EQ(error->Detail().rfind(c.detailStart, 0), 0u) << error->Detail();
    }
}

TEST_F(LevelManagerTest, FlyElfAndUnderLayersAreOptionalLists) {
    const json good = json::parse(R"({"key": "JY", "x": "9", "y": "5", "s": "1", "i": "0"})");
    const json bad = json::parse(R"({"key": "MF1", "x": "9"})");
    const struct {
        const char* name;
        const char* member;
        std::optional<json> list;  // none: the member is absent
        std::size_t expectedCount;
        bool fly;
        bool warned;
    } cases[] = {
        {"no jysub", "jysub", std::nullopt, 0, false, false},
        {"empty jysub", "jysub", json::array(), 0, false, false},
        {"one elf", "jysub", json::array({good}), 1, true, false},
        {"an elf, then a broken item", "jysub", json::array({good, bad}), 1, true, true},
        {"jysub not a list", "jysub", json::object(), 0, false, true},
        {"no down", "down", std::nullopt, 0, false, false},
        {"two under-layers", "down", json::array({good, good}), 2, false, false},
        {"an under-layer, then a broken one", "down", json::array({good, bad}), 1, false, true},
    };
    std::vector<bool> icons;
    LM().hooks.ShowGoalIcon = [&](bool fly) { icons.push_back(fly); };
    auto& log = CaptureLog();
    // A broken item in an optional list ends the reading of that list: items before it stay, one
    // warning is logged and the level still loads. This differs from an item that is well formed
    // but names a cell off the board, which refuses the whole file. The key JY is not in kKinds,
    // so these lists are not checked against the kind table.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        json doc = BaseLevel();
        if (c.list) doc[c.member] = *c.list;
        Write(6, doc);
        icons.clear();
        log.clear();
        ASSERT_FALSE(TryLoad(6));
        const auto& list = std::string(c.member) == "jysub" ? LM().Ljysub : LM().LTDown;
        EXPECT_EQ(list.size(), c.expectedCount);
        if (!list.empty()) {
            EXPECT_EQ(list[0], (BUBBLEDATA{"JY", 9, 5, 1, 0}));
        }
        EXPECT_EQ(LM().bflylevel, c.fly);
        // Comparing the whole vector also proves that the hook ran exactly once per load, with
        // false as well as with true.
        EXPECT_EQ(icons, std::vector<bool>{c.fly});
        ASSERT_EQ(log.size(), c.warned ? 1u : 0u);
        if (c.warned) {
            EXPECT_NE(log[0].find("Data/level/Level_6: "), std::string::npos) << log[0];
        }
    }
}

TEST_F(LevelManagerTest, ALoadReplacesThePreviousLevelAndEndsWithTheCompensation) {
    json big = BaseLevel();
    big["bubble"].push_back(json::parse(R"({"key": "A", "x": "2", "y": "3", "s": "1", "i": "0"})"));
    // The extra lists reuse the cell of a board bubble. That is allowed, because the check for two
    // bubbles in one cell applies within "bubble" and not across the lists.
    big["jysub"] = json::array({big["bubble"][0]});
    big["down"] = json::array({big["bubble"][0]});
    Write(20, big);
    Write(21, BaseLevel());

    std::vector<std::string> calls;
    auto& lm = LM();
    lm.hooks.ShowGoalIcon = [&](bool) { calls.push_back("icon"); };
    lm.hooks.InitMubiao = [&] { calls.push_back("goal"); };
    lm.hooks.InitStarData = [&] { calls.push_back("stars"); };

    lm.LoadLevelData(20, false, nullptr);
    // Everything a new load must reset is first given a value that differs from its reset state.
    // Without that, a field the loader forgot would pass unnoticed.
    lm.ijiesuanScore = 5;
    lm.iNowStar = 2;
    lm.bstartbubble = lm.bRstart = lm.bLastWin = lm.bLoseGame = lm.bExit = lm.bGoNextMap = lm.bFirstInMap = true;
    lm.RBubbleSum = lm.iBubbleUseCount = lm.iBubbleCountOver = 4;
    lm.bBossHuang3Change = 2;
    DataManager::Instance().bRateUsUIOpen = DataManager::Instance().bLevel3OpenPlay = true;
    DataManager::Instance().bFirstLose = false;
    const int loadsBefore = lm.iFailureAll;
    calls.clear();

    // One loss on the level: the compensation, last of the load, adds to the new file's count.
    lm.iNowSelectLevelIndex = 21;
    // The saved loss belongs to level 21 and must be stored before the load that reads it. It adds
    // five shots to the file's 30 and switches on the first skill. If the compensation ran earlier
    // in the load, the file's count would overwrite it.
    DataManager::SaveUserDate("UserLevelGamelose21", 1);
    lm.LoadLevelData(21, false, nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"icon", "goal", "stars"}));
    EXPECT_EQ(lm.iBubbleCount, 30 + 5);
    EXPECT_TRUE(lm.Skill_Select_1_Gamelose);
    EXPECT_EQ(lm.iFailureAll, loadsBefore + 1);
    EXPECT_EQ(lm.LTbubble.size(), 2u);
    EXPECT_TRUE(lm.Ljysub.empty());
    EXPECT_TRUE(lm.LTDown.empty());
    EXPECT_FALSE(lm.bflylevel);
    EXPECT_EQ((std::vector<int>{lm.star1, lm.star2, lm.star3}), (std::vector<int>{1000, 3000, 6000}));
    EXPECT_EQ(lm.iLevelType, 1);
    EXPECT_EQ(lm.iLevelCount, 2);
    // The settlement score starts at 1000 rather than 0, so it is checked apart from the counters
    // that are summed below.
    EXPECT_EQ(lm.ijiesuanScore, 1000);
    EXPECT_EQ(lm.iNowStar + lm.RBubbleSum + lm.iBubbleUseCount + lm.iBubbleCountOver + lm.bBossHuang3Change, 0);
    EXPECT_FALSE(lm.bstartbubble || lm.bRstart || lm.bLastWin || lm.bLoseGame || lm.bExit || lm.bGoNextMap ||
                 lm.bFirstInMap);
    EXPECT_FALSE(DataManager::Instance().bRateUsUIOpen || DataManager::Instance().bLevel3OpenPlay);
    EXPECT_TRUE(DataManager::Instance().bFirstLose);
    EXPECT_EQ(lm.dJsonData, BaseLevel());
}

// Switches loading to the folder behind Net_Address. Such a load needs a component to run its
// routine on and engine frames to advance, so LoadLevelData returns before the level is there.
class LevelManagerDevPathTest : public LevelManagerTest {
protected:
    void SetUp() override {
        // The base SetUp must come first: it creates root_, from which devFolder_ is made, and it
        // clears the download flag and the routine host that are set below.
        LevelManagerTest::SetUp();
        eng::Engine::Reset();
        host_ = eng::Node::Create("RoutineHost")->AddComponent<eng::Component>();
        devFolder_ = root_ / "dev";
        LevelManager::bWwwDataFlag = true;
        LevelManager::Net_Address = "file://" + devFolder_.string();
        LM().routineHost = host_;
    }
    void RunSeconds(float s) {
        // Half a frame is added before the cut to an integer so that a product slightly below a
        // whole number does not lose a frame: 1.9 seconds means 114 frames, even if the float
        // product is 113.99.
        for (int f = 0; f < static_cast<int>(s * 60 + 0.5f); ++f) eng::Engine::Get().Frame(1.f / 60.f);
    }
    eng::Component* host_ = nullptr;
    fs::path devFolder_;
};

TEST_F(LevelManagerDevPathTest, ALevelArrivesFromTheLocalFolderAfterTwoSeconds) {
    json doc = BaseLevel();
    doc["BallNumber"] = 44;
    WriteFile("Level_4", doc.dump(), devFolder_);
    LM().iNowSelectLevelIndex = 4;
    LM().LoadLevelData(-1, false, nullptr);
    EXPECT_FALSE(LM().bLoadOver);
    // The two steps enclose the two-second wait: nothing may have arrived after 1.9 seconds, and
    // the level must be there after 2.1.
    RunSeconds(1.9f);
    EXPECT_FALSE(LM().bLoadOver);
    RunSeconds(0.2f);
    ASSERT_TRUE(LM().bLoadOver);
    EXPECT_EQ(LM().iBubbleCount, 44);
    EXPECT_EQ(LM().dJsonData, doc);
}

TEST_F(LevelManagerDevPathTest, ABossIsDrawnOnceAndFetchedUnderItsDrawnNumber) {
    WriteFile("Level_80001", BaseLevel().dump(), devFolder_);
    LM().iNowSelectLevelIndex = 80000;
    LM().LoadLevelData(-1, false, nullptr);
    // The boss is drawn during the call, before any frame runs. Only the file of boss one exists,
    // so the later fetch works only if it uses the number already drawn, and the check after the
    // wait shows that it was not drawn again.
    EXPECT_EQ(LM().iNowSelectLevelIndex, 80001);
    RunSeconds(2.1f);
    ASSERT_TRUE(LM().bLoadOver);
    EXPECT_EQ(LM().iNowSelectLevelIndex, 80001);
    EXPECT_TRUE(LM().bBossHuang);
    EXPECT_EQ(LM().LTbubbleBoss, LM().LTbubble);
}

TEST_F(LevelManagerDevPathTest, AMissingFileOrHostLeavesTheLevelUnloadedAndSaysWhere) {
    auto& log = CaptureLog();
    // Here a missing file cannot reach the caller as an exception, because the call has long
    // returned when the fetch fails. It ends up in the log with the full address, and bLoadOver
    // stays false.
    LM().LoadLevelData(8, false, nullptr);
    RunSeconds(2.1f);
    EXPECT_FALSE(LM().bLoadOver);
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log.back().find(LevelManager::Net_Address + "/Data/level/Level_8.txt: level file not found"),
              std::string::npos)
        << log.back();

    log.clear();
    // Without a host there is nothing to run the wait on, so the load gives up within the call.
    // The one log line is therefore expected without stepping any frames.
    LM().routineHost = nullptr;
    LM().LoadLevelData(8, false, nullptr);
    EXPECT_FALSE(LM().bLoadOver);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("Level_8.txt"), std::string::npos) << log[0];
}

// What the board and the turn flow will need from every shipped level: kinds the table knows,
// valid free cells, everything hanging from the top row, and a goal that can be reached.
TEST_F(LevelManagerTest, TheShippedLevelsAreSoundContent) {
    eng::Resources::SetAssetRoot("");
    // The real table has to replace kKinds before the loads below: the loader checks keys against
    // dBubble, and the checks here read the "attributes" column, which the small test table lacks.
    const ConfigTable bubble = DataManager::LoadData("Bubble");
    DataManager::Instance().dBubble = bubble;
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(testing::Message() << "level " << n);
        LM().LoadLevelData(n, false, nullptr);
        const LevelManager& lm = LM();

        std::set<int> colours;  // colour types of the level's colour list
        for (const auto& c : lm.gemSpawnChance) {
            EXPECT_EQ(RequireInt(bubble, c.key, "attributes"), 0) << c.key << " is not a plain colour";
            // Collecting types in a set counts two keys of the same type once. The launcher values
            // R1 to R4 are then limited by the number of different colours.
            colours.insert(RequireInt(bubble, c.key, "type"));
        }
        for (int r : {lm.R1, lm.R2, lm.R3, lm.R4}) EXPECT_LE(r, static_cast<int>(colours.size()));

        std::set<std::pair<int, int>> cells;
        int elves = 0;
        for (const BUBBLEDATA& b : lm.LTbubble) {
            ASSERT_TRUE(BubbleSpawner::IsValidPos(b.row, b.col)) << b.key << " at " << b.row << "," << b.col;
            EXPECT_TRUE(cells.insert({b.row, b.col}).second) << "two bubbles at " << b.row << "," << b.col;
            EXPECT_TRUE(colours.count(RequireInt(bubble, b.key, "type"))) << b.key << " is not a colour of the level";
            const int attributes = RequireInt(bubble, b.key, "attributes");
            // Level 4's guide introduces the plus-three bubble.
            EXPECT_TRUE(attributes == 0 || attributes == 100 || (n == 4 && attributes == 7))
                << b.key << " is neither plain nor a small elf";
            elves += attributes == 100;
        }

        std::set<std::pair<int, int>> held;
        std::vector<std::pair<int, int>> open;
        for (const auto& c : cells)
            if (c.first == 0) open.push_back(c), held.insert(c);
        // Walks from the top-row bubbles to occupied neighbours. The insert into held succeeds
        // only once per cell, so each cell is queued once and the loop ends. Neighbours outside
        // the board drop out because they are not in cells. If held ends up smaller than cells,
        // some bubbles hang from nothing.
        while (!open.empty()) {
            const auto [row, col] = open.back();
            open.pop_back();
            for (const GridPos& p : BubbleSpawner::GetAround(row, col))
                if (cells.count({p.row, p.col}) && held.insert({p.row, p.col}).second) open.push_back({p.row, p.col});
        }
        EXPECT_EQ(held.size(), cells.size()) << "bubbles that would fall at the start";

        // A level with a flying elf has that elf as its whole goal, hence a count of 1 and a free
        // cell for it. In other levels the goal count must equal the small elves found on the
        // board, or the level could not be won or would end too early.
        if (lm.bflylevel) {
            ASSERT_EQ(lm.Ljysub.size(), 1u);
            EXPECT_FALSE(cells.count({lm.Ljysub[0].row, lm.Ljysub[0].col})) << "the flying elf's cell is taken";
            EXPECT_EQ(lm.iLevelCount, 1);
        } else {
            EXPECT_EQ(lm.iLevelType, 1);
            EXPECT_GT(lm.iLevelCount, 0);
            EXPECT_EQ(lm.iLevelCount, elves) << "every elf on the board is part of the goal";
        }
        EXPECT_LT(lm.star1, lm.star2);
        EXPECT_LT(lm.star2, lm.star3);
        EXPECT_GE(lm.iBubbleCount, 8) << "the tuner never gives fewer shots";
        if (n == 1) {
            EXPECT_EQ(colours.size(), 3u);
            EXPECT_FALSE(lm.bflylevel);
        }
    }
}

TEST_F(LevelManagerTest, TheFullBoardFixtureFillsEveryCellInFileOrder) {
    // The kind table is loaded before the asset root moves to the fixture folder, so the level
    // comes from the fixtures while the kinds are the game's own.
    eng::Resources::SetAssetRoot("");
    DataManager::Instance().dBubble = DataManager::LoadData("Bubble");
    eng::Resources::SetAssetRoot(BG_TEST_FIXTURE_DIR);
    LM().LoadLevelData(100, false, nullptr);
    ASSERT_EQ(LM().LTbubble.size(), 75u * 11 + 75u * 10);
    std::size_t k = 0;
    // Even rows hold 11 cells and odd rows 10, which over 150 rows makes 825 + 750 = 1575 bubbles.
    // The index k runs on across rows, so the list must keep the file's order, row by row and left
    // to right.
    for (int row = 0; row < 150; ++row)
        for (int col = 0; col < 11 - row % 2; ++col, ++k) {
            ASSERT_EQ(LM().LTbubble[k].row, row);
            ASSERT_EQ(LM().LTbubble[k].col, col);
        }
}

}  // namespace
