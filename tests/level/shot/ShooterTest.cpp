#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "level/shot/ShotFixture.h"
#include "level/match/RemoveController.h"

using eng::Node;
using eng::Vec2;
using eng::Vec3;

namespace {

class Shooting : public ShotFixture {
protected:
    // Fires at a screen point and lets the shot land; the shot's record then holds its cell.
    void FireAndLand(Vec2 screen) {
        Shoot(screen);
        ASSERT_TRUE(Shooter()->move) << "the release did not fire";
        ASSERT_TRUE(Landed()) << "the shot did not land";
    }

    // The shot has been filed into the board in its landing cell.
    void ExpectFiledAt(Node* shot, GridPos cell) {
        ASSERT_NE(shot, nullptr);
        const BubbleObj* b = shot->GetComponent<BubbleObj>();
        EXPECT_EQ(b->mBubbleData.row, cell.row);
        EXPECT_EQ(b->mBubbleData.col, cell.col);
        EXPECT_EQ(Spawner().BubbleArray[cell.row][cell.col].get(), shot);
        EXPECT_EQ(shot->parent(), Spawner().BallParent.get());
    }
};

float Distance(Vec3 a, Vec2 b) { return Vec2::Distance(a.xy(), b); }

// ---------------------------------------------------------------- landing cells

TEST_F(Shooting, StraightUpShotsLandBelowTheBubbleTheyTouch) {
    struct Case {
        const char* name;
        std::string bubbles;
        float launcherX;  // straight under the bubble
        GridPos touched, landing;
    };
    const std::vector<Case> cases = {
        // An even row's lower-left neighbour is one column to the left...
        {"even row", Items({Item("ST", 0, 5)}), 0, {0, 5}, {1, 4}},
        // ...an odd row's is in the same column.
        {"odd row", Items({Item("ST", 0, 4), Item("ST", 1, 4)}), -0.32f, {1, 4}, {2, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build(c.bubbles, "A", c.launcherX);
        Node* shot = Shooter()->node();
        Node* next = Spawner().ready_2.get();
        const Vec2 up = Toward({0, 1, 0});
        EXPECT_NEAR(AimAt(up).x, 0, 1e-4);

        FireAndLand(up);
        EXPECT_EQ((GridPos{Shooter()->_row, Shooter()->_col}), c.touched);
        EXPECT_EQ((GridPos{Shooter()->row, Shooter()->col}), c.landing);
        ExpectFiledAt(shot, c.landing);
        // It stopped at contact, two radii from the bubble it touched, straight below it.
        const float gap = Distance(shot->position(), Cell(c.touched.row, c.touched.col));
        EXPECT_LE(gap, 0.64f);
        EXPECT_GT(gap, 0.62f);
        EXPECT_NEAR(shot->position().x, c.launcherX, 1e-3);
        // One move spent and the next bubble brought forward.
        EXPECT_EQ(LevelManager::Instance().iBubbleCount, 19);
        EXPECT_EQ(Spawner().ready_1.get(), next);

        // The landing ripple settles it into its cell.
        harness_->RunSeconds(0.5f);
        const Vec2 cell = Cell(c.landing.row, c.landing.col);
        EXPECT_NEAR(shot->position().x, cell.x, 1e-4);
        EXPECT_NEAR(shot->position().y, cell.y, 1e-4);
        EXPECT_NEAR(shot->position().z, -10, 1e-4);
    }
}

TEST_F(Shooting, AtTheWallsTheCellBelowIsTheOneThatExists) {
    struct Case {
        const char* name;
        GridPos touched;
        float wallX;  // the wall the shot bounces off just below the bubble
        GridPos landing;
    };
    for (const Case& c : {
             // From the lower right at column 10: the lower-right cell of an odd row does not exist.
             Case{"column 10", {0, 10}, 3.28f, {1, 9}},
             // From the lower left at column 0: the lower-left column would be -1.
             Case{"column 0", {0, 0}, -3.28f, {1, 0}},
         }) {
        SCOPED_TRACE(c.name);
        Build(Items({Item("ST", c.touched.row, c.touched.col)}));
        const Vec2 at = Cell(c.touched.row, c.touched.col);
        const Vec2 aim = Over({c.wallX, at.y - 0.45f});
        const ShotPath path = Shooter()->PredictPath(AimAt(aim));
        ASSERT_EQ(path.bounces.size(), 1u) << "the shot comes back off the wall";
        const float angle = ShotRules::ApproachAngle(path.before.xy(), at);
        if (c.wallX > 0) {
            EXPECT_GT(angle, 90);
            EXPECT_LT(angle, 150);
        } else {
            EXPECT_GE(angle, 30);
            EXPECT_LE(angle, 90);
        }

        Node* shot = Shooter()->node();
        FireAndLand(aim);
        EXPECT_EQ((GridPos{Shooter()->_row, Shooter()->_col}), c.touched);
        ExpectFiledAt(shot, c.landing);
    }
}

TEST_F(Shooting, OddRowWallBubblesAreTouchedFromTheGapBehindThem) {
    struct Case {
        const char* name;
        GridPos bubble;
        std::string holders;  // what keeps it on the board
        float gapAtWall;  // distance from the bubble where the path meets the wall
        bool wideReach;
    };
    for (const Case& c : {
             // Half a unit away, beyond x = -3.2: an odd row's wall bubble is touched there...
             Case{"odd row", {1, 0}, Item("ST", 0, 1), 0.5f, true},
             // ...an even row's only from 0.4 on, after the bounce.
             Case{"even row", {2, 0}, Items({Item("ST", 0, 1), Item("ST", 1, 0)}), 0.5f, false},
         }) {
        SCOPED_TRACE(c.name);
        Build(Items({c.holders, Item("ST", c.bubble.row, c.bubble.col)}));
        const Vec2 at = Cell(c.bubble.row, c.bubble.col);
        const float wall = -3.28f;
        const float below = std::sqrt(c.gapAtWall * c.gapAtWall - (at.x - wall) * (at.x - wall));
        FireAndLand(Over({wall, at.y - below}));

        EXPECT_EQ((GridPos{Shooter()->_row, Shooter()->_col}), c.bubble);
        const float gap = Vec2::Distance(Shooter()->oldmovepos2, at);
        EXPECT_LT(Shooter()->oldmovepos2.x, -3.2f);
        if (c.wideReach) {
            EXPECT_GE(gap, 0.4f);
            EXPECT_LT(gap, 0.6f);
        } else {
            EXPECT_LT(gap, 0.4f);
        }
    }
}

TEST_F(Shooting, AShotThatPassesTheTopRowLandsInTheNearestOpenTopCell) {
    Build(Items({Item("ST", 0, 0)}));
    Node* shot = Shooter()->node();
    // Crossing row 0's centre line at x = 1.0: column 7 (1.28) is nearer than column 6 (0.64).
    FireAndLand(Over({1.0f, Cell(0, 0).y}));
    EXPECT_EQ(Shooter()->_row, -1);
    EXPECT_EQ(Shooter()->_col, -1);
    ExpectFiledAt(shot, {0, 7});
    // The flight stopped at its last place below the centre line.
    EXPECT_LT(shot->position().y, Cell(0, 0).y);
    EXPECT_GT(shot->position().y, Cell(0, 0).y - 0.4f);
}

TEST_F(Shooting, AirBubblesAreFlownThroughBurstAndTheirCellIsFree) {
    // Straight up past an air bubble in the way and one in the landing cell.
    Build(Items({Item("ST", 0, 5), Item("G", 1, 4), Item("G", 2, 5)}));
    BubbleObj* inTheWay = At(2, 5);
    BubbleObj* inTheCell = At(1, 4);
    Node* shot = Shooter()->node();
    FireAndLand(Toward({0, 1, 0}));

    EXPECT_EQ((GridPos{Shooter()->_row, Shooter()->_col}), (GridPos{0, 5}));
    ExpectFiledAt(shot, {1, 4});
    for (BubbleObj* air : {inTheWay, inTheCell}) {
        EXPECT_TRUE(air->isRemove);
        EXPECT_EQ(air->node()->parent(), Spawner().RemoveParent.get());
    }
    EXPECT_EQ(Spawner().BubbleArray[2][5], nullptr);
}

TEST_F(Shooting, APathWithMoreThanFourBouncesStillLands) {
    Build(Items({Item("ST", 0, 0)}));
    // The flattest aim that fires climbs the ten units to the top row over five wall widths.
    const Vec2 flat = Toward({std::sqrt(1 - 0.31f * 0.31f), 0.31f, 0});
    const ShotPath path = Shooter()->PredictPath(AimAt(flat));
    ASSERT_TRUE(path.ended);
    EXPECT_EQ(path.bounces.size(), 5u);
    ASSERT_TRUE(path.landed);
    EXPECT_EQ(path.cell.row, 0);

    Node* shot = Shooter()->node();
    FireAndLand(flat);
    ExpectFiledAt(shot, path.cell);
}

TEST_F(Shooting, WithNoFreeCellBesideTheTouchedBubbleTheShotTakesTheNearestOneFurtherOut) {
    // The cells around (0, 5) hold bubbles the path does not see (they are off the
    // bubble layer), so neither the neighbour search nor the side rule finds room.
    // (0, 0) is where a shot without a cell would otherwise be filed.
    Build(Items({Item("ST", 0, 5), Item("ST", 0, 4), Item("ST", 0, 6), Item("ST", 1, 4), Item("ST", 1, 5), Item("ST", 0, 0)}));
    for (GridPos p : {GridPos{0, 4}, GridPos{0, 6}, GridPos{1, 4}, GridPos{1, 5}})
        At(p.row, p.col)->node()->SetParent(Spawner().TopBallFlyParent.get());
    Node* corner = Spawner().BubbleArray[0][0].get();

    const Vec2 up = Toward({0, 1, 0});
    const ShotPath path = Shooter()->PredictPath(AimAt(up));
    EXPECT_TRUE(path.fallback);
    Node* shot = Shooter()->node();
    FireAndLand(up);
    // The second ring's cell nearest to where the path touched.
    ExpectFiledAt(shot, {2, 5});
    EXPECT_EQ(Spawner().BubbleArray[0][0].get(), corner);
}

TEST_F(Shooting, AnAirBubbleInALandingCellOffTheFlightMakesRoomForTheShot) {
    // As above, with the second ring taken too but for (1, 3), which holds an air
    // bubble almost a unit beside the straight flight: the flight does not burst it.
    std::vector<GridPos> hidden = {{0, 4}, {0, 6}, {1, 4}, {1, 5}, {0, 3}, {0, 7}, {1, 6}, {2, 4}, {2, 5}, {2, 6}};
    std::string bubbles = Items({Item("ST", 0, 5), Item("G", 1, 3)});
    for (GridPos p : hidden) bubbles += "," + Item("ST", p.row, p.col);
    Build(bubbles);
    for (GridPos p : hidden) At(p.row, p.col)->node()->SetParent(Spawner().TopBallFlyParent.get());
    const eng::Ref<BubbleObj> air = At(1, 3);

    Node* shot = Shooter()->node();
    FireAndLand(Toward({0, 1, 0}));
    ExpectFiledAt(shot, {1, 3});
    EXPECT_TRUE(!air || air->isRemove);
}

TEST_F(Shooting, AFlightThatMissesItsTargetByAHairStopsWhereItCameClosest) {
    // The bubble stands 0.3 right of its cell, as a landing ripple leaves it for a
    // moment: the path straight up 0.35 right of it touches it, but the flight, which
    // aims for the cell, never comes within two radii of the cell's centre.
    Build(Items({Item("ST", 0, 5)}), "A", 0.65f);
    At(0, 5)->node()->SetPosition({0.3f, Cell(0, 5).y, -10});
    Node* shot = Shooter()->node();
    FireAndLand(Toward({0, 1, 0}));
    EXPECT_EQ((GridPos{Shooter()->_row, Shooter()->_col}), (GridPos{0, 5}));
    ExpectFiledAt(shot, {1, 5});
    EXPECT_LT(Distance(shot->position(), Cell(0, 5)), 0.64f + 0.2f);
}

// ---------------------------------------------------------------- the path without firing

TEST_F(Shooting, ThePredictedPathIsThePathTheFiredShotTakes) {
    const std::string board = Items({Item("ST", 0, 0), Item("ST", 0, 1), Item("ST", 0, 2), Item("ST", 0, 3), Item("ST", 0, 4),
                                     Item("ST", 0, 5), Item("ST", 0, 6), Item("ST", 0, 7), Item("ST", 0, 8), Item("ST", 0, 9),
                                     Item("ST", 0, 10), Item("ST", 1, 0), Item("ST", 1, 3), Item("G", 1, 5), Item("ST", 1, 6),
                                     Item("ST", 1, 9), Item("ST", 2, 3), Item("ST", 2, 7), Item("ST", 3, 3), Item("ST", 3, 7)});
    struct Case {
        const char* name;
        Vec3 aim;
    };
    for (const Case& c : {Case{"straight up", {0, 1, 0}}, Case{"up and right", {0.45f, 0.9f, 0}},
                          Case{"off the left wall", {-0.42f, 0.9f, 0}}, Case{"off the right wall, flat", {0.9f, 0.35f, 0}},
                          Case{"twice off the walls", {-0.85f, 0.5f, 0}}}) {
        SCOPED_TRACE(c.name);
        Build(board);
        const Vec2 screen = Toward(c.aim);
        const ShotPath path = Shooter()->PredictPath(AimAt(screen));
        ASSERT_TRUE(path.ended);
        ASSERT_TRUE(path.landed);
        Node* shot = Shooter()->node();
        FireAndLand(screen);
        EXPECT_EQ((GridPos{Shooter()->_row, Shooter()->_col}), path.touchedCell);
        EXPECT_EQ(Shooter()->oldmovepos2, path.end.xy());
        ExpectFiledAt(shot, path.cell);
    }
}

// ---------------------------------------------------------------- firing gates

TEST_F(Shooting, AReleaseFiresOnlyWhenEveryGateIsOpen) {
    struct Case {
        const char* name;
        std::function<Vec2()> release;
        std::function<void()> close;  // shuts the gate, or leaves it open
        bool fires;
    };
    auto up = [this] { return Toward({0, 1, 0}); };
    auto climbing = [this](float y) { return [this, y] { return Toward({std::sqrt(1 - y * y), y, 0}, 300); }; };
    auto at = [](float heightShare) { return [heightShare] { return Vec2{360, heightShare * eng::Screen::height}; }; };
    auto open = [] {};
    ReadyBubble::Hooks& hooks = ReadyBubble::hooks;
    const std::vector<Case> cases = {
        {"open", up, open, true},
        {"aim climbing 0.31", climbing(0.31f), open, true},
        {"aim climbing 0.29", climbing(0.29f), open, false},
        {"release at 94 % of the height", at(0.94f), open, true},
        {"release at 96 % of the height", at(0.96f), open, false},
        {"time stands still", up, [] { eng::Time::timeScale = 0; }, false},
        {"pause panel", up, [&] { hooks.Paused = [] { return true; }; }, false},
        {"a HUD window", up, [&] { hooks.HudWindowOpen = [] { return true; }; }, false},
        {"a booster being placed", up, [&] { hooks.BoosterPlacing = [] { return true; }; }, false},
        {"level not started", up, [&] { hooks.GameStarted = [] { return false; }; }, false},
        {"the tutorial holds the shot", up, [&] { hooks.GuideAllowsShot = [] { return false; }; }, false},
        {"the path finder walks", up, [&] { hooks.PathFinderBusy = [] { return true; }; }, false},
        {"held back", up, [this] { Shooter()->stopBall = true; }, false},
        {"no moves left", up, [] { LevelManager::Instance().iBubbleCount = 0; }, false},
        {"a removal still playing", up, [this] { Node::Create("popping", Spawner().RemoveParent.get()); }, false},
        {"the launcher turning", up, [this] { Spawner().isReadyMove = true; }, false},
        {"the launcher bar sliding in", up, [this] { Spawner().gameMove = true; }, false},
        // A scroll the player has already hurried once: holding the screen does not end it.
        {"the view scrolling", up, [] {
             MapMoveSpawner::Instance->isQuick = true;
             MapMoveSpawner::Instance->isMoveEnd = false;
         }, false},
        {"the boss changing", up, [] { RemoveController::Instance->bBoss3Change = true; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build(Items({Item("ST", 0, 5)}));
        const Vec2 point = c.release();
        c.close();
        const int moves = LevelManager::Instance().iBubbleCount;
        Shoot(point);
        harness_->RunFrames(3);
        EXPECT_EQ(Shooter()->move, c.fires);
        EXPECT_EQ(LevelManager::Instance().iBubbleCount, c.fires ? moves - 1 : moves);
        hooks = {};
        eng::Time::timeScale = 1;
    }
}

TEST_F(Shooting, AReleaseOnTheSwapControlSwapsInsteadOfFiring) {
    Build(Items({Item("ST", 0, 5)}));
    Node* first = Spawner().ready_1.get();
    Node* second = Spawner().ready_2.get();
    const Vec3 onFront = eng::Camera::main->WorldToScreenPoint(first->position());
    harness_->Tap(onFront.x, onFront.y);
    harness_->RunFrames(3);
    EXPECT_FALSE(Shooter()->move);
    EXPECT_EQ(LevelManager::Instance().iBubbleCount, 20);
    EXPECT_EQ(Spawner().ready_1.get(), second);
    EXPECT_EQ(Spawner().ready_2.get(), first);
}

// ---------------------------------------------------------------- the magic sword

TEST_F(Shooting, TheSwordCutsThroughTheLowRowsScoresEachAndHitsTheBossOnce) {
    struct Case {
        int combo;
        int score;
    };
    for (const Case& c : {Case{0, 250}, Case{7, 375}, Case{12, 500}}) {
        SCOPED_TRACE(c.combo);
        // A column straight up to row 14; the sword sticks at the first bubble above
        // row 14 - 11 = 3, that is row 2, and cuts everything below it.
        std::vector<std::string> items = {Item("ST", 0, 5), Item("ST", 2, 5), Item("HBoss", 9, 4)};
        for (int row = 4; row <= 14; row += 2) items.push_back(Item("ST", row, 5));
        Build(Items(items), "JZ");
        Spawner().Combo = c.combo;
        std::map<const Node*, int> scores;
        int bossHits = 0;
        RemoveController::Instance->hooks.ShowScore = [&](int score, Node* obj, bool, bool, float, bool) { scores[obj] = score; };
        RemoveController::Instance->hooks.CutHp = [&](int hp) { bossHits += hp; };
        struct Cut {
            int row;
            const Node* node;
            eng::Ref<BubbleObj> bubble;
        };
        std::vector<Cut> cut;
        for (int row = 4; row <= 14; row += 2) cut.push_back({row, At(row, 5)->node(), At(row, 5)});
        const eng::Ref<BubbleObj> top = At(0, 5);

        Shoot(Toward({0, 1, 0}));
        ASSERT_TRUE(Shooter()->move);
        ASSERT_TRUE(harness_->RunUntil([this] { return !shooter_; }, 2)) << "the sword leaves the board once it stops";
        for (const Cut& b : cut) {
            EXPECT_TRUE(!b.bubble || b.bubble->isRemove) << b.row;
            EXPECT_EQ(scores[b.node], c.score) << b.row;
        }
        EXPECT_EQ(bossHits, 5) << "one hit of five";
        ASSERT_TRUE(top);
        EXPECT_FALSE(top->isRemove);
        EXPECT_EQ(LevelManager::Instance().iBubbleCount, 19);
        RemoveController::Instance->hooks = {};
    }
}

// ---------------------------------------------------------------- the magic elf

TEST_F(Shooting, TheElfCopiesTheColourItMeetsAndTheMatchStepClearsThatColour) {
    struct Case {
        const char* name;
        std::string bubbles;
        Vec2 aimThrough;           // a world point the aim passes
        std::vector<GridPos> gone;  // the copied colour, cleared
        std::vector<GridPos> kept;
    };
    const std::vector<Case> cases = {
        {"the bubble it hit", Items({Item("C", 0, 5), Item("C", 0, 0), Item("D", 0, 10)}), {0, 6.08f}, {{0, 0}, {0, 5}}, {{0, 10}}},
        // A colourless bubble has no colour to give: the landing cell's plain neighbour does.
        {"a neighbour of its cell", Items({Item("ST", 0, 5), Item("D", 0, 4), Item("D", 0, 10), Item("C", 0, 0)}), {0, 6.08f},
         {{0, 4}, {0, 10}}, {{0, 0}, {0, 5}}},
        // Over the top row it met nothing: the bubble nearest to where it stopped.
        {"over the top row", Items({Item("D", 0, 9), Item("D", 0, 10), Item("C", 0, 0)}), {1.0f, 6.08f}, {{0, 9}, {0, 10}},
         {{0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build(c.bubbles, "JL");
        std::vector<eng::Ref<BubbleObj>> gone, kept;
        for (GridPos p : c.gone) gone.emplace_back(At(p.row, p.col));
        for (GridPos p : c.kept) kept.emplace_back(At(p.row, p.col));
        FireAndLand(Over(c.aimThrough));
        for (const auto& b : gone) EXPECT_TRUE(!b || b->isRemoveByJingling);
        for (const auto& b : kept) {
            ASSERT_TRUE(b);
            EXPECT_FALSE(b->isRemove) << b->mBubbleData.row << "," << b->mBubbleData.col;
        }
    }
}

// ---------------------------------------------------------------- rules

TEST_F(Shooting, TheApproachAnglePicksTheCellBesideTheTouchedBubble) {
    // (4, 4) is taken; everything else around the cells below is open.
    Build(Items({Item("ST", 0, 0), Item("ST", 4, 4)}));
    struct Case {
        GridPos touched;
        float angle;
        std::optional<GridPos> side;
    };
    const std::vector<Case> cases = {
        {{2, 5}, 0, GridPos{2, 4}},      // the bubble to the right of the path: its left
        {{2, 5}, -89, GridPos{2, 4}},
        {{2, 5}, 30, GridPos{3, 4}},     // above and to the right: lower left
        {{2, 5}, 90, GridPos{3, 4}},
        {{3, 5}, 60, GridPos{4, 5}},     // an odd row's lower left is its own column
        {{3, 4}, 60, std::nullopt},      // ... unless it is taken
        {{2, 0}, 60, GridPos{3, 0}},     // column -1 does not exist: straight below
        {{2, 5}, 120, GridPos{3, 5}},    // above and to the left: lower right
        {{3, 4}, 120, GridPos{4, 5}},
        {{2, 10}, 120, GridPos{3, 9}},   // (3, 10) does not exist: lower left
        {{2, 5}, 150, GridPos{2, 6}},    // to the left of the path: its right
        {{2, 5}, 180, GridPos{2, 6}},
        {{2, 5}, -90, GridPos{2, 6}},
        {{2, 10}, 180, std::nullopt},    // (2, 11) does not exist
    };
    for (const Case& c : cases) {
        const auto side = ShotRules::SideCell(Spawner(), c.touched, c.angle);
        EXPECT_EQ(side, c.side) << c.touched.row << "," << c.touched.col << " at " << c.angle;
    }
}


TEST(ShotRules, ReachWidensOnlyForOddRowWallBubblesSeenFromBehind) {
    struct Case {
        float x;
        int row, col;
        float reach;
    };
    for (const Case& c : {Case{-3.25f, 1, 0, 0.6f}, Case{-3.25f, 2, 0, 0.4f}, Case{-3.1f, 1, 0, 0.4f}, Case{3.25f, 1, 9, 0.6f},
                          Case{3.25f, 2, 10, 0.4f}, Case{3.25f, 1, 0, 0.4f}, Case{-3.25f, 1, 9, 0.4f}})
        EXPECT_FLOAT_EQ(ShotRules::Reach({c.x, 0}, c.row, c.col), c.reach) << c.x << " " << c.row << "," << c.col;
}

TEST(ShotRules, TheFoldKeepsLongPathsInRangeWithoutMovingThem) {
    BubbleSpawner board;
    const float wall = 3.6f - board.offsetStep;
    // A march step moves far less than a wall width, so a path is shifted long before the fold gives up at 9 walls.
    for (float x : {-29.f, -23.5f, -10.f, 0.f, 5.f, 23.5f, 29.f}) {
        const float kept = board::KeepInFold(x, wall);
        EXPECT_LE(std::fabs(kept), 7 * wall) << x;
        EXPECT_NEAR(board.MoveToPos({kept, 0, 0}).x, board.MoveToPos({x, 0, 0}).x, 1e-4) << x;
    }
}

}  // namespace

// The flight is planned at firing on the board model's grid alone.
TEST(FlightPlan, StopsAtContactWithTheTouchedCellOrOnceAboveTheTopRow) {
    const eng::Vec2 anchor = board::CellCentre(2, 5);
    const eng::Vec3 origin{anchor.x, -4, -20};
    const auto steps = ReadyBubble::PlanFlight(origin, {0, 1, 0}, {2, 5}, 0.32f);
    ASSERT_FALSE(steps.empty());
    ASSERT_TRUE(steps.back().last);
    for (std::size_t k = 0; k + 1 < steps.size(); ++k) {
        ASSERT_TRUE(steps[k].place) << k;
        EXPECT_GT(eng::Vec2::Distance(*steps[k].place, anchor), ShotRules::kContactDistance) << "no step reaches into the bubble";
    }
    ASSERT_TRUE(steps.back().place);
    const float gap = eng::Vec2::Distance(*steps.back().place, anchor);
    EXPECT_LE(gap, ShotRules::kContactDistance);
    EXPECT_GT(gap, ShotRules::kContactDistance - 1.f / ReadyBubble::kBackOffDivisor) << "backed off to the contact distance";

    const auto over = ReadyBubble::PlanFlight(origin, {0, 1, 0}, {-1, -1}, 0.32f);
    ASSERT_FALSE(over.empty());
    EXPECT_TRUE(over.back().last);
    EXPECT_FALSE(over.back().place) << "the step past the top row is not shown";
    EXPECT_GT(over.back().at.y, board::CellCentre(0, 0).y);
}
