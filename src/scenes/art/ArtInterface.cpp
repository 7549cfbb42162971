/*
 * Paints the game's interface pictures in code: full-screen backgrounds, stretchable frames,
 * icons, map markers, prizes and chests. A painter fills a Canvas with shapes from back to front,
 * because later fills cover earlier ones, and returns it; small pictures such as LockIcon,
 * CoinIcon and StarIcon are also drawn into larger ones. The painters share no variables here, so
 * they can run in any order. Only AddInterface is visible outside the anonymous namespace: it
 * paints nothing itself but stores, for each picture, a name, a scale and a callable that makes
 * the canvas when it is run.
 */
#include <cmath>

#include "ArtKit.h"

namespace art::kit {

namespace {

// Two sines with periods of about 483 and 203 units are mixed. The weights 0.6 and 0.4 add up to
// 1, so the result stays within -1 to 1 and a caller can scale it straight into pixels. A
// different seed shifts both waves by different amounts, which gives another outline.
float Wave(float x, float seed) { return std::sin(x * 0.013f + seed) * 0.6f + std::sin(x * 0.031f + seed * 2.3f) * 0.4f; }

// A row of round tree tops along y = base, as one shape.
Shape Canopy(float x0, float x1, float base, float size, float seed) {
    // Collecting the circles and joining them into one shape matters for translucent colours:
    // filled one by one, each overlap would show up darker.
    std::vector<Shape> parts;
    // The step is 0.8 of size while the smallest radius is 0.7 of size, so neighbouring crowns
    // always overlap. size must be above zero, or x would never reach x1 and the loop would not
    // end.
    for (float x = x0; x < x1; x += size * 0.8f) {
        // The inner term runs from 0 to 1, so r lies between 0.7 and 1.0 of size: 63 to 90 for a
        // size of 90.
        float r = size * (0.7f + 0.3f * (0.5f + 0.5f * std::sin(x * 0.05f + seed)));
        // Lifting the centre by 0.4 r leaves 0.6 r of the circle below base, give or take the 14
        // px wobble. Callers fill a box from base downwards to close the ground under the crowns.
        parts.push_back(Shape::Circle({x, base - r * 0.4f + 14 * Wave(x, seed)}, r));
    }
    return Shape::Union(std::move(parts));
}

// ---- Backgrounds (720 x 1280, shown full screen) ---------------------------

// The level scene: a deep, soft grove, calm in the middle so the bubbles stand out.
Canvas GameBackground() {
    const float W = 720, H = 1280;
    // All coordinates below stay in 720 x 1280 units; the factor 0.5 maps them onto the smaller
    // canvas. The closing Scaled call brings the result back to full size, so both the factor and
    // that call must change together.
    Canvas c(360, 640, 0.5f);  // soft enough to paint at half size
    Shape all = Shape::Box(0, 0, W, H);
    c.Fill(all, Paint::Linear({0, 0}, {0, H},
                              {{0, Hex(0x1C4A5A)}, {0.35f, Hex(0x2F6E72)}, {0.7f, Hex(0x4E9278)}, {1, Hex(0x2E5E3A)}}));
    // Light from above.
    c.Fill(all, Paint::Radial({360, -80}, 700, {{0, Hex(0xDFF7D0, 0.55f)}, {1, Hex(0xDFF7D0, 0)}}, 900));
    for (int i = 0; i < 5; ++i) {
        // Five shafts start at x = 120, 240 + 10, up to 640. Each widens from 50 px at the top to
        // 110 px at the bottom, and the i * 40 term leans the left ones right and the right ones
        // left: the first ends at 160 to 270, the last at 520 to 630.
        float x = 120 + i * 130.f;
        c.Fill(Shape::Polygon({{x - 20, -10}, {x + 30, -10}, {x + 150 - i * 40.f, 1000}, {x + 40 - i * 40.f, 1000}}),
               Color(1, 1, 0.85f, 0.05f), Blend::Add, 1, 30);
    }
    // Far and near tree lines, lighter with distance.
    c.Fill(Canopy(-40, 760, 1040, 90, 1), Hex(0x5E9E84, 0.6f), Blend::Over, 1, 6);
    c.Fill(Shape::Box(0, 1040, W, H), Hex(0x5E9E84, 0.6f), Blend::Over, 1, 6);
    c.Fill(Canopy(-40, 760, 1130, 80, 4), Hex(0x3C7A58, 0.9f), Blend::Over, 1, 3);
    c.Fill(Shape::Box(0, 1130, W, H), Hex(0x3C7A58, 0.9f));
    // Trunks framing the sides.
    for (int side = 0; side < 2; ++side) {
        // The trunk is 68 px wide, so at x = 30 or 690 it hangs 4 px over the edge and its outer
        // rounded corners are partly cut away.
        float x = side ? 690.f : 30.f;
        c.Fill(Shape::Box(x - 34, 0, x + 34, H, 20), Paint::Linear({x - 34, 0}, {x + 34, 0},
                                                                   {{0, Hex(0x1E2E22)}, {0.6f, Hex(0x3A4A32)}, {1, Hex(0x1A281E)}}));
        // The two lower leaf circles shift towards the middle of the picture, to the right for the
        // left trunk and to the left for the right one, so the sides mirror each other.
        Shape leaves = Shape::Union({Shape::Circle({x, 40}, 120), Shape::Circle({side ? x - 60.f : x + 60.f, 140}, 80),
                                     Shape::Circle({side ? x - 20.f : x + 20.f, 230}, 70)});
        c.Fill(leaves, Paint::Radial({x, 60}, 220, {{0, Hex(0x2E6A40)}, {1, Hex(0x173A24)}}));
    }
    // Fireflies.
    for (int i = 0; i < 28; ++i) {
        // Each firefly uses its own pair of seeds, 101 and 102 for the first, 103 and 104 for the
        // second, so no seed serves twice and x does not follow y.
        float x = 20 + 680 * Hash(i * 2 + 101), y = 40 + 1100 * Hash(i * 2 + 102);
        // r cycles through 2, 3, 4 and 5. The halo is three times as wide and the bright core 0.6
        // times, so the largest fly has a halo of 15 px around a core of 3 px.
        float r = 2.f + (i % 4);
        c.Fill(Shape::Circle({x, y}, r * 3), Hex(0xFFF6B0, 0.12f), Blend::Add, 1, r * 3);
        c.Fill(Shape::Circle({x, y}, r * 0.6f), Hex(0xFFFBD8, 0.7f), Blend::Add, 1, 2);
    }
    // Grass in front.
    std::vector<Vec2> grass{{0, H}};
    // Points sit 15 px apart from 0 to 720, and each odd one is raised by 22 px to form a blade
    // tip. The corner {0, H} was put in first and {W, H} follows the loop, which closes the
    // outline along the bottom edge.
    for (int i = 0; i <= 48; ++i) grass.push_back({i * 15.f, 1190 + (i % 2 ? -22.f : 0.f) + 10 * Wave(i * 15.f, 7)});
    grass.push_back({W, H});
    c.Fill(Shape::Polygon(grass), Paint::Linear({0, 1160}, {0, H}, {{0, Hex(0x4E9A3A)}, {1, Hex(0x1E4A1E)}}));
    return c.Scaled(720, 1280);
}

// The world map: a sunny meadow with a winding path; it repeats seamlessly from top to bottom.
Canvas MapBackground() {
    const float W = 720, H = 1280;
    Canvas c(720, 1280);
    // The gradient runs only from left to right, so the top and bottom rows have the same colours
    // and no seam shows when the picture is repeated downwards.
    c.Fill(Shape::Box(0, 0, W, H), Paint::Linear({0, 0}, {W, 0}, {{0, Hex(0x7CC45A)}, {0.5f, Hex(0x9ED86A)}, {1, Hex(0x7CC45A)}}));
    // One full sine period fits into H, so the path leaves the bottom at the same x and in the
    // same direction as it enters at the top. It swings between x = 210 and 510. Any other period
    // must still fit a whole number of times into H.
    auto pathX = [&](float y) { return 360 + 150 * std::sin(y / H * 2 * eng::kPi); };
    // The whole dark border is laid down first and the light surface second. Done segment by
    // segment in one pass, the border of each new segment would cut across the light surface of
    // the one before. The widths 96 and 78 leave a border of 9 px on each side.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < 32; ++i) {
            // 32 straight segments of 40 px each follow the curve closely enough to look smooth.
            float y0 = i * H / 32, y1 = (i + 1) * H / 32;
            Shape seg = Shape::Line({pathX(y0), y0}, {pathX(y1), y1}, pass ? 78.f : 96.f);
            c.Fill(seg, pass ? Hex(0xF2D8A0) : Hex(0xC8A466));
        }
    }
    for (int i = 0; i < 40; ++i) {
        // The sideways offset runs from -25 to 24, well inside the 39 px half width of the light
        // surface. For i = 1 it is 37 - 25 = 12, for i = 2 it is 24 - 25 = -1.
        float y = i * 32.f, x = pathX(y) + ((i * 37) % 50 - 25);
        c.Fill(Shape::Ellipse({x, y}, 6, 3.5f), Hex(0xD8B878, 0.8f));
    }
    // Trees and bushes on both sides, wrapped so the picture tiles.
    for (int i = 0; i < 14; ++i) {
        // With 14 trees the highest y is 13 * 97 = 1261, just under H. Odd trees go right of the
        // path and even ones left, at least 180 px from its centre.
        float y = std::fmod(i * 97.f, H);
        float px = pathX(y);
        float x = i % 2 ? px + 180 + (i * 13) % 60 : px - 180 - (i * 17) % 60;
        // A tree more than 20 px outside is carried to the opposite side: -25 would become 695,
        // and 745 would become 25. Adding W first keeps the value positive, since fmod keeps the
        // sign of its first argument.
        if (x < -20 || x > W + 20) x = std::fmod(x + W, W);
        // Each tree is tried one picture height higher and lower as well. The tree at y = 1261 is
        // cut by the bottom edge, and its copy at -19 paints the missing lower part at the top,
        // which makes the two edges fit.
        for (float dy : {-H, 0.f, H}) {
            Vec2 t{x, y + dy};
            // Copies that cannot touch the picture are skipped. A tree reaches about 42 px up and
            // 66 px down, plus its soft shadow, so 120 is a generous limit; larger trees would
            // need a larger one.
            if (t.y < -120 || t.y > H + 120) continue;
            c.Fill(Shape::Ellipse(t + Vec2{0, 52}, 44, 14), Color(0, 0.2f, 0, 0.25f), Blend::Over, 1, 8);
            c.Fill(Shape::Box(t.x - 9, t.y + 10, t.x + 9, t.y + 52, 4), Hex(0x7A4A22));
            Shape crown = Shape::Union({Shape::Circle(t, 40), Shape::Circle(t + Vec2{-26, 14}, 28), Shape::Circle(t + Vec2{26, 14}, 28)});
            c.Fill(crown.Grown(2), Hex(0x1E5A22));
            c.Fill(crown, Paint::Radial(t + Vec2{-12, -16}, 70, {{0, Hex(0x8EDC5A)}, {1, Hex(0x2E8A34)}}));
        }
    }
    for (int i = 0; i < 60; ++i) {
        // Stepping by 211 and 137 and wrapping with fmod scatters the flowers without random
        // numbers, so the map comes out the same each time.
        float y = std::fmod(i * 211.f, H), x = std::fmod(i * 137.f, W);
        // The path is 48 px wide to either side and a flower reaches 4 + 3.2 = 7.2 px, so 60 keeps
        // the petals off it where the path runs straight down. The distance is measured along x
        // only.
        if (std::fabs(x - pathX(y)) < 60) continue;
        Color petal = i % 3 == 0 ? Hex(0xFFFFFF) : i % 3 == 1 ? Hex(0xFFD84A) : Hex(0xFF8AB8);
        for (int k = 0; k < 5; ++k) c.Fill(Shape::Circle(Polar({x, y}, 4, k * 72.f), 3.2f), petal);
        c.Fill(Shape::Circle({x, y}, 2.2f), Hex(0xE88A1A));
    }
    return c;
}

// The title screen: morning sky over the grove, with bubbles drifting up.
Canvas LoginBackground() {
    const float W = 720, H = 1280;
    Canvas c(360, 640, 0.5f);  // soft enough to paint at half size
    c.Fill(Shape::Box(0, 0, W, H), Paint::Linear({0, 0}, {0, H}, {{0, Hex(0x6EC6F0)}, {0.5f, Hex(0xBFEAF4)}, {1, Hex(0xE8F6D0)}}));
    Vec2 sun{360, 420};
    std::vector<Stop> rays;
    // Even stops are faintly bright and odd ones clear, which makes 16 rays. Stops 0 and 32 are
    // both bright, so the circle closes without a visible edge; an odd number of steps would break
    // that.
    for (int i = 0; i <= 32; ++i) rays.push_back({i / 32.f, Color(1, 1, 0.9f, i % 2 ? 0.f : 0.14f)});
    c.Fill(Shape::Box(0, 0, W, H), Paint::Conic(sun, 0, rays), Blend::Add);
    c.Fill(Shape::Circle(sun, 180), Paint::Radial(sun, 180, {{0, Hex(0xFFFBE0, 0.9f)}, {1, Hex(0xFFFBE0, 0)}}));
    c.Fill(Canopy(-60, 780, 900, 110, 2), Hex(0x8CCB8A));
    c.Fill(Shape::Box(0, 900, W, H), Hex(0x8CCB8A));
    c.Fill(Canopy(-60, 780, 1010, 100, 5), Hex(0x5AAE5E));
    c.Fill(Shape::Box(0, 1010, W, H), Hex(0x5AAE5E));
    // The top of this hill is at 1290 - 200 = 1090, where its gradient starts.
    c.Fill(Shape::Ellipse({360, 1290}, 560, 200), Paint::Linear({0, 1090}, {0, H}, {{0, Hex(0x7ED04E)}, {1, Hex(0x3E8A2A)}}));
    // Floating bubbles in the margins: the title, the elves, the button and the
    // loading bar of the login screen lie over the rest.
    struct Floater {
        float x, y, r;
    };
    // Each entry is x, y and radius in the 720 x 1280 units, not in pixels of the half-size
    // canvas. Moving one towards the middle can put it under the screen's title or controls.
    constexpr Floater kFloaters[] = {{64, 150, 18},  {668, 112, 14}, {640, 300, 22}, {74, 372, 15},
                                     {58, 640, 24},  {664, 628, 17}, {226, 690, 19}, {508, 712, 26},
                                     {96, 830, 16},  {628, 850, 21}, {70, 1010, 13}, {652, 1000, 15}};
    int i = 0;
    // The colour number cycles from 1 to 5, so the sixth bubble has the first colour again. The
    // plus one matters, as the remainder alone would start at 0.
    for (const Floater& f : kFloaters) PaintBall(c, {f.x, f.y}, f.r, WithAlpha(BubbleColour(i++ % 5 + 1), 0.85f));
    return c.Scaled(720, 1280);
}

// ---- Buttons and panels (9-sliced) ---------------------------------------

Canvas Button(Color base, int w, int h) {
    Canvas c(w, h);
    // The radius follows the height: 37.8 px for a height of 90. Together with the 2 px margin the
    // corner ends 39.8 px from the side, just inside the 40 px border that AddInterface registers,
    // so a taller button needs larger borders.
    float r = h * 0.42f;
    // The lip ends 6 px lower than the face. Only that strip stays visible once the face covers
    // the rest, and it gives the button its thickness.
    Shape lip = Shape::Box(2, 6, w - 2.f, h - 2.f, r);
    Shape face = Shape::Box(2, 2, w - 2.f, h - 8.f, r);
    c.Fill(lip.Grown(1), Color(0, 0, 0, 0.3f), Blend::Over, 1, 3);
    c.Fill(lip, Darker(base, 0.45f));
    c.Fill(face.Grown(0.5f), Darker(base, 0.5f));
    // The face gets a canvas of its own because Blend::Atop paints only where something is already
    // present. On c, the gloss would also cover the outline, lip and shadow; here it is held to
    // the face before the layer is drawn onto c.
    Canvas l(w, h);
    l.Fill(face.Grown(-2), Paint::Linear({0, 2}, {0, h - 8.f}, {{0, Lighter(base, 0.35f)}, {0.5f, base}, {1, Darker(base, 0.15f)}}));
    l.Fill(Shape::Box(10, 6, w - 10.f, h * 0.45f, r * 0.7f), Paint::Linear({0, 6}, {0, h * 0.45f},
                                                                         {{0, Color(1, 1, 1, 0.55f)}, {1, Color(1, 1, 1, 0.12f)}}),
           Blend::Atop);
    c.Draw(l);
    // The glint sits at about x = 26 on a 90 px high button, so it stays within the corner that
    // does not stretch.
    c.Fill(Shape::Circle({r * 0.7f, h * 0.3f}, 3), Color(1, 1, 1, 0.8f));
    return c;
}

// A circle of radius n / 2 - 5, raised by 2 px, leaves room below for the lip and the soft shadow.
// For n = 96 the radius is 43, the centre lies at y = 46 and the lip ends at 46 + 3 + 43 = 92.
Canvas RoundButton(Color base, int n) {
    Canvas c(n, n);
    Vec2 m{n * 0.5f, n * 0.5f - 2};
    float r = n * 0.5f - 5;
    c.Fill(Shape::Circle(m + Vec2{0, 4}, r), Color(0, 0, 0, 0.35f), Blend::Over, 1, 5);
    c.Fill(Shape::Circle(m + Vec2{0, 3}, r), Darker(base, 0.5f));
    c.Fill(Shape::Circle(m, r), Darker(base, 0.5f));
    c.Fill(Shape::Circle(m, r - 2.5f), Paint::Linear(m - Vec2{0, r}, m + Vec2{0, r}, {{0, Lighter(base, 0.35f)}, {1, Darker(base, 0.15f)}}));
    c.Fill(Shape::Ellipse(m - Vec2{0, r * 0.45f}, r * 0.7f, r * 0.38f), Paint::Linear(m - Vec2{0, r}, m, {{0, Color(1, 1, 1, 0.55f)}, {1, Color(1, 1, 1, 0.08f)}}));
    return c;
}

// A wooden frame around cream paper.
Canvas Panel() {
    Canvas c(300, 300);
    // Everything with a curve must stay inside the 70 px borders used for slicing: the frame's
    // corners end at 4 + 46 = 50 and those of the paper at 24 + 30 = 54. Larger radii would be
    // distorted when the panel is stretched.
    Shape outer = Shape::Box(4, 4, 296, 296, 46);
    c.Fill(outer.Grown(2), Color(0, 0, 0, 0.35f), Blend::Over, 1, 6);
    c.Fill(outer, Hex(0x5A2E10));
    c.Fill(outer.Grown(-3), Paint::Linear({0, 0}, {0, 300}, {{0, Hex(0xE8A05A)}, {0.5f, Hex(0xC87A36)}, {1, Hex(0x9A5422)}}));
    c.Fill(Shape::Box(12, 10, 288, 60, 38), Color(1, 1, 1, 0.18f));
    Shape paper = Shape::Box(24, 24, 276, 276, 30);
    c.Fill(paper.Grown(2), Hex(0x7A4018));
    c.Fill(paper, Paint::Linear({0, 24}, {0, 276}, {{0, Hex(0xFFF8E6)}, {1, Hex(0xF6E4C0)}}));
    c.Fill(paper.Ring(10).Within(paper), Hex(0xC89A5A, 0.3f), Blend::Over, 1, 10);
    // The four studs end at most 21 px from the edges, so they sit in the corners of the 9-slice
    // and keep their round form at any panel size.
    for (Vec2 p : {Vec2{16, 16}, Vec2{284, 16}, Vec2{16, 284}, Vec2{284, 284}}) {
        c.Fill(Shape::Circle(p, 5), Hex(0x5A2E10));
        c.Fill(Shape::Circle(p - Vec2{1, 1}, 3.5f), Hex(0xFFE6A0));
    }
    return c;
}

// Corners end at 2 + 22 = 24 px, inside the registered border of 30. The darker ring is limited to
// the box, which makes the area look sunk into the panel.
Canvas Inset() {
    Canvas c(120, 120);
    Shape box = Shape::Box(2, 2, 118, 118, 22);
    c.Fill(box, Hex(0xE6CC9C));
    c.Fill(box.Grown(-2), Hex(0xF4E6C8));
    c.Fill(box.Ring(12).Within(box), Hex(0xB08A50, 0.35f), Blend::Over, 1, 12);
    return c;
}

Canvas Ribbon() {
    Canvas c(420, 110);
    // The gradient is fixed to y = 10 to 100 for each piece, not to the piece's own height, so
    // tails and band are shaded as if lit together. The lambda draws straight onto c, so the order
    // of its calls is the order of the layers.
    auto band = [&](Shape s, Color top, Color bottom) {
        c.Fill(s.Grown(2), Hex(0x5A0E10));
        c.Fill(s, Paint::Linear({0, 10}, {0, 100}, {{0, top}, {1, bottom}}));
    };
    // Folded tails behind the band.
    band(Shape::Polygon({{2, 36}, {70, 36}, {70, 100}, {2, 100}, {26, 68}}), Hex(0xC8283A), Hex(0x8A1420));
    // Mirror image of the left tail: each x is 420 minus its counterpart, such as 394 for the
    // notch at 26. A change to one tail has to be made to the other.
    band(Shape::Polygon({{418, 36}, {350, 36}, {350, 100}, {418, 100}, {394, 68}}), Hex(0xC8283A), Hex(0x8A1420));
    // Drawn last, the band hides the inner 26 px of each tail, from 44 to 70 on the left. The
    // tails end at 70, inside the 90 px side borders, so stretching lengthens only the band.
    band(Shape::Box(44, 10, 376, 88, 10), Hex(0xFF5A5A), Hex(0xC81E30));
    c.Fill(Shape::Box(52, 16, 368, 40, 8), Color(1, 1, 1, 0.25f));
    c.Fill(Shape::Box(50, 78, 370, 82), Hex(0xFFD86A, 0.8f));
    return c;
}

// A speech bubble for tips.
Canvas Tip() {
    Canvas c(160, 120);
    // The pointer starts at y = 90, 6 px inside the box. Because both are joined before the
    // outline is drawn, the dark line runs around the whole bubble and not across the neck of the
    // pointer.
    Shape s = Shape::Union({Shape::Box(4, 4, 156, 96, 26), Shape::Polygon({{60, 90}, {100, 90}, {80, 116}})});
    c.Fill(s.Grown(2), Hex(0x5A3A1A));
    c.Fill(s, Paint::Linear({0, 0}, {0, 110}, {{0, Hex(0xFFFFFF)}, {1, Hex(0xF4EAD2)}}));
    return c;
}

// Makes either the empty trough or the coloured filling, both at 200 x 40 so that they can be laid
// over each other. The filling starts 3 px further in, which leaves the trough's rim visible
// around it. base is ignored for the trough, so callers may pass an empty colour.
Canvas Bar(bool fill, Color base) {
    Canvas c(200, 40);
    Shape box = Shape::Box(2, 2, 198, 38, 18);
    if (!fill) {
        c.Fill(box, Hex(0x3A2412));
        c.Fill(box.Grown(-3), Paint::Linear({0, 4}, {0, 36}, {{0, Hex(0x2A1A0C)}, {1, Hex(0x5A3A1E)}}));
        return c;
    }
    c.Fill(box.Grown(-3), Darker(base, 0.35f));
    c.Fill(box.Grown(-5), Paint::Linear({0, 6}, {0, 34}, {{0, Lighter(base, 0.35f)}, {0.55f, base}, {1, Darker(base, 0.2f)}}));
    c.Fill(Shape::Box(12, 8, 188, 17, 5), Color(1, 1, 1, 0.45f));
    return c;
}

Canvas TopBar() {
    Canvas c(720, 120);
    c.Fill(Shape::Box(0, 0, 720, 112, 0), Color(0, 0, 0, 0.4f), Blend::Over, 1, 10);
    // The plank overshoots the canvas by 30 px at the top, left and right, so its outline shows
    // only along the lower edge. With a corner radius of 34 that edge is still almost straight
    // where it leaves the canvas.
    Shape plank = Shape::Box(-30, -30, 750, 104, 34);
    c.Fill(plank, Hex(0x4A260C));
    c.Fill(plank.Grown(-3), Paint::Linear({0, 0}, {0, 104}, {{0, Hex(0xD8904A)}, {0.6f, Hex(0xB06A2E)}, {1, Hex(0x8A4E1E)}}));
    for (float y : {34.f, 66.f}) c.Fill(Shape::Box(0, y, 720, y + 2), Hex(0x6A3A14, 0.5f));
    c.Fill(Shape::Box(0, 92, 720, 98), Hex(0xFFD27A, 0.35f));
    return c;
}

// The round plate the moves counter sits on.
Canvas CounterPlate() {
    Canvas c(140, 140);
    // The nested circles leave a 3 px dark edge, a 13 px golden ring from 61 to 48, another 3 px
    // edge and the blue dial. The highlight arc at radius 55 runs along the middle of the golden
    // ring; move it if the ring changes.
    Vec2 m{70, 68};
    c.Fill(Shape::Circle(m + Vec2{0, 4}, 64), Color(0, 0, 0, 0.4f), Blend::Over, 1, 6);
    c.Fill(Shape::Circle(m, 64), Hex(0x4A260C));
    c.Fill(Shape::Circle(m, 61), Paint::Linear(m - Vec2{0, 61}, m + Vec2{0, 61}, {{0, Hex(0xF2B86A)}, {1, Hex(0x9A5422)}}));
    c.Fill(Shape::Circle(m, 48), Hex(0x6A3A14));
    c.Fill(Shape::Circle(m, 45), Paint::Radial(m - Vec2{10, 14}, 70, {{0, Hex(0x3A7ABE)}, {1, Hex(0x143A6A)}}));
    c.Fill(Shape::Arc(m, 55, 200, 290, 4), Color(1, 1, 1, 0.45f));
    return c;
}

// ---- Small icons -----------------------------------------------------------

Canvas StarIcon(int n, bool lit) {
    Canvas c(n, n);
    Vec2 m{n * 0.5f, n * 0.53f};
    float r = n * 0.47f;
    // Growing the star rounds its points. Tip, rounding and outline add up to 0.9 + 0.08 + 0.07 =
    // 1.05 r, about 0.49 n, which still fits into the 0.53 n above the centre.
    Shape star = Shape::Star(m, r * 0.9f, r * 0.45f, 5).Grown(r * 0.08f);
    c.Fill(star.Grown(r * 0.07f), lit ? Hex(0x8A4A00) : Hex(0x3A3A44));
    if (lit) {
        c.Fill(star, Paint::Linear(m - Vec2{0, r}, m + Vec2{0, r}, {{0, Hex(0xFFFBC0)}, {0.5f, Hex(0xFFD21E)}, {1, Hex(0xF08A0A)}}));
        c.Fill(Shape::Star(m - Vec2{0, r * 0.05f}, r * 0.45f, r * 0.22f, 5), Color(1, 1, 1, 0.35f));
    } else {
        c.Fill(star, Paint::Linear(m - Vec2{0, r}, m + Vec2{0, r}, {{0, Hex(0x8A8EA0)}, {1, Hex(0x54586A)}}));
    }
    return c;
}

// All measures are fractions of n, so the same coin serves at 30 px in the chest and at 64 px in
// the interface. The darker disc is set 0.06 r lower and shows as a thin edge underneath.
Canvas CoinIcon(int n) {
    Canvas c(n, n);
    Vec2 m{n * 0.5f, n * 0.5f};
    float r = n * 0.44f;
    c.Fill(Shape::Circle(m + Vec2{0, r * 0.06f}, r), Hex(0x8A4A00));
    c.Fill(Shape::Circle(m, r), Paint::Linear(m - Vec2{0, r}, m + Vec2{0, r}, {{0, Hex(0xFFF0A0)}, {1, Hex(0xE89A10)}}));
    c.Fill(Shape::Circle(m, r * 0.72f).Ring(r * 0.08f), Hex(0xC87A08));
    c.Fill(Shape::Star(m, r * 0.45f, r * 0.2f, 5), Hex(0xFFF6C8));
    c.Fill(Shape::Arc(m, r * 0.86f, 200, 260, r * 0.1f), Color(1, 1, 1, 0.7f));
    return c;
}

Canvas GemIcon(int n) {
    Canvas c(n, n);
    auto P = [&](float x, float y) { return Vec2{x * n, y * n}; };
    Shape gem = Shape::Polygon({P(0.28f, 0.18f), P(0.72f, 0.18f), P(0.92f, 0.4f), P(0.5f, 0.9f), P(0.08f, 0.4f)});
    c.Fill(gem.Grown(n * 0.03f), Hex(0x2A0E5A));
    c.Fill(gem, Paint::Linear(P(0, 0.2f), P(0, 0.9f), {{0, Hex(0xE0B0FF)}, {1, Hex(0x7A2AD8)}}));
    c.Fill(Shape::Polygon({P(0.28f, 0.18f), P(0.72f, 0.18f), P(0.62f, 0.4f), P(0.38f, 0.4f)}), Color(1, 1, 1, 0.45f));
    c.Fill(Shape::Polygon({P(0.38f, 0.4f), P(0.62f, 0.4f), P(0.5f, 0.9f)}), Color(1, 1, 1, 0.18f));
    return c;
}

// The outline comes first, as the heart grown by 0.035 n, and the body then covers all but its
// rim. The same order is used throughout the icons.
Canvas HeartIcon(int n) {
    Canvas c(n, n);
    Vec2 m{n * 0.5f, n * 0.5f};
    Shape heart = Shape::Heart(m, n * 0.8f);
    c.Fill(heart.Grown(n * 0.035f), Hex(0x6A0A18));
    c.Fill(heart, Paint::Linear(m - Vec2{0, n * 0.4f}, m + Vec2{0, n * 0.4f}, {{0, Hex(0xFF8A96)}, {1, Hex(0xE0182E)}}));
    c.Fill(Shape::Ellipse(m + Vec2{-n * 0.17f, -n * 0.17f}, n * 0.1f, n * 0.06f, -40), Color(1, 1, 1, 0.75f));
    return c;
}

// The canvas is taken by value, painted on and returned, so a caller can pass a freshly made icon
// and use the result directly. The long hand points up and the short one to the right, which reads
// as three o'clock; r sets the size of both hands but not the 2 px rim.
Canvas ClockBadge(Canvas c, Vec2 at, float r) {
    c.Fill(Shape::Circle(at, r).Grown(2), Hex(0x1A2A4A));
    c.Fill(Shape::Circle(at, r), Hex(0xFFFFFF));
    c.Fill(Shape::Line(at, at - Vec2{0, r * 0.65f}, r * 0.16f), Hex(0x1A2A4A));
    c.Fill(Shape::Line(at, at + Vec2{r * 0.5f, 0}, r * 0.16f), Hex(0x1A2A4A));
    return c;
}

Canvas LockIcon(int n) {
    Canvas c(n, n);
    auto P = [&](float x, float y) { return Vec2{x * n, y * n}; };
    c.Fill(Shape::Arc(P(0.5f, 0.42f), n * 0.2f, 180, 360, n * 0.1f).Grown(n * 0.025f), Hex(0x3A3A44));
    c.Fill(Shape::Arc(P(0.5f, 0.42f), n * 0.2f, 180, 360, n * 0.1f), Hex(0xB8C0CC));
    Shape body = Shape::Box(n * 0.2f, n * 0.42f, n * 0.8f, n * 0.9f, n * 0.08f);
    c.Fill(body.Grown(n * 0.025f), Hex(0x5A3A00));
    c.Fill(body, Paint::Linear(P(0, 0.42f), P(0, 0.9f), {{0, Hex(0xFFE27A)}, {1, Hex(0xD8901A)}}));
    c.Fill(Shape::Union({Shape::Circle(P(0.5f, 0.6f), n * 0.07f), Shape::Line(P(0.5f, 0.6f), P(0.5f, 0.76f), n * 0.06f)}), Hex(0x5A3A00));
    return c;
}

// Both strokes meet at (0.42, 0.76). Joining them into one shape before the outline is drawn
// avoids a dark line across the bend.
Canvas TickIcon(int n) {
    Canvas c(n, n);
    auto P = [&](float x, float y) { return Vec2{x * n, y * n}; };
    Shape tick = Shape::Union({Shape::Line(P(0.18f, 0.52f), P(0.42f, 0.76f), n * 0.15f), Shape::Line(P(0.42f, 0.76f), P(0.84f, 0.26f), n * 0.15f)});
    c.Fill(tick.Grown(n * 0.04f), Hex(0x0E4A16));
    c.Fill(tick, Paint::Linear(P(0, 0.2f), P(0, 0.85f), {{0, Hex(0xB8FF8A)}, {1, Hex(0x2EA83A)}}));
    return c;
}

// The white disc shows as a rim of 0.08 n around the red one, close to 3 px at the registered size
// of 36.
Canvas DotBadge(int n) {
    Canvas c(n, n);
    Vec2 m{n * 0.5f, n * 0.5f};
    c.Fill(Shape::Circle(m, n * 0.46f), Color::White());
    c.Fill(Shape::Circle(m, n * 0.38f), Paint::Linear(m - Vec2{0, n * 0.4f}, m + Vec2{0, n * 0.4f}, {{0, Hex(0xFF7A6A)}, {1, Hex(0xD81E1E)}}));
    return c;
}

// White pictograms for round buttons.
Canvas Pictogram(const std::string& what, int n) {
    Canvas c(n, n);
    auto P = [&](float x, float y) { return Vec2{x * n, y * n}; };
    const float w = n * 0.13f;
    // The starting value is a circle of radius zero. A name that matches no branch raises no
    // error: growing the circle by 0.04 n leaves just a small dark dot, some 2.6 px in radius at n
    // = 64.
    Shape s = Shape::Circle(P(0.5f, 0.5f), 0);
    if (what == "close") {
        s = Shape::Union({Shape::Line(P(0.28f, 0.28f), P(0.72f, 0.72f), w), Shape::Line(P(0.72f, 0.28f), P(0.28f, 0.72f), w)});
    } else if (what == "pause") {
        s = Shape::Union({Shape::Line(P(0.38f, 0.28f), P(0.38f, 0.72f), w), Shape::Line(P(0.62f, 0.28f), P(0.62f, 0.72f), w)});
    } else if (what == "play") {
        s = Shape::Polygon({P(0.36f, 0.26f), P(0.76f, 0.5f), P(0.36f, 0.74f)}).Grown(n * 0.03f);
    } else if (what == "retry") {
        // The arc covers 280 degrees and leaves a gap at the upper right. Its end at -60 degrees
        // lies near (0.61, 0.33), inside the triangle, so the arrow head hides the blunt end.
        s = Shape::Union({Shape::Arc(P(0.5f, 0.52f), n * 0.22f, -60, 220, w),
                          Shape::Polygon({P(0.64f, 0.1f), P(0.82f, 0.36f), P(0.52f, 0.38f)})});
    } else if (what == "home") {
        // The door is cut out after roof and walls are joined. Its box reaches down to 0.8, past
        // the wall's end at 0.78, so the opening goes right through the lower edge.
        s = Shape::Union({Shape::Polygon({P(0.5f, 0.2f), P(0.82f, 0.5f), P(0.18f, 0.5f)}), Shape::Box(n * 0.28f, n * 0.46f, n * 0.72f, n * 0.78f, n * 0.03f)})
                .Minus(Shape::Box(n * 0.43f, n * 0.58f, n * 0.57f, n * 0.8f));
    } else if (what == "settings") {
        // Eight teeth at 45 degree steps start at 0.2 n, inside the hub's radius of 0.24 n, so
        // they join it without gaps. The hole is subtracted from the finished union; cutting it
        // from the hub alone would not protect it from longer teeth.
        std::vector<Shape> teeth{Shape::Circle(P(0.5f, 0.5f), n * 0.24f)};
        for (int i = 0; i < 8; ++i)
            teeth.push_back(Shape::Line(Polar(P(0.5f, 0.5f), n * 0.2f, i * 45.f), Polar(P(0.5f, 0.5f), n * 0.31f, i * 45.f), n * 0.12f));
        s = Shape::Union(teeth).Minus(Shape::Circle(P(0.5f, 0.5f), n * 0.1f));
    } else if (what == "sound") {
        s = Shape::Union({Shape::Polygon({P(0.2f, 0.4f), P(0.34f, 0.4f), P(0.52f, 0.24f), P(0.52f, 0.76f), P(0.34f, 0.6f), P(0.2f, 0.6f)}),
                          Shape::Arc(P(0.52f, 0.5f), n * 0.14f, -50, 50, n * 0.07f), Shape::Arc(P(0.52f, 0.5f), n * 0.26f, -50, 50, n * 0.07f)});
    } else if (what == "music") {
        s = Shape::Union({Shape::Ellipse(P(0.36f, 0.72f), n * 0.12f, n * 0.09f, -20), Shape::Ellipse(P(0.7f, 0.64f), n * 0.12f, n * 0.09f, -20),
                          Shape::Line(P(0.46f, 0.7f), P(0.46f, 0.24f), n * 0.06f), Shape::Line(P(0.8f, 0.62f), P(0.8f, 0.18f), n * 0.06f),
                          Shape::Line(P(0.46f, 0.26f), P(0.8f, 0.18f), n * 0.1f)});
    } else if (what == "back") {
        s = Shape::Union({Shape::Line(P(0.3f, 0.5f), P(0.74f, 0.5f), w), Shape::Line(P(0.3f, 0.5f), P(0.5f, 0.3f), w),
                          Shape::Line(P(0.3f, 0.5f), P(0.5f, 0.7f), w)});
    } else if (what == "trophy") {
        // The left handle uses 90 to 270 degrees and the right one -90 to 90, so each bulges away
        // from the cup.
        s = Shape::Union({Shape::Polygon({P(0.25f, 0.2f), P(0.75f, 0.2f), P(0.68f, 0.46f), P(0.5f, 0.56f), P(0.32f, 0.46f)}).Grown(n * 0.02f),
                          Shape::Arc(P(0.27f, 0.33f), n * 0.11f, 90, 270, n * 0.06f), Shape::Arc(P(0.73f, 0.33f), n * 0.11f, -90, 90, n * 0.06f),
                          Shape::Line(P(0.5f, 0.52f), P(0.5f, 0.7f), n * 0.1f), Shape::Box(n * 0.3f, n * 0.68f, n * 0.7f, n * 0.8f, n * 0.03f)});
    } else if (what == "plus") {
        s = Shape::Union({Shape::Line(P(0.28f, 0.5f), P(0.72f, 0.5f), w), Shape::Line(P(0.5f, 0.28f), P(0.5f, 0.72f), w)});
    }
    // The translucent dark edge goes under the white sign and keeps it readable on light buttons,
    // such as the yellow one.
    c.Fill(s.Grown(n * 0.04f), Color(0.1f, 0.05f, 0, 0.55f));
    c.Fill(s, Color::White());
    return c;
}

// ---- The map's side and corner buttons: one full-colour emblem each -------

// A dark outline under a shape, then the shape in its paint.
void Outlined(Canvas& c, const Shape& s, const Paint& paint, float outline, Color edge = Hex(0x2A1606)) {
    // Order matters: the grown shape is covered by the paint except for a rim as wide as outline.
    // With a translucent paint the edge colour would show through the whole shape.
    c.Fill(s.Grown(outline), edge);
    c.Fill(s, paint);
}

// A wall calendar: red top with its rings, a white sheet, `mark` painted on it.
Canvas Calendar(int n, bool star) {
    Canvas c(n, n);
    auto P = [&](float x, float y) { return Vec2{x * n, y * n}; };
    const float o = n * 0.035f;
    Shape sheet = Shape::Box(n * 0.14f, n * 0.2f, n * 0.86f, n * 0.88f, n * 0.08f);
    Outlined(c, sheet, Paint::Linear(P(0, 0.2f), P(0, 0.88f), {{0, Hex(0xFFFFFF)}, {1, Hex(0xDCE4F0)}}), o);
    // The rounded box is cut off at 0.36 n and then joined with a square one down to 0.38 n. That
    // gives rounded corners at the top, matching the sheet, and a straight lower edge.
    Shape top = Shape::Box(n * 0.14f, n * 0.2f, n * 0.86f, n * 0.4f, n * 0.08f).Minus(Shape::Box(0, n * 0.36f, n, n));
    c.Fill(Shape::Union({top, Shape::Box(n * 0.14f, n * 0.3f, n * 0.86f, n * 0.38f)}),
           Paint::Linear(P(0, 0.2f), P(0, 0.38f), {{0, Hex(0xFF6A5A)}, {1, Hex(0xD8262A)}}));
    // The rings are painted after the red top and start above it, at 0.12, so they seem to run
    // through the sheet.
    for (float x : {0.34f, 0.66f}) {
        c.Fill(Shape::Line(P(x, 0.12f), P(x, 0.27f), n * 0.09f).Grown(o * 0.7f), Hex(0x2A1606));
        c.Fill(Shape::Line(P(x, 0.12f), P(x, 0.27f), n * 0.09f), Hex(0xC8CED8));
    }
    if (star) {
        // Size and position are cut to whole pixels: for n = 96 a 44 px star is drawn at (25, 38).
        // The other case paints a green tick in the same area.
        c.Draw(StarIcon(static_cast<int>(n * 0.46f), true), static_cast<int>(n * 0.27f), static_cast<int>(n * 0.4f));
    } else {
        Shape tick = Shape::Union({Shape::Line(P(0.3f, 0.62f), P(0.45f, 0.76f), n * 0.1f), Shape::Line(P(0.45f, 0.76f), P(0.72f, 0.46f), n * 0.1f)});
        Outlined(c, tick, Paint::Linear(P(0, 0.46f), P(0, 0.78f), {{0, Hex(0xA8F07A)}, {1, Hex(0x2E9A34)}}), o, Hex(0x0E4A16));
    }
    return c;
}

// A gift box with a bow; `ribbon` and `box` colour it.
Canvas GiftBox(int n, Color box, Color ribbon) {
    Canvas c(n, n);
    auto P = [&](float x, float y) { return Vec2{x * n, y * n}; };
    const float o = n * 0.035f;
    // side mirrors both the offset and the tilt of the bow's loops. The smaller ellipse has the
    // same centre and tilt, so the ribbon keeps an even look around the hole.
    for (float side : {-1.f, 1.f}) {
        Shape loop = Shape::Ellipse(P(0.5f + side * 0.13f, 0.22f), n * 0.14f, n * 0.09f, side * 30);
        Outlined(c, loop.Minus(Shape::Ellipse(P(0.5f + side * 0.13f, 0.22f), n * 0.06f, n * 0.035f, side * 30)), Paint::Solid(ribbon), o);
    }
    // Body and lid come after the loops and the lid overlaps the body by 0.03 n, so no gap opens
    // between them. The vertical ribbon is then laid over both in one piece.
    Shape body = Shape::Box(n * 0.18f, n * 0.44f, n * 0.82f, n * 0.88f, n * 0.05f);
    Shape lid = Shape::Box(n * 0.12f, n * 0.3f, n * 0.88f, n * 0.47f, n * 0.05f);
    Outlined(c, body, Paint::Linear(P(0.18f, 0), P(0.82f, 0), {{0, Darker(box, 0.1f)}, {0.45f, Lighter(box, 0.25f)}, {1, Darker(box, 0.25f)}}), o);
    Outlined(c, lid, Paint::Linear(P(0, 0.3f), P(0, 0.47f), {{0, Lighter(box, 0.35f)}, {1, box}}), o);
    c.Fill(Shape::Box(n * 0.43f, n * 0.3f, n * 0.57f, n * 0.88f), Paint::Linear(P(0.43f, 0), P(0.57f, 0), {{0, Lighter(ribbon, 0.3f)}, {1, ribbon}}));
    // The knot is painted last because it covers the place where the two loops meet.
    c.Fill(Shape::Circle(P(0.5f, 0.27f), n * 0.06f).Grown(o), Hex(0x2A1606));
    c.Fill(Shape::Circle(P(0.5f, 0.27f), n * 0.06f), ribbon);
    return c;
}

// The first four names return a complete picture from a shared painter; the others paint on a
// fresh canvas below. An unknown name matches nothing and yields a blank canvas, so a name added
// in AddInterface needs a branch here too.
Canvas SideIcon(const std::string& what, int n) {
    auto P = [&](float x, float y) { return Vec2{x * n, y * n}; };
    const float o = n * 0.035f;
    if (what == "sign") return Calendar(n, false);
    if (what == "storesign") return Calendar(n, true);
    if (what == "firstpack") return GiftBox(n, Hex(0xE8305A), Hex(0xFFD23A));
    if (what == "gift24") return ClockBadge(GiftBox(n, Hex(0x2F8CF0), Hex(0xFFE27A)), P(0.74f, 0.74f), n * 0.2f);
    Canvas c(n, n);
    if (what == "shop") {
        // A shopping bag with a coin on its front.
        Shape handle = Shape::Arc(P(0.5f, 0.36f), n * 0.17f, 180, 360, n * 0.07f);
        Outlined(c, handle, Paint::Solid(Hex(0x8A4A1A)), o);
        Shape bag = Shape::Polygon({P(0.2f, 0.34f), P(0.8f, 0.34f), P(0.86f, 0.88f), P(0.14f, 0.88f)}).Grown(n * 0.02f);
        Outlined(c, bag, Paint::Linear(P(0.2f, 0), P(0.86f, 0), {{0, Hex(0x3AB84A)}, {0.45f, Hex(0x7AE06A)}, {1, Hex(0x2A8A34)}}), o);
        c.Fill(Shape::Box(n * 0.2f, n * 0.34f, n * 0.8f, n * 0.42f), Color(1, 1, 1, 0.3f));
        c.Draw(CoinIcon(static_cast<int>(n * 0.42f)), static_cast<int>(n * 0.29f), static_cast<int>(n * 0.44f));
    } else if (what == "invite") {
        // Two friends side by side, the nearer one in front.
        auto person = [&](Vec2 at, float s, Color shirt) {
            // An ellipse cut off at 0.36 n * s below the head's centre makes shoulders with a flat
            // base. s scales the whole figure, but the outline width stays the same for both.
            Shape body = Shape::Ellipse(at + Vec2{0, n * 0.27f * s}, n * 0.22f * s, n * 0.17f * s).Minus(Shape::Box(0, at.y + n * 0.36f * s, n, n));
            Outlined(c, body, Paint::Linear(at, at + Vec2{0, n * 0.4f * s}, {{0, Lighter(shirt, 0.3f)}, {1, shirt}}), o);
            Outlined(c, Shape::Circle(at, n * 0.14f * s), Paint::Linear(at - Vec2{0, n * 0.14f * s}, at + Vec2{0, n * 0.14f * s},
                                                                         {{0, Hex(0xFFE2C4)}, {1, Hex(0xF0B488)}}), o);
        };
        // The smaller figure must come first, as the larger one in front overlaps it.
        person(P(0.68f, 0.3f), 1.05f, Hex(0x2F8CF0));
        person(P(0.38f, 0.4f), 1.3f, Hex(0xFF8A1E));
    } else if (what == "video") {
        // A screen with a play mark.
        Shape screen = Shape::Box(n * 0.1f, n * 0.22f, n * 0.9f, n * 0.76f, n * 0.1f);
        Outlined(c, screen, Paint::Linear(P(0, 0.22f), P(0, 0.76f), {{0, Hex(0xC07AFF)}, {1, Hex(0x6A2AC8)}}), o);
        c.Fill(Shape::Box(n * 0.16f, n * 0.28f, n * 0.84f, n * 0.4f, n * 0.06f), Color(1, 1, 1, 0.22f));
        c.Fill(Shape::Box(n * 0.36f, n * 0.76f, n * 0.64f, n * 0.86f, n * 0.03f).Grown(o), Hex(0x2A1606));
        c.Fill(Shape::Box(n * 0.36f, n * 0.76f, n * 0.64f, n * 0.86f, n * 0.03f), Hex(0x9AA0AA));
        Shape play = Shape::Polygon({P(0.42f, 0.36f), P(0.66f, 0.49f), P(0.42f, 0.62f)}).Grown(n * 0.02f);
        c.Fill(play, Color::White());
    } else if (what == "tasks") {
        // A clipboard with the day's list: two rows ticked, one still open.
        Outlined(c, Shape::Box(n * 0.18f, n * 0.14f, n * 0.82f, n * 0.9f, n * 0.08f),
                 Paint::Linear(P(0.18f, 0), P(0.82f, 0), {{0, Hex(0xB8763A)}, {1, Hex(0x8A4A1A)}}), o);
        c.Fill(Shape::Box(n * 0.25f, n * 0.24f, n * 0.75f, n * 0.84f, n * 0.03f), Hex(0xFFF8E8));
        Outlined(c, Shape::Box(n * 0.36f, n * 0.08f, n * 0.64f, n * 0.22f, n * 0.05f), Paint::Solid(Hex(0xB8C0CC)), o * 0.8f);
        // Rows lie at y = 0.38, 0.54 and 0.70. The first two get a tick and the last a pale dot.
        for (int k = 0; k < 3; ++k) {
            const float y = 0.38f + k * 0.16f;
            c.Fill(Shape::Line(P(0.46f, y), P(0.68f, y), n * 0.045f), Hex(0x9A8A78));
            if (k < 2)
                c.Fill(Shape::Union({Shape::Line(P(0.3f, y), P(0.34f, y + 0.04f), n * 0.05f), Shape::Line(P(0.34f, y + 0.04f), P(0.41f, y - 0.05f), n * 0.05f)}),
                       Hex(0x2EA83A));
            else
                c.Fill(Shape::Circle(P(0.35f, y), n * 0.04f), Hex(0xD8CCBC));
        }
    } else if (what == "maplist") {
        // A folded map with a dotted path to a red cross.
        const float xs[] = {0.1f, 0.37f, 0.63f, 0.9f};
        // The top edge zigzags between 0.22 and 0.27 so that the sheet looks folded. Panel 0 ends
        // at 0.27, where panel 1 begins; panel 1 ends at 0.22, where panel 2 begins. The lower
        // edge follows the same pattern, and changing one side of a fold alone would tear it.
        for (int k = 0; k < 3; ++k) {
            const float dy = k % 2 ? 0.05f : 0;
            Shape panel = Shape::Polygon({P(xs[k], 0.22f + dy), P(xs[k + 1], 0.22f + (k % 2 ? 0 : 0.05f)), P(xs[k + 1], 0.82f + (k % 2 ? 0 : 0.05f)),
                                          P(xs[k], 0.82f + dy)});
            Outlined(c, panel, Paint::Solid(k % 2 ? Hex(0xE8D29A) : Hex(0xF8E8B8)), o * 0.8f);
        }
        c.Fill(Shape::Ellipse(P(0.28f, 0.42f), n * 0.1f, n * 0.07f), Hex(0x7AC45A));
        c.Fill(Shape::Ellipse(P(0.7f, 0.68f), n * 0.1f, n * 0.06f), Hex(0x6AB8E8));
        // The dots climb from (0.22, 0.7) to (0.66, 0.42), each odd one raised a little further,
        // and stop short of the cross centred at (0.73, 0.36).
        for (int k = 0; k < 5; ++k) c.Fill(Shape::Circle(P(0.22f + k * 0.11f, 0.7f - k * 0.07f - (k % 2) * 0.03f), n * 0.025f), Hex(0xC8302A));
        c.Fill(Shape::Union({Shape::Line(P(0.67f, 0.3f), P(0.79f, 0.42f), n * 0.05f), Shape::Line(P(0.79f, 0.3f), P(0.67f, 0.42f), n * 0.05f)}), Hex(0xE8262A));
    }
    return c;
}

// ---- Map level buttons -----------------------------------------------------

Canvas LevelButton(Color base, bool lock) {
    // The base colour alone tells the states apart, with lighter and darker shades derived from
    // it. Positions are fixed for 100 x 100; the 40 px padlock at (30, 26) is centred across the
    // disc.
    Canvas c(100, 100);
    Vec2 m{50, 48};
    c.Fill(Shape::Ellipse(m + Vec2{0, 36}, 38, 10), Color(0, 0, 0, 0.35f), Blend::Over, 1, 6);
    c.Fill(Shape::Circle(m + Vec2{0, 5}, 42), Darker(base, 0.5f));
    c.Fill(Shape::Circle(m, 42), Darker(base, 0.45f));
    c.Fill(Shape::Circle(m, 39), Paint::Linear(m - Vec2{0, 39}, m + Vec2{0, 39}, {{0, Lighter(base, 0.4f)}, {1, Darker(base, 0.1f)}}));
    c.Fill(Shape::Ellipse(m - Vec2{0, 18}, 28, 15), Color(1, 1, 1, 0.3f));
    if (lock) c.Draw(LockIcon(40), 30, 26);
    return c;
}

Canvas Flag() {
    Canvas c(70, 100);
    // The pole stands at x = 16 and the cloth starts at its right edge, x = 19. AddInterface
    // registers an anchor of 0.22, or 15.4 px of the width of 70, which ties the flag to the pole
    // and not to the picture's middle.
    c.Fill(Shape::Line({16, 10}, {16, 94}, 6), Hex(0x5A3A1A));
    Shape cloth = Shape::Polygon({{19, 12}, {64, 24}, {19, 42}});
    c.Fill(cloth.Grown(2), Hex(0x6A0A10));
    c.Fill(cloth, Paint::Linear({19, 12}, {64, 30}, {{0, Hex(0xFF5A4A)}, {1, Hex(0xD81E2E)}}));
    c.Fill(Shape::Circle({16, 9}, 6), Hex(0xFFD23A));
    return c;
}

// ---- Prize icons ("signin_icon_" + reward kind) ----------------------------

Canvas Drop(int n) {
    Canvas c(n, n);
    Vec2 m{n * 0.5f, n * 0.58f};
    // The triangle's lower corners are about 0.273 n from the circle's centre, nearly its radius
    // of 0.27 n, so the straight sides run into the round part without a step. Changing the radius
    // means moving these corners.
    Shape d = Shape::Union({Shape::Circle(m, n * 0.27f), Shape::Polygon({m + Vec2{0, -n * 0.46f}, m + Vec2{n * 0.24f, -n * 0.13f}, m + Vec2{-n * 0.24f, -n * 0.13f}})});
    c.Fill(d.Grown(n * 0.03f), Hex(0x0E3A6A));
    c.Fill(d, Paint::Linear(m - Vec2{0, n * 0.45f}, m + Vec2{0, n * 0.3f}, {{0, Hex(0xBFEAFF)}, {1, Hex(0x2A8AE8)}}));
    c.Fill(Shape::Ellipse(m + Vec2{-n * 0.1f, -n * 0.02f}, n * 0.05f, n * 0.09f, 20), Color(1, 1, 1, 0.8f));
    return c;
}

// One sack is centred at full size; two are drawn at 0.8 size. The first is shifted left and
// slightly up and painted first, so it stands behind the second. Offsets exist for these two
// places only: a third sack would land exactly on the second.
Canvas Sack(int n, int count) {
    Canvas c(n, n);
    for (int k = 0; k < count; ++k) {
        // At n = 120 the pair sits 16.8 px to either side of the middle, with the first 6 px
        // higher.
        float off = count == 1 ? 0 : (k ? 0.14f : -0.14f) * n;
        Vec2 m{n * 0.5f + off, n * 0.6f - (count == 1 ? 0 : (k ? 0 : 0.05f * n))};
        float s = count == 1 ? 1 : 0.8f;
        Shape sack = Shape::Union({Shape::Ellipse(m + Vec2{0, 0.08f * n * s}, 0.3f * n * s, 0.26f * n * s),
                                   Shape::Polygon({m + Vec2{-0.14f * n * s, -0.2f * n * s}, m + Vec2{0.14f * n * s, -0.2f * n * s},
                                                   m + Vec2{0.24f * n * s, 0}, m + Vec2{-0.24f * n * s, 0}})});
        c.Fill(sack.Grown(n * 0.025f), Hex(0x4A2A0E));
        c.Fill(sack, Paint::Linear(m - Vec2{0.3f * n * s, 0}, m + Vec2{0.3f * n * s, 0}, {{0, Hex(0xC8965A)}, {0.4f, Hex(0xE8C08A)}, {1, Hex(0x9A6A3A)}}));
        c.Fill(Shape::Line(m + Vec2{-0.16f * n * s, -0.2f * n * s}, m + Vec2{0.16f * n * s, -0.2f * n * s}, 0.05f * n * s), Hex(0x6A3A14));
        PaintElementIcon(c, Element::Wood, m + Vec2{0, 0.08f * n * s}, 0.32f * n * s);
    }
    return c;
}

Canvas Clover(int n) {
    Canvas c(n, n);
    Vec2 m{n * 0.5f, n * 0.46f};
    std::vector<Shape> leaves;
    // The four leaves sit at 90 degree steps around m, beginning at -90, and are joined so that
    // their outline does not cross the centre.
    for (int i = 0; i < 4; ++i) leaves.push_back(Shape::Heart(Polar(m, n * 0.17f, i * 90.f - 90), n * 0.34f));
    Shape clover = Shape::Union(leaves);
    // The stem starts at the centre and is painted before the leaves, which hide its upper end.
    c.Fill(Shape::Line(m, m + Vec2{n * 0.1f, n * 0.42f}, n * 0.06f), Hex(0x2A6A1A));
    c.Fill(clover.Grown(n * 0.025f), Hex(0x1A4A10));
    c.Fill(clover, Paint::Radial(m, n * 0.4f, {{0, Hex(0xB8F07A)}, {1, Hex(0x3EA02E)}}));
    return c;
}

Canvas CoinPile(int n) {
    Canvas c(n, n);
    // Multiplying before dividing is needed, as 6 / 10 in whole numbers is 0. For n = 120 the coin
    // is 72 px, drawn at (6, 42), (42, 42) and then (24, 9), so the upper coin lies over the other
    // two.
    Canvas coin = CoinIcon(n * 6 / 10);
    c.Draw(coin, n * 5 / 100, n * 35 / 100);
    c.Draw(coin, n * 35 / 100, n * 35 / 100);
    c.Draw(coin, n * 20 / 100, n * 8 / 100);
    return c;
}

// Maps a reward kind to its picture at n x n. The pictures from BoosterIcon and BoosterBubble are
// brought to that size with Scaled, while the painters above draw at n directly.
Canvas PrizeIcon(int kind, int n) {
    switch (kind) {
        case 1: return HeartIcon(n);
        case 2: return GemIcon(n);
        case 3: return CoinPile(n);
        // Kinds 4 to 6 become booster numbers 1 to 3, and kinds 7 to 9 below become 4 to 6 with
        // the same subtraction.
        case 4:
        case 5:
        case 6: return BoosterIcon(kind - 3).Scaled(n, n);
        case 7:
        case 8:
        case 9: return BoosterBubble(kind - 3).Scaled(n, n);
        // These three kinds share one picture, a heart with a clock, so only a text beside it
        // could tell them apart.
        case 10:
        case 11:
        case 12: return ClockBadge(HeartIcon(n), {n * 0.74f, n * 0.74f}, n * 0.18f);
        case 13: return Clover(n);
        case 14: return Drop(n);
        case 15: return Sack(n, 1);
        case 16: return Sack(n, 2);
        // Kind 17, the last one AddInterface registers, arrives here, and so does any number
        // without a case of its own. A new kind therefore shows this booster until it gets a case.
        default: return BoosterIcon(0).Scaled(n, n);
    }
}

// The icon over a soft shadow of its own outline.
Canvas WithShadow(const Canvas& icon) {
    // The blur is applied to a separate silhouette, so the icon itself stays sharp. The shadow is
    // drawn first and 3 px lower, which lets it show only below and around the icon.
    Canvas shadow = icon.Silhouette(Color(0.1f, 0.05f, 0, 0.4f));
    shadow.Blur(3);
    Canvas out = icon.Blank();
    out.Draw(shadow, 0, 3);
    out.Draw(icon);
    return out;
}

// A prize on a level button of the map: a gift box with the prize peeking out; greyed until reached.
Canvas Gift(int kind, bool locked) {
    Canvas c(134, 146);
    c.Fill(Shape::Ellipse(Vec2{67, 136}, 56, 9), Color(0, 0, 0, 0.35f), Blend::Over, 1, 8);
    Shape box = Shape::Box(18, 70, 116, 136, 8);
    Shape lid = Shape::Box(10, 56, 124, 80, 8);
    c.Fill(box.Grown(2), Hex(0x4A0E2A));
    c.Fill(box, Paint::Linear(Vec2{18, 0}, Vec2{116, 0}, {{0, Hex(0xC8306A)}, {0.4f, Hex(0xFF5A96)}, {1, Hex(0xA8204E)}}));
    c.Fill(Shape::Box(58, 70, 76, 136), Hex(0xFFD23A));
    // At 84 px wide and x = 25 the prize is centred on 67, the middle of the box. It has to be
    // drawn between box and lid: the lid then covers its lower part, and the prize seems to look
    // out from inside.
    Canvas prize = PrizeIcon(kind, 84);
    c.Draw(prize, 25, 0);
    c.Fill(lid.Grown(2), Hex(0x4A0E2A));
    c.Fill(lid, Paint::Linear(Vec2{0, 56}, Vec2{0, 80}, {{0, Hex(0xFF7AAE)}, {1, Hex(0xD8306A)}}));
    c.Fill(Shape::Box(56, 56, 78, 80), Hex(0xFFE27A));
    // The colours are faded before the padlock is added, so the lock keeps its full colour on the
    // grey gift.
    if (locked) {
        c.Desaturate(0.85f);
        c.Draw(LockIcon(54), 40, 78);
    }
    return c;
}

// The star chest of a map page, 173 x 168: stage 0 no stars yet, 1 and 2 filling, 3 full (open).
Canvas StarChest(int stage) {
    Canvas c(173, 168);
    // Unlike the P of the icon painters, this one takes plain pixels, not fractions of the size.
    auto P = [](float x, float y) { return Vec2{x, y}; };
    // Stages 2 and 3 get a golden glow, painted first so that it stays behind the chest.
    if (stage >= 2) c.Fill(Shape::Circle(P(86, 92), 82), Paint::Radial(P(86, 92), 82, {{0, Hex(0xFFF0A0, 0.8f)}, {1, Hex(0xFFF0A0, 0)}}));
    c.Fill(Shape::Ellipse(P(86, 156), 70, 10), Color(0, 0, 0, 0.35f), Blend::Over, 1, 8);
    Shape body = Shape::Box(24, 84, 149, 152, 10);
    c.Fill(body.Grown(2.5f), Hex(0x3A1A06));
    c.Fill(body, Paint::Linear(P(0, 84), P(0, 152), {{0, Hex(0xC8803A)}, {1, Hex(0x7A4416)}}));
    for (float x : {40.f, 133.f}) c.Fill(Shape::Box(x - 6, 84, x + 6, 152), Hex(0xE8B030));
    if (stage == 3) {
        // Open: gold and stars spill out.
        Shape inside = Shape::Ellipse(P(86, 84), 62, 14);
        c.Fill(inside, Hex(0x3A1A06));
        // The remainders spread nine coins over x = 30 to 121 in three rows at y = 62, 68 and 74.
        // The ninth wraps round: 8 * 13 = 104 gives 4, so x = 34.
        for (int i = 0; i < 9; ++i) c.Draw(CoinIcon(30), 30 + (i * 13) % 100, 62 + (i % 3) * 6);
        // The raised lid is painted after the coins and hides their upper parts, so they show only
        // below about y = 82. The stars follow last and lie over the lid.
        Shape lid = Shape::Polygon({P(26, 80), P(147, 80), P(138, 30), P(36, 30)});
        c.Fill(lid.Grown(2.5f), Hex(0x3A1A06));
        c.Fill(lid, Paint::Linear(P(0, 30), P(0, 80), {{0, Hex(0x8A4E1E)}, {1, Hex(0x5A3010)}}));
        c.Draw(StarIcon(50, true), 62, 4);
        c.Draw(StarIcon(34, true), 22, 36);
        c.Draw(StarIcon(34, true), 118, 36);
    } else {
        // Cutting the ellipse off at y = 70 keeps its upper half for the dome, while the box forms
        // the straight sides. The dome's top is at 60 - 24 = 36, where the gradient begins.
        Shape lid = Shape::Union({Shape::Box(20, 58, 153, 92, 10), Shape::Ellipse(P(86, 60), 66, 24).Within(Shape::Box(0, 0, 173, 70))});
        c.Fill(lid.Grown(2.5f), Hex(0x3A1A06));
        c.Fill(lid, Paint::Linear(P(0, 36), P(0, 92), {{0, Hex(0xE8A050)}, {1, Hex(0xA05E22)}}));
        // The straps start at y = 40 and are limited to the lid, so their upper ends follow the
        // dome's curve. Their x values match the straps on the body.
        for (float x : {40.f, 133.f}) c.Fill(Shape::Box(x - 6, 40, x + 6, 92).Within(lid), Hex(0xFFC83A));
        c.Draw(LockIcon(40), 66, 74);
        // Here the fading comes after the padlock, so an empty chest is greyed as a whole. Stage 1
        // is the same closed chest in full colour.
        if (stage == 0) c.Desaturate(0.7f);
        if (stage == 2) {
            // Four small sparkles are placed on the diagonals, 76 px from (86, 90), as 45 degrees
            // is added to each quarter turn.
            for (int i = 0; i < 4; ++i) c.Fill(Shape::Star(Polar(P(86, 90), 76, i * 90.f + 45), 9, 3, 4), Hex(0xFFFFFF));
        }
    }
    return c;
}

}  // namespace

void AddInterface(Catalogue& out) {
    // The painters are handed over as functions, without a call, so filling the catalogue is cheap
    // and each picture is made only when its entry is run.
    out.push_back({"Art/bg/game", kUiPpu, GameBackground});
    out.push_back({"Art/bg/map", kUiPpu, MapBackground});
    out.push_back({"Art/bg/login", kUiPpu, LoginBackground});

    const std::pair<const char*, unsigned> colours[] = {{"green", 0x4CC03A}, {"orange", 0xFF9A1E}, {"blue", 0x2F8CF0},
                                                        {"red", 0xEE3A3A}, {"purple", 0xA04CE0}, {"yellow", 0xFFC81E},
                                                        {"grey", 0x9AA0AA}};
    for (auto [name, rgb] : colours) {
        // base is copied into the lambdas. They outlive this turn of the loop, so capturing it by
        // reference would leave them with a dead variable; the same holds for w, kind and stage
        // below.
        Color base = Hex(rgb);
        // The last four numbers are the slice borders. They add up to at most 86 of the 90 px
        // height, which leaves a thin strip to stretch, so a lower button would need smaller ones.
        out.push_back({std::string("Art/ui/button_") + name, kUiPpu, [base] { return Button(base, 200, 90); }, {0.5f, 0.5f},
                       {40, 46, 40, 40}});
        out.push_back({std::string("Art/ui/round_") + name, kUiPpu, [base] { return RoundButton(base, 96); }});
    }
    // These words form the end of the entry's name and also select the branch in Pictogram, so the
    // spelling must match in both places.
    for (const char* what : {"close", "pause", "play", "retry", "home", "settings", "sound", "music", "back", "plus", "trophy"}) {
        std::string w = what;
        out.push_back({"Art/ui/icon_" + w, kUiPpu, [w] { return Pictogram(w, 64); }});
    }
    // The same link between name and branch applies to SideIcon. These emblems also get a soft
    // shadow, which the plain signs above do without.
    for (const char* what : {"shop", "sign", "storesign", "firstpack", "invite", "video", "gift24", "tasks", "maplist"}) {
        std::string w = what;
        out.push_back({"Art/ui/side_" + w, kUiPpu, [w] { return WithShadow(SideIcon(w, 96)); }});
    }
    out.push_back({"Art/ui/panel", kUiPpu, Panel, {0.5f, 0.5f}, {70, 70, 70, 70}});
    out.push_back({"Art/ui/inset", kUiPpu, Inset, {0.5f, 0.5f}, {30, 30, 30, 30}});
    out.push_back({"Art/ui/ribbon", kUiPpu, Ribbon, {0.5f, 0.5f}, {90, 20, 90, 20}});
    out.push_back({"Art/ui/tip", kUiPpu, Tip, {0.5f, 0.5f}, {40, 40, 40, 40}});
    // All bars share the same borders, so trough and filling stretch alike. The side border of 20
    // px just holds the rounded end, 2 px of margin plus a radius of 18.
    out.push_back({"Art/ui/bar_bg", kUiPpu, [] { return Bar(false, {}); }, {0.5f, 0.5f}, {20, 18, 20, 18}});
    out.push_back({"Art/ui/bar_fill", kUiPpu, [] { return Bar(true, Hex(0x5CD03A)); }, {0.5f, 0.5f}, {20, 18, 20, 18}});
    out.push_back({"Art/ui/bar_fill_orange", kUiPpu, [] { return Bar(true, Hex(0xFF9A1E)); }, {0.5f, 0.5f}, {20, 18, 20, 18}});
    out.push_back({"Art/ui/topbar", kUiPpu, TopBar, {0.5f, 0.5f}, {40, 40, 40, 40}});
    out.push_back({"Art/ui/counter", kUiPpu, CounterPlate});
    out.push_back({"Art/ui/star", kUiPpu, [] { return StarIcon(64, true); }});
    out.push_back({"Art/ui/star_empty", kUiPpu, [] { return StarIcon(64, false); }});
    out.push_back({"Art/ui/star_big", kUiPpu, [] { return StarIcon(160, true); }});
    out.push_back({"Art/ui/star_big_empty", kUiPpu, [] { return StarIcon(160, false); }});
    out.push_back({"Art/ui/coin", kUiPpu, [] { return CoinIcon(64); }});
    out.push_back({"Art/ui/gem", kUiPpu, [] { return GemIcon(64); }});
    out.push_back({"Art/ui/heart", kUiPpu, [] { return HeartIcon(64); }});
    out.push_back({"Art/ui/lock", kUiPpu, [] { return LockIcon(64); }});
    out.push_back({"Art/ui/tick", kUiPpu, [] { return TickIcon(64); }});
    out.push_back({"Art/ui/badge", kUiPpu, [] { return DotBadge(36); }});

    out.push_back({"Art/map/level_locked", kUiPpu, [] { return LevelButton(Hex(0x9AA0AA), true); }});
    out.push_back({"Art/map/level_open", kUiPpu, [] { return LevelButton(Hex(0x2F9BF7), false); }});
    out.push_back({"Art/map/level_current", kUiPpu, [] { return LevelButton(Hex(0xFF9A1E), false); }});
    out.push_back({"Art/map/level_passed", kUiPpu, [] { return LevelButton(Hex(0x4CC03A), false); }});
    out.push_back({"Art/map/flag", kUiPpu, Flag, {0.22f, 0.06f}});

    // Each kind gives three entries: the icon at 120 px with a shadow, the gift in colour and the
    // gift greyed with a padlock. Raising the limit adds entries that show the default booster
    // until PrizeIcon knows the new kind.
    for (int kind = 1; kind <= 17; ++kind) {
        out.push_back({"Img/SigninUI/signin_icon_" + std::to_string(kind), kUiPpu, [kind] { return WithShadow(PrizeIcon(kind, 120)); }});
        std::string gift = "Img/mapicon/gift_" + std::to_string(kind);
        out.push_back({gift, kUiPpu, [kind] { return Gift(kind, false); }});
        out.push_back({gift + "_locked", kUiPpu, [kind] { return Gift(kind, true); }});
    }
    for (int stage = 0; stage <= 3; ++stage)
        out.push_back({"Img/levelmap/level_starcatcher_" + std::to_string(stage), kUiPpu, [stage] { return StarChest(stage); }});
}

}  // namespace art::kit
