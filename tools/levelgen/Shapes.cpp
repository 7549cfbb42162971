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

ShapeHints Pyramid(Board& b) {
    const int last = std::max(1, b.rows - 1);
    FillIf(b, [last](GridPos p) { return Dx(p) <= 10 - p.row * 9 / last; });
    return {};
}

// A block on top, a narrow waist, and a bulb that hangs from it.
ShapeHints Waist(Board& b, bool hangingPoints) {
    ShapeHints h;
    const int a = std::max(2, b.rows / 3);
    const int bulbTop = a + 2, bulbRows = b.rows - bulbTop;
    Ceiling(b, a);
    if (hangingPoints) {
        // The waist is the anchors themselves, clear of the block above.
        for (GridPos p : b.Cells())
            if (p.row == a + 1 && Dx(p) <= 1) {
                b.at(p) = "GD";
                h.necks.push_back(p);
            }
    } else {
        FillIf(b, [a](GridPos p) { return p.row >= a && p.row < a + 2 && Dx(p) <= 1; }, &h.necks);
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
ShapeHints Chandelier(Board& b, Rng& rng, bool hangingPoints) {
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
    const int big = b.rows >= 12 ? 3 : 2;
    if (variant != 1) place(10, big, b.rows - 1);
    if (variant != 0) place(4, b.rows >= 10 ? 2 : 1, variant == 2 ? b.rows - 2 - 2 * big : b.rows - 1);
    if (blobs.empty()) place(10, 1, b.rows - 1);
    for (const Blob& blob : blobs) {
        const GridPos c = blob.centre;
        const int cx = X(c);
        FillIf(b, [&](GridPos p) { return HexDistance(p, c) <= blob.radius || HexDistance(Mirror(p), c) <= blob.radius; }, &h.blobs);
        const int top = c.row - blob.radius;
        if (hangingPoints) {
            for (GridPos p : b.Cells())
                if (p.row == top && (std::abs(X(p) - cx) <= 1 || std::abs(X(Mirror(p)) - cx) <= 1)) {
                    b.at(p) = "GD";
                    h.necks.push_back(p);
                }
            continue;
        }
        // One cell per row on even rows, the inner one on odd rows (both for the middle stem).
        FillIf(
            b,
            [&](GridPos p) {
                if (p.row < 2 || p.row >= top) return false;
                const int x = X(p), mx = X(Mirror(p));
                const int want = p.row % 2 == 0 ? cx : cx == 10 ? -1 : cx + 1;
                if (want == -1) return Dx(p) == 1;
                return x == want || mx == want;
            },
            &h.necks);
    }
    return h;
}

// Pillars down from the ceiling, each ending in a drop.
ShapeHints Pillars(Board& b, Rng& rng, bool gentle) {
    ShapeHints h;
    Ceiling(b, 2);
    static const std::vector<std::vector<int>> kSets = {{0, 8}, {4}, {0, 6}, {2, 8}};
    const std::vector<int>& set = kSets[rng.Range(0, static_cast<int>(kSets.size()))];
    const int reach = gentle ? 2 : 1;
    for (int px : set) {
        const int end = rng.Range(std::max(3, b.rows / 2), std::max(4, b.rows - 2));
        const GridPos drop = AtX(end, 10 - px);
        FillIf(b, [&](GridPos p) { return p.row >= 2 && p.row <= end && std::abs(Dx(p) - px) <= reach; }, &h.necks);
        FillIf(b, [&](GridPos p) { return HexDistance(p, drop) <= 2 || HexDistance(Mirror(p), drop) <= 2; }, &h.blobs);
    }
    return h;
}

// A hexagon hanging from the ceiling by its tip, with a tail and a drop when deep.
ShapeHints Diamond(Board& b) {
    ShapeHints h;
    Ceiling(b, 1);
    const int rad = std::clamp((b.rows - 2) / 2, 2, 5);
    const GridPos centre = AtX(rad % 2 ? rad + 1 : rad, 10);
    FillIf(b, [&](GridPos p) { return HexDistance(p, centre) <= rad; });
    const int tail = centre.row + rad + 1;
    if (tail + 5 <= b.rows) {
        const GridPos drop = AtX((b.rows - 3) % 2 ? b.rows - 4 : b.rows - 3, 10);
        FillIf(b, [&](GridPos p) { return p.row >= tail && p.row < drop.row - 1 && Dx(p) <= 1; }, &h.necks);
        FillIf(b, [&](GridPos p) { return HexDistance(p, drop) <= 2; }, &h.blobs);
    }
    return h;
}

// A ring round a core, held by spokes; the core is where elves hide.
ShapeHints Rings(Board& b) {
    ShapeHints h;
    Ceiling(b, 1);
    FillIf(b, [](GridPos p) { return p.row == 1 && Dx(p) <= 6; });
    int rad = std::clamp((b.rows - 3) / 2, 3, 5);
    int cr = rad + 2;
    if (cr % 2) ++cr;
    while (cr + rad >= b.rows && rad > 2) --rad;
    const GridPos centre = AtX(cr, 10);
    FillIf(b, [&](GridPos p) {
        const int d = HexDistance(p, centre);
        return d == rad || d == rad - 1;
    });
    FillIf(b, [&](GridPos p) { return HexDistance(p, centre) <= std::max(0, rad - 3); }, &h.blobs);
    FillIf(b, [&](GridPos p) { return p.row < cr && p.row > cr - rad + 1 && Dx(p) <= 1; }, &h.necks);
    const int tail = cr + rad + 1;
    if (tail + 5 <= b.rows) {
        const GridPos drop = AtX((b.rows - 3) % 2 ? b.rows - 4 : b.rows - 3, 10);
        FillIf(b, [&](GridPos p) { return p.row >= tail && p.row < drop.row - 1 && Dx(p) <= 1; }, &h.necks);
        FillIf(b, [&](GridPos p) { return HexDistance(p, drop) <= 2; }, &h.blobs);
    }
    return h;
}

// Layers held only by a spine up the middle.
ShapeHints Zigzag(Board& b, bool gentle) {
    ShapeHints h;
    const int period = gentle ? 5 : 4;
    FillIf(b, [period](GridPos p) {
        const int step = (Dx(p) / 2) % 4;
        const int tri = step < 2 ? step : 4 - step;
        return p.row < 3 || Dx(p) <= 2 || (p.row + tri) % period != 0;
    });
    for (GridPos p : b.FilledCells())
        if (Dx(p) <= 2 && p.row >= 3) h.necks.push_back(p);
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

ShapeHints BuildShape(const std::string& shape, Board& b, Rng& rng, bool hangingPoints, bool gentle) {
    if (shape == "wall") return Wall(b, rng, gentle);
    if (shape == "pyramid") return Pyramid(b);
    if (shape == "waist") return Waist(b, false);
    if (shape == "gd-waist") return Waist(b, hangingPoints);
    if (shape == "chandelier") return Chandelier(b, rng, false);
    if (shape == "gd-chandelier") return Chandelier(b, rng, hangingPoints);
    if (shape == "pillars") return Pillars(b, rng, gentle);
    if (shape == "diamond") return Diamond(b);
    if (shape == "rings") return Rings(b);
    if (shape == "zigzag") return Zigzag(b, gentle);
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
            b.at(seed) = "?";
            const int size = rng.Range(target - 1, target + 2);
            for (std::size_t i = 0; i < region.size() && static_cast<int>(region.size()) < size; ++i)
                for (GridPos q : b.Around(region[i]))
                    if (static_cast<int>(region.size()) < size && X(q) <= 10 && b.at(q) == kUncoloured) {
                        b.at(q) = "?";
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
            if (colouring == "stripes") v = (dx / 2 + r) / h;
            else if (colouring == "chevron") v = (r - dx / 2 + 20) / h;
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

}  // namespace levelgen
