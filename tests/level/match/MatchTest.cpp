/*
 * Lands shots on small hand-built boards and checks what the match step makes of them: which
 * bubbles leave, how the combo and no-kill counters move, and what the recorded hooks were told.
 * Tests on MatchFixture file the shot and start its landing ripple, which runs the match step at
 * once, so marks can be read before a frame passes; frames are run where hiding, scores or delays
 * matter. A matched bubble's cell is emptied during the landing, so bubbles expected to leave are
 * looked up beforehand. The parameterised suites run one body over a table of cases, and the last
 * test fires a real shot through ShotFixture instead.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "level/match/MatchFixture.h"
#include "level/shot/ShotFixture.h"
#include "engine/Engine.h"
#include "engine/Resources.h"

using eng::Node;
using eng::Vec3;

namespace {

class Match : public MatchFixture {};

// Odd row 1 leans right: (1, 0) touches (1, 1), (0, 0), (2, 0), (0, 1), (2, 1), in that order.

TEST_F(Match, ThreeOfAColourPopTheShotFirstAndItsRingARingDelayLater) {
    Build(Item("A", 0, 0) + "," + Item("A", 0, 1) + "," + Item("C", 0, 5));
    // Both pointers are taken before the landing, because At finds nothing in these cells once the
    // group has been taken off the board.
    BubbleObj* a = At(0, 0);
    BubbleObj* b = At(0, 1);
    BubbleObj* shot = Land(a->mBubbleData.key, 1, 0);

    // No frame has run yet: the landing itself marks the group and moves it under RemoveParent.
    // The nodes still exist, which is why the old pointers can be read here.
    for (BubbleObj* g : {shot, a, b}) {
        EXPECT_TRUE(g->isReadyRemove);
        EXPECT_TRUE(g->isRemove);
        EXPECT_EQ(g->node()->parent(), Spawner().RemoveParent.get());
    }
    EXPECT_EQ(a->iRemoveIndex, 1);
    EXPECT_EQ(b->iRemoveIndex, 1);
    EXPECT_EQ(shot->iRemoveIndex, 0) << "the search leaves the shot's own ring alone";
    // The cells are free at once, long before the bubbles are hidden, so later searches of the
    // board no longer meet them.
    EXPECT_FALSE(Spawner().BubbleArray[1][0] || Spawner().BubbleArray[0][0] || Spawner().BubbleArray[0][1]);
    EXPECT_TRUE(At(0, 5) && !At(0, 5)->isRemove);
    EXPECT_EQ(Spawner().Combo, 1);
    EXPECT_EQ(Spawner().NoKill, 0);
    EXPECT_EQ(calls.combos, std::vector<int>{1});
    EXPECT_EQ(calls.fault, std::vector<bool>{true});
    EXPECT_TRUE(Controller().isFallBubbleCheck);
    EXPECT_EQ(Controller().shootIndex, 1);

    // The bubbles are destroyed while the frames run, so they are held in Ref, which then reads as
    // null. The order shot, a, b matches the enum that indexes hiddenAt below.
    const eng::Ref<Node> nodes[3] = {shot->node(), a->node(), b->node()};
    double hiddenAt[3] = {-1, -1, -1};
    const double start = eng::Time::time;
    for (int f = 0; f < 20; ++f) {
        harness_->Step();
        // Keeps the first frame in which each bubble is gone; -1 means not seen yet, so a time
        // already noted is not overwritten.
        for (int i = 0; i < 3; ++i)
            if (hiddenAt[i] < 0 && Vanished(nodes[i])) hiddenAt[i] = eng::Time::time - start;
    }
    // A bubble that never vanished in the 20 frames would still hold -1 and make the differences
    // below meaningless, so the test stops here.
    for (double t : hiddenAt) ASSERT_GE(t, 0);
    enum { kShot, kA, kB };
    EXPECT_EQ(hiddenAt[kA], hiddenAt[kB]) << "one ring vanishes together";
    // The shot's own zero wait still costs it a frame.
    EXPECT_NEAR(hiddenAt[kA] - hiddenAt[kShot], RemoveController::ringDelay, 1.5 * harness_->frameTime());
    EXPECT_GT(hiddenAt[kA], hiddenAt[kShot]);
    // Ten points a bubble at combo 1, where the multiplier is still 1.
    EXPECT_EQ(calls.scores, (std::vector<int>{10, 10, 10}));
    EXPECT_EQ(Played("b_boom"), 3) << "the pop sound, throttled by the sound player";
}

// The shot and (0, 0) make two, one short of a group. The counters start at 4 and 2 so that a
// reset to 0 and a step to 3 both show.
TEST_F(Match, AShotThatMeetsOnlyOneBubbleOfItsColourResetsTheCombo) {
    Build(Item("A", 0, 0) + "," + Item("C", 0, 1));
    Spawner().Combo = 4;
    Spawner().NoKill = 2;
    BubbleObj* shot = Land(At(0, 0)->mBubbleData.key, 1, 0);

    EXPECT_FALSE(shot->isRemove);
    EXPECT_FALSE(At(0, 0)->isRemove || At(0, 0)->isReadyRemove);
    EXPECT_EQ(Removing(), 0);
    EXPECT_EQ(Spawner().Combo, 0);
    EXPECT_EQ(Spawner().NoKill, 3);
    EXPECT_EQ(calls.combos, std::vector<int>{0});
    EXPECT_EQ(calls.fault, std::vector<bool>{false});
    EXPECT_GE(Played("b_hit_no_match"), 1);
    EXPECT_TRUE(Controller().isFallBubbleCheck) << "every landing asks for the fall check";
}

TEST_F(Match, ConsecutiveGroupsCountUpTheComboAndRaiseTheScore) {
    // The multiplier steps up exactly at 5 and at 10, so both sides of each step are checked.
    EXPECT_EQ(RemoveController::ScoreMultiplier(4), 1);
    EXPECT_EQ(RemoveController::ScoreMultiplier(5), 2);
    EXPECT_EQ(RemoveController::ScoreMultiplier(9), 2);
    EXPECT_EQ(RemoveController::ScoreMultiplier(10), 3);

    Build(Row("A", 0, 2) + "," + Item("C", 0, 4) + "," + Item("C", 0, 5) + "," + Item("C", 0, 8));
    const std::string a = At(0, 0)->mBubbleData.key, c = At(0, 4)->mBubbleData.key;
    // The first pop raises 4 to 5, the lowest combo that doubles, so each of its three bubbles
    // scores 10 * 2 = 20.
    Spawner().Combo = 4;
    Land(a, 1, 0);
    EXPECT_EQ(Spawner().Combo, 5);
    harness_->RunSeconds(0.5f);
    EXPECT_EQ(calls.scores, (std::vector<int>{20, 20, 20})) << "a combo of 5 doubles every bubble's score";

    Land(c, 1, 4);  // touches (0, 4) and (0, 5)
    EXPECT_EQ(Spawner().Combo, 6);
    harness_->RunSeconds(0.5f);
    // The bubble at (0, 8) does not touch (0, 5), so the second group left it behind. With the
    // shot it makes only two, which ends the run.
    Land(c, 1, 8);  // meets the lone (0, 8) only
    EXPECT_EQ(Spawner().Combo, 0);
    EXPECT_EQ(Spawner().NoKill, 1);
    // Each of the three landings reports its combo once, the failed one with 0.
    EXPECT_EQ(calls.combos, (std::vector<int>{5, 6, 0}));
}

// ---------------------------------------------------------------- who joins a group

struct GroupCase {
    const char* name;
    const char* middleKey;  // the bubble at (0, 1), between (0, 0) and (0, 2)
    const char* cover;      // a "sub" key laid on it, "web", or none
    // Either 4, which is the shot with (0, 0), (0, 1) and (0, 2), or 0: with the middle bubble
    // kept out, only the shot and (0, 0) are left, too few for a group.
    int removed;            // bubbles removed, the shot included
};

// GoogleTest finds this by argument-dependent lookup and uses it to print the parameter; without
// it a failure would show the raw bytes of the struct.
void PrintTo(const GroupCase& c, std::ostream* os) { *os << c.name; }

class MatchGroup : public MatchFixture, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(MatchGroup, ChainsWebsAndClosedDoorsKeepABubbleOutAndTheSearchDoesNotPassThem) {
    const GroupCase& c = GetParam();
    const std::string cover = c.cover ? c.cover : "";
    Build(Item("A", 0, 0) + "," + Item(c.middleKey, 0, 1) + "," + Item("A", 0, 2) + "," + Item("C", 0, 6),
          cover.empty() || cover == "web" ? "" : Item(cover, 0, 1));
    // A web is an effect object on the bubble and not an entry in the level's items, so it has to
    // be attached after Build and before the landing.
    if (cover == "web") At(0, 1)->fx_ganran_obj = eng::Resources::Instantiate(BubbleObj::fx_ganran, At(0, 1)->node());
    BubbleObj* far = At(0, 2);
    Land(At(0, 0)->mBubbleData.key, 1, 0);

    EXPECT_EQ(Removing(), c.removed);
    // Removed bubbles are still alive under RemoveParent because no frame has run, so far can be
    // read in both outcomes.
    EXPECT_EQ(far->isRemove, c.removed == 4) << "(0, 2) is reached only through (0, 1)";
}

// The case "sameTypeOtherKey" shows that a group goes by type and not by key. The last argument
// turns each case into a test name, which must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Covers, MatchGroup,
                         ::testing::Values(GroupCase{"plain", "A", nullptr, 4},
                                           GroupCase{"sameTypeOtherKey", "A1", nullptr, 4},
                                           GroupCase{"chain", "A", "L", 0},
                                           GroupCase{"web", "A", "web", 0},
                                           GroupCase{"closedDoor", "A", "Men", 0},
                                           GroupCase{"openDoor", "A", "Men1", 4}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- neighbour reactions

struct ReactionCase {
    const char* kind;      // at (0, 0), next to the shot's cell (1, 0)
    bool neighbourGoes;
    bool shotGoes;
    bool spike;            // the shot goes marked as taken by a spike
    const char* sound;     // heard, or null
    // Independent of shotGoes: a "SPK" takes the shot and the combo still resets, while "DIAN"
    // leaves the shot on the board and the combo stays.
    bool keepsCombo;       // the landing counts as used: combo 4 and no-kill 1 stay
};

void PrintTo(const ReactionCase& c, std::ostream* os) { *os << c.kind; }

class MatchReaction : public MatchFixture, public ::testing::WithParamInterface<ReactionCase> {};

TEST_P(MatchReaction, EachNeighbourKindReactsByTheFirstRuleThatFits) {
    const ReactionCase& c = GetParam();
    // (2, 0) holds a "G" bubble, which only a spike clears; (0, 1) a colour of no match.
    Build(Item(c.kind, 0, 0) + "," + Item("C", 0, 1) + "," + Item("G", 2, 0));
    // Non-zero starting values tell the outcomes apart: a used landing leaves 4 and 1, an unused
    // one gives 0 and 2.
    Spawner().Combo = 4;
    Spawner().NoKill = 1;
    BubbleObj* n = At(0, 0);
    BubbleObj* g = At(2, 0);
    // No other bubble here has the shot's colour, so no group can form and whatever changes comes
    // from the neighbours' reactions.
    BubbleObj* shot = Land(Rot("A"), 1, 0);

    EXPECT_EQ(n->isRemove, c.neighbourGoes);
    EXPECT_EQ(shot->isRemove, c.shotGoes);
    // The mark alone does not prove a spike: "DYE" sets it on the shot too, yet leaves the "G"
    // bubble standing, as the next check shows.
    EXPECT_EQ(shot->isRemoveByTiechi, c.spike);
    EXPECT_EQ(g->isRemove, std::string(c.kind) == "SPK") << "only a spike clears the \"G\" bubbles around the shot";
    if (c.sound) {
        EXPECT_EQ(Played(c.sound), 1) << c.sound;
    }
    // Checked for every kind, so that a kind which should stay silent, "STX" for one, is caught if
    // it plays the stone sound.
    EXPECT_EQ(Played("b_stone"), std::string(c.kind) == "ST" ? 1 : 0);
    EXPECT_EQ(Spawner().Combo, c.keepsCombo ? 4 : 0);
    EXPECT_EQ(Spawner().NoKill, c.keepsCombo ? 1 : 2);
    // The hook gets true when the landing was used, even if no group formed.
    EXPECT_EQ(calls.fault, std::vector<bool>{c.keepsCombo});
}

INSTANTIATE_TEST_SUITE_P(Rules, MatchReaction,
                         ::testing::Values(ReactionCase{"X3", true, false, false, nullptr, false},
                                           ReactionCase{"SPK", false, true, true, "b_spikey", false},
                                           ReactionCase{"HANG", true, false, false, nullptr, true},
                                           ReactionCase{"X6", true, true, false, nullptr, false},
                                           ReactionCase{"TC", true, true, false, nullptr, true},
                                           ReactionCase{"ST", false, false, false, "b_stone", false},
                                           ReactionCase{"STX", true, false, false, nullptr, false},
                                           ReactionCase{"DYE", false, true, true, "b_color_ball", true},
                                           ReactionCase{"HUO", true, true, false, nullptr, true},
                                           ReactionCase{"DIAN", true, false, false, nullptr, true}),
                         [](const auto& info) { return std::string(info.param.kind); });

TEST_F(Match, TheFirstNeighbourToTakeTheShotDecidesHowItGoes) {
    // (1, 1) reacts before (0, 0).
    for (const bool spikeFirst : {true, false}) {
        SCOPED_TRACE(spikeFirst ? "spike first" : "spike second");
        // Both neighbours would take the shot, but only the spike marks it as its own. Swapping
        // their cells swaps which one reacts first, so the mark must follow the order and not the
        // mere presence of a spike.
        Build(Item(spikeFirst ? "SPK" : "X6", 1, 1) + "," + Item(spikeFirst ? "X6" : "SPK", 0, 0) + "," + Item("C", 0, 4));
        BubbleObj* shot = Land(Rot("A"), 1, 0);
        EXPECT_TRUE(shot->isRemove);
        EXPECT_EQ(shot->isRemoveByTiechi, spikeFirst);
    }
}

TEST_F(Match, ANeighbourThatHasReactedAlreadyStaysOut) {
    Build(Item("X3", 0, 0) + "," + Item("C", 0, 4));
    // The same "X3" next to the same shot goes in the reaction table above; the flag set by hand
    // is the only thing that keeps it here.
    At(0, 0)->isCheck = true;
    Land(Rot("A"), 1, 0);
    EXPECT_FALSE(At(0, 0)->isRemove);
}

TEST_F(Match, ASpikeTakesTheShotButTheGroupItCompletedStillGoes) {
    // The spike at (1, 1) is the first neighbour to react, yet the shot still counts towards the
    // group with (0, 0) and (0, 1).
    Build(Item("A", 0, 0) + "," + Item("A", 0, 1) + "," + Item("SPK", 1, 1) + "," + Item("C", 0, 5));
    BubbleObj* a = At(0, 0);
    BubbleObj* shot = Land(a->mBubbleData.key, 1, 0);
    EXPECT_TRUE(shot->isRemoveByTiechi);
    EXPECT_TRUE(a->isRemove && At(0, 1) == nullptr);
    // The group counts as a pop and raises the combo from 0 to 1, where a spike without a group
    // would reset it.
    EXPECT_EQ(Spawner().Combo, 1);
    EXPECT_EQ(Played("b_spikey"), 1);
}

// ---------------------------------------------------------------- feedback

struct SizeCase {
    int rowZero;         // plain bubbles along row 0 from column 0
    int rowOne;          // plain bubbles along row 1 from column 0
    GridPos shotAt;
    // Column 4 gives -176 and column 5 gives 176, so the cases cover both sides of the board.
    float textX;         // the text stands on the shot's side of the board
    int size;            // the group, shot included
    int text;            // feedback text type, 0 for none
    // Either the whole group or 0: from seven bubbles on, the score is shown once with the text
    // and the bubbles report none of their own.
    int oneByOneScores;  // bubbles that score themselves
};

void PrintTo(const SizeCase& c, std::ostream* os) { *os << "group of " << c.size; }

class MatchSize : public MatchFixture, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(MatchSize, BigGroupsScoreAsAWholeWithTheirText) {
    const SizeCase& c = GetParam();
    std::string items = Row("A", 0, c.rowZero);
    if (c.rowOne) items += "," + Row("A", 1, c.rowOne);
    Build(items);
    Land(At(0, 0)->mBubbleData.key, c.shotAt.row, c.shotAt.col);
    EXPECT_EQ(Removing(), c.size);
    // Leaves time for scores that come as the bubbles vanish, so that a count of 0 means none came
    // and not that none came yet.
    harness_->RunSeconds(1.5f);

    std::vector<int> texts;
    for (const Calls::Text& t : calls.texts) {
        texts.push_back(t.type);
        // A first pop has multiplier 1, so a group of 7 shows 7 * 10 = 70 and one of 17 shows 170.
        EXPECT_EQ(t.score, c.size * 10);
        EXPECT_EQ(t.pos, (Vec3{c.textX, -80, 0}));
    }
    EXPECT_EQ(texts, c.text ? std::vector<int>{c.text} : std::vector<int>{});
    EXPECT_EQ(static_cast<int>(calls.scores.size()), c.oneByOneScores);
    EXPECT_EQ(Played("combo1"), c.text ? 1 : 0);
}

// The sizes sit on both sides of the limits: 6 has no text, 7 and 16 share one, 17 gets the next.
// In the third case 11 bubbles in row 0, 4 in row 1 and the shot make 16.
INSTANTIATE_TEST_SUITE_P(Sizes, MatchSize,
                         ::testing::Values(SizeCase{5, 0, {1, 4}, -176, 6, 0, 6}, SizeCase{6, 0, {1, 5}, 176, 7, 7, 0},
                                           SizeCase{11, 4, {1, 4}, -176, 16, 7, 0}, SizeCase{11, 5, {1, 5}, 176, 17, 8, 0}),
                         [](const auto& info) { return "group" + std::to_string(info.param.size); });

TEST_F(Match, ThreeElvesInAGroupShowTheElfText) {
    Build(Row("AJ", 0, 3) + "," + Item("C", 0, 6));
    Land(Rot("A"), 1, 2);  // touches (0, 2) only; the other elves join through it
    ASSERT_EQ(Removing(), 4);
    ASSERT_EQ(calls.texts.size(), 1u);
    // Four bubbles are too few for a text by size, so this one can only come from the elves.
    EXPECT_EQ(calls.texts[0].type, 3);
    EXPECT_EQ(Played("combo1"), 1);
    harness_->RunSeconds(0.5f);
    EXPECT_EQ(calls.turnFlow, (std::vector<std::string>{"elf", "elf", "elf"})) << "each elf flies to the goal";
}

// ---------------------------------------------------------------- mirrors

TEST_F(Match, AMirrorNextToTheGroupTakesItsColourAndStaysOnTheBoard) {
    Build(Item("A", 0, 0) + "," + Item("A", 0, 1) + "," + Item("MIR", 0, 2) + "," + Item("MIR", 0, 5) + "," + Item("C", 0, 8));
    // Read before the landing, since (0, 0) is empty afterwards.
    const int type = At(0, 0)->mType;
    Land(At(0, 0)->mBubbleData.key, 1, 0);

    BubbleObj* touched = At(0, 2);
    ASSERT_NE(touched, nullptr);
    EXPECT_FALSE(touched->isRemove);
    // Type 1 is written as "A", 2 as "B" and so on, so a type of 3 expects 'A' + 3 - 1, which is
    // "C".
    EXPECT_EQ(touched->mBubbleData.key, std::string(1, static_cast<char>('A' + type - 1)));
    EXPECT_EQ(touched->mType, type);
    EXPECT_EQ(At(0, 5)->mBubbleData.key, "MIR") << "a mirror away from the group stays a mirror";
}

TEST_F(Match, AColourlessGroupLeavesMirrorsAlone) {
    // Laid out like the mirror test before it, so the group of three does touch the mirror; the
    // only difference is that "G" has no colour to pass on.
    Build(Item("G", 0, 0) + "," + Item("G", 0, 1) + "," + Item("MIR", 0, 2) + "," + Item("C", 0, 8));
    Land("G", 1, 0);
    EXPECT_EQ(Removing(), 3);
    EXPECT_EQ(At(0, 2)->mBubbleData.key, "MIR");
}

// ---------------------------------------------------------------- special shots

TEST_F(Match, TheFirstTwoIceShotsStickAndTheThirdTakesAllThree) {
    Build(Item("A", 0, 0) + "," + Item("A", 0, 1) + "," + Item("A", 0, 6) + "," + Item("A", 0, 7) + "," + Item("A", 0, 9) +
          "," + Item("C", 0, 3));
    const std::string a = At(0, 0)->mBubbleData.key;
    Spawner().Combo = 2;
    // Repeats the steps of Land because skillbing has to be set before the ripple starts; Land
    // creates the shot and runs the match step in one call.
    auto iceShot = [&](int row, int col) {
        BubbleObj* b = Shot(a);
        b->skillbing = true;
        b->SetBubble(row, col);
        Spawner().StartCoroutine(Spawner().HitAnim(b->node(), b->mBubbleData, Spawner().GetSquare(row, col)->position(), ""));
        return b;
    };
    // The counter stands at 1 for the first ice shot, goes to 2 and 3 as shots stick, and returns
    // to 0 when the third one takes them all.
    Spawner().skillBingCount = 1;
    BubbleObj* first = iceShot(1, 0);  // would complete a group of three
    EXPECT_FALSE(first->isRemove || At(0, 0)->isRemove);
    EXPECT_EQ(Spawner().skillBingCount, 2);
    EXPECT_TRUE(Spawner().skillBingsquares[0] == first->node());
    harness_->RunSeconds(0.5f);
    // It touches (0, 6) and (0, 7), so this shot too would complete a group if it were an ordinary
    // one.
    BubbleObj* second = iceShot(1, 6);
    EXPECT_FALSE(second->isRemove);
    EXPECT_EQ(Spawner().skillBingCount, 3);
    EXPECT_EQ(Spawner().Combo, 2) << "sticking ice shots keep the combo";
    EXPECT_TRUE(calls.combos.empty()) << "they end the match step before the feedback";
    harness_->RunSeconds(0.5f);

    BubbleObj* third = iceShot(1, 9);
    EXPECT_TRUE(first->isRemove && second->isRemove && third->isRemove);
    EXPECT_EQ(Spawner().skillBingCount, 0);
    EXPECT_FALSE(At(0, 9)->isRemove) << "the third shot and its one neighbour make no group";
}

TEST_F(Match, AColourCopyShotThatCopiedNothingLeavesAfterASecond) {
    Build(Item("A", 0, 0) + "," + Item("C", 0, 4));
    Spawner().Combo = 3;
    BubbleObj* shot = Land("JL", 1, 0);
    const eng::Ref<Node> shotNode = shot->node();
    EXPECT_TRUE(shot->isRemove && shot->isRemoveByJingling);
    EXPECT_EQ(Played("skill_super_4"), 1);
    EXPECT_EQ(Spawner().Combo, 3) << "a used landing keeps the combo";
    // The two waits bracket the second: still visible after 0.95 s, gone after 1.10 s in all.
    harness_->RunSeconds(0.95f);
    EXPECT_FALSE(Vanished(shotNode));
    harness_->RunSeconds(0.15f);
    EXPECT_TRUE(Vanished(shotNode));
    EXPECT_FALSE(At(0, 0)->isRemove);
}

TEST_F(Match, AColourCopyShotClearsTheCopiedColourOverTheLowestTwelveRows) {
    // A column of C from row 0 to 12 holds the copied colour at row 13; row 0 also
    // holds one, out of reach.
    std::string items;
    for (int r = 0; r <= 12; ++r) items += Item("C", r, 0) + ",";
    items += Item("A", 13, 0) + "," + Item("A", 0, 5) + "," + Item("A", 12, 4);
    // The closed door lies on a bubble of the copied colour that is within reach, so only the door
    // can explain why it stays.
    Build(items, Item("Men", 12, 4));
    const std::string a = At(13, 0)->mBubbleData.key;
    BubbleObj* far = At(0, 5);
    BubbleObj* low = At(13, 0);
    BubbleObj* behindDoor = At(12, 4);
    BubbleObj* shot = Land("JL", 14, 0, a);
    const eng::Ref<Node> shotNode = shot->node(), lowNode = low->node();

    EXPECT_TRUE(low->isRemove && low->isRemoveByJingling);
    EXPECT_TRUE(low->fx_mofa_elf_selectObj) << "the copy marks what it clears";
    EXPECT_FALSE(far->isRemove);
    EXPECT_FALSE(behindDoor->isRemove);
    EXPECT_TRUE(shot->isRemove);
    // Both scores are already there before any frame runs, although the bubbles stay visible for
    // about a second more.
    EXPECT_EQ(calls.scores, (std::vector<int>{250, 250})) << "the shot and the cleared bubble score once each";
    harness_->RunSeconds(0.5f);
    EXPECT_FALSE(Vanished(shotNode)) << "the first child in layer order did not match, so the shot waits a second";
    EXPECT_FALSE(Vanished(lowNode));
    // Brings the total to 1.1 s, just past the one-second wait.
    harness_->RunSeconds(0.6f);
    EXPECT_TRUE(Vanished(shotNode) && Vanished(lowNode));
    EXPECT_EQ(Played("b_boom"), 0) << "the copy pops its bubbles without the pop sound";
}

// ---------------------------------------------------------------- through a real shot

class MatchShot : public ShotFixture {};

TEST_F(MatchShot, AShotFiredStraightUpCompletesAGroupThatPopsAndLeavesTheBoard) {
    // Straight up from the middle the shot stops under (0, 5) in (1, 4), which also touches (1, 3).
    Build(Item("C", 0, 3) + "," + Item("ST", 0, 5) + "," + Item("ST", 1, 3), "ST");
    Node* shot = Shooter()->node();
    const eng::Ref<Node> group[3] = {shot, At(0, 5)->node(), At(1, 3)->node()};
    Shoot(Toward({0, 1, 0}));
    ASSERT_TRUE(Landed());
    // Everything below depends on this cell, so a shot that stops elsewhere ends the test here and
    // not in a misleading failure about the group.
    ASSERT_EQ(shot->GetComponent<BubbleObj>()->mBubbleData.row, 1);
    ASSERT_EQ(shot->GetComponent<BubbleObj>()->mBubbleData.col, 4);

    // Waiting for the landing runs frames, so a bubble of the group may already be destroyed; an
    // empty Ref counts as removed.
    for (const eng::Ref<Node>& n : group) EXPECT_TRUE(!n || n->GetComponent<BubbleObj>()->isRemove);
    EXPECT_EQ(Spawner().Combo, 1);
    EXPECT_TRUE(harness_->RunUntil([&] { return !group[0] && !group[1] && !group[2]; }, 2)) << "the group has popped";
    harness_->RunFrames(2);
    EXPECT_EQ(Spawner().RemoveParent->ChildCount(), 0);
    // The landing sets this flag and the fall check clears it, so false after these frames shows
    // that the step after the match was reached.
    EXPECT_FALSE(RemoveController::Instance->isFallBubbleCheck) << "the fall check has run";
    EXPECT_TRUE(At(0, 3)) << "the bubble beside the group stays";
}

}  // namespace
