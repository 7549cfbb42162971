/*
 * Searches the fly level's grid for a route and hands the cells to Grid. A search writes costs and
 * parents onto the grid's own nodes, then follows the parents back from the end cell. Grid either
 * just reports that a route exists or turns it into waypoints and raises bpath, after which
 * MovePeople may start the walk.
 */
#include "level/fly/FindPath.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

#include "level/flow/LevelManager.h"
#include "level/flow/PassLevel.h"

using NodeItem = Grid::NodeItem;

void FindPath::Awake() { action = this; }

void FindPath::Start() {
    action = this;
    grid = node()->GetComponent<Grid>();
    // The flags are static and outlive the component, and a won level leaves bpath set, so a new
    // scene has to clear both before planning can run.
    bpath = false;
    bpath2 = false;
}

void FindPath::OnDestroy() {
    if (action.get() == this) action.reset();
}

std::int32_t FindPath::getDistanceNodes(const NodeItem& a, const NodeItem& b) {
    const int dr = std::abs(a.x - b.x), dc = std::abs(a.y - b.y);
    const int lo = std::min(dr, dc), hi = std::max(dr, dc);
    // Counts 14 for each step that changes row and column together and 10 for each straight one: 3
    // rows and 1 column apart gives 14 * 1 + 10 * 2 = 34.
    return 14 * lo + 10 * (hi - lo);
}

std::size_t FindPath::PickCurrent(const std::vector<OpenNode>& open) {
    std::size_t at = 0;
    for (std::size_t i = 1; i < open.size(); ++i)
        if (open[i].fCost <= open[at].fCost && open[i].hCost < open[at].hCost) at = i;
    return at;
}

bool FindPath::FindingPath(int x, int y, int xx, int yy, bool btest) {
    if (!LevelManager::Instance().bflylevel) return false;
    if (!grid) grid = node()->GetComponent<Grid>();
    Grid* g = grid.get();
    NodeItem* start = g ? g->getItemS(x, y) : nullptr;
    NodeItem* end = g ? g->getItemS(xx, yy) : nullptr;
    if (!start || !end) return generatePath(start, nullptr, btest);

    // Membership by cell; the costs stay on the nodes from earlier searches.
    const std::size_t cells = static_cast<std::size_t>(g->w * g->h);
    std::vector<char> open(cells, 0), closed(cells, 0);
    auto index = [g](const NodeItem* n) { return static_cast<std::size_t>(n->x * g->h + n->y); };
    std::vector<OpenNode> openList{{start->fCost(), start->hCost, start}};
    openList.reserve(cells);
    open[index(start)] = 1;
    bool reached = false;
    while (!openList.empty()) {
        const std::size_t at = PickCurrent(openList);
        NodeItem* current = openList[at].node;
        openList.erase(openList.begin() + static_cast<std::ptrdiff_t>(at));
        open[index(current)] = 0;
        closed[index(current)] = 1;
        if (current == end) {
            reached = true;
            break;
        }
        std::array<NodeItem*, 6> around{};
        const int count = g->Neighbours(*current, around);
        for (int k = 0; k < count; ++k) {
            NodeItem* n = around[static_cast<std::size_t>(k)];
            // Only neighbours are tested for walls, so the search can leave a start cell that is
            // itself occupied. Skipping closed cells means each cell is listed at most once, and
            // the list never outgrows its reserve.
            if (n->isWall || closed[index(n)]) continue;
            const std::int32_t cost = current->gCost + getDistanceNodes(*current, *n);
            const bool listed = open[index(n)] != 0;
            if (cost < n->gCost || !listed) {
                n->gCost = cost;
                n->hCost = getDistanceNodes(*n, *end);
                n->parent = current;
                if (!listed) {
                    openList.push_back({n->fCost(), n->hCost, n});
                    open[index(n)] = 1;
                } else {
                    for (OpenNode& o : openList)
                        if (o.node == n) {
                            o = {n->fCost(), n->hCost, n};
                            break;
                        }
                }
            }
        }
    }
    return generatePath(start, reached ? end : nullptr, btest);
}

bool FindPath::generatePath(NodeItem* startNode, NodeItem* endNode, bool btest) {
    std::vector<NodeItem*> route;
    if (endNode && endNode != startNode) {
        // Stops at the start node rather than at a null parent, because the start may still carry
        // a parent from an earlier search. The start itself is left out of the route.
        for (NodeItem* n = endNode; n && n != startNode; n = n->parent) route.push_back(n);
        std::reverse(route.begin(), route.end());
    }
    Grid* g = grid.get();
    if (!g) return btest && !route.empty();
    return g->updatePath(route, btest);
}

void FindPath::MovePeople() {
    if (!bpath || PassLevel::bWin || bpath2) return;
    if (Grid* g = grid.get()) g->StartElfWalk();
}

void FindPath::FlyGrid() {
    if (Grid* g = grid.get()) g->FlyGrid();
}
