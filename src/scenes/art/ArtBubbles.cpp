/*
 * Paints the bubble pictures and the creatures shown in them, and adds them to the catalogue.
 * AddBubbles only lists names and painters in table order and returns the paths; the painters run
 * later, possibly on several threads, so those here write to a canvas of their own and share
 * nothing but constants. Most start from a shadow or a finished ball, paint details on a blank
 * layer, lay that over the ball and end with the shine. Sizes are multiples of R or S, so a
 * picture keeps its proportions when the scale changes.
 */
#include <cmath>

#include "Art.h"
#include "ArtKit.h"

namespace art {

namespace {

using namespace kit;

constexpr float S = kWorldScale;
// Leaves 36 - 31.5 = 4.5 units of S on each side of the ball for its shadow and for parts that
// stick out.
constexpr int kCanvas = static_cast<int>(72 * S);
constexpr float R = 31.5f * S;  // bubble radius; cells are 64 px apart
// A neighbour's centre is 64 away and its radius is 31.5, so the seven cells reach 95.5; 95 covers
// them almost to the rim.
constexpr float kBigRadius = 95 * S;  // a seven-cell picture: its cell and the six around it
const Vec2 kMid{kCanvas * 0.5f, kCanvas * 0.5f};

// Picked so the five stay apart in lightness as well as hue: they remain
// distinguishable in greyscale and for red-green colour blindness.
const Color kColours[5] = {
    Hex(0xE02A2A),  // 1 red
    Hex(0xFFCB2A),  // 2 yellow
    Hex(0x3A96F6),  // 3 blue
    Hex(0x62DA6A),  // 4 green
    Hex(0x7A30C8),  // 5 purple
};

// The colour-blind symbol of plain colour 1 to 5.
Shape ColourSymbol(int colour, Vec2 m, float size) {
    // The shapes are built from half the size and then grown slightly, which rounds their corners.
    // The diamond, for example, reaches 0.86 h and grows by 0.08 h to about 0.94 h. Values other
    // than 1 to 4 get the crescent, a circle with a shifted circle cut out.
    float h = size * 0.5f;
    switch (colour) {
        case 1:
            return Shape::Heart(m, size * 0.95f);
        case 2:
            return Shape::Star(m + Vec2{0, 0.06f * h}, h * 0.95f, h * 0.42f, 5).Grown(0.06f * h);
        case 3:
            return Shape::Polygon({m + Vec2{0, -0.86f * h}, m + Vec2{0.64f * h, 0}, m + Vec2{0, 0.86f * h},
                                   m + Vec2{-0.64f * h, 0}})
                .Grown(0.08f * h);
        case 4:
            return Shape::Polygon({m + Vec2{0, -0.72f * h}, m + Vec2{0.78f * h, 0.62f * h}, m + Vec2{-0.78f * h, 0.62f * h}})
                .Grown(0.14f * h);
        default:
            return Shape::Circle(m, 0.8f * h).Minus(Shape::Circle(m + Vec2{0.42f * h, -0.3f * h}, 0.66f * h));
    }
}

// The colour must be 1 to 5, because it indexes kColours directly.
void PaintColourSymbol(Canvas& c, int colour, Vec2 centre, float size) {
    Shape s = ColourSymbol(colour, centre, size);
    Color ink = Darker(kColours[colour - 1], 0.62f);
    // The grown shape goes down first in a dark tone of the ball's own colour, so an edge 7% of
    // the size wide stays visible around the pale symbol.
    c.Fill(s.Grown(0.07f * size), WithAlpha(ink, 0.7f));
    c.Fill(s, Paint::Linear(centre - Vec2{0, size * 0.25f}, centre + Vec2{0, size * 0.25f},
                            {{0, Color(1, 1, 1, 1)}, {1, Color(0.93f, 0.93f, 0.97f, 0.95f)}}));
}

// Holds only the shadow; the caller paints the body over it.
Canvas NewBubble() {
    Canvas c(kCanvas, kCanvas);
    PaintBallShadow(c, kMid, R);
    return c;
}

// A bubble-sized canvas with the shadow and a glossy body of this colour.
Canvas ColourBall(Color base) {
    Canvas c = NewBubble();
    PaintBall(c, kMid, R, base);
    return c;
}

// Paints `deco` onto a separate layer and lays it over the ball, keeping the shine on top.
void Decorate(Canvas& c, const std::function<void(Canvas&)>& deco) {
    // A layer of its own lets `deco` use Atop, which paints only where the layer already has
    // paint, without touching the ball beneath. The layer hides the ball's first shine, hence the
    // second one at the end.
    Canvas layer = c.Blank();
    deco(layer);
    c.Draw(layer);
    PaintShine(c, kMid, R, 0.8f);
}

// A canvas that holds a bubble of radius r (pixels) with its shadow.
Canvas CanvasFor(float r) {
    // Rounding up before doubling gives an even side, so the centre falls exactly between pixels.
    // With r = R the sum is 36 * S, the same size as kCanvas whenever that is a whole number.
    int n = 2 * static_cast<int>(std::ceil(r + 4.5f * S));
    return Canvas(n, n);
}

Vec2 MidOf(const Canvas& c) { return {c.Width() * 0.5f, c.Height() * 0.5f}; }

// The colour-blind symbol in a small dark disc, for coloured bubbles whose
// middle already shows something else.
void PaintSymbolBadge(Canvas& c, int colour, Vec2 at, float size) {
    // The symbol is drawn at 0.8 of the size, about 0.4 to each side, and so stays inside the
    // disc's radius of 0.62.
    c.Fill(Shape::Circle(at, size * 0.62f), Hex(0x1A1420, 0.75f));
    PaintColourSymbol(c, colour, at, size * 0.8f);
}

// Lower right of the centre, since y grows downwards. Glass scales this offset for larger bubbles.
const Vec2 kBadgeAt = kMid + Vec2{0.5f * R, 0.52f * R};
constexpr float kBadgeSize = 0.62f * R;

// ---- Plain colours and their families ------------------------------------

Canvas PlainBubble(int colour, bool symbol) {
    Canvas c = ColourBall(kColours[colour - 1]);
    // Painted after the ball's shine, so the gloss does not wash the symbol out.
    if (symbol) PaintColourSymbol(c, colour, kMid + Vec2{0, 2 * S}, R * 0.95f);
    return c;
}

// A rainbow rim and two turning arrows: it takes a new colour after every shot.
Canvas ChangingBubble(int colour, bool symbol) {
    Canvas c = ColourBall(kColours[colour - 1]);
    Shape body = Shape::Circle(kMid, R);
    Canvas l = c.Blank();
    std::vector<Stop> stops;
    // Six stops for five colours: the last, k = 5, wraps to the first colour, so the rainbow
    // closes without a seam at the top.
    for (int k = 0; k <= 5; ++k) stops.push_back({k / 5.f, Lighter(kColours[k % 5], 0.15f)});
    // Within(body) cuts off whatever part of the band would lie outside the ball.
    l.Fill(body.Ring(0.3f * R).Within(body), Paint::Conic(kMid, -90, stops));
    l.Fill(Shape::Circle(kMid, 0.85f * R).Ring(2 * S), Color(1, 1, 1, 0.7f));
    // Atop keeps this dark rim to what the layer already holds, so it does not spill onto the
    // shadow.
    l.Fill(body.Ring(0.1f * R), Color(0.1f, 0.05f, 0.2f, 0.6f), Blend::Atop);
    c.Draw(l);
    // The symbol takes the arrows' place, because both need the middle of the ball.
    if (symbol) {
        PaintColourSymbol(c, colour, kMid + Vec2{0, 1 * S}, R * 0.78f);
    } else {
        for (int k = 0; k < 2; ++k) {
            // The first arrow's arc runs from -60 to 50 degrees and the second's from 120 to 230,
            // half a turn apart.
            float a0 = k * 180.f - 60;
            Shape arc = Shape::Arc(kMid, 0.36f * R, a0, a0 + 110, 0.13f * R);
            Vec2 tip = Polar(kMid, 0.36f * R, a0 + 135);
            // The head's base lies at 40 degrees for the first arrow, 10 degrees before the arc
            // ends, so the two shapes overlap and join without a gap. Its tip is at 75 degrees.
            Vec2 back = Polar(kMid, 0.36f * R, a0 + 100);
            // Points away from the centre along the tip's radius; the base reaches this far to
            // both sides, 0.34 R in all.
            Vec2 out = (tip - kMid).Normalized() * (0.17f * R);
            Shape head = Shape::Polygon({tip, back + out, back - out});
            Shape arrow = Shape::Union({arc, head});
            c.Fill(arrow.Grown(1.5f * S), WithAlpha(Darker(kColours[colour - 1], 0.6f), 0.8f));
            c.Fill(arrow, Color::White());
        }
    }
    // The rim layer covered part of the ball's own shine, so a weaker one is laid on top.
    PaintShine(c, kMid, R, 0.7f);
    return c;
}

// Tinted glass with a creature inside; `radius` lets the big elf span seven cells.
// Tinted, half-clear glass: the elf drawn at the bubble's centre shows through.
// `radius` lets the big elf's bubble cover its cell and the six around it.
Canvas Glass(Color tint, float radius, int colour, bool symbol) {
    // The canvas is sized from the radius, so everything below uses its own middle `m` instead of
    // kMid.
    Canvas c = CanvasFor(radius);
    Vec2 m = MidOf(c);
    PaintBallShadow(c, m, radius);
    Shape body = Shape::Circle(m, radius);
    // Painted directly rather than with PaintBall, whose body is filled with the solid base
    // colour. Here the alpha climbs from 0.35 near the highlight to 0.95 at the outer stop, so the
    // middle stays clear and the edge still reads as a ball.
    c.Fill(body, Paint::Radial(m + Vec2{-0.2f * radius, -0.25f * radius}, 1.3f * radius,
                               {{0, WithAlpha(Lighter(tint, 0.7f), 0.35f)},
                                {0.55f, WithAlpha(Lighter(tint, 0.3f), 0.45f)},
                                {0.85f, WithAlpha(tint, 0.8f)},
                                {1, WithAlpha(Darker(tint, 0.15f), 0.95f)}}));
    Vec2 bounce = m + Vec2{0.05f * radius, 0.62f * radius};
    c.Fill(Shape::Ellipse(bounce, 0.6f * radius, 0.3f * radius),
           Paint::Radial(bounce, 0.6f * radius, {{0, WithAlpha(Lighter(tint, 0.6f), 0.5f)}, {1, WithAlpha(tint, 0)}}, 0.3f * radius));
    c.Fill(body.Ring(0.08f * radius).Within(body), WithAlpha(Darker(tint, 0.45f), 0.9f));
    PaintShine(c, m, radius, 1);
    // Colour 0 stands for glass without a plain colour and gets no badge; it must not reach
    // PaintColourSymbol, which would index before the table.
    if (symbol && colour > 0) {
        float k = radius / R;
        // The offset grows with the bubble, so the badge keeps its relative place, but its size
        // stops at 1.6 times. For the big elf k is 95 / 31.5, about 3.02, so the cap applies.
        PaintSymbolBadge(c, colour, m + (kBadgeAt - kMid) * k, kBadgeSize * std::min(k, 1.6f));
    }
    return c;
}

// The big and small versions differ only in radius, and Glass scales the rest.
Canvas ElfBubble(int colour, bool symbol, bool big) {
    return Glass(kColours[colour - 1], big ? kBigRadius : R, colour, symbol);
}

// A coloured bubble with a "+3" or "-3" badge.
Canvas MovesBubble(int colour, bool plus, bool symbol) {
    Canvas c = ColourBall(kColours[colour - 1]);
    Shape badge = Shape::Circle(kMid + Vec2{0, 1 * S}, 0.6f * R);
    c.Fill(badge.Grown(1.5f * S), Color(0, 0, 0, 0.35f), Blend::Over, 1, 4 * S);
    // The disc is nearly white with a faint green or red tint at the foot, so the sign can be told
    // from the badge as well as from the digits.
    c.Fill(badge, Paint::Linear(kMid - Vec2{0, 0.56f * R}, kMid + Vec2{0, 0.56f * R},
                                {{0, Hex(0xFFFFFF)}, {1, plus ? Hex(0xDDF7D2) : Hex(0xFBD9D6)}}));
    GlyphStyle st;
    st.top = plus ? Hex(0x5EE05A) : Hex(0xFF6A5A);
    st.bottom = plus ? Hex(0x138A22) : Hex(0xC0141A);
    st.outline = plus ? Hex(0x0A3A10) : Hex(0x3A0606);
    st.outlineWidth = 0.1f;
    PaintText(c, plus ? "+3" : "-3", kMid + Vec2{-0.02f * R, 2 * S}, 0.76f * R, st);
    PaintShine(c, kMid, R, 0.6f);
    // Comes after the shine so the small symbol stays clear; the middle is taken by the number.
    if (symbol) PaintSymbolBadge(c, colour, kBadgeAt, kBadgeSize);
    return c;
}

// The copies shown when a plus-three or minus-three bubble is used up, in the size the game gives (64 x 64).
Canvas MovesCopy(bool plus) {
    const int n = static_cast<int>(64 * S);
    Canvas c(n, n);
    Vec2 m{n * 0.5f, n * 0.5f};
    // Half the canvas is 32 * S, so the ball's radius is 29 * S with a margin of 3 * S. No shadow
    // is painted on this copy.
    float r = n * 0.5f - 3 * S;
    PaintBall(c, m, r, plus ? Hex(0x3CCB4A) : Hex(0xE2342E));
    GlyphStyle st;
    st.top = Color::White();
    st.bottom = plus ? Hex(0xE6FFD8) : Hex(0xFFE0DA);
    st.outline = plus ? Hex(0x0A4A12) : Hex(0x4A0808);
    st.outlineWidth = 0.12f;
    PaintText(c, plus ? "+3" : "-3", m + Vec2{0, 1.5f * S}, r * 0.95f, st);
    PaintShine(c, m, r, 0.5f);
    return c;
}

// ---- Specials --------------------------------------------------------------

Canvas Stone() {
    Canvas c = NewBubble();
    std::vector<Vec2> rim;
    // Thirteen corners about 27.7 degrees apart, each between 0.86 R and 0.96 R from the centre.
    // Hash depends only on its number, so the outline is the same on every run. Growing by 0.06 R
    // then rounds the corners and fills the stone out to about the size of a ball.
    for (int i = 0; i < 13; ++i) rim.push_back(Polar(kMid, R * (0.86f + 0.1f * Hash(i + 7)), i * 360.f / 13 + 8));
    Shape rock = Shape::Polygon(rim).Grown(0.06f * R);
    Canvas l = c.Blank();
    l.Fill(rock, Paint::Radial(kMid + Vec2{-0.35f * R, -0.4f * R}, 1.6f * R,
                               {{0, Hex(0xC9C3B8)}, {0.45f, Hex(0x8E877D)}, {1, Hex(0x4E4A45)}}));
    // Facets and cracks.
    l.Fill(Shape::Polygon({kMid + Vec2{-0.2f * R, -0.1f * R}, kMid + Vec2{0.45f * R, -0.25f * R},
                           kMid + Vec2{0.55f * R, 0.3f * R}, kMid + Vec2{0.05f * R, 0.45f * R}}),
           Color(0, 0, 0, 0.12f), Blend::Atop, 1, 6 * S);
    // The first three lines meet at one point and fork from there; the fourth stands apart. As one
    // union they are filled once, so the translucent paint does not double where they meet.
    Shape crack = Shape::Union({Shape::Line(kMid + Vec2{-0.15f * R, -0.62f * R}, kMid + Vec2{0.02f * R, -0.2f * R}, 2.2f * S),
                                Shape::Line(kMid + Vec2{0.02f * R, -0.2f * R}, kMid + Vec2{-0.18f * R, 0.12f * R}, 2.2f * S),
                                Shape::Line(kMid + Vec2{0.02f * R, -0.2f * R}, kMid + Vec2{0.35f * R, -0.05f * R}, 1.8f * S),
                                Shape::Line(kMid + Vec2{0.3f * R, 0.35f * R}, kMid + Vec2{0.5f * R, 0.55f * R}, 1.8f * S)});
    l.Fill(crack, Color(1, 1, 1, 0.25f), Blend::Atop);
    // The light crack below is slightly wider, so a thin pale edge is left on both sides and the
    // crack looks cut into the stone.
    l.Fill(crack.Grown(-0.4f * S), Hex(0x35312D, 0.9f), Blend::Atop);
    // Each speck takes three consecutive hash numbers, for distance, angle and size, so no number
    // serves two purposes. Their centres stay within 0.7 R.
    for (int i = 0; i < 9; ++i) {
        Vec2 p = Polar(kMid, R * 0.7f * Hash(i * 3 + 1), 360 * Hash(i * 3 + 2));
        l.Fill(Shape::Circle(p, (1 + 1.5f * Hash(i * 3 + 3)) * S), Color(0.2f, 0.18f, 0.16f, 0.35f), Blend::Atop);
    }
    // Moss on top: this stone has sat in the grove a while.
    Shape moss = Shape::Union({Shape::Circle(kMid + Vec2{-0.3f * R, -0.78f * R}, 0.2f * R),
                               Shape::Circle(kMid + Vec2{-0.05f * R, -0.86f * R}, 0.22f * R),
                               Shape::Circle(kMid + Vec2{0.22f * R, -0.8f * R}, 0.17f * R)})
                      .Within(rock);
    // The green fades over the top part only, from -R to -0.6 R, where the three clumps sit.
    l.Fill(moss, Paint::Linear(kMid + Vec2{0, -R}, kMid + Vec2{0, -0.6f * R}, {{0, Hex(0x9BD65A)}, {1, Hex(0x4E9A34)}}),
           Blend::Atop);
    l.Fill(rock.Ring(0.1f * R), Hex(0x2E2B28, 0.8f), Blend::Atop);
    c.Draw(l);
    // One soft highlight in place of PaintShine, whose sharp spots would make the rock look like
    // glass.
    c.Fill(Shape::Ellipse(kMid + Vec2{-0.35f * R, -0.4f * R}, 0.25f * R, 0.14f * R, -30), Color(1, 1, 1, 0.35f),
           Blend::Over, 1, 5 * S);
    return c;
}

Canvas Spikes() {
    Canvas c = NewBubble();
    Canvas l = c.Blank();
    const int n = 10;
    std::vector<Shape> spikes;
    // Ten spikes 36 degrees apart, the first pointing straight up. Each base spans 34 degrees,
    // which leaves a gap of 2 between neighbours. The bases sit at 0.55 R, under the core's 0.66
    // R, so the gaps and flat ends are hidden once the core is painted.
    for (int i = 0; i < n; ++i) {
        float a = i * 360.f / n - 90;
        spikes.push_back(
            Shape::Polygon({Polar(kMid, 0.55f * R, a - 17), Polar(kMid, 0.98f * R, a), Polar(kMid, 0.55f * R, a + 17)}));
    }
    Shape spikeSet = Shape::Union(spikes);
    // The outline is taken from the union and goes down before the metal, so no dark lines cross
    // the spikes where they come close.
    l.Fill(spikeSet.Grown(1.2f * S), Hex(0x1E2229));
    l.Fill(spikeSet, Paint::Linear(kMid + Vec2{-R, -R}, kMid + Vec2{R, R},
                                   {{0, Hex(0xE8ECF2)}, {0.5f, Hex(0x8C95A3)}, {1, Hex(0x3B414B)}}));
    Shape core = Shape::Circle(kMid, 0.66f * R);
    l.Fill(core.Grown(1.5f * S), Hex(0x1E2229));
    l.Fill(core, Paint::Radial(kMid + Vec2{-0.25f * R, -0.3f * R}, 0.95f * R,
                               {{0, Hex(0xB9C1CC)}, {0.5f, Hex(0x5D6673)}, {1, Hex(0x262B33)}}));
    // Rivets.
    for (int i = 0; i < 6; ++i) {
        Vec2 p = Polar(kMid, 0.42f * R, i * 60.f - 60);
        // The gradient's centre is moved up and left, so the rivets are lit from the same side as
        // the core.
        l.Fill(Shape::Circle(p, 0.07f * R), Paint::Radial(p - Vec2{S, S}, 0.1f * R, {{0, Hex(0xF0F3F7)}, {1, Hex(0x59616D)}}));
    }
    c.Draw(l);
    c.Fill(Shape::Ellipse(kMid + Vec2{-0.22f * R, -0.3f * R}, 0.24f * R, 0.13f * R, -30), Color(1, 1, 1, 0.7f), Blend::Over,
           1, 3 * S);
    return c;
}

Canvas HangingPoint() {
    Canvas c = NewBubble();
    // A golden ring with a hook: the bubbles around it hang on.
    Vec2 m = kMid + Vec2{0, 0.04f * R};
    // The ring and hook are built around `m`, slightly below the middle of the cell.
    Shape ring = Shape::Circle(m, 0.7f * R).Ring(0.26f * R);
    c.Fill(Shape::Circle(m, 0.6f * R), Hex(0x3A2A10, 0.35f));
    c.Fill(ring.Grown(1.5f * S), Hex(0x5A3808));
    Canvas l = c.Blank();
    // The gold gets a layer of its own so that the darker groove, painted Atop, stays on the ring
    // and off the disc behind it.
    l.Fill(ring, Paint::Radial(m + Vec2{-0.3f * R, -0.35f * R}, 1.3f * R,
                               {{0, Hex(0xFFF6C0)}, {0.35f, Hex(0xF8C440)}, {0.75f, Hex(0xC88A18)}, {1, Hex(0x8A5A08)}}));
    l.Fill(Shape::Circle(m, 0.7f * R).Ring(0.05f * R), Hex(0x8A5A08, 0.6f), Blend::Atop);
    c.Draw(l);
    c.Fill(Shape::Arc(m, 0.74f * R, 195, 255, 0.08f * R), Color(1, 1, 1, 0.85f));
    // The shank ends at (0, 0.05 R) from `m`. The arc is centred 0.14 R to the left with the same
    // radius, so its 0 degree end meets the shank exactly; it then passes below the centre and
    // ends on the left. Changing the radius alone would part the two.
    Shape hook = Shape::Union({Shape::Line(m + Vec2{0, -0.45f * R}, m + Vec2{0, 0.05f * R}, 0.13f * R),
                               Shape::Arc(m + Vec2{-0.14f * R, 0.05f * R}, 0.14f * R, 0, 180, 0.13f * R)});
    c.Fill(hook.Grown(1.5f * S), Hex(0x3A3A44));
    c.Fill(hook, Paint::Linear(m - Vec2{0.2f * R, 0}, m + Vec2{0.2f * R, 0}, {{0, Hex(0x8A93A0)}, {0.5f, Hex(0xF0F3F8)}, {1, Hex(0x6A7280)}}));
    return c;
}

Canvas Air() {
    // A bare canvas without the ball shadow, which would show through a body this clear.
    Canvas c(kCanvas, kCanvas);
    Shape body = Shape::Circle(kMid, R);
    c.Fill(body, Paint::Radial(kMid, R, {{0, Color(0.85f, 0.97f, 1, 0.12f)}, {0.75f, Color(0.8f, 0.95f, 1, 0.22f)},
                                         {1, Color(0.75f, 0.9f, 1, 0.55f)}}));
    // Soft wisps of air swirling inside.
    c.Fill(Shape::Arc(kMid + Vec2{-0.05f * R, 0.05f * R}, 0.45f * R, 120, 300, 0.1f * R), Color(1, 1, 1, 0.45f), Blend::Over, 1,
           3 * S);
    c.Fill(Shape::Arc(kMid + Vec2{0.1f * R, 0.1f * R}, 0.25f * R, -60, 150, 0.08f * R), Color(1, 1, 1, 0.4f), Blend::Over, 1,
           3 * S);
    // The first and last stops are the same pink, so the shimmer closes without a visible seam.
    c.Fill(body.Ring(0.1f * R).Within(body),
           Paint::Conic(kMid, 0,
                        {{0, Hex(0xFF9AD5, 0.7f)}, {0.25f, Hex(0x9AD8FF, 0.7f)}, {0.5f, Hex(0xA8FFB0, 0.7f)},
                         {0.75f, Hex(0xFFE69A, 0.7f)}, {1, Hex(0xFF9AD5, 0.7f)}}));
    c.Fill(body.Ring(1.4f * S), Color(1, 1, 1, 0.7f));
    PaintShine(c, kMid, R, 1);
    return c;
}

Canvas Fill() {
    Canvas c = NewBubble();
    Shape body = Shape::Circle(kMid, R);
    Canvas l = c.Blank();
    // Half clear in the middle and denser at the edge; the shadow from NewBubble stays faintly
    // visible through it.
    l.Fill(body, Paint::Radial(kMid, R, {{0, Hex(0xFFFBE8, 0.5f)}, {0.7f, Hex(0xC8ECF8, 0.55f)}, {1, Hex(0x8CCCE8, 0.9f)}}));
    // A glowing swirl of energy: it charges a barrel.
    l.Fill(Shape::Circle(kMid, 0.7f * R), Paint::Radial(kMid, 0.7f * R, {{0, Hex(0xFFF2A0, 0.9f)}, {1, Hex(0xFFB020, 0)}}));
    for (int k = 0; k < 3; ++k) {
        float a0 = k * 120.f;
        // Each arm's arc is centred 0.22 R from the middle on the side opposite a0, so the three
        // arcs do not share a circle and read as a spiral. Steps of 120 degrees spread them
        // evenly.
        Shape arm = Shape::Arc(Polar(kMid, 0.22f * R, a0 + 180), 0.42f * R, a0 - 20, a0 + 100, 0.11f * R);
        l.Fill(arm.Grown(1.2f * S), Hex(0xC86A08, 0.8f));
        l.Fill(arm, Paint::Linear(kMid - Vec2{0, R}, kMid + Vec2{0, R}, {{0, Hex(0xFFFFF0)}, {1, Hex(0xFFD040)}}));
    }
    // Covers the place where the inner parts of the arms come together.
    l.Fill(Shape::Circle(kMid, 0.16f * R), Hex(0xFFFFFF));
    l.Fill(body.Ring(0.1f * R), Hex(0x3A8AB8, 0.85f), Blend::Atop);
    c.Draw(l);
    PaintShine(c, kMid, R, 1);
    return c;
}

Canvas Dye() {
    Canvas c = ColourBall(Hex(0xF4F2F6));
    Decorate(c, [](Canvas& l) {
        // Splashes of every colour: it paints its neighbours.
        for (int k = 0; k < 5; ++k) {
            // Five splashes 72 degrees apart, starting at the top.
            Vec2 p = Polar(kMid, 0.44f * R, k * 72.f - 90);
            // The droplets lie straight outward and 50 degrees to either side of that, as if
            // thrown from the centre. The farthest one ends at 0.44 + 0.3 + 0.05 = 0.79 R, well
            // inside the ball.
            Shape splat = Shape::Union({Shape::Circle(p, 0.21f * R), Shape::Circle(Polar(p, 0.22f * R, k * 72.f - 40), 0.08f * R),
                                        Shape::Circle(Polar(p, 0.24f * R, k * 72.f - 140), 0.06f * R),
                                        Shape::Circle(Polar(p, 0.3f * R, k * 72.f - 90), 0.05f * R)});
            l.Fill(splat.Grown(1 * S), Darker(kColours[k], 0.45f));
            l.Fill(splat, Paint::Radial(p - Vec2{0.05f * R, 0.05f * R}, 0.3f * R, {{0, Lighter(kColours[k], 0.35f)}, {1, kColours[k]}}));
        }
        // The pointed triangle overlaps the round foot, so the union reads as a single drop.
        Shape drop = Shape::Union({Shape::Circle(kMid + Vec2{0, 0.08f * R}, 0.18f * R),
                                   Shape::Polygon({kMid + Vec2{0, -0.32f * R}, kMid + Vec2{0.16f * R, 0.01f * R},
                                                   kMid + Vec2{-0.16f * R, 0.01f * R}})});
        l.Fill(drop.Grown(1.5f * S), Hex(0x3A2A4A));
        // The indices go 0, 1, 3, 2, 4 because the colour table is not in rainbow order: this
        // gives red, yellow, green, blue, purple.
        l.Fill(drop, Paint::Conic(kMid, -90, {{0, kColours[0]}, {0.25f, kColours[1]}, {0.5f, kColours[3]}, {0.75f, kColours[2]}, {1, kColours[4]}}));
    });
    return c;
}

Canvas Mirror() {
    Canvas c = NewBubble();
    Shape body = Shape::Circle(kMid, R);
    Canvas l = c.Blank();
    // The alternating light and dark stops along the diagonal give the look of polished metal; an
    // even fade would look like a plain grey ball.
    l.Fill(body, Paint::Linear(kMid + Vec2{-R, -R}, kMid + Vec2{R, R},
                               {{0, Hex(0xF4F8FF)}, {0.3f, Hex(0xA9B6C8)}, {0.48f, Hex(0xE9EEF6)}, {0.62f, Hex(0x7E8BA0)},
                                {0.8f, Hex(0xC4CEDC)}, {1, Hex(0x5B6679)}}));
    // Reflected streaks.
    for (int i = 0; i < 3; ++i) {
        // The streaks are shifted by -0.5, -0.05 and 0.4 R and get thinner, 4, 3 and 2 units of S.
        // Their ends run past the ball in places, and Atop trims them there.
        float off = (-0.5f + i * 0.45f) * R;
        l.Fill(Shape::Line(kMid + Vec2{off - 0.6f * R, 0.6f * R}, kMid + Vec2{off + 0.6f * R, -0.6f * R}, (4 - i) * S),
               Color(1, 1, 1, 0.45f), Blend::Atop);
    }
    // Starts at 0.7 of the radius with no alpha, so only the outer part darkens and the middle
    // keeps its reflections.
    l.Fill(body, Paint::Radial(kMid, R, {{0.7f, Color(0.3f, 0.4f, 0.6f, 0)}, {1, Color(0.2f, 0.25f, 0.4f, 0.55f)}}),
           Blend::Atop);
    l.Fill(body.Ring(0.1f * R), Hex(0x44506A, 0.8f), Blend::Atop);
    c.Draw(l);
    PaintShine(c, kMid, R, 1);
    return c;
}

Canvas Bomb() {
    // Drawn low: the game lifts this picture a little so the fuse sits above the cell.
    Canvas c(kCanvas, kCanvas);
    Vec2 m = kMid + Vec2{0, 5 * S};
    // The smaller ball makes room for the cap and fuse. Its foot is at 5 + 0.86 * 31.5, about 32.1
    // units of S below the middle, still inside the canvas's 36.
    float r = 0.86f * R;
    PaintBallShadow(c, m, r);
    PaintBall(c, m, r, Hex(0x2B2E3A));
    Shape cap = Shape::Box(m.x - 0.28f * r, m.y - 1.12f * r, m.x + 0.28f * r, m.y - 0.84f * r, 3 * S);
    c.Fill(cap.Grown(1.2f * S), Hex(0x15161C));
    c.Fill(cap, Paint::Linear({m.x - 0.3f * r, 0}, {m.x + 0.3f * r, 0},
                              {{0, Hex(0x6E7584)}, {0.4f, Hex(0xE2E6EE)}, {1, Hex(0x4A505C)}}));
    Shape fuse = Shape::Arc(m + Vec2{0.45f * r, -1.08f * r}, 0.42f * r, 190, 280, 0.1f * r);
    c.Fill(fuse, Hex(0xC8A070));
    // Repeats the fuse arc's centre, radius and end angle of 280 degrees, so the spark sits on the
    // fuse's end. A change to one must be made to the other.
    Vec2 tip = Polar(m + Vec2{0.45f * r, -1.08f * r}, 0.42f * r, 280);
    c.Fill(Shape::Circle(tip, 0.3f * r), Paint::Radial(tip, 0.3f * r, {{0, Hex(0xFFF6B0, 0.9f)}, {1, Hex(0xFF8A00, 0)}}),
           Blend::Add);
    c.Fill(Shape::Star(tip, 0.24f * r, 0.08f * r, 6, -90), Hex(0xFFF1A0));
    PaintElementIcon(c, Element::Fire, m + Vec2{0, 0.08f * r}, 0.7f * r);
    return c;
}

Canvas MagicSword() {
    Canvas c = ColourBall(Hex(0x2C3A9E));
    Decorate(c, [](Canvas& l) {
        l.Fill(Shape::Circle(kMid, 0.8f * R), Paint::Radial(kMid, 0.8f * R, {{0, Hex(0x9FD8FF, 0.6f)}, {1, Hex(0x9FD8FF, 0)}}));
        // A sword pointing up and right.
        Vec2 d = Vec2{0.7071f, -0.7071f};
        Vec2 n = Vec2{0.7071f, 0.7071f};
        // The hilt lies 0.35 R behind the middle and the tip 0.72 R ahead. The pommel's far edge
        // comes to 0.35 + 0.38 + 0.09 = 0.82 R, so the whole sword stays inside the ball.
        Vec2 hilt = kMid - d * (0.35f * R);
        Vec2 tip = kMid + d * (0.72f * R);
        Shape blade = Shape::Polygon({hilt + n * (0.1f * R), tip - d * (0.16f * R) + n * (0.1f * R), tip,
                                      tip - d * (0.16f * R) - n * (0.1f * R), hilt - n * (0.1f * R)});
        Shape guard = Shape::Line(hilt + n * (0.3f * R), hilt - n * (0.3f * R), 0.13f * R);
        Shape grip = Shape::Line(hilt, hilt - d * (0.3f * R), 0.11f * R);
        Shape pommel = Shape::Circle(hilt - d * (0.38f * R), 0.09f * R);
        Shape all = Shape::Union({blade, guard, grip, pommel});
        // One dark outline around all the parts together; outlining each part would draw lines
        // where they join.
        l.Fill(all.Grown(2 * S), Hex(0x151A45));
        // The gradient runs across the blade, giving it one bright and one dark edge.
        l.Fill(blade, Paint::Linear(hilt - n * (0.1f * R), hilt + n * (0.1f * R),
                                    {{0, Hex(0xFFFFFF)}, {0.5f, Hex(0xC9E6FF)}, {1, Hex(0x7FA8D8)}}));
        l.Fill(Shape::Union({guard, pommel}), Paint::Linear(kMid - Vec2{R, R}, kMid + Vec2{0, 0},
                                                             {{0, Hex(0xFFF0A0)}, {1, Hex(0xD99A1C)}}));
        l.Fill(grip, Hex(0x7A3A1A));
        for (int i = 0; i < 3; ++i)
            l.Fill(Shape::Star(Polar(kMid, 0.55f * R, 150.f + i * 50), 0.12f * R, 0.04f * R, 4, -90), Hex(0xFFFFFF, 0.9f));
    });
    return c;
}

Canvas MagicElf() {
    Canvas c = ColourBall(Hex(0xF2B428));
    Decorate(c, [](Canvas& l) {
        l.Fill(Shape::Circle(kMid, 0.85f * R), Paint::Radial(kMid, 0.85f * R, {{0, Hex(0xFFFFFF, 0.5f)}, {1, Hex(0xFFFFFF, 0)}}));
        // A wand with a star.
        Vec2 star = kMid + Vec2{0.16f * R, -0.2f * R};
        // The wand ends at the star's centre, and the star painted later covers that end.
        Shape wand = Shape::Line(kMid + Vec2{-0.5f * R, 0.55f * R}, star, 0.12f * R);
        l.Fill(wand.Grown(1.5f * S), Hex(0x4A2A0A));
        l.Fill(wand, Paint::Linear(kMid + Vec2{-0.5f * R, 0}, star, {{0, Hex(0x7A3AD8)}, {1, Hex(0xC88AFF)}}));
        Shape s = Shape::Star(star, 0.42f * R, 0.19f * R, 5).Grown(0.04f * R);
        // Three layers from large to small: a pale halo, a dark edge, then the star. Another order
        // would bury the smaller ones.
        l.Fill(s.Grown(0.12f * R), Hex(0xFFFFFF, 0.4f), Blend::Over, 1, 4 * S);
        l.Fill(s.Grown(1.5f * S), Hex(0x8A4A00));
        l.Fill(s, Paint::Linear(star - Vec2{0, 0.4f * R}, star + Vec2{0, 0.4f * R}, {{0, Hex(0xFFFDE0)}, {1, Hex(0xFFC21A)}}));
        // The small stars follow an arc from 110 to 275 degrees in steps of 55, on the side away
        // from the large star.
        for (int i = 0; i < 4; ++i)
            l.Fill(Shape::Star(Polar(kMid, 0.7f * R, 110.f + i * 55), 0.1f * R, 0.035f * R, 4, -90), Hex(0xFFFFFF));
    });
    return c;
}

Canvas ElementBall(Element e) {
    Color base = ElementColour(e);
    Canvas c = NewBubble();
    PaintBall(c, kMid, R, base);
    Canvas l = c.Blank();
    // A pale glow between the ball and the icon keeps the icon readable on a base of its own
    // colour.
    l.Fill(Shape::Circle(kMid, 0.75f * R), Paint::Radial(kMid, 0.75f * R, {{0, Color(1, 1, 0.9f, 0.55f)}, {1, Color(1, 1, 1, 0)}}));
    PaintElementIcon(l, e, kMid + Vec2{0, 0.02f * R}, 1.15f * R);
    c.Draw(l);
    PaintShine(c, kMid, R, 0.8f);
    return c;
}

Canvas Wood() {
    Canvas c = NewBubble();
    Shape body = Shape::Circle(kMid, R);
    Canvas l = c.Blank();
    l.Fill(body, Paint::Radial(kMid + Vec2{-0.3f * R, -0.3f * R}, 1.5f * R,
                               {{0, Hex(0xF0C07A)}, {0.5f, Hex(0xC4843E)}, {1, Hex(0x6E4018)}}));
    for (int i = 0; i < 6; ++i) {
        // Six grain lines from -0.75 R to 0.75 R, 0.3 R apart.
        float y = kMid.y + (-0.75f + i * 0.3f) * R;
        std::vector<Vec2> grain;
        // Thirteen points in steps of R / 6 cross the full width of 2 R. Adding i to the wave's
        // phase keeps the lines from running parallel.
        for (int k = 0; k <= 12; ++k) {
            float x = kMid.x - R + k * (R / 6);
            grain.push_back({x, y + 0.05f * R * std::sin(k * 0.9f + i)});
        }
        // Starts at 1 because each piece joins a point to the one before. Near the top and bottom
        // the lines are wider than the ball there, and Atop cuts them at its edge.
        for (size_t k = 1; k < grain.size(); ++k)
            l.Fill(Shape::Line(grain[k - 1], grain[k], 1.3f * S), Hex(0x7A4A1E, 0.5f), Blend::Atop);
    }
    l.Fill(Shape::Ellipse(kMid + Vec2{0.25f * R, 0.2f * R}, 0.16f * R, 0.11f * R).Ring(1.5f * S), Hex(0x6A3A12, 0.7f),
           Blend::Atop);
    PaintElementIcon(l, Element::Wood, kMid, 0.95f * R);
    l.Fill(body.Ring(0.12f * R), Hex(0x4A2A0E, 0.8f), Blend::Atop);
    c.Draw(l);
    PaintShine(c, kMid, R, 0.6f);
    return c;
}

Canvas Laser() {
    Canvas c = ColourBall(Hex(0xE0245E));
    Decorate(c, [](Canvas& l) {
        // The wide soft beam is added as light under the narrow white one, so the core seems to
        // glow.
        l.Fill(Shape::Line(kMid + Vec2{0, -0.85f * R}, kMid + Vec2{0, 0.85f * R}, 0.3f * R), Color(1, 0.7f, 0.8f, 0.5f),
               Blend::Add, 1, 6 * S);
        l.Fill(Shape::Line(kMid + Vec2{0, -0.85f * R}, kMid + Vec2{0, 0.85f * R}, 0.1f * R), Color(1, 1, 1, 0.95f));
        l.Fill(Shape::Circle(kMid, 0.34f * R).Ring(0.09f * R), Color(1, 1, 1, 0.95f));
        l.Fill(Shape::Circle(kMid, 0.12f * R), Color(1, 1, 1, 1));
    });
    return c;
}

Canvas IceBlock() {
    Canvas c = NewBubble();
    std::vector<Vec2> hex;
    // Corner 0 is at the top and the numbers go clockwise: 1 upper right, 2 lower right, 3 bottom,
    // 4 lower left, 5 upper left. The faces below rely on this order.
    for (int i = 0; i < 6; ++i) hex.push_back(Polar(kMid, 0.9f * R, i * 60.f - 90));
    Shape block = Shape::Polygon(hex).Grown(0.08f * R);
    Canvas l = c.Blank();
    l.Fill(block, Paint::Linear(kMid + Vec2{-R, -R}, kMid + Vec2{R, R},
                                {{0, Hex(0xF2FCFF, 0.97f)}, {0.5f, Hex(0xA8E4F8, 0.95f)}, {1, Hex(0x5AB4DE, 0.97f)}}));
    // Facets: a lit top face and a shaded right face.
    l.Fill(Shape::Polygon({hex[5], hex[0], hex[1], kMid}), Color(1, 1, 1, 0.35f), Blend::Atop);
    l.Fill(Shape::Polygon({hex[1], hex[2], hex[3], kMid}), Hex(0x2A7AB0, 0.25f), Blend::Atop);
    for (int i : {0, 2, 4}) l.Fill(Shape::Line(kMid, hex[i], 1.2f * S), Color(1, 1, 1, 0.6f), Blend::Atop);
    Shape cracks = Shape::Union({Shape::Line(kMid + Vec2{-0.45f * R, 0.1f * R}, kMid + Vec2{-0.15f * R, 0.3f * R}, 1.3f * S),
                                 Shape::Line(kMid + Vec2{-0.15f * R, 0.3f * R}, kMid + Vec2{-0.2f * R, 0.6f * R}, 1.3f * S),
                                 Shape::Line(kMid + Vec2{0.2f * R, -0.55f * R}, kMid + Vec2{0.4f * R, -0.3f * R}, 1.3f * S)});
    l.Fill(cracks, Color(1, 1, 1, 0.85f), Blend::Atop);
    for (int i = 0; i < 7; ++i) {
        // The offsets 40, 60 and 80 are further apart than the seven bubbles counted here, so
        // position and size never share a hash number.
        Vec2 p = Polar(kMid, 0.65f * R * Hash(i + 40), 360 * Hash(i + 60));
        l.Fill(Shape::Circle(p, (1 + Hash(i + 80)) * S), Color(1, 1, 1, 0.8f), Blend::Atop);
    }
    l.Fill(block.Ring(0.09f * R), Hex(0x2F7FB2, 0.9f), Blend::Atop);
    // A light line just inside the dark border makes the block's edge look bevelled.
    l.Fill(block.Grown(-0.1f * R).Ring(1.5f * S), Color(1, 1, 1, 0.55f), Blend::Atop);
    c.Draw(l);
    c.Fill(Shape::Ellipse(kMid + Vec2{-0.3f * R, -0.42f * R}, 0.3f * R, 0.13f * R, -30), Color(1, 1, 1, 0.8f), Blend::Over,
           1, 2 * S);
    return c;
}

// A web-wrapped bubble with the spider sitting on it.
// A dark, web-wrapped bubble; the spider on it is an effect of its own.
Canvas Spider() {
    Canvas c = ColourBall(Hex(0x4A4460));
    Decorate(c, [](Canvas& l) {
        std::vector<Shape> web;
        // Eight spokes 45 degrees apart, turned by 10 so that none is exactly upright or level.
        for (int i = 0; i < 8; ++i) web.push_back(Shape::Line(kMid, Polar(kMid, 0.95f * R, i * 45.f + 10), 1.2f * S));
        for (float rr : {0.3f, 0.55f, 0.8f}) {
            for (int i = 0; i < 8; ++i)
                web.push_back(Shape::Line(Polar(kMid, rr * R, i * 45.f + 10), Polar(kMid, rr * R, i * 45.f + 55), 1.2f * S));
        }
        // Filled as one union: separate lines at alpha 0.6 would grow brighter at every crossing.
        l.Fill(Shape::Union(web).Within(Shape::Circle(kMid, R)), Color(1, 1, 1, 0.6f));
    });
    return c;
}

// A clay pot brimming with paint of every colour.
// Rainbow stripes: it bursts and dyes its neighbours a random colour.
Canvas PaintPot() {
    Canvas c = NewBubble();
    Shape body = Shape::Circle(kMid, R);
    Canvas l = c.Blank();
    std::vector<Stop> stripes;
    // Puts the table's colours in rainbow order: red, yellow, green, blue, purple.
    const int order[5] = {0, 1, 3, 2, 4};
    for (int i = 0; i < 10; ++i) {
        // Two stops of one colour make a flat stripe, and the gap of 0.001 to the next makes a
        // hard edge. Stripe 0 is red from 0 to 0.099, and yellow begins at 0.1. Ten stripes run
        // through the five colours twice.
        stripes.push_back({i / 10.f, kColours[order[i % 5]]});
        stripes.push_back({(i + 1) / 10.f - 0.001f, kColours[order[i % 5]]});
    }
    l.Fill(body, Paint::Linear(kMid + Vec2{-R, -R}, kMid + Vec2{R, R}, stripes));
    // The flat stripes carry no shading, so this lit spot and darkened edge make the disc look
    // round again.
    l.Fill(body, Paint::Radial(kMid + Vec2{-0.3f * R, -0.35f * R}, 1.5f * R,
                               {{0, Color(1, 1, 1, 0.5f)}, {0.4f, Color(1, 1, 1, 0)}, {0.85f, Color(0, 0, 0, 0.15f)},
                                {1, Color(0, 0, 0, 0.45f)}}),
           Blend::Atop);
    l.Fill(body.Ring(0.12f * R), Color(0.15f, 0.1f, 0.25f, 0.6f), Blend::Atop);
    c.Draw(l);
    PaintShine(c, kMid, R, 1);
    return c;
}

// The boss body: a great snail shell over seven cells.
// The boss body: a great green snail shell over seven cells.
Canvas BossShell() {
    const float r = kBigRadius;
    Canvas c = CanvasFor(r);
    Vec2 m = MidOf(c);
    PaintBallShadow(c, m, r);
    PaintBall(c, m, r, Hex(0x4E9A3A));
    Canvas l = c.Blank();
    std::vector<Shape> turns;
    // The spiral starts close to the middle and is built from short straight pieces, each
    // beginning where the last one ended.
    float rr = 0.06f * r, a = 0;
    // 22 pieces of 30 degrees make 660 degrees, a little under two turns. The distance grows by
    // 1.105 each time, from 0.06 r to about 0.54 r, and the width from 0.05 r to 0.134 r.
    for (int i = 0; i < 22; ++i) {
        float r2 = rr * 1.105f;
        turns.push_back(Shape::Line(Polar(m, rr, a), Polar(m, r2, a + 30), (0.05f + 0.004f * i) * r));
        rr = r2;
        a += 30;
    }
    Shape spiral = Shape::Union(turns);
    l.Fill(spiral.Grown(0.025f * r), Hex(0x1E3A12, 0.85f));
    l.Fill(spiral, Paint::Linear(m - Vec2{r, r}, m + Vec2{r, r}, {{0, Hex(0xF4F8B0)}, {1, Hex(0xB8D84A)}}));
    // Ten spots 36 degrees apart at 0.82 r, outside the spiral's end, so they decorate the free
    // rim.
    for (int i = 0; i < 10; ++i) l.Fill(Shape::Circle(Polar(m, 0.82f * r, i * 36.f + 10), 0.05f * r), Hex(0xD8F07A, 0.9f));
    c.Draw(l);
    PaintShine(c, m, r, 0.7f);
    return c;
}

Canvas Neutral() { return ColourBall(Hex(0xA4A8B0)); }

// A bubble before it enters the catalogue: the name lacks the "Art/bubble/" prefix, which
// AddBubbles adds.
struct Look {
    std::string name;
    std::function<Canvas()> paint;
};

}  // namespace

// Reuses the table's painters, so a booster looks the same in both places. Any number other than 4
// or 5 gives the magic elf.
Canvas kit::BoosterBubble(int booster) {
    switch (booster) {
        case 4: return Bomb();
        case 5: return MagicSword();
        default: return MagicElf();
    }
}

// Wraps any number into the table: 6 gives red again and 0 gives purple. The second + 5 is needed
// because % keeps the sign in C++, so (0 - 1) % 5 is -1.
eng::Color BubbleColour(int colour) { return kColours[((colour - 1) % 5 + 5) % 5]; }

namespace kit {

void PaintBallShadow(Canvas& c, Vec2 centre, float r) {
    // Shifted down by 0.08 r, so the shadow shows mainly under the ball, reaching 1.06 r below the
    // centre before its soft edge.
    c.Fill(Shape::Circle(centre + Vec2{0, 0.08f * r}, r * 0.98f), Color(0.03f, 0.08f, 0.04f, 0.45f), Blend::Over, 1,
           0.16f * r);
}

// Three marks: a large highlight at the upper left, a dot beside it and a faint arc at the lower
// right. `strength` scales the alpha of all three. Marks add up when this is called again on the
// same ball, so painters that cover the first shine pass a lower value.
void PaintShine(Canvas& c, Vec2 centre, float r, float strength) {
    Vec2 h = centre + Vec2{-0.3f * r, -0.47f * r};
    c.Fill(Shape::Ellipse(h, 0.43f * r, 0.25f * r, -28),
           Paint::Linear(h - Vec2{0, 0.25f * r}, h + Vec2{0, 0.28f * r},
                         {{0, Color(1, 1, 1, 0.95f * strength)}, {1, Color(1, 1, 1, 0.08f * strength)}}));
    c.Fill(Shape::Circle(centre + Vec2{-0.66f * r, -0.05f * r}, 0.075f * r), Color(1, 1, 1, 0.8f * strength));
    c.Fill(Shape::Arc(centre, 0.84f * r, 25, 75, 0.06f * r), Color(1, 1, 1, 0.3f * strength));
}

void PaintBall(Canvas& c, Vec2 centre, float r, Color base) {
    // The ball is painted on its own layer because the canvas usually holds a shadow already: Atop
    // on the canvas itself would tint that shadow as well.
    Canvas ball = c.Blank();
    Shape body = Shape::Circle(centre, r);
    // The light comes from the upper left. The farthest edge point is about 0.484 r + r = 1.484 r
    // away, or 0.96 of the gradient's 1.55 r, so the darkest stop at 1.1 is approached but not
    // reached.
    ball.Fill(body, Paint::Radial(centre + Vec2{-0.3f * r, -0.38f * r}, 1.55f * r,
                                  {{0, Lighter(base, 0.55f)},
                                   {0.28f, Lighter(base, 0.15f)},
                                   {0.6f, base},
                                   {0.88f, Darker(base, 0.3f)},
                                   {1.1f, Darker(base, 0.55f)}}));
    Vec2 bounce = centre + Vec2{0.05f * r, 0.62f * r};
    // A weak light near the foot, as if thrown back from below; it keeps the dark side from
    // looking flat.
    ball.Fill(Shape::Ellipse(bounce, 0.62f * r, 0.32f * r),
              Paint::Radial(bounce, 0.62f * r,
                            {{0, WithAlpha(Lighter(base, 0.55f), 0.6f)}, {1, WithAlpha(Lighter(base, 0.5f), 0)}},
                            0.32f * r),
              Blend::Atop);
    ball.Fill(body.Ring(0.14f * r), WithAlpha(Darker(base, 0.5f), 0.75f), Blend::Atop);
    PaintShine(ball, centre, r);
    c.Draw(ball);
}


// The order of the entries is a contract: the path at position n - 1 belongs to "img" value n.
// Inserting or removing an entry shifts every later picture.
std::vector<std::string> AddBubbles(Catalogue& out, const ArtOptions& o) {
    const bool sym = o.colourSymbols;
    // By "img" value of the bubble table, 1 to 51.
    std::vector<Look> looks;
    const char* names[5] = {"red", "yellow", "blue", "green", "purple"};
    auto perColour = [&](const std::string& family, auto paint) {
        // Everything is captured by value, since the painters run after this function and its
        // locals are gone.
        for (int k = 1; k <= 5; ++k) looks.push_back({family + names[k - 1], [k, sym, paint] { return paint(k, sym); }});
    };
    perColour("", PlainBubble);                                                                       // 1-5
    perColour("changing_", ChangingBubble);                                                           // 6-10
    looks.push_back({"fly_carrier", [] { return Glass(Hex(0xBFE4FF), R, 0, false); }});               // 11
    looks.push_back({"air", Air});                                                                    // 12
    looks.push_back({"stone", Stone});                                                                // 13
    looks.push_back({"spikes", Spikes});                                                              // 14
    looks.push_back({"hanging_point", HangingPoint});                                                 // 15
    looks.push_back({"ice_block", IceBlock});                                                         // 16
    looks.push_back({"mirror", Mirror});                                                              // 17
    looks.push_back({"dye", Dye});                                                                    // 18
    looks.push_back({"fill", Fill});                                                                  // 19
    looks.push_back({"spider", Spider});                                                              // 20
    perColour("elf_", [](int k, bool s) { return ElfBubble(k, s, false); });                          // 21-25
    looks.push_back({"paint_pot", PaintPot});                                                         // 26
    looks.push_back({"bomb", Bomb});                                                                  // 27
    looks.push_back({"magic_sword", MagicSword});                                                     // 28
    looks.push_back({"magic_elf", MagicElf});                                                         // 29
    perColour("plus3_", [](int k, bool s) { return MovesBubble(k, true, s); });                       // 30-34
    perColour("big_elf_", [](int k, bool s) { return ElfBubble(k, s, true); });                       // 35-39
    perColour("minus3_", [](int k, bool s) { return MovesBubble(k, false, s); });                     // 40-44
    looks.push_back({"fire", [] { return ElementBall(Element::Fire); }});                             // 45
    looks.push_back({"lightning", [] { return ElementBall(Element::Lightning); }});                   // 46
    looks.push_back({"ice", [] { return ElementBall(Element::Ice); }});                               // 47
    looks.push_back({"wood", Wood});                                                                  // 48
    looks.push_back({"laser", Laser});                                                                // 49
    looks.push_back({"boss_body", BossShell});                                                        // 50
    looks.push_back({"neutral", Neutral});                                                            // 51

    std::vector<std::string> array;
    for (Look& l : looks) {
        // `out` already holds other entries, so positions in it are not table numbers; the
        // returned array is what keeps them.
        out.push_back({"Art/bubble/" + l.name, kWorldPpu, std::move(l.paint)});
        array.push_back(out.back().path);
    }
    // The creatures the bubbles' effects show at their centre, sized for their bubble.
    auto creature = [&](const std::string& path, float w, float h, auto paint) {
        // Creatures go into the catalogue but not into `array`, so they take no table number. The
        // size is cut to whole pixels, and the middle is taken from the finished canvas to match.
        out.push_back({path, kWorldPpu, [w, h, paint] {
                           Canvas c(static_cast<int>(w), static_cast<int>(h));
                           paint(c, MidOf(c));
                           return c;
                       }});
    };
    creature("Art/elf/small", 1.3f * R, 1.3f * R, [](Canvas& c, Vec2 m) { PaintElf(c, m + Vec2{0, 0.04f * R}, 1.2f * R, ElfKind::Small); });
    // Sized from kBigRadius instead of R, because it is shown inside the seven-cell bubble.
    creature("Art/elf/big", 1.6f * kBigRadius, 1.6f * kBigRadius,
             [](Canvas& c, Vec2 m) { PaintElf(c, m + Vec2{0, 0.04f * kBigRadius}, 1.45f * kBigRadius, ElfKind::Big); });
    creature("Art/elf/flying", 2 * R, 1.5f * R, [](Canvas& c, Vec2 m) { PaintElf(c, m + Vec2{0, 0.1f * R}, 1.2f * R, ElfKind::Flying); });
    creature("Art/fx/spider", 1.3f * R, 1.2f * R, [](Canvas& c, Vec2 m) { PaintSpider(c, m, 1.1f * R); });
    out.push_back({"Img/bubble_add3_3", kWorldPpu, [] { return MovesCopy(true); }});
    out.push_back({"Img/bubble_minus3_3", kWorldPpu, [] { return MovesCopy(false); }});
    return array;
}

}  // namespace kit

}  // namespace art
