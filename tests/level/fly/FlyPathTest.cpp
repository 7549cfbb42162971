// The fly level's route search and the elf's walk: the node grid's walls and
// neighbours, the costs and the tie rule, the routes it finds or refuses, the
// walk's length and flags, and the planning loop that takes the elf to the top.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "level/board/BoardFixture.h"
#include "level/board/MapMoveSpawner.h"
#include "level/fly/FindPath.h"
#include "level/fly/Grid.h"
#include "level/flow/PassLevel.h"
#include "level/hud/GameUI.h"
#include "level/shot/ReadyBubble.h"
#include "engine/Physics2D.h"
#include "level/match/RemoveController.h"

namespace {

using Cell = std::pair<int, int>;
using NodeItem = Grid::NodeItem;

class FlyPath : public BoardFixture {
protected:
    // A fly level: a few bubbles in the top corner, the elf at (row, col).
    void BuildFly(int row, int col, const std::string& extra = "") {
        std::string bubbles = Items({Item("A", 0, 0), Item("A", 0, 1), Item("A", 0, 2)});
        if (!extra.empty()) Add(bubbles, extra);
        BuildLevel(Level(bubbles, "", R"(,"jysub":[)" + Item("JY", row, col) + "]"));
        ASSERT_TRUE(LevelManager::Instance().bflylevel);
        ASSERT_TRUE(FindPath::action && Grid::action) << "the game scene has no path finder";
        // The tests drive the planning themselves unless they start the loop.
        RemoveController::Instance->bMoveNextBubble = false;
        harness_->Step();  // the path finder starts
        grid().IEUpdate();
    }
    Grid& grid() { return *Grid::action.get(); }
    FindPath& path() { return *FindPath::action.get(); }

    static std::vector<Cell> Cells(const std::vector<NodeItem*>& nodes) {
        std::vector<Cell> out;
        for (const NodeItem* n : nodes) out.emplace_back(n->x, n->y);
        return out;
    }
    // The route the last search found, first step to end, read back along the parents.
    std::vector<Cell> RouteTo(int row, int col, int fromRow, int fromCol) {
        std::vector<Cell> route;
        for (NodeItem* n = grid().getItemS(row, col); n && !(n->x == fromRow && n->y == fromCol); n = n->parent)
            route.insert(route.begin(), {n->x, n->y});
        return route;
    }
    BubbleObj& Elf() { return *Spawner().BubbleFlyObj->GetComponent<BubbleObj>(); }
};

TEST_F(FlyPath, NeighboursComeInTheSearchOrderInsideTheTableWithWallsLeftIn) {
    BuildFly(6, 5);
    const struct {
        Cell from;
        std::vector<Cell> around;
    } cases[] = {
        {{4, 5}, {{3, 4}, {3, 5}, {4, 4}, {4, 6}, {5, 4}, {5, 5}}},
        {{5, 5}, {{4, 5}, {4, 6}, {5, 4}, {5, 6}, {6, 5}, {6, 6}}},
        {{0, 0}, {{0, 1}, {1, 0}}},
        {{148, 10}, {{147, 9}, {147, 10}, {148, 9}, {149, 9}, {149, 10}}},  // (147, 10), (149, 10): walls, still listed
    };
    for (const auto& c : cases)
        EXPECT_EQ(Cells(grid().getNeibourhood(*grid().getItemS(c.from.first, c.from.second))), c.around) << c.from.first << "," << c.from.second;
}

TEST_F(FlyPath, StepsCostTenStraightAndFourteenAcrossAndTheTieRulePrefersTheNearerEnd) {
    BuildFly(6, 5);
    const struct {
        Cell a, b;
        int cost;
    } costs[] = {{{6, 5}, {4, 5}, 20}, {{4, 5}, {5, 5}, 10}, {{4, 5}, {5, 4}, 14}, {{0, 0}, {3, 5}, 62}, {{2, 2}, {2, 2}, 0}};
    for (const auto& c : costs)
        EXPECT_EQ(FindPath::getDistanceNodes(*grid().getItemS(c.a.first, c.a.second), *grid().getItemS(c.b.first, c.b.second)), c.cost);

    // A (fCost 40, hCost 20) first: B with the same fCost and a nearer end is taken...
    EXPECT_EQ(FindPath::PickCurrent({{40, 20, nullptr}, {40, 10, nullptr}}), 1u);
    // ...but a lower fCost with a farther end is not.
    EXPECT_EQ(FindPath::PickCurrent({{40, 20, nullptr}, {30, 25, nullptr}}), 0u);
    // Each later node is weighed against the one taken so far.
    EXPECT_EQ(FindPath::PickCurrent({{50, 30, nullptr}, {50, 20, nullptr}, {60, 10, nullptr}, {40, 15, nullptr}}), 3u);
}

TEST_F(FlyPath, WallsFollowTheBoardAndTheRefreshTellsWhetherACellChanged) {
    BuildFly(6, 5);
    EXPECT_TRUE(grid().getItemS(0, 0)->isWall);
    EXPECT_TRUE(grid().getItemS(3, 10)->isWall) << "column 10 of an odd row is no cell";
    EXPECT_FALSE(grid().getItemS(4, 10)->isWall);
    EXPECT_FALSE(grid().getItemS(6, 5)->isWall) << "the elf's own bubble is no wall";
    EXPECT_TRUE(grid().IEUpdate());
    At(0, 2)->RemoveBubble(true, 0, false, true);  // gone at the end of the frame
    harness_->Step();
    EXPECT_FALSE(grid().IEUpdate());
    EXPECT_FALSE(grid().getItemS(0, 2)->isWall);
    EXPECT_TRUE(grid().IEUpdate());
}

TEST_F(FlyPath, RoutesNeverUseColumnTenOfAnOddRowAndNoneLeadsToTheStartOrBehindWalls) {
    BuildFly(6, 5);
    // On an open board the straight way up the right edge zigzags round the missing cells.
    ASSERT_TRUE(path().FindingPath(12, 10, 2, 10, true));
    const std::vector<Cell> route = RouteTo(2, 10, 12, 10);
    ASSERT_FALSE(route.empty());
    EXPECT_EQ(route.back(), Cell(2, 10));
    for (const Cell& c : route) EXPECT_FALSE(c.first % 2 == 1 && c.second == 10) << c.first;

    // The elf's own cell: no route, and planning plans nothing.
    EXPECT_FALSE(path().FindingPath(6, 5, 6, 5, true));
    EXPECT_FALSE(path().FindingPath(6, 5, 6, 5, false));
    EXPECT_FALSE(FindPath::bpath);

    // A corridor that only the missing cell (5, 10) would join: no route.
    grid().Refresh([](int r, int c) { return !(c == 10 && (r == 4 || r == 6)); });
    EXPECT_FALSE(path().FindingPath(6, 10, 4, 10, true));
    EXPECT_FALSE(path().FindingPath(6, 10, 4, 10, false));
    EXPECT_FALSE(FindPath::bpath);

    // Not a fly level: no search at all.
    grid().IEUpdate();
    LevelManager::Instance().bflylevel = false;
    EXPECT_FALSE(path().FindingPath(12, 10, 2, 10, true));
    LevelManager::Instance().bflylevel = true;
}

TEST_F(FlyPath, AFiveCellRouteIsWalkedInAboutHalfASecondAndAWalkShortOfTheTopClearsBothFlags) {
    BuildFly(6, 5);
    EXPECT_FALSE(path().FindingPath(6, 5, 1, 5, false)) << "planning answers false";
    ASSERT_TRUE(FindPath::bpath);
    EXPECT_EQ(Grid::TCount, 5);
    EXPECT_EQ(std::make_pair(Grid::Tx, Grid::Ty), Cell(1, 5));

    path().MovePeople();
    EXPECT_TRUE(FindPath::bpath2);
    path().MovePeople();  // a second start is ignored
    eng::Node* elf = Elf().fx_flyobj_.get();
    ASSERT_TRUE(elf);
    const eng::Vec3 rest = elf->position();
    // The wind-up first; the walk starts when the elf leaves its place.
    ASSERT_TRUE(harness_->RunUntil([&] { return elf->position() != rest; }, 2));
    const float start = eng::Time::time;
    ASSERT_TRUE(harness_->RunUntil([] { return !FindPath::bpath2; }, 2));
    EXPECT_NEAR(eng::Time::time - start, 5 * Grid::kStepTime, 2.5f * harness_->frameTime());

    EXPECT_FALSE(FindPath::bpath);
    EXPECT_FALSE(PassLevel::bWin);
    EXPECT_EQ(std::make_pair(Elf().mBubbleData.row, Elf().mBubbleData.col), Cell(1, 5));
    EXPECT_EQ(MapMoveSpawner::Instance->BubbleFlyObjrow, 1);
    const eng::Vec3 anchor = Spawner().GetSquare(1, 5)->position();
    EXPECT_NEAR(elf->position().x, anchor.x, 0.01f);
    EXPECT_NEAR(elf->position().y, anchor.y, 0.01f);
    // The next plan starts from the new cell.
    EXPECT_TRUE(path().FindingPath(1, 5, 0, 5, true));
}

TEST_F(FlyPath, AWalkToTheTopRowWinsAsItStartsAndPresentsTheWinWhenItEnds) {
    BuildFly(4, 5);
    path().FindingPath(4, 5, 0, 5, false);
    ASSERT_TRUE(FindPath::bpath);
    path().MovePeople();
    eng::Node* elf = Elf().fx_flyobj_.get();
    const eng::Vec3 rest = elf->position();
    ASSERT_TRUE(harness_->RunUntil([&] { return elf->position() != rest; }, 2));
    EXPECT_TRUE(PassLevel::bWin) << "the win counts from the walk's start";
    EXPECT_TRUE(FindPath::bpath2);
    ASSERT_TRUE(harness_->RunUntil([] { return !FindPath::bpath2; }, 2));
    EXPECT_TRUE(FindPath::bpath) << "a won walk keeps its flag";
    ASSERT_TRUE(PassLevel::instance);
    EXPECT_TRUE(PassLevel::instance->bWinStarted);
    path().MovePeople();
    EXPECT_FALSE(FindPath::bpath2) << "no walk after the win";
}

TEST_F(FlyPath, TheClimbGoesRowByRowFromTheRowBelowTheElf) {
    // Row 7 under the elf full: the elf stays although everything above is open.
    std::string row7;
    for (int c = 0; c < 10; ++c) Add(row7, Item("C", 7, c));
    // Held up by a column at the left edge.
    for (int r = 1; r < 7; ++r) Add(row7, Item("C", r, 0));
    BuildFly(6, 5, row7);
    EXPECT_EQ(RemoveController::Instance->FindOverPos(), (GridPos{-1, -1}));

    // Open below and above: from (7, 5) back up through the elf's own cell to the top.
    for (int c = 0; c < 10; ++c) At(7, c)->RemoveBubble(true, 0, false, true);
    harness_->Step();
    grid().IEUpdate();
    EXPECT_EQ(RemoveController::Instance->FindOverPos(), (GridPos{0, 5}));
}

TEST_F(FlyPath, OnceTheLauncherIsLoadedTheLoopPlansAndTheElfFliesToTheTopAndWins) {
    std::string bubbles = Items({Item("A", 0, 0), Item("A", 0, 1), Item("A", 0, 2)});
    BuildLevel(Level(bubbles, "", R"(,"jysub":[)" + Item("JY", 8, 5) + "]"));
    ASSERT_TRUE(harness_->RunUntil([] { return RemoveController::bwhileturestart; }, 10)) << "the climb never started";
    ASSERT_TRUE(GameUI::instance && GameUI::instance->FlyBg);
    EXPECT_TRUE(GameUI::instance->FlyBg->activeSelf()) << "the deadline shows";
    ASSERT_TRUE(harness_->RunUntil([] { return FindPath::bpath2; }, 3)) << "no walk was planned";
    EXPECT_TRUE(ReadyBubble::PathFinderBusy()) << "the shooter waits for the elf";
    ASSERT_TRUE(harness_->RunUntil([] { return PassLevel::bWin && !FindPath::bpath2; }, 5));
    EXPECT_EQ(Elf().mBubbleData.row, 0);
}

TEST_F(FlyPath, TheDeadlineDropsABoardBubbleAtItsTouchAndAShotAtItsSecond) {
    // A board bubble at (1, 9); a shot at (2, 0) with a bubble hanging from it only.
    BuildFly(8, 5, Items({Item("C", 0, 9), Item("C", 1, 9), Item("C", 1, 0), Item("C", 2, 0), Item("C", 3, 0)}));
    ASSERT_TRUE(GameUI::instance && GameUI::instance->FlyBg);
    eng::Node* band = GameUI::instance->FlyBg.get();
    // A small deadline, so that each touch reaches one bubble only.
    ASSERT_TRUE(band->GetComponent<eng::BoxCollider2D>());
    band->GetComponent<eng::BoxCollider2D>()->size = {0.1f, 0.1f};
    band->SetActive(true);
    LevelManager::Instance().bstartbubble = true;
    RemoveController::bwhileturestart = true;
    BubbleObj* board = At(1, 9);
    BubbleObj* shot = At(2, 0);
    BubbleObj* hanging = At(3, 0);
    shot->bflyobjstate = false;  // came from the launcher: it crossed the line once on its way up
    auto touch = [&](BubbleObj* b) {
        band->SetPosition({b->node()->position().x, b->node()->position().y, band->position().z});
        harness_->RunFrames(3);
        band->SetPosition({0, -100, band->position().z});
        harness_->RunFrames(3);
    };
    touch(board);
    EXPECT_TRUE(board->isFall) << "a board bubble drops at the first touch";
    touch(shot);
    EXPECT_FALSE(shot->isFall);
    EXPECT_FALSE(hanging->isFall);
    touch(shot);
    EXPECT_TRUE(shot->isFall) << "a shot drops at its second touch";
    EXPECT_TRUE(hanging->isFall) << "and what hung from it falls too";
    touch(&Elf());
    EXPECT_FALSE(Elf().isFall) << "the elf's own bubble never drops";
}

}  // namespace
