/*
 * Handles two board-wide effects that follow a shot: chains that have lost their lock break, and
 * spiders web nearby bubbles. FindSuo waits out the shot's delay, floods outwards from the locked
 * bubbles and strips the chains the flood did not reach. Playzhizhu takes its candidates from
 * Balls, which lists the bubbles of the ball layer with their lowest row, and shares them out
 * among the spiders at random.
 */
#include <algorithm>
#include <array>
#include <vector>

#include "data/DataManager.h"
#include "engine/Random.h"
#include "level/board/BubbleKind.h"
#include "level/board/BubbleObj.h"
#include "level/board/BubbleSpawner.h"
#include "level/match/RemoveController.h"

using eng::Node;

namespace {

constexpr int kSpiderEvery = 3;    // shots between the spiders' turns
constexpr int kWebsPerSpider = 3;
constexpr float kSweepLead = 0.1f;  // after the shot's chase delay

// A bubble on the board that no removal has taken yet.
BubbleObj* Standing(const BubbleSpawner& board, GridPos p) {
    BubbleObj* b = board.BubbleAt(p);
    return b && !b->isRemove ? b : nullptr;
}

// Every board cell, column by column, as the sweep visits them.
template <class F>
void EachCellByColumn(F f) {
    for (int c = 0; c < BubbleSpawner::cols; ++c)
        for (int r = 0; r < BubbleSpawner::rows; ++r)
            if (BubbleSpawner::IsValidPos(r, c)) f(GridPos{r, c});
}

// Only an uncovered colour bubble of a plain or step-changing kind qualifies; one that already
// carries a lock, a chain or another cover is passed over.
bool MaySpin(const BubbleObj& b) {
    const KindClass k = b.Class();
    return b.mType <= kLastColourType && !b.SubMenObj && b.mBubbleData.key != "H" && !b.fx_suo_obj && !b.fx_lian_obj &&
           !b.fx_ganran_obj && (k == KindClass::Plain || k == KindClass::PlusThree || k == KindClass::MinusThree);
}

}  // namespace

RemoveController::BallsInView RemoveController::Balls() {
    BallsInView v;
    const BubbleSpawner* board = BubbleSpawner::Instance.get();
    if (Node* layer = board ? board->BallParent.get() : nullptr)
        for (int i = 0; i < layer->ChildCount(); ++i)
            if (auto* b = layer->Child(i)->GetComponent<BubbleObj>()) {
                v.balls.push_back(b);
                v.maxRow = std::max(v.maxRow, b->mBubbleData.row);
            }
    return v;
}

eng::Routine RemoveController::FindSuo() {
    // The board is fetched after this wait, since it may be gone by then. A delay of 0.5 s gives a
    // sweep at 0.6 s.
    co_await eng::WaitForSeconds(skillRemoveTime + kSweepLead);
    const BubbleSpawner* board = BubbleSpawner::Instance.get();
    if (!board) co_return;
    using Marks = std::array<std::array<bool, BubbleSpawner::cols>, BubbleSpawner::rows>;
    Marks held{};
    std::vector<GridPos> locked;
    EachCellByColumn([&](GridPos p) {
        if (const BubbleObj* b = Standing(*board, p); b && b->fx_suo_obj) {
            locked.push_back(p);
            held[p.row][p.col] = true;
        }
    });
    // locked serves as the queue and grows inside the loop, hence the index instead of an
    // iterator. With a lock at A and chains at B and C in a line, A marks B and B marks C. Once B
    // is gone, C is never reached and counts as loose; with no lock left, all chains do.
    for (std::size_t i = 0; i < locked.size(); ++i)
        for (GridPos p : BubbleSpawner::GetAround(locked[i].row, locked[i].col))
            if (const BubbleObj* b = Standing(*board, p); b && b->fx_lian_obj && !held[p.row][p.col]) {
                held[p.row][p.col] = true;
                locked.push_back(p);
            }
    // Collected first: breaking a chain must not change what the sweep sees.
    std::vector<BubbleObj*> loose;
    EachCellByColumn([&](GridPos p) {
        if (BubbleObj* b = board->BubbleAt(p); b && b->fx_lian_obj && !held[p.row][p.col]) loose.push_back(b);
    });
    for (BubbleObj* b : loose) b->RemoveBubble(false, 0, false, true);
}

void RemoveController::Playzhizhu() {
    DataManager& dm = DataManager::Instance();
    const BubbleSpawner* board = BubbleSpawner::Instance.get();
    // The turn comes at shots 3, 6, 9 and so on. The flag is cleared only when a turn is taken, so
    // repeated calls after the same shot do nothing until it is set again.
    if (!board || !dm.bPlayzhizhuOne || shootIndex == 0 || shootIndex % kSpiderEvery != 0) return;
    dm.bPlayzhizhuOne = false;

    const BallsInView view = Balls();
    std::vector<BubbleObj*> targets, spiders;
    for (BubbleObj* b : view.balls) {
        // Rows count downwards. With the lowest bubble in row 20, rows 10 to 20 pass, which makes
        // 11.
        if (b->isRemove || b->mBubbleData.row <= view.maxRow - coverReach) continue;
        if (MaySpin(*b)) targets.push_back(b);
        if (b->mType > kLastColourType && b->mBubbleData.key == "GR") spiders.push_back(b);
    }
    for (BubbleObj* spider : spiders) {
        const int n = std::min(static_cast<int>(targets.size()), kWebsPerSpider);
        // A webbed bubble leaves the list, so no two spiders pick the same one. With five targets
        // the first spider webs three, the second two, and a third none, though it still plays its
        // attack.
        for (int k = 0; k < n; ++k) {
            const auto pick = targets.begin() + eng::Random::Range(0, static_cast<int>(targets.size()));
            spider->PlayZhiZhuSi((*pick)->node());
            targets.erase(pick);
        }
        spider->SwitchZhiZhu(spider->fx_zhizhu_obj.get(), "attack");
    }
}
