/*
 * Draws elves, a spider and element icons out of simple filled shapes on the caller's canvas.
 * Positions and sizes are fractions of s around a given point, so one set of numbers serves every
 * size; y grows downward, which is why feet have positive offsets and headgear negative ones.
 * Nothing is kept between calls. Painting runs back to front, so the order of the fills decides
 * what hides what. Most outlines are a grown dark copy of a shape, filled just before the shape
 * itself.
 */
#include <cmath>

#include "ArtKit.h"

namespace art::kit {

namespace {

struct ElfColours {
    Color body, dark, belly;
};

// Flying leaves the switch and takes the final return, which also gives any unlisted value a valid
// palette.
ElfColours ColoursOf(ElfKind k) {
    switch (k) {
        case ElfKind::Small:
            return {Hex(0x8EDC6A), Hex(0x2F7A2A), Hex(0xDDF7C4)};
        case ElfKind::Big:
            return {Hex(0xFFB347), Hex(0xA85A12), Hex(0xFFE8C0)};
        case ElfKind::Flying:
            break;
    }
    return {Hex(0x86CCFF), Hex(0x2566A8), Hex(0xE4F4FF)};
}

}  // namespace

void PaintElf(Canvas& c, Vec2 m, float s, ElfKind kind) {
    ElfColours col = ColoursOf(kind);
    // The floor of 1 keeps outlines from thinning away on small figures: s = 20 would give 0.7 and
    // becomes 1, while s = 100 gives 3.5.
    const float line = std::max(1.f, 0.035f * s);
    if (kind == ElfKind::Flying) {
        // The side loop, -1 then +1, mirrors a part by flipping its x offset and its tilt. Wings
        // come first so that the body, 0.42 s wide each way, covers their inner ends.
        for (int side = -1; side <= 1; side += 2) {
            Shape wing = Shape::Ellipse(m + Vec2{side * 0.4f * s, -0.14f * s}, 0.24f * s, 0.14f * s, side * -30.f);
            c.Fill(wing.Grown(line * 0.7f), WithAlpha(col.dark, 0.8f));
            c.Fill(wing, Paint::Linear(m - Vec2{0, 0.3f * s}, m, {{0, Color(1, 1, 1, 0.95f)}, {1, Hex(0xCDEBFF, 0.85f)}}));
        }
    }
    // The body sits slightly below m. Wings are placed from m, everything after this from b.
    Vec2 b = m + Vec2{0, 0.05f * s};
    // Feet.
    for (int side = -1; side <= 1; side += 2)
        c.Fill(Shape::Ellipse(b + Vec2{side * 0.17f * s, 0.34f * s}, 0.1f * s, 0.065f * s), col.dark);
    // Headgear behind the body outline's top.
    if (kind == ElfKind::Small) {
        // The stem starts at 0.33 s above b, inside the body whose top is at 0.38 s, so the later
        // body fill hides its root. The antennae below rely on the same overlap.
        c.Fill(Shape::Line(b + Vec2{0, -0.33f * s}, b + Vec2{0.02f * s, -0.47f * s}, line * 1.2f), col.dark);
        for (int side = -1; side <= 1; side += 2) {
            Shape leaf = Shape::Ellipse(b + Vec2{side * 0.09f * s, -0.5f * s}, 0.1f * s, 0.05f * s, side * -28.f);
            c.Fill(leaf.Grown(line * 0.6f), col.dark);
            c.Fill(leaf, Paint::Linear(b - Vec2{0, 0.56f * s}, b - Vec2{0, 0.44f * s}, {{0, Hex(0xC8F59A)}, {1, Hex(0x5DBB3C)}}));
        }
    } else if (kind == ElfKind::Flying) {
        for (int side = -1; side <= 1; side += 2) {
            Vec2 tip = b + Vec2{side * 0.16f * s, -0.52f * s};
            c.Fill(Shape::Line(b + Vec2{side * 0.08f * s, -0.3f * s}, tip, line), col.dark);
            c.Fill(Shape::Circle(tip, 0.045f * s), Hex(0xFFE066));
        }
    }
    Shape body = Shape::Ellipse(b, 0.42f * s, 0.38f * s);
    c.Fill(body.Grown(line), col.dark);
    // The body is shaded on its own blank layer because Atop paints only where the layer already
    // has pixels. That confines the belly patch to the body; straight on c it could land on
    // whatever was painted before.
    Canvas l = c.Blank();
    l.Fill(body, Paint::Radial(b + Vec2{-0.15f * s, -0.18f * s}, 0.62f * s,
                               {{0, Lighter(col.body, 0.45f)}, {0.55f, col.body}, {1, Darker(col.body, 0.25f)}}));
    l.Fill(Shape::Ellipse(b + Vec2{0, 0.2f * s}, 0.25f * s, 0.15f * s), WithAlpha(col.belly, 0.85f), Blend::Atop);
    c.Draw(l);
    if (kind == ElfKind::Big) {
        // A flower crown marks the big elf.
        Vec2 f = b + Vec2{0.14f * s, -0.36f * s};
        // Five petals, 1.2566 radians (72 degrees) apart. Each is outlined and filled in turn, so
        // a later outline cuts across its neighbour and keeps the petals distinct; the centre disc
        // goes last to cover where they meet.
        for (int i = 0; i < 5; ++i) {
            Vec2 p{f.x + 0.07f * s * std::cos(i * 1.2566f), f.y + 0.07f * s * std::sin(i * 1.2566f)};
            c.Fill(Shape::Circle(p, 0.06f * s).Grown(line * 0.6f), Hex(0xB0306A));
            c.Fill(Shape::Circle(p, 0.06f * s), Hex(0xFF8CC6));
        }
        c.Fill(Shape::Circle(f, 0.045f * s), Hex(0xFFE14A));
    }
    // Face.
    for (int side = -1; side <= 1; side += 2) {
        Vec2 e = b + Vec2{side * 0.14f * s, -0.04f * s};
        Shape eye = Shape::Ellipse(e, 0.095f * s, 0.12f * s);
        c.Fill(eye.Grown(line * 0.6f), Darker(col.dark, 0.3f));
        c.Fill(eye, Color::White());
        // The pupil shifts outward with side, but the two highlights below use fixed offsets, so
        // both eyes seem lit from the same direction.
        Vec2 p = e + Vec2{side * 0.01f * s, 0.025f * s};
        c.Fill(Shape::Circle(p, 0.068f * s), Hex(0x2A1A12));
        c.Fill(Shape::Circle(p + Vec2{-0.025f * s, -0.03f * s}, 0.026f * s), Color::White());
        c.Fill(Shape::Circle(p + Vec2{0.025f * s, 0.025f * s}, 0.012f * s), Color::White());
        c.Fill(Shape::Ellipse(b + Vec2{side * 0.28f * s, 0.1f * s}, 0.07f * s, 0.045f * s), Hex(0xFF6F8E, 0.55f));
    }
    if (kind == ElfKind::Big) {
        // The box's top edge passes through the circle's centre, so the intersection keeps only
        // the lower half: an open mouth with a flat top.
        Shape mouth = Shape::Circle(b + Vec2{0, 0.1f * s}, 0.065f * s).Within(Shape::Box(b.x - s, b.y + 0.1f * s, b.x + s, b.y + s));
        c.Fill(mouth.Grown(line * 0.4f), Hex(0x5A1E10));
        c.Fill(mouth, Hex(0xE2506A));
    } else {
        c.Fill(Shape::Arc(b + Vec2{0, 0.06f * s}, 0.07f * s, 30, 150, line), Hex(0x4A2414));
    }
}

void PaintSpider(Canvas& c, Vec2 b, float s) {
    for (int side = -1; side <= 1; side += 2) {
        for (int k = 0; k < 4; ++k) {
            // Fans four legs per side at -42, -14, 14 and 42 degrees from horizontal. The left
            // side starts at 180 and subtracts, so k = 0 gives 222, the mirror image of -42.
            float a = (side < 0 ? 180.f : 0.f) + side * (k - 1.5f) * 28;
            float ar = a * eng::kDeg2Rad;
            // Subtracting 0.6 lifts the knee, while the foot reaches further out and lower, which
            // bends the leg. For k = 3 on the right the knee is about 0.02 s below b and the foot
            // about 0.31 s.
            Vec2 knee = b + Vec2{std::cos(ar), std::sin(ar) - 0.6f} * (0.32f * s);
            Vec2 foot = b + Vec2{std::cos(ar) * 1.4f, std::sin(ar) * 1.2f + 0.1f} * (0.34f * s);
            c.Fill(Shape::Union({Shape::Line(b, knee, 0.05f * s), Shape::Line(knee, foot, 0.04f * s)}), Hex(0x15121C));
        }
    }
    // Painted after the legs to hide the point b where all eight start.
    c.Fill(Shape::Circle(b + Vec2{0, 0.1f * s}, 0.24f * s), Paint::Radial(b, 0.36f * s, {{0, Hex(0x5A5268)}, {1, Hex(0x141018)}}));
    c.Fill(Shape::Circle(b - Vec2{0, 0.14f * s}, 0.17f * s),
           Paint::Radial(b - Vec2{0.04f * s, 0.22f * s}, 0.24f * s, {{0, Hex(0x6A6278)}, {1, Hex(0x18141E)}}));
    for (int side = -1; side <= 1; side += 2) {
        Vec2 e = b + Vec2{side * 0.07f * s, -0.17f * s};
        c.Fill(Shape::Circle(e, 0.06f * s), Color::White());
        c.Fill(Shape::Circle(e + Vec2{0, 0.012f * s}, 0.032f * s), Hex(0xD0203A));
    }
    c.Fill(Shape::Ellipse(b + Vec2{-0.08f * s, 0.02f * s}, 0.07f * s, 0.04f * s, -30), Color(1, 1, 1, 0.4f));
}

// Ice shares the final return with any unlisted value.
Color ElementColour(Element e) {
    switch (e) {
        case Element::Lightning:
            return Hex(0xFFD84A);
        case Element::Fire:
            return Hex(0xF25C1A);
        case Element::Wood:
            return Hex(0x9A6230);
        case Element::Ice:
            break;
    }
    return Hex(0x6FCDF2);
}

void PaintElementIcon(Canvas& c, Element e, Vec2 m, float s) {
    // Maps icon coordinates, roughly -0.5 to 0.5 on both axes, to the canvas. It scales positions
    // only, so radii and line widths still need their own factor s.
    auto at = [&](float x, float y) { return m + Vec2{x * s, y * s}; };
    const float line = std::max(1.f, 0.045f * s);
    switch (e) {
        case Element::Lightning: {
            Shape bolt = Shape::Polygon({at(0.12f, -0.48f), at(-0.24f, 0.06f), at(-0.02f, 0.06f), at(-0.13f, 0.48f),
                                         at(0.26f, -0.1f), at(0.03f, -0.1f), at(0.16f, -0.48f)});
            // The pale halo is grown further than the dark outline, so its rim still shows after
            // the outline is painted over it.
            c.Fill(bolt.Grown(line * 1.6f), Hex(0xFFF0A0, 0.35f), Blend::Over, 1, 0.12f * s);
            c.Fill(bolt.Grown(line), Hex(0x5A2E00));
            c.Fill(bolt, Paint::Linear(at(0, -0.5f), at(0, 0.5f), {{0, Hex(0xFFFBD0)}, {0.5f, Hex(0xFFE040)}, {1, Hex(0xFFA010)}}));
            break;
        }
        case Element::Fire: {
            // k scales the flame about the icon's centre and dy then moves it down. The inner call
            // (0.55, 0.16) puts the tip at -0.10 and the bottom near 0.39, inside the outer
            // flame's -0.46 to 0.43.
            auto flame = [&](float k, float dy) {
                return Shape::Union({Shape::Circle(at(0, 0.16f * k + dy), 0.25f * k * s),
                                     Shape::Polygon({at(-0.24f * k, 0.1f * k + dy), at(-0.14f * k, -0.16f * k + dy),
                                                     at(-0.02f * k, -0.48f * k + dy), at(0.1f * k, -0.2f * k + dy),
                                                     at(0.17f * k, -0.3f * k + dy), at(0.25f * k, 0.08f * k + dy)})});
            };
            Shape outer = flame(1, 0.02f);
            c.Fill(outer.Grown(line), Hex(0x6A1400));
            c.Fill(outer, Paint::Linear(at(0, -0.5f), at(0, 0.45f), {{0, Hex(0xFFB020)}, {1, Hex(0xE8280C)}}));
            Shape inner = flame(0.55f, 0.16f);
            c.Fill(inner, Paint::Linear(at(0, -0.1f), at(0, 0.45f), {{0, Hex(0xFFF6C0)}, {1, Hex(0xFFD040)}}));
            break;
        }
        case Element::Wood: {
            Shape leaf = Shape::Ellipse(at(0.02f, -0.04f), 0.36f * s, 0.17f * s, -45);
            // The stalk goes under the leaf, which covers its upper end; the vein is drawn last to
            // stay visible.
            c.Fill(Shape::Line(at(-0.18f, 0.16f), at(-0.32f, 0.32f), line * 1.3f), Hex(0x2F5A12));
            c.Fill(leaf.Grown(line), Hex(0x1F4A10));
            c.Fill(leaf, Paint::Linear(at(-0.3f, 0.3f), at(0.3f, -0.3f), {{0, Hex(0x3E9A2A)}, {1, Hex(0xB8F070)}}));
            c.Fill(Shape::Line(at(-0.2f, 0.14f), at(0.22f, -0.24f), line * 0.8f), Hex(0x2F6A1A, 0.8f));
            break;
        }
        case Element::Ice: {
            std::vector<Shape> arms;
            // Three full lines through the centre, at 90, 150 and 210 degrees, make six arms.
            for (int i = 0; i < 3; ++i) {
                float a = (90 + i * 60) * eng::kDeg2Rad;
                Vec2 d{std::cos(a), std::sin(a)};
                arms.push_back(Shape::Line(m - d * (0.42f * s), m + d * (0.42f * s), 0.09f * s));
                for (int end = -1; end <= 1; end += 2) {
                    Vec2 base = m + d * (end * 0.26f * s);
                    for (int side = -1; side <= 1; side += 2) {
                        // Twigs lean 0.7 radians either side of the arm. At the negative end the
                        // added half turn makes them point outward too; without it they would lean
                        // back towards the centre.
                        float b = a + side * 0.7f + (end < 0 ? eng::kPi : 0);
                        arms.push_back(Shape::Line(base, base + Vec2{std::cos(b), std::sin(b)} * (0.14f * s), 0.07f * s));
                    }
                }
            }
            // Merging before growing gives one outline around the whole flake, with no dark edges
            // where the strokes cross.
            Shape flake = Shape::Union(arms);
            c.Fill(flake.Grown(line), Hex(0x1F5F8A));
            c.Fill(flake, Paint::Linear(at(0, -0.45f), at(0, 0.45f), {{0, Hex(0xFFFFFF)}, {1, Hex(0xBDEBFF)}}));
            break;
        }
    }
}

}  // namespace art::kit
