/*
 * Finds the bubbles that nothing holds up any more and brings them down. checkFallBubble lists the
 * cells cut off from the top row, and checkFallBubbleGuadian takes out the groups a hanging point
 * still carries. RemoveController::Update drives the rest in two stages, each waiting for the
 * removal layer to empty: checkFall prepares the fall and requests it through isFallBubble, then
 * FallBubble carries it out.
 */
#include <array>

#include "data/DataManager.h"
#include "engine/Node.h"
#include "level/board/BubbleKind.h"
#include "level/board/BubbleObj.h"
#include "level/board/BubbleSpawner.h"
#include "level/board/MapMoveSpawner.h"
#include "level/match/RemoveController.h"

using eng::Node;

namespace {

constexpr int kBigFall = 7, kHugeFall = 16;
const eng::Vec3 kFallTextPos{0, -176, 0};

// A bubble that can hold others up or be held: on the board and not being removed.
BubbleObj* Standing(const BubbleSpawner& board, GridPos p) {
    BubbleObj* b = board.BubbleAt(p);
    return b && !b->isRemove ? b : nullptr;
}

bool DropsInPlace(const BubbleObj& b) { return KindInt(b.mBubbleData.key, "down") == 1; }

}  // namespace

std::vector<GridPos> RemoveController::checkFallBubble() {
    const BubbleSpawner* board = BubbleSpawner::Instance.get();
    if (!board) return {};
    auto standing = [board](GridPos p) { return Standing(*board, p) != nullptr; };
    const board::CellMarks held = board::HeldFromTop(standing);
    // Row 0 is where support starts, so no held cell there means the whole board has lost its
    // hold.
    bool topEmpty = true;
    for (int c = 0; c < BubbleSpawner::cols; ++c) topEmpty = topEmpty && !held[0][c];

    std::vector<GridPos> cut;
    for (int r = 0; r < BubbleSpawner::rows; ++r)
        for (int c = 0; c < BubbleSpawner::cols; ++c) {
            if (!BubbleSpawner::IsValidPos(r, c)) continue;
            // With nothing in the top row, everything falls, even nodes without a bubble.
            const bool falls = topEmpty ? static_cast<bool>(board->BubbleArray[r][c]) : Standing(*board, {r, c}) && !held[r][c];
            if (falls) cut.push_back({r, c});
        }
    return cut;
}

std::vector<GridPos> RemoveController::checkFallBubbleGuadian(const std::vector<GridPos>& R) {
    const BubbleSpawner* board = BubbleSpawner::Instance.get();
    // While a fall check is still pending, the list comes back unfiltered and hanging points save
    // nothing. Update clears the flag before calling checkFall, so they count there.
    if (isFallBubbleCheck || !board) return R;
    board::CellMarks hung{};
    std::vector<GridPos> anchors;
    for (GridPos p : R) {
        const BubbleObj* b = board->BubbleAt(p);
        if (b && b->Class() == KindClass::HangingPoint) {
            anchors.push_back(p);
            hung[p.row][p.col] = true;
        }
    }
    board::Spread(anchors, hung, [board](GridPos p) { return Standing(*board, p) != nullptr; });
    std::vector<GridPos> left;
    // From a cut list of a hanging point, its neighbour and a separate bubble, only the separate
    // one is returned. Cells without a standing bubble drop out too.
    for (GridPos p : R)
        if (Standing(*board, p) && !hung[p.row][p.col]) left.push_back(p);
    return left;
}

void RemoveController::checkFall(bool b) {
    BubbleSpawner* board = BubbleSpawner::Instance.get();
    if (!board) return;
    for (GridPos p : checkFallBubbleGuadian(checkFallBubble()))
        if (BubbleObj* bubble = board->BubbleAt(p); bubble && DropsInPlace(*bubble)) bubble->RemoveBubble(false, 0, false, true);
    // Searched afresh because the removals above mark bubbles as gone and can take neighbours of a
    // multi-cell kind with them.
    for (GridPos p : checkFallBubbleGuadian(checkFallBubble()))
        if (BubbleObj* bubble = board->BubbleAt(p)) bubble->isFall = true;
    isFallBubble = b;
}

void RemoveController::FallBubble(bool b) {
    BubbleSpawner* board = BubbleSpawner::Instance.get();
    if (!board) return;
    // Recomputed rather than read from the marks: removals since checkFall may have changed the board.
    const std::vector<GridPos> cut = checkFallBubbleGuadian(checkFallBubble());
    const int n = static_cast<int>(cut.size());
    const Hooks& h = CurrentHooks();
    // Seven bubbles bring the sound and text 9, sixteen bring text 10. The steps after this run
    // even when nothing falls, so the recolouring and the scroll still happen.
    if (n >= kBigFall) {
        PlaySound("combo2");
        Hooks::Call(h.ShowGameText, n >= kHugeFall ? 10 : 9, kFallTextPos, 0);
    }
    Hooks::Call(h.GirlAni_happy2, n < kHugeFall);

    for (GridPos p : cut) {
        // Looked up again for each cell, since an earlier removal in this loop may already have
        // emptied it.
        BubbleObj* bubble = board->BubbleAt(p);
        if (!bubble) continue;
        // These kinds go through the ordinary removal, with score and effects, instead of
        // dropping.
        if (DropsInPlace(*bubble))
            bubble->RemoveBubble(false, 0, false, true);
        else
            bubble->FallBubble(false);
    }
    // Deals with what this drop has cut loose. Passing false also withdraws the request; with
    // true, Update would start another fall each time the layer emptied.
    checkFall(false);
    board->ChangeRandom(b);
    // The view follows the lowest row; the spiders act once it is still.
    if (MapMoveSpawner* scroller = MapMoveSpawner::Instance.get())
        scroller->MoveLevelUp();
    else
        Playzhizhu();
}
