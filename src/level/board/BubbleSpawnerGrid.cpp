/*
 * Answers questions about cells and colours for the rest of the board code: what a cell holds,
 * which cells form the second ring of a landing ripple, where a curved path bends, and which key a
 * colour shows in this play. The colour functions share randomindex, drawn once per board build,
 * so their answers agree with the bubbles on the board.
 */
#include <algorithm>

#include "data/DataManager.h"
#include "level/board/BubbleObj.h"
#include "level/board/BubbleSpawner.h"

using eng::Vec2;
using eng::Vec3;

BubbleObj* BubbleSpawner::BubbleAt(GridPos p) const {
    if (!IsValidPos(p.row, p.col)) return nullptr;
    const eng::Node* n = BubbleArray[p.row][p.col].get();
    return n ? n->GetComponent<BubbleObj>() : nullptr;
}

// No range check here; BubbleAt is the lookup that accepts positions off the board.
eng::Node* BubbleSpawner::GetSquare(int row, int col) const { return squares[row][col].get(); }

namespace {
bool Contains(const std::vector<GridPos>& list, GridPos p) { return std::find(list.begin(), list.end(), p) != list.end(); }

// Collects the neighbours of the first ring, leaving out the centre, the first ring itself and
// cells already in vecPos. First-ring cells that fail the filter are not expanded, so with the
// occupied filter the ripple does not cross a gap. Results are appended, so pass an empty vecPos
// to get the whole ring.
template <class Wanted>
void SecondRing(std::vector<GridPos>& vecPos, const std::vector<GridPos>& _list, int row, int col, Wanted wanted) {
    for (const GridPos& p : _list) {
        if (!wanted(p)) continue;
        for (const GridPos& q : BubbleSpawner::GetAround(p.row, p.col)) {
            if ((q.row == row && q.col == col) || !wanted(q) || Contains(_list, q) || Contains(vecPos, q)) continue;
            vecPos.push_back(q);
        }
    }
}
}  // namespace

void BubbleSpawner::GetAnimList(std::vector<GridPos>& vecPos, const std::vector<GridPos>& _list, int row, int col) const {
    SecondRing(vecPos, _list, row, col, [this](GridPos p) { return static_cast<bool>(BubbleArray[p.row][p.col]); });
}

void BubbleSpawner::GetAnimAllList(std::vector<GridPos>& vecPos, const std::vector<GridPos>& _list, int row, int col) const {
    SecondRing(vecPos, _list, row, col, [](GridPos) { return true; });
}

// Shifts the midpoint sideways by half the chord divided by r, so a larger r gives a flatter curve
// and r must not be 0. From (0,0) to (4,0) with r = 2, true gives (2,1) and false gives (2,-1).
Vec3 BubbleSpawner::GetCenterPost(Vec3 Start, Vec3 End, float r, bool _bOrientation) {
    const Vec2 m{(Start.x + End.x) / 2, (Start.y + End.y) / 2};
    const Vec2 d = m - Start.xy();
    if (_bOrientation) return {m.x - d.y / r, m.y + d.x / r, Start.z};
    return {m.x + d.y / r, m.y - d.x / r, Start.z};
}

std::string BubbleSpawner::GetKey(int index) const {
    const int v = index + randomindex;
    // Wraps past 5: index 4 with a turn of 3 gives 7, then 2, which is "B".
    const int w = v < 6 ? v : v - 5;
    switch (w) {
        case 2: return "B";
        case 3: return "C";
        case 4: return "D";
        case 5: return "E";
        default: return "A";
    }
}

namespace {
struct ColourFamily {
    int firstImg;
    const char* keys[5];
};
// Each family spans five pictures from firstImg, with its keys in order of colour number 1 to 5.
// Pictures 11 to 20 and 26 to 29 belong to no family, so their keys stay unturned.
constexpr ColourFamily kFamilies[] = {
    {1, {"A", "B", "C", "D", "E"}},      {6, {"A1", "B1", "C1", "D1", "E1"}},  {21, {"AJ", "BJ", "CJ", "DJ", "EJ"}},
    {30, {"AA", "AB", "AC", "AD", "AE"}}, {35, {"JA", "JB", "JC", "JD", "JE"}},
};
}  // namespace

std::string BubbleSpawner::GetRotatedKey(const std::string& key, int type, int img, int randomindex) {
    // Colourless kinds keep their key whatever the draw.
    if (!IsColourType(type)) return key;
    // Type 4 with a turn of 3 gives 6 % 5 + 1 = 2. The picture then picks just the family, so img
    // 9 yields "B1".
    const int colour = (type + randomindex - 1) % 5 + 1;
    for (const ColourFamily& f : kFamilies)
        if (img >= f.firstImg && img < f.firstImg + 5) return f.keys[colour - 1];
    return key;
}

std::string BubbleSpawner::GetRotatedKey(const std::string& key) const {
    const ConfigTable& t = DataManager::Instance().dBubble;
    return GetRotatedKey(key, RequireInt(t, key, "type"), RequireInt(t, key, "img"), randomindex);
}
