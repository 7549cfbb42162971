#include "levelgen/Shapes.h"

#include <algorithm>
#include <functional>
#include <stdexcept>

namespace levelgen {

namespace {

using Inside = std::function<bool(GridPos)>;

// The cell of a row at doubled column x, moved half a cell inwards when the
// row's parity has no cell there.
GridPos AtX(int row, int x) {
    if ((x - row % 2) % 2 != 0) x += x < 10 ? 1 : -1;
    return {row, (x - row % 2) / 2};
}

void FillIf(Board& b, const Inside& inside, std::vector<GridPos>* into = nullptr) {
    for (GridPos p : b.Cells())
        if (b.at(p).empty() && inside(p)) {
            b.at(p) = kUncoloured;
            if (into) into->push_back(p);
        }
}

// A tail down the centre line from row `from` to a drop near the bottom, when
// there is room for one; `neck` is the tail's half width (1: one bubble holds the drop).
void Pendant(Board& b, int from, int neck, ShapeHints& h) {
    const int dropRow = (b.rows - 2) % 2 ? b.rows - 3 : b.rows - 2;
    const int radius = dropRow - from >= 6 ? 2 : 1;
    const int end = dropRow - radius;  // the tail's rows are from .. end-1
    if (end - from < 1 || (end - from < 2 && from % 2)) return;
    const GridPos drop = AtX(dropRow, 10);
    FillIf(b, [&](GridPos p) { return p.row >= from && p.row < end && Dx(p) <= neck; }, &h.necks);
    FillIf(b, [&](GridPos p) { return HexDistance(p, drop) <= radius; }, &h.blobs);
}

void Ceiling(Board& b, int rows) {
    FillIf(b, [rows](GridPos p) { return p.row < rows; });
}

ShapeHints Wall(Board& b, Rng& rng, bool gentle) {
    const int style = gentle ? 0 : rng.Range(0, 3);
    FillIf(b, [&b, style](GridPos p) {
        int cut = 0;
        if (style == 1) cut = (Dx(p) / 2) % 3;                        // saw teeth
        if (style == 2) cut = Dx(p) <= 3 ? 3 : Dx(p) <= 5 ? 1 : 0;  // a notch up the middle
        return p.row < b.rows - cut;
    });
    return {};
}

// An upside-down triangle; with room below, its tip holds a drop on a short tail.
ShapeHints Pyramid(Board& b, int neck) {
    ShapeHints h;
    const bool pendant = b.rows >= 11;
    const int body = pendant ? b.rows - 5 : b.rows;
    const int last = std::max(1, body - 1);
    FillIf(b, [&](GridPos p) { return p.row < body && Dx(p) <= 10 - p.row * 9 / last; });
    if (pendant) Pendant(b, body, neck, h);
    return h;
}

// A block on top, a narrow waist, and a bulb that hangs from it.
ShapeHints Waist(Board& b, bool hangingPoints, int neck) {
    ShapeHints h;
    // With anchors, their row is an even one: three anchors on and beside the centre line hold the bulb.
    int a = std::max(2, b.rows / 3);
    if (hangingPoints && (a + 1) % 2) ++a;
    const int bulbTop = a + 2, bulbRows = b.rows - bulbTop;
    Ceiling(b, a);
    if (hangingPoints) {
        // The waist is the anchors themselves, clear of the block above. A shot beside an anchor
        // pops it, so a part held by one would fall to a single shot: three take two.
        for (GridPos p : b.Cells())
            if (p.row == a + 1 && Dx(p) <= 2) {
                b.at(p) = "GD";
                h.necks.push_back(p);
            }
    } else {
        FillIf(b, [a, neck](GridPos p) { return p.row >= a && p.row < a + 2 && Dx(p) <= neck; }, &h.necks);
    }
    FillIf(
        b,
        [&](GridPos p) {
            if (p.row < bulbTop) return false;
            const int t = p.row - bulbTop;
            const int edge = std::min(t, bulbRows - 1 - t);
            return Dx(p) <= std::min(10, 3 + 7 * edge / std::max(1, bulbRows / 2));
        },
        &h.blobs);
    return h;
}

// Blobs hanging from the ceiling by thin stems, or by hanging points alone.
ShapeHints Chandelier(Board& b, Rng& rng, bool hangingPoints, int neck) {
    ShapeHints h;
    Ceiling(b, 2);
    const int variant = b.rows < 9 ? 0 : rng.Range(0, 3);
    struct Blob {
        GridPos centre;
        int radius;
    };
    std::vector<Blob> blobs;
    auto place = [&](int x, int radius, int bottom) {
        int row = std::max(radius + 3, bottom - radius);
        if ((x - row % 2) % 2 != 0) --row;
        if (row - radius < 3 || row + radius >= b.rows) return;
        blobs.push_back({AtX(row, x), radius});
    };
    // Blobs of even radius have three cells in their top row: with hanging points, three anchors.
    const int big = b.rows >= 12 && !hangingPoints ? 3 : 2;
    if (variant != 1) place(10, big, b.rows - 1);
    if (variant != 0) place(4, b.rows >= 10 || hangingPoints ? 2 : 1, variant == 2 ? b.rows - 2 - 2 * big : b.rows - 1);
    if (blobs.empty()) place(10, 1, b.rows - 1);
    for (const Blob& blob : blobs) {
        const GridPos c = blob.centre;
        const int cx = X(c);
        FillIf(b, [&](GridPos p) { return HexDistance(p, c) <= blob.radius || HexDistance(Mirror(p), c) <= blob.radius; }, &h.blobs);
        const int top = c.row - blob.radius;
        if (hangingPoints) {
            for (GridPos p : b.Cells())
                if (p.row == top && (std::abs(X(p) - cx) <= 2 || std::abs(X(Mirror(p)) - cx) <= 2)) {
                    b.at(p) = "GD";
                    h.necks.push_back(p);
                }
            continue;
        }
        // A stem one bubble thin holds its blob alone; two or three a row take as many shots to cut.
        FillIf(
            b,
            [&](GridPos p) {
                if (p.row < 2 || p.row >= top) return false;
                if (neck == 1 && p.row % 2 == 1) return cx == 10 ? Dx(p) == 1 : X(p) == cx + 1 || X(Mirror(p)) == cx + 1;
                return std::abs(X(p) - cx) <= neck || std::abs(X(Mirror(p)) - cx) <= neck;
            },
            &h.necks);
    }
    return h;
}

// Pillars down from the ceiling, each ending in a drop.
ShapeHints Pillars(Board& b, Rng& rng, bool gentle, int neck) {
    ShapeHints h;
    Ceiling(b, 2);
    // Pillar offsets from the centre line and drop sizes that keep the drops apart.
    struct Pillar {
        int px, drop;
    };
    static const std::vector<std::vector<Pillar>> kSets = {{{0, 1}, {8, 1}}, {{6, 2}}, {{4, 1}}, {{8, 2}}, {{0, 2}}};
    const std::vector<Pillar>& set = kSets[rng.Range(0, static_cast<int>(kSets.size()))];
    const int reach = gentle ? 2 : neck;
    for (const Pillar& pillar : set) {
        const int end = rng.Range(std::max(3, b.rows / 2), std::max(4, b.rows - 2));
        const GridPos drop = AtX(end, 10 - pillar.px);
        FillIf(b, [&](GridPos p) { return p.row >= 2 && p.row <= end && std::abs(Dx(p) - pillar.px) <= reach; }, &h.necks);
        FillIf(b, [&](GridPos p) { return HexDistance(p, drop) <= pillar.drop || HexDistance(Mirror(p), drop) <= pillar.drop; }, &h.blobs);
    }
    return h;
}

// A hexagon hanging from the ceiling by its tip, with a tail and a drop when deep.
ShapeHints Diamond(Board& b, int neck) {
    ShapeHints h;
    Ceiling(b, 1);
    const int rad = std::clamp((b.rows - 7) / 2, 2, 5);
    const GridPos centre = AtX(rad % 2 ? rad + 1 : rad, 10);
    FillIf(b, [&](GridPos p) { return HexDistance(p, centre) <= rad; });
    Pendant(b, centre.row + rad + 1, neck, h);
    return h;
}

// A ring round a core, held by spokes; the core is where elves hide.
ShapeHints Rings(Board& b, int neck) {
    ShapeHints h;
    Ceiling(b, 1);
    FillIf(b, [](GridPos p) { return p.row == 1 && Dx(p) <= 6; });
    int rad = std::clamp((b.rows - 3) / 2, 3, 5);
    // The ring's top touches the ceiling; its centre needs an even row to sit on the centre line.
    const int cr = (rad + 2) % 2 ? rad + 1 : rad + 2;
    while (cr + rad >= b.rows && rad > 2) --rad;
    const GridPos centre = AtX(cr, 10);
    FillIf(b, [&](GridPos p) {
        const int d = HexDistance(p, centre);
        return d == rad || d == rad - 1;
    });
    FillIf(b, [&](GridPos p) { return HexDistance(p, centre) <= std::max(0, rad - 3); }, &h.blobs);
    FillIf(b, [&](GridPos p) { return p.row < cr && p.row > cr - rad + 1 && Dx(p) <= neck; }, &h.necks);
    Pendant(b, cr + rad + 1, neck, h);
    return h;
}

// Shelves one above the other, each hanging from a spine up the middle: the
// spine crosses each gap between shelves in one bubble, or in two side by side.
ShapeHints Shelves(Board& b, bool gentle, int neck) {
    ShapeHints h;
    const int period = gentle ? 6 : 4;  // even, so every gap row has one spine cell
    auto gap = [&b, period](int row) { return row >= 3 && row % period == 0 && row < b.rows - 2; };
    FillIf(b, [&](GridPos p) {
        if (p.row < 3) return true;
        if (gap(p.row)) return Dx(p) == 2 * (neck - 1);
        const bool lastOfShelf = gap(p.row + 1);
        return Dx(p) <= (lastOfShelf ? 7 : 10);
    });
    for (GridPos p : b.FilledCells())
        if (gap(p.row)) h.necks.push_back(p);
    return h;
}

ShapeHints Honeycomb(Board& b) {
    ShapeHints h;
    FillIf(b, [](GridPos p) { return !(p.row % 3 == 1 && Dx(p) % 6 == (p.row % 2 ? 3 : 0)); });
    for (GridPos p : b.Cells())
        if (!b.Filled(p)) h.holes.push_back(p);
    return h;
}

}  // namespace

ShapeHints BuildShape(const std::string& shape, Board& b, Rng& rng, bool hangingPoints, bool gentle, int neck) {
    if (shape == "wall") return Wall(b, rng, gentle);
    if (shape == "pyramid") return Pyramid(b, neck);
    if (shape == "waist") return Waist(b, false, neck);
    if (shape == "gd-waist") return Waist(b, hangingPoints, neck);
    if (shape == "chandelier") return Chandelier(b, rng, false, neck);
    if (shape == "gd-chandelier") return Chandelier(b, rng, hangingPoints, neck);
    if (shape == "pillars") return Pillars(b, rng, gentle, neck);
    if (shape == "diamond") return Diamond(b, neck);
    if (shape == "rings") return Rings(b, neck);
    if (shape == "shelves") return Shelves(b, gentle, neck);
    if (shape == "honeycomb") return Honeycomb(b);
    throw std::invalid_argument("unknown shape " + shape);
}

void Colour(const std::string& colouring, Board& b, Rng& rng, int colours, bool fine, double difficulty) {
    std::vector<int> perm(colours);
    for (int k = 0; k < colours; ++k) perm[k] = k;
    rng.Shuffle(perm);
    auto letter = [&](int v) { return Letter(perm[((v % colours) + colours) % colours]); };
    const int h = fine ? 1 : 2;
    const GridPos centre = AtX((b.LowestRow() / 2) & ~1, 10);

    std::vector<GridPos> left;  // the centre line and the half left of it
    for (GridPos p : b.Cells())
        if (b.at(p) == kUncoloured && X(p) <= 10) left.push_back(p);

    if (colouring == "patches") {
        const int target = std::max(2, static_cast<int>(6.5 - 3.5 * difficulty) - (fine ? 1 : 0));
        for (GridPos seed : left) {
            if (b.at(seed) != kUncoloured) continue;
            std::vector<GridPos> region{seed};
            b.at(seed).assign(1, '?');
            const int size = rng.Range(target - 1, target + 2);
            for (std::size_t i = 0; i < region.size() && static_cast<int>(region.size()) < size; ++i)
                for (GridPos q : b.Around(region[i]))
                    if (static_cast<int>(region.size()) < size && X(q) <= 10 && b.at(q) == kUncoloured) {
                        b.at(q).assign(1, '?');
                        region.push_back(q);
                    }
            std::vector<bool> used(colours, false);
            for (GridPos p : region)
                for (GridPos q : b.Around(p))
                    if (IsPlain(b.at(q)) && b.at(q)[0] - 'A' < colours) used[b.at(q)[0] - 'A'] = true;
            std::vector<int> free;
            for (int k = 0; k < colours; ++k)
                if (!used[k]) free.push_back(k);
            const int pick = free.empty() ? rng.Range(0, colours) : free[rng.Range(0, static_cast<int>(free.size()))];
            for (GridPos p : region) b.at(p) = Letter(pick);
        }
    } else {
        for (GridPos p : left) {
            const int r = p.row, dx = Dx(p);
            int v = 0;
            // Diagonal bands one cell wide would break into pairs: they stay two wide.
            if (colouring == "stripes") v = (dx / 2 + r) / 2;
            else if (colouring == "chevron") v = (r - dx / 2 + 20) / 2;
            else if (colouring == "bands") v = r / h;
            else if (colouring == "columns") v = (dx + 1) / (2 * h + 1);
            else if (colouring == "rings") v = HexDistance(p, centre) / h;
            else throw std::invalid_argument("unknown colouring " + colouring);
            b.at(p) = letter(v);
        }
    }
    for (GridPos p : b.Cells())
        if (X(p) > 10 && b.at(p) == kUncoloured) b.at(p) = b.at(Mirror(p));
}

namespace {

// How many bubbles lose their hold when `group` goes.
int DropsWithout(const Board& b, const std::vector<GridPos>& group) {
    Board c = b;
    for (GridPos p : group) c.at(p).clear();
    const int left = c.Count();
    Prune(c);
    return left - c.Count();
}

}  // namespace

void BreakGroups(Board& b, Rng& rng, int colours, int maxGroup, const std::vector<GridPos>& necks) {
    const int maxDrop = std::max(8, b.Count() * 3 / 10);
    // Each pass recolours one bubble of the largest group; a board has far fewer groups than this.
    for (int pass = 0; pass < 400; ++pass) {
        std::vector<std::array<bool, kCols>> seen(b.rows, std::array<bool, kCols>{});
        std::vector<GridPos> largest;
        int over = 0, limit = maxGroup;
        for (GridPos start : b.FilledCells()) {
            if (!IsPlain(b.at(start)) || seen[start.row][start.col]) continue;
            std::vector<GridPos> group{start};
            seen[start.row][start.col] = true;
            for (std::size_t i = 0; i < group.size(); ++i)
                for (GridPos q : b.Around(group[i]))
                    if (!seen[q.row][q.col] && b.at(q) == b.at(start)) {
                        seen[q.row][q.col] = true;
                        group.push_back(q);
                    }
            const bool neck = std::any_of(group.begin(), group.end(), [&necks](GridPos p) { return std::find(necks.begin(), necks.end(), p) != necks.end(); });
            int cap = neck ? std::min(maxGroup, 2) : maxGroup;
            // A pair that alone holds up a large part would fall to one shot; a mirrored pair stays.
            const bool pair = group.size() == 2 && group[1] == Mirror(group[0]);
            if (group.size() >= 2 && !pair && static_cast<int>(group.size()) <= cap && DropsWithout(b, group) > maxDrop) cap = 1;
            if (static_cast<int>(group.size()) - cap > over) {
                over = static_cast<int>(group.size()) - cap;
                limit = cap;
                largest = std::move(group);
            }
        }
        if (over <= 0) return;
        // The group grown from its top-left bubble: the cut falls maxGroup bubbles in, on the left half.
        std::stable_sort(largest.begin(), largest.end(), [](GridPos a, GridPos c) { return a.row != c.row ? a.row < c.row : a.col < c.col; });
        GridPos cut = largest[limit];
        if (X(cut) > 10) cut = Mirror(cut);
        std::vector<bool> near(colours, false);
        for (GridPos q : b.Around(cut))
            if (IsPlain(b.at(q)) && b.at(q)[0] - 'A' < colours) near[b.at(q)[0] - 'A'] = true;
        for (GridPos q : b.Around(Mirror(cut)))
            if (IsPlain(b.at(q)) && b.at(q)[0] - 'A' < colours) near[b.at(q)[0] - 'A'] = true;
        std::vector<int> free;
        for (int k = 0; k < colours; ++k)
            if (!near[k] && Letter(k) != b.at(cut)) free.push_back(k);
        if (free.empty())
            for (int k = 0; k < colours; ++k)
                if (Letter(k) != b.at(cut)) free.push_back(k);
        b.SetPair(cut, Letter(free[rng.Range(0, static_cast<int>(free.size()))]));
    }
}

}  // namespace levelgen
