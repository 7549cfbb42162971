#include <cmath>
#include <cstdint>
#include <iterator>
#include <string>

#include "ArtKit.h"

// The pieces the board's effects are made of: soft lights, sparks, shards and
// crumbs that fly apart, the covers laid over bubbles, and the boss figure.
// Drawn in screen pixels (the canvas unit is kWorldScale); white pieces are
// tinted by the effect that shows them.
namespace art::kit {

namespace {

constexpr float S = kWorldScale;

Canvas Blank(float w, float h) { return Canvas(static_cast<int>(w * S), static_cast<int>(h * S), S); }
Vec2 Mid(float w, float h) { return {w * 0.5f, h * 0.5f}; }

// ---- Lights -------------------------------------------------------------------------

Canvas Glow() {
    Canvas c = Blank(96, 96);
    const Vec2 m = Mid(96, 96);
    // Clear well inside the square, so the corners and the rim cost nothing to draw.
    c.Fill(Shape::Circle(m, 44), Paint::Radial(m, 44, {{0, Color(1, 1, 1, 1)}, {0.28f, Color(1, 1, 1, 0.58f)}, {0.62f, Color(1, 1, 1, 0.16f)}, {1, Color(1, 1, 1, 0)}}));
    return c;
}

// A thin bright band with a faint inner haze: shock waves and auras. The clear
// middle costs nothing to draw.
Canvas Ring() {
    Canvas c = Blank(128, 128);
    const Vec2 m = Mid(128, 128);
    c.Fill(Shape::Circle(m, 62), Paint::Radial(m, 62, {{0.7f, Color(1, 1, 1, 0)}, {0.87f, Color(1, 1, 1, 0.3f)}, {0.94f, Color(1, 1, 1, 1)}, {1, Color(1, 1, 1, 0)}}));
    return c;
}

// A four-pointed twinkle with a round core.
Canvas Spark() {
    Canvas c = Blank(48, 48);
    const Vec2 m = Mid(48, 48);
    c.Fill(Shape::Circle(m, 14), Paint::Radial(m, 14, {{0, Color(1, 1, 1, 0.8f)}, {1, Color(1, 1, 1, 0)}}));
    c.Fill(Shape::Star(m, 23, 3.2f, 4, -90), Paint::Radial(m, 23, {{0, Color(1, 1, 1, 1)}, {0.7f, Color(1, 1, 1, 0.75f)}, {1, Color(1, 1, 1, 0.1f)}}));
    return c;
}

Canvas Dot() {
    Canvas c = Blank(20, 20);
    const Vec2 m = Mid(20, 20);
    c.Fill(Shape::Circle(m, 10), Paint::Radial(m, 10, {{0, Color(1, 1, 1, 1)}, {0.45f, Color(1, 1, 1, 0.85f)}, {1, Color(1, 1, 1, 0)}}));
    return c;
}

// A ray of light, bright at its foot and fading out: the rays of a sweep.
Canvas Ray() {
    Canvas c = Blank(28, 200);
    c.Fill(Shape::Polygon({{14, 200}, {26, 0}, {2, 0}}), Paint::Linear({0, 200}, {0, 0}, {{0, Color(1, 1, 1, 0.9f)}, {1, Color(1, 1, 1, 0)}}), Blend::Over, 1, 6);
    return c;
}

// A bolt along the whole row; a few kinks make each variant look alive.
Canvas Bolt(int variant) {
    Canvas c = Blank(720, 72);
    std::vector<Vec2> points;
    for (int i = 0; i <= 18; ++i) points.push_back({i * 40.f, 36 + (i % 18 == 0 ? 0 : (Hash(i * 7 + variant * 31) - 0.5f) * 40)});
    std::vector<Shape> core, glow;
    for (std::size_t i = 1; i < points.size(); ++i) {
        core.push_back(Shape::Line(points[i - 1], points[i], 3));
        glow.push_back(Shape::Line(points[i - 1], points[i], 14));
    }
    // Short forks leave the main line here and there.
    for (int i = 2; i < 18; i += 4) {
        const Vec2 a = points[static_cast<std::size_t>(i)];
        const Vec2 b = a + Vec2{18 + 14 * Hash(i + variant), (Hash(i * 3 + variant) > 0.5f ? 1 : -1) * 22.f};
        core.push_back(Shape::Line(a, b, 2));
        glow.push_back(Shape::Line(a, b, 9));
    }
    c.Fill(Shape::Union(glow), Hex(0x9FD8FF, 0.45f), Blend::Over, 1, 8);
    c.Fill(Shape::Union(core).Grown(2), Hex(0xFFF6A0));
    c.Fill(Shape::Union(core), Color(1, 1, 1, 1));
    return c;
}

// The laser's beam: a hot core in a pink haze, drawn upright and stretched.
Canvas Beam() {
    Canvas c = Blank(48, 160);
    c.Fill(Shape::Box(0, 0, 48, 160), Paint::Linear({0, 0}, {48, 0}, {{0, Hex(0xFF3FC0, 0)}, {0.3f, Hex(0xFF3FC0, 0.55f)}, {0.5f, Color(1, 1, 1, 1)}, {0.7f, Hex(0xFF3FC0, 0.55f)}, {1, Hex(0xFF3FC0, 0)}}));
    return c;
}

// ---- Pieces that fly apart ---------------------------------------------------------------

// A curved glossy sliver of a bubble's skin, tinted by the bubble's colour.
Canvas Shard() {
    Canvas c = Blank(28, 28);
    const Vec2 m = Mid(28, 28);
    Shape sliver = Shape::Circle(m + Vec2{2, 2}, 12).Minus(Shape::Circle(m + Vec2{7, 7}, 12));
    c.Fill(sliver, Paint::Linear({4, 4}, {24, 24}, {{0, Color(1, 1, 1, 1)}, {1, Color(0.8f, 0.8f, 0.85f, 0.9f)}}));
    return c;
}

// A round drop with a highlight, tinted like the shard.
Canvas Droplet() {
    Canvas c = Blank(22, 22);
    const Vec2 m = Mid(22, 22);
    c.Fill(Shape::Circle(m, 9.5f), Paint::Radial(m - Vec2{3, 3}, 13, {{0, Color(1, 1, 1, 1)}, {0.7f, Color(0.85f, 0.85f, 0.88f, 1)}, {1, Color(0.6f, 0.6f, 0.65f, 1)}}));
    c.Fill(Shape::Circle(m - Vec2{3, 3}, 2.5f), Color(1, 1, 1, 1));
    return c;
}

Canvas Flame() {
    Canvas c = Blank(44, 60);
    auto tongue = [](float w, float h, float base) {
        return Shape::Union({Shape::Circle({22, base - w}, w), Shape::Polygon({{22 - w, base - w}, {22, base - h}, {22 + w, base - w}})});
    };
    c.Fill(tongue(18, 56, 58), Paint::Linear({0, 58}, {0, 4}, {{0, Hex(0xE8401A)}, {0.7f, Hex(0xFF7A1A)}, {1, Hex(0xFFB02A, 0.6f)}}), Blend::Over, 1, 3);
    c.Fill(tongue(11, 40, 56), Paint::Linear({0, 56}, {0, 16}, {{0, Hex(0xFFD23A)}, {1, Hex(0xFFF2A0)}}), Blend::Over, 1, 2);
    c.Fill(tongue(5, 22, 54), Color(1, 1, 0.9f, 0.9f));
    return c;
}

Canvas Smoke() {
    Canvas c = Blank(56, 56);
    for (int i = 0; i < 5; ++i) {
        const Vec2 p = Polar(Mid(56, 56), 9, i * 72.f + 20);
        c.Fill(Shape::Circle(p, 14), Paint::Radial(p, 14, {{0, Color(1, 1, 1, 0.55f)}, {1, Color(1, 1, 1, 0)}}));
    }
    return c;
}

Canvas Snowflake() {
    Canvas c = Blank(36, 36);
    const Vec2 m = Mid(36, 36);
    std::vector<Shape> arms;
    for (int i = 0; i < 6; ++i) {
        const float a = i * 60.f;
        arms.push_back(Shape::Line(m, Polar(m, 15, a), 2.6f));
        for (int side : {-1, 1}) arms.push_back(Shape::Line(Polar(m, 9, a), Polar(Polar(m, 9, a), 5, a + side * 45.f), 2));
    }
    const Shape flake = Shape::Union(arms);
    c.Fill(flake.Grown(1.5f), Hex(0x4FA8E8, 0.8f));
    c.Fill(flake, Color(1, 1, 1, 1));
    return c;
}

// A splinter of ice, or a chip of stone, wood or lock metal: a small faceted piece.
Canvas Chip(Color light, Color dark, float w, float h) {
    Canvas c = Blank(w, h);
    const Shape piece = Shape::Polygon({{w * 0.1f, h * 0.55f}, {w * 0.45f, h * 0.08f}, {w * 0.92f, h * 0.3f}, {w * 0.8f, h * 0.9f}, {w * 0.3f, h * 0.92f}});
    c.Fill(piece.Grown(1), Darker(dark, 0.3f));
    c.Fill(piece, Paint::Linear({0, 0}, {w, h}, {{0, light}, {1, dark}}));
    c.Fill(Shape::Line({w * 0.3f, h * 0.4f}, {w * 0.55f, h * 0.2f}, 1.5f), Color(1, 1, 1, 0.6f));
    return c;
}

Canvas Leaf() {
    Canvas c = Blank(30, 30);
    const Shape leaf = Shape::Ellipse(Mid(30, 30), 13, 6.5f, -35);
    c.Fill(leaf.Grown(1), Hex(0x2F6A1A));
    c.Fill(leaf, Paint::Linear({4, 24}, {26, 6}, {{0, Hex(0x5DBB3C)}, {1, Hex(0xC8F59A)}}));
    c.Fill(Shape::Line({6, 23}, {24, 7}, 1.2f), Hex(0x2F6A1A, 0.8f));
    return c;
}

// ---- Covers over a bubble ------------------------------------------------------------------

constexpr float kCover = 84;  // the covers reach a little past the bubble
const Vec2 kCoverMid{kCover / 2, kCover / 2};

Canvas CloudCover() {
    Canvas c = Blank(kCover, kCover);
    const Vec2 m = kCoverMid;
    std::vector<Shape> puffs = {Shape::Circle(m + Vec2{0, 4}, 26)};
    for (int i = 0; i < 7; ++i) puffs.push_back(Shape::Circle(Polar(m, 22, i * 51.f + 10), 13 + 3 * Hash(i)));
    const Shape cloud = Shape::Union(puffs);
    c.Fill(cloud.Grown(3), Color(0.2f, 0.3f, 0.45f, 0.35f), Blend::Over, 1, 5);
    c.Fill(cloud, Paint::Radial(m - Vec2{8, 12}, 44, {{0, Color(1, 1, 1, 1)}, {0.7f, Hex(0xEAF2FB)}, {1, Hex(0xB8CCE4)}}));
    for (int i = 0; i < 4; ++i) c.Fill(Shape::Arc(Polar(m, 14, i * 90.f + 30), 9, 200, 290, 2), Color(1, 1, 1, 0.9f));
    return c;
}

Canvas CloudPuff() {
    Canvas c = Blank(40, 40);
    const Vec2 m = Mid(40, 40);
    const Shape puff = Shape::Union({Shape::Circle(m + Vec2{-6, 2}, 11), Shape::Circle(m + Vec2{7, 3}, 10), Shape::Circle(m + Vec2{0, -6}, 11)});
    c.Fill(puff, Paint::Radial(m - Vec2{4, 6}, 22, {{0, Color(1, 1, 1, 1)}, {1, Hex(0xC8D8EC)}}));
    return c;
}

// Links along a line from a to b.
void PaintChain(Canvas& c, Vec2 a, Vec2 b, float linkLength) {
    const Vec2 d = b - a;
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    const float deg = std::atan2(d.y, d.x) * eng::kRad2Deg;
    const int n = static_cast<int>(len / linkLength);
    for (int i = 0; i <= n; ++i) {
        const Vec2 p = a + d * (static_cast<float>(i) / n);
        const bool flat = i % 2 == 0;
        const Shape link = flat ? Shape::Ellipse(p, linkLength * 0.62f, linkLength * 0.36f, deg).Ring(2.6f)
                                : Shape::Ellipse(p, linkLength * 0.55f, 2.2f, deg);
        c.Fill(link.Grown(1.2f), Hex(0x2A2A30));
        c.Fill(link, Paint::Linear(p - Vec2{0, 6}, p + Vec2{0, 6}, {{0, Hex(0xE8EEF4)}, {1, Hex(0x7A8494)}}));
    }
}

Canvas ChainCover() {
    Canvas c = Blank(kCover, kCover);
    PaintChain(c, {10, 12}, {74, 72}, 11);
    PaintChain(c, {74, 12}, {10, 72}, 11);
    return c;
}

Canvas Link() {
    Canvas c = Blank(24, 24);
    const Shape link = Shape::Ellipse(Mid(24, 24), 9, 5.5f, 30).Ring(2.6f);
    c.Fill(link.Grown(1.2f), Hex(0x2A2A30));
    c.Fill(link, Paint::Linear({0, 4}, {0, 20}, {{0, Hex(0xE8EEF4)}, {1, Hex(0x7A8494)}}));
    return c;
}

// A golden padlock: its shackle and its body are drawn apart, so the lock can break open.
Canvas LockBody() {
    Canvas c = Blank(48, 48);
    const Shape body = Shape::Box(8, 18, 40, 44, 6);
    c.Fill(body.Grown(2), Hex(0x6A4208));
    c.Fill(body, Paint::Linear({0, 18}, {0, 44}, {{0, Hex(0xFFE890)}, {0.5f, Hex(0xF0B430)}, {1, Hex(0xB8781A)}}));
    const Shape hole = Shape::Union({Shape::Circle({24, 28}, 4), Shape::Box(22.3f, 28, 25.7f, 37, 1)});
    c.Fill(hole, Hex(0x4A2A04));
    c.Fill(Shape::Box(11, 21, 37, 24, 1.5f), Color(1, 1, 1, 0.45f));
    return c;
}

Canvas LockShackle() {
    Canvas c = Blank(48, 48);
    const Shape shackle = Shape::Arc({24, 18}, 10, 180, 360, 5).Minus(Shape::Box(0, 19, 48, 48));
    const Shape legs = Shape::Union({Shape::Box(11.5f, 17, 16.5f, 22), Shape::Box(31.5f, 17, 36.5f, 22)});
    const Shape all = Shape::Union({shackle, legs});
    c.Fill(all.Grown(1.5f), Hex(0x4A4A52));
    c.Fill(all, Paint::Linear({0, 6}, {0, 22}, {{0, Hex(0xF4F6FA)}, {1, Hex(0x8A929E)}}));
    return c;
}

Canvas WebCover() {
    Canvas c = Blank(kCover, kCover);
    const Vec2 m = kCoverMid;
    std::vector<Shape> threads;
    for (int i = 0; i < 8; ++i) threads.push_back(Shape::Line(m, Polar(m, 40, i * 45.f + 8), 1.6f));
    for (float r : {10.f, 19.f, 28.f, 37.f})
        for (int i = 0; i < 8; ++i) {
            // Sagging spirals between the spokes.
            const Vec2 a = Polar(m, r, i * 45.f + 8), b = Polar(m, r, i * 45.f + 53);
            const Vec2 mid = Polar(m, r * 0.88f, i * 45.f + 30.5f);
            threads.push_back(Shape::Line(a, mid, 1.3f));
            threads.push_back(Shape::Line(mid, b, 1.3f));
        }
    const Shape web = Shape::Union(threads).Within(Shape::Circle(m, 41));
    c.Fill(web.Grown(1), Color(0.1f, 0.1f, 0.15f, 0.35f));
    c.Fill(web, Color(1, 1, 1, 0.92f));
    c.Fill(Shape::Circle(m, 40), Color(1, 1, 1, 0.12f));
    return c;
}

// Glittering sand swirling round the bubble.
Canvas DustCover() {
    Canvas c = Blank(kCover, kCover);
    const Vec2 m = kCoverMid;
    c.Fill(Shape::Circle(m, 40), Paint::Radial(m, 40, {{0.6f, Hex(0xE8C070, 0)}, {0.85f, Hex(0xE8C070, 0.55f)}, {1, Hex(0xE8C070, 0)}}));
    for (int i = 0; i < 26; ++i) {
        const float a = i * 47.f, r = 26 + 12 * Hash(i * 5);
        c.Fill(Shape::Circle(Polar(m, r, a), 1.2f + 1.8f * Hash(i * 9)), Hash(i * 13) > 0.5f ? Hex(0xFFF4C0) : Hex(0xC8963A));
    }
    c.Fill(Shape::Arc(m, 33, 200, 320, 3), Hex(0xFFE9A0, 0.7f));
    c.Fill(Shape::Arc(m, 36, 20, 140, 2.5f), Hex(0xFFE9A0, 0.6f));
    return c;
}

Canvas Mote() {
    Canvas c = Blank(26, 26);
    const Vec2 m = Mid(26, 26);
    c.Fill(Shape::Circle(m, 13), Paint::Radial(m, 13, {{0, Hex(0xFFF4C0)}, {0.35f, Hex(0xF0C050, 0.8f)}, {1, Hex(0xC8963A, 0)}}));
    c.Fill(Shape::Star(m, 9, 2, 4), Color(1, 1, 1, 0.9f));
    return c;
}

// A wooden shutter over the bubble, or its frame alone once it is open.
Canvas Door(bool closed) {
    Canvas c = Blank(kCover, kCover);
    const Vec2 m = kCoverMid;
    const Shape frame = Shape::Circle(m, 38).Ring(7);
    if (closed) {
        const Shape leaf = Shape::Circle(m, 35);
        c.Fill(leaf, Paint::Linear({0, 6}, {0, 78}, {{0, Hex(0xC88A4A)}, {1, Hex(0x7A4A1E)}}));
        for (float x : {-18.f, -6.f, 6.f, 18.f}) c.Fill(Shape::Box(m.x + x - 0.8f, 6, m.x + x + 0.8f, 78).Within(leaf), Hex(0x4A2A0E, 0.7f));
        c.Fill(Shape::Box(8, m.y - 4, 76, m.y + 4, 2).Within(leaf), Hex(0x5A3412));
        c.Fill(Shape::Circle(m + Vec2{12, 10}, 3.5f), Hex(0xFFD86A));
    }
    c.Fill(frame.Grown(1.5f), Hex(0x3A1E0A));
    c.Fill(frame, Paint::Linear({0, 4}, {0, 80}, {{0, Hex(0xE8B070)}, {1, Hex(0x8A5424)}}));
    for (int i = 0; i < 4; ++i) c.Fill(Shape::Circle(Polar(m, 38, i * 90.f + 45), 3), Hex(0x4A4A52));
    return c;
}

Canvas Energy() {
    Canvas c = Blank(56, 56);
    const Vec2 m = Mid(56, 56);
    c.Fill(Shape::Circle(m, 28), Paint::Radial(m, 28, {{0, Color(1, 1, 1, 1)}, {0.3f, Color(1, 1, 1, 0.85f)}, {0.55f, Color(1, 1, 1, 0.3f)}, {1, Color(1, 1, 1, 0)}}));
    for (int i = 0; i < 3; ++i) c.Fill(Shape::Arc(m, 16 + i * 3, i * 120.f, i * 120.f + 80, 2.2f), Color(1, 1, 1, 0.9f));
    return c;
}

// The badge on a fill bubble: the element of the barrel its energy goes to.
Canvas FillBadge(Element e) {
    Canvas c = Blank(34, 34);
    PaintElementIcon(c, e, Mid(34, 34), 32);
    return c;
}

// Only the gloss of a bubble, laid over what sits inside a glass bubble.
Canvas Gloss() {
    Canvas c = Blank(72, 72);
    PaintShine(c, Mid(72, 72), 31.5f, 0.8f);
    return c;
}

// The aim line's landing marker: a dashed ring the size of a cell.
Canvas Marker() {
    Canvas c = Blank(72, 72);
    const Vec2 m = Mid(72, 72);
    std::vector<Shape> dashes;
    for (int i = 0; i < 12; ++i) dashes.push_back(Shape::Arc(m, 31, i * 30.f, i * 30.f + 17, 3.6f));
    const Shape ring = Shape::Union(dashes);
    c.Fill(ring.Grown(1.5f), Color(0, 0, 0, 0.35f));
    c.Fill(ring, Color(1, 1, 1, 1));
    c.Fill(Shape::Circle(m, 28), Color(1, 1, 1, 0.14f));
    return c;
}

// The fly level's deadline: a band of mist with a wavy top edge that fades
// away downwards.
Canvas Mist() {
    constexpr int w = 360, h = 90;
    Canvas c = Blank(w, h);
    std::vector<Shape> puffs;
    for (int i = 0; i <= 12; ++i) {
        const float x = i * w / 12.f;
        puffs.push_back(Shape::Circle({x, 26.f + 6 * std::sin(i * 1.7f)}, 20 + 5 * std::cos(i * 2.3f)));
    }
    puffs.push_back(Shape::Box(0, 30, w, h, 0));
    const Shape band = Shape::Union(puffs);
    c.Fill(band, Paint::Linear({0, 4}, {0, h}, {{0, Color(0.95f, 0.97f, 1, 0.85f)}, {0.4f, Color(0.82f, 0.87f, 1, 0.45f)}, {1, Color(0.75f, 0.8f, 1, 0)}}));
    return c;
}

// ---- The bosses: ten grumpy garden snails -----------------------------------------------------

// What sets one boss apart: its colours, the size of its shell, the spikes along
// the shell's rim, horns on its head and how long its eye stalks are.
struct SnailLook {
    std::uint32_t skin, skinDark, shellLight, shellMid, shellDark, spiral;
    float shell;   // shell radius in pixels
    int spikes;    // along the top of the shell; 0 for a smooth one
    bool horns;
    float stalks;  // eye-stalk length, 1 = the first boss's
};

constexpr SnailLook kSnails[] = {
    {0xB8D85A, 0x4A7A1A, 0xA8E070, 0x4E9A2A, 0x2A6A1A, 0x1E4A14, 54, 0, false, 1.0f},   // the garden snail
    {0xF0C080, 0x8A5A2A, 0xFFD890, 0xD08A3A, 0x8A4A1A, 0x5A2A0A, 50, 0, false, 1.2f},   // a sandy one
    {0x9AD0F0, 0x2A5A8A, 0xB0E0FF, 0x4A8AD0, 0x1E4A8A, 0x102A5A, 56, 5, false, 0.9f},   // frost, spiked
    {0xE0A0E0, 0x7A2A7A, 0xF0B8F0, 0xB050C0, 0x6A1A7A, 0x3A0A4A, 52, 0, true, 1.0f},    // a horned plum
    {0xF0E070, 0x8A7A1A, 0xFFF0A0, 0xE0B030, 0x9A6A10, 0x5A3A00, 58, 7, false, 1.1f},   // golden, spiked
    {0xA0E0C0, 0x1A6A4A, 0xC0F0D8, 0x40B080, 0x1A6A48, 0x0A3A28, 48, 0, true, 1.3f},    // a mossy one with horns
    {0xF09090, 0x8A2A2A, 0xFFB0A0, 0xE05040, 0x8A1A10, 0x4A0A08, 57, 9, true, 0.8f},    // the ember snail
    {0xC8C8D8, 0x4A4A6A, 0xE0E0F0, 0x8A8AB0, 0x4A4A70, 0x2A2A40, 54, 4, false, 1.4f},   // stone grey
    {0x90D060, 0x3A6A1A, 0xFFB0D0, 0xE0609A, 0x9A2A5A, 0x5A0A30, 58, 0, true, 1.0f},    // a rose-shelled one
    {0x7AD0D0, 0x1A5A6A, 0xFFE070, 0x40A0C0, 0x1A3A8A, 0x0A1A4A, 56, 11, true, 1.2f},   // the king of them all
};

Canvas Snail(const SnailLook& look) {
    Canvas c = Blank(200, 170);
    const Color skin = Hex(look.skin), skinDark = Hex(look.skinDark);
    // Body with its foot along the bottom and the head rising at the left.
    const Shape foot = Shape::Box(18, 124, 186, 158, 17);
    const Shape neck = Shape::Ellipse({48, 100}, 26, 44, -12);
    const Shape body = Shape::Union({foot, neck});
    for (int side : {0, 1}) {
        const Vec2 base{42.f + side * 10, 70};
        const Vec2 tip = base + (Vec2{-8.f + side * 16, -48.f + side * 6}) * look.stalks * (0.9f + 0.1f * side);
        c.Fill(Shape::Line(base, tip, 6), skinDark);
        c.Fill(Shape::Line(base, tip, 3.5f), skin);
        c.Fill(Shape::Circle(tip, 9), Color(1, 1, 1, 1));
        c.Fill(Shape::Circle(tip, 9).Ring(2), skinDark);
        c.Fill(Shape::Circle(tip + Vec2{2, 1}, 4.5f), Hex(0x2A1A10));
        c.Fill(Shape::Circle(tip + Vec2{0.5f, -1}, 1.6f), Color(1, 1, 1, 1));
    }
    c.Fill(body.Grown(3), skinDark);
    c.Fill(body, Paint::Linear({0, 60}, {0, 160}, {{0, Lighter(skin, 0.25f)}, {1, Darker(skin, 0.2f)}}));
    if (look.horns)
        for (int side : {-1, 1}) {
            const Vec2 root{48.f + side * 12, 74};
            const Shape horn = Shape::Line(root, root + Vec2{side * 14.f, -20}, 6);
            c.Fill(horn.Grown(2), skinDark);
            c.Fill(horn, Hex(0xFFF4D8));
        }
    c.Fill(Shape::Arc({46, 112}, 11, 20, 160, 3), Hex(0x3A2A14));     // a frown
    c.Fill(Shape::Line({30, 88}, {42, 94}, 3), Hex(0x3A2A14));          // grumpy brows
    c.Fill(Shape::Ellipse({64, 104}, 6, 4), Hex(0xFF8A8A, 0.5f));
    // The shell: a spiral of plates like the body tiles of the board, spikes along its top.
    const float r = look.shell;
    const Vec2 sc{126, 142 - r};
    const Shape shell = Shape::Circle(sc, r);
    for (int i = 0; i < look.spikes; ++i) {
        const float a = 200 + 140.f * (static_cast<float>(i) + 0.5f) / static_cast<float>(look.spikes);
        const Shape spike = Shape::Line(Polar(sc, r - 4, a), Polar(sc, r + 14, a), 7);
        c.Fill(spike.Grown(2), Hex(look.shellDark));
        c.Fill(spike, Hex(look.shellLight));
    }
    c.Fill(shell.Grown(3), Hex(look.spiral));
    c.Fill(shell, Paint::Radial(sc - Vec2{r / 3, r * 0.37f}, r * 1.5f, {{0, Hex(look.shellLight)}, {0.6f, Hex(look.shellMid)}, {1, Hex(look.shellDark)}}));
    std::vector<Shape> spiral;
    for (int i = 0; i < 26; ++i) {
        const float a = i * 26.f, rr = (46 - i * 1.6f) * r / 54;
        spiral.push_back(Shape::Line(Polar(sc, rr, a), Polar(sc, rr - 1.6f * r / 54, a + 26), 4));
    }
    c.Fill(Shape::Union(spiral), Hex(look.spiral, 0.75f));
    c.Fill(Shape::Ellipse(sc - Vec2{r * 0.4f, r * 0.48f}, r / 3, r / 6, -30), Color(1, 1, 1, 0.45f));
    return c;
}

}  // namespace

void AddEffects(Catalogue& out) {
    auto add = [&out](const std::string& name, std::function<Canvas()> paint) { out.push_back({"Art/fx/" + name, kWorldPpu, std::move(paint)}); };
    add("glow", Glow);
    add("ring", Ring);
    add("spark", Spark);
    add("dot", Dot);
    add("ray", Ray);
    for (int v = 1; v <= 3; ++v) add("bolt" + std::to_string(v), [v] { return Bolt(v); });
    add("beam", Beam);
    add("shard", Shard);
    add("droplet", Droplet);
    add("flame", Flame);
    add("smoke", Smoke);
    add("snow", Snowflake);
    add("ice", [] { return Chip(Hex(0xF4FCFF), Hex(0x7AC8F0), 26, 30); });
    add("rock", [] { return Chip(Hex(0xB8B0A8), Hex(0x5E5650), 26, 24); });
    add("chip", [] { return Chip(Hex(0xD8A060), Hex(0x7A4A1E), 22, 16); });
    add("gold", [] { return Chip(Hex(0xFFF0A0), Hex(0xC88A1A), 18, 18); });
    add("leaf", Leaf);
    add("cloud", CloudCover);
    add("puff", CloudPuff);
    add("chain", ChainCover);
    add("link", Link);
    add("lock", LockBody);
    add("shackle", LockShackle);
    add("web", WebCover);
    add("dust", DustCover);
    add("mote", Mote);
    add("door", [] { return Door(true); });
    add("door_open", [] { return Door(false); });
    add("energy", Energy);
    const std::pair<int, Element> badges[] = {{1, Element::Lightning}, {2, Element::Fire}, {4, Element::Wood}, {5, Element::Ice}};
    for (const auto& [n, e] : badges) add("badge" + std::to_string(n), [element = e] { return FillBadge(element); });
    add("gloss", Gloss);
    add("marker", Marker);
    add("mist", Mist);
    for (std::size_t k = 0; k < std::size(kSnails); ++k) add("snail" + std::to_string(k + 1), [k] { return Snail(kSnails[k]); });
}

}  // namespace art::kit
