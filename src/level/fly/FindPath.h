#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Object.h"
#include "level/fly/Grid.h"

// The fly level's route search over the Grid on the same scene node, and the
// flags the planning loop, the shooter and the walk coordinate through.
class FindPath : public eng::Component {
public:
    static inline eng::Ref<FindPath> action;
    static inline bool bpath = false;   // a route waits to be walked (and stays set once the level is won)
    static inline bool bpath2 = false;  // a walk runs

    eng::Ref<Grid> grid;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // In test mode: is (xx, yy) reachable from (x, y)? In planning mode: plans the
    // route into the grid's waypoints (bpath set) and answers false.
    bool FindingPath(int x, int y, int xx, int yy, bool btest);
    bool generatePath(Grid::NodeItem* startNode, Grid::NodeItem* endNode, bool btest);
    static std::int32_t getDistanceNodes(const Grid::NodeItem& a, const Grid::NodeItem& b);
    // An open node with its costs beside it, so that the scan for the next one stays in one block of memory.
    struct OpenNode {
        std::int32_t fCost, hCost;
        Grid::NodeItem* node;
    };
    // The open node the search goes on from: the first, unless a later one has no
    // higher fCost and a lower hCost than the one taken so far.
    static std::size_t PickCurrent(const std::vector<OpenNode>& open);
    void MovePeople();
    void FlyGrid();

    // Either flag: the aim and the shot wait.
    static bool Busy() { return bpath || bpath2; }
};
