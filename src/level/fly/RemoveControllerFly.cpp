/*
 * Plans the elf's next walk whenever the fly level's board has changed. A polling coroutine
 * refreshes the grid, picks the target cell, has FindPath store the route and starts the walk in
 * the same pass. While a route waits or is being walked, bpath stops further planning.
 */
#include "level/board/BubbleObj.h"
#include "level/fly/FindPath.h"
#include "level/fly/Grid.h"
#include "level/flow/PassLevel.h"
#include "level/match/RemoveController.h"

namespace {

constexpr float kFirstWait = 0.1f;
constexpr float kPlanEvery = 0.5f;
// The elf looks straight up first, then fans out from the middle.
constexpr int kColumnOrder[] = {5, 4, 6, 3, 7, 2, 8, 1, 9, 10, 0};

const BubbleObj* ElfBubble() {
    const BubbleSpawner* board = BubbleSpawner::Instance.get();
    const eng::Node* n = board ? board->BubbleFlyObj.get() : nullptr;
    return n ? n->GetComponent<BubbleObj>() : nullptr;
}

}  // namespace

void RemoveController::MoveNextBubble() {
    if (!bMoveNextBubble) return;
    // Clearing the flag first lets later calls fall through, so only one polling loop is started.
    bMoveNextBubble = false;
    StartCoroutine(IEMoveNextBubble());
}

eng::Routine RemoveController::IEMoveNextBubble() {
    co_await eng::WaitForSeconds(kFirstWait);
    for (;;) {
        MoveNextBubbleSSS();
        if (FindPath::bpath)
            if (FindPath* path = FindPath::action.get()) path->MovePeople();
        co_await eng::WaitForSeconds(kPlanEvery);
    }
}

void RemoveController::MoveNextBubbleSSS() {
    if (PassLevel::bWin || !bwhileturestart || !LevelManager::Instance().bflylevel || FindPath::bpath) return;
    Grid* grid = Grid::action.get();
    FindPath* path = FindPath::action.get();
    const BubbleObj* elf = ElfBubble();
    if (!grid || !path || !elf) return;
    // The refresh comes before the binit test because the search needs filled nodes. The first
    // refresh answers "unchanged", so binit is what lets the first plan through.
    const bool unchanged = grid->IEUpdate();
    if (binit)
        binit = false;
    else if (unchanged)
        return;
    const GridPos target = FindOverPos();
    if (target.row < 0) return;
    path->FindingPath(elf->mBubbleData.row, elf->mBubbleData.col, target.row, target.col, false);
}

GridPos RemoveController::FindOverPos() {
    const BubbleSpawner* board = BubbleSpawner::Instance.get();
    const BubbleObj* elf = ElfBubble();
    FindPath* path = FindPath::action.get();
    GridPos none{-1, -1};
    if (!board || !elf || !path || board->BubbleArray.empty()) return none;
    GridPos current{elf->mBubbleData.row, elf->mBubbleData.col};
    GridPos taken = none;
    // Each cell found becomes the start of the next row's test, and the first row without a
    // reachable free cell ends the climb. For an elf in row 8 the rows tried are 9, 8, 7 and so
    // on; if 7 has a cell and 6 has none, the answer lies in row 7.
    for (int R = current.row + 1; R >= 0; --R) {
        if (R >= BubbleSpawner::rows) continue;
        bool found = false;
        for (int c : kColumnOrder) {
            if (c == 10 && R % 2 == 1) continue;
            if (board->BubbleArray[R][c]) continue;
            if (!path->FindingPath(current.row, current.col, R, c, true)) continue;
            current = taken = {R, c};
            found = true;
            break;
        }
        if (!found) break;
    }
    return taken;
}
