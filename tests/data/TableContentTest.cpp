// The shipped tables: the full load runs to the end, and the rows that level
// play, progress and the shop read are there and agree with each other.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <set>

#include "data/DataManager.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "level/board/BubbleKind.h"

namespace {

// Fixture for the tests on the real content: before each test it reads the tables from
// BG_ASSET_DIR into the process-wide DataManager. The tests only read what was loaded, so they
// don't depend on each other's order. A table that can't be loaded fails every test of this
// fixture in SetUp, before its body runs.
class ShippedTables : public ::testing::Test {
protected:
    // The asset root has to be set first, because the three loads look for their files below it.
    // The in-memory preferences are opened before the loads too, so a store kept on the machine
    // that runs the tests can't influence them.
    void SetUp() override {
        eng::Resources::SetAssetRoot(BG_ASSET_DIR);
        eng::PlayerPrefs::OpenInMemory();
        dm.LocalStaticLoadData();
        dm.LocalStaticLoadDataForLogin();
        dm.LocalStaticLoadDataAudio();
    }
    // Opening the in-memory store once more gives the next test an empty one. The tables stay in
    // the singleton until another load replaces them.
    void TearDown() override { eng::PlayerPrefs::OpenInMemory(); }

    // Reads through RequireInt, which reports a bad cell by throwing. A throw ends the calling
    // test at that cell; where a test should go on to the next cell, the call has to stand inside
    // EXPECT_NO_THROW.
    int Int(const ConfigTable& t, const std::string& key, const std::string& col) const {
        return RequireInt(t, key, col);
    }

    // A reference to the singleton, not a copy: whatever a test writes through it is still there
    // for the next test until SetUp loads again.
    DataManager& dm = DataManager::Instance();
};

// ---- The Bubble table -------------------------------------------------------

const char* const kBubbleColumns[] = {"type", "img", "attributes", "shape", "down", "belf"};

TEST_F(ShippedTables, EveryBubbleRowHoldsEveryColumnAsAnInteger) {
    // Without this check an empty table would pass, since the loops below would have nothing to
    // look at.
    ASSERT_FALSE(dm.dBubble.empty());
    for (const std::string& key : dm.dBubble.keys)
        for (const char* col : kBubbleColumns) EXPECT_NO_THROW(Int(dm.dBubble, key, col)) << key << " " << col;
}

// Works by counting: distinct integers that start at 1 leave no gap exactly when their number
// equals the largest of them. Pictures 1, 2, 4 would give a size of 3 against a last index of 4
// and fail. Rows may share a picture, because the set keeps each index once.
TEST_F(ShippedTables, BubblePicturesRunFromOneWithoutGaps) {
    std::set<int> imgs;
    for (const std::string& key : dm.dBubble.keys) imgs.insert(Int(dm.dBubble, key, "img"));
    // This has to be an ASSERT: begin() and rbegin() are dereferenced next, which is undefined on
    // an empty set.
    ASSERT_FALSE(imgs.empty());
    EXPECT_EQ(*imgs.begin(), 1);
    EXPECT_EQ(static_cast<int>(imgs.size()), *imgs.rbegin()) << "every picture index up to the last is drawn";
}

// Asks only that the rows exist; their values are checked by the tests below. EXPECT rather than
// ASSERT lets one run list every key that is missing.
TEST_F(ShippedTables, EveryKeyTheCodeNamesHasARow) {
    for (const char* key : {"A", "B", "C", "D", "E", "JY", "BB", "JZ", "JL", "BBB", "L", "M", "N", "O", "S", "Suo",
                            "YunDian", "Men", "Men1", "MF1", "MF2", "MF3", "MF4", "HBoss", "H", "RS", "G", "GR", "F",
                            "I", "J", "K"})
        EXPECT_TRUE(dm.dBubble.Has(key)) << key;
}

// Within a family the type is the colour and the picture is the first picture plus colour minus 1.
// For "CJ", third in the family that starts at 21, c is 2, so the type must be 3 and the picture
// 23.
TEST_F(ShippedTables, ColourFamiliesFollowTheRotationRanges) {
    // Family members are listed colour 1 to 5; their pictures are the ranges the rotation reads.
    struct Family {
        // Order matters here: the position in the list is the colour minus 1. The loop below reads
        // positions 0 to 4 without a bounds check, so a family needs five keys.
        std::vector<std::string> keys;
        int firstImg;
    };
    // The first pictures give the ranges 1-5, 6-10, 21-25, 30-34 and 35-39. Moving a family's
    // pictures in the table means changing its number here as well.
    const std::vector<Family> families = {{{"A", "B", "C", "D", "E"}, 1},
                                          {{"A1", "B1", "C1", "D1", "E1"}, 6},
                                          {{"AJ", "BJ", "CJ", "DJ", "EJ"}, 21},
                                          {{"AA", "AB", "AC", "AD", "AE"}, 30},
                                          {{"JA", "JB", "JC", "JD", "JE"}, 35}};
    for (const Family& f : families)
        for (int c = 0; c < 5; ++c) {
            const std::string& key = f.keys[c];
            EXPECT_EQ(Int(dm.dBubble, key, "type"), c + 1) << key;
            EXPECT_EQ(Int(dm.dBubble, key, "img"), f.firstImg + c) << key;
        }
    // Changing bubbles are the "1" family: a recolour appends "1" to a plain letter.
    for (const char* key : {"A1", "B1", "C1", "D1", "E1"}) EXPECT_EQ(Int(dm.dBubble, key, "attributes"), 1) << key;
}

// A launcher kind must have a type above 5, because types 1 to 5 are the colours. With a colour
// type it would be grouped with the ordinary bubbles of that colour.
TEST_F(ShippedTables, LauncherKindsCarryThePowerTheirBarrelOrBoosterNames) {
    struct Power {
        const char* key;
        int attributes;
    };
    // Barrels 1, 2, 4, 5 give M, L, O, N; boosters 4, 5, 6 give BB, JZ, JL.
    for (const Power& p : {Power{"M", 11}, Power{"L", 10}, Power{"O", 13}, Power{"N", 12}, Power{"BB", 20},
                           Power{"JZ", 14}, Power{"JL", 15}, Power{"BBB", 32}}) {
        EXPECT_EQ(Int(dm.dBubble, p.key, "attributes"), p.attributes) << p.key;
        EXPECT_GT(Int(dm.dBubble, p.key, "type"), 5) << p.key << " is colourless";
    }
}

// Elves are found by their attributes, 100 or 101, and not by a list of keys, so a newly added elf
// row is checked without touching the loop. The "belf" cell must then be 1 for attribute 100 and 2
// for 101.
TEST_F(ShippedTables, ElvesAreRemovedInPlaceSoTheyReachTheGoal) {
    int elves = 0;
    for (const std::string& key : dm.dBubble.keys) {
        const int a = Int(dm.dBubble, key, "attributes");
        if (a != 100 && a != 101) continue;
        ++elves;
        EXPECT_EQ(Int(dm.dBubble, key, "down"), 1) << key << " would fall into a barrel and never reach the goal";
        EXPECT_EQ(Int(dm.dBubble, key, "belf"), a == 100 ? 1 : 2) << key;
        EXPECT_LE(Int(dm.dBubble, key, "type"), 5) << key << " is matched by colour";
    }
    // The exact count keeps the loop from passing for want of rows: if the attribute numbers in
    // the table changed, no row would match and nothing above would be tested. Adding an elf means
    // raising this number.
    EXPECT_EQ(elves, 10);
    // The boss body cannot be cut loose into a barrel either, or the level could never be won.
    EXPECT_EQ(Int(dm.dBubble, "HBoss", "down"), 1);
    // The value 3 keeps the boss apart from the elves, whose rows hold 1 or 2 in the same column.
    EXPECT_EQ(Int(dm.dBubble, "HBoss", "belf"), 3);
}

// Collects each key with shape 2 and compares the whole set, so the test fails both when a listed
// kind loses its shape and when some other row gains it.
TEST_F(ShippedTables, OnlyBigElvesAndTheBossSpanSevenCells) {
    std::set<std::string> wide;
    for (const std::string& key : dm.dBubble.keys)
        if (Int(dm.dBubble, key, "shape") == 2) wide.insert(key);
    EXPECT_EQ(wide, (std::set<std::string>{"JA", "JB", "JC", "JD", "JE", "HBoss"}));
}

TEST_F(ShippedTables, EveryColourlessBoardKindHasItsOwnType) {
    // A shot only groups with its own type; a shared colourless type would let, say, a
    // fire shot clear a row of stones.
    std::map<int, std::string> owner;
    // Each type is claimed by the first row that has it. emplace leaves an existing entry alone,
    // so when a second row brings the same type, fresh is false and it still points at the first
    // owner; that is how the message can name both keys.
    for (const std::string& key : dm.dBubble.keys) {
        const int type = Int(dm.dBubble, key, "type");
        // Colour types are left out because they are shared on purpose: "A", "A1" and "AJ" all
        // have type 1.
        if (type <= 5 || type == 6) continue;  // colours; 6 is the never-on-the-board placeholder
        const auto [it, fresh] = owner.emplace(type, key);
        EXPECT_TRUE(fresh) << key << " shares type " << type << " with " << it->second;
    }
}

// The numbers in each entry are the type and then the attributes. Both are pinned because they
// vary independently: "I" and "RS" share attribute 6 but have types 11 and 16.
TEST_F(ShippedTables, KindsWithTheirOwnRemovalLookHaveThoseTypes) {
    struct Kind {
        const char* key;
        int type, attributes;
    };
    // Types 7-11 and 19 choose the removal sound and effect; 8 also makes the stone's sound.
    for (const Kind& k : {Kind{"G", 7, 3}, Kind{"H", 8, 0}, Kind{"F", 9, 4}, Kind{"GD", 10, 5}, Kind{"I", 11, 6},
                          Kind{"JL", 19, 15}, Kind{"J", 12, 2}, Kind{"K", 13, 9}, Kind{"TC", 14, 31},
                          Kind{"GR", 15, 30}, Kind{"RS", 16, 6}}) {
        EXPECT_EQ(Int(dm.dBubble, k.key, "type"), k.type) << k.key;
        EXPECT_EQ(Int(dm.dBubble, k.key, "attributes"), k.attributes) << k.key;
    }
    // These two families come in all five colours, so it is the attribute, 7 or 8, that marks
    // them. The naming test below expects "AA" to be PlusThree and "AM" to be MinusThree.
    for (const char* key : {"AA", "AB", "AC", "AD", "AE"}) EXPECT_EQ(Int(dm.dBubble, key, "attributes"), 7) << key;
    for (const char* key : {"AM", "BM", "CM", "DM", "EM"}) EXPECT_EQ(Int(dm.dBubble, key, "attributes"), 8) << key;
}

// Ties three things together for one sample key per class: the class that ClassOfKind returns, the
// type constant where one is given, and the answers of the three group predicates.
TEST_F(ShippedTables, TheGamesKindNamesMeanTheTablesKinds) {
    // Level play compares kinds by these names only: each must stand for the row it is named after.
    struct Named {
        const char* key;
        KindClass kind;
        int type;  // 0: any colour
        // The groups overlap: L, M, N and O are both barrel and launcher powers, while JZ, JL and
        // BB are launcher powers only. BBB belongs to neither group.
        bool barrelPower, launcherPower, elf;
    };
    const Named named[] = {
        {"A", KindClass::Plain, 0, false, false, false},         {"A1", KindClass::ChangingColour, 0, false, false, false},
        {"J", KindClass::Mirror, 0, false, false, false},        {"G", KindClass::Air, kAirType, false, false, false},
        {"F", KindClass::Spike, kSpikeType, false, false, false}, {"GD", KindClass::HangingPoint, kHangingPointType, false, false, false},
        {"I", KindClass::Shatters, kIceBlockType, false, false, false}, {"H", KindClass::Plain, kStoneType, false, false, false},
        {"AA", KindClass::PlusThree, 0, false, false, false},    {"AM", KindClass::MinusThree, 0, false, false, false},
        {"K", KindClass::Dye, 0, false, false, false},           {"L", KindClass::Fire, 0, true, true, false},
        {"M", KindClass::Lightning, 0, true, true, false},       {"N", KindClass::Ice, 0, true, true, false},
        {"O", KindClass::Wood, 0, true, true, false},            {"JZ", KindClass::Sword, 0, false, true, false},
        {"JL", KindClass::MagicElf, kMagicElfType, false, true, false}, {"HBoss", KindClass::Boss, 0, false, false, false},
        {"BB", KindClass::Bomb, kBombType, false, true, false},  {"GR", KindClass::Spider, 0, false, false, false},
        {"TC", KindClass::Fill, 0, false, false, false},         {"BBB", KindClass::Laser, 0, false, false, false},
        {"AJ", KindClass::SmallElf, 0, false, false, true},      {"JA", KindClass::BigElf, 0, false, false, true},
    };
    // Gathers the classes the samples stand for. The last loop runs ClassOfKind over the whole
    // table and demands that each result is in this set, so a row of a new class fails until a
    // sample for it is added to the list above.
    std::set<KindClass> covered;
    for (const Named& n : named) {
        EXPECT_EQ(ClassOfKind(n.key), n.kind) << n.key;
        // A 0 skips the type check. It is also used for some kinds with one fixed type, such as
        // "J", whose type 12 is pinned in the test on removal looks.
        if (n.type != 0) {
            EXPECT_EQ(Int(dm.dBubble, n.key, "type"), n.type) << n.key;
        }
        EXPECT_EQ(IsBarrelPower(n.kind), n.barrelPower) << n.key;
        EXPECT_EQ(IsLauncherPower(n.kind), n.launcherPower) << n.key;
        EXPECT_EQ(IsElf(n.kind), n.elf) << n.key;
        covered.insert(n.kind);
    }
    // A class the table gains must get a name before the game can tell it apart.
    for (const std::string& key : dm.dBubble.keys) EXPECT_TRUE(covered.count(ClassOfKind(key))) << key << " has a class the game does not name";
}

// The keys are spelled out here, so a change to the letters the boss draws from needs the same
// change in this list. Shape 1 excludes the seven-cell kinds, which have shape 2, and 31 is the
// attribute of the fill bubble "TC".
TEST_F(ShippedTables, BossFamiliesHoldOnlySingleCellKindsThatNeedNoBarrel) {
    // The boss redraws keys among "F".."K" and among "O", "L", "M", "N": none of them may
    // be a multi-cell kind or a fill bubble (which needs a barrel switched on).
    for (const char* key : {"F", "G", "H", "I", "J", "K", "O", "L", "M", "N"}) {
        EXPECT_EQ(Int(dm.dBubble, key, "shape"), 1) << key;
        EXPECT_NE(Int(dm.dBubble, key, "attributes"), 31) << key;
        // A type above 5 means that a redrawn key never turns a boss cell into an ordinary
        // coloured bubble.
        EXPECT_GT(Int(dm.dBubble, key, "type"), 5) << key;
    }
}

// ---- The other tables ---------------------------------------------------------

TEST_F(ShippedTables, NoTableHasABlankLine) {
    // A blank line is a row with the empty key, which the screens that count rows would count.
    const std::vector<const ConfigTable*> all = {
        &dm.dBubble, &dm.dDataLevelTypeAndRemark, &dm.dDataUserLevel, &dm.dDataMapBtnConfig,
        &dm.dDataMapBtnConfig_min, &dm.dDataplayvideo, &dm.dDataAudio, &dm.dDataPayGold, &dm.dDatashoplb,
        &dm.dDataLanguage, &dm.dLoginDataLanguage, &dm.dDataLanguageStyle, &dm.dDataSignin, &dm.dDataSigninCount,
        &dm.dDataSigninGG, &dm.dDataBuyDaojuList, &dm.dDataBuyDaojuRemark, &dm.dDatazhuanpan,
        &dm.dDatazhuanpanMoney, &dm.dDataLotteryNameTest, &dm.dDataMapReward, &dm.dDataTaskList,
        &dm.dDataTaskList1, &dm.dDataNewTaskList, &dm.dDataChinaPay, &dm.dDataSkillPriceChina, &dm.dDataSkillPrice,
        &dm.dDataLevelReward, &dm.dDataMapicon, &dm.dDataChinaBuyLive, &dm.dDataSystemConfig, &dm.dDataSignmap31,
        &dm.dDataSignmap31Reward, &dm.dDataSignmap7, &dm.dDataHua1, &dm.dDataHua2, &dm.dDataHua3, &dm.dDataHua4,
        &dm.dDataHua5, &dm.dDataHua6, &dm.dDatavideoReward};
    // The list above is written by hand, so a table added to DataManager is covered only once its
    // address is added there.
    for (const ConfigTable* t : all) {
        // Checked separately because a table without rows would pass the key loop below.
        EXPECT_FALSE(t->empty()) << t->name;
        // The emptiness test has to come first, since back() on an empty string is undefined. The
        // '\r' test catches Windows line ends: a blank line that kept its carriage return has the
        // key "\r", which is not empty.
        for (const std::string& key : t->keys)
            EXPECT_FALSE(key.empty() || key.back() == '\r') << t->name << " has a blank line";
    }
}

// Guards the link between code and content: a column renamed or dropped in a table shows up here
// with its table and row, and not first on the screen that reads it.
TEST_F(ShippedTables, EveryRowCarriesTheColumnsItsReadersUse) {
    struct Need {
        const ConfigTable* table;
        // Column names must match the table's header letter for letter, odd spellings such as
        // "skiilid" included.
        std::vector<std::string> columns;
    };
    const std::vector<Need> needs = {
        {&dm.dDataLevelTypeAndRemark, {"sRemark"}},
        {&dm.dDataMapBtnConfig_min, {"Pos"}},
        {&dm.dDataplayvideo, {"skiilid", "irand"}},
        {&dm.dDataAudio, {"name"}},
        {&dm.dDataPayGold, {"iMoney", "iGold"}},
        {&dm.dDatashoplb, {"sdata"}},
        {&dm.dDataLanguageStyle, {"Color", "outColor", "outline", "FontSize", "characterSpacing", "VerifyLocal",
                                  "FaceTexture2D", "ID_FaceDilate", "ID_OutlineSoftness"}},
        {&dm.dDataSignin, {"Type", "Num"}},
        {&dm.dDataSigninCount, {"Type3", "Num3", "Type7", "Num7", "Type14", "Num14", "Type23", "Num23"}},
        {&dm.dDataSigninGG, {"reward", "icon", "inumber1", "inumber2", "number"}},
        {&dm.dDataBuyDaojuList, {"iconID", "itype", "money", "gold", "number", "sale", "oldmoney", "oldgold", "title",
                                 "titleen", "remark", "remarken"}},
        {&dm.dDataBuyDaojuRemark, {"name", "nameen", "remark", "remarken"}},
        {&dm.dDatazhuanpan, {"icon", "name", "nameen", "inumber", "imax"}},
        {&dm.dDatazhuanpanMoney, {"Type", "money", "UpText"}},
        {&dm.dDataMapReward, {"Mapid", "iStar", "inumber", "Reward", "RewardCount", "mapnumber"}},
        {&dm.dDataTaskList, {"ID", "level", "Type", "name", "taskremark", "taskCount", "Rid", "Rcount", "link"}},
        {&dm.dDataTaskList1, {"Type", "taskremark", "taskCount", "Rid1", "Rcount1", "Rid2", "Rcount2"}},
        {&dm.dDataNewTaskList, {"remark", "Level", "Reward1", "Reward2"}},
        {&dm.dDataChinaPay, {"desc", "iMoney", "iMoneyios", "iMoneyiosen", "inumber", "igold", "igb", "skill1", "skill2",
                             "skill3", "skill4", "skill5", "skill6", "skill7", "iLoveInfinite", "iLoveInfinite05"}},
        {&dm.dDataSkillPriceChina, {"buyType", "numb1", "numb3", "numb9"}},
        {&dm.dDataSkillPrice, {"buyType", "numb1", "numb3", "numb9"}},
        {&dm.dDataLevelReward, {"RewardID", "RewardCount", "Remark"}},
        {&dm.dDataMapicon, {"icon", "unicon"}},
        {&dm.dDataChinaBuyLive, {"ilove", "iGold", "iOldMoney", "Icon", "saleIcon"}},
        {&dm.dDataSystemConfig, {"V"}},
        {&dm.dDataSignmap31, {"x", "y"}},
        {&dm.dDataSignmap31Reward, {"reward", "count", "reward1", "count1", "reward2", "count2", "reward3", "count3",
                                    "reward4", "count4"}},
        {&dm.dDataSignmap7, {"reward"}},
        {&dm.dDatavideoReward, {"sReward"}},
    };
    // The value read is dropped, as this test cares only that the cell can be reached; what the
    // cells must contain is left to the tests of the single tables. With EXPECT_NO_THROW the loops
    // run on after a bad cell and report the others too.
    for (const Need& n : needs)
        for (const std::string& key : n.table->keys)
            for (const std::string& col : n.columns)
                EXPECT_NO_THROW(RequireCell(*n.table, key, col)) << n.table->name << " row " << key;
}

// Keys are the level numbers as plain decimal text from "1" on, without padding. The loop takes
// its end from iMaxLevelID, so raising that constant demands rows for the new levels at once.
TEST_F(ShippedTables, LevelIndexedTablesCoverEveryMapLevel) {
    for (int level = 1; level <= DataManager::iMaxLevelID; ++level) {
        const std::string key = std::to_string(level);
        EXPECT_FALSE(RequireCell(dm.dDataLevelTypeAndRemark, key, "sRemark").empty()) << level;
        EXPECT_TRUE(dm.dDataMapBtnConfig_min.Has(key)) << level;
    }
    // The literal ties the row count to 600 independently of iMaxLevelID, and also rules out
    // surplus rows the loop would never visit. A change in the number of levels has to be made
    // here too.
    EXPECT_EQ(dm.dDataLevelTypeAndRemark.size(), 600u);
}

// Each page has its own column, "map1", "map2" and so on, filled from row 1 downwards. The first
// cell that is empty or "0" ends the page, so the positions above it are counted and compared with
// the button count in the code.
TEST_F(ShippedTables, MapButtonLayoutHasOnePositionPerLevelOfEachPage) {
    for (int m = 1; m <= DataManager::iMapCount; ++m) {
        const std::string col = "map" + std::to_string(m);
        int rows = 0;
        // The 5000 is only a ceiling that keeps the loop finite; the end marker in the column is
        // what normally stops it.
        for (int r = 1; r <= 5000; ++r) {
            const std::string& cell = RequireCell(dm.dDataMapBtnConfig, std::to_string(r), col);
            if (cell == "0" || cell.empty()) break;
            // Splits at the first dash, so "120-45" gives 120 and 45. A second dash stays with the
            // right half: "12--5" splits into "12" and "-5".
            const size_t dash = cell.find('-');
            int x = 0, y = 0;
            // This must stop the test before the cell is cut. Without a dash, dash is npos, and
            // npos + 1 wraps to 0, so both substr calls would return the whole cell and "120"
            // would pass as x and y alike.
            ASSERT_NE(dash, std::string::npos) << col << " row " << r;
            EXPECT_TRUE(ParseInt(cell.substr(0, dash), x) && ParseInt(cell.substr(dash + 1), y)) << cell;
            ++rows;
        }
        // Maps are numbered from 1 but the array is indexed from 0, hence m - 1.
        EXPECT_EQ(rows, dm.LMapBtnCount[m - 1]) << col;
    }
}

// Three rows belong to each map, with keys 3 * (m - 1) + 1 to 3 * m. Map 3 owns rows 7, 8 and 9.
TEST_F(ShippedTables, StarChestsAgreeWithTheMapLayout) {
    ASSERT_EQ(dm.dDataMapReward.size(), 3u * DataManager::iMapCount);
    for (int m = 1; m <= DataManager::iMapCount; ++m) {
        // LMapStarBtnID holds the last level before the map, so adding 1 gives the map's first
        // level. Map 3 covers levels 21 to 35: the entry is 20 and the count 15, so first is 21
        // and last is 21 + 15 - 1 = 35.
        const int first = dm.LMapStarBtnID[m - 1] + 1;
        const int last = first + dm.LMapBtnCount[m - 1] - 1;
        // Starting from 0 makes the first chest ask for at least one star, and carrying the value
        // along makes each later chest ask for more than the one before. The ceiling is three
        // stars per level, 45 for a map of 15 levels.
        int previous = 0;
        for (int i = 1; i <= 3; ++i) {
            const std::string key = std::to_string(3 * (m - 1) + i);
            EXPECT_EQ(Int(dm.dDataMapReward, key, "Mapid"), m);
            EXPECT_EQ(Int(dm.dDataMapReward, key, "inumber"), i);
            const int stars = Int(dm.dDataMapReward, key, "iStar");
            EXPECT_GT(stars, previous) << key;
            EXPECT_LE(stars, 3 * dm.LMapBtnCount[m - 1]) << key << " asks for more stars than the map has";
            previous = stars;
        }
        // The level range is read from the map's third row only, in the form first!last; for map 3
        // that is "21!35" in row 9.
        EXPECT_EQ(RequireCell(dm.dDataMapReward, std::to_string(3 * m), "mapnumber"),
                  std::to_string(first) + "!" + std::to_string(last));
    }
}

// Both lists are turned into sets before they are compared, so order and repeats in the cache
// don't matter, only that the two name the same levels.
TEST_F(ShippedTables, LevelPrizesHaveAnIconAndTheCacheListsThem) {
    std::set<std::string> rewarded(dm.dDataLevelReward.keys.begin(), dm.dDataLevelReward.keys.end());
    std::set<std::string> cached(dm.LevelRewardDataCache.begin(), dm.LevelRewardDataCache.end());
    EXPECT_EQ(cached, rewarded);
    EXPECT_TRUE(cached.count("251")) << "level 251 carries the big prize picture";
    for (const std::string& key : dm.dDataLevelReward.keys) {
        int level = 0;
        // ParseInt comes first in the chain, so level is compared only after the key was read as a
        // number. A key that is not a number fails here too.
        EXPECT_TRUE(ParseInt(key, level) && level >= 1 && level <= DataManager::iMaxLevelID) << key;
        const int kind = Int(dm.dDataLevelReward, key, "RewardID");
        EXPECT_TRUE((kind >= 1 && kind <= 17)) << key;
        EXPECT_GT(Int(dm.dDataLevelReward, key, "RewardCount"), 0) << key;
    }
}

// Apart from the value called "Z", which is read as a float and may be a fraction, everything here
// must be a whole number. Zero is refused throughout, for prices and quantities as well as for the
// constants.
TEST_F(ShippedTables, PricesAndDifficultyConstantsAreNumbers) {
    for (const char* key : {"GameSkill0", "GameSkill1", "GameSkill2", "GameSkill3", "GameSkill4", "GameSkill5",
                            "GameSkill6", "Gang1", "Gang2", "Gang4", "Gang5"})
        EXPECT_GT(Int(dm.dDataSystemConfig, key, "V"), 0) << key;
    EXPECT_GT(Int(dm.dDataUserLevel, "1", "S"), 0);
    EXPECT_GT(RequireFloat(dm.dDataUserLevel, "1", "Z"), 0.f);
    EXPECT_GT(Int(dm.dDataUserLevel, "1", "SL"), 0);
    for (int row = 1; row <= 39; ++row) {
        const std::string key = std::to_string(row);
        EXPECT_GE(Int(dm.dDataBuyDaojuList, key, "money"), 1) << key;
        EXPECT_GE(Int(dm.dDataBuyDaojuList, key, "number"), 1) << key;
    }
    // For these six rows the icon follows from the row number: row 34 must have icon 4 and row 39
    // icon 9. Inserting a row before them would break that relation.
    for (int row = 34; row <= 39; ++row)
        EXPECT_EQ(Int(dm.dDataBuyDaojuList, std::to_string(row), "iconID"), row - 30) << "24-hour offer of kind";
}

TEST_F(ShippedTables, DailyTasksCanAlwaysDrawFiveDistinctKinds) {
    std::set<std::string> ids;
    bool pool1 = false, pool10 = false;
    // The keys are rebuilt from a running number, so rows must be named "task1" up to "task" plus
    // the table size without a gap. The set of IDs then counts distinct kinds, since several rows
    // may share one ID.
    for (size_t n = 1; n <= dm.dDataTaskList.size(); ++n) {
        const std::string key = "task" + std::to_string(n);
        ids.insert(RequireCell(dm.dDataTaskList, key, "ID"));
        // The |= keeps a flag set once any row has matched, so one row at level 1 and one at level
        // 10 are enough for the check after the loop.
        pool1 |= Int(dm.dDataTaskList, key, "level") == 1;
        pool10 |= Int(dm.dDataTaskList, key, "level") == 10;
        EXPECT_NE(RequireCell(dm.dDataTaskList, key, "taskremark").find("%s"), std::string::npos) << key;
        EXPECT_GT(Int(dm.dDataTaskList, key, "taskCount"), 0) << key;
    }
    EXPECT_GE(ids.size(), 5u);
    EXPECT_TRUE(pool1 && pool10);
}

// Collects the caption names first, partly by building them the way numbered captions are named,
// and then checks them in one pass. A caption that a screen newly relies on has to be added to
// this list.
TEST_F(ShippedTables, CaptionsTheScreensNameExistWithAStyle) {
    std::vector<std::string> ids = {"Login_Play", "LoveFull", "BubbleBuyTipText", "GuideMaxNext", "GuideMin2Remark5",
                                    "PlayUIRemark", "PlayUILevelTitle", "PlayUIStarBtnText", "WinUITitle",
                                    "LoseUILevelTitle", "MapLevelText1", "MapRewardUI1", "ChinaShopUI9",
                                    "tiaozhan1", "蝗虫关卡", "SetUILanguage", "SettingsBtn5", "Loading", "MapLevelsBtn",
                                    "PlayUIBoosters"};
    for (int t = 2; t <= 10; ++t) ids.push_back("KillBubble" + std::to_string(t));
    for (int b = 0; b <= 3; ++b) ids.push_back("UnSkillRemark" + std::to_string(b));
    for (int m = 1; m <= DataManager::iMapCount; ++m) ids.push_back("MapNameRemark" + std::to_string(m));
    for (const char* language : {"English", "Simplified_Chinese", "Traditional_Chinese", "French", "German", "Japanese", "Korean",
                                 "Spanish", "Portuguese", "Russian", "Thai"})
        ids.push_back(std::string("LanguageName_") + language);
    // Each of these levels needs two captions, GuideMaxRemark and GuideMin1Remark followed by the
    // level number. A level missing from the list is simply not checked.
    for (int level : {1, 2, 3, 4, 5, 6, 11, 12, 14, 16, 18, 21, 24, 25, 27, 28, 36, 41, 44, 46, 51, 56, 76, 81, 101,
                      126, 151, 201, 301, 401, 501, 551}) {
        ids.push_back("GuideMaxRemark" + std::to_string(level));
        ids.push_back("GuideMin1Remark" + std::to_string(level));
    }
    for (const std::string& id : ids) EXPECT_FALSE(RequireCell(dm.dDataLanguage, id, "English").empty()) << id;
    // Goes one way only: each caption needs a style row, while a style row without a caption is
    // accepted.
    for (const std::string& id : dm.dDataLanguage.keys) EXPECT_TRUE(dm.dDataLanguageStyle.Has(id)) << id;
    EXPECT_EQ(RequireCell(dm.dLoginDataLanguage, "Login_Play", "English"), "Play");
    // The styled captions read the current language: every language the choices offer has them.
    for (const char* id : {"SetUILanguage", "SettingsBtn5", "蝗虫关卡"})
        for (const char* language : {"Simplified_Chinese", "Traditional_Chinese", "French", "German", "Japanese", "Korean", "Spanish",
                                     "Portuguese", "Russian", "Thai"})
            EXPECT_FALSE(RequireCell(dm.dDataLanguage, id, language).empty()) << id << " " << language;
    // Simplified Chinese is the start-up default of that language, and direct lookups read it too.
    EXPECT_FALSE(RequireCell(dm.dDataLanguage, "MapRewardUI1", "Simplified_Chinese").empty());
}

TEST_F(ShippedTables, EverySoundKeyHasAClipName) {
    for (const char* key : {"ButtonClick", "b_shoot", "b_stone", "b_air", "b_ice", "combo1", "skill_super_4",
                            "ui_win", "ui_winstar3", "sfx_snails_shield", "ui_get_fortune_1"})
        EXPECT_FALSE(RequireCell(dm.dDataAudio, key, "name").empty()) << key;
    // Asks for at least two characters, so an empty key or a stray single character in the key
    // column is caught.
    for (const std::string& key : dm.dDataAudio.keys) EXPECT_GT(key.size(), 1u);
}

TEST_F(ShippedTables, EveryMonthHasItsSignInTable) {
    for (int month = 1; month <= 12; ++month) {
        // The month's table is loaded into a local, so the tables held by the singleton stay as
        // they were. Row "31" is required for every month, February included.
        const ConfigTable t = DataManager::LoadData("Signin_" + std::to_string(month));
        EXPECT_TRUE(t.Has("1") && t.Has("31")) << month;
    }
}

// ---- A broken content folder ----------------------------------------------------

class BrokenContent : public ::testing::Test {
protected:
    // Builds a private content folder that starts without any table; each test adds the files it
    // needs. The random number in the name keeps test processes running side by side out of each
    // other's folder. "Data" has to be created here, because an ofstream doesn't create
    // directories.
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() / ("bg_tables_" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(dir / "Data");
        eng::Resources::SetAssetRoot(dir.string());
        eng::PlayerPrefs::OpenInMemory();
    }
    // The asset root is moved away before the folder is deleted, so it never points at a folder
    // that is gone.
    void TearDown() override {
        eng::Resources::SetAssetRoot("");
        std::filesystem::remove_all(dir);
        eng::PlayerPrefs::OpenInMemory();
    }
    void Put(const std::string& name, const std::string& text) {
        std::ofstream(dir / "Data" / (name + ".txt"), std::ios::binary) << text;
    }
    std::filesystem::path dir;
    DataManager& dm = DataManager::Instance();
};

// Only the Language table exists, so the load gets past it and must stop at the next file it
// wants. What was loaded by then stays in the singleton; nothing is rolled back.
TEST_F(BrokenContent, TheFullLoadStopsAtTheFirstMissingTableAndNamesIt) {
    Put("Language", "x\nid|English|\nHi|Hello|");
    // Plants a recognisable row in a table that comes late in the load. If it is still there
    // afterwards, the load never got as far as replacing that table.
    dm.dDataHua1 = DataManager::ParseTable("hua1", "x\nkey,v,\nold,1,");
    try {
        dm.LocalStaticLoadData();
        // FAIL() returns from the test, so the checks after the catch block are reached only when
        // the load did throw.
        FAIL() << "the load must stop";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.File(), "Data/LanguageStyle_Simplified_Chinese");
    }
    EXPECT_EQ(Cell(dm.dDataLanguage, "Hi", "English"), "Hello") << "tables before the gap are loaded";
    EXPECT_TRUE(dm.dDataHua1.Has("old")) << "tables after the gap are not";
}

TEST_F(BrokenContent, ARepeatedKeyInAShippedTableStopsTheLoadAtThatFile) {
    Put("Audio", "x\nkey,name,\nb_shoot,b_shoot,\nb_shoot,other,");
    try {
        dm.LocalStaticLoadDataAudio();
        FAIL() << "the load must stop";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.File(), "Data/Audio");
        EXPECT_EQ(e.Detail(), "line 4: row key \"b_shoot\" repeats line 3");
    }
}

}  // namespace
