/*
 * Paints a round badge for each language and lists it in the catalogue under "Art/flags/".
 * AddFlags only stores painters; when one runs, Badge lays down the shadow and white disc, hands
 * the canvas, the inner circle and its centre to the flag's own function, then puts the edge line
 * and gloss on top. Nothing clips the flag afterwards, so a flag function must itself keep its
 * shapes inside the circle it is given.
 */
#include <cmath>
#include <functional>

#include "ArtKit.h"

// Round flag badges for the language choice: the flag inside a white rim, with a soft gloss.
namespace art::kit {

namespace {

// Canvas side in pixels. Stars, discs and bars below use fixed pixel measures, so they would not
// follow a change of this size.
constexpr int kSize = 112;

using Stripe = std::pair<float, unsigned>;  // share of the flag, colour

// Bands from the top (or from the left when `across`), in shares of the flag.
void Bands(Canvas& c, const Shape& clip, std::initializer_list<Stripe> bands, bool across = false) {
    // Shares are relative and need not add up to 1: 1, 2, 1 makes a total of 4 and puts the
    // borders at 28 and 84 pixels.
    float total = 0;
    for (const Stripe& b : bands) total += b.first;
    float at = 0;
    for (const auto& [share, rgb] : bands) {
        const float from = at / total * kSize, to = (at + share) / total * kSize;
        // Bands reach half a pixel past their borders so that no seam shows between them; where
        // two overlap, the later one wins.
        const Shape band = across ? Shape::Box(from - 0.5f, 0, to + 0.5f, kSize) : Shape::Box(0, from - 0.5f, kSize, to + 0.5f);
        c.Fill(band.Within(clip), Hex(rgb));
        at += share;
    }
}

// With r = 50 the white disc has radius 51 and the face 46, which leaves a white rim 5 pixels
// wide. The gloss goes on last, over the flag.
Canvas Badge(const std::function<void(Canvas&, const Shape&, Vec2)>& flag) {
    Canvas c(kSize, kSize);
    const Vec2 m{kSize * 0.5f, kSize * 0.5f};
    const float r = kSize * 0.5f - 6;
    c.Fill(Shape::Circle(m + Vec2{0, 3}, r + 2), Color(0, 0, 0, 0.3f), Blend::Over, 1, 4);
    c.Fill(Shape::Circle(m, r + 1), Hex(0xFFFFFF));
    const Shape face = Shape::Circle(m, r - 4);
    flag(c, face, m);
    c.Fill(face.Ring(1.5f), Color(0, 0, 0, 0.18f));
    c.Fill(Shape::Ellipse(m - Vec2{0, r * 0.42f}, r * 0.72f, r * 0.4f).Within(face),
           Paint::Linear(m - Vec2{0, r}, m, {{0, Color(1, 1, 1, 0.5f)}, {1, Color(1, 1, 1, 0.04f)}}));
    return c;
}

void China(Canvas& c, const Shape& face, Vec2, bool ringed) {
    c.Fill(face, Hex(0xDE2910));
    const Color gold = Hex(0xFFDE00);
    c.Fill(Shape::Star({38, 44}, 17, 6.8f, 5), gold);
    const Vec2 small[] = {{62, 26}, {72, 38}, {72, 54}, {62, 66}};
    // The angle, in degrees, runs from the small star towards the big one at (38, 44): for (62,
    // 26) it is atan2(18, -24), about 143.
    for (Vec2 p : small) c.Fill(Shape::Star(p, 5.5f, 2.2f, 5, std::atan2(44 - p.y, 38 - p.x) * 180 / 3.14159f), gold);
    if (ringed) c.Fill(face.Grown(-5).Ring(3), gold);  // the traditional script's badge carries a gold ring
}

void Britain(Canvas& c, const Shape& face) {
    c.Fill(face, Hex(0x012169));
    const float n = kSize;
    // White goes first and red over it, leaving (18 - 7) / 2 = 5.5 pixels of white on both sides.
    // The upright cross must follow, since it covers the middle of the diagonals.
    for (auto [w, rgb] : {std::pair{18.f, 0xFFFFFFu}, {7.f, 0xC8102Eu}}) {
        c.Fill(Shape::Union({Shape::Line({0, 0}, {n, n}, w), Shape::Line({n, 0}, {0, n}, w)}).Within(face), Hex(rgb));
    }
    c.Fill(Shape::Union({Shape::Box(n / 2 - 13, 0, n / 2 + 13, n), Shape::Box(0, n / 2 - 13, n, n / 2 + 13)}).Within(face), Hex(0xFFFFFF));
    c.Fill(Shape::Union({Shape::Box(n / 2 - 7, 0, n / 2 + 7, n), Shape::Box(0, n / 2 - 7, n, n / 2 + 7)}).Within(face), Hex(0xC8102E));
}

void Korea(Canvas& c, const Shape& face, Vec2 m) {
    c.Fill(face, Hex(0xFFFFFF));
    const float r = 20;
    // Red above a tilted axis, blue below, each bulging into the other along it.
    const Shape disc = Shape::Circle(m, r);
    // Unit vectors at right angles: u runs along the axis, down to the right, and up has a
    // negative y because y grows downwards.
    const Vec2 u{0.832f, 0.555f}, up{0.555f, -0.832f};
    c.Fill(disc, Hex(0x0047A0));
    // The half plane reaches 2r from the centre, enough to cover its half of the disc before
    // clipping. The two half-size circles must come after it, as the blue one bulges into the red.
    c.Fill(Shape::Polygon({m - u * (2 * r), m + u * (2 * r), m + u * (2 * r) + up * (2 * r), m - u * (2 * r) + up * (2 * r)}).Within(disc),
           Hex(0xCD2E3A));
    c.Fill(Shape::Circle(m - u * (r / 2), r / 2), Hex(0xCD2E3A));
    c.Fill(Shape::Circle(m + u * (r / 2), r / 2), Hex(0x0047A0));
    const Color black = Hex(0x000000);
    for (int corner = 0; corner < 4; ++corner) {
        const float deg = -145.f + corner * 90.f + (corner % 2 ? 20.f : -20.f);
        const Vec2 at = Polar(m, r + 16, deg);
        const Vec2 along = Polar({0, 0}, 7, deg + 90);
        // The bars lie across the radius at 31.5, 36 and 40.5 pixels from the centre, with 1.9
        // pixels between their edges.
        for (int bar = -1; bar <= 1; ++bar) {
            const Vec2 o = Polar(at, bar * 4.5f, deg);
            c.Fill(Shape::Line(o - along, o + along, 2.6f).Within(face), black);
        }
    }
}

}  // namespace

void AddFlags(Catalogue& out) {
    auto add = [&out](const char* language, std::function<void(Canvas&, const Shape&, Vec2)> flag) {
        // The inner lambda keeps its own copy of flag, because the parameter is gone by the time
        // the badge is painted.
        out.push_back({std::string("Art/flags/") + language, kUiPpu, [flag] { return Badge(flag); }});
    };
    add("Simplified_Chinese", [](Canvas& c, const Shape& f, Vec2 m) { China(c, f, m, false); });
    add("Traditional_Chinese", [](Canvas& c, const Shape& f, Vec2 m) { China(c, f, m, true); });
    add("English", [](Canvas& c, const Shape& f, Vec2) { Britain(c, f); });
    add("French", [](Canvas& c, const Shape& f, Vec2) { Bands(c, f, {{1, 0x0055A4}, {1, 0xFFFFFF}, {1, 0xEF4135}}, true); });
    add("German", [](Canvas& c, const Shape& f, Vec2) { Bands(c, f, {{1, 0x000000}, {1, 0xDD0000}, {1, 0xFFCE00}}); });
    add("Japanese", [](Canvas& c, const Shape& f, Vec2 m) {
        c.Fill(f, Hex(0xFFFFFF));
        c.Fill(Shape::Circle(m, 22), Hex(0xBC002D));
    });
    add("Korean", Korea);
    add("Spanish", [](Canvas& c, const Shape& f, Vec2) { Bands(c, f, {{1, 0xAA151B}, {2, 0xF1BF00}, {1, 0xAA151B}}); });
    add("Portuguese", [](Canvas& c, const Shape& f, Vec2 m) {
        Bands(c, f, {{2, 0x006600}, {3, 0xFF0000}}, true);
        // The emblem is centred on the border of the two bands: 2 of 5 shares is 0.4 of the width.
        // Changing the shares means changing this too.
        const Vec2 at{kSize * 0.4f, m.y};
        c.Fill(Shape::Circle(at, 15).Ring(4), Hex(0xFFE900));
        c.Fill(Shape::Box(at.x - 7, at.y - 9, at.x + 7, at.y + 6, 4), Hex(0xFFFFFF));
        c.Fill(Shape::Box(at.x - 5, at.y - 7, at.x + 5, at.y + 4, 3), Hex(0xD52B1E));
    });
    add("Russian", [](Canvas& c, const Shape& f, Vec2) { Bands(c, f, {{1, 0xFFFFFF}, {1, 0x0039A6}, {1, 0xD52B1E}}); });
    add("Thai", [](Canvas& c, const Shape& f, Vec2) {
        // Six shares in all, so the double band runs from about 37.3 to 74.7 and is centred on the
        // badge.
        Bands(c, f, {{1, 0xA51931}, {1, 0xF4F5F8}, {2, 0x2D2A4A}, {1, 0xF4F5F8}, {1, 0xA51931}});
    });
}

}  // namespace art::kit
