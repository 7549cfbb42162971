/*
 * Checks the start panel of a level and the window form of the same screen: the four booster
 * slots, the free booster with its hint, and the way from Play to the level or to the lives timer.
 * OpenFor stores progress, opens the panel by a tap on the map, and only then swaps the slots'
 * OpenPanel hook for one that records requests. Stock and locks therefore have to be set before
 * OpenFor is called. Ticks are followed through the DB_Skill_Select_ values, which the level reads
 * after the scene change.
 */
#include <string>
#include <vector>

#include "meta/MapFixture.h"
#include "app/PlaySkillSelect.h"
#include "data/PayManager.h"
#include "meta/NoLivesPanel.h"
#include "meta/PlayUI.h"
#include "engine/UIControls.h"

using maptest::MapFixture;

namespace {

// The map after start-up, with the next level's start panel open and its
// purchase requests recorded.
class LevelStart : public MapFixture {
protected:
    void SetUp() override {
        MapFixture::SetUp();
        // The hooks are static and shared by all slots, so they are kept here, once the base
        // set-up is done.
        saved = PlaySkillSelect::hooks;
    }
    void TearDown() override {
        // Must be undone while the fixture still exists: the recording hook captures `this` and
        // would otherwise point to a destroyed object in the next test.
        PlaySkillSelect::hooks = saved;
        MapFixture::TearDown();
    }

    // Opens the start panel of level `next` from its button on the map.
    void OpenFor(int next) {
        Passed(next - 1);
        OpenMap();
        // Leaves old ticks behind on purpose, so that a 0 read afterwards shows that opening the
        // panel cleared them.
        for (int n = 0; n < 4; ++n) DataManager::SaveUserDate("DB_Skill_Select_" + std::to_string(n), 1);
        if (locked >= 0) DataManager::SaveUserDate("DB_SkillOpen_" + std::to_string(locked), 0);
        TapLevel(next);
        ASSERT_NE(Find("PlayPanel"), nullptr);
        harness->RunSeconds(0.6f);
        // Set only after the panel is open, so `panels` holds nothing but what the slots ask for.
        // It replaces the real call, so no purchase panel comes up over the slots.
        PlaySkillSelect::hooks.OpenPanel = [this](UIPanelType t) { panels.push_back(t); };
        std::vector<PlaySkillSelect*> found;
        Find("PlayPanel")->GetComponentsInChildren(found);
        ASSERT_EQ(found.size(), 4u);
        slots = found;
    }

    PlaySkillSelect& Slot(int n) { return *slots[static_cast<std::size_t>(n)]; }
    static std::string CountShown(PlaySkillSelect& s) { return s.SkillCountText->text; }
    static bool Ticked(PlaySkillSelect& s) { return s.SkillSelect->activeSelf(); }
    void TapSlot(int n) { TapNode(Slot(n).node()); }

    // Number of the booster to lock, or -1 for none; read by OpenFor, so it has to be set before
    // that call.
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
    // Slot 0 has no stock and shows a plus sign. Slot 2 shows 1 and not 100, since timed stock is
    // counted in pieces.
    EXPECT_EQ(CountShown(Slot(0)), "+");
    EXPECT_EQ(CountShown(Slot(1)), "2");
    EXPECT_EQ(CountShown(Slot(2)), "1");
    EXPECT_TRUE(Slot(2).bag_icon_timelimit->activeSelf()) << "time-limited stock is marked";
    EXPECT_FALSE(Slot(1).bag_icon_timelimit->activeSelf());
    // The boosters are numbered 0 to 3, so picture 4 is not one of theirs but the one for a locked
    // slot.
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
    // A held booster is ticked straight from stock, so neither tap may ask for a purchase.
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
    // Still the one request from slot 0: the locked slot adds none and stores no tick.
    EXPECT_EQ(panels.size(), 1u);
    EXPECT_EQ(Stored("DB_Skill_Select_2"), 0);
}

TEST_F(LevelStart, LevelSixteenOffersBoosterOneFreeAndItsHintHoldsPlayUntilItIsTicked) {
    OpenFor(16);
    // Nothing was added to the stock, so this 1 is the free booster of level 16.
    EXPECT_EQ(CountShown(Slot(1)), "1");
    eng::Node* play = Find("PlayPanel")->FindDeep("PlayBtn");
    const eng::Node* arrow = Find("PlayPanel")->FindDeep("ArrowGuide");
    eng::Node* why = Find("PlayPanel")->FindDeep("HintText");
    EXPECT_TRUE(arrow->activeSelf());
    EXPECT_NEAR(arrow->position().x, Slot(1).node()->position().x, 1) << "the arrow points at the slot";
    EXPECT_FALSE(why->activeSelf());
    TapNode(play);
    // A second is long enough for a start to have begun, so the unchanged scene and the clear flag
    // show that Play was held back.
    harness->RunSeconds(1);
    EXPECT_EQ(ActiveScene(), "MapScene") << "the hint points at the slot first";
    EXPECT_TRUE(why->activeSelf()) << "and Play says why it waits";
    EXPECT_FALSE(DataManager::Instance().StarGameFlage);
    TapSlot(1);
    EXPECT_TRUE(Ticked(Slot(1)));
    EXPECT_TRUE(panels.empty());
    harness->RunFrames(2);
    EXPECT_FALSE(arrow->activeSelf()) << "ticking the slot clears the hint";
    EXPECT_FALSE(why->activeSelf());
    TapNode(play);
    ASSERT_TRUE(RunUntilScene("GameScene", 5));
    EXPECT_EQ(LevelManager::Instance().iNowSelectLevelIndex, 16);
    // The tick has to survive the scene change, because the level reads it from the store.
    EXPECT_EQ(Stored("DB_Skill_Select_1"), 1) << "the level spends it";
}

TEST_F(LevelStart, StartSpendsALifeInFlightAndThenChangesToTheLevel) {
    DataManager::SaveUserDate("DB_LoveCount", 5);
    OpenFor(40);
    EXPECT_EQ(Find("PlayPanel")->FindDeep("Remark")->GetComponent<eng::Text>()->text,
              GameUI::Caption("PlayUIRemark", Cell(DataManager::Instance().dDataLevelTypeAndRemark, "40", "sRemark")));
    harness->RunSeconds(1.1f);
    eng::Node* play = Find("PlayPanel")->FindDeep("PlayBtn");
    TapNode(play);
    harness->RunSeconds(0.25f);  // the button's press bounce
    EXPECT_TRUE(DataManager::Instance().StarGameFlage);
    // Only the display drops to 4 while the life flies; the stored count is still 5 when the level
    // scene opens.
    EXPECT_EQ(MapUI::action->LoveText->text, "4") << "the map shows the life on its way";
    harness->RunSeconds(0.1f);
    TapNode(play);  // pressed again in flight: one start only
    harness->RunSeconds(1);
    EXPECT_EQ(Count("ui_life_fly"), 1);
    ASSERT_TRUE(RunUntilScene("GameScene", 5));
    EXPECT_EQ(Stored("DB_LoveCount"), 5) << "the board, not the panel, spends the life";
}

TEST_F(LevelStart, ALevelOutOfReachClosesThePanelAndNoLevelShowsTheNextOne) {
    Passed(5);
    OpenMap();
    // With five levels passed, 6 is the next one. Level 9 is out of reach and closes the panel; 0
    // stands for no level chosen and falls back to 6.
    for (const int level : {9, 0}) {
        LevelManager::Instance().iNowSelectLevelIndex = level;
        UI::Instance().OpenPanel(UIPanelType::Play);
        harness->RunSeconds(0.7f);
        if (level == 9) {
            EXPECT_EQ(UI::Instance().GetPanelCount(), 0) << "beyond reach";
            continue;
        }
        EXPECT_EQ(Find("PlayPanel")->FindDeep("Title")->GetComponent<eng::Text>()->text, GameUI::Caption("PlayUILevelTitle", "6"));
    }
}

TEST_F(LevelStart, TheWindowFormStartsAtOnceWhenAPurchaseBroughtALife) {
    Passed(5);
    OpenMap();
    LevelManager::Instance().iNowSelectLevelIndex = 6;
    DataManager::SaveUserDate("DB_LevelStar_6", 0);
    // Stands for a purchase made from this screen: with the flag set and a life in store, opening
    // the window starts the level without a press on Play. The flag has to be down afterwards, or
    // the next opening would start a level too.
    DataManager::Instance().bAutoPlayGame = true;
    DataManager::SaveUserDate("DB_LoveCount", 1);
    UIManager::Instance().OpenUI(EnumUIType::PlayUI);
    EXPECT_TRUE(RunUntilScene("GameScene", 5));
    EXPECT_FALSE(DataManager::Instance().bAutoPlayGame);
    EXPECT_EQ(LevelManager::Instance().iNowSelectLevelIndex, 6);
}

TEST_F(LevelStart, TheWindowFormWithoutALifeLeadsToTheTimer) {
    Passed(5);
    OpenMap();
    LevelManager::Instance().iNowSelectLevelIndex = 6;
    DataManager::SaveUserDate("DB_LoveCount", 0);
    DataManager::SaveUserDate("DB_FullLoveTime", static_cast<int>(now) + 9000);
    UIManager::Instance().OpenUI(EnumUIType::PlayUI);
    harness->RunSeconds(0.6f);
    ASSERT_TRUE(PlayUI::action);
    EXPECT_EQ(PlayUI::action->Title->text, GameUI::Caption("PlayUILevelTitle", "6"));
    EXPECT_EQ(PlayUI::action->skills.size(), 4u);
    // Calls the start directly instead of tapping. With 0 lives it opens the timer and raises
    // bAutoPlayGame, the flag that the test above begins with.
    PlayUI::action->_ClickStart();
    harness->RunSeconds(1.5f);
    EXPECT_TRUE(NoLivesPanel::panel);
    EXPECT_TRUE(DataManager::Instance().bAutoPlayGame) << "a life bought would start the level";
    EXPECT_EQ(ActiveScene(), "MapScene");
}

TEST_F(LevelStart, LevelSeventeenHasNoFreeBooster) {
    OpenFor(17);
    // The free booster belongs to level 16 alone: one level later the slot is empty again, and a
    // tap leads to the purchase.
    EXPECT_EQ(CountShown(Slot(1)), "+");
    TapSlot(1);
    EXPECT_EQ(panels, std::vector<UIPanelType>{UIPanelType::BuySkillUI});
}

TEST_F(LevelStart, OncePlayIsPressedTheSlotsTakeNoTaps) {
    PayManager::Instance().AddSkill(0, 1, "");
    OpenFor(40);
    TapNode(Find("PlayPanel")->FindDeep("PlayBtn"));
    // Lands while the start is under way. A tick accepted now would reach the level unseen, so the
    // stored value must still be 0 after the scene change.
    harness->RunSeconds(0.25f);
    TapSlot(0);
    EXPECT_FALSE(Ticked(Slot(0)));
    ASSERT_TRUE(RunUntilScene("GameScene", 5));
    EXPECT_EQ(Stored("DB_Skill_Select_0"), 0);
}

}  // namespace
