/*
 * Checks the boosters in a running level: those picked before the start, the free ones granted at
 * the start, and the three HUD buttons. ReadyGoSkills spends the ticked boosters and applies
 * granted ones, and InitUserSkillAni then presents the ticked ones one after another, holding back
 * shots through bUseSkill. A HUD button changes the front bubble into its kind, using a free or
 * stored booster, or asks for the purchase panel when none is held. Counts and ticks live in the
 * saved user data, and the hooks set in Start record uses in `logged` and panel requests in
 * `panels`.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "level/flow/TurnFixture.h"
#include "data/PayManager.h"
#include "level/bot/AutoPlayer.h"
#include "engine/Engine.h"
#include "engine/PlayerPrefs.h"
#include "level/powers/MuTong.h"
#include "level/shot/ReadyBubble.h"
#include "level/hud/SkillView.h"

using eng::Node;

namespace {

// A level scene whose launcher is loaded and whose intro has played, with the
// booster kinds, a fire kind and four barrels, and what the boosters report recorded.
class Boosters : public TurnFixture {
protected:
    static inline const std::string kKinds = test_kinds::Table({
        test_kinds::kColours,
        "HUO,7,12,10,1,0,0,\n"
        "BB,17,27,20,1,0,0,\n"
        "JZ,18,28,14,1,0,0,\n"
        "JL,19,29,15,1,0,0,\n"});

    struct Logged {
        // The booster's number as reported: 0 to 3 for those of the level start, and 7 to 9 for
        // HUD buttons 1 to 3.
        int n;
        double at;
        int moves;  // moves left when it was reported
    };

    void SetUp() override {
        TurnFixture::SetUp();
        // Put in place after the base SetUp, so that this table is the one the tests use.
        DataManager::Instance().dBubble = DataManager::ParseTable("Bubble", kKinds);
        SkillView::hooks = {};
    }

    void TearDown() override {
        // Cleared before the base takes the scene down, since the hooks hold this fixture.
        SkillView::hooks = {};
        TurnFixture::TearDown();
    }

    // Four rows of colours: A, C, A, C from the top.
    static std::string Board() {
        std::vector<std::string> items;
        // Even rows hold 11 cells and odd rows 10, which makes 11 + 10 + 11 + 10 = 42 bubbles.
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < (r % 2 ? 10 : 11); ++c) items.push_back(Item(r % 2 ? "C" : "A", r, c));
        std::string s;
        for (const std::string& i : items) s += (s.empty() ? "" : ",") + i;
        return s;
    }

    // Plays level n up to the moment the intro would end; barrels `on` are switched on.
    void Start(int n, std::initializer_list<int> on = {}) {
        Play(LevelWith(Board(), 3, 20), n);
        // Picks the level's switch for barrel b. A number other than 1, 2 or 4 ends at G5, so `on`
        // should hold real barrel numbers only.
        for (int b : on) (b == 1 ? Level().G1 : b == 2 ? Level().G2 : b == 4 ? Level().G4 : Level().G5) = 1;
        // A failed ASSERT leaves only this helper; the test that called it goes on.
        ASSERT_TRUE(harness_->RunUntil([this] { return Spawner().initReady && Spawner().ready_1 && !Spawner().gameMove; }, 5));
        Pass().bGameStart = true;
        GameUI::hooks.LogSKILL_USE = [this](int k) { logged.push_back({k, eng::Time::time, Level().iBubbleCount}); };
        SkillView::hooks.OpenBuySkill = [this](bool regional) { panels.push_back(regional); };
        // As once the store has its purchase panel: empty buttons show and ask for it.
        SkillView::hooks.PurchaseOffered = [] { return true; };
        Hud().ResSkillCount(100);
    }

    static void Stock(int n, int count) { DataManager::SaveUserDate("DB_Skill_Count_" + std::to_string(n), count); }
    static int Stored(const std::string& key) { return DataManager::GetUserDataI(key); }
    static void Tick(int n) { DataManager::SaveUserDate("DB_Skill_Select_" + std::to_string(n), 1); }

    BubbleObj& Slot(const eng::Ref<Node>& slot) { return *slot->GetComponent<BubbleObj>(); }
    const std::string& FrontKey() { return Slot(Spawner().ready_1).mBubbleData.key; }
    // Tests number the buttons from 1, while the list counts from 0.
    SkillView& Button(int k) { return *Hud().LSelectSkillObj[static_cast<std::size_t>(k - 1)]->GetComponent<SkillView>(); }

    // Presses a HUD booster button where it shows, then lets its effect act.
    void PressButton(int k) {
        const eng::Vec3 p = Hud().LSelectSkillObj[static_cast<std::size_t>(k - 1)]->position();
        harness_->Tap(p.x, p.y);
        harness_->RunSeconds(0.3f);
    }

    // Fires the front bubble straight up and waits until the board has settled and the launcher is back.
    void ShootUp() {
        harness_->Press(360, 900);
        harness_->Release(360, 900);
        ASSERT_TRUE(harness_->RunUntil(
            [this] {
                // The front bubble is looked up anew at each check, because the launcher replaces
                // it during the wait and the slot can be empty in between. Board, launcher and
                // removal layer all have to be still, or a count of the board taken next would
                // come too early.
                const BubbleSpawner& b = Spawner();
                const ReadyBubble* front = b.ready_1 ? b.ready_1->GetComponent<ReadyBubble>() : nullptr;
                return !b.isCheckMove && front && front->enabled() && !front->move && !b.isReadyMove && b.RemoveParent->ChildCount() == 0;
            },
            15));
    }

    int OnBoard() {
        int n = 0;
        for (const auto& row : Spawner().BubbleArray)
            for (const eng::Ref<Node>& cell : row) n += static_cast<bool>(cell);
        return n;
    }

    static bool Charged(int n) { return MuTong::Barrel(n)->Charged(); }

    std::vector<Logged> logged;
    std::vector<bool> panels;  // purchase panels asked for: the regional edition's or not
};

// ---------------------------------------------------------------- level start

TEST_F(Boosters, AllFourTickedArePresentedOneTwoThreeZeroAndTheMovesRiseWhenTheThirdOnesHitEnds) {
    Start(30, {2});
    for (int n = 0; n < 4; ++n) {
        Stock(n, 1);
        Tick(n);
    }
    Hud().ReadyGoSkills();
    // Set after ReadyGoSkills, which leaves a draw of its own here, and before the presentation
    // reads it.
    Hud().skilliRand = 30;  // barrel 2
    Hud().InitUserSkillAni();

    // Entries 0 to 3 are the spending, in booster order and before a frame has run. Entries 4 to 7
    // are the presentations, in the order 1, 2, 3, 0.
    ASSERT_GE(logged.size(), 4u) << "each booster is spent at once";
    for (int n = 0; n < 4; ++n) {
        EXPECT_EQ(logged[static_cast<std::size_t>(n)].n, n);
        EXPECT_EQ(Stored("DB_Skill_Select_" + std::to_string(n)), 0);
        EXPECT_EQ(PayManager::Instance().GetSkillCount(n), 0);
    }
    EXPECT_EQ(Stored("UseAdded"), 4);
    const float t0 = eng::Time::time;
    const int moves = Level().iBubbleCount;

    bool heldShots = true;
    ASSERT_TRUE(harness_->RunUntil(
        [&] {
            if (Hud().bUseSkill) heldShots = heldShots && ReadyBubble::hooks.BoosterPlacing();
            return logged.size() == 8 && !Hud().bUseSkill;
        },
        15));
    EXPECT_TRUE(heldShots) << "no shot while a presentation runs";

    // Long line 3 s; third slot and moves each 1.17 s + 0.8 s + the 0.6 s hit; then booster 0.
    const int order[] = {1, 2, 3, 0};
    // The lengths add up: booster 2 starts at 3 s and takes 1.17 + 0.8 + 0.6 = 2.57 s, so booster
    // 3 starts at 5.57 s. It takes as long again, which puts booster 0 at 8.14 s; that one lasts 3
    // s more.
    const float starts[] = {0, 3, 5.57f, 8.14f};
    for (int i = 0; i < 4; ++i) {
        const Logged& l = logged[static_cast<std::size_t>(4 + i)];
        EXPECT_EQ(l.n, order[i]);
        EXPECT_NEAR(l.at - t0, starts[i], 0.05f) << "presentation of booster " << order[i];
    }
    EXPECT_EQ(logged[6].moves, moves) << "booster 3 starts before the moves come";
    EXPECT_EQ(logged[7].moves, moves + 10) << "they come when its hit ends";
    EXPECT_NEAR(eng::Time::time - t0, 8.14f + 3, 0.05f);
    EXPECT_EQ(Level().iBubbleCount, moves + 10);
    EXPECT_TRUE(Spawner().useyanchangxian);
    EXPECT_EQ(Spawner().iReadyNum, 3);
    EXPECT_TRUE(Spawner().ready_3);
    EXPECT_TRUE(Charged(2));
}

TEST_F(Boosters, ATutorialLevelsStartBoosterCostsNothingThere) {
    struct Case {
        int level, booster;
        bool free;
    };
    Start(30);
    // Level and booster have to match as a pair. Level 16 with booster 1 is free, but 17 with 1
    // and 16 with 2 both pay: the stored count falls from 1 to 0 and the use is counted.
    for (const Case& c : {Case{16, 1, true}, Case{28, 2, true}, Case{61, 3, true}, Case{81, 0, true}, Case{17, 1, false},
                          Case{16, 2, false}}) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", booster " + std::to_string(c.booster));
        // Start runs once for all cases, so saved data and flags are wiped here; a flag left from
        // an earlier case would pass for a presentation.
        eng::PlayerPrefs::DeleteAll();
        Level().iNowSelectLevelIndex = c.level;
        Hud().bGangSkill = Hud().bMaxLine = Hud().bBubble3 = Hud().bAddBubble = false;
        Stock(c.booster, 1);
        Tick(c.booster);
        Hud().GameOutUseSkill();
        const bool flags[] = {Hud().bGangSkill, Hud().bMaxLine, Hud().bBubble3, Hud().bAddBubble};
        EXPECT_TRUE(flags[c.booster]) << "presented either way";
        EXPECT_EQ(Stored("DB_Skill_Count_" + std::to_string(c.booster)), c.free ? 1 : 0);
        EXPECT_EQ(Stored("DB_UseDaoju" + std::to_string(c.booster)), c.free ? 0 : 1);
    }
}

TEST_F(Boosters, BoosterZeroPrefersABarrelByItsDrawAndFallsBackInTheOrderTwoFourOneFive) {
    auto only = [](std::vector<int> on) {
        return [on](int n) { return std::find(on.begin(), on.end(), n) != on.end(); };
    };
    const auto all = only({1, 2, 4, 5});
    struct Case {
        int r;
        std::function<bool(int)> on;
        int barrel;
    };
    // The preferred barrel changes between 14 and 15, 54 and 55, and 84 and 85. When it is off,
    // the fallback order decides: draw 60 prefers 4, but with only 1 and 5 on, the search through
    // 2, 4, 1, 5 stops at 1. With no barrel on the result is 0.
    const std::vector<Case> cases = {
        {1, all, 1},  {14, all, 1},  {15, all, 2},          {54, all, 2},          {55, all, 4},
        {84, all, 4}, {85, all, 5},  {100, all, 5},         {60, only({1, 5}), 1}, {10, only({4, 5}), 4},
        {90, only({1, 2}), 2},       {10, only({5}), 5},    {10, only({}), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(GameUI::SkillBarrel(c.r, c.on), c.barrel) << "draw " << c.r;
}

TEST_F(Boosters, AFreeBoosterZeroLeavesOutTheBarrelTheDrawPrefers) {
    const auto all = [](int) { return true; };
    struct Case {
        int r;
        std::vector<int> barrels;
    };
    // The ranges are those of SkillBarrel, with the preferred barrel taken out of the list. A draw
    // of 0 prefers none, so all four remain. In the last check draw 20 prefers 2, which leaves
    // just 5 of the two that are on.
    for (const Case& c : {Case{0, {1, 2, 4, 5}}, Case{14, {2, 4, 5}}, Case{15, {1, 4, 5}}, Case{54, {1, 4, 5}},
                          Case{55, {1, 2, 5}}, Case{84, {1, 2, 5}}, Case{85, {1, 2, 4}}})
        EXPECT_EQ(GameUI::GrantBarrels(c.r, all), c.barrels) << "draw " << c.r;
    EXPECT_EQ(GameUI::GrantBarrels(20, [](int n) { return n == 2 || n == 5; }), std::vector<int>{5});
}

TEST_F(Boosters, AFreeBoosterZeroWithATickedOneChargesTwoDifferentBarrels) {
    Start(30, {1, 2, 4, 5});
    harness_->RunSeconds(0.15f);  // the barrels read their switches
    Stock(0, 1);
    Tick(0);
    DataManager::SaveUserDate("DB_Skill_SelectNew_0", 1);
    Hud().ReadyGoSkills();
    ASSERT_GE(Hud().skilliRand, 1);
    ASSERT_LE(Hud().skilliRand, 100);
    EXPECT_EQ(Stored("DB_Skill_SelectNew_0"), 0);
    // With all barrels on, this is the one the ticked booster will take. The free charge has to go
    // elsewhere, or both would land in the same barrel and the final count would be 1.
    const int preferred = GameUI::SkillBarrel(Hud().skilliRand, [](int) { return true; });
    int charged = 0;
    for (int n : {1, 2, 4, 5}) charged += Charged(n);
    EXPECT_EQ(charged, 1) << "the free one at once";
    EXPECT_FALSE(Charged(preferred));

    Hud().InitUserSkillAni();
    ASSERT_TRUE(harness_->RunUntil([&] { return !Hud().bUseSkill; }, 5));
    charged = 0;
    for (int n : {1, 2, 4, 5}) charged += Charged(n);
    EXPECT_EQ(charged, 2);
    EXPECT_TRUE(Charged(preferred));
}

TEST_F(Boosters, FreeBoostersFromLossesActOnTheLauncherWithoutAPresentation) {
    Start(30);
    // Granted boosters need no stored count. ReadyGoSkills clears their keys and raises neither
    // bMaxLine nor bBubble3, so nothing is queued for a presentation.
    DataManager::SaveUserDate("DB_Skill_SelectNew_1", 1);
    DataManager::SaveUserDate("DB_Skill_SelectNew_2", 1);
    Hud().ReadyGoSkills();
    harness_->RunSeconds(0.3f);
    EXPECT_TRUE(Spawner().useyanchangxian);
    EXPECT_EQ(Spawner().iReadyNum, 3);
    EXPECT_TRUE(Spawner().ready_3);
    EXPECT_FALSE(Hud().bUseSkill);
    EXPECT_FALSE(Hud().bMaxLine || Hud().bBubble3);
    EXPECT_EQ(Stored("DB_Skill_SelectNew_1") + Stored("DB_Skill_SelectNew_2"), 0);
}

TEST_F(Boosters, AFreeThirdSlotWithABoughtOneGivesItOnceThroughThePresentation) {
    Start(30);
    Stock(2, 1);
    Tick(2);
    DataManager::SaveUserDate("DB_Skill_SelectNew_2", 1);
    // With a granted and a bought third slot together, this call leaves the launcher at 2, and the
    // change to 3 is left to the presentation.
    Hud().ReadyGoSkills();
    harness_->RunSeconds(0.3f);
    EXPECT_EQ(Spawner().iReadyNum, 2) << "not before the presentation";
    Hud().InitUserSkillAni();
    // Stops as soon as the slot is there, so the time read below is that of the change: 1.17 + 0.8
    // + 0.1 = 2.07 s after the last logged use.
    ASSERT_TRUE(harness_->RunUntil([&] { return Spawner().iReadyNum == 3; }, 5));
    // The effect reaches the launcher bar, and the launcher change waits its 0.1 s.
    EXPECT_NEAR(logged.back().at + 1.17f + 0.8f + 0.1f, eng::Time::time, 0.05f);
}

// ---------------------------------------------------------------- HUD buttons

TEST_F(Boosters, EachButtonTurnsTheFrontBubbleIntoItsKindAndTheShotPlaysItsPower) {
    struct Case {
        int button;
        const char* key;
        int cleared;  // at least this many bubbles go
    };
    for (const Case& c : {Case{1, "BB", 5}, Case{2, "JZ", 4}, Case{3, "JL", 11}}) {
        SCOPED_TRACE(c.key);
        eng::PlayerPrefs::DeleteAll();
        logged.clear();
        Start(30);
        // Button k spends stored booster k + 3 and reports k + 6, so button 2 uses count 5 and
        // logs 8.
        Stock(c.button + 3, 1);
        Hud().ResSkillCount(100);
        PressButton(c.button);
        ASSERT_EQ(FrontKey(), c.key);
        EXPECT_EQ(PayManager::Instance().GetSkillCount(c.button + 3), 0);
        ASSERT_FALSE(logged.empty());
        EXPECT_EQ(logged.back().n, c.button + 6);
        EXPECT_EQ(Button(c.button).iSkillCount, 0) << "the button shows what is left";

        const int before = OnBoard(), moves = Level().iBubbleCount;
        ShootUp();
        EXPECT_GE(before - OnBoard(), c.cleared);
        EXPECT_EQ(Level().iBubbleCount, moves - 1);
        EXPECT_NE(FrontKey(), c.key) << "the launcher goes on with plain bubbles";
        for (const auto& row : Spawner().BubbleArray)
            for (const eng::Ref<Node>& cell : row) {
                if (cell) {
                    EXPECT_NE(cell->GetComponent<BubbleObj>()->mBubbleData.key, c.key) << "the booster bubble does not stay";
                }
            }
    }
}

TEST_F(Boosters, ButtonTwoWaitsWhileALauncherBubbleCarriesFire) {
    Start(30);
    Stock(5, 1);
    Hud().ResSkillCount(2);
    // The fire bubble is in the second slot here, not in front, and the button refuses all the
    // same. One shot later it is in front and still blocks; after the next it has been fired and
    // the button works. The stored count stays at 1 until then, so a refused press costs nothing.
    Slot(Spawner().ready_2).ChangeTo("HUO", false);
    ASSERT_TRUE(Slot(Spawner().ready_2).skillhuo);
    const std::string front = FrontKey();
    PressButton(2);
    EXPECT_EQ(FrontKey(), front);
    EXPECT_EQ(PayManager::Instance().GetSkillCount(5), 1);

    ShootUp();  // the fire bubble comes to the front
    ASSERT_EQ(FrontKey(), "HUO");
    PressButton(2);
    EXPECT_EQ(FrontKey(), "HUO");
    EXPECT_EQ(PayManager::Instance().GetSkillCount(5), 1);

    ShootUp();
    PressButton(2);
    EXPECT_EQ(FrontKey(), "JZ");
    EXPECT_EQ(PayManager::Instance().GetSkillCount(5), 0);
}

TEST_F(Boosters, LevelTwentyOnesFreeUseGoesBeforeTheStoresThenThePurchasePanelOpens) {
    Stock(4, 1);
    Start(21);
    EXPECT_EQ(Button(1).iSkillCount, 2) << "the store's one and the free one";
    EXPECT_EQ(Button(2).iSkillCount, 0);

    // The uses shown go 2, 1, 0. This press leaves the stored count at 1, so it took the free use;
    // the second takes the stored one, and the third finds none and asks for the purchase without
    // touching the front bubble.
    PressButton(1);
    EXPECT_EQ(FrontKey(), "BB");
    EXPECT_EQ(PayManager::Instance().GetSkillCount(4), 1);
    EXPECT_EQ(Button(1).iSkillCount, 1);
    ShootUp();

    PressButton(1);
    EXPECT_EQ(FrontKey(), "BB");
    EXPECT_EQ(PayManager::Instance().GetSkillCount(4), 0);
    EXPECT_EQ(Button(1).iSkillCount, 0);
    EXPECT_TRUE(panels.empty());
    ShootUp();

    const std::string front = FrontKey();
    PressButton(1);
    EXPECT_EQ(FrontKey(), front);
    EXPECT_EQ(panels, std::vector<bool>{true}) << "this edition's purchase panel";
    EXPECT_EQ(DataManager::iSkillOpenType, 4) << "the purchase offers the button's booster";
}

TEST_F(Boosters, ATapOnAButtonIsNeitherAShotNorATapOnTheBarrelsBelow) {
    Start(30, {1, 2, 4, 5});
    harness_->RunSeconds(0.15f);  // the barrels read their switches
    int barrelPanels = 0;
    MuTong::hooks.OpenBuyGangUI = [&] { ++barrelPanels; };
    const int moves = Level().iBubbleCount;
    // Nothing is stocked, so these three presses and the tap off the first button's centre make 3
    // + 1 = 4 panel requests.
    for (int k = 1; k <= 3; ++k) PressButton(k);
    // The upper left of the first button lies where a release would aim a shot.
    const eng::Vec3 p = Hud().LSelectSkillObj[0]->position();
    harness_->Tap(p.x - 18, p.y + 20);
    harness_->RunSeconds(0.3f);
    EXPECT_EQ(panels.size(), 4u) << "none held: each tap asks for its purchase";
    EXPECT_EQ(barrelPanels, 0);
    EXPECT_EQ(Level().iBubbleCount, moves);
    EXPECT_FALSE(Spawner().ready_1->GetComponent<ReadyBubble>()->move);
    // The hook refers to a local variable and must not outlive this test.
    MuTong::hooks.OpenBuyGangUI = nullptr;
}

TEST_F(Boosters, AButtonDoesNothingWhenTheGameIsNotReadyForIt) {
    struct Case {
        const char* why;
        std::function<void()> set;
    };
    const std::vector<Case> cases = {
        {"before the intro has played", [this] { Pass().bGameStart = false; }},
        {"after the win", [] { PassLevel::bWin = true; }},
        {"with no moves left", [this] { Level().iBubbleCount = 0; }},
        {"while locked", [] { DataManager::SaveUserDate("DB_SkillOpen_4", 0); }},
        {"while the front bubble flies", [this] { Spawner().ready_1->GetComponent<ReadyBubble>()->move = true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        eng::PlayerPrefs::DeleteAll();
        Start(30);
        Stock(4, 1);
        Hud().ResSkillCount(1);
        c.set();
        // Called directly and not through a tap, so it is the button's own checks that have to
        // refuse.
        Button(1).SkillClick();
        harness_->RunSeconds(0.3f);
        // bWin is static and would carry over into the next case.
        PassLevel::bWin = false;
        EXPECT_NE(FrontKey(), "BB");
        EXPECT_EQ(PayManager::Instance().GetSkillCount(4), 1);
        EXPECT_TRUE(panels.empty());
    }
}

TEST_F(Boosters, ALockedButtonShowsTheLockAndNoCount) {
    Start(30);
    // The lock is written before ResSkillCount refreshes the button, and it wins over the three
    // stored boosters, whose count stays hidden.
    DataManager::SaveUserDate("DB_SkillOpen_6", 0);
    Stock(6, 3);
    Hud().ResSkillCount(6);
    SkillView& b = Button(3);
    EXPECT_EQ(b.IconSp->sprite, b.LSkillType[3]);
    EXPECT_FALSE(b.ViewCountObj->activeSelf());
    EXPECT_EQ(b.SkillDBID, 6);
}

// ---------------------------------------------------------------- the bot

TEST_F(Boosters, TheBotSpendsAHeldBoosterWhereItPaysAndLeavesTheButtonsAloneWithoutOne) {
    struct Case {
        int level;
        bool held;  // level 21's button 1 has its free use
    };
    for (const Case& c : {Case{21, true}, Case{30, false}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        eng::PlayerPrefs::DeleteAll();
        Start(c.level);
        AutoPlayer bot;
        bool boosterShot = false;
        // The result of the wait is not checked here; the shot count below shows whether three
        // shots came within 30 s. The bot acts inside the condition, and boosterShot stays true
        // once set, because a booster bubble is in front only until it is fired.
        harness_->RunUntil(
            [&] {
                bot.BeforeFrame();
                const std::string& key = FrontKey();
                boosterShot = boosterShot || key == "BB" || key == "JZ" || key == "JL";
                return bot.shots() >= 3;
            },
            30);
        EXPECT_GE(bot.shots(), 3);
        EXPECT_EQ(boosterShot, c.held);
        EXPECT_TRUE(panels.empty()) << "it never asks to buy";
        EXPECT_EQ(Button(1).indexyindaoSkillCount, 0) << "the free use went, or there was none";
    }
}

}  // namespace
