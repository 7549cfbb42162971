/*
 * Drives the level start screen as a player would: it opens the screen from the map, taps the four
 * booster slots and presses Play. OpenFor prepares the stored progress, opens the screen and
 * collects its PlaySkillSelect slots, which the tests then read directly. Ticks are checked both
 * on screen and in the stored DB_Skill_Select_ values that the level reads later. Purchase
 * requests go to a recording hook, so no purchase panel opens. Stock and the locked slot have to
 * be set before OpenFor, because the screen reads them as it opens.
 */
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "app/PlaySkillSelect.h"
#include "data/PayManager.h"
#include "engine/UIControls.h"

using shelltest::ShellFixture;

namespace {

// The map after start-up, with the next level to play chosen and the start
// screen's purchase requests recorded.
class LevelStart : public ShellFixture {
protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // The hooks are static and outlive a test, so they are kept here and put back in TearDown.
        saved = PlaySkillSelect::hooks;
    }
    void TearDown() override {
        PlaySkillSelect::hooks = saved;
        ShellFixture::TearDown();
    }

    // Opens the start screen of level `next` from the map's Play button.
    void OpenFor(int next) {
        // The stored value is the last level passed, so the map's Play button offers the one after
        // it: OpenFor(16) stores 15.
        DataManager::SaveUserDate("DB_iNowPassLevelID", next - 1);
        StartAt("MapScene");
        // All four ticks start out set, so a later 0 proves that opening the screen cleared them.
        for (int n = 0; n < 4; ++n) DataManager::SaveUserDate("DB_Skill_Select_" + std::to_string(n), 1);
        if (locked >= 0) DataManager::SaveUserDate("DB_SkillOpen_" + std::to_string(locked), 0);
        TapNode(Find("PlayBtn"));
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_NE(Find("LevelStart"), nullptr);
        harness->RunSeconds(0.3f);
        // From here a request for a panel is only noted down, in order, in panels.
        PlaySkillSelect::hooks.OpenPanel = [this](UIPanelType t) { panels.push_back(t); };
        std::vector<PlaySkillSelect*> found;
        Find("LevelStart")->GetComponentsInChildren(found);
        ASSERT_EQ(found.size(), 4u);
        slots = found;
    }

    // Valid for 0 to 3 once OpenFor has filled slots; there is no bounds check.
    PlaySkillSelect& Slot(int n) { return *slots[static_cast<std::size_t>(n)]; }
    static std::string CountShown(PlaySkillSelect& s) { return s.SkillCountText->text; }
    static bool Ticked(PlaySkillSelect& s) { return s.SkillSelect->activeSelf(); }
    void TapSlot(int n) { TapNode(Slot(n).node()); }

    // The booster to lock, or -1 for none. OpenFor reads it, so set it first.
    int locked = -1;
    std::vector<PlaySkillSelect*> slots;
    std::vector<UIPanelType> panels;
    PlaySkillSelect::Hooks saved;
};

TEST_F(LevelStart, TheScreenOffersTheFourBoostersWithTheirCountsAndNoTick) {
    PayManager::Instance().AddSkill(1, 2, "");
    PayManager::Instance().AddSkill(2, 100, "");  // one for a day
    locked = 3;
    OpenFor(40);
    for (int n = 0; n < 4; ++n) {
        EXPECT_EQ(Slot(n).iSkillType, n);
        EXPECT_FALSE(Ticked(Slot(n)));
        EXPECT_EQ(Stored("DB_Skill_Select_" + std::to_string(n)), 0) << "no booster is ticked when the screen opens";
    }
    // With none held the slot shows "+" in place of a number.
    EXPECT_EQ(CountShown(Slot(0)), "+");
    EXPECT_EQ(CountShown(Slot(1)), "2");
    // Stock added as 100 is time-limited: it shows as 1 and carries the mark, while the plain
    // stock of 2 above shows its real count.
    EXPECT_EQ(CountShown(Slot(2)), "1");
    EXPECT_TRUE(Slot(2).bag_icon_timelimit->activeSelf()) << "time-limited stock is marked";
    EXPECT_FALSE(Slot(1).bag_icon_timelimit->activeSelf());
    EXPECT_EQ(Slot(3).SkillSprite->sprite, Slot(3).LSkillSprite[4]);
    EXPECT_FALSE(Slot(3).SkillNumberBg->activeSelf());
    EXPECT_TRUE(Slot(3).UnSkillRemark->node()->activeSelf());
}

TEST_F(LevelStart, ATapTicksAHeldBoosterForTheLevelAndASecondTapUnticksIt) {
    PayManager::Instance().AddSkill(1, 1, "");
    OpenFor(40);
    TapSlot(1);
    EXPECT_TRUE(Ticked(Slot(1)));
    EXPECT_FALSE(Slot(1).SkillCountText->node()->activeSelf());
    EXPECT_EQ(Stored("DB_Skill_Select_1"), 1);
    EXPECT_EQ(DataManager::iSkillOpenType, 1);
    harness->RunSeconds(0.6f);
    TapSlot(1);
    EXPECT_FALSE(Ticked(Slot(1)));
    EXPECT_EQ(Stored("DB_Skill_Select_1"), 0);
    EXPECT_TRUE(panels.empty());
    EXPECT_GE(static_cast<int>(std::count(sounds.begin(), sounds.end(), "ButtonClick")), 2);
}

TEST_F(LevelStart, WithNoneHeldATapAsksForAPurchaseAndALockedOneDoesNothing) {
    locked = 2;
    OpenFor(40);
    TapSlot(0);
    EXPECT_FALSE(Ticked(Slot(0)));
    EXPECT_EQ(panels, std::vector<UIPanelType>{UIPanelType::BuySkillUI});
    EXPECT_EQ(DataManager::iSkillOpenType, 0);
    TapSlot(2);
    // Still the single request from slot 0: the locked slot asked for nothing.
    EXPECT_EQ(panels.size(), 1u);
    EXPECT_EQ(Stored("DB_Skill_Select_2"), 0);
}

TEST_F(LevelStart, LevelSixteenOffersBoosterOneFreeAndItsHintHoldsPlayUntilItIsTicked) {
    OpenFor(16);
    // No stock was added in this test, so this 1 is the free booster that comes with level 16.
    EXPECT_EQ(CountShown(Slot(1)), "1");
    eng::Node* play = Find("LevelStart")->FindDeep("PlayBtn");
    // The first press must leave the map in place. The same button starts the level once slot 1 is
    // ticked.
    TapNode(play);
    harness->RunSeconds(0.3f);
    EXPECT_EQ(ActiveScene(), "MapScene") << "the hint points at the slot first";
    TapSlot(1);
    EXPECT_TRUE(Ticked(Slot(1)));
    EXPECT_TRUE(panels.empty());
    TapNode(play);
    ASSERT_TRUE(RunUntilScene("GameScene", 1));
    EXPECT_EQ(LevelManager::Instance().iNowSelectLevelIndex, 16);
    EXPECT_EQ(Stored("DB_Skill_Select_1"), 1) << "the level spends it";
}

TEST_F(LevelStart, LevelSeventeenHasNoFreeBooster) {
    OpenFor(17);
    EXPECT_EQ(CountShown(Slot(1)), "+");
    TapSlot(1);
    EXPECT_EQ(panels, std::vector<UIPanelType>{UIPanelType::BuySkillUI});
}

TEST_F(LevelStart, OncePlayIsPressedTheSlotsTakeNoTaps) {
    PayManager::Instance().AddSkill(0, 1, "");
    OpenFor(40);
    TapNode(Find("LevelStart")->FindDeep("PlayBtn"));
    // The booster is held and unlocked, so only the earlier press of Play can be what stops this
    // tap.
    TapSlot(0);
    EXPECT_FALSE(Ticked(Slot(0)));
    ASSERT_TRUE(RunUntilScene("GameScene", 1));
    EXPECT_EQ(Stored("DB_Skill_Select_0"), 0);
}

}  // namespace
