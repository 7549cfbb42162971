/*
 * Checks how barrels gather charge from caught bubbles and spend it on the front launcher bubble
 * when tapped. A catch adds to mtScore, and at 800 the barrel is charged and glows; a tap then
 * gives its power to the front bubble and empties it, while a tap on an empty barrel leads to the
 * purchase panel. Taps are refused while the board, the launcher or the level is not ready. The
 * hooks set in BuildBarrels write what the barrels report into `told`, and its popUp and started
 * fields are the answers they get back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "level/match/FallFixture.h"
#include "engine/Engine.h"
#include "level/board/MapMoveSpawner.h"
#include "level/shot/ReadyBubble.h"

using eng::Node;
using eng::Vec3;

namespace {

class Barrels : public FallFixture {
protected:
    struct Told {
        int skillOk = 0, openSkillUI = 0, useSkill = 0, firePlay = 0, buyPanel = 0;
        std::vector<int> gangType, logged;
        bool popUp = false, started = true;
    };
    Told told;

    void BuildBarrels(std::initializer_list<int> on = {1, 2, 4, 5}) {
        BuildWith(Item("ST", 0, 5), on);
        // Reset after the build, so that reports made while the level is set up do not count. The
        // defaults, started and no pop-up, are the answers that let a tap through.
        told = {};
        // The hooks are static and the lambdas hold this fixture, so they may be called only while
        // it lives.
        MuTong::Hooks& h = MuTong::hooks;
        h.SkillOk = [this] { ++told.skillOk; };
        h.OpenSkillUI = [this] { ++told.openSkillUI; };
        h.useSkill = [this] { ++told.useSkill; };
        h.SoundFirePlay = [this] { ++told.firePlay; };
        h.OpenBuyGangUI = [this] { ++told.buyPanel; };
        h.SetGangType = [this](int n) { told.gangType.push_back(n); };
        h.LogUseGang = [this](int n) { told.logged.push_back(n); };
        h.GetNowOpenUI = [this] { return told.popUp; };
        h.bGameStart = [this] { return told.started; };
    }

    // The mask's local height is the fill level: 0 is empty and MuTong::kFullFill is full.
    static float Fill(MuTong& b) { return b.mask->localPosition().y; }
    static bool Sparkling(MuTong& b) { return b.MT->GetComponent<MuTong2>()->lizifly->activeSelf(); }
    BubbleObj& Front() { return *Spawner().ready_1->GetComponent<BubbleObj>(); }
    // Calls the catch directly at the barrel's own position, so no bubble has to fall and the
    // score can be read right after the call.
    void Catch(int n, int times = 1) {
        for (int i = 0; i < times; ++i) Barrel(n).RuDai(Barrel(n).node()->position());
    }
};

// ---------------------------------------------------------------- catches

TEST_F(Barrels, ACatchScoresAHundredTimesTheComboMultiplier) {
    BuildBarrels();
    struct Case {
        int combo, points;
    };
    // The multiplier steps up at combo 5 and again at 10, and then stays: 0 to 4 give 100, 5 to 9
    // give 200, and 25 still gives the 300 of 10. Each threshold is tested from both sides.
    for (const Case& c : {Case{0, 100}, Case{4, 100}, Case{5, 200}, Case{9, 200}, Case{10, 300}, Case{25, 300}}) {
        Spawner().Combo = c.combo;
        Barrel(2).mtScore = 0;
        calls.scores.clear();
        Catch(2);
        EXPECT_EQ(Barrel(2).mtScore, c.points) << "combo " << c.combo;
        EXPECT_EQ(calls.scores, std::vector<int>{c.points}) << "shown at the barrel";
    }
}

TEST_F(Barrels, EightCatchesChargeABarrelOnce) {
    BuildBarrels();
    MuTong& b = Barrel(4);
    // Seven catches at the base 100 points make 700 of the 800 needed, so the mask stands at seven
    // eighths and nothing glows yet. The eighth catch crosses the line.
    Catch(4, 7);
    EXPECT_FALSE(b.Charged());
    EXPECT_NEAR(Fill(b), 700.f / 800 * MuTong::kFullFill, 1e-5);
    EXPECT_FALSE(b.liveGlow);
    EXPECT_FALSE(Sparkling(b));
    EXPECT_EQ(Played("b_enter_buchet_1"), 0);

    Catch(4);
    EXPECT_EQ(b.mtScore, 800);
    EXPECT_TRUE(b.Charged());
    EXPECT_FLOAT_EQ(Fill(b), MuTong::kFullFill);
    ASSERT_TRUE(b.liveGlow);
    EXPECT_EQ(b.liveGlow->parent(), b.maskObj.get());
    EXPECT_TRUE(Sparkling(b));
    EXPECT_EQ(told.skillOk, 1);
    EXPECT_EQ(Played("b_enter_buchet_1"), 1);
    EXPECT_EQ(Played("b_enter_buchet"), 8);

    // Catches beyond the charge count on, with the same glow.
    Node* glow = b.liveGlow.get();
    Catch(4);
    EXPECT_EQ(b.mtScore, 900);
    EXPECT_EQ(b.liveGlow.get(), glow);
    EXPECT_EQ(told.skillOk, 1);
    EXPECT_EQ(Played("b_enter_buchet_1"), 2);
    EXPECT_EQ(Played("b_enter_buchet"), 9);
    for (int n : {1, 2, 5}) EXPECT_EQ(Barrel(n).mtScore, 0) << "barrel " << n;
}

TEST_F(Barrels, ABurstOfCatchesSplashesOnce) {
    BuildBarrels();
    auto splashes = [&] {
        int n = 0;
        for (int i = 0; i < Barrel(1).node()->ChildCount(); ++i)
            if (Barrel(1).node()->Child(i)->name == "Rudai_fz" && !Barrel(1).node()->Child(i)->IsDestroyed()) ++n;
        return n;
    };
    // Three catches in the same frame share one splash. After another 0.25 s a catch gets its own,
    // so the limit is one of time and touches only the effect, not the score.
    harness_->RunSeconds(0.25f);
    Catch(1, 3);
    EXPECT_EQ(splashes(), 1);
    harness_->RunSeconds(0.25f);
    Catch(1);
    EXPECT_EQ(splashes(), 2);
    EXPECT_EQ(Barrel(1).mtScore, 400) << "every catch still scores";
}

TEST_F(Barrels, InTheWinPhaseCatchesScoreRisingPointsPerBarrelAndLeaveTheFill) {
    BuildBarrels();
    calls.won = true;
    // Each catch in one barrel is worth 1000 more than the last, and barrel 5 begins at 1000
    // again, so the count is kept per barrel. Although 6000 is far beyond 800, no glow comes.
    Catch(2, 3);
    Catch(5);
    EXPECT_EQ(Barrel(2).mtScore, 1000 + 2000 + 3000);
    EXPECT_EQ(Barrel(5).mtScore, 1000);
    EXPECT_EQ(calls.scores, (std::vector<int>{1000, 2000, 3000, 1000}));
    EXPECT_FLOAT_EQ(Fill(Barrel(2)), 0);
    EXPECT_FALSE(Barrel(2).liveGlow);
}

TEST_F(Barrels, OnABossLevelCatchesFillButShowNoScore) {
    BuildBarrels();
    // The flag sits on a shared object, so it is on for the catch alone and off again before the
    // checks.
    LevelManager::Instance().bBossHuang = true;
    Catch(1);
    LevelManager::Instance().bBossHuang = false;
    EXPECT_EQ(Barrel(1).mtScore, 100);
    EXPECT_TRUE(calls.scores.empty());
    EXPECT_GT(Fill(Barrel(1)), 0);
}

TEST_F(Barrels, ABarrelTheLevelLeavesOffScoresButShowsNoChargeAndIgnoresTaps) {
    BuildBarrels({2});
    LoadLauncher();
    MuTong& off = Barrel(1);
    EXPECT_FALSE(off.isSkill);
    EXPECT_FALSE(off.maskObj->activeSelf());
    EXPECT_TRUE(Barrel(2).isSkill);
    EXPECT_TRUE(Barrel(2).maskObj->activeSelf());

    // Eight catches would charge a barrel that is on. Here the score reaches 800 as well, but
    // mask, glow and tap stay without effect.
    Catch(1, 8);
    EXPECT_EQ(off.mtScore, 800);
    EXPECT_FLOAT_EQ(Fill(off), 0);
    EXPECT_FALSE(off.liveGlow);
    const std::string key = Front().mBubbleData.key;
    TapBarrel(1);
    EXPECT_EQ(Front().mBubbleData.key, key);
    EXPECT_EQ(off.mtScore, 800);
    EXPECT_TRUE(told.gangType.empty()) << "not offered for sale either";
}

TEST_F(Barrels, AFullChargeAtOnceLightsTheBarrelWithoutTellingTheTutorial) {
    BuildBarrels();
    // AddSkill sets the full 800 in one call. It reports through SoundFirePlay and not through
    // SkillOk, the hook that the eighth catch calls.
    Barrel(5).AddSkill();
    EXPECT_EQ(Barrel(5).mtScore, 800);
    EXPECT_FLOAT_EQ(Fill(Barrel(5)), MuTong::kFullFill);
    EXPECT_TRUE(Barrel(5).liveGlow);
    EXPECT_TRUE(Sparkling(Barrel(5)));
    EXPECT_EQ(told.firePlay, 1);
    EXPECT_EQ(told.skillOk, 0);
}

// ---------------------------------------------------------------- taps

TEST_F(Barrels, ATapOnAChargedBarrelTurnsTheFrontBubbleIntoItsPower) {
    BuildBarrels();
    LoadLauncher();
    MuTong& fire = Barrel(2);
    fire.AddSkill();
    Node* parent = Spawner().ready_1->parent();
    const int before = parent->ChildCount();

    TapBarrel(2);
    EXPECT_EQ(Front().mBubbleData.key, "L");
    EXPECT_TRUE(Front().skillhuo);
    EXPECT_EQ(fire.mtScore, 0);
    EXPECT_FALSE(fire.liveGlow);
    EXPECT_FALSE(Sparkling(fire));
    EXPECT_EQ(told.useSkill, 1);
    EXPECT_EQ(told.logged, std::vector<int>{2});
    EXPECT_EQ(Played("skill_use"), 1);
    ASSERT_EQ(parent->ChildCount(), before + 1) << "the energy effect joins the front bubble";
    // The effect is taken as the parent's last child, which holds only because the count above has
    // just grown by one.
    const Vec3 energy = parent->Child(parent->ChildCount() - 1)->position();
    const Vec3 front = Spawner().ready_1->position();
    EXPECT_FLOAT_EQ(energy.z, front.z - 1);
    EXPECT_FALSE(Spawner().ready_1->GetComponent<ReadyBubble>()->move) << "the tap is no shot";
    harness_->RunSeconds(1.05f);
    EXPECT_FLOAT_EQ(Fill(fire), 0) << "the fill runs out over a second";

    // The front bubble already burns: the fire barrel keeps its charge, the lightning barrel adds its power.
    fire.AddSkill();
    TapBarrel(2);
    EXPECT_EQ(fire.mtScore, 800);
    EXPECT_EQ(Front().mBubbleData.key, "L");
    // Powers add up: fire alone gives key L, and lightning on top gives M with both flags set. The
    // refused tap before this cost nothing, as the fire barrel still has its 800.
    Barrel(1).AddSkill();
    TapBarrel(1);
    EXPECT_EQ(Front().mBubbleData.key, "M");
    EXPECT_TRUE(Front().skilldian);
    EXPECT_TRUE(Front().skillhuo);
    EXPECT_EQ(Barrel(1).mtScore, 0);
}

TEST_F(Barrels, ASecondQuickTapFindsTheBarrelEmptyAndOffersItsCharge) {
    BuildBarrels();
    LoadLauncher();
    Barrel(4).AddSkill();
    // The first tap spends the charge, so the second finds mtScore at 0 and takes the purchase
    // path, which notes the barrel in buyskillGang before the panel opens.
    TapBarrel(4);
    EXPECT_EQ(Front().mBubbleData.key, "O");
    EXPECT_EQ(told.buyPanel, 0);
    TapBarrel(4);
    EXPECT_EQ(Spawner().buyskillGang.get(), Barrel(4).node());
    EXPECT_EQ(told.gangType, std::vector<int>{4});
    EXPECT_EQ(told.openSkillUI, 1);
    EXPECT_EQ(told.buyPanel, 1);

    // Won: the barrel is remembered, no panel opens. A pop-up open: nothing at all.
    calls.won = true;
    TapBarrel(5);
    EXPECT_EQ(Spawner().buyskillGang.get(), Barrel(5).node());
    EXPECT_EQ(told.gangType, (std::vector<int>{4, 5}));
    EXPECT_EQ(told.buyPanel, 1);
    calls.won = false;
    told.popUp = true;
    TapBarrel(1);
    EXPECT_EQ(Spawner().buyskillGang.get(), Barrel(5).node());
    EXPECT_EQ(told.buyPanel, 1);

    // A shot in flight: the front bubble is not to be bought for.
    told.popUp = false;
    Spawner().ready_1->GetComponent<ReadyBubble>()->move = true;
    TapBarrel(2);
    EXPECT_EQ(Spawner().buyskillGang.get(), Barrel(5).node());
    EXPECT_EQ(told.openSkillUI, 1);
    EXPECT_EQ(told.buyPanel, 1);
}

TEST_F(Barrels, TapsWaitForAStillBoardAndAStartedLevel) {
    struct Case {
        const char* what;
        std::function<void()> block;
    };
    const std::vector<Case> cases = {
        {"a removal still plays", [this] { Node::Create("removing", Spawner().RemoveParent.get()); }},
        {"the launcher slides", [this] { Spawner().isReadyMove = true; }},
        {"the view scrolls", [] { MapMoveSpawner::Instance->isMoveEnd = false; }},
        {"the level has not started", [this] { told.started = false; }},
        {"the front slot is empty", [this] { Spawner().ready_1.reset(); }},
        {"a booster bubble in front", [this] { Front().ChangeTo("BB", false); }},
        {"the game is paused", [] { ReadyBubble::hooks.Paused = [] { return true; }; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BuildBarrels();
        LoadLauncher();
        Barrel(2).AddSkill();
        // Held in a Ref of its own, because one of the blocks empties ready_1 and the bubble is
        // still examined afterwards.
        eng::Ref<Node> front = Spawner().ready_1;
        c.block();
        // Read after the block and not before, since the booster case changes the key itself.
        const std::string blockedKey = front->GetComponent<BubbleObj>()->mBubbleData.key;
        TapBarrel(2);
        EXPECT_EQ(Barrel(2).mtScore, 800);
        EXPECT_EQ(front->GetComponent<BubbleObj>()->mBubbleData.key, blockedKey);
        EXPECT_TRUE(told.gangType.empty());
    }
    // This hook belongs to ReadyBubble and is static; left in place, it would keep later tests
    // paused.
    ReadyBubble::hooks.Paused = nullptr;
}

TEST_F(Barrels, TheGateRefusesAPowerTheFrontBubbleAlreadyHasOrABoosterPower) {
    BuildBarrels();
    EXPECT_TRUE(Spawner().isCanUseGanSkill(2)) << "no front bubble";
    LoadLauncher();
    BubbleObj& b = Front();
    struct Case {
        bool BubbleObj::*power;
        std::vector<int> refused;  // barrels that cannot be used
    };
    const std::vector<Case> cases = {
        {&BubbleObj::skilldian, {1}},        {&BubbleObj::skillhuo, {2}},         {&BubbleObj::skillmu, {4}},
        {&BubbleObj::skillbing, {5}},        {&BubbleObj::skillzhadan, {1, 2, 4, 5}},
        {&BubbleObj::skilljiang, {1, 2, 4, 5}}, {&BubbleObj::skilljingling, {1, 2, 4, 5}},
    };
    for (const Case& c : cases) {
        // One power flag is on at a time and is cleared again below. The four barrel powers refuse
        // only their own barrel, while the three booster powers refuse all four.
        b.*c.power = true;
        for (int n : {1, 2, 4, 5}) {
            const bool refused = std::find(c.refused.begin(), c.refused.end(), n) != c.refused.end();
            EXPECT_EQ(Spawner().isCanUseGanSkill(n), !refused) << "barrel " << n;
        }
        b.*c.power = false;
    }
    EXPECT_TRUE(Spawner().isCanUseGanSkill(3)) << "no barrel 3, no power of its own";
}

TEST_F(Barrels, TheHudsPurchaseRequestWaitsForNoPopUpAndNoWin) {
    BuildBarrels();
    told.popUp = true;
    // Neither refused request calls SetGangType, as the list holds just the 5 of the last one.
    MuTong::BuyGang(2);
    told.popUp = false;
    calls.won = true;
    MuTong::BuyGang(2);
    calls.won = false;
    EXPECT_EQ(told.buyPanel, 0);
    MuTong::BuyGang(5);
    EXPECT_EQ(told.gangType, std::vector<int>{5});
    EXPECT_EQ(told.buyPanel, 1);
}

}  // namespace
