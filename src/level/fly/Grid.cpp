/*
 * Keeps the fly level's walkable cells in step with the board and moves the elf along a planned
 * route. Refresh rebuilds the nodes, updatePath stores the waypoints and the target cell, and
 * StartElfWalk begins the wind-up that leads to FlyGrid. When the path tween completes, ResUpdate
 * writes the elf's new cell, settles a win and releases the flags. The route and target are
 * static, so one planned walk exists at a time, and the flags in FindPath keep a second plan from
 * overwriting it.
 */
#include "level/fly/Grid.h"

#include <cmath>

#include "data/DataManager.h"
#include "engine/Tween.h"
#include "level/board/BubbleObj.h"
#include "level/board/BubbleSpawner.h"
#include "level/board/MapMoveSpawner.h"
#include "level/fly/FindPath.h"
#include "level/flow/PassLevel.h"
#include "level/hud/GameUI.h"

using eng::Node;
using eng::Vec3;

namespace {

constexpr float kNodeZ = -0.25f;
constexpr int kSamplesPerSegment = 20;

BubbleObj* ElfBubble() {
    BubbleSpawner* board = BubbleSpawner::Instance.get();
    Node* n = board ? board->BubbleFlyObj.get() : nullptr;
    return n ? n->GetComponent<BubbleObj>() : nullptr;
}

Node* ElfNode() {
    BubbleObj* b = ElfBubble();
    return b ? b->fx_flyobj_.get() : nullptr;
}

void FollowElf() {
    if (MapMoveSpawner* view = MapMoveSpawner::Instance.get()) {
        view->BubbleFlyObjrow = Grid::Tx;
        view->BubbleFlyObjcol = Grid::Ty;
        view->MoveLevelUp();
    }
}

}  // namespace

void Grid::Awake() {
    action = this;
    grid.assign(static_cast<std::size_t>(w * h), {});
    walls_ = false;
}

void Grid::OnDestroy() {
    if (action.get() == this) action.reset();
}

bool Grid::IEUpdate() {
    const BubbleSpawner* board = BubbleSpawner::Instance.get();
    // Without a board the answer is "unchanged", which gives the planner no reason to search.
    if (!board || board->BubbleArray.empty()) return true;
    return Refresh([board](int r, int c) { return static_cast<bool>(board->BubbleArray[r][c]); });
}

bool Grid::Refresh(const std::function<bool(int row, int col)>& occupied) {
    bool same = true;
    for (int r = 0; r < w; ++r) {
        for (int c = 0; c < h; ++c) {
            NodeItem& node = grid[static_cast<std::size_t>(r * h + c)];
            // Odd rows are one cell shorter, so their last column (10 of 0 to 10) is a wall
            // whatever the board holds there.
            const bool wall = (r % 2 == 1 && c == h - 1) || occupied(r, c);
            if (walls_ && node.isWall != wall) same = false;
            // Writing the whole node also wipes the costs and parent of earlier searches. The
            // table keeps its size, so node pointers stay valid across a refresh.
            node = NodeItem{wall, {static_cast<float>(r), static_cast<float>(c), kNodeZ}, r, c, 0, 0, nullptr};
        }
    }
    walls_ = true;
    return same;
}

Grid::NodeItem* Grid::getItemS(int x, int y) {
    if (x < 0 || x >= w || y < 0 || y >= h) return nullptr;
    return &grid[static_cast<std::size_t>(x * h + y)];
}

std::vector<Grid::NodeItem*> Grid::getNeibourhood(const NodeItem& node) {
    std::array<NodeItem*, 6> found{};
    const int n = Neighbours(node, found);
    return {found.begin(), found.begin() + n};
}

int Grid::Neighbours(const NodeItem& node, std::array<NodeItem*, 6>& out) {
    const int r = node.x, c = node.y;
    // Odd rows sit half a cell to the right of even ones.
    const int lean = r % 2 == 0 ? -1 : 0;
    // For cell (4, 5) the row above gives columns 4 and 5; for (3, 5) it gives 5 and 6. getItemS
    // drops the steps that leave the table.
    const std::pair<int, int> steps[] = {{r - 1, c + lean}, {r - 1, c + lean + 1}, {r, c - 1},
                                         {r, c + 1},        {r + 1, c + lean},     {r + 1, c + lean + 1}};
    int n = 0;
    for (auto [rr, cc] : steps)
        if (NodeItem* item = getItemS(rr, cc)) out[static_cast<std::size_t>(n++)] = item;
    return n;
}

bool Grid::updatePath(const std::vector<NodeItem*>& lines, bool btest) {
    if (btest) return !lines.empty();
    if (lines.empty()) return false;
    const BubbleSpawner* board = BubbleSpawner::Instance.get();
    const Node* elf = ElfNode();
    const Node* space = elf ? elf->parent() : nullptr;
    // The anchors are where the cells are; the elf walks in its carrier's space.
    const float v = 0;
    std::vector<Vec3> points;
    points.reserve(lines.size());
    for (const NodeItem* n : lines) {
        Vec3 p{0, 0, 0};
        if (board && !board->BubbleFlyArray.empty())
            if (const Node* anchor = board->BubbleFlyArray[n->x][n->y].get()) p = anchor->position();
        // The path tween works on local positions, so each anchor's world position is converted
        // into the space of the elf's parent. The elf keeps its own depth.
        if (space) p = space->InverseTransformPoint(p);
        if (elf) p.z = elf->localPosition().z;
        points.push_back(p + Vec3{0, v, 0});
    }
    Twaypoints = std::move(points);
    TCount = static_cast<std::int32_t>(Twaypoints.size());
    Tx = lines.back()->x;
    Ty = lines.back()->y;
    FindPath::bpath = true;
    return false;
}

void Grid::StartElfWalk() {
    if (FindPath::bpath2) return;
    FindPath::bpath2 = true;
    ElfWindUp();
}

void Grid::ElfWindUp() {
    if (BubbleObj* elf = ElfBubble())
        elf->FlyReady();
    else
        FlyGrid();  // no figure to wind up: the walk still ends, so the flags clear
}

void Grid::FlyGrid() {
    if (!obj) obj = ElfNode();
    Node* o = obj.get();
    if (!o) {
        // With no elf node there is no tween to complete, so the walk is ended here; otherwise
        // bpath2 would stay set.
        ResUpdate();
        return;
    }
    if (!objS) {
        // The look-ahead point shares the elf's parent, so the same local waypoints mean the same
        // places for both. Over 10 cells it needs 1.099 s against the elf's 1.1 s, just enough
        // lead to give Update a heading.
        Node* s = Node::Create("objS", o->parent());
        s->SetLocalPosition(o->localPosition());
        s->SetLocalEulerAngles(o->localEulerAngles());
        objS = s;
    }
    eng::DOLocalPath(objS.get(), Twaypoints, TCount * kLeadStepTime, eng::PathType::CatmullRom, eng::PathMode::Full3D,
                     kSamplesPerSegment)
        ->SetEase(eng::Ease::Linear);
    eng::DOLocalPath(o, Twaypoints, TCount * kStepTime, eng::PathType::CatmullRom, eng::PathMode::Full3D, kSamplesPerSegment)
        ->SetEase(eng::Ease::Linear)
        ->OnComplete([self = eng::Ref<Grid>(this)] {
            if (self) self->ResUpdate();
        });
    // Row 0 is the top. The win is raised at take-off, so nothing can be planned or dropped at the
    // deadline while the last walk runs.
    if (Tx == 0) PassLevel::bWin = true;
    StartCoroutine([]() -> eng::Routine {
        co_await eng::WaitForSeconds(kViewDelay);
        FollowElf();
    }());
}

void Grid::Update() {
    Node* o = obj.get();
    if (!o) return;
    if (FindPath::bpath2 && objS) {
        const Vec3 from = o->position(), to = objS->position();
        const float dx = to.x - from.x, dy = to.y - from.y;
        // The figure points up at angle 0, hence the 90 taken off: moving straight up gives 90 -
        // 90 = 0, moving right gives -90. When both points coincide the last heading is kept.
        if (dx != 0 || dy != 0) o->SetEulerAngles({0, 0, std::atan2(dy, dx) * eng::kRad2Deg - 90});
        if (MapMoveSpawner* view = MapMoveSpawner::Instance.get()) view->MoveLevelUp();
    } else {
        o->SetLocalEulerAngles({0, 0, 0});
    }
}

void Grid::ResUpdate() {
    if (BubbleObj* elf = ElfBubble()) {
        elf->BubbleFlyAnimationFlyStop();
        elf->mBubbleData.row = Tx;
        elf->mBubbleData.col = Ty;
    }
    FollowElf();
    if (Tx == 0) {
        PassLevel::bWin = true;
        if (PassLevel* pass = PassLevel::instance.get()) {
            pass->FlyOver();
            pass->CreateFlyBubbleObj2();
        }
        if (GameUI* hud = GameUI::instance.get())
            if (Node* bg = hud->FlyBg.get()) bg->SetActive(false);
    }
    FindPath::bpath2 = false;
    // After a win bpath stays set, so Busy() goes on holding back the aim and the shot.
    if (!PassLevel::bWin) FindPath::bpath = false;
}
