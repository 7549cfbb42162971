// The world map's pictures: 26 page backgrounds that run into each other along
// one path through the level buttons, the dots between buttons, the marker and
// the cloud that hides a page not reached yet.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ArtKit.h"
#include "engine/Resources.h"

namespace art::kit {

namespace {

// Painting coordinates for a page, 720 wide and 1280 high with y down. The layout table counts y
// up from the page's bottom instead, and PagePath does the one flip between the two, y becoming H
// - y.
constexpr float W = 720, H = 1280;
constexpr int kPages = kMapPages;

// A value names a mixture rather than a single picture: PaintDecoration combines two kinds for
// most of them, picked by the decoration's seed.
enum class Scenery { Trees, Mushrooms, Water, Flowers, Pines, Rocks, Crystals, Reeds, Clouds, Castle };

// What gives a page its character: the ground, the path and what grows beside it.
struct Theme {
    // Colours are 0xRRGGBB. groundTop and groundBottom are the ends of the page's vertical
    // gradient and are also mixed into the neighbouring pages' edges, so changing one alters the
    // page next door too. The accent serves many purposes: fruit, mushroom caps, pond water,
    // crystals, castle flags and small flowers.
    unsigned groundTop, groundBottom, path, pathEdge, foliage, accent;
    Scenery scenery;
};

// One theme a page, in the order of the page names: spring meadows, summer
// water, autumn woods, winter pines, then the magic lands towards the kingdom.
constexpr Theme kThemes[kPages] = {
        {0x9ED86A, 0x6CB84A, 0xF2D8A0, 0xC8A466, 0x3E9A3A, 0xFFD84A, Scenery::Flowers},   // Sunny Meadow
        {0x8ACB62, 0x4E9A44, 0xE8CC96, 0xB08A56, 0x2E7A34, 0xE8403A, Scenery::Mushrooms}, // Mushroom Hollow
        {0x8CD07A, 0x58A85A, 0xEFE0B0, 0xB89C6A, 0x3A8A4A, 0x6A8CF0, Scenery::Water},     // Bluebell Brook
        {0xC8D86A, 0x9AB04A, 0xF6DC9A, 0xC89A50, 0x6A9A30, 0xFFB81E, Scenery::Flowers},   // Honey Hill
        {0x86C87A, 0x4E9A6A, 0xEADBB0, 0xAE966A, 0x3E8A5A, 0x4AB8E0, Scenery::Water},     // Willow Pond
        {0xA8C45A, 0x7A9A3A, 0xE6C890, 0xA8824E, 0x5A7A2A, 0xB86A2A, Scenery::Trees},     // Acorn Woods
        {0x8EC8A0, 0x5A9A8A, 0xE8E2C8, 0xA8A08A, 0x3A7A6A, 0xBFE8F4, Scenery::Water},     // Misty Falls
        {0xF0DCA0, 0xD8BC78, 0xFFF0CC, 0xD0B080, 0x7AAA5A, 0x4AA8E8, Scenery::Rocks},     // Pebble Beach
        {0x6AA86A, 0x3E7A54, 0xE0CC9A, 0xA08A5A, 0x2E6A44, 0xFFC84A, Scenery::Trees},     // Lantern Glade
        {0x7AD05A, 0x48A040, 0xF0DCA8, 0xBA9A60, 0x2E8A2E, 0xFFFFFF, Scenery::Flowers},   // Clover Fields
        {0x6A6A9A, 0x44446E, 0xC8C0E0, 0x8A84AA, 0x5A5A8A, 0x9AE8FF, Scenery::Crystals},  // Crystal Cave
        {0xD8A85A, 0xB07A3A, 0xF2D8A8, 0xB88A58, 0xC8502A, 0xF08A2A, Scenery::Trees},     // Maple Ridge
        {0x4E7A7A, 0x2E5458, 0xC8D8C0, 0x8AA090, 0x2E5A4A, 0xFFF0A0, Scenery::Reeds},     // Starlight Marsh
        {0x9AB88A, 0x6A8A6A, 0xE8E0D0, 0xA8A090, 0x3A6A4A, 0x8A6A4A, Scenery::Pines},     // Pinecone Peak
        {0xA8D87A, 0x78B85A, 0xF8E4C8, 0xC8A080, 0x5A9A4A, 0xFF9AC8, Scenery::Flowers},   // Blossom Valley
        {0xE8F2F8, 0xC0D8E8, 0xFFFFFF, 0xA8C0D8, 0x2E6A5A, 0xBFE0FF, Scenery::Pines},     // Frosty Pines
        {0x8AD0A0, 0x5AA88A, 0xF2E8C8, 0xB8A880, 0x3A8A6A, 0xFF6AA0, Scenery::Water},     // Rainbow Lake
        {0x3E6A4A, 0x223E34, 0xB8B08A, 0x7A7058, 0x1E4A34, 0xE8FF6A, Scenery::Trees},     // Firefly Forest
        {0x7AB870, 0x4E8A5A, 0xD8D0B0, 0x9A9078, 0x3A7A4A, 0xC8E86A, Scenery::Rocks},     // Moss Gardens
        {0xB8C88A, 0x8A9A6A, 0xEAD8B0, 0xAA9470, 0x6A7A4A, 0xB06AD0, Scenery::Flowers},   // Thistle Downs
        {0xBFE4F8, 0x8AC0E8, 0xFFFFFF, 0xA8C8E8, 0xE8F4FF, 0xFFE08A, Scenery::Clouds},    // Cloud Terrace
        {0xE8A860, 0xC07A3A, 0xF8D8A0, 0xB8804A, 0xA85A2A, 0xFFC04A, Scenery::Rocks},     // Amber Canyon
        {0x5A5A9A, 0x34346E, 0xD8D0F0, 0x9088C0, 0x4A8A8A, 0xF0E8FF, Scenery::Crystals},  // Moonpetal Isle
        {0x9AB87A, 0x6A905A, 0xE8DCB8, 0xA89A78, 0x5A7A3A, 0xD8C8A0, Scenery::Reeds},     // Whispering Reeds
        {0xE8B87A, 0xC8884A, 0xF8E0B8, 0xC09060, 0x7A8A3A, 0xFF6A3A, Scenery::Trees},     // Sunset Orchard
        {0xB8D8F0, 0x8AB8E0, 0xFFF4D8, 0xD8B870, 0x7AA85A, 0xFFD23A, Scenery::Castle},    // Elf Kingdom
};

// The level buttons of every page in page units (y from the bottom), from the layout table.
using Layout = std::vector<std::vector<Vec2>>;

// Reads the comma-separated table with one column a page and one button a row, so the row order
// becomes the order of the buttons along the path. The first cell of a row is skipped, and page p
// takes cell p + 1. A table that can't be loaded gives 26 empty pages, which PagePath can still
// draw a path through.
Layout ReadLayout() {
    Layout pages(kPages);
    const auto text = eng::Resources::LoadText("Data/MapBtnConfig");
    if (!text) return pages;
    size_t at = 0;
    int line = 0;
    while (at < text->size()) {
        size_t end = text->find('\n', at);
        // A last line without a newline ends at the end of the text; `at` then lands one past the
        // size and the loop stops.
        if (end == std::string::npos) end = text->size();
        const std::string row = text->substr(at, end - at);
        at = end + 1;
        if (++line <= 2) continue;  // the comment and the header
        std::vector<std::string> cells;
        size_t c = 0;
        // A cell counts when a comma follows it, so text after a row's last comma is not read.
        // "1,100-200,300-400," gives three cells, the last two being buttons of pages 0 and 1.
        for (size_t comma; (comma = row.find(',', c)) != std::string::npos; c = comma + 1) cells.push_back(row.substr(c, comma - c));
        // Rows may be shorter than the page count; the pages beyond their last cell simply get no
        // button from that row.
        for (int p = 0; p < kPages && p + 1 < static_cast<int>(cells.size()); ++p) {
            const std::string& cell = cells[static_cast<size_t>(p + 1)];
            const size_t dash = cell.find('-');
            // A cell without a dash is an empty place, which is how pages can have different
            // numbers of buttons.
            if (dash == std::string::npos) continue;
            // The first dash separates x from y, so "120-340" becomes {120, 340}. Both sides must
            // start with a number and x can't carry a minus sign, because std::stof throws when it
            // finds nothing to convert.
            pages[static_cast<size_t>(p)].push_back({std::stof(cell.substr(0, dash)), std::stof(cell.substr(dash + 1))});
        }
    }
    return pages;
}

// Gives the point at `t` on the curve from p1 (t = 0) to p2 (t = 1). p0 and p3 only bend it: the
// direction at p1 is that of p2 - p0. Consecutive segments therefore pass through each knot
// without a corner.
Vec2 CatmullRom(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float t) {
    const float t2 = t * t, t3 = t2 * t;
    auto f = [&](float a, float b, float c, float d) {
        return 0.5f * (2 * b + (-a + c) * t + (2 * a - 5 * b + 4 * c - d) * t2 + (-a + 3 * b - 3 * c + d) * t3);
    };
    return {f(p0.x, p1.x, p2.x, p3.x), f(p0.y, p1.y, p2.y, p3.y)};
}

// The path of a page in canvas units (y down): from where the page below
// leaves off, through its buttons, to where the page above takes over.
std::vector<Vec2> PagePath(const Layout& layout, int page) {
    const auto& here = layout[static_cast<size_t>(page)];
    // Page n asks for edge(n + 1) at its top and page n + 1 asks for the same value at its bottom,
    // so both halves of the path meet at one x. With the lower page's last button at x 200 and the
    // upper page's first at 400, they meet at 300. If one side has no buttons the other decides,
    // and if neither has, the middle of the page does.
    auto edge = [&](int p) {  // x where pages p - 1 and p meet
        const bool below = p > 0 && !layout[static_cast<size_t>(p - 1)].empty();
        const bool above = p < kPages && !layout[static_cast<size_t>(p)].empty();
        if (below && above) return (layout[static_cast<size_t>(p - 1)].back().x + layout[static_cast<size_t>(p)].front().x) / 2;
        if (above) return layout[static_cast<size_t>(p)].front().x;
        return below ? layout[static_cast<size_t>(p - 1)].back().x : W / 2;
    };
    // The spline needs a knot beyond each end of the part it draws. The ones at -120 and H + 120
    // lie off the page and only steer the curve; the drawn part runs from y 0 to y H.
    std::vector<Vec2> knots{{edge(page), -120}, {edge(page), 0}};
    for (Vec2 b : here) knots.push_back(b);
    knots.push_back({edge(page + 1), H});
    knots.push_back({edge(page + 1), H + 120});
    std::vector<Vec2> out;
    // Each pair of neighbouring knots gives 12 samples, the last one just short of the far knot so
    // that knots aren't doubled. Five buttons make 9 knots, 6 drawn segments and, with the closing
    // point below, 73 points. A page without buttons still gets 13.
    for (size_t i = 1; i + 2 < knots.size(); ++i)
        for (int s = 0; s < 12; ++s) {
            const Vec2 p = CatmullRom(knots[i - 1], knots[i], knots[i + 1], knots[i + 2], s / 12.f);
            out.push_back({p.x, H - p.y});
        }
    // The loop stops short of the last drawn knot, so the point on the top edge is added by hand;
    // without it the path would end before the page above begins.
    out.push_back({knots[knots.size() - 2].x, 0});
    return out;
}

// Measures to the sampled points, not to the lines between them, so the result can be slightly
// more than the true distance. The limits used by callers need some slack for that.
float DistanceToPath(const std::vector<Vec2>& path, Vec2 p) {
    float best = 1e9f;
    for (Vec2 q : path) best = std::min(best, std::hypot(q.x - p.x, q.y - p.y));
    return best;
}

// `t` is the middle of the crown, and the trunk reaches 52 * s below it. The seed fixes where the
// three fruits hang, so the same seed paints the same tree.
void PaintTree(Canvas& c, Vec2 t, float s, const Theme& th, int seed) {
    c.Fill(Shape::Ellipse(t + Vec2{0, 52 * s}, 44 * s, 13 * s), Color(0, 0.15f, 0, 0.25f), Blend::Over, 1, 8);
    c.Fill(Shape::Box(t.x - 8 * s, t.y + 6 * s, t.x + 8 * s, t.y + 52 * s, 4), Hex(0x7A4A22));
    Shape crown = Shape::Union({Shape::Circle(t, 38 * s), Shape::Circle(t + Vec2{-24 * s, 14 * s}, 27 * s),
                                Shape::Circle(t + Vec2{24 * s, 14 * s}, 27 * s)});
    const Color leaf = Hex(th.foliage);
    // The outline is the grown shape in a dark tone with the shape itself painted over it, so this
    // fill has to come first. The growth isn't multiplied by `s`, which keeps outlines equally
    // thick on small and large trees. The other scenery painters use the same method.
    c.Fill(crown.Grown(2), Darker(leaf, 0.45f));
    c.Fill(crown, Paint::Radial(t + Vec2{-12 * s, -16 * s}, 70 * s, {{0, Lighter(leaf, 0.45f)}, {1, leaf}}));
    for (int k = 0; k < 3; ++k)  // fruit, lanterns or acorns in the page's accent colour
        c.Fill(Shape::Circle(t + Vec2{(Hash(seed + k) - 0.5f) * 50 * s, (Hash(seed + k + 7) - 0.3f) * 30 * s}, 5 * s), Hex(th.accent));
}

void PaintPine(Canvas& c, Vec2 t, float s, const Theme& th, bool snow) {
    c.Fill(Shape::Ellipse(t + Vec2{0, 60 * s}, 34 * s, 10 * s), Color(0, 0.1f, 0.1f, 0.25f), Blend::Over, 1, 8);
    c.Fill(Shape::Box(t.x - 6 * s, t.y + 40 * s, t.x + 6 * s, t.y + 60 * s, 3), Hex(0x6A4020));
    const Color leaf = Hex(th.foliage);
    for (int k = 0; k < 3; ++k) {
        // Tiers go from top to bottom, each wider than the last and painted over the foot of the
        // one above. At s = 1 a tier is 46 high but the next starts only 26 lower, so they overlap
        // by 20. The snow ends 4 above the next tier's tip and so stays visible.
        const float y = t.y - 40 * s + k * 26 * s, half = (22 + k * 10) * s;
        Shape tier = Shape::Polygon({{t.x, y - 20 * s}, {t.x + half, y + 26 * s}, {t.x - half, y + 26 * s}});
        c.Fill(tier.Grown(1.5f), Darker(leaf, 0.4f));
        c.Fill(tier, Paint::Linear({t.x - half, y}, {t.x + half, y}, {{0, Lighter(leaf, 0.25f)}, {1, leaf}}));
        if (snow) c.Fill(Shape::Polygon({{t.x, y - 20 * s}, {t.x + half * 0.5f, y + 2 * s}, {t.x - half * 0.5f, y + 2 * s}}), Hex(0xFFFFFF, 0.9f));
    }
}

// The cap is an ellipse cut off just below `t`, and it is painted after the stem to hide the
// stem's top end.
void PaintMushroom(Canvas& c, Vec2 t, float s, const Theme& th) {
    c.Fill(Shape::Ellipse(t + Vec2{0, 30 * s}, 26 * s, 7 * s), Color(0, 0, 0, 0.2f), Blend::Over, 1, 6);
    c.Fill(Shape::Box(t.x - 9 * s, t.y, t.x + 9 * s, t.y + 30 * s, 6 * s), Hex(0xF4EAD0));
    Shape cap = Shape::Ellipse(t, 30 * s, 20 * s).Minus(Shape::Box(t.x - 40 * s, t.y + 4 * s, t.x + 40 * s, t.y + 40 * s));
    c.Fill(cap.Grown(1.5f), Darker(Hex(th.accent), 0.5f));
    c.Fill(cap, Paint::Radial(t + Vec2{-8 * s, -12 * s}, 34 * s, {{0, Lighter(Hex(th.accent), 0.3f)}, {1, Hex(th.accent)}}));
    for (int k = 0; k < 3; ++k) c.Fill(Shape::Circle(t + Vec2{(k - 1) * 12 * s, -10 * s + (k % 2) * 5 * s}, 3.5f * s), Hex(0xFFFFFF));
}

// The accent colour is the water here, so a page's accent also decides how its ponds look. `t` is
// the middle of the pond, as it lies flat and has no foot.
void PaintPond(Canvas& c, Vec2 t, float s, const Theme& th) {
    Shape pond = Shape::Ellipse(t, 70 * s, 30 * s);
    c.Fill(pond.Grown(5), Darker(Hex(th.groundBottom), 0.2f));
    c.Fill(pond, Paint::Linear(t - Vec2{0, 30 * s}, t + Vec2{0, 30 * s}, {{0, Lighter(Hex(th.accent), 0.3f)}, {1, Darker(Hex(th.accent), 0.2f)}}));
    c.Fill(Shape::Ellipse(t + Vec2{-20 * s, -8 * s}, 22 * s, 4 * s), Color(1, 1, 1, 0.45f));
    c.Fill(Shape::Ellipse(t + Vec2{30 * s, 8 * s}, 12 * s, 5 * s), Hex(0x4E9A3A));  // a lily pad
}

void PaintRock(Canvas& c, Vec2 t, float s, const Theme& th) {
    Shape rock = Shape::Union({Shape::Ellipse(t, 30 * s, 20 * s), Shape::Ellipse(t + Vec2{18 * s, 6 * s}, 18 * s, 13 * s)});
    c.Fill(Shape::Ellipse(t + Vec2{6 * s, 18 * s}, 40 * s, 8 * s), Color(0, 0, 0, 0.2f), Blend::Over, 1, 6);
    // The stone is derived from the ground colour, so rocks suit their page without a colour of
    // their own in the theme.
    const Color stone = Lighter(Darker(Hex(th.groundBottom), 0.35f), 0.1f);
    c.Fill(rock.Grown(1.5f), Darker(stone, 0.4f));
    c.Fill(rock, Paint::Linear(t - Vec2{0, 20 * s}, t + Vec2{0, 20 * s}, {{0, Lighter(stone, 0.35f)}, {1, stone}}));
    c.Fill(Shape::Ellipse(t + Vec2{-8 * s, -10 * s}, 12 * s, 4 * s), Hex(th.foliage, 0.8f));  // moss
}

void PaintCrystal(Canvas& c, Vec2 t, float s, const Theme& th) {
    for (int k = -1; k <= 1; ++k) {
        // The middle crystal is 46 high and the outer two 32, all standing on t.y. They are 18
        // wide but 16 apart, so neighbours overlap slightly.
        const float h = (46 - std::abs(k) * 14) * s, x = t.x + k * 16 * s;
        Shape gem = Shape::Polygon({{x, t.y - h}, {x + 9 * s, t.y - h + 12 * s}, {x + 9 * s, t.y}, {x - 9 * s, t.y}, {x - 9 * s, t.y - h + 12 * s}});
        c.Fill(gem.Grown(1.5f), Darker(Hex(th.accent), 0.5f));
        c.Fill(gem, Paint::Linear({x - 9 * s, 0}, {x + 9 * s, 0}, {{0, Lighter(Hex(th.accent), 0.5f)}, {1, Hex(th.accent)}}));
    }
    // The glow is added on top of the finished crystals and fades to zero alpha at its rim, so no
    // edge of the circle shows.
    c.Fill(Shape::Circle(t + Vec2{0, -20 * s}, 44 * s), Paint::Radial(t + Vec2{0, -20 * s}, 44 * s, {{0, Hex(th.accent, 0.35f)}, {1, Hex(th.accent, 0)}}), Blend::Add);
}

void PaintReeds(Canvas& c, Vec2 t, float s, const Theme& th) {
    for (int k = 0; k < 6; ++k) {
        // There is no seed parameter, so the height varies with the whole part of the x position:
        // the same place gives the same reeds, 40 to 54 high at s = 1.
        const float x = t.x + (k - 2.5f) * 7 * s, h = (40 + 14 * Hash(static_cast<int>(t.x) + k)) * s;
        c.Fill(Shape::Line({x, t.y}, {x + (k - 2.5f) * 3 * s, t.y - h}, 3 * s), Hex(th.foliage));
        if (k % 2 == 0) c.Fill(Shape::Ellipse({x + (k - 2.5f) * 3 * s, t.y - h}, 3.5f * s, 9 * s), Hex(0x7A4A22));
    }
    c.Fill(Shape::Circle(t + Vec2{14 * s, -50 * s}, 4 * s), Hex(th.accent, 0.9f), Blend::Add, 1, 4);  // a firefly
}

// The body fades from white at the top to `tint` below. It serves both as scenery and, much
// enlarged, as the cover in BigCloud.
void PaintCloud(Canvas& c, Vec2 t, float s, Color tint) {
    Shape cloud = Shape::Union({Shape::Circle(t, 34 * s), Shape::Circle(t + Vec2{-36 * s, 10 * s}, 24 * s),
                                Shape::Circle(t + Vec2{38 * s, 8 * s}, 26 * s), Shape::Box(t.x - 58 * s, t.y + 4 * s, t.x + 62 * s, t.y + 32 * s, 14 * s)});
    c.Fill(cloud.Grown(3), Color(0.5f, 0.6f, 0.8f, 0.25f), Blend::Over, 1, 6);
    c.Fill(cloud, Paint::Linear(t - Vec2{0, 34 * s}, t + Vec2{0, 32 * s}, {{0, Color::White()}, {1, tint}}));
}

void PaintCastle(Canvas& c, Vec2 t, float s, const Theme& th) {
    const Color wall = Hex(0xF4ECE0), roof = Hex(0x4A7AE0);
    for (int k = -1; k <= 1; ++k) {
        // `t` is the middle of the castle's foot. The three towers stand 40 * s apart, the middle
        // one 90 * s high and the others 60 * s. The gate is painted after the loop so that it
        // lies over the middle tower.
        const float x = t.x + k * 40 * s, top = t.y - (k == 0 ? 90 : 60) * s;
        c.Fill(Shape::Box(x - 16 * s, top, x + 16 * s, t.y, 2), Paint::Linear({x - 16 * s, 0}, {x + 16 * s, 0}, {{0, wall}, {1, Darker(wall, 0.15f)}}));
        c.Fill(Shape::Polygon({{x, top - 34 * s}, {x + 21 * s, top + 2}, {x - 21 * s, top + 2}}), roof);
        c.Fill(Shape::Box(x - 5 * s, top + 16 * s, x + 5 * s, top + 30 * s, 5 * s), Hex(0x3A2A1A));
        c.Fill(Shape::Polygon({{x, top - 50 * s}, {x + 14 * s, top - 44 * s}, {x, top - 38 * s}}), Hex(th.accent));
    }
    c.Fill(Shape::Box(t.x - 10 * s, t.y - 22 * s, t.x + 10 * s, t.y, 10 * s), Hex(0x6A4020));
}

// Chooses the picture by the remainder of `seed`, which MapPage counts up by one for each
// decoration placed, so the kinds alternate regularly. On page 25 the seeds start at 1250, so the
// first castle comes with 1252, the third decoration.
void PaintDecoration(Canvas& c, const Theme& th, Vec2 at, float s, int seed) {
    switch (th.scenery) {
        case Scenery::Trees: PaintTree(c, at, s, th, seed); break;
        case Scenery::Mushrooms: seed % 2 ? PaintMushroom(c, at, s, th) : PaintTree(c, at, s, th, seed); break;
        case Scenery::Water: seed % 3 == 0 ? PaintPond(c, at, s, th) : PaintTree(c, at, s * 0.9f, th, seed); break;
        case Scenery::Flowers: seed % 3 == 0 ? PaintTree(c, at, s, th, seed) : PaintMushroom(c, at, s * 0.7f, th); break;
        // Snow depends on this exact ground colour, which among the Pines pages one theme has.
        // Changing that colour in kThemes means changing it here as well, or the snow disappears.
        case Scenery::Pines: PaintPine(c, at, s, th, th.groundTop == 0xE8F2F8); break;
        case Scenery::Rocks: seed % 2 ? PaintRock(c, at, s, th) : PaintTree(c, at, s, th, seed); break;
        case Scenery::Crystals: seed % 2 ? PaintCrystal(c, at, s, th) : PaintRock(c, at, s, th); break;
        case Scenery::Reeds: seed % 3 == 0 ? PaintPond(c, at, s, th) : PaintReeds(c, at, s, th); break;
        case Scenery::Clouds: PaintCloud(c, at, s, Hex(th.groundBottom)); break;
        case Scenery::Castle: seed % 4 == 0 ? PaintCastle(c, at, s, th) : PaintTree(c, at, s, th, seed); break;
    }
}

// Paints from the ground up: ground, speckles, path, pebbles, scenery, flowers, each layer over
// the ones before. `page` counts from 0 and must be below kPages, as it indexes the themes
// unchecked. The positions come from Hash with the page number in the argument, so a page looks
// the same each time it is painted.
Canvas MapPage(const Layout& layout, int page) {
    const Theme& th = kThemes[page];
    // The first and last pages have no neighbour on one side and stand in for it themselves.
    const Theme& below = kThemes[std::max(page - 1, 0)];
    const Theme& above = kThemes[std::min(page + 1, kPages - 1)];
    Canvas c(360, 640, 0.5f);  // soft scenery: half size is enough, and 26 pages stay small
    // The ground fades into the neighbouring pages' colours at both edges, so pages join.
    auto mix = [](unsigned a, unsigned b) {
        const Color x = Hex(a), y = Hex(b);
        return Color((x.r + y.r) / 2, (x.g + y.g) / 2, (x.b + y.b) / 2, 1);
    };
    // This page's top edge mixes its groundTop with the groundBottom of the page above, and that
    // page's bottom edge mixes the same two colours, so the seam has one colour on both sides. The
    // page's own colours hold from 12% to 88% of the height.
    c.Fill(Shape::Box(0, 0, W, H), Paint::Linear({0, 0}, {0, H}, {{0, mix(th.groundTop, above.groundBottom)}, {0.12f, Hex(th.groundTop)},
                                                                  {0.88f, Hex(th.groundBottom)}, {1, mix(th.groundBottom, below.groundTop)}}));
    for (int i = 0; i < 90; ++i) {  // tufts and speckles in the ground
        const Vec2 p{Hash(page * 977 + i) * W, Hash(page * 977 + i + 400) * H};
        c.Fill(Shape::Ellipse(p, 10 + 8 * Hash(i), 4), Darker(Hex(th.groundBottom), 0.12f), Blend::Over, 0.5f, 3);
    }
    const std::vector<Vec2> path = PagePath(layout, page);
    // The whole edge is laid down first and the narrower path over it in a second pass. Painting
    // both segment by segment would let each new edge stroke cut across the path already drawn.
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i + 1 < path.size(); ++i)
            c.Fill(Shape::Line(path[i], path[i + 1], pass ? 62.f : 80.f), pass ? Hex(th.path) : Hex(th.pathEdge));
    for (size_t i = 0; i < path.size(); i += 3)  // pebbles along the path
        c.Fill(Shape::Ellipse(path[i] + Vec2{(Hash(page * 31 + static_cast<int>(i)) - 0.5f) * 40, 0}, 5, 3), Hex(th.pathEdge, 0.7f));

    // Scenery beside the path, never on it, larger towards the bottom (nearer).
    int placed = 0;
    // Tries random places until 26 decorations stand or 160 tries are used up. The limit on tries
    // ends the loop when the path leaves little room, so a page may have fewer than 26.
    for (int i = 0; i < 160 && placed < 26; ++i) {
        const Vec2 p{30 + Hash(page * 131 + i) * (W - 60), 40 + Hash(page * 131 + i + 1000) * (H - 80)};
        // The distance is taken from the decoration's anchor, so 110 must also cover its reach to
        // the side: a pond is 70 wide to each side at scale 1, or about 80 at the largest scale.
        if (DistanceToPath(path, p) < 110) continue;
        // The scale grows with y, from about 0.76 near the top to 0.95 halfway and 1.14 near the
        // bottom. The seed uses `placed` rather than `i`, so rejected places don't disturb the
        // alternation of kinds.
        PaintDecoration(c, th, p, 0.75f + 0.4f * (p.y / H), page * 50 + placed);
        ++placed;
    }
    for (int i = 0; i < 50; ++i) {  // small flowers in the page's accent
        const Vec2 p{Hash(page * 71 + i) * W, Hash(page * 71 + i + 500) * H};
        // Flowers are small, reaching about 7 from their middle, and may come closer to the path
        // than the scenery. A rejected one isn't replaced.
        if (DistanceToPath(path, p) < 60) continue;
        // Five petals 72 degrees apart, with the centre painted over them afterwards. Odd flowers
        // take the accent colour and even ones are white.
        for (int k = 0; k < 5; ++k) c.Fill(Shape::Circle(Polar(p, 4, k * 72.f), 3.2f), i % 2 ? Hex(th.accent) : Hex(0xFFFFFF));
        c.Fill(Shape::Circle(p, 2.2f), Hex(0xE88A1A));
    }
    return c;
}

Canvas Dot(bool lit) {
    Canvas c(32, 32);
    const Vec2 m{16, 16};
    c.Fill(Shape::Circle(m + Vec2{0, 2}, 11), Color(0, 0, 0, 0.3f), Blend::Over, 1, 3);
    c.Fill(Shape::Circle(m, 10), lit ? Hex(0xB86A10) : Hex(0x7A6A5A));
    // The face has radius 8 over a disc of 10, leaving a rim 2 wide. The gradient's centre is
    // shifted up and left so that the light seems to come from there.
    c.Fill(Shape::Circle(m, 8), Paint::Radial(m - Vec2{3, 3}, 10, {{0, lit ? Hex(0xFFF4A0) : Hex(0xE8E0D0)}, {1, lit ? Hex(0xFFB81E) : Hex(0xB0A898)}}));
    return c;
}

// The player's marker: an elf on a pin that stands over the next level.
Canvas Marker() {
    Canvas c(120, 150);
    c.Fill(Shape::Ellipse({60, 142}, 24, 6), Color(0, 0, 0, 0.3f), Blend::Over, 1, 4);
    // The pin is a disc joined with a triangle whose tip is at y 140, just above the middle of the
    // shadow at 142. The pivot in AddMap depends on these numbers.
    Shape pin = Shape::Union({Shape::Circle({60, 58}, 48), Shape::Polygon({{24, 84}, {96, 84}, {60, 140}})});
    c.Fill(pin.Grown(3), Hex(0x8A1020));
    c.Fill(pin, Paint::Linear({0, 10}, {0, 140}, {{0, Hex(0xFF6A6A)}, {1, Hex(0xD0202E)}}));
    c.Fill(Shape::Circle({60, 58}, 38), Hex(0xFFF6E8));
    PaintElf(c, {60, 60}, 64, ElfKind::Small);
    return c;
}

Canvas BigCloud() {
    Canvas c(360, 220, 0.5f);
    // The half-scale canvas is painted in coordinates of 720 by 440, so this centre is near its
    // middle. At scale 3.2 the cloud covers roughly x 168 to 565.
    PaintCloud(c, {360, 230}, 3.2f, Hex(0xD8E4F4));
    return c;
}

}  // namespace

Entry MapPageEntry(int page) {
    // The table is read on the first call and kept for the whole run; C++ initialises such a
    // static once even when several threads arrive together. The painters only read it, so they
    // can share it while running in parallel.
    static const Layout layout = ReadLayout();
    // Names count from 1, so page 0 becomes "Art/map/page1". The canvas has half the pixels, and
    // halving the pixels per unit as well keeps the full size: 360 / 50 equals 720 / 100. `page`
    // is captured by value because the painting happens after this function has returned.
    return {"Art/map/page" + std::to_string(page + 1), kUiPpu / 2, [page] { return MapPage(layout, page); }};
}

// Adds the four small pictures; the page backgrounds are not among them and come one at a time
// from MapPageEntry.
void AddMap(Catalogue& out) {
    out.push_back({"Art/map/dot", kUiPpu, [] { return Dot(false); }});
    out.push_back({"Art/map/dot_lit", kUiPpu, [] { return Dot(true); }});
    // Counted from the bottom edge, 0.05 of 150 is 7.5 pixels, which is y 142.5 on the canvas.
    // That is the ground just under the pin's tip, so the marker is placed by its point and not by
    // its middle.
    out.push_back({"Art/map/marker", kUiPpu, Marker, {0.5f, 0.05f}});
    out.push_back({"Art/map/cloud", kUiPpu / 2, BigCloud});
}

}  // namespace art::kit
