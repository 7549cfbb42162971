/*
 * Drives the turn flow in a running game scene and checks how moves, goals, losses and wins change
 * the counters, windows, sounds and saved data. A typical test loads a small level through Play,
 * sets counters directly on the level manager, triggers one event, then steps the engine until the
 * effect shows. The failure compensation test calls the level loader itself, with no scene. The
 * managers are singletons, bWin is static and saved data outlives a load, so tests that loop over
 * cases seed the values they compare again on each pass.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "level/flow/TurnFixture.h"
#include "data/UserManager.h"
#include "engine/PlayerPrefs.h"
#include "engine/SkeletonAnimation.h"
#include "level/shot/ReadyBubble.h"

using eng::Node;
using eng::Vec3;

namespace {

// Gives these tests a suite name of their own; the scene, the recorded sounds and the helpers come
// from the fixture.
class TurnFlow : public TurnFixture {};

// ---------------------------------------------------------------- goal counter

TEST_F(TurnFlow, TheGoalCounterStartsAtZeroAndAOneDigitGoalStandsFurtherLeft) {
    struct Case {
        int goal;
        const char* text;
        float x;
    };
    // 9 and 10 sit on either side of the digit boundary: the text shifts from x 242 to 262 when
    // the goal gains its second digit. The goal of 1 shows that the nearer position belongs to the
    // digit count and not to the value 9.
    for (const Case& c : {Case{9, "0/9", 242}, Case{10, "0/10", 262}, Case{1, "0/1", 242}}) {
        SCOPED_TRACE(c.goal);
        Play(LevelWith(Item("A", 0, 0), c.goal));
        EXPECT_EQ(Pass().iMubiaoSum, c.goal);
        EXPECT_EQ(Pass().mubiaoText->text, c.text);
        EXPECT_FLOAT_EQ(Pass().mubiaoText->node()->localPosition().x, c.x);
        EXPECT_FALSE(PassLevel::bWin);
    }
}

// ---------------------------------------------------------------- moves

TEST_F(TurnFlow, TheTenMovesWarningFiresOncePerLoad) {
    Play(LevelWith(Item("A", 0, 0)));
    // Starting at 11 makes a single CutBubble land exactly on 10, the count at which the warning
    // fires.
    Level().iBubbleCount = 11;
    Level().CutBubble();
    EXPECT_EQ(Level().iBubbleCount, 10);
    EXPECT_EQ(Played("b_remain_10_bubbles"), 1);
    // isNew is the latch behind the single warning: it is down after the first one, and the second
    // descent to 10 below stays silent.
    EXPECT_FALSE(Level().isNew);
    EXPECT_TRUE(Hud().nowBuyBubble) << "the buy-moves button";
    EXPECT_TRUE(Hud().buyTip->activeSelf());
    // The caption table holds a <BR> tag, which has to reach the label as a line break.
    EXPECT_EQ(Hud().buyTipText->text, "Only 10 left!\nGet more.");

    // A plus-three lifts the count above 10 and takes the button away; coming
    // down to 10 again warns no more.
    Pass().AddBushu(Spawner().BubbleArray[0][0].get());
    EXPECT_EQ(Level().iBubbleCount, 13);
    EXPECT_FALSE(Hud().nowBuyBubble);
    // One second outlasts the growth of the plus-three copy, so the cuts that follow run with no
    // copy left on the board.
    harness_->RunSeconds(1);
    // Three cuts undo the plus-three, 13 to 10, and bring the count to the warning level a second
    // time.
    for (int i = 0; i < 3; ++i) Level().CutBubble();
    EXPECT_EQ(Level().iBubbleCount, 10);
    EXPECT_EQ(Played("b_remain_10_bubbles"), 1);
    EXPECT_FALSE(Hud().nowBuyBubble);
    // One cut before the plus-three and three after it make 4: RBubbleSum counts moves spent, and
    // added moves do not lower it.
    EXPECT_EQ(Level().RBubbleSum, 4);
}

TEST_F(TurnFlow, APlusThreeCopyGrowsOnTheBoardAndOnlyAboveTenRemovesTheBuyButton) {
    struct Case {
        int from, to;
        bool removed;
    };
    // 8 + 3 = 11 is above ten and takes the button away; 7 + 3 = 10 is the boundary itself and
    // leaves it.
    for (const Case& c : {Case{8, 11, true}, Case{7, 10, false}}) {
        SCOPED_TRACE(c.from);
        Play(LevelWith(Item("A", 0, 0)));
        Level().iBubbleCount = c.from;
        // The count was assigned and not cut down to ten, so the button has to be made by hand
        // before its removal can be checked.
        Hud().CreateNowBuyBubble();
        Node* popped = Spawner().BubbleArray[0][0].get();
        Pass().AddBushu(popped);
        EXPECT_EQ(Level().iBubbleCount, c.to) << "the count changes at once";
        EXPECT_EQ(!Hud().nowBuyBubble, c.removed);

        Node* layer = Pass().AddAndCutObj.get();
        ASSERT_EQ(layer->ChildCount(), 1);
        Node* copy = layer->Child(0);
        auto* sr = copy->GetComponent<eng::SpriteRenderer>();
        EXPECT_EQ(sr->sprite, eng::Resources::LoadSprite("Img/bubble_add3_3"));
        EXPECT_EQ(sr->sortingOrder, 100);
        EXPECT_NEAR(copy->position().x, popped->position().x, 1e-5);
        EXPECT_EQ(copy->localScale().x, 0) << "a plus copy grows from nothing";
        // The growth is sampled twice: at 0.3 s the copy is still there and already past 1.5 times
        // its size, and by 0.7 s it must have ended and removed the copy.
        harness_->RunSeconds(0.3f);
        EXPECT_GT(copy->localScale().x, 1.5f);
        harness_->RunSeconds(0.4f);
        EXPECT_EQ(layer->ChildCount(), 0) << "the copy goes when its growth ends";
        EXPECT_EQ(Hud().bubbleCountText->text, std::to_string(c.to));
    }
}

TEST_F(TurnFlow, AMinusThreeAtTwoLeavesNoMovesAndTheNextSettleLosesTheLevel) {
    // The minus bubble shares the red colour, so the red landing at column 2 completes a run of
    // three and removes it. With two moves left, taking three away must stop at 0 and not go to
    // -1.
    Play(LevelWith(Items({Item("R", 0, 0), Item("AM", 0, 1)})));
    Level().iBubbleCount = 2;
    Land("R", 0, 2);
    ASSERT_TRUE(harness_->RunUntil([&] { return Level().iBubbleCount == 0; }, 2)) << "the minus bubble was not removed";
    // The copy holds the settle watch back.
    Node* copies = Pass().AddAndCutObj.get();
    // The count is already 0 here while the copy is still alive, which is the moment a lose banner
    // could come too early.
    EXPECT_EQ(copies->ChildCount(), 1);
    EXPECT_EQ(copies->Child(0)->localScale().x, 1) << "a minus copy starts at full size";
    EXPECT_EQ(Shown("PreFail"), 0);

    ASSERT_TRUE(harness_->RunUntil([&] { return Shown("PreFail") == 1; }, 3)) << "no lose banner";
    EXPECT_EQ(copies->ChildCount(), 0);
    EXPECT_EQ(Hud().bubbleCountText->text, "0");
    EXPECT_FALSE(Level().outcome.finished) << "the banner plays first";

    ASSERT_TRUE(harness_->RunUntil([&] { return Level().outcome.finished; }, 3));
    EXPECT_FALSE(Level().outcome.win);
    EXPECT_TRUE(Level().bLoseGame);
    EXPECT_EQ(DataManager::GetUserDataI("UserLevelGamelose7"), 1) << "the loss is counted";
    // The end window is checked one frame after the outcome is set, not in the same frame.
    harness_->RunFrames(1);
    EXPECT_EQ(Shown("LevelEnd"), 1) << "the level says it is over";
}

TEST_F(TurnFlow, FiveMovesLeftMakeTheCharacterSweatUntilMovesAreAdded) {
    Play(LevelWith(Item("A", 0, 0)));
    // From 6, one cut reaches 5, where the sweat effect starts; the second cut goes to 4 and must
    // not add another.
    Level().iBubbleCount = 6;
    Level().CutBubble();
    Node* girl = Pass().girl->node();
    ASSERT_EQ(girl->ChildCount(), 1) << "the sweat effect";
    EXPECT_EQ(girl->Child(0)->localPosition(), (Vec3{0, 4, 0}));
    EXPECT_TRUE(Hud().bLowMoves);
    Level().CutBubble();
    harness_->RunFrames(1);
    EXPECT_EQ(girl->ChildCount(), 1) << "one sweat effect at a time";

    // The extra-moves contract: an empty count is set, a partial one added to.
    struct Case {
        int before, added, after;
    };
    // An empty count becomes the added amount, 0 to 5, and a partial one grows by it, 3 + 5 = 8.
    // Both cases run in the same scene, so the use count and the buy button are put back first to
    // show that ResumeWithMoves clears them each time.
    for (const Case& c : {Case{0, 5, 5}, Case{3, 5, 8}}) {
        SCOPED_TRACE(c.before);
        Level().iBubbleCount = c.before;
        Level().iBubbleUseCount = 2;
        Hud().CreateNowBuyBubble();
        Level().ResumeWithMoves(c.added);
        harness_->RunFrames(1);
        EXPECT_EQ(Level().iBubbleCount, c.after);
        EXPECT_EQ(Level().iBubbleUseCount, 0);
        EXPECT_EQ(girl->ChildCount(), 0) << "the sweat goes";
        EXPECT_FALSE(Hud().nowBuyBubble);
        EXPECT_EQ(Hud().bubbleCountText->text, std::to_string(c.after));
    }
}

// ---------------------------------------------------------------- failure compensation

TEST_F(TurnFlow, RepeatedLossesOnALevelBuyExtraMovesBoostersAndABarrel) {
    struct Case {
        int level, losses;
        bool barrelsOn;  // all four barrels already switched on
        int moves;
        std::vector<int> boosters;
        int barrelsAdded;
    };
    // The help depends on the level as well as the losses. One loss gives 5 moves and booster 1 on
    // level 14, but 3 moves and no booster on level 120. Six losses on level 14 give no more than
    // two do. The two rows for level 120 with three losses differ in the barrels alone: one is
    // added when all four are off, none when they are on.
    const std::vector<Case> cases = {
        {14, 0, false, 0, {}, 0},         {14, 1, false, 5, {1}, 0},         {14, 2, false, 8, {1, 2}, 0},
        {14, 6, false, 8, {1, 2}, 0},     {120, 1, false, 3, {}, 0},         {120, 2, false, 3, {1}, 0},
        {120, 3, true, 5, {0, 1}, 0},     {120, 3, false, 5, {0, 1}, 1},     {180, 3, false, 3, {1, 2}, 0},
        {300, 4, false, 3, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " after " + std::to_string(c.losses) + " losses");
        // Loss counts and granted boosters are saved data, so a booster from the previous case
        // would otherwise show up as granted in this one.
        eng::PlayerPrefs::DeleteAll();
        const int g = c.barrelsOn ? 1 : 0;
        // Gang3 stays 0 even when the other four are on, which lets the last check show that the
        // compensation never switches that one on in these cases.
        const std::string gang = R"(,"Gang":{"Gang1":)" + std::to_string(g) + R"(,"Gang2":)" + std::to_string(g) +
                                 R"(,"Gang3":0,"Gang4":)" + std::to_string(g) + R"(,"Gang5":)" + std::to_string(g) + "}";
        std::string level = LevelWith(Item("A", 0, 0));
        // The level text ends with its closing brace, so inserting at size - 1 puts the barrel
        // block inside the object.
        level.insert(level.size() - 1, gang);
        std::ofstream(dir_ / "Data" / "level" / (LevelManager::LevelFileName(c.level) + ".txt")) << level;
        // The losses must be saved before LoadLevelData runs, because the load is what turns them
        // into moves, boosters and barrels.
        DataManager::SaveUserDate("UserLevelGamelose" + std::to_string(c.level), c.losses);
        Level().iNowSelectLevelIndex = c.level;
        Level().LoadLevelData(-1, false, nullptr);

        EXPECT_EQ(Level().iBubbleCount, 20 + c.moves);
        const bool flags[] = {Level().Skill_Select_0_Gamelose, Level().Skill_Select_1_Gamelose,
                              Level().Skill_Select_2_Gamelose, Level().Skill_Select_3_Gamelose};
        for (int k = 0; k < 4; ++k) {
            const bool granted = std::find(c.boosters.begin(), c.boosters.end(), k) != c.boosters.end();
            EXPECT_EQ(flags[k], granted) << "booster " << k;
            EXPECT_EQ(DataManager::GetUserDataI("DB_Skill_SelectNew_" + std::to_string(k)), granted ? 1 : 0) << "booster " << k;
        }
        // The sum checks how many barrels are on and not which: with all off and one added it is 0
        // + 1, with all on it stays 4.
        const int on = Level().G1 + Level().G2 + Level().G4 + Level().G5;
        EXPECT_EQ(on, (c.barrelsOn ? 4 : 0) + c.barrelsAdded);
        EXPECT_EQ(Level().G3, 0);
    }
}

// ---------------------------------------------------------------- elves and the win

TEST_F(TurnFlow, ARescuedElfFliesToTheGoalIconAndCountsWhenItArrives) {
    // A goal of 3 keeps a single elf from winning, so the flight can be followed without the win
    // sequence.
    Play(LevelWith(Item("A", 4, 0), 3));
    Node* bubble = Spawner().BubbleArray[4][0].get();
    Pass().CreateFlyBubbleObj(bubble, KindClass::SmallElf);
    // Two counters are at work: iNowMubiaoTmpCount rises as the elf leaves the board,
    // iNowMubiaoCount and the text when it arrives.
    EXPECT_EQ(Pass().iNowMubiaoTmpCount, 1);
    EXPECT_FALSE(PassLevel::bWin);
    EXPECT_EQ(Played("ui_save"), 1);
    Node* layer = Pass().flyLayer.get();
    ASSERT_EQ(layer->ChildCount(), 1);
    Node* elf = layer->Child(0);

    // It starts 0.2 below the bubble and 0.2 towards the goal, which lies to its right.
    const Vec3 screen = eng::Camera::main->WorldToScreenPoint(bubble->position());
    const Vec3 at = layer->InverseTransformPoint({screen.x, screen.y, 0});
    EXPECT_NEAR(elf->localPosition().x, at.x + 20, 1e-3);
    EXPECT_NEAR(elf->localPosition().y, at.y - 20, 1e-3);
    EXPECT_EQ(elf->GetComponent<eng::Image>()->sprite, eng::Resources::LoadSprite("Art/elf/small"));
    EXPECT_EQ(elf->GetComponent<eng::SkeletonAnimation>()->CurrentAnimation(0), "elf_shake");

    // The flight lasts a fixed 0.8 s plus 0.5 s for every 554 units of height between the elf and
    // y = -85. An elf starting at y = 192 has 277 units to go and takes 0.25 + 0.8 = 1.05 s.
    const float flight = std::abs(elf->localPosition().y + 85) / 554 * 0.5f + 0.8f;
    // The checks stand 0.05 s either side of the arrival, so a flight time that is off by more
    // than that fails one of them.
    harness_->RunSeconds(flight - 0.05f);
    EXPECT_EQ(Pass().mubiaoText->text, "0/3") << "still on its way";
    harness_->RunSeconds(0.1f);
    EXPECT_EQ(Pass().mubiaoText->text, "1/3");
    EXPECT_EQ(Pass().iNowMubiaoCount, 1);
    EXPECT_EQ(Played("ui_collect"), 1);
    EXPECT_TRUE(Pass().bHappy);
    EXPECT_EQ(layer->ChildCount(), 0) << "the elf is gone";
    harness_->RunSeconds(1.6f);
    EXPECT_FALSE(Pass().bHappy);
    EXPECT_FALSE(Pass().bWinStarted);
}

TEST_F(TurnFlow, TheWinSequenceStartsOnceHoweverManyElvesArrive) {
    Play(LevelWith(Items({Item("A", 4, 0), Item("A", 4, 1), Item("A", 4, 2)}), 2));
    // The second elf meets the goal of 2 and the third is surplus; all three leave before a frame
    // runs.
    for (int c = 0; c < 3; ++c) Pass().CreateFlyBubbleObj(Spawner().BubbleArray[4][c].get(), KindClass::SmallElf);
    EXPECT_TRUE(PassLevel::bWin) << "won as the last goal elf leaves the board";
    EXPECT_FALSE(Level().CheckBubble()) << "no aiming once won, moves or not";
    EXPECT_FALSE(ReadyBubble::ShotsLeft());
    EXPECT_EQ(Played("ui_game_complete"), 1);

    // Banners are gathered by node over the whole wait, so one that came and went before the last
    // elf landed is still counted.
    std::set<Node*> banners;
    harness_->RunUntil(
        [&] {
            Node* layer = Hud().windowLayer.get();
            for (int i = 0; i < layer->ChildCount(); ++i)
                if (layer->Child(i)->name == "PreWin") banners.insert(layer->Child(i));
            return Pass().iNowMubiaoCount == 3;
        },
        3);
    EXPECT_EQ(Pass().iNowMubiaoCount, 3);
    // Three elves arrived, but the text stops at the goal.
    EXPECT_EQ(Pass().mubiaoText->text, "2/2");
    EXPECT_EQ(banners.size(), 1u);
    EXPECT_TRUE(Pass().bHappy2);
    EXPECT_TRUE(Hud().comboEffect) << "the win shows the combo background";
    EXPECT_EQ(music.back(), "combo");
}

TEST_F(TurnFlow, ALastMoveThatAlsoCompletesTheGoalIsAWin) {
    Play(LevelWith(Items({Item("R", 0, 0), Item("EL", 0, 1)}), 1));
    Level().iBubbleCount = 0;  // the shot that lands spent the last move
    Land("R", 0, 2);
    // Latched during the wait, since a lose banner could be gone again by the time the level ends.
    bool loseBanner = false;
    ASSERT_TRUE(harness_->RunUntil(
        [&] {
            loseBanner = loseBanner || Shown("PreFail") > 0;
            return Level().outcome.finished;
        },
        8))
        << "the level did not end";
    EXPECT_TRUE(Level().outcome.win);
    EXPECT_FALSE(loseBanner);
    EXPECT_EQ(DataManager::GetUserDataI("UserLevelGamelose7"), 0);
    harness_->RunFrames(1);
    EXPECT_EQ(Shown("LevelEnd"), 1);
}

TEST_F(TurnFlow, BonusShotsSpendTheMovesLeftAndTheBoardGoesForWinPoints) {
    // The landing red completes a run with the red and the red elf bubble, which wins the level;
    // the two A bubbles are left over for the win points.
    Play(LevelWith(Items({Item("R", 0, 0), Item("EL", 0, 1), Item("A", 0, 6), Item("A", 0, 7)}), 1));
    Level().iBubbleCount = 5;
    Land("R", 0, 2);
    int atBanner = -1, inLauncher = 0;
    ASSERT_TRUE(harness_->RunUntil(
        [&] {
            // The score is taken once, when the banner is first seen, so the points for the
            // winning match stay out of the bonus sum. The launcher slots are counted at the same
            // moment, before the bonus shots empty them.
            if (atBanner < 0 && Shown("PreWin") > 0) {
                atBanner = Hud().iSkillCountText;
                for (const eng::Ref<Node>* slot : {&Spawner().ready_1, &Spawner().ready_2, &Spawner().ready_3})
                    inLauncher += static_cast<bool>(*slot);
            }
            return Level().outcome.finished;
        },
        10));
    // iBubbleCountOver keeps the number of moves left at the win, while iBubbleCount is run down
    // to 0 by the bonus shots.
    EXPECT_EQ(Level().iBubbleCountOver, 5);
    EXPECT_EQ(Level().iBubbleCount, 0);
    EXPECT_EQ(Level().RBubbleSum, 0) << "bonus shots are not the player's";
    EXPECT_FALSE(Hud().bubbleCount->activeSelf()) << "the emptied counter goes";
    // Two win bubbles at 100 each, then what the launcher held and one bubble
    // per move left, at 1000, 2000, ...
    const int bonus = inLauncher + 5;
    // The bonus is the sum 1000 + 2000 + ... over all bonus bubbles. With two in the launcher
    // there are 7, giving 28000, plus 200 for the win bubbles.
    EXPECT_EQ(Hud().iSkillCountText - atBanner, 2 * 100 + 1000 * bonus * (bonus + 1) / 2);
    // ijiesuanScore ends one step past the last bubble paid: after 7 bubbles it stands at 8000.
    EXPECT_EQ(Level().ijiesuanScore, 1000 * (bonus + 1));
    EXPECT_EQ(Level().outcome.score, Hud().iSkillCountText);
    EXPECT_GE(Played("b_shoot"), 5);
    EXPECT_EQ(Played("FireworksShoot"), 1);
    EXPECT_TRUE(PassLevel::CheckDown()) << "every bonus bubble has gone";
}

TEST_F(TurnFlow, TheLaunchIndexSweepsUpAndDownByTwo) {
    Play(LevelWith(Item("A", 0, 0)));
    // The index is static and may hold a value from earlier shots, so the sweep is started from a
    // known end.
    BubbleSpawner::iiOverShootBubbleCountIndex = -5;
    std::vector<int> seen;
    for (int i = 0; i < 12; ++i) seen.push_back(Spawner().NextLaunchIndex());
    // Each end is returned once before the direction turns: 3, 5, 3 at the top and -3, -5, -3 at
    // the bottom.
    EXPECT_EQ(seen, (std::vector<int>{-5, -3, -1, 1, 3, 5, 3, 1, -1, -3, -5, -3}));
}

TEST_F(TurnFlow, AnElfThatCannotFlyStillWinsTheLevel) {
    Play(LevelWith(Item("A", 0, 0), 4));
    // With no bubble there is no flight and so no arrival to start the win. The call itself must
    // set the flags and raise the banner, even though the goal is four; no frame runs before the
    // checks.
    Pass().CreateFlyBubbleObj(nullptr, KindClass::SmallElf);
    EXPECT_TRUE(PassLevel::bWin);
    EXPECT_TRUE(Pass().bWinStarted);
    EXPECT_EQ(Shown("PreWin"), 1);
}

TEST_F(TurnFlow, ADareRunWinGoesStraightToItsNextLevelAndTheFourthWinEndsTheRun) {
    struct Case {
        int index;  // dare levels already won
        bool last;
    };
    for (const Case& c : {Case{1, false}, Case{3, true}}) {
        SCOPED_TRACE(c.index);
        Level().dareLevels = {5, 6, 7, 8};
        Level().dareIndex = c.index;
        // Dare levels are selected as 10000 plus their number, so index 1 plays 10006 and its win
        // moves on to 10007.
        Play(LevelWith(Item("A", 0, 0)), 10000 + Level().dareLevels[static_cast<std::size_t>(c.index)]);
        Level().iBubbleCount = 4;
        const int lives = DataManager::GetUserDataI("DB_LoveCount");
        // No elf is flown here, so the win flag is set by hand before FlyOver is asked to end the
        // level.
        PassLevel::bWin = true;
        Pass().FlyOver();
        EXPECT_EQ(Shown("PreWin"), 0) << "no banner in a dare run";
        ASSERT_TRUE(harness_->RunUntil([&] { return Level().dareIndex == c.index + 1; }, 4));
        EXPECT_EQ(DataManager::Instance().iDareBushu, 4) << "no bonus shots: the moves carry over";
        EXPECT_EQ(DataManager::Instance().iDareScore, Level().iNowScore);
        EXPECT_EQ(DataManager::GetUserDataI("DB_LoveCount"), lives + 1) << "a won level gives its life back";
        // The run is kept as it stands, should the game be closed before the next level.
        Level().dareLevels.clear();
        Level().dareIndex = 0;
        ASSERT_TRUE(Level().LoadDareRun());
        EXPECT_EQ(Level().dareLevels, (std::vector<int>{5, 6, 7, 8}));
        EXPECT_EQ(Level().dareIndex, c.index + 1);
        EXPECT_EQ(Level().outcome.finished, c.last);
        // After the fourth win dareIndex is 4, one past the end of the list, so there is no next
        // level to look up.
        if (!c.last) {
            EXPECT_EQ(Level().iNowSelectLevelIndex, 10000 + Level().dareLevels[static_cast<std::size_t>(c.index + 1)]);
        }
        harness_->RunFrames(2);
    }
}

// ---------------------------------------------------------------- boss

TEST_F(TurnFlow, TheFirstBossEverHasTenHealthAndABeatenBossWins) {
    Play(LevelWith(Item("A", 0, 0)));
    // This board holds no boss, so the boss setup is called directly. The second call gets 100
    // because the first has already used up the ten-health start.
    Hud().CheckBossLevel();
    EXPECT_EQ(Hud().iBossHp, 10);
    EXPECT_TRUE(Hud().bossBar->activeSelf());
    EXPECT_FALSE(Hud().scoreGroup->activeSelf());
    Hud().CheckBossLevel();
    EXPECT_EQ(Hud().iBossHp, 100) << "later boss levels";
    EXPECT_FLOAT_EQ(Hud().bossBarFill->fillAmount, 1);

    Hud().CutHp(40);
    EXPECT_FLOAT_EQ(Hud().bossBarFill->fillAmount, 0.6f);
    EXPECT_EQ(Played("sfx_snails_hit"), 1);
    EXPECT_FALSE(PassLevel::bWin);
    // 60 - 65 would be below zero; the bar must stop at empty and the boss still counts as beaten.
    Hud().CutHp(65);
    EXPECT_FLOAT_EQ(Hud().bossBarFill->fillAmount, 0);
    EXPECT_TRUE(PassLevel::bWin);
    EXPECT_EQ(Shown("PreWin"), 1);
    // A hit on a boss already beaten must not start a second win.
    Hud().CutHp(5);
    EXPECT_EQ(Shown("PreWin"), 1);
}

// ---------------------------------------------------------------- bookkeeping

TEST_F(TurnFlow, AWinIsKeptWithItsStarsScoreAndTasksAndGivesTheLifeBack) {
    for (bool unlimited : {false, true}) {
        SCOPED_TRACE(unlimited ? "unlimited lives" : "counted lives");
        Play(LevelWith(Item("A", 0, 0), 6));
        // Cleared after the load and before the seeding, so each pass counts tasks, stars and
        // losses from nothing and the first pass leaves nothing behind for the second.
        eng::PlayerPrefs::DeleteAll();
        DataManager::SaveUserDate("UserLevelGamelose7", 2);
        DataManager::SaveUserDate("DB_LoveCount", 3);
        if (unlimited) UserManager::Instance().AddLoveInfinite(2);
        Pass().iKillBubbleCount = 12;
        Level().iNowStar = 2;
        Level().iNowScore = 1500;
        Level().RBubbleSum = 9;
        Level().WInData();

        EXPECT_EQ(DataManager::GetUserDataI("UserLevelGamelose7"), 0);
        // A counted life comes back, 3 to 4; with unlimited lives running the stored count stays
        // at 3.
        EXPECT_EQ(DataManager::GetUserDataI("DB_LoveCount"), unlimited ? 3 : 4);
        EXPECT_EQ(DataManager::GetUserDataI("DB_iKillBubbleCount"), 12);
        EXPECT_EQ(UserManager::Instance().GetTaskCount("PassLevel"), 1);
        EXPECT_EQ(UserManager::Instance().GetTaskCount("KillBubble"), 12);
        // This task advances by the level's goal, 6, though no elf was flown in the test.
        EXPECT_EQ(UserManager::Instance().GetTaskCount1("jingling"), 6);
        EXPECT_EQ(DataManager::GetUserDataI("DB_LevelStar_7"), 2);
        EXPECT_EQ(DataManager::GetUserDataI("DB_LevelScore_7"), 1500);
        EXPECT_EQ(Level().iFailureAll, 0);
        const LevelManager::LevelOutcome& o = Level().outcome;
        EXPECT_TRUE(o.finished);
        EXPECT_TRUE(o.win);
        EXPECT_EQ(o.level, 7);
        EXPECT_EQ(o.stars, 2);
        EXPECT_EQ(o.score, 1500);
        EXPECT_EQ(o.shots, 9);
    }
}

TEST_F(TurnFlow, GivingUpCountsOneLossAndANewLevelSceneClearsTheOutcome) {
    Play(LevelWith(Item("A", 0, 0)));
    Pass().GiveUp();
    EXPECT_EQ(DataManager::GetUserDataI("UserLevelGamelose7"), 1);
    EXPECT_TRUE(Level().outcome.finished);
    EXPECT_FALSE(Level().outcome.win);
    // The same level is loaded again, so the loss just saved is the one the load reads.
    Play(LevelWith(Item("A", 0, 0)));
    EXPECT_FALSE(Level().outcome.finished);
    // The loss counter reaches the compensation of the next load.
    EXPECT_EQ(Level().iBubbleCount, 25);
}

}  // namespace
