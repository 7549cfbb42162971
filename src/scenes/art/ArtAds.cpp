// The house adverts of the desktop build: three full-screen cards, the banner
// strip and the video mark of the buttons that lead to a video.
#include "ArtKit.h"

namespace art::kit {
namespace {

// The card is laid out in these units but painted on a canvas of 440 by 747 pixels: the scale is
// 440 / 660 = 2/3, and 1120 * 2/3 rounds up to 747.
constexpr float kCardW = 660, kCardH = 1120;

// Colours are 0xRRGGBB. The night flag swaps the sun for scattered stars.
struct CardLook {
    unsigned skyTop, skyBottom, hillBack, hillFront;
    bool night;
};
constexpr CardLook kLooks[] = {
    {0x5EC0F2, 0xCFF0F6, 0x8CCB8A, 0x4FA852, false},  // a sunny meadow
    {0x2B1E5C, 0x7A4AA8, 0x4C3A86, 0x2E2466, true},   // the mushroom night
    {0x2FA6B8, 0xBDF1E6, 0x47B7A4, 0x23877E, false},  // the brook
};

// A rounded card: sky, hills, bubbles floating up, and a big elf bubble in the middle.
Canvas Card(int look) {
    // The index is not checked, so look must stay within kLooks, 0 to 2.
    const CardLook& k = kLooks[look];
    Canvas c(440, 747, 440 / kCardW);
    const Shape card = Shape::Box(0, 0, kCardW, kCardH, 48);
    c.Fill(card, Paint::Linear({0, 0}, {0, kCardH}, {{0, Hex(k.skyTop)}, {1, Hex(k.skyBottom)}}));
    if (k.night) {
        for (int i = 0; i < 40; ++i)
            c.Fill(Shape::Star({30 + Hash(i) * 600, 30 + Hash(i + 99) * 520}, 7 + 5 * Hash(i + 7), 3, 4), Hex(0xFFF6C8, 0.5f + 0.5f * Hash(i + 3)));
    } else {
        const Vec2 sun{520, 170};
        c.Fill(Shape::Circle(sun, 150), Paint::Radial(sun, 150, {{0, Hex(0xFFFBE0, 0.95f)}, {1, Hex(0xFFFBE0, 0)}}));
        c.Fill(Shape::Circle(sun, 62), Hex(0xFFF2A0));
    }
    // The hills are wider than the card, so they are cut to its shape to keep the rounded corners
    // clear.
    c.Fill(Shape::Ellipse({160, 960}, 420, 220).Within(card), Hex(k.hillBack));
    c.Fill(Shape::Ellipse({560, 1010}, 380, 200).Within(card), Hex(k.hillBack));
    c.Fill(Shape::Ellipse({330, 1130}, 520, 230).Within(card), Hex(k.hillFront));
    for (int i = 0; i < 14; ++i) {
        const Vec2 at{50 + Hash(i + 40) * 560, 150 + Hash(i + 80) * 760};
        // Keeps small bubbles out of the middle, where the elf goes: one centred at (330, 300) is
        // 220 from (330, 520), less than 230, and is skipped.
        if ((at.x - 330) * (at.x - 330) + (at.y - 520) * (at.y - 520) < 230 * 230) continue;
        PaintBall(c, at, 18 + 26 * Hash(i + 20), WithAlpha(BubbleColour(i % 5 + 1), 0.9f));
    }
    const Vec2 mid{330, 520};
    c.Fill(Shape::Circle(mid, 210), Paint::Radial(mid, 210, {{0, Hex(0xFFFFFF, 0.5f)}, {1, Hex(0xFFFFFF, 0)}}), Blend::Add);
    // Half clear, so the glow painted before it shows through; the elf comes after and stands in
    // front.
    PaintBall(c, mid, 150, WithAlpha(BubbleColour(look % 5 + 1), 0.55f));
    PaintElf(c, {330, 540}, 190, look == 2 ? ElfKind::Flying : ElfKind::Big);
    // The call to play: a glossy button over the hills.
    const Shape button = Shape::Box(170, 840, 490, 940, 50);
    c.Fill(button.Grown(6), Hex(0x7A3A0E, 0.6f), Blend::Over, 1, 8);
    c.Fill(button, Paint::Linear({0, 840}, {0, 940}, {{0, Hex(0x8FE05A)}, {1, Hex(0x3E9E2A)}}));
    c.Fill(Shape::Polygon({{300, 860}, {300, 920}, {352, 890}}), Hex(0xFFFFFF));
    c.Fill(card.Ring(10), Hex(0xFFFFFF, 0.8f));
    return c;
}

Canvas Banner() {
    Canvas c(720, 100);
    const Shape strip = Shape::Box(0, 0, 720, 100);
    c.Fill(strip, Paint::Linear({0, 0}, {720, 0}, {{0, Hex(0x2F8CF0)}, {1, Hex(0xA04CE0)}}));
    c.Fill(Shape::Box(0, 0, 720, 4), Hex(0xFFFFFF, 0.7f));
    // Even bubbles sit at y 36 and odd ones at 64, which puts neighbours about 35.6 apart, more
    // than two radii of 14, so they don't overlap.
    for (int i = 0; i < 5; ++i) PaintBall(c, {30.f + 22 * i, 50.f + (i % 2 ? 14.f : -14.f)}, 14, BubbleColour(i + 1));
    PaintElf(c, {660, 52}, 72, ElfKind::Small);
    return c;
}

// Measures are shares of n, so the mark keeps its proportions at another size.
Canvas VideoMark(int n) {
    Canvas c(n, n);
    const float s = static_cast<float>(n);
    c.Fill(Shape::Box(s * 0.08f, s * 0.2f, s * 0.92f, s * 0.8f, s * 0.12f), Hex(0xFFFFFF));
    c.Fill(Shape::Box(s * 0.14f, s * 0.26f, s * 0.86f, s * 0.74f, s * 0.08f), Hex(0x6A2AB0));
    c.Fill(Shape::Polygon({{s * 0.4f, s * 0.34f}, {s * 0.4f, s * 0.66f}, {s * 0.68f, s * 0.5f}}), Hex(0xFFFFFF));
    return c;
}

}  // namespace

void AddAds(Catalogue& out) {
    // The painter is stored to run later, so it takes look by value. Scaling the pixels per unit
    // by the same 2/3 gives the smaller picture the native size of a 660-wide one. A further card
    // needs a row in kLooks and a higher bound here.
    for (int look = 0; look < 3; ++look)
        out.push_back({"Art/ads/card" + std::to_string(look + 1), 440 / kCardW * kUiPpu, [look] { return Card(look); }});
    out.push_back({"Art/ads/banner", kUiPpu, Banner});
    out.push_back({"Art/ads/video_icon", kUiPpu, [] { return VideoMark(64); }});
}

}  // namespace art::kit
