/*
 * Checks that a reward grant turns a kind and an amount into the right change of the store. The
 * fixture puts recording hooks in place of the sound and analytics hooks and a small flower table
 * in place of the real one. A test then grants through ChinaPay and reads the result back from the
 * store by key. Hooks and table are shared by the whole program, so they are copied before the
 * change and put back afterwards.
 */
#include <functional>
#include <string>
#include <vector>

#include "data/ProgressFixture.h"
#include "app/BaseUIAnimation.h"
#include "meta/ChinaPay.h"

namespace {

// The grant with its sound and analytics recorded, and the flower game's units.
class RewardGrant : public ProgressFixture {
protected:
    void SetUp() override {
        ProgressFixture::SetUp();
        savedUi = BaseUIAnimation::hooks;
        savedHua = dm.dDataHua4;
        savedPay = ChinaPay::hooks;
        // Row 2 makes one unit of kind 14 worth 10 and row 3 makes one of kind 15 worth 5, which
        // is why granting 3 of each stores 30 and 15.
        dm.dDataHua4 = DataManager::ParseTable("hua4", "flower settings\nkey,iConfigData,\n1,0,\n2,10,\n3,5,\n");
        BaseUIAnimation::hooks = {};
        BaseUIAnimation::hooks.playNow = [this](const std::string& key) { sounds.push_back(key); };
        ChinaPay::hooks = {};
        ChinaPay::hooks.LogReward = [this](int index, int num, const std::string&, const std::string&, const std::string&) {
            logged.push_back({index, num});
        };
        Set("DB_LoveCount", 2);
    }
    // The recording hooks capture this fixture, so they must be replaced before it is destroyed.
    void TearDown() override {
        BaseUIAnimation::hooks = savedUi;
        dm.dDataHua4 = savedHua;
        ChinaPay::hooks = savedPay;
        ProgressFixture::TearDown();
    }

    static void Grant(int kind, int num) { ChinaPay::addRewardAll(kind, num, nullptr, false, "def", "def", "def"); }
    // The store holds the moment at which unlimited lives end, not a duration; a stored end of now
    // + 7200 reads as 7200 seconds left.
    int UnlimitedLeft() const { return I("DB_LoveInfinite") > 0 ? I("DB_LoveInfinite") - static_cast<int>(now) : 0; }

    std::vector<std::string> sounds;
    std::vector<std::vector<int>> logged;
    UIHooks savedUi;
    ConfigTable savedHua;
    ChinaPay::Hooks savedPay;
};

struct KindCase {
    int kind, num;
    std::string key;  // the stored value the grant changes
    int before, after;
};

TEST_F(RewardGrant, EveryKindChangesItsOwnStoredValue) {
    // Kinds 10 to 12 are left out because they store an end time, which the next test covers.
    const KindCase cases[] = {
        {1, 3, "DB_LoveCount", 2, 5},
        {2, 300, "DB_GB", 0, 300},
        {3, 250, "DB_GOLD", 0, 250},
        {4, 2, "DB_Skill_Count_1", 0, 2},
        {5, 1, "DB_Skill_Count_2", 0, 1},
        {6, 1, "DB_Skill_Count_3", 0, 1},
        {7, 4, "DB_Skill_Count_4", 0, 4},
        {8, 1, "DB_Skill_Count_5", 0, 1},
        {9, 1, "DB_Skill_Count_6", 0, 1},
        {13, 6, "DB_LvyeZhuanpan", 0, 6},
        {14, 3, "DB_HuaShuiCount", 0, 30},
        {15, 3, "DB_HuaFeiCount", 0, 15},
        {16, 2, "iFeiliaoDoubleiTime", 0, 2},
        {17, 1, "DB_Skill_Count_0", 0, 1},
    };
    for (const KindCase& c : cases) {
        // A new store per case makes the before values hold, but it also drops the two lives from
        // SetUp, so they are set again.
        eng::PlayerPrefs::OpenInMemory();
        Set("DB_LoveCount", 2);
        sounds.clear();
        logged.clear();
        EXPECT_EQ(I(c.key), c.before) << "kind " << c.kind;
        Grant(c.kind, c.num);
        EXPECT_EQ(I(c.key), c.after) << "kind " << c.kind;
        EXPECT_EQ(sounds, std::vector<std::string>{"ui_reward"}) << "kind " << c.kind;
        // The log carries the amount asked for, not the units stored: kind 14 logs 3 while the
        // store gains 30.
        EXPECT_EQ(logged, (std::vector<std::vector<int>>{{c.kind, c.num}})) << "kind " << c.kind;
    }
}

TEST_F(RewardGrant, UnlimitedLivesKindsCountHoursHalfHoursAndTwoHours) {
    struct Case { int kind, num, seconds; };
    for (const Case c : {Case{10, 2, 7200}, Case{11, 3, 5400}, Case{12, 1, 7200}, Case{11, 1, 1800}}) {
        eng::PlayerPrefs::OpenInMemory();
        Grant(c.kind, c.num);
        EXPECT_EQ(UnlimitedLeft(), c.seconds) << "kind " << c.kind << " x" << c.num;
    }
}

TEST_F(RewardGrant, AnUnknownKindGrantsNothingButStillSounds) {
    for (int kind : {0, 18, -1, 99}) {
        sounds.clear();
        // Opening a new store also discards the write made in SetUp, so Dirty can only report a
        // write by this grant.
        eng::PlayerPrefs::OpenInMemory();
        Grant(kind, 5);
        EXPECT_EQ(eng::PlayerPrefs::Dirty(), false) << "kind " << kind << " wrote to the store";
        EXPECT_EQ(sounds, std::vector<std::string>{"ui_reward"});
    }
}

TEST_F(RewardGrant, BoosterKindsAndTheirNumbersAgree) {
    for (int n = 0; n <= 6; ++n) EXPECT_EQ(ChinaPay::BoosterOfKind(ChinaPay::KindOfBooster(n)), n);
    for (int kind : {1, 2, 3, 10, 16, 18}) EXPECT_EQ(ChinaPay::BoosterOfKind(kind), -1);
}

}  // namespace
