/*
 * Checks what the power bubbles do to the board around them: which cells they clear, how long
 * after the removal, and what sounds, scores, scroller pauses, boss damage and task counts come
 * with it. A test lays out a board from a string of items, calls RemoveBubble on the power or
 * lands a shot beside it, then steps the game frame by frame and compares what happened with fixed
 * delays. Build has to come first, because the cell lookups and the recorded calls refer to the
 * board it made. The later tests turn to the camera shake and to the figures attached to elf and
 * boss bubbles.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "level/match/MatchFixture.h"
#include "data/UserManager.h"
#include "engine/Engine.h"
#include "engine/Render.h"
#include "engine/Resources.h"
#include "engine/SkeletonAnimation.h"
#include "level/board/MapMoveSpawner.h"

using eng::Node;

namespace {

// Adds the extra power kinds to the match fixture, along with a filled board and a stopwatch for
// vanishing bubbles. It has no TearDown of its own, so a test that changes a singleton flag puts
// it back itself.
class Powers : public MatchFixture {
protected:
    void SetUp() override {
        MatchFixture::SetUp();
        // The assignment replaces the whole table, so the shared kinds are joined in front of the
        // five extra rows. It follows the base SetUp so that the base cannot overwrite it.
        DataManager::Instance().dBubble = DataManager::ParseTable("Bubble", std::string(kMatchKinds) +
                                                                                 "BING,7,12,12,1,0,0,\n"
                                                                                 "MU,7,12,13,1,0,0,\n"
                                                                                 "LAS,23,12,32,1,0,0,\n"
                                                                                 "BB,17,14,20,1,0,0,\n"
                                                                                 "BJX,24,22,101,1,1,2,\n");
    }

    // Rows 0..last filled with "C" around the power of kind `power` at `at`
    // and any bubbles of kind `other` at `others`.
    static std::string Board(int last, const std::string& power, GridPos at, const std::string& other = "",
                             const std::vector<GridPos>& others = {}) {
        // The power is written first and without a comma, so each later item can simply be
        // prefixed with one.
        std::string items = Item(power, at.row, at.col);
        for (int r = 0; r <= last; ++r) {
            // Odd rows are shifted by half a bubble and hold 10 cells, even rows 11. The same
            // expression sets the column limit wherever a test walks whole rows.
            for (int c = 0; c < (r % 2 ? 10 : 11); ++c) {
                const GridPos p{r, c};
                // The power already has its item; without the skip its cell would be listed twice.
                if (p == at) continue;
                // Only cells inside rows 0 to `last` are looked up here, so an entry of `others`
                // outside them, or equal to `at`, has no effect.
                const bool special = std::find(others.begin(), others.end(), p) != others.end();
                items += "," + Item(special ? other : "C", r, c);
            }
        }
        return items;
    }

    // Removes the bubble at `at` and records, from that moment, when each
    // watched cell's bubble vanished (-1: it did not within `seconds`).
    std::map<std::pair<int, int>, double> RemoveAndWatch(GridPos at, const std::vector<GridPos>& watched, float seconds) {
        // The bubbles themselves are held, not their cells, and are taken before the removal.
        // Reading the array afterwards would tell what is in the cell by then, not what became of
        // this bubble.
        std::map<std::pair<int, int>, eng::Ref<Node>> nodes;
        std::map<std::pair<int, int>, double> when;
        for (const GridPos& p : watched) {
            nodes[{p.row, p.col}] = Spawner().BubbleArray[p.row][p.col];
            when[{p.row, p.col}] = -1;
        }
        // The cell must hold a bubble, as the pointer is used unchecked. The clock starts after
        // the call, so anything that goes during the call itself is recorded at the first step.
        At(at.row, at.col)->RemoveBubble(false, 0, false, true);
        const double start = eng::Time::time;
        while (eng::Time::time - start < seconds) {
            harness_->Step();
            // The first frame on which a bubble is found gone is kept. A 0.5 s wait is therefore
            // seen on the frame that reaches or passes 0.5, which is why callers compare with
            // Tolerance().
            for (auto& [cell, n] : nodes)
                if (when[cell] < 0 && Vanished(n)) when[cell] = eng::Time::time - start;
        }
        return when;
    }

    // Waits land on frame steps.
    double Tolerance() const { return 2.5 * harness_->frameTime(); }

    // Runs until "-Remove" has emptied, or gives up after `seconds`.
    bool RemovalLayerEmpties(float seconds) {
        // Returns as soon as the layer is empty, so a generous limit costs time only when the test
        // is about to fail.
        return harness_->RunUntil([this] { return Removing() == 0; }, seconds);
    }
};

// ---------------------------------------------------------------- fire

TEST_F(Powers, FireClearsRingOneThenRingTwoAndEachTargetScoresWithoutItsOwnEnding) {
    // Stones in ring 1 would otherwise end with their own sound and effect.
    const std::vector<GridPos> ring1 = BubbleSpawner::GetAround(4, 4);
    // An inner cell has six neighbours. The count also guards the indexing of ring1[0] and
    // ring1[1] below.
    ASSERT_EQ(ring1.size(), 6u);
    Build(Board(7, "HUO", {4, 4}, "ST", {ring1[0], ring1[1]}));
    std::vector<GridPos> ring2;
    Spawner().GetAnimAllList(ring2, ring1, 4, 4);
    // Ring 2 around (4, 4) lies in rows 2 to 6, inside the filled rows 0 to 7, so all 6 + 12 = 18
    // targets exist. The score check below relies on that number.
    ASSERT_EQ(ring2.size(), 12u);
    std::vector<GridPos> watched = ring1;
    watched.insert(watched.end(), ring2.begin(), ring2.end());
    watched.push_back({1, 0});  // outside both rings

    const auto when = RemoveAndWatch({4, 4}, watched, 1.2f);
    for (const GridPos& p : ring1) EXPECT_NEAR(when.at({p.row, p.col}), 0.5, Tolerance()) << p.row << "," << p.col;
    for (const GridPos& p : ring2) EXPECT_NEAR(when.at({p.row, p.col}), 0.7, Tolerance()) << p.row << "," << p.col;
    EXPECT_LT(when.at({1, 0}), 0) << "beyond ring 2 nothing goes";

    EXPECT_EQ(Played("b_fire"), 1);
    // Two stones stood in ring 1, so a count of zero shows that the fire removed them without
    // their own ending.
    EXPECT_EQ(Played("b_stone"), 0);
    // The fire bubble's own 250, then 250 for every target (m = 1).
    EXPECT_EQ(calls.scores, std::vector<int>(1 + 18, 250));
    ASSERT_TRUE(MapMoveSpawner::Instance);
    EXPECT_FLOAT_EQ(MapMoveSpawner::Instance->delayTime, 1.52f);
    EXPECT_TRUE(RemovalLayerEmpties(2));
}

TEST_F(Powers, AShotTouchingAFireBubbleSetsItOff) {
    Build(Board(3, "HUO", {3, 4}));
    std::map<std::pair<int, int>, eng::Ref<Node>> ring1;
    for (const GridPos& p : BubbleSpawner::GetAround(3, 4))
        if (p.row <= 3) ring1[{p.row, p.col}] = Spawner().BubbleArray[p.row][p.col];
    // The fire sits in the lowest filled row: two neighbours beside it and two above exist, while
    // the two in row 4 are empty. One of those empty cells takes the shot.
    ASSERT_EQ(ring1.size(), 4u);
    Land(Rot("A"), 4, 4);
    // The two checks bracket the 0.5 s delay of ring 1: at 0.45 s nothing may be gone, at about
    // 0.55 s all four must be.
    harness_->RunSeconds(0.45f);
    for (const auto& [cell, n] : ring1) EXPECT_FALSE(Vanished(n)) << cell.first << "," << cell.second;
    harness_->RunSeconds(0.1f);
    for (const auto& [cell, n] : ring1) EXPECT_TRUE(Vanished(n)) << cell.first << "," << cell.second;
    EXPECT_EQ(Played("b_fire"), 1);
}

// ---------------------------------------------------------------- lightning

TEST_F(Powers, LightningClearsItsOwnRowOnly) {
    struct Case {
        int row;
        int columns;
    };
    // One odd and one even row, because their widths differ and the effect has to reach both ends
    // of either.
    for (const Case c : {Case{3, 10}, Case{4, 11}}) {
        Build(Board(6, "DIAN", {c.row, 5}));
        std::vector<GridPos> watched;
        // The rows directly above and below are watched too, to show that the effect does not
        // spill over. The power's own cell is left out, since it goes by the removal itself.
        for (int r = c.row - 1; r <= c.row + 1; ++r)
            for (int col = 0; col < (r % 2 ? 10 : 11); ++col)
                if (!(r == c.row && col == 5)) watched.push_back({r, col});
        // Before the rows below drop.
        const auto when = RemoveAndWatch({c.row, 5}, watched, 0.6f);
        int cleared = 0;
        for (const GridPos& p : watched) {
            if (p.row == c.row) {
                EXPECT_NEAR(when.at({p.row, p.col}), 0.5, Tolerance()) << "row " << c.row << " col " << p.col;
                ++cleared;
            } else {
                EXPECT_LT(when.at({p.row, p.col}), 0) << "row " << p.row << " is left alone";
            }
        }
        // The loop counted the watched cells of the row, and the power's own cell makes up the
        // rest: 9 + 1 = 10 in row 3, 10 + 1 = 11 in row 4.
        EXPECT_EQ(cleared + 1, c.columns);
        // One on the second pass as well, so this also depends on Build starting the sound record
        // afresh.
        EXPECT_EQ(Played("b_lightning"), 1);
        EXPECT_TRUE(RemovalLayerEmpties(2));
    }
}

// ---------------------------------------------------------------- ice

TEST_F(Powers, IceLeavesTheGroupThatSetItOffToTheGroup) {
    Build(Board(5, "BING", {3, 4}));
    const std::vector<GridPos> ring1 = BubbleSpawner::GetAround(3, 4);
    // The first two neighbours belong to the group being removed.
    At(ring1[0].row, ring1[0].col)->isReadyRemove = true;
    // Setting the flag by hand puts the bubble in the state of a group waiting to be removed,
    // without playing out a match.
    At(ring1[1].row, ring1[1].col)->isReadyRemove = true;
    const auto when = RemoveAndWatch({3, 4}, ring1, 1.0f);
    // Still -1 means the ice did not take the bubble; no real group removal is running here that
    // could do it instead.
    EXPECT_LT(when.at({ring1[0].row, ring1[0].col}), 0);
    EXPECT_LT(when.at({ring1[1].row, ring1[1].col}), 0);
    EXPECT_FALSE(At(ring1[0].row, ring1[0].col)->isRemoveByBing);
    // The remaining four neighbours, from index 2 on, are the ice's own targets.
    for (std::size_t i = 2; i < ring1.size(); ++i) EXPECT_NEAR(when.at({ring1[i].row, ring1[i].col}), 0.7, Tolerance());
    EXPECT_EQ(Played("b_bingshuang"), 1);
    EXPECT_TRUE(RemovalLayerEmpties(2));
}

// ---------------------------------------------------------------- wood

TEST_F(Powers, WoodClearsItsBandUpwardsAndStopsAtTheTopRow) {
    struct Case {
        GridPos at;
        std::vector<GridPos> row1;  // j = 1: 0.2 s
        std::vector<GridPos> row2;  // j = 2: 0.4 s
    };
    // The middle and both ends of row 2. From (2, 4) the band touches (1, 3) and (1, 4), then (0,
    // 4). From (2, 0) the left cell of row 1 would be column -1, and from (2, 10) the right one
    // would be column 10, which an odd row lacks, so one cell remains in each.
    for (const Case& c : {Case{{2, 4}, {{1, 3}, {1, 4}}, {{0, 4}}}, Case{{2, 0}, {{1, 0}}, {{0, 0}}},
                          Case{{2, 10}, {{1, 9}}, {{0, 10}}}}) {
        Build(Board(3, "MU", c.at));
        // Every cell above the wood is watched, not just the band, so a band that is too wide
        // fails too.
        std::vector<GridPos> watched;
        for (int r = 0; r <= 1; ++r)
            for (int col = 0; col < (r % 2 ? 10 : 11); ++col) watched.push_back({r, col});
        const auto when = RemoveAndWatch(c.at, watched, 1.0f);
        for (const GridPos& p : watched) {
            const bool in1 = std::find(c.row1.begin(), c.row1.end(), p) != c.row1.end();
            const bool in2 = std::find(c.row2.begin(), c.row2.end(), p) != c.row2.end();
            const double w = when.at({p.row, p.col});
            if (in1)
                EXPECT_NEAR(w, 0.2, Tolerance()) << p.row << "," << p.col;
            else if (in2)
                EXPECT_NEAR(w, 0.4, Tolerance()) << p.row << "," << p.col;
            else
                EXPECT_LT(w, 0) << p.row << "," << p.col;
        }
        EXPECT_EQ(Played("b_wood"), 1);
        EXPECT_TRUE(RemovalLayerEmpties(2));
    }
}

// ---------------------------------------------------------------- dispatch

struct DispatchCase {
    // Becomes the suffix of the generated test name, so it must be unique and contain only
    // letters, digits and underscores.
    const char* name;
    // The kind placed at (4, 4). With no marks it alone decides the effect.
    const char* kind;
    // Pointers to the flags of BubbleObj that are set before the removal, so a case can name any
    // set of them as data.
    std::vector<bool BubbleObj::*> marks;
    std::vector<std::string> sounds;  // the power sounds, in order
    float view;                       // the scroller's pause, 0 when untouched
};

// Powers is already a gtest fixture, so the parameter comes from WithParamInterface; TestWithParam
// would bring in a second Test base.
class PowersDispatch : public Powers, public ::testing::WithParamInterface<DispatchCase> {};

TEST_P(PowersDispatch, EachMarkSetOrKindRunsItsEffectsAndTheBubbleLeavesTheRemovalLayer) {
    const DispatchCase& c = GetParam();
    Build(Board(6, c.kind, {4, 4}));
    BubbleObj* b = At(4, 4);
    for (bool BubbleObj::*m : c.marks) b->*m = true;
    // Clears any pause left from before, so that a case without an effect can expect exactly 0.
    if (MapMoveSpawner* view = MapMoveSpawner::Instance.get()) view->delayTime = 0;
    // The count lives in a singleton and can carry over from earlier tests, so only its growth is
    // compared.
    const int gang2 = UserManager::Instance().GetTaskCount("Gang2Skill");
    b->RemoveBubble(false, 0, false, true);
    // Longer than the longest total in the table, 2.72 s, so the second power of a pair has
    // started too.
    harness_->RunSeconds(3.0f);
    // Only the power sounds are kept, in the order played; other sounds of the removal would upset
    // the comparison.
    std::vector<std::string> powerSounds;
    for (const std::string& s : calls.sounds)
        if (s == "b_fire" || s == "b_lightning" || s == "b_bingshuang" || s == "b_wood" || s == "sfx_laser" || s == "item_boom")
            powerSounds.push_back(s);
    EXPECT_EQ(powerSounds, c.sounds);
    ASSERT_TRUE(MapMoveSpawner::Instance);
    EXPECT_FLOAT_EQ(MapMoveSpawner::Instance->delayTime, c.view);
    // Two or more marks count as one use of a combination, a single mark or none as no use.
    EXPECT_EQ(UserManager::Instance().GetTaskCount("Gang2Skill") - gang2, c.marks.size() >= 2 ? 1 : 0);
    EXPECT_TRUE(RemovalLayerEmpties(3));
}

using B = BubbleObj;
// The pause of a pair is the sum of its parts: fire and wood 1.52 + 1.2 = 2.72, ice and lightning
// 1.44 + 0.733 = 2.173. Fire with ice is the exception and runs as fire alone, 1.52. The sounds
// give the order, which does not follow that of the marks: ice precedes lightning, and wood comes
// last. A single mark works only on its own kind, while a pair such as wood and lightning runs on
// a fire bubble.
INSTANTIATE_TEST_SUITE_P(
    Marks, PowersDispatch,
    ::testing::Values(DispatchCase{"fire", "HUO", {}, {"b_fire"}, 1.52f},
                      DispatchCase{"lightning", "DIAN", {}, {"b_lightning"}, 0.733f},
                      DispatchCase{"ice", "BING", {}, {"b_bingshuang"}, 1.44f},
                      DispatchCase{"wood", "MU", {}, {"b_wood"}, 1.2f},
                      DispatchCase{"laser", "LAS", {}, {"sfx_laser"}, 1.16f},
                      DispatchCase{"bomb", "BB", {&B::skillzhadan}, {"item_boom"}, 0.6f},
                      DispatchCase{"bombMarkOnWrongKind", "HUO", {&B::skillzhadan}, {}, 0},
                      DispatchCase{"fireMark", "HUO", {&B::skillhuo}, {"b_fire"}, 1.52f},
                      DispatchCase{"markOnWrongKind", "A", {&B::skilldian}, {}, 0},
                      DispatchCase{"fireAndIceIsFire", "HUO", {&B::skillhuo, &B::skillbing}, {"b_fire"}, 1.52f},
                      DispatchCase{"fireAndWood", "HUO", {&B::skillhuo, &B::skillmu}, {"b_fire", "b_wood"}, 2.72f},
                      DispatchCase{"fireAndLightning", "HUO", {&B::skillhuo, &B::skilldian}, {"b_fire", "b_lightning"}, 2.253f},
                      DispatchCase{"woodAndLightning", "HUO", {&B::skillmu, &B::skilldian}, {"b_lightning", "b_wood"}, 1.933f},
                      DispatchCase{"lightningAndIce", "HUO", {&B::skilldian, &B::skillbing}, {"b_bingshuang", "b_lightning"}, 2.173f},
                      DispatchCase{"woodAndIce", "HUO", {&B::skillmu, &B::skillbing}, {"b_bingshuang", "b_wood"}, 2.64f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Powers, ACombinationRunsItsSecondPowerOnceTheFirstEffectHasPlayed) {
    Build(Board(6, "HUO", {4, 4}));
    BubbleObj* b = At(4, 4);
    b->skilldian = true;
    b->skillbing = true;
    // Ice first (1.44 s) on ring 1, then lightning on row 4.
    const auto when = RemoveAndWatch({4, 4}, {{4, 0}, {4, 3}}, 2.5f);
    // (4, 3) lies both in ring 1 and in row 4, so it reveals the order: lightning first would have
    // taken it at 0.5 s. (4, 0) is outside the ring and can only go with the lightning.
    EXPECT_NEAR(when.at({4, 3}), 0.7, Tolerance()) << "ring 1 by the ice";
    // Two waits in a row, each rounded up to a frame.
    EXPECT_NEAR(when.at({4, 0}), 1.44 + 0.5, 2 * Tolerance()) << "the row by the lightning after the ice";
}

// ---------------------------------------------------------------- sweeps

TEST_F(Powers, AFourMarkSweepClearsFromTheLowestRowUpToElevenAboveInAWaveFromTheBottom) {
    // Two columns are enough to time the rows, and 31 rows leave some both above and below the
    // reach of a sweep from row 20.
    std::string items;
    for (int r = 0; r <= 30; ++r) {
        Add(items, Item("C", r, 0));
        Add(items, Item("C", r, 1));
    }
    Build(items + "," + Item("HUO", 20, 4));
    BubbleObj* b = At(20, 4);
    for (bool BubbleObj::*m : {&B::skillhuo, &B::skillmu, &B::skilldian, &B::skillbing}) b->*m = true;
    const int skill4 = UserManager::Instance().GetTaskCount1("Skill4");

    // Each reference turns null once its node is destroyed, which is what the loop below looks
    // for.
    std::vector<eng::Ref<Node>> col0;
    for (int r = 0; r <= 30; ++r) col0.push_back(Spawner().BubbleArray[r][0]);
    std::vector<double> gone(31, -1);
    b->RemoveBubble(false, 0, false, true);
    const double start = eng::Time::time;
    while (eng::Time::time - start < 5) {
        harness_->Step();
        for (int r = 0; r <= 30; ++r)
            if (gone[r] < 0 && !col0[r]) gone[r] = eng::Time::time - start;
    }
    // The reach is 20 - 11 = 9, so rows 9 to 30 go and rows 0 to 8 keep the initial -1.
    for (int r = 0; r <= 8; ++r) EXPECT_LT(gone[r], 0) << "row " << r << " is above the sweep";
    // Asserted before the order is compared, because a row that never went would hold -1 and pass
    // as the earliest.
    for (int r = 9; r <= 30; ++r) ASSERT_GE(gone[r], 0) << "row " << r;
    // Strictly less, so neighbouring rows must go on different frames, the lower one first.
    for (int r = 30; r > 9; --r) EXPECT_LT(gone[r], gone[r - 1]) << "row " << r << " goes before row " << r - 1;
    // The lowest row: 0.5 s delay, 1 s wait, the ball effect's 1.3 s, then one wave step.
    EXPECT_NEAR(gone[30], 0.5 + 1 + 1.3 + 0.05, 3 * Tolerance());
    EXPECT_EQ(Played("skill_super_2"), 1);
    EXPECT_EQ(UserManager::Instance().GetTaskCount1("Skill4") - skill4, 1);
    EXPECT_TRUE(RemovalLayerEmpties(3));
}

TEST_F(Powers, AThreeMarkSweepClearsThreeRowsEitherSide) {
    // Row 9 is the last one and exactly three below the power, so both borders of the sweep, rows
    // 3 and 9, are on the board.
    Build(Board(9, "HUO", {6, 4}));
    BubbleObj* b = At(6, 4);
    for (bool BubbleObj::*m : {&B::skillhuo, &B::skillmu, &B::skilldian}) b->*m = true;
    // (2, 0) is the first row out of reach; (3, 0) and (9, 9) are at opposite borders. Both are
    // expected at the same time, unlike the wave of the four-mark sweep.
    const auto when = RemoveAndWatch({6, 4}, {{2, 0}, {3, 0}, {9, 9}}, 2.5f);
    EXPECT_LT(when.at({2, 0}), 0);
    // 0.5 s delay, then the ball effect's 1.3 s.
    EXPECT_NEAR(when.at({3, 0}), 1.8, Tolerance());
    EXPECT_NEAR(when.at({9, 9}), 1.8, Tolerance());
    EXPECT_EQ(Played("skill_super_1"), 1);
    EXPECT_TRUE(RemovalLayerEmpties(4));
}

// ---------------------------------------------------------------- the boss

TEST_F(Powers, AnEffectHitsOnlyTheFirstBossBodyItMeetsAndTheLaserNone) {
    struct Case {
        const char* kind;
        std::vector<GridPos> bosses;
        std::size_t hits;
    };
    // Each board has two bodies. For fire and ice both touch the power, for lightning they stand
    // at the two ends of its row, and still only one direct hit may be counted. The laser must
    // deal none.
    for (const Case& c : {Case{"HUO", {{3, 4}, {5, 4}}, 1}, Case{"DIAN", {{4, 0}, {4, 10}}, 1}, Case{"MU", {{3, 4}, {1, 4}}, 1},
                          Case{"BING", {{3, 4}, {5, 4}}, 1}, Case{"LAS", {{3, 4}, {5, 4}}, 0}}) {
        Build(Board(6, c.kind, {4, 4}, "HBoss", c.bosses));
        At(4, 4)->RemoveBubble(false, 0, false, true);
        harness_->RunSeconds(2.0f);
        // Direct hits deal 5; the bubbles the effect clears next to the body splash it with 2 each.
        EXPECT_EQ(static_cast<std::size_t>(std::count(calls.hp.begin(), calls.hp.end(), 5)), c.hits) << c.kind;
        for (const GridPos& p : c.bosses) EXPECT_TRUE(At(p.row, p.col)) << c.kind << ": the boss body stays";
    }
}

// ---------------------------------------------------------------- the laser's shake

TEST_F(Powers, TheLaserShakesTheCameraAndItComesBackToRest) {
    Build(Board(6, "LAS", {4, 4}));
    ASSERT_TRUE(eng::Camera::main);
    Node* cam = eng::Camera::main->node();
    harness_->RunSeconds(3.0f);  // the opening scroll settles
    // Taken only after the scroll has settled; otherwise the camera's own travel would be measured
    // as shake.
    const eng::Vec3 rest = cam->localPosition();
    At(4, 4)->RemoveBubble(false, 0, false, true);
    float moved = 0;
    for (int f = 0; f < 20; ++f) {
        harness_->Step();
        const eng::Vec3 p = cam->localPosition();
        // Keeps the largest offset seen on either axis over the 20 frames.
        moved = std::max({moved, std::abs(p.x - rest.x), std::abs(p.y - rest.y)});
        EXPECT_FLOAT_EQ(p.z, rest.z) << "the shake stays in the plane";
    }
    // The lower bound proves that there was a shake at all; the upper one limits it to 0.3 on each
    // axis, with a little room for float rounding.
    EXPECT_GT(moved, 0.01f);
    EXPECT_LE(moved, 0.3f + 1e-4f);
    harness_->RunSeconds(0.5f);
    EXPECT_NEAR(cam->localPosition().x, rest.x, 1e-4);
}

// ---------------------------------------------------------------- elves and the boss figure

eng::SkeletonAnimation* Skeleton(const eng::Ref<Node>& n) { return n ? n->GetComponentInChildren<eng::SkeletonAnimation>(true) : nullptr; }

TEST_F(Powers, KindsShowTheirElfOrBossFigureAndABigElfKeepsShaking) {
    Build(Item("AJ", 0, 0) + "," + Item("BJX", 0, 2) + "," + Item("HBoss", 0, 4) + "," + Item("C", 0, 6));
    BubbleObj* small = At(0, 0);
    ASSERT_TRUE(small->fx_elfinObj);
    EXPECT_EQ(small->fx_elfinObj->parent(), small->node());
    // The negative z is part of the expected placement: the elf sits centred on its bubble but at
    // a different depth.
    EXPECT_EQ(small->fx_elfinObj->localPosition(), (eng::Vec3{0, 0, -10}));
    EXPECT_FALSE(At(0, 6)->fx_elfinObj);
    EXPECT_FALSE(At(0, 6)->fx_bigElfObj);

    BubbleObj* big = At(0, 2);
    ASSERT_TRUE(big->fx_bigElfObj);
    EXPECT_EQ(big->fx_bigElfObj->parent(), big->node());
    eng::SkeletonAnimation* sk = Skeleton(big->fx_bigElfObj);
    ASSERT_TRUE(sk);
    EXPECT_EQ(sk->CurrentAnimation(0), "elf_shake");
    harness_->RunSeconds(2.5f);  // past the end of one shake
    // Together with the loop check below, this shows that the animation is started again each time
    // rather than set to repeat.
    EXPECT_EQ(sk->CurrentAnimation(0), "elf_shake");
    ASSERT_TRUE(sk->GetCurrent(0));
    EXPECT_FALSE(sk->GetCurrent(0)->loop) << "each shake plays once and starts the next";

    // The figure is kept by the spawner, not by the bubble, but hangs on the node of the body
    // cell.
    ASSERT_TRUE(Spawner().Bossobj);
    EXPECT_EQ(Spawner().Bossobj->parent(), At(0, 4)->node());
    EXPECT_EQ(Spawner().Bossobj->name, BubbleObj::fx_BossHuangChong);
}

TEST_F(Powers, OnABossLevelTheBossFigureIdlesBetweenItsOtherAnimations) {
    Build(Item("HBoss", 0, 4) + "," + Item("C", 0, 6));
    // Set after Build, so only the animation calls below see a boss level, not the building of the
    // board.
    LevelManager::Instance().bBossHuang = true;
    BubbleObj* boss = At(0, 4);
    eng::SkeletonAnimation* sk = Skeleton(Spawner().Bossobj);
    ASSERT_TRUE(sk);
    // The last argument marks a call as the boss's own. On a boss level a call with false is
    // ignored, as the next "hit" shows by leaving "idle" running.
    boss->SwitchAniMax(Spawner().Bossobj.get(), "idle", true);
    EXPECT_TRUE(sk->GetCurrent(0)->loop);
    boss->SwitchAniMax(Spawner().Bossobj.get(), "hit", false);
    EXPECT_EQ(sk->CurrentAnimation(0), "idle") << "only the boss's own calls reach it on a boss level";
    boss->SwitchAniMax(Spawner().Bossobj.get(), "hit", true);
    EXPECT_EQ(sk->CurrentAnimation(0), "hit");
    // Long enough for "hit" to finish, after which the looping "idle" must have returned without
    // another call.
    harness_->RunSeconds(0.8f);
    EXPECT_EQ(sk->CurrentAnimation(0), "idle");
    EXPECT_TRUE(sk->GetCurrent(0)->loop);
    boss->SwitchAniMax(nullptr, "hit", true);  // no figure: nothing
    // The flag belongs to a singleton and would otherwise carry over into the tests that follow.
    LevelManager::Instance().bBossHuang = false;
}

TEST_F(Powers, AnElfLeavesWithItsPartingEffectAtItsCell) {
    Build(Item("AJ", 0, 0) + "," + Item("C", 0, 6));
    // A plain stand-in for the look, which may end itself sooner.
    for (const char* tpl : {BubbleObj::fx_bigElf_remove, BubbleObj::fx_elfin_remove})
        eng::Resources::RegisterTemplate(tpl, [tpl](Node* p) { return Node::Create(tpl, p); });
    BubbleObj* elf = At(0, 0);
    // The effect is added two levels above the elf's node, not under the elf, so it can outlast
    // the bubble.
    Node* under = elf->node()->parent()->parent();
    const int before = under->ChildCount();
    elf->FXELFIN(true);
    ASSERT_EQ(under->ChildCount(), before + 1);
    // A new child is appended, so the old count is its index. The reference turns null when the
    // effect is destroyed, which the last check uses.
    const eng::Ref<Node> fx = under->Child(before);
    EXPECT_EQ(fx->name, BubbleObj::fx_bigElf_remove);
    const eng::Vec3 anchor = Spawner().GetSquare(0, 0)->position();
    // The position comes from the square of the cell rather than from the bubble, with a depth of
    // its own.
    EXPECT_EQ(fx->position(), (eng::Vec3{anchor.x, anchor.y, -20}));
    // Checked at 1.4 s and at 1.6 s, so the effect has to end itself between the two.
    harness_->RunSeconds(1.4f);
    EXPECT_TRUE(fx);
    harness_->RunSeconds(0.2f);
    EXPECT_FALSE(fx);
}

}  // namespace
