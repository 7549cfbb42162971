/*
 * Paints the pictures used around play: aim dots, score and combo digits, booster and goal icons,
 * barrels with their charge gauges, and the launcher's bar and rings. AddHud paints nothing
 * itself; it pushes a name, a pixels-per-unit scale and a paint function for each picture, and
 * each function builds a fresh canvas when called. Figures go from PaintText through TextShape to
 * GlyphStrokes, which describes characters as strokes, so no font is involved. Painters work from
 * the back forwards (shadow, dark outline, body, highlight), so the order of the fills matters.
 */
#include <cmath>

#include "ArtKit.h"

namespace art::kit {

namespace {

// Painters of world sprites lay out in 1x pixels and multiply by this, so a length left without it
// comes out at the wrong size. The UI icons use plain canvas pixels instead.
constexpr float S = kWorldScale;

// ---- Glyphs ---------------------------------------------------------------
// Stroke centre lines in a box one unit high and 0.62 wide, y down.
struct Stroke {
    enum Kind { Line, Arc, Oval } kind;
    // Angles are in degrees from the right and, with y down, grow clockwise: 90 points down and
    // 270 up. An end above 360 carries an arc on past the right-hand side. Line and Oval leave the
    // unused fields at 0.
    float a, b, c, d, e;  // Line: x0 y0 x1 y1; Arc: cx cy r from to; Oval: cx cy rx ry
};

// Strokes are meant to meet, so moving one means recomputing its neighbour. In '2' the arc ends at
// 390, that is 30 degrees, at 0.31 + 0.21 cos 30 = 0.492 and 0.3 + 0.21 sin 30 = 0.405, which is
// where the diagonal starts.
std::vector<Stroke> GlyphStrokes(char ch) {
    using K = Stroke::Kind;
    switch (ch) {
        case '0': return {{K::Oval, 0.31f, 0.5f, 0.22f, 0.41f, 0}};
        case '1': return {{K::Line, 0.3f, 0.09f, 0.3f, 0.91f, 0}, {K::Line, 0.3f, 0.09f, 0.1f, 0.25f, 0}};
        case '2':
            return {{K::Arc, 0.31f, 0.3f, 0.21f, 180, 390},
                    {K::Line, 0.492f, 0.405f, 0.1f, 0.91f, 0},
                    {K::Line, 0.1f, 0.91f, 0.56f, 0.91f, 0}};
        case '3': return {{K::Arc, 0.3f, 0.29f, 0.19f, 190, 450}, {K::Arc, 0.3f, 0.69f, 0.22f, 270, 520}};
        case '4':
            return {{K::Line, 0.44f, 0.09f, 0.06f, 0.65f, 0},
                    {K::Line, 0.06f, 0.65f, 0.6f, 0.65f, 0},
                    {K::Line, 0.44f, 0.09f, 0.44f, 0.91f, 0}};
        case '5':
            // The stem ends at (0.126, 0.486), the point of the arc at 220 degrees: 0.31 - 0.184
            // and 0.64 - 0.154.
            return {{K::Line, 0.55f, 0.09f, 0.15f, 0.09f, 0},
                    {K::Line, 0.15f, 0.09f, 0.126f, 0.486f, 0},
                    {K::Arc, 0.31f, 0.64f, 0.24f, 220, 500}};
        // The tail's arc starts at x 0.58 - 0.49 = 0.09, the left edge of the oval, so the two
        // flow together. '9' is this figure turned by half a circle within the 0.62 by 1 box.
        case '6': return {{K::Oval, 0.32f, 0.66f, 0.23f, 0.23f, 0}, {K::Arc, 0.58f, 0.66f, 0.49f, 180, 262}};
        case '7': return {{K::Line, 0.06f, 0.09f, 0.57f, 0.09f, 0}, {K::Line, 0.57f, 0.09f, 0.22f, 0.91f, 0}};
        case '8': return {{K::Oval, 0.31f, 0.28f, 0.18f, 0.18f, 0}, {K::Oval, 0.31f, 0.68f, 0.22f, 0.22f, 0}};
        case '9': return {{K::Oval, 0.3f, 0.34f, 0.23f, 0.23f, 0}, {K::Arc, 0.04f, 0.34f, 0.49f, 0, 82}};
        case '+': return {{K::Line, 0.1f, 0.5f, 0.52f, 0.5f, 0}, {K::Line, 0.31f, 0.29f, 0.31f, 0.71f, 0}};
        case '-': return {{K::Line, 0.12f, 0.5f, 0.5f, 0.5f, 0}};
        case 'x': return {{K::Line, 0.14f, 0.32f, 0.48f, 0.7f, 0}, {K::Line, 0.48f, 0.32f, 0.14f, 0.7f, 0}};
        // An unknown character, a space included, draws nothing but still takes up the usual
        // advance, so it leaves a gap.
        default: return {};
    }
}

// Widths are fractions of the text height. The narrow '1' gets less room, so numbers containing it
// don't look gappy.
float Advance(char ch) { return ch == '1' ? 0.46f : 0.64f; }

float TextWidth(const std::string& text, float height) {
    float w = 0;
    for (char ch : text) w += Advance(ch);
    return w * height;
}

// Lays the characters out from the left so that the line as a whole is centred, then merges their
// strokes into one shape, which lets outlines and gradients treat the text as a single piece. For
// "10" at height 100 the width is 46 + 64 = 110, so the pen starts 55 left of the centre, plus 1.
Shape TextShape(const std::string& text, Vec2 centre, float h, float stroke) {
    std::vector<Shape> parts;
    // The last term centres a 0.62 wide glyph box in its 0.64 advance.
    float x = centre.x - TextWidth(text, h) * 0.5f + (0.64f - 0.62f) * 0.5f * h;
    float y = centre.y - h * 0.5f;
    const float w = stroke * h;
    for (char ch : text) {
        // Shifts the drawing of '1' but not the pen position, so the characters after it stay
        // where they were.
        float ox = ch == '1' ? x - 0.04f * h : x;
        auto at = [&](float gx, float gy) { return Vec2{ox + gx * h, y + gy * h}; };
        for (const Stroke& s : GlyphStrokes(ch)) {
            switch (s.kind) {
                case Stroke::Line: parts.push_back(Shape::Line(at(s.a, s.b), at(s.c, s.d), w)); break;
                case Stroke::Arc: parts.push_back(Shape::Arc(at(s.a, s.b), s.c * h, s.d, s.e, w)); break;
                case Stroke::Oval: parts.push_back(Shape::Ellipse(at(s.a, s.b), s.c * h, s.d * h).Ring(w)); break;
            }
        }
        x += Advance(ch) * h;
    }
    return Shape::Union(std::move(parts));
}

}  // namespace

// Paints the outer outline, the outline and then the face, each smaller than the one before. The
// style's widths are fractions of the reduced height, not of h: with the combo style the divisor
// is 1 + 0.2 + 2 * (0.08 + 0.07) = 1.5, so a height of 51 gives glyphs 34 high.
void PaintText(Canvas& c, const std::string& text, Vec2 centre, float h, const GlyphStyle& st) {
    // Glyph height is the stroke centre lines; keep the painted extent at about h.
    float inner = h / (1 + st.stroke + 2 * (st.outlineWidth + st.outerWidth));
    Shape glyphs = TextShape(text, centre, inner, st.stroke);
    if (st.outerWidth > 0) c.Fill(glyphs.Grown((st.outlineWidth + st.outerWidth) * inner), st.outerOutline);
    c.Fill(glyphs.Grown(st.outlineWidth * inner), st.outline);
    // The face gets its own layer because the highlight below is blended Atop, which colours just
    // what is already painted there. Done straight on the canvas, it would also tint the outlines
    // and the background.
    Canvas l = c.Blank();
    l.Fill(glyphs, Paint::Linear(centre - Vec2{0, inner * 0.5f}, centre + Vec2{0, inner * 0.5f},
                                 {{0, st.top}, {1, st.bottom}}));
    l.Fill(Shape::Box(0, 0, static_cast<float>(c.Width()), centre.y - inner * 0.12f), Color(1, 1, 1, 0.3f), Blend::Atop, 1,
           inner * 0.08f);
    c.Draw(l);
}

namespace {

// ---- Aim dots and digits -------------------------------------------------

Canvas AimDot(Color base, int w, int h) {
    // The shorter side sets the radius, so a canvas that isn't square, like the 18 by 17 one of
    // pointer0, still holds the whole dot. The ball takes 0.7 of that radius and leaves the rest
    // to the soft halo.
    Canvas c(w, h);
    Vec2 m{w * 0.5f, h * 0.5f};
    float r = std::min(w, h) * 0.5f;
    c.Fill(Shape::Circle(m, r), WithAlpha(Lighter(base, 0.5f), 0.55f), Blend::Over, 1, 0.45f * r);
    PaintBall(c, m, r * 0.7f, base);
    return c;
}

Canvas ScoreDigit(char d) {
    Canvas c(static_cast<int>(28 * S), static_cast<int>(36 * S));
    GlyphStyle st;
    st.top = Hex(0xFFFBE0);
    st.bottom = Hex(0xFFB81E);
    st.outline = Hex(0x7A3608);
    st.outlineWidth = 0.11f;
    st.stroke = 0.19f;
    PaintText(c, std::string(1, d), {c.Width() * 0.5f, c.Height() * 0.5f}, c.Height() * 0.98f, st);
    return c;
}

Canvas ComboDigit(char d) {
    // Fixed pixels without S, since AddHud lists this digit at the UI scale and the score digit at
    // the world scale.
    Canvas c(40, 52);
    GlyphStyle st;
    st.top = Hex(0xFFF3A0);
    st.bottom = Hex(0xFF5A8A);
    st.outline = Color::White();
    st.outlineWidth = 0.08f;
    st.outerOutline = Hex(0x7A1450);
    st.outerWidth = 0.07f;
    st.stroke = 0.2f;
    PaintText(c, std::string(1, d), {20, 26}, 51, st);
    return c;
}

// ---- Booster icons (112 x 110) ---------------------------------------------

Canvas IconBase(Color tint) {
    // The common badge under the booster icons: a white disc of radius 50 with a tinted one of 46
    // on it leaves a 4 pixel rim. The shadow sits 3 pixels lower, reaching y 108 of 110 before its
    // soft edge.
    Canvas c(112, 110);
    Vec2 m{56, 55};
    c.Fill(Shape::Circle(m + Vec2{0, 3}, 50), Color(0, 0, 0, 0.35f), Blend::Over, 1, 6);
    c.Fill(Shape::Circle(m, 50), Hex(0xFFFFFF));
    c.Fill(Shape::Circle(m, 46), Paint::Radial(m + Vec2{-12, -16}, 60, {{0, Lighter(tint, 0.5f)}, {1, Darker(tint, 0.25f)}}));
    return c;
}

Canvas LongAimIcon() {
    Canvas c = IconBase(Hex(0x2FA8F0));
    Vec2 base{40, 84};
    for (int i = 0; i < 5; ++i) {
        // The dots climb towards the target ring and shrink on the way: the first is at (40, 84)
        // with radius 6, the last at (76, 32) with radius 3.6.
        Vec2 p = base + Vec2{i * 9.f, -i * 13.f};
        c.Fill(Shape::Circle(p, 6 - i * 0.6f).Grown(1.5f), Hex(0x0E3A66));
        c.Fill(Shape::Circle(p, 6 - i * 0.6f), Color::White());
    }
    Vec2 t{86, 24};
    c.Fill(Shape::Circle(t, 13).Ring(5).Grown(1.5f), Hex(0x0E3A66));
    c.Fill(Shape::Circle(t, 13).Ring(5), Hex(0xFFE04A));
    c.Fill(Shape::Circle(t, 4), Hex(0xFF4A3A));
    PaintShine(c, {56, 55}, 46, 0.6f);
    return c;
}

// The lower two outline discs just touch, with centres 40 apart and radius 20. The upper one is
// painted last and slightly overlaps them.
Canvas ThreeBubblesIcon() {
    Canvas c = IconBase(Hex(0x7AD04A));
    const Color cols[3] = {BubbleColour(1), BubbleColour(4), BubbleColour(2)};
    const Vec2 at[3] = {{36, 66}, {76, 66}, {56, 34}};
    for (int i = 0; i < 3; ++i) {
        c.Fill(Shape::Circle(at[i], 20), Hex(0x1E4A12));
        PaintBall(c, at[i], 18, cols[i]);
    }
    return c;
}

// The default figure serves BoosterIcon; the store's picture passes a bare "+" because its panel
// states the amount.
Canvas MovesIcon(const std::string& figure = "+10") {
    Canvas c = IconBase(Hex(0xFF9A2A));
    GlyphStyle st;
    st.top = Color::White();
    st.bottom = Hex(0xFFE9A0);
    st.outline = Hex(0x7A2E00);
    st.outlineWidth = 0.12f;
    PaintText(c, figure, {56, 56}, 50, st);
    PaintShine(c, {56, 55}, 46, 0.5f);
    return c;
}

// Lightning has a purple background of its own, while the other elements use their element colour.
// The default argument is what BoosterIcon relies on.
Canvas BarrelChargeIcon(Element e = Element::Lightning) {
    Canvas c = IconBase(e == Element::Lightning ? Hex(0xB85AE0) : ElementColour(e));
    PaintElementIcon(c, e, {56, 56}, 80);
    PaintShine(c, {56, 55}, 46, 0.5f);
    return c;
}

Canvas GoalIcon(ElfKind kind) {
    Canvas c(96, 96);
    Vec2 m{48, 48};
    c.Fill(Shape::Circle(m + Vec2{0, 3}, 44), Color(0, 0, 0, 0.3f), Blend::Over, 1, 5);
    c.Fill(Shape::Circle(m, 44), Hex(0xFFF6DC));
    c.Fill(Shape::Circle(m, 40), Paint::Radial(m + Vec2{-10, -14}, 56, {{0, Hex(0xFFFFFF)}, {1, Hex(0xCDEFD0)}}));
    // The flying elf is painted a little smaller than the other kinds.
    PaintElf(c, m + Vec2{0, 4}, kind == ElfKind::Flying ? 64 : 70, kind);
    return c;
}

// ---- Barrels -------------------------------------------------------------

// The barrel is a squat tub: from its mouth down it must fit in the strip under
// the launcher, or the screen's bottom edge cuts it off (1x pixels, y down).
constexpr float kBarrelTop = 30, kBarrelFoot = 106, kBarrelHeight = 114;

// Half width of the barrel body at height y, from kBarrelTop to kBarrelFoot.
float BarrelHalfWidth(float y) { return 57 + 9 * std::sin(eng::kPi * (y - kBarrelTop) / (kBarrelFoot - kBarrelTop)); }

// Builds the tub from the back: ground shadow, dark outline, wood with staves and hoops, mouth,
// and last the element badge. The mouth has to follow the wood because its rim, from y 16 to 46,
// covers the flat top edge of the body at y 30.
Canvas Barrel(Element e) {
    Canvas c(static_cast<int>(150 * S), static_cast<int>(kBarrelHeight * S));
    // Scales positions only; widths and radii passed next to it need their own factor S.
    auto P = [](float x, float y) { return Vec2{x * S, y * S}; };
    constexpr float kSpan = kBarrelFoot - kBarrelTop;
    std::vector<Vec2> outline;
    for (int i = 0; i <= 20; ++i) {
        float y = kBarrelTop + i * kSpan / 20;
        outline.push_back(P(75 + BarrelHalfWidth(y), y));
    }
    // The left side runs back upwards, so the points go once round the body. Listed downwards
    // again, the outline would cross itself.
    for (int i = 20; i >= 0; --i) {
        float y = kBarrelTop + i * kSpan / 20;
        outline.push_back(P(75 - BarrelHalfWidth(y), y));
    }
    Shape body = Shape::Polygon(outline);
    c.Fill(Shape::Ellipse(P(75, kBarrelFoot - 2), 66 * S, 6 * S), Color(0, 0, 0, 0.4f), Blend::Over, 1, 4 * S);
    c.Fill(body.Grown(1.5f * S), Hex(0x3A1E0A));
    // Staves and hoops overshoot or touch the body's edge, and Atop trims them to the wood already
    // on this layer. The body must therefore be filled first, and the layer drawn onto the canvas
    // after the hoops.
    Canvas l = c.Blank();
    // The gradient spans x 9 to 141, the body at its widest: 75 plus or minus 66 halfway down.
    l.Fill(body, Paint::Linear(P(9, 0), P(141, 0),
                               {{0, Hex(0x7A4218)}, {0.3f, Hex(0xD8954C)}, {0.45f, Hex(0xE8AE68)}, {0.8f, Hex(0xA8642A)},
                                {1, Hex(0x5E3210)}}));
    // Staves.
    constexpr int kStaveRows = 6;
    for (int i = -3; i <= 3; ++i) {
        for (int k = 0; k < kStaveRows; ++k) {
            float y0 = kBarrelTop + k * kSpan / kStaveRows, y1 = y0 + kSpan / kStaveRows;
            // Spreads the seams with the bulge, relative to the half width of 57 at top and foot.
            // The outermost seam is 3 * 16.5 = 49.5 from the middle at the mouth and 49.5 * 66 /
            // 57, about 57, halfway down. Six short lines per seam approximate the curve.
            float f0 = BarrelHalfWidth(y0) / 57, f1 = BarrelHalfWidth(y1) / 57;
            l.Fill(Shape::Line(P(75 + i * 16.5f * f0 + 0.5f, y0), P(75 + i * 16.5f * f1 + 0.5f, y1), 1.6f * S),
                   Hex(0x4A2408, 0.55f), Blend::Atop);
        }
    }
    // Iron hoops, curved for the round body.
    for (float y : {kBarrelTop + 14, kBarrelFoot - 12}) {
        std::vector<Vec2> band;
        for (int i = 0; i <= 12; ++i) {
            float x = i * 150 / 12.f;
            // The hoop hangs 5 lower at the centre, x 75, and 0 at the canvas edges, as a ring
            // seen from slightly above. The same formula is repeated for the lower edge and the
            // rivets, so change all three together.
            float bow = 5 * (1 - std::pow((x - 75) / 75, 2));
            band.push_back(P(x, y - 5 + bow));
        }
        for (int i = 12; i >= 0; --i) {
            float x = i * 150 / 12.f;
            float bow = 5 * (1 - std::pow((x - 75) / 75, 2));
            band.push_back(P(x, y + 5 + bow));
        }
        Shape hoop = Shape::Polygon(band);
        l.Fill(hoop, Paint::Linear(P(0, y - 5), P(0, y + 7), {{0, Hex(0xD8DEE6)}, {0.5f, Hex(0x8A93A0)}, {1, Hex(0x4A505A)}}),
               Blend::Atop);
        for (float x : {20.f, 55.f, 95.f, 130.f}) {
            // Keeps the rivet on the curved band: at x 20 it drops by about 2.3, at x 55 by about
            // 4.6.
            float bow = 5 * (1 - std::pow((x - 75) / 75, 2));
            l.Fill(Shape::Circle(P(x, y + bow), 2.2f * S), Hex(0x2E3238), Blend::Atop);
            l.Fill(Shape::Circle(P(x - 0.6f, y + bow - 0.6f), 1 * S), Hex(0xF0F4F8), Blend::Atop);
        }
    }
    c.Draw(l);
    // The mouth: rim and dark inside.
    Shape rim = Shape::Ellipse(P(75, 31), 60 * S, 15 * S);
    c.Fill(rim.Grown(1.5f * S), Hex(0x3A1E0A));
    c.Fill(rim, Paint::Linear(P(0, 16), P(0, 46), {{0, Hex(0xE8B070)}, {1, Hex(0x8A4E1E)}}));
    // Centred 1 lower than the rim and flatter, so the rim shows 5.5 at the back and 3.5 at the
    // front.
    Shape inside = Shape::Ellipse(P(75, 32), 51 * S, 10.5f * S);
    c.Fill(inside, Paint::Linear(P(0, 22), P(0, 42), {{0, Hex(0x1A0C04)}, {1, Hex(0x4A2A12)}}));
    // Element badge, between the hoops and clear of the charge indicator in the mouth.
    Vec2 b = P(75, 76);
    Color ec = ElementColour(e);
    // Three discs of radius 20, 18.5 and 15 give a dark edge, a gold ring and the coloured field;
    // the icon and a highlight go over them.
    c.Fill(Shape::Circle(b, 20 * S), Hex(0x3A1E0A));
    c.Fill(Shape::Circle(b, 18.5f * S), Paint::Linear(b - Vec2{0, 18.5f * S}, b + Vec2{0, 18.5f * S},
                                                      {{0, Hex(0xFFF0B0)}, {1, Hex(0xC88A2A)}}));
    c.Fill(Shape::Circle(b, 15 * S), Paint::Radial(b - Vec2{5 * S, 6 * S}, 21 * S, {{0, Lighter(ec, 0.45f)}, {1, Darker(ec, 0.2f)}}));
    PaintElementIcon(c, e, b, 24 * S);
    c.Fill(Shape::Ellipse(b + Vec2{-5 * S, -8 * S}, 7 * S, 3.5f * S, -25), Color(1, 1, 1, 0.55f));
    return c;
}

// The charge indicator that floats above a barrel: a glass orb ...
Canvas Gauge() {
    Canvas c(static_cast<int>(84 * S), static_cast<int>(84 * S));
    Vec2 m{42 * S, 42 * S};
    Shape orb = Shape::Circle(m, 38 * S);
    c.Fill(orb.Grown(2 * S), Color(0, 0, 0, 0.35f), Blend::Over, 1, 4 * S);
    // More see-through in the middle (0.25) than at the edge (0.55), which makes it read as glass.
    c.Fill(orb, Paint::Radial(m, 38 * S, {{0, Color(0.1f, 0.12f, 0.2f, 0.25f)}, {1, Color(0.1f, 0.12f, 0.2f, 0.55f)}}));
    c.Fill(orb.Ring(5 * S), Paint::Linear(m - Vec2{0, 40 * S}, m + Vec2{0, 40 * S},
                                          {{0, Hex(0xFFF3B0)}, {0.5f, Hex(0xE0A030)}, {1, Hex(0x8A5210)}}));
    c.Fill(Shape::Ellipse(m + Vec2{-12 * S, -18 * S}, 13 * S, 7 * S, -30), Color(1, 1, 1, 0.6f));
    return c;
}

// ... and the element's liquid inside it, to be shown up to the charge level.
Canvas GaugeFill(Element e) {
    // The liquid's radius of 33 is less than the orb's 38, so it stays inside the gauge's rim. The
    // two sizes belong together.
    Canvas c(static_cast<int>(66 * S), static_cast<int>(66 * S));
    Vec2 m{33 * S, 33 * S};
    Color ec = ElementColour(e);
    Shape disc = Shape::Circle(m, 33 * S);
    c.Fill(disc, Paint::Linear(m - Vec2{0, 33 * S}, m + Vec2{0, 33 * S},
                               {{0, Lighter(ec, 0.55f)}, {0.5f, Lighter(ec, 0.15f)}, {1, Darker(ec, 0.2f)}}));
    for (int i = 0; i < 5; ++i) {
        // Fixed places, not random ones: x runs from -18 to 18 in steps of 9 while y repeats 10,
        // 1, -8, so the pattern is the same for each element.
        Vec2 p = m + Vec2{(-18 + i * 9) * S, (10 - (i % 3) * 9) * S};
        c.Fill(Shape::Circle(p, (2 + i % 2) * S), Color(1, 1, 1, 0.55f));
    }
    c.Fill(disc.Ring(3 * S).Within(disc), Color(1, 1, 1, 0.25f));
    return c;
}

// The alpha falls from 0.9 through 0.5 to 0 exactly at the circle's edge, so no outline shows. The
// size is in canvas pixels, already scaled by the caller.
Canvas Glow(int size, Color tint) {
    Canvas c(size, size);
    Vec2 m{size * 0.5f, size * 0.5f};
    c.Fill(Shape::Circle(m, size * 0.5f),
           Paint::Radial(m, size * 0.5f, {{0, WithAlpha(Lighter(tint, 0.7f), 0.9f)}, {0.35f, WithAlpha(tint, 0.5f)}, {1, WithAlpha(tint, 0)}}));
    return c;
}

// The tutorial's finger: a golden arrow pointing down at a barrel.
Canvas BarrelFinger() {
    Canvas c(80, 100);
    const Shape arrow = Shape::Polygon({{26, 6}, {54, 6}, {54, 52}, {74, 52}, {40, 94}, {6, 52}, {26, 52}});
    c.Fill(arrow.Grown(3), Hex(0x7A4A12));
    c.Fill(arrow, Paint::Linear({0, 6}, {0, 94}, {{0, Hex(0xFFF3B0)}, {1, Hex(0xE0A030)}}));
    return c;
}

// A rim: a round wooden knob where two barrels meet.
Canvas BarrelRim() {
    constexpr int kSize = 124;
    Canvas c(kSize, kSize);
    const Vec2 mid{kSize / 2.f, kSize / 2.f};
    // Radius 58 plus the 3 pixel outline makes 61 of the 62 available, so a thicker outline would
    // be cut off.
    const Shape knob = Shape::Circle(mid, kSize / 2.f - 4);
    c.Fill(knob.Grown(3), Hex(0x3A1E0A));
    c.Fill(knob, Paint::Radial(mid - Vec2{14, 18}, kSize * 0.7f, {{0, Hex(0xE8AE68)}, {0.6f, Hex(0xA8642A)}, {1, Hex(0x5E3210)}}));
    c.Fill(knob.Grown(-14).Ring(5), Hex(0x4A2408, 0.45f));
    c.Fill(Shape::Ellipse(mid - Vec2{16, 22}, 18, 9, -30), Color(1, 1, 1, 0.45f));
    return c;
}

// ---- The launcher bar ----------------------------------------------------

// Soft and as wide as the screen, so painted at screen size (100 px per unit).
Canvas LauncherBar() {
    // Hides the file's S on purpose, so the scaled expressions below stay at 1x. Without it the
    // bar would grow by the world scale while still being listed at the UI scale.
    constexpr float S = 1;
    Canvas c(static_cast<int>(720 * S), static_cast<int>(230 * S));
    auto P = [](float x, float y) { return Vec2{x * S, y * S}; };
    float W = 720 * S;
    Shape deck = Shape::Box(0, 44 * S, W, 230 * S);
    c.Fill(Shape::Box(0, 36 * S, W, 60 * S), Color(0, 0, 0, 0.35f), Blend::Over, 1, 10 * S);
    Canvas l = c.Blank();
    l.Fill(deck, Paint::Linear(P(0, 44), P(0, 230), {{0, Hex(0xB8773A)}, {0.15f, Hex(0x9A5E2A)}, {1, Hex(0x5A3414)}}));
    for (int i = 0; i < 4; ++i) {
        // Seams between planks at y 88, 126, 164 and 202, each a dark line with a light one under
        // it.
        float y = 88 + i * 38.f;
        l.Fill(Shape::Box(0, y * S, W, (y + 2.5f) * S), Hex(0x3E200A, 0.6f), Blend::Atop);
        l.Fill(Shape::Box(0, (y + 2.5f) * S, W, (y + 4) * S), Hex(0xE8B070, 0.35f), Blend::Atop);
        for (int k = 0; k < 5; ++k) {
            // Staggers the upright joints from row to row, wrapping at the screen width: the first
            // row has 97, 260, 423, 586 and 749 - 720 = 29, the second starts at 194.
            float x = std::fmod(97.f * (i + 1) + k * 163.f, 720.f);
            l.Fill(Shape::Box((x - 1.5f) * S, (y - 36) * S, (x + 1.5f) * S, y * S), Hex(0x3E200A, 0.45f), Blend::Atop);
        }
    }
    c.Draw(l);
    // A mossy lip along the top edge.
    std::vector<Shape> tufts;
    for (int i = 0; i <= 36; ++i) {
        // Sines of the index stand in for randomness, so the moss looks uneven yet comes out the
        // same each time.
        float x = i * 20.f + 6 * std::sin(i * 2.1f);
        tufts.push_back(Shape::Circle(P(x, 46 + 3 * std::sin(i * 1.3f)), (12 + 4 * std::sin(i * 0.7f)) * S));
    }
    Shape moss = Shape::Union(tufts).Within(Shape::Box(0, 0, W, 64 * S));
    c.Fill(moss.Grown(1.5f * S), Hex(0x1E4A14));
    c.Fill(moss, Paint::Linear(P(0, 30), P(0, 62), {{0, Hex(0xA8E05A)}, {1, Hex(0x3E8A2A)}}));
    for (int i = 0; i < 9; ++i) {
        // Nine places about 80 apart. Numbers 3 and 4 land near x 287 and 351, within 80 of the
        // middle at 360, so seven flowers remain.
        Vec2 f = P(40 + i * 80.f + 17 * std::sin(i * 3.f), 42 + 5 * std::cos(i * 2.f));
        if (std::fabs(f.x - 360 * S) < 80 * S) continue;  // keep the launcher spot clear
        Color petal = i % 2 ? Hex(0xFFF4F8) : Hex(0xFFD23A);
        // Five petals, 1.2566 radians or a fifth of a turn apart.
        for (int k = 0; k < 5; ++k)
            c.Fill(Shape::Circle(f + Vec2{std::cos(k * 1.2566f), std::sin(k * 1.2566f)} * (5 * S), 4 * S), petal);
        c.Fill(Shape::Circle(f, 3 * S), i % 2 ? Hex(0xFFC21A) : Hex(0xB85A12));
    }
    return c;
}

// The socket the launcher bubble sits in.
Canvas LauncherRing(float radius) {
    // The 12 added to the radius makes room for the ring and its soft shadow: a radius of 38 gives
    // a canvas 100 * S wide.
    int n = static_cast<int>((radius + 12) * 2 * S);
    Canvas c(n, n);
    Vec2 m{n * 0.5f, n * 0.5f};
    Shape ring = Shape::Circle(m, (radius + 3) * S).Ring(10 * S);
    c.Fill(ring.Grown(3 * S), Color(0, 0, 0, 0.4f), Blend::Over, 1, 5 * S);
    c.Fill(Shape::Circle(m, (radius - 2) * S), Color(0.1f, 0.15f, 0.05f, 0.35f));
    c.Fill(ring, Paint::Linear(m - Vec2{0, (radius + 8) * S}, m + Vec2{0, (radius + 8) * S},
                               {{0, Hex(0xFFF0B0)}, {0.45f, Hex(0xD89A3A)}, {1, Hex(0x7A4A12)}}));
    // 200 to 250 degrees is the upper left, where the light falls on the other pictures too.
    c.Fill(Shape::Arc(m, (radius + 3) * S, 200, 250, 3 * S), Color(1, 1, 1, 0.7f));
    return c;
}

}  // namespace

// Booster 0 gets the barrel charge through the default branch, and so does any number not listed.
// AddHud depends on this for its icon 4.
Canvas BoosterIcon(int booster) {
    switch (booster) {
        case 1: return LongAimIcon();
        case 2: return ThreeBubblesIcon();
        case 3: return MovesIcon();
        default: return BarrelChargeIcon();
    }
}

// The names are the keys of the catalogue entries, so a changed one no longer matches whoever asks
// for it. The lambdas capture their loop values by copy, which keeps them valid when they run
// after the loop has ended.
void AddHud(Catalogue& out) {
    for (int t = 1; t <= 5; ++t) {
        Color base = BubbleColour(t);
        out.push_back({"Img/pointer/pointer" + std::to_string(t), kWorldPpu,
                       [base] { return AimDot(base, static_cast<int>(26 * S), static_cast<int>(26 * S)); }});
    }
    out.push_back({"Img/pointer/pointer0", kWorldPpu,
                   [] { return AimDot(Hex(0xF4F4FA), static_cast<int>(18 * S), static_cast<int>(17 * S)); }});
    for (char d = '0'; d <= '9'; ++d) {
        // Appending the char gives the digit itself; std::to_string would give its character code,
        // 48 for '0'.
        out.push_back({std::string("Img/combo/game_score_") + d, kWorldPpu, [d] { return ScoreDigit(d); }});
        out.push_back({std::string("Img/combo/game_num_combo_") + d, kUiPpu, [d] { return ComboDigit(d); }});
    }
    // Icon k shows booster k for k = 1 to 3, and booster 0 as icon 4.
    for (int k = 1; k <= 4; ++k)
        out.push_back({"Img/skillicon/play_icon_prop_" + std::to_string(k), kUiPpu, [k] { return BoosterIcon(k % 4); }});
    out.push_back({"Img/gameui/game_icon_elf_1", kUiPpu, [] { return GoalIcon(ElfKind::Small); }});
    out.push_back({"Img/gameui/game_icon_elf_2", kUiPpu, [] { return GoalIcon(ElfKind::Flying); }});

    const std::pair<int, Element> barrels[] = {
        {1, Element::Lightning}, {2, Element::Fire}, {4, Element::Wood}, {5, Element::Ice}};
    for (auto [n, e] : barrels) {
        std::string p = "Art/barrel/" + std::to_string(n);
        // A plain copy, because before C++20 a lambda can't capture a structured binding.
        Element el = e;
        out.push_back({p, kWorldPpu, [el] { return Barrel(el); }});
        out.push_back({p + "/fill", kWorldPpu, [el] { return GaugeFill(el); }});
        // What the store's barrel purchase shows.
        out.push_back({p + "/charge", kUiPpu, [el] { return BarrelChargeIcon(el); }});
    }
    // The store's extra moves; the panel says how many.
    out.push_back({"Img/gameui/extra_moves", kUiPpu, [] { return MovesIcon("+"); }});
    out.push_back({"Art/barrel/gauge", kWorldPpu, Gauge});
    out.push_back({"Art/barrel/glow", kWorldPpu, [] { return Glow(static_cast<int>(120 * S), Hex(0xFFD54A)); }});
    // 80 by 100 pixels at 200 per unit make the arrow 0.4 by 0.5 units.
    out.push_back({"Art/barrel/finger", 200, BarrelFinger});
    // Drawn at the rim's own size (its collider's), whatever it was painted at.
    out.push_back({"Art/barrel/rim", kWorldPpu, BarrelRim});
    out.push_back({"Art/launcher/bar", kUiPpu, LauncherBar});
    // The two sockets differ just in bubble radius, 38 and 30; the ring's thickness is the same.
    out.push_back({"Art/launcher/ring", kWorldPpu, [] { return LauncherRing(38); }});
    out.push_back({"Art/launcher/ring_small", kWorldPpu, [] { return LauncherRing(30); }});
}

}  // namespace art::kit
