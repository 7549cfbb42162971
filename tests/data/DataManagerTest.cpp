/*
 * Checks how DataManager turns table text into a ConfigTable, how cells are read back, how level
 * numbers map to map pages, and how preference keys are formed. The parsing and reading tests
 * build a table from a literal string and then look at its rows, its key order or the ContentError
 * that was thrown. The map and preference tests work on two pieces of process-wide state, the
 * PlayerPrefs store and the DataManager singleton, so they reopen an in-memory store around their
 * work and call InitMapAndBtnData before looking at layout data.
 */
#include "data/DataManager.h"

#include <gtest/gtest.h>

#include "data/TestScript.h"
#include "engine/PlayerPrefs.h"

namespace {

using Rows = std::map<std::string, std::map<std::string, std::string>>;

// Copies the rows into plain ordered maps so that == compares content alone. The table's name and
// key order are lost here, which is why they have tests of their own.
Rows AsRows(const ConfigTable& t) {
    Rows out;
    for (const auto& [key, row] : t.rows) out[key] = std::map<std::string, std::string>(row.begin(), row.end());
    return out;
}

struct ParseCase {
    const char* what;
    const char* table;
    std::string text;
    Rows expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// ParseCase. It makes a failing case print its description.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.what; }

class TableParsing : public ::testing::TestWithParam<ParseCase> {};

TEST_P(TableParsing, GivesTheRowsOfTheFormat) {
    const ParseCase& c = GetParam();
    EXPECT_EQ(AsRows(DataManager::ParseTable(c.table, c.text)), c.expected) << c.what;
}

// The cases share one format: the first line is skipped, the second names the columns, and the
// last field of a line is dropped as an end marker. With header "key,a,b,end" the columns are a
// and b; the row "R,1,2,3,4,5," offers cells 1 to 5, and just the first two find a name. Text
// ending in a newline yields one more, empty line, hence the extra row with key "" and no cells.
INSTANTIATE_TEST_SUITE_P(
    Cases, TableParsing,
    ::testing::Values(
        ParseCase{"four lines: description, header, row, empty last line", "T",
                  "column notes\nkey,colour,end\nA,1,\n", Rows{{"A", {{"colour", "1"}}}, {"", {}}}},
        ParseCase{"CRLF lines: the carriage return sits in the ignored last field", "T",
                  "column notes\r\nkey,colour,end\r\nA,1,\r\n", Rows{{"A", {{"colour", "1"}}}, {"", {}}}},
        ParseCase{"a row of two fields has no columns: its last field is the end marker", "T",
                  "x\nkey,colour,end\nA,1", Rows{{"A", {}}}},
        ParseCase{"fields beyond the header's names are dropped", "T",
                  "x\nkey,a,b,end\nR,1,2,3,4,5,", Rows{{"R", {{"a", "1"}, {"b", "2"}}}}},
        ParseCase{"a short row keeps only what it has", "T",
                  "x\nkey,a,b,c,end\nR,1,", Rows{{"R", {{"a", "1"}}}}},
        ParseCase{"a repeated column name keeps its first cell", "T",
                  "x\nkey,a,a,end\nR,1,2,", Rows{{"R", {{"a", "1"}}}}},
        ParseCase{"empty cells are kept as empty text", "T",
                  "x\nkey,a,b,end\nR,,2,", Rows{{"R", {{"a", ""}, {"b", "2"}}}}},
        ParseCase{"the language tables split on the bar; a comma is text", "Language",
                  "x\nid|English|\nHi|Hello, you|\n", Rows{{"Hi", {{"English", "Hello, you"}}}, {"", {}}}},
        ParseCase{"the login language table splits on the bar as well", "LanguageLogin",
                  "x\nid|English|\nGo|Play|", Rows{{"Go", {{"English", "Play"}}}}},
        ParseCase{"other tables keep a bar as text", "Signmap7",
                  "x\nkey,reward,\n1,3|20F1|2,", Rows{{"1", {{"reward", "3|20F1|2"}}}}},
        ParseCase{"a text of one line has no header and no rows", "T", "only a description", Rows{}},
        ParseCase{"a header without rows gives an empty table", "T", "x\nkey,a,end", Rows{}}));

// In the language table a repeated key is not an error: the later row is ignored, and the key
// appears once in the key list.
TEST(TableParsingRules, LanguageTablesKeepTheFirstRowOfARepeatedKey) {
    const ConfigTable t = DataManager::ParseTable("Language", "x\nid|English|\nOk|First|\nOk|Second|\nNo|Cancel|");
    EXPECT_EQ(Cell(t, "Ok", "English"), "First");
    EXPECT_EQ(t.keys, (std::vector<std::string>{"Ok", "No"}));
}

TEST(TableParsingRules, ARepeatedKeyElsewhereIsAContentErrorNamingFileAndLines) {
    try {
        DataManager::ParseTable("Bubble", "x\nkey,type,\nA,1,\nB,2,\nA,3,");
        FAIL() << "a repeated key must not load";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.File(), "Data/Bubble");
        EXPECT_EQ(e.Detail(), "line 5: row key \"A\" repeats line 3");
        EXPECT_STREQ(e.what(), "Data/Bubble: line 5: row key \"A\" repeats line 3");
    }
}

// Splitting on the newline leaves two lines holding just "\r" and two empty ones. Both keys
// therefore repeat, in a table where a repeated key would otherwise throw, and both are still
// stored as rows.
TEST(TableParsingRules, BlankLinesNeverClash) {
    const ConfigTable t = DataManager::ParseTable("Bubble", "x\r\nkey,type,\r\nA,1,\r\n\r\n\r\n\n\n");
    EXPECT_EQ(Cell(t, "A", "type"), "1");
    EXPECT_TRUE(t.Has("\r"));
    EXPECT_TRUE(t.Has(""));
}

TEST(TableParsingRules, KeysKeepFileOrderAndTheTableItsName) {
    const ConfigTable t = DataManager::ParseTable("TaskList", "x\nkey,ID,\ntask2,5,\ntask1,7,\ntask10,1,");
    EXPECT_EQ(t.name, "TaskList");
    // Sorted order would put task1 and task10 before task2, so this fails if the keys ever come
    // from a sorted container.
    EXPECT_EQ(t.keys, (std::vector<std::string>{"task2", "task1", "task10"}));
    EXPECT_EQ(t.size(), 3u);
}

TEST(TableReads, LenientReadsGiveEmptyOrTheDefault) {
    const ConfigTable t = DataManager::ParseTable("T", "x\nkey,n,f,s,\nR,12,-0.5,abc,");
    EXPECT_EQ(Cell(t, "R", "s"), "abc");
    EXPECT_EQ(Cell(t, "R", "missing"), "");
    EXPECT_EQ(Cell(t, "missing", "s"), "");
    EXPECT_EQ(CellInt(t, "R", "n"), 12);
    // A cell that exists but holds no number gives the default, just as a missing row does in the
    // next check.
    EXPECT_EQ(CellInt(t, "R", "s", -1), -1);
    EXPECT_EQ(CellInt(t, "missing", "n", 7), 7);
    EXPECT_FLOAT_EQ(CellFloat(t, "R", "f"), -0.5f);
    EXPECT_FLOAT_EQ(CellFloat(t, "R", "s", 2.5f), 2.5f);
    EXPECT_EQ(t.Find("missing"), nullptr);
}

TEST(TableReads, TrustedReadsNameTableRowAndColumn) {
    const ConfigTable t = DataManager::ParseTable("Bubble", "x\nkey,type,img,\nA,1,one,");
    EXPECT_EQ(RequireInt(t, "A", "type"), 1);
    EXPECT_EQ(RequireCell(t, "A", "img"), "one");

    // Runs one read and returns the error's detail text, or "no error" if nothing was thrown. That
    // literal is wrapped in std::string so that both return statements deduce the same type. The
    // check inside is an EXPECT because the fatal ASSERT forms can't be used in a function that
    // returns a value.
    auto detailOf = [](auto&& read) {
        try {
            read();
        } catch (const ContentError& e) {
            EXPECT_EQ(e.File(), "Data/Bubble");
            return e.Detail();
        }
        return std::string("no error");
    };
    EXPECT_EQ(detailOf([&] { RequireRow(t, "Q"); }), "no row \"Q\"");
    EXPECT_EQ(detailOf([&] { RequireInt(t, "A", "down"); }), "row \"A\" has no column \"down\"");
    EXPECT_EQ(detailOf([&] { RequireInt(t, "A", "img"); }), "row \"A\", column \"img\": \"one\" is not an integer");
    EXPECT_EQ(detailOf([&] { RequireFloat(t, "A", "img"); }), "row \"A\", column \"img\": \"one\" is not a number");
}

// Surrounding whitespace, including the "\r" left by CRLF files, is accepted, as is a single sign.
// Anything else left over makes the parse fail, and so does a value too large for int, such as
// 99999999999.
TEST(TableReads, NumbersMustBeTheWholeCell) {
    struct Case {
        const char* text;
        bool ok;
        int value;
    };
    for (const Case& c : {Case{"42", true, 42}, Case{" -7 ", true, -7}, Case{"+3", true, 3}, Case{"5\r", true, 5},
                          Case{"", false, 0}, Case{" ", false, 0}, Case{"4x", false, 0}, Case{"1.5", false, 0},
                          Case{"99999999999", false, 0}, Case{"+-1", false, 0}}) {
        int v = 0;
        EXPECT_EQ(ParseInt(c.text, v), c.ok) << '"' << c.text << '"';
        // The output value is checked just for successful parses; the value column of the failing
        // cases is a filler.
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
    float f = 0;
    EXPECT_TRUE(ParseFloat("0.25", f));
    EXPECT_FLOAT_EQ(f, 0.25f);
    EXPECT_TRUE(ParseFloat(" 3 ", f));
    EXPECT_FLOAT_EQ(f, 3.f);
    EXPECT_FALSE(ParseFloat("0.25m", f));
    EXPECT_FALSE(ParseFloat("", f));
}

TEST(TableLoading, AMissingAssetIsAContentError) {
    try {
        DataManager::LoadData("NoSuchTable");
        FAIL() << "a missing table must not load";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.File(), "Data/NoSuchTable");
        EXPECT_EQ(e.Detail(), "table asset is missing");
    }
}

class MapLayout : public ::testing::Test {
protected:
    // Opening in memory also discards what was stored before, so no test sees another's keys. The
    // singleton below is not reset by this, so each test calls InitMapAndBtnData itself.
    void SetUp() override { eng::PlayerPrefs::OpenInMemory(); }
    void TearDown() override { eng::PlayerPrefs::OpenInMemory(); }
    DataManager& dm = DataManager::Instance();
};

TEST_F(MapLayout, ButtonCountsAndFirstLevelsOfEachMap) {
    dm.InitMapAndBtnData();
    // Stops the test here on a wrong size, since the iterator arithmetic below needs enough
    // elements. The exact count also requires InitMapAndBtnData to rebuild its lists and not
    // append, because another test may already have run it on the same singleton.
    ASSERT_EQ(dm.LMapBtnCount.size(), 26u);
    EXPECT_EQ(std::vector<int>(dm.LMapBtnCount.begin(), dm.LMapBtnCount.begin() + 6),
              (std::vector<int>{10, 10, 15, 15, 25, 25}));
    int total = 0;
    for (int c : dm.LMapBtnCount) total += c;
    EXPECT_EQ(total, DataManager::iMaxLevelID);
    // Each entry is the sum of the button counts before it: 0, 10, 10+10=20, 20+15=35, 35+15=50,
    // 50+25=75, 75+25=100.
    EXPECT_EQ(std::vector<int>(dm.LMapStarBtnID.begin(), dm.LMapStarBtnID.begin() + 7),
              (std::vector<int>{0, 10, 20, 35, 50, 75, 100}));
    EXPECT_EQ(dm.LMapStarBtnID.back(), 575);
    EXPECT_EQ(dm.LMapEndBtnID, dm.LMapStarBtnID);
    EXPECT_EQ(dm.dDataLevel_Map.size(), 600u);
}

// Levels and maps count from 1, while the start list counts from 0. Level 20 has index 19, below
// the third start of 20, so it is on map 2; level 21 has index 20 and opens map 3. Levels below 1
// give the first map and levels above 600 the last.
TEST_F(MapLayout, LevelToMapAtTheBoundaries) {
    dm.InitMapAndBtnData();
    struct Case {
        int level, map;
    };
    for (const Case& c : {Case{1, 1}, Case{10, 1}, Case{11, 2}, Case{20, 2}, Case{21, 3}, Case{35, 3}, Case{36, 4},
                          Case{50, 4}, Case{51, 5}, Case{75, 5}, Case{76, 6}, Case{575, 25}, Case{576, 26},
                          Case{600, 26}, Case{601, 26}, Case{10003, 26}, Case{80001, 26}, Case{0, 1}, Case{-4, 1}}) {
        EXPECT_EQ(dm.GetMapForLevelID(c.level), c.map) << "level " << c.level;
    }
}

// The saved page is the map of the level after the passed one, minus 1. Passed 10 leads to level
// 11 on map 2, so page 1; passed 35 leads to level 36 on map 4, so page 3. A passed level of 0 or
// less, or of 599 and up, writes nothing.
TEST_F(MapLayout, StartFixUpPutsTheSavedPageOnTheNextLevel) {
    struct Case {
        int passed;
        int page;  // expected saved 0-based page, -1: left alone
    };
    for (const Case& c : {Case{10, 1}, Case{35, 3}, Case{36, 3}, Case{598, 25}, Case{599, -1}, Case{600, -1},
                          Case{0, -1}, Case{-3, -1}}) {
        // The store must be emptied for each case, or the page written by an earlier case would
        // make the HasKey check fail. The passed level has to be saved before InitMapAndBtnData,
        // which reads it.
        eng::PlayerPrefs::OpenInMemory();
        DataManager::SaveUserDate("DB_iNowPassLevelID", c.passed);
        dm.InitMapAndBtnData();
        if (c.page < 0) {
            EXPECT_FALSE(eng::PlayerPrefs::HasKey("168DB_iNowMapID")) << "passed " << c.passed;
        } else {
            EXPECT_EQ(eng::PlayerPrefs::GetInt("168DB_iNowMapID", -1), c.page) << "passed " << c.passed;
        }
    }
}

// Values written through DataManager land under "168" plus the given key, and its getters add the
// same prefix. A key that was never written reads as 0, 0.f or empty text.
TEST(PreferenceWrappers, DataManagerPutsThePlayerPrefixFirst) {
    eng::PlayerPrefs::OpenInMemory();
    DataManager::SaveUserDate("DB_GOLD", 250);
    DataManager::SaveUserDate("DB_Name", std::string("Pip"));
    DataManager::SaveUserDate("DB_Volume", 0.75f);
    EXPECT_EQ(eng::PlayerPrefs::GetInt("168DB_GOLD"), 250);
    EXPECT_EQ(eng::PlayerPrefs::GetString("168DB_Name"), "Pip");
    EXPECT_FLOAT_EQ(eng::PlayerPrefs::GetFloat("168DB_Volume"), 0.75f);
    EXPECT_FALSE(eng::PlayerPrefs::HasKey("DB_GOLD"));
    EXPECT_EQ(DataManager::GetUserDataI("DB_GOLD"), 250);
    EXPECT_EQ(DataManager::GetUserDataS("DB_Name"), "Pip");
    EXPECT_FLOAT_EQ(DataManager::GetUserDataF("DB_Volume"), 0.75f);
    EXPECT_EQ(DataManager::GetUserDataI("DB_Never"), 0);
    EXPECT_FLOAT_EQ(DataManager::GetUserDataF("DB_Never"), 0.f);
    EXPECT_EQ(DataManager::GetUserDataS("DB_Never"), "");
    eng::PlayerPrefs::OpenInMemory();
}

TEST(PreferenceWrappers, TestScriptUsesTheKeyAsGiven) {
    eng::PlayerPrefs::OpenInMemory();
    TestScript& ts = TestScript::Instance();
    ts.SetInt("RemoveAds", 1);
    // The prefix is spelled out here because TestScript adds none; that lets DataManager read the
    // same value back below as "DB_F".
    ts.SetFloat("168DB_F", 1.5f);
    ts.SetString("ReachLevel", "12");
    EXPECT_EQ(eng::PlayerPrefs::GetInt("RemoveAds"), 1);
    EXPECT_EQ(ts.GetInt("RemoveAds", 0), 1);
    EXPECT_FLOAT_EQ(DataManager::GetUserDataF("DB_F"), 1.5f);
    EXPECT_EQ(ts.GetString("ReachLevel", ""), "12");
    // The default comes back, which shows that the earlier write of "RemoveAds" did not also land
    // under a prefixed key.
    EXPECT_EQ(ts.GetInt("168RemoveAds", -1), -1);
    EXPECT_FLOAT_EQ(ts.GetFloat("nothing", 2.f), 2.f);
    EXPECT_EQ(ts.GetString("nothing", "dflt"), "dflt");
    eng::PlayerPrefs::OpenInMemory();
}

// A fresh object: the shared one is changed by whatever ran before.
struct FreshDataManager : DataManager {};

// Pins the starting values of a newly built object, so changing a member initialiser in
// DataManager must be matched here.
TEST(RunTimeValues, DefaultsOthersRelyOn) {
    const FreshDataManager dm;
    EXPECT_EQ(DataManager::SDBNO, "168");
    EXPECT_EQ(dm.iLoveMaxAll, 5);
    EXPECT_EQ(dm.iLoveUse, 1);
    EXPECT_EQ(dm.iSelectMapRewardID, 1);
    EXPECT_EQ(dm.sversionCode, "0");
    EXPECT_EQ(dm.BuyDaojuID, "");
    EXPECT_EQ(dm.EBuyLiveSale, -1);
    EXPECT_EQ(dm.NextOpenUI, -1);
    EXPECT_EQ(dm.OpenPlayForLive, -1);
    for (bool b : {dm.bPayState, dm.bGooglePay, dm.bgooglejy, dm.bChinaIos, dm.bFirstLose, dm.bPlayzhizhuOne,
                   dm.bhanguoTestConfig, dm.isLaunch, dm.bShowHaopingLogin, dm.bOpenNewPayMode, dm.bLogo, dm.bLogo_})
        EXPECT_TRUE(b);
    EXPECT_FALSE(dm.bUiIsOpen);
    EXPECT_FALSE(dm.StarGameFlage);
    EXPECT_EQ(dm.iDareCount, 0);
    EXPECT_EQ(DataManager::PAGE_SWITCHIN, "switchin");
    EXPECT_EQ(DataManager::PAGE_GIFT, "gift");
}

}  // namespace
