#include <cmath>
#include <string>

#include "ArtKit.h"

// The guide's pictures: a card for each element a guided level brings, its
// arrow, the finger that points at the launcher, and the frames of its panels.
namespace art::kit {

namespace {

constexpr float W = 480, H = 360;  // a card, at its canvas size
constexpr float R = 30;            // a bubble on a card

Color Col(int colour) { return BubbleColour(colour); }

// The card's grove: a soft sky, a light from above and a grassy foot.
Canvas CardBase() {
    Canvas c(static_cast<int>(W), static_cast<int>(H));
    const Shape all = Shape::Box(0, 0, W, H, 26);
    c.Fill(all, Paint::Linear({0, 0}, {0, H}, {{0, Hex(0x2C6E7E)}, {0.6f, Hex(0x4E9A82)}, {1, Hex(0x3A7448)}}));
    c.Fill(all, Paint::Radial({W / 2, -40}, 380, {{0, Hex(0xF4FFE0, 0.5f)}, {1, Hex(0xF4FFE0, 0)}}, 300), Blend::Over);
    for (int i = 0; i < 10; ++i)
        c.Fill(Shape::Circle({30 + 420 * Hash(i + 700), 30 + 200 * Hash(i + 720)}, 3), Hex(0xFFF6B0, 0.5f), Blend::Add, 1, 4);
    c.Fill(Shape::Ellipse({W / 2, H + 40}, 320, 80).Within(all), Hex(0x2E5E34, 0.8f));
    return c;
}

void Ball(Canvas& c, Vec2 at, int colour, float r = R) {
    PaintBallShadow(c, at + Vec2{0, r * 0.15f}, r);
    PaintBall(c, at, r, Col(colour));
}

// A row of bubbles across the top of the card, from the colours given (0 leaves a gap).
void TopRow(Canvas& c, std::initializer_list<int> colours, float y = 46) {
    float x = W / 2 - (static_cast<float>(colours.size()) - 1) * R;
    for (int colour : colours) {
        if (colour) Ball(c, {x, y}, colour);
        x += 2 * R;
    }
}

// Dots along a path from `from` through the given corners.
void AimDots(Canvas& c, std::vector<Vec2> path, Color colour = Hex(0xFFFFFF, 0.9f)) {
    for (std::size_t i = 1; i < path.size(); ++i) {
        const Vec2 a = path[i - 1], b = path[i];
        const float len = Vec2::Distance(a, b);
        for (float t = 0; t < len; t += 18) {
            const Vec2 p = a + (b - a) * (t / len);
            c.Fill(Shape::Circle(p, 5), colour);
        }
    }
}

// The launcher ring at the foot of the card with a bubble in it.
void Launcher(Canvas& c, int colour, Vec2 at = {W / 2, H - 48}) {
    c.Fill(Shape::Circle(at, R + 9).Ring(7), Hex(0xE8C068));
    Ball(c, at, colour);
}

// A little wooden barrel with a charge orb of `element` colour, full when `full`.
void Barrel(Canvas& c, Vec2 at, Element e, bool full, float size = 70) {
    const Shape body = Shape::Box(at.x - size / 2, at.y - size / 2, at.x + size / 2, at.y + size / 2, size * 0.22f);
    c.Fill(body.Grown(3), Hex(0x3A1E0A));
    c.Fill(body, Paint::Linear({at.x - size / 2, 0}, {at.x + size / 2, 0}, {{0, Hex(0x8A4E1E)}, {0.45f, Hex(0xC88A48)}, {1, Hex(0x6A3A14)}}));
    for (float dy : {-0.25f, 0.25f})
        c.Fill(Shape::Box(at.x - size / 2, at.y + dy * size - 4, at.x + size / 2, at.y + dy * size + 4), Hex(0x5A5A62));
    const Vec2 orb = at - Vec2{0, size * 0.62f};
    c.Fill(Shape::Circle(orb, size * 0.3f), Hex(0x20303A, 0.8f));
    if (full) {
        c.Fill(Shape::Circle(orb, size * 0.55f), WithAlpha(ElementColour(e), 0.35f), Blend::Add, 1, size * 0.25f);
        PaintElementIcon(c, e, orb, size * 0.5f);
    } else {
        c.Fill(Shape::Circle(orb, size * 0.26f).Within(Shape::Box(0, orb.y, W, H)), WithAlpha(ElementColour(e), 0.8f));
    }
}

// A bubble with a picture of its own drawn over it.
void Marked(Canvas& c, Vec2 at, int colour, const std::string& text, Color ink = Hex(0xFFFFFF)) {
    Ball(c, at, colour);
    GlyphStyle style;
    style.top = ink;
    style.bottom = Darker(ink, 0.15f);
    PaintText(c, text, at, R * 0.8f, style);
}

void Star(Canvas& c, Vec2 at, float size, Color colour = Hex(0xFFE27A)) {
    c.Fill(Shape::Star(at, size, size * 0.45f, 5).Grown(2), Hex(0x7A4A12));
    c.Fill(Shape::Star(at, size, size * 0.45f, 5), colour);
}

void Burst(Canvas& c, Vec2 at, float r, Color colour) {
    c.Fill(Shape::Circle(at, r), WithAlpha(colour, 0.5f), Blend::Add, 1, r * 0.6f);
    for (int k = 0; k < 8; ++k) Star(c, Polar(at, r * 0.9f, k * 45.f), 8, colour);
}

// What each card shows, by its number in the guide's pictures.
void Content(Canvas& c, int k) {
    const Vec2 mid{W / 2, H / 2};
    switch (k) {
        case 0:  // aim and match three
            TopRow(c, {2, 2, 1, 3, 3, 4, 1});
            AimDots(c, {{W / 2, H - 48}, {W / 2 - 2 * R, 110}});
            Ball(c, {W / 2 - 2 * R, 104}, 1);
            Launcher(c, 1);
            break;
        case 1:  // elves trapped in bubbles
            TopRow(c, {3, 3, 5, 5, 2, 2});
            for (float x : {-90.f, 0.f, 90.f}) {
                Ball(c, {mid.x + x, 150}, x == 0 ? 4 : 1);
                PaintElf(c, {mid.x + x, 150}, 44, ElfKind::Small);
            }
            Launcher(c, 1);
            break;
        case 2:  // falls fill the barrels
            for (int i = 0; i < 4; ++i) Ball(c, {150 + 40.f * i, 60 + 45.f * i}, 1 + i % 3, 22);
            Barrel(c, {W / 2 - 70, H - 70}, Element::Fire, false);
            Barrel(c, {W / 2 + 70, H - 70}, Element::Lightning, true);
            break;
        case 3:  // a +3 bubble
            TopRow(c, {1, 1, 2, 2, 3, 3});
            Marked(c, {mid.x, 140}, 5, "+3");
            Star(c, {mid.x + 60, 110}, 14);
            Launcher(c, 5);
            break;
        case 4:  // the long aim line
            TopRow(c, {4, 4, 0, 0, 2, 2, 3});
            AimDots(c, {{W / 2, H - 48}, {40, 200}, {210, 52}}, Hex(0xFFE27A));
            Launcher(c, 2);
            c.Draw(BoosterIcon(1).Scaled(90, 88), static_cast<int>(W - 110), static_cast<int>(H - 110));
            break;
        case 5:  // a spiky bubble
            TopRow(c, {2, 2, 3, 3, 1, 1});
            c.Fill(Shape::Star({mid.x, 150}, R + 16, R - 2, 12), Hex(0x6A6A74));
            Ball(c, {mid.x, 150}, 5, R - 4);
            Launcher(c, 3);
            break;
        case 6:  // the bomb booster
        case 13:  // the magic sword
        case 15: {  // the magic elf
            const int booster = k == 6 ? 4 : k == 13 ? 5 : 6;
            TopRow(c, {1, 2, 3, 4, 5, 1, 2});
            Burst(c, {mid.x, 100}, 70, Hex(0xFFD26A));
            c.Draw(BoosterBubble(booster).Scaled(110, 110), static_cast<int>(mid.x - 55), static_cast<int>(H - 150));
            break;
        }
        case 7:  // the lightning barrel clears a row
            TopRow(c, {1, 2, 3, 4, 5, 3, 2}, 120);
            c.Fill(Shape::Box(20, 110, W - 20, 130, 10), Hex(0xFFF6A0, 0.9f), Blend::Add, 1, 12);
            Barrel(c, {mid.x, H - 60}, Element::Lightning, true);
            break;
        case 8:   // three barrels in one bubble
        case 12:  // all four barrels
        case 17: {  // a barrel charged before the level
            const Element all[] = {Element::Lightning, Element::Fire, Element::Wood, Element::Ice};
            const int n = k == 8 ? 3 : k == 12 ? 4 : 1;
            for (int i = 0; i < n; ++i) {
                const float x = mid.x + (static_cast<float>(i) - (n - 1) / 2.f) * 100;
                Barrel(c, {x, H - 70}, all[i], true);
            }
            Burst(c, {mid.x, 110}, 60 + 10.f * n, Hex(0xFFE27A));
            if (k == 17) c.Draw(BoosterIcon(0).Scaled(90, 88), 30, 30);
            break;
        }
        case 9:  // the third launcher slot
            TopRow(c, {3, 3, 4, 4, 1, 1});
            Launcher(c, 2);
            Ball(c, {W / 2 - 90, H - 40}, 4, R * 0.8f);
            Ball(c, {W / 2 - 160, H - 32}, 1, R * 0.6f);
            c.Draw(BoosterIcon(2).Scaled(90, 88), static_cast<int>(W - 110), static_cast<int>(H - 110));
            break;
        case 10:  // chains and their lock
            TopRow(c, {2, 2, 2, 3, 3});
            for (float x : {-60.f, 0.f, 60.f}) {
                Ball(c, {mid.x + x, 170}, 1);
                c.Fill(Shape::Line({mid.x + x - 26, 150}, {mid.x + x + 26, 190}, 7), Hex(0xB8B8C4));
            }
            c.Fill(Shape::Box(mid.x - 22, 230, mid.x + 22, 268, 6), Hex(0xE8B040));
            c.Fill(Shape::Arc({mid.x, 232}, 16, 180, 360, 7), Hex(0xB8B8C4));
            break;
        case 11:  // a cloud over a bubble
            TopRow(c, {4, 4, 1, 1, 5, 5});
            Ball(c, {mid.x, 150}, 2);
            c.Fill(Shape::Union({Shape::Circle({mid.x - 30, 160}, 32), Shape::Circle({mid.x + 10, 140}, 40), Shape::Circle({mid.x + 45, 165}, 28)}),
                   Hex(0xF4F8FF, 0.95f));
            Launcher(c, 2);
            break;
        case 14:  // a mirror bubble
            TopRow(c, {3, 3, 3, 0, 2, 2});
            c.Fill(Shape::Circle({mid.x + 30, 46}, R), Paint::Linear({mid.x, 20}, {mid.x + 60, 76}, {{0, Hex(0xFFFFFF)}, {0.5f, Hex(0xB8D8F0)}, {1, Hex(0x7098C0)}}));
            Launcher(c, 3);
            break;
        case 16:  // a spider and its web
            TopRow(c, {1, 1, 4, 4, 2});
            for (int k2 = 0; k2 < 6; ++k2) c.Fill(Shape::Line(mid, Polar(mid, 90, k2 * 60.f), 2), Hex(0xFFFFFF, 0.7f));
            for (float r : {40.f, 70.f}) c.Fill(Shape::Circle(mid, r).Ring(2), Hex(0xFFFFFF, 0.6f));
            PaintSpider(c, {mid.x, mid.y}, 90);
            break;
        case 18:  // a dye bubble
            TopRow(c, {1, 1, 5, 5, 3});
            Ball(c, {mid.x, 150}, 4);
            for (int k2 = 0; k2 < 6; ++k2) c.Fill(Shape::Circle(Polar({mid.x, 150}, 52, k2 * 60.f), 9), Col(1 + k2 % 5));
            break;
        case 19:  // a door
            TopRow(c, {2, 2, 0, 0, 4, 4});
            c.Fill(Shape::Box(mid.x - 50, 90, mid.x + 50, 230, 20), Hex(0x8A4E1E));
            c.Fill(Shape::Box(mid.x - 40, 100, mid.x, 220, 14), Hex(0xC88A48));
            c.Fill(Shape::Circle({mid.x + 25, 165}, 7), Hex(0xFFE27A));
            break;
        case 20: {  // an ice block: a frozen bubble in a glassy cube
            TopRow(c, {5, 5, 1, 1, 2});
            const Shape block = Shape::Box(mid.x - 50, 105, mid.x + 50, 205, 16);
            Ball(c, {mid.x, 155}, 3, R * 0.9f);
            c.Fill(block.Grown(3).Minus(block), Hex(0x5A9AC8));
            c.Fill(block, Paint::Linear({mid.x - 50, 105}, {mid.x + 50, 205}, {{0, Hex(0xF0FAFF, 0.85f)}, {0.5f, Hex(0xA8DCF8, 0.55f)}, {1, Hex(0x78B8E8, 0.8f)}}));
            c.Fill(Shape::Line({mid.x - 34, 120}, {mid.x - 10, 144}, 5), Hex(0xFFFFFF, 0.9f));
            c.Fill(Shape::Line({mid.x + 12, 188}, {mid.x + 34, 170}, 3), Hex(0xFFFFFF, 0.7f));
            Launcher(c, 1);
            break;
        }
        case 21:  // a bubble that changes colour
            TopRow(c, {2, 2, 3, 3, 4});
            for (int i = 0; i < 3; ++i) Ball(c, {mid.x - 80 + 80.f * i, 160}, 1 + (i * 2) % 5);
            c.Fill(Shape::Arc({mid.x, 160}, 70, 200, 340, 6), Hex(0xFFFFFF, 0.85f));
            break;
        case 22:  // a big elf
            TopRow(c, {1, 1, 3, 3, 2, 2});
            Ball(c, {mid.x, 160}, 4, 70);
            PaintElf(c, {mid.x, 160}, 100, ElfKind::Big);
            break;
        case 23:  // a fill bubble
            TopRow(c, {3, 3, 2, 2, 5});
            Marked(c, {mid.x, 130}, 1, "+");
            AimDots(c, {{mid.x, 170}, {mid.x, H - 110}}, Hex(0xFFE27A));
            Barrel(c, {mid.x, H - 60}, Element::Fire, false);
            break;
        case 24:  // a -3 bubble
            TopRow(c, {4, 4, 1, 1, 2, 2});
            Marked(c, {mid.x, 140}, 3, "-3", Hex(0xFFD0D0));
            Launcher(c, 3);
            break;
        case 25:  // magic dust
            TopRow(c, {5, 5, 2, 2, 1});
            Ball(c, {mid.x - 70, 170}, 2);
            for (int i = 0; i < 7; ++i) Star(c, {mid.x - 50 + 22.f * i, 160 - 14.f * std::sin(i * 0.8f)}, 6);
            Ball(c, {mid.x + 90, 130}, 4);
            break;
        default: break;
    }
}

Canvas Card(int k) {
    Canvas c = CardBase();
    Content(c, k);
    return c;
}

// The guide arrow: a fat golden arrow pointing down, its tip at the bottom.
Canvas Arrow() {
    Canvas c(160, 200);
    const Shape arrow = Shape::Polygon({{52, 8}, {108, 8}, {108, 100}, {150, 100}, {80, 192}, {10, 100}, {52, 100}});
    c.Fill(arrow.Grown(8), Hex(0xFFF6B0, 0.35f), Blend::Over, 1, 10);
    c.Fill(arrow.Grown(5), Hex(0x7A3A10));
    c.Fill(arrow, Paint::Linear({0, 8}, {0, 192}, {{0, Hex(0xFFF7C0)}, {0.5f, Hex(0xFFC840)}, {1, Hex(0xE07A20)}}));
    c.Fill(Shape::Polygon({{60, 16}, {76, 16}, {76, 96}, {60, 96}}), Hex(0xFFFFFF, 0.45f));
    return c;
}

// A pointing hand, its fingertip at the bottom.
Canvas Hand() {
    Canvas c(140, 200);
    const Shape hand = Shape::Union({Shape::Box(52, 10, 84, 130, 16), Shape::Box(30, 90, 120, 178, 30), Shape::Circle({34, 120}, 16)});
    c.Fill(hand.Grown(5), Hex(0x5A2E10));
    c.Fill(hand, Paint::Linear({30, 0}, {120, 0}, {{0, Hex(0xFFE2C0)}, {1, Hex(0xF0B080)}}));
    for (float y : {120.f, 146.f}) c.Fill(Shape::Line({88, y}, {116, y}, 3), Hex(0xC07A50));
    c.Fill(Shape::Ellipse({68, 24}, 10, 8), Hex(0xFFFFFF, 0.8f));
    return c;
}

Canvas HintCard() {
    Canvas c(160, 120);
    const Shape card = Shape::Box(4, 4, 156, 116, 30);
    c.Fill(card.Grown(2), Hex(0x6E3A14));
    c.Fill(card, Paint::Linear({0, 4}, {0, 116}, {{0, Hex(0xFFF8E0, 0.96f)}, {1, Hex(0xF4E2B0, 0.96f)}}));
    return c;
}

Canvas Frame() {
    Canvas c(120, 120);
    const Shape frame = Shape::Box(2, 2, 118, 118, 24);
    c.Fill(frame, Hex(0x7A4A12));
    c.Fill(frame.Grown(-6), Hex(0xE8C068));
    return c;
}

Canvas GuideElf() {
    Canvas c(120, 120);
    PaintElf(c, {60, 62}, 104, ElfKind::Small);
    return c;
}

}  // namespace

void AddGuide(Catalogue& out) {
    for (int k = 0; k < 26; ++k) out.push_back({"Art/guide/card" + std::to_string(k), kUiPpu, [k] { return Card(k); }});
    out.push_back({"Art/guide/arrow", kWorldPpu, Arrow});
    out.push_back({"Art/guide/hand", kWorldPpu, Hand});
    out.push_back({"Art/guide/hint", kUiPpu, HintCard, {0.5f, 0.5f}, {40, 40, 40, 40}});
    out.push_back({"Art/guide/frame", kUiPpu, Frame, {0.5f, 0.5f}, {30, 30, 30, 30}});
    out.push_back({"Art/guide/elf", kUiPpu, GuideElf});
}

}  // namespace art::kit
