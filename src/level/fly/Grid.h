#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Object.h"

// The fly level's node grid: one node per cell of the 150 x 11 board, walls
// where bubbles sit, and the elf's walk along a planned route. It shares its
// scene node with FindPath, which searches the nodes.
class Grid : public eng::Component {
public:
    struct NodeItem {
        bool isWall = false;
        eng::Vec3 pos;  // (row, col, -0.25)
        std::int32_t x = 0;  // row
        std::int32_t y = 0;  // column
        std::int32_t gCost = 0;
        std::int32_t hCost = 0;
        NodeItem* parent = nullptr;
        std::int32_t fCost() const { return gCost + hCost; }
    };

    static inline eng::Ref<Grid> action;

    static constexpr float kStepTime = 0.11f;      // the elf's walk per route cell
    static constexpr float kLeadStepTime = 0.1099f;  // its look-ahead runs a hair in front
    static constexpr float kViewDelay = 0.5f;      // the view follows the target cell this late

    int w = 150;
    int h = 11;
    std::vector<NodeItem> grid;  // [row * h + col]
    eng::Ref<eng::Node> obj;     // the elf
    eng::Ref<eng::Node> objS;    // a hidden point running just ahead of it

    static inline std::int32_t Tx = -1, Ty = -1;  // the planned walk's target cell
    static inline std::int32_t TCount = 0;
    static inline std::vector<eng::Vec3> Twaypoints;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Rebuilds every node from the board; true when no cell changed (and on the first refresh).
    bool IEUpdate();
    // The same over any view of the cells: occupied(row, col) marks a wall.
    bool Refresh(const std::function<bool(int row, int col)>& occupied);
    NodeItem* getItemS(int x, int y);
    // The six neighbours in the search's order, inside the table; walls are not filtered.
    std::vector<NodeItem*> getNeibourhood(const NodeItem& node);
    // The same into `out` without allocating, for the search's inner loop; returns the count.
    int Neighbours(const NodeItem& node, std::array<NodeItem*, 6>& out);
    // Turns a route into the elf's waypoints; false in planning mode, and for an empty route.
    bool updatePath(const std::vector<NodeItem*>& lines, bool btest);

    void StartElfWalk();
    void ElfWindUp();
    void FlyGrid();
    void ResUpdate();

private:
    bool walls_ = false;  // a refresh has filled the table
};
