/*
 * Stores a builder for each effect name and runs it when a node of that name is created.
 * RegisterBoardEffects starts the registration, and OneShot and Loop both go through Register,
 * which differs for them only in timing and colour flags. When a template is instantiated,
 * Register's closure makes the node, attaches a Particles component, sets its timing and hands
 * both to the builder with a fresh seed. The builders keep no state: they add Parts whose delays
 * and lives form the timeline, mostly through shared helpers such as Debris, Pulse, Twinkles and
 * Shockwave. A length or period given at registration therefore has to agree with the delays and
 * lives inside the builder.
 */
#include <array>
#include <cmath>
#include <functional>
#include <string>

#include "engine/Resources.h"
#include "level/board/BubbleObj.h"
#include "scenes/effects/Effects.h"
#include "scenes/effects/EffectsKit.h"
#include "scenes/art/Art.h"
#include "scenes/art/Painter.h"

// The bubble's one-off effects and the marks that loop on it. Each one-off lasts
// as long as the game plays it; the game may end it earlier.

using eng::Color;
using eng::Ease;
using eng::Node;
using eng::Vec2;
using fx::Flash;
using fx::Part;
using fx::Particles;
using fx::Piece;

namespace {

Color Rgb(unsigned hex, float alpha = 1) { return art::Hex(hex, alpha); }

// Rgb is not constexpr, so these may be filled in only during start-up, in the order written. The
// builders read them when an effect is created, not when it is registered.
const Color kWhite = Color::White();
const Color kFire = Rgb(0xFF7A2A), kFlame = Rgb(0xFFB040), kZap = Rgb(0xFFF27A), kZapBlue = Rgb(0x9FD8FF);
const Color kIce = Rgb(0x9BE7FF), kWood = Rgb(0x8FCB4B), kLaser = Rgb(0xFF4FD8), kGold = Rgb(0xFFD54A);
const Color kSilver = Rgb(0xDCE8F4), kPink = Rgb(0xFF8FC8), kViolet = Rgb(0xB27CFF), kSmoke = Rgb(0x8A8078, 0.6f);
const Color kSand = Rgb(0xE8C070), kStone = Rgb(0xA89C90), kMetal = Rgb(0x505868);
// The elements in barrel order: lightning, fire, wood, ice.
const std::array<Color, 4> kElements = {Rgb(0xC77DFF), Rgb(0xFF7A3D), Rgb(0x7BE35A), Rgb(0x4FD1FF)};

using Build = std::function<void(Node* root, Particles& p, std::uint32_t seed)>;

// Nothing is built here. The closure is stored under the name and runs once per instance, so a
// builder may be called many times and must not rely on anything left over from an earlier run.
void Register(const std::string& name, float period, float keep, bool takeColour, Build build) {
    // Everything is captured by value because the closure outlives this call, including the string
    // that name refers to.
    eng::Resources::RegisterTemplate(name, [name, period, keep, takeColour, build](Node* parent) {
        Node* n = Node::Create(name, parent);
        auto* p = n->AddComponent<Particles>();
        p->period = period;
        p->keep = keep;
        p->takeColour = takeColour;
        // The builder runs after the component's settings are in place. Each instance draws its
        // own seed, so two bubbles popping side by side do not scatter their pieces alike.
        build(n, *p, fx::NextSeed());
        return n;
    });
}
// A one-off effect the game plays for `length` seconds.
void OneShot(const std::string& name, float length, Build build, bool takeColour = false) { Register(name, 0, length, takeColour, std::move(build)); }
// A loop has a period and a keep of 0, the reverse of a one-off. It never takes a colour from
// outside, so marks carry their own colours.
void Loop(const std::string& name, float period, Build build) { Register(name, period, 0, false, std::move(build)); }

// Falling pieces: thrown, slowed by the air, pulled down, spinning, fading at the end.
Part Debris(const std::string& sprite, Color c, float size, float life, float gravity, float delay = 0) {
    // These are starting values that callers may change afterwards, as the shards do when they
    // raise drag to 2.5. Positive gravity pulls down; a gravity of 0 leaves only the drag to slow
    // the piece. InQuart holds the alpha up for long: halfway through the life it is still 1 -
    // 0.5^4, about 0.94.
    Part p = Piece(sprite, c, size, life, delay);
    p.drag = 2;
    p.gravity = gravity;
    p.spin = 360;
    p.alpha = {1, 0, Ease::InQuart};
    return p;
}

// A light that fades in and out again around `peak`, `life` long in all.
void Pulse(Particles& p, Part base, float peakAlpha, float life, float delay = 0) {
    // The light is made of two parts, one for each half, because an alpha curve runs one way only.
    // The base's own life, delay and alpha are overwritten. With a life of 0.9 and a peak of 0.6,
    // the first part rises from 0 to 0.6 until 0.45 s, and the second falls back to 0 by 0.9 s.
    Part in = base, out = base;
    in.life = life * 0.5f;
    in.delay = delay;
    in.alpha = {0, peakAlpha, Ease::OutSine};
    out.life = life * 0.5f;
    out.delay = delay + life * 0.5f;
    out.alpha = {peakAlpha, 0, Ease::InSine};
    // A growing light must be split at its middle size, or each half would run the whole range and
    // the size would jump at the peak. For 0.6 to 1.2 the halves run 0.6 to 0.9 and 0.9 to 1.2.
    // The curve becomes linear whatever the base had, so the growth keeps its speed across the
    // join.
    if (base.scale.from != base.scale.to) {
        const float mid = (base.scale.from + base.scale.to) * 0.5f;
        in.scale = {base.scale.from, mid, Ease::Linear};
        out.scale = {mid, base.scale.to, Ease::Linear};
    }
    p.Add(in);
    p.Add(out);
}

// Twinkles scattered over a disc of `radius`, each at its own moment within `span` seconds.
void Twinkles(Particles& p, int n, Color c, float size, float radius, float span, std::uint32_t seed, float delay = 0) {
    for (int i = 0; i < n; ++i) {
        // Indices start at 100 to stay clear of those the builders draw directly from the same
        // seed, the highest of which is 99 in FourSweep. Two calls with the same seed choose the
        // same angles, so pass another seed where the patterns must differ.
        const auto k = static_cast<std::uint32_t>(100 + i * 3);
        // The size varies from 0.7 to 1.3 times the one asked for. The last twinkle can end at
        // delay + span + 0.35, which has to fit the effect: ThreeSweepAfter needs up to 1.55 s of
        // its 1.667.
        Part t = Piece("Art/fx/spark", c, size * (0.7f + 0.6f * fx::Scatter(seed, k)), 0.35f, delay + span * fx::Scatter(seed, k + 1));
        // The square root spreads the twinkles evenly over the area. A draw of 0.25 lands at half
        // the radius, so a quarter of them fall in the inner half, which holds a quarter of the
        // disc. Without it they would crowd the centre.
        const float a = 360 * fx::Scatter(seed, k + 2) * eng::kDeg2Rad, r = radius * std::sqrt(fx::Scatter(seed, k + 3));
        t.at = {std::cos(a) * r, std::sin(a) * r};
        t.scale = {0.2f, 1, Ease::OutBack};
        t.alpha = {1, 0, Ease::InCubic};
        t.spin = 90;
        p.Add(t);
    }
}

// A bubble bursting: a flash, its skin flying apart in shards and drops.
void Burst(Particles& p, std::uint32_t seed, Color c, bool tinted, float scale = 1, float delay = 0) {
    // Scale multiplies sizes, speeds and radii but not lives, so a larger burst takes no longer.
    // Without a delay the longest part is the shard at 0.5 s, inside the 0.6 s of fx_pop.
    Part ring = Flash("Art/fx/ring", c, 0.72f * scale, 0.6f, 1.4f, 0.3f, delay);
    ring.tinted = tinted;
    p.Add(ring);
    Part glow = Flash("Art/fx/glow", c, 0.9f * scale, 0.5f, 1.1f, 0.22f, delay);
    glow.colour.a = 0.85f;
    glow.tinted = tinted;
    p.Add(glow);
    Part shard = Debris("Art/fx/shard", c, 0.2f * scale, 0.5f, 3.5f, delay);
    shard.drag = 2.5f;
    shard.tinted = tinted;
    shard.scale = {1, 0.6f};
    fx::Spray(p, 8, shard, 2.6f * scale, 0.8f, seed, 0.2f * scale);
    Part drop = Debris("Art/fx/droplet", c, 0.11f * scale, 0.45f, 4, delay);
    drop.tinted = tinted;
    // The shifted seed keeps the drops from repeating the shards' pattern.
    fx::Spray(p, 5, drop, 1.7f * scale, 0.6f, seed + 7, 0.15f * scale, 20);
    // Twinkles have no tinted flag, so they stay white whatever colour the burst takes.
    Twinkles(p, 3, kWhite, 0.28f * scale, 0.3f * scale, 0.1f, seed, delay + 0.04f);
}

// An expanding band of light, and a second one a little later.
void Shockwave(Particles& p, Color c, float to, float life, float delay = 0) {
    // One call adds one ring. For a second wave, call again with a delay, as Fire does. The size
    // is 1, so `to` is directly the scale the ring ends at.
    Part ring = Flash("Art/fx/ring", c, 1, 0.3f, to, life, delay);
    ring.scale.ease = Ease::OutCubic;
    p.Add(ring);
}

// Rays turning slowly about the origin.
void Rays(Particles& p, int n, Color c, float radius, float width, float length, float life, float peak, float orbit, float delay = 0) {
    // Each ray becomes two parts through Pulse, so 12 rays cost 24. With n at 0 the loop does not
    // run and the division by n is never reached.
    for (int i = 0; i < n; ++i) {
        Part ray = Piece("Art/fx/ray", c, width, life, delay);
        const float deg = i * 360.f / n;
        ray.at = Vec2{std::cos(deg * eng::kDeg2Rad), std::sin(deg * eng::kDeg2Rad)} * radius;
        // The sprite lies along the vertical at angle 0, so 90 is taken off to point it outwards:
        // the ray at the top, 90 degrees, needs no turn. Laser aims its beams the same way.
        ray.angle = deg - 90;
        // The piece is sized by its width, so the wanted length is turned into a vertical stretch.
        // For width 0.7 and length 4.2, 0.7 * 200 / 28 is 5 and the stretch 4.2 / 5 = 0.84. The
        // width must not be 0.
        ray.stretch = {1, length / (width * 200 / 28)};
        ray.orbit = orbit;
        Pulse(p, ray, peak, life, delay);
    }
}

// ---- Power effects ---------------------------------------------------------------------------

void Fire(Particles& p, std::uint32_t seed) {
    p.Add(Flash("Art/fx/glow", kFire, 1.4f, 0.4f, 1.5f, 0.5f));
    Shockwave(p, kFlame, 2.2f, 0.5f);
    Shockwave(p, kFire, 3.0f, 0.6f, 0.2f);  // the second ring follows 0.2 s behind
    // The fire spreads outwards: 6 flames at radius 0.64, then 12 at 1.28. The delay grows by 0.12
    // s per ring, with up to 0.1 s of scatter, so the outer flames light between 0.24 and 0.34 s.
    for (int ring = 1; ring <= 2; ++ring) {
        const int n = ring * 6;
        for (int i = 0; i < n; ++i) {
            // The half step is multiplied by the ring number. The inner ring starts at 0.5 * 60 =
            // 30 degrees, and the outer at 1 * 30 = 30 degrees, then goes on every 30.
            const float deg = (i + 0.5f * ring) * 360.f / n;
            Part f = Piece("Art/fx/flame", kWhite, 0.46f, 0.75f, 0.12f * ring + 0.1f * fx::Scatter(seed, i));
            f.at = Vec2{std::cos(deg * eng::kDeg2Rad), std::sin(deg * eng::kDeg2Rad)} * (0.64f * ring);
            f.velocity = {0, 0.7f};
            f.scale = {0.3f, 1.1f, Ease::OutBack};
            f.alpha = {1, 0, Ease::InQuad};
            p.Add(f);
        }
    }
    Part ember = Piece("Art/fx/dot", kFlame, 0.1f, 0.9f, 0.1f);
    // Negative gravity lifts the embers instead of dropping them.
    ember.gravity = -1.2f;
    ember.drag = 1.5f;
    fx::Spray(p, 10, ember, 2.2f, 0.8f, seed, 0.3f);
    // The smoke waits until 0.75 s, when the flames are fading, and is gone at 1.35 s, within the
    // effect's 1.52 s.
    Part smoke = Piece("Art/fx/smoke", kSmoke, 0.6f, 0.6f, 0.75f);
    smoke.velocity = {0, 0.5f};
    smoke.scale = {0.6f, 1.6f};
    smoke.alpha = {0.8f, 0, Ease::InQuad};
    fx::Spray(p, 6, smoke, 0.4f, 0.1f, seed + 3, 0.9f);
}

void Lightning(Particles& p, std::uint32_t seed) {
    // The bolt crackles along the row: its three shapes take turns, then it fades.
    struct Flicker {
        // The variant picks the sprite bolt1, bolt2 or bolt3. A flip of -1 mirrors it vertically,
        // so that shape 1 looks different when it comes back.
        int variant;
        float delay, life, flip;
    };
    // The whole row lights up first, so that it reads as struck even between flickers.
    Part band = Flash("Art/fx/glow", kZapBlue, 1, 1, 1, 0.7f);
    band.stretch = {7.4f, 1.0f};
    band.alpha = {0.85f, 0, Ease::InQuad};
    p.Add(band);
    // Each flicker starts 0.02 s before the one before it ends (0 to 0.12, 0.1 to 0.24, 0.22 to
    // 0.36 and so on), so the row has no dark gap. The last ends at 0.73 s, just inside the
    // effect's 0.733. The first entry must name Flicker, as the list's type is deduced from it.
    for (const Flicker f : {Flicker{1, 0, 0.12f, 1}, {2, 0.1f, 0.14f, 1}, {3, 0.22f, 0.14f, -1}, {1, 0.34f, 0.14f, -1}, {2, 0.46f, 0.27f, 1}}) {
        const std::string sprite = "Art/fx/bolt" + std::to_string(f.variant);
        // Only the last flicker, which starts at 0.46 s, fades to nothing. The others stop at 0.7
        // alpha, and that hard cut to the next shape makes the crackle.
        const fx::Curve fade{1, f.delay > 0.4f ? 0.f : 0.7f, Ease::InQuad};
        // A blue halo under a white-hot core: white alone is lost against pale bubbles.
        Part halo = Piece(sprite, kZapBlue, 7.2f, f.life, f.delay);
        // The halo carries the same flip as the bolt. Without it the two outlines would part in
        // the mirrored flickers.
        halo.stretch = {1, 1.7f * f.flip};
        halo.alpha = fade;
        p.Add(halo);
        Part bolt = Piece(sprite, Rgb(0xFFFBE0), 7.2f, f.life, f.delay);
        bolt.stretch = {1, f.flip};
        bolt.alpha = fade;
        p.Add(bolt);
    }
    // Eleven sparks in steps of 0.64 run from -3.2 to 3.2, centred on the struck bubble. The 0.03
    // s step makes them light up from left to right.
    for (int i = 0; i < 11; ++i) {
        Part s = Piece("Art/fx/spark", kZap, 0.5f, 0.3f, 0.03f * i + 0.1f * fx::Scatter(seed, i));
        s.at = {-3.2f + 0.64f * i, 0};
        s.scale = {0.3f, 1.2f, Ease::OutQuad};
        p.Add(s);
    }
}

void Ice(Particles& p, std::uint32_t seed) {
    p.Add(Flash("Art/fx/glow", kIce, 1.4f, 0.4f, 1.5f, 0.5f));
    Shockwave(p, kIce, 2.2f, 0.6f);
    for (int i = 0; i < 6; ++i) {
        const float deg = i * 60.f + 30;
        Part flake = Piece("Art/fx/snow", kWhite, 0.36f, 1.2f, 0.1f + 0.2f * fx::Scatter(seed, i));
        // One direction serves both place and velocity, so each flake drifts straight away from
        // the centre.
        const Vec2 dir{std::cos(deg * eng::kDeg2Rad), std::sin(deg * eng::kDeg2Rad)};
        flake.at = dir * 0.64f;
        flake.velocity = dir * 0.25f;
        flake.spin = 90;
        flake.scale = {0.3f, 1, Ease::OutBack};
        flake.alpha = {1, 0, Ease::InCubic};
        p.Add(flake);
    }
    // The neighbours freeze and shatter 0.7 s in.
    fx::Spray(p, 10, Debris("Art/fx/ice", kWhite, 0.22f, 0.7f, 4.5f, 0.62f), 2.2f, 0.7f, seed, 0.5f);
    Twinkles(p, 6, kWhite, 0.3f, 1.1f, 0.9f, seed, 0.2f);
}

void Wood(Particles& p, std::uint32_t seed) {
    Shockwave(p, kWood, 1.8f, 0.5f);
    // Leaves rush up the five rows above.
    for (int i = 0; i < 14; ++i) {
        // Each leaf takes three draws of its own for delay, sideways place and sideways speed,
        // hence the step of 3. The climb speed is drawn separately, from 2.8 to 4.2.
        Part leaf = Piece("Art/fx/leaf", kWhite, 0.3f, 1.0f, 0.5f * fx::Scatter(seed, i * 3));
        leaf.at = {0.8f * (fx::Scatter(seed, i * 3 + 1) - 0.5f), 0};
        leaf.velocity = {1.2f * (fx::Scatter(seed, i * 3 + 2) - 0.5f), 2.8f + 1.4f * fx::Scatter(seed, i)};
        leaf.drag = 0.6f;
        leaf.gravity = 1;
        leaf.spin = i % 2 ? 220.f : -220.f;
        leaf.alpha = {1, 0, Ease::InCubic};
        p.Add(leaf);
    }
    // The streak is centred at 1.6 and stretched to 3.6, so it reaches from about -0.2 to 3.4:
    // almost all of it lies above the bubble, where the leaves go.
    Part streak = Flash("Art/fx/glow", kWood, 1, 1, 1, 0.7f);
    streak.at = {0, 1.6f};
    streak.stretch = {0.8f, 3.6f};
    streak.colour.a = 0.5f;
    p.Add(streak);
    fx::Spray(p, 8, Debris("Art/fx/chip", kWhite, 0.18f, 0.6f, 5), 2, 0.6f, seed + 5, 0.25f);
}

void Laser(Particles& p, std::uint32_t seed) {
    p.Add(Flash("Art/fx/glow", kLaser, 1.6f, 0.3f, 1.4f, 0.3f));
    Shockwave(p, kLaser, 2, 0.4f);
    for (int i = 0; i < 6; ++i) {
        const float deg = i * 60.f;
        for (int k = 0; k < 2; ++k) {
            // Two beams fire along each of the six directions. The coloured one runs from 0.05 to
            // 0.4 s and the white one from 0.3 to 0.65 s, so they overlap by 0.1 s and read as one
            // continued shot.
            Part beam = Piece("Art/fx/beam", k ? kWhite : kLaser, 0.32f, 0.35f, 0.05f + 0.25f * k);
            beam.at = Vec2{std::cos(deg * eng::kDeg2Rad), std::sin(deg * eng::kDeg2Rad)} * 0.64f;
            beam.angle = deg - 90;
            beam.stretch = {1, 0.9f};
            beam.scale = {0.2f, 1.2f, Ease::OutQuad};
            beam.alpha = {1, 0, Ease::InQuad};
            p.Add(beam);
        }
    }
    fx::Spray(p, 10, Debris("Art/fx/spark", kPink, 0.24f, 0.5f, 0), 3, 1, seed, 0.3f);
    Twinkles(p, 5, kWhite, 0.3f, 1, 0.6f, seed, 0.3f);
}

void Bomb(Particles& p, std::uint32_t seed) {
    p.Add(Flash("Art/fx/glow", kWhite, 1.6f, 0.3f, 1.5f, 0.2f));
    p.Add(Flash("Art/fx/glow", kFire, 1.9f, 0.4f, 1.2f, 0.45f, 0.03f));
    Shockwave(p, kFlame, 2.6f, 0.35f);
    // The three sprays use seed, seed + 1 and seed + 2, so smoke, embers and fragments do not fly
    // along the same paths. Every part of the bomb is over by 0.55 s, within its 0.6.
    Part smoke = Piece("Art/fx/smoke", kSmoke, 0.6f, 0.55f);
    smoke.drag = 2;
    smoke.scale = {0.6f, 1.3f};
    smoke.alpha = {0.9f, 0, Ease::InQuad};
    fx::Spray(p, 8, smoke, 1.5f, 0.4f, seed, 0.3f);
    Part ember = Debris("Art/fx/dot", kFlame, 0.12f, 0.5f, 2);
    fx::Spray(p, 10, ember, 3.5f, 1, seed + 1, 0.2f);
    fx::Spray(p, 6, Debris("Art/fx/rock", kMetal, 0.2f, 0.55f, 6), 3, 0.8f, seed + 2, 0.2f);
}

// ---- Sweeps of three and four powers -----------------------------------------------------------

void ThreeSweepBackground(Particles& p, std::uint32_t seed) {
    Part wash = Piece("Art/fx/glow", kGold, 8, 2.6f);
    wash.stretch = {1, 1.5f};
    Pulse(p, wash, 0.45f, 2.6f);
    Rays(p, 12, Rgb(0xFFF0A0), 2.4f, 0.7f, 4.2f, 2.5f, 0.45f, 25, 0.1f);
    for (int i = 0; i < 14; ++i) {
        // Sparks start over the first 1.3 s and live 1.2, so the last is gone by 2.5 s of the
        // 2.67. The index offsets of 50 and 80 keep the three draws apart for all 14 sparks.
        Part s = Piece("Art/fx/spark", kGold, 0.3f, 1.2f, 1.3f * fx::Scatter(seed, i));
        // Places run from -3.2 to 3.2 across and from -1.2 to 2.8 in height; the 0.3 in place of
        // 0.5 shifts the field upwards, which leaves room to fall.
        s.at = {6.4f * (fx::Scatter(seed, i + 50) - 0.5f), 4 * (fx::Scatter(seed, i + 80) - 0.3f)};
        s.velocity = {0, -0.8f};
        s.spin = 120;
        s.alpha = {1, 0, Ease::InQuad};
        p.Add(s);
    }
}

void ThreeSweepCentre(Particles& p, std::uint32_t seed) {
    p.Add(Flash("Art/fx/glow", kGold, 1.8f, 0.4f, 1.6f, 0.6f));
    Shockwave(p, kGold, 3, 0.6f);
    Shockwave(p, kWhite, 2, 0.5f, 0.25f);
    Rays(p, 8, kGold, 0.7f, 0.35f, 1.4f, 1.3f, 0.9f, 60, 0.1f);
    fx::Spray(p, 12, Debris("Art/fx/spark", kGold, 0.26f, 0.7f, 0), 2.6f, 0.8f, seed, 0.3f);
}

void ThreeSweepAfter(Particles& p, std::uint32_t seed) {
    Pulse(p, Piece("Art/fx/glow", kGold, 1.4f, 1.4f), 0.8f, 1.4f);
    Shockwave(p, kGold, 1.8f, 0.5f);
    Twinkles(p, 10, kGold, 0.3f, 0.8f, 1.2f, seed);
}

// A target of a sweep: it glows in the sweep's colour, then bursts. A sweep
// starts a hundred of these in one frame, so each is a few parts: the crowd
// makes the spectacle, not the detail of one burst.
void SweepTarget(Particles& p, std::uint32_t seed, Color c, bool tinted = false) {
    Part glow = Piece("Art/fx/glow", c, 1, 0.9f);
    glow.scale = {0.6f, 1.2f};
    glow.tinted = tinted;
    Pulse(p, glow, 0.9f, 0.9f);
    // The burst begins 0.05 s before the glow has died at 0.9 s, so the target does not go dark
    // between the two. Ring, flash, shards and twinkle all count from this moment.
    constexpr float kBurstAt = 0.85f;
    Part ring = Flash("Art/fx/ring", c, 0.65f, 0.6f, 1.5f, 0.3f, kBurstAt);
    ring.tinted = tinted;
    p.Add(ring);
    // This flash is left untinted so that the burst has a white heart in any colour.
    p.Add(Flash("Art/fx/glow", kWhite, 0.8f, 0.5f, 1.2f, 0.22f, kBurstAt));
    Part shard = Debris("Art/fx/shard", c, 0.18f, 0.5f, 3.5f, kBurstAt);
    shard.tinted = tinted;
    shard.drag = 2.5f;
    shard.scale = {1, 0.6f};
    fx::Spray(p, 4, shard, 2.4f, 0.8f, seed, 0.18f);
    Twinkles(p, 1, kWhite, 0.3f, 0.25f, 0.1f, seed, kBurstAt + 0.04f);
}

void FourSweep(Particles& p, std::uint32_t seed) {
    p.Add(Flash("Art/fx/glow", kWhite, 3, 0.3f, 2, 0.6f));
    // Waves start every 0.4 s. There are five for four colours, so the modulo gives the last one
    // the first colour again; it starts at 1.6 s and ends at 2.5.
    for (int wave = 0; wave < 5; ++wave)
        Shockwave(p, kElements[static_cast<std::size_t>(wave % 4)], 9, 0.9f, 0.4f * wave);
    // Glitter rains over the board while the rows clear from the bottom up.
    for (int i = 0; i < 30; ++i) {
        // The latest spark starts at 5.1 s and ends at 6.7, inside the effect's 7. The draws use
        // indices 0 to 29, 40 to 69 and 70 to 99, so a count above 30 would make the last two
        // ranges overlap.
        Part s = Piece("Art/fx/spark", kElements[static_cast<std::size_t>(i % 4)], 0.3f, 1.6f, 0.5f + 4.6f * fx::Scatter(seed, i));
        s.at = {6.6f * (fx::Scatter(seed, i + 40) - 0.5f), 3 + 2 * fx::Scatter(seed, i + 70)};
        s.velocity = {0, -3};
        s.spin = 200;
        s.alpha = {1, 0, Ease::InQuad};
        p.Add(s);
    }
}

void FourSweepBackground(Particles& p, std::uint32_t) {
    Part wash = Piece("Art/fx/glow", kWhite, 8, 2.9f);
    wash.stretch = {1, 1.6f};
    Pulse(p, wash, 0.4f, 2.9f);
    // The sets follow each other by 0.05 s; the last starts at 0.15 and ends at 2.95, just inside
    // the 3 s registered for this effect.
    for (int k = 0; k < 4; ++k) Rays(p, 4, kElements[static_cast<std::size_t>(k)], 2.6f, 0.8f, 4.6f, 2.8f, 0.45f, 30, 0.05f * k);
}

// ---- Obstacles breaking ---------------------------------------------------------------------------

void Shatter(Particles& p, std::uint32_t seed, const std::string& piece, Color c, float gravity, Color ring) {
    // The pieces and the ring have separate colours because a sprite with colours of its own is
    // passed white, while the ring still needs the material's colour. The spikes reuse the rock
    // sprite and darken it with kMetal.
    Shockwave(p, ring, 1.4f, 0.35f);
    fx::Spray(p, 10, Debris(piece, c, 0.22f, 0.65f, gravity), 2.4f, 0.8f, seed, 0.15f, 0);
    Twinkles(p, 2, kWhite, 0.26f, 0.25f, 0.1f, seed);
}

// Strong drag stops the puffs early while they go on swelling to 1.4. The life is a parameter
// because the callers differ in length: 0.45 s for an effect of 0.5, 0.8 s for one of 0.933.
void DustPuffs(Particles& p, std::uint32_t seed, Color c, int n, float life) {
    Part puff = Piece("Art/fx/smoke", c, 0.5f, life);
    puff.drag = 3;
    puff.scale = {0.5f, 1.4f};
    puff.alpha = {0.9f, 0, Ease::InQuad};
    fx::Spray(p, n, puff, 1.2f, 0.3f, seed, 0.15f);
}

// A colour's paint splashing: drops of paint flying out of a splat.
void Paint(Particles& p, std::uint32_t seed, Color c, float scale) {
    Shockwave(p, c, 1.3f * scale, 0.4f);
    p.Add(Flash("Art/fx/glow", c, 0.9f * scale, 0.6f, 1.2f, 0.4f));
    // The count is cut down to a whole number: scale 1.2 gives 9 drops and 0.8 gives 6. Size and
    // life of the drops do not scale, only their number and speed.
    fx::Spray(p, static_cast<int>(8 * scale), Debris("Art/fx/droplet", c, 0.14f, 0.7f, 4), 2 * scale, 0.6f, seed, 0.15f);
}

// Stars and gold rising as an elf leaves its bubble.
void ElfLeaves(Particles& p, std::uint32_t seed, float scale) {
    p.Add(Flash("Art/fx/glow", kGold, 1.4f * scale, 0.4f, 1.4f, 0.6f));
    Shockwave(p, Rgb(0xFFF0A0), 1.8f * scale, 0.5f);
    Part star = Piece("Art/fx/spark", kGold, 0.3f * scale, 1.1f);
    star.drag = 2;
    star.gravity = -0.8f;
    star.spin = 180;
    star.alpha = {1, 0, Ease::InCubic};
    // The large elf's scale of 1.6 gives 19 stars (19.2 cut down), the small one's gives 12. Their
    // negative gravity makes them drift upwards once drag has slowed the throw.
    fx::Spray(p, static_cast<int>(12 * scale), star, 2.2f * scale, 0.6f, seed, 0.2f);
    Twinkles(p, 5, kWhite, 0.3f, 0.6f * scale, 0.9f, seed, 0.2f);
}

// ---- Registration ---------------------------------------------------------------------------------

void RegisterOneShots() {
    using B = BubbleObj;
    // The colour needs both flags: tinted on the parts that should take it, and takeColour on the
    // component. Keep the two in step when adding a coloured effect.
    OneShot(B::fx_pop, 0.6f, [](Node*, Particles& p, std::uint32_t s) { Burst(p, s, kWhite, true); }, true);
    OneShot(B::fx_end_pop_boom, 1.0f, [](Node*, Particles& p, std::uint32_t s) {
        Burst(p, s, kWhite, true);
        Twinkles(p, 4, kGold, 0.32f, 0.45f, 0.3f, s, 0.05f);
    }, true);
    OneShot(B::fx_muqiu_remove, 0.733f, [](Node*, Particles& p, std::uint32_t s) {
        Burst(p, s, kWhite, true);
        fx::Spray(p, 4, Debris("Art/fx/leaf", kWhite, 0.26f, 0.6f, 2), 1.6f, 0.5f, s + 9, 0.2f, 30, 120);
    }, true);
    OneShot(B::fx_fire_remove, 1.52f, [](Node*, Particles& p, std::uint32_t s) { Fire(p, s); });
    OneShot(B::fx_zap_remove, 0.733f, [](Node*, Particles& p, std::uint32_t s) { Lightning(p, s); });
    OneShot(B::fx_ice_remove, 1.44f, [](Node*, Particles& p, std::uint32_t s) { Ice(p, s); });
    OneShot(B::fx_wood_remove, 1.2f, [](Node*, Particles& p, std::uint32_t s) { Wood(p, s); });
    OneShot(B::fx_fire_removejiguang, 1.16f, [](Node*, Particles& p, std::uint32_t s) { Laser(p, s); });
    OneShot(B::fx_bomb_remove, 0.6f, [](Node*, Particles& p, std::uint32_t s) { Bomb(p, s); });

    OneShot(B::fx_3skill_bg, 2.67f, [](Node*, Particles& p, std::uint32_t s) { ThreeSweepBackground(p, s); });
    OneShot(B::fx_3skill_remove, 1.567f, [](Node*, Particles& p, std::uint32_t s) { ThreeSweepCentre(p, s); });
    OneShot(B::fx_3skill_remove2, 1.667f, [](Node*, Particles& p, std::uint32_t s) { ThreeSweepAfter(p, s); });
    OneShot(B::fx_3skill_ball, 1.3f, [](Node*, Particles& p, std::uint32_t s) { SweepTarget(p, s, kGold); });
    OneShot(B::fx_4skill_remove, 7.0f, [](Node*, Particles& p, std::uint32_t s) { FourSweep(p, s); });
    OneShot(B::fx_4skill_bg, 3.0f, [](Node*, Particles& p, std::uint32_t s) { FourSweepBackground(p, s); });
    // Each bubble of the four-power sweep lights up in its own colour before it bursts.
    OneShot(B::fx_4skill_ball, 1.3f, [](Node*, Particles& p, std::uint32_t s) { SweepTarget(p, s, Rgb(0xFFF6D0), true); }, true);
    OneShot(B::fx_4skill_remove2, 1.0f, [](Node*, Particles& p, std::uint32_t) {
        Part wash = Piece("Art/fx/glow", kWhite, 8, 1);
        wash.stretch = {1, 1.6f};
        Pulse(p, wash, 0.5f, 1);
    });

    OneShot(B::fx_bianse, 1.0f, [](Node*, Particles& p, std::uint32_t s) {
        Shockwave(p, kWhite, 1.3f, 0.45f);
        for (int i = 0; i < 6; ++i) {
            Part t = Piece("Art/fx/spark", i % 2 ? kGold : kWhite, 0.22f, 0.8f, 0.05f * i);
            const float deg = i * 60.f;
            t.at = Vec2{std::cos(deg * eng::kDeg2Rad), std::sin(deg * eng::kDeg2Rad)} * 0.4f;
            t.orbit = 300;
            t.alpha = {1, 0, Ease::InQuad};
            p.Add(t);
        }
        Twinkles(p, 2, kWhite, 0.3f, 0.3f, 0.4f, s);
    });
    OneShot(B::fx_prop4, 1.5f, [](Node*, Particles& p, std::uint32_t s) {
        p.Add(Flash("Art/fx/glow", kFire, 1.2f, 0.4f, 1.4f, 0.6f));
        Shockwave(p, kFlame, 1.6f, 0.5f);
        fx::Spray(p, 10, Debris("Art/fx/spark", kFlame, 0.24f, 0.8f, 1), 2, 0.5f, s, 0.2f);
    });
    OneShot(B::fx_prop5, 1.5f, [](Node*, Particles& p, std::uint32_t s) {
        Part slash = Piece("Art/fx/beam", Rgb(0xBFE4FF), 0.34f, 0.45f);
        slash.angle = -45;
        slash.scale = {0.1f, 1.3f, Ease::OutCubic};
        slash.alpha = {1, 0, Ease::InQuad};
        p.Add(slash);
        Shockwave(p, kSilver, 1.5f, 0.5f, 0.1f);
        Twinkles(p, 8, kWhite, 0.3f, 0.6f, 0.9f, s, 0.1f);
    });
    OneShot(B::fx_prop6, 1.5f, [](Node*, Particles& p, std::uint32_t s) {
        Shockwave(p, kPink, 1.6f, 0.5f);
        Part star = Debris("Art/fx/spark", kPink, 0.3f, 1, 0.5f);
        fx::Spray(p, 10, star, 1.8f, 0.5f, s, 0.2f);
        Twinkles(p, 6, kGold, 0.28f, 0.6f, 0.9f, s, 0.2f);
    });
    OneShot(B::fx_mfjl_remove, 3.0f, [](Node*, Particles& p, std::uint32_t s) {
        Pulse(p, Piece("Art/fx/glow", kPink, 1.5f, 1.2f), 0.8f, 1.2f);
        // Sparks start 0.1 s apart, so the last begins at 1.5 s and ends at 2.9 of the 3. The step
        // of 67 degrees puts neighbours far apart and does not repeat an angle within the 16.
        for (int i = 0; i < 16; ++i) {
            Part t = Piece("Art/fx/spark", i % 3 ? kPink : kGold, 0.28f, 1.4f, 0.1f * i);
            const float deg = i * 67.f;
            t.at = Vec2{std::cos(deg * eng::kDeg2Rad), std::sin(deg * eng::kDeg2Rad)} * 0.35f;
            t.velocity = {0, 0.7f};
            t.orbit = 200;
            t.alpha = {1, 0, Ease::InQuad};
            p.Add(t);
        }
        Twinkles(p, 6, kWhite, 0.3f, 0.8f, 2, s, 0.5f);
    });
    OneShot(B::fx_bing_remove, 0.867f, [](Node*, Particles& p, std::uint32_t s) {
        Shatter(p, s, "Art/fx/ice", kWhite, 5, kIce);
        fx::Spray(p, 3, Debris("Art/fx/snow", kWhite, 0.26f, 0.8f, 1), 1, 0.3f, s + 4, 0.1f);
    });
    OneShot(B::fx_kongqi_remove, 0.5f, [](Node*, Particles& p, std::uint32_t s) {
        Shockwave(p, Rgb(0xEAF6FF, 0.8f), 1.3f, 0.35f);
        DustPuffs(p, s, Rgb(0xFFFFFF, 0.7f), 6, 0.45f);
    });
    OneShot(B::fx_shitou_remove, 0.933f, [](Node*, Particles& p, std::uint32_t s) {
        Shatter(p, s, "Art/fx/rock", kWhite, 7, kStone);
        DustPuffs(p, s + 1, Rgb(0xC8B89A, 0.7f), 5, 0.8f);
    });
    OneShot(B::fx_guadian_remove, 1.0f, [](Node*, Particles& p, std::uint32_t s) {
        Shatter(p, s, "Art/fx/gold", kWhite, 5, kGold);
        Twinkles(p, 4, kGold, 0.3f, 0.4f, 0.5f, s, 0.1f);
    });
    OneShot(B::fx_tieci, 0.93f, [](Node*, Particles& p, std::uint32_t s) {
        p.Add(Flash("Art/fx/spark", kWhite, 0.8f, 0.3f, 1.2f, 0.25f));
        Shatter(p, s, "Art/fx/rock", kMetal, 6, kSilver);
    });
    OneShot(B::fx_bigElf_remove, 1.5f, [](Node*, Particles& p, std::uint32_t s) { ElfLeaves(p, s, 1.6f); });
    OneShot(B::fx_elfin_remove, 1.5f, [](Node*, Particles& p, std::uint32_t s) { ElfLeaves(p, s, 1); });

    // Covers breaking.
    OneShot(B::fx_suo_1_remove, 1.0f, [](Node*, Particles& p, std::uint32_t s) {
        p.Add(Flash("Art/fx/glow", kGold, 0.9f, 0.4f, 1.3f, 0.3f));
        // Shackle and body start at the same place and size, then part: one up to the left, the
        // other to the right, spinning opposite ways. At gravity 6 the shackle turns over after
        // about 2.2 / 6 = 0.37 s, ignoring drag.
        Part shackle = Piece("Art/fx/shackle", kWhite, 0.48f, 0.8f);
        shackle.velocity = {-0.9f, 2.2f};
        shackle.gravity = 6;
        shackle.spin = -300;
        shackle.alpha = {1, 0, Ease::InQuart};
        p.Add(shackle);
        Part body = Piece("Art/fx/lock", kWhite, 0.48f, 0.8f);
        body.velocity = {0.5f, 0.8f};
        body.gravity = 6;
        body.spin = 120;
        body.alpha = {1, 0, Ease::InQuart};
        p.Add(body);
        fx::Spray(p, 6, Debris("Art/fx/gold", kWhite, 0.14f, 0.6f, 5), 2, 0.6f, s, 0.1f);
        Twinkles(p, 3, kWhite, 0.3f, 0.3f, 0.2f, s);
    });
    OneShot(B::fx_suo_2_remove, 1.0f, [](Node*, Particles& p, std::uint32_t s) {
        p.Add(Flash("Art/fx/glow", kSilver, 0.9f, 0.4f, 1.3f, 0.3f));  // where the chain snapped
        Shockwave(p, kSilver, 1.3f, 0.35f);
        fx::Spray(p, 8, Debris("Art/fx/link", kWhite, 0.24f, 0.8f, 5), 2.2f, 0.6f, s, 0.2f);
    });
    OneShot(B::fx_cloud_remove, 0.876f, [](Node*, Particles& p, std::uint32_t s) {
        // The cloud starts at scale 1, not below it, so that it swells from a full shape and the
        // puffs seem to come out of it.
        Part cloud = Flash("Art/fx/cloud", kWhite, 0.84f, 1, 1.4f, 0.35f);
        p.Add(cloud);
        Part puff = Piece("Art/fx/puff", kWhite, 0.4f, 0.8f);
        puff.drag = 2.5f;
        puff.scale = {0.7f, 1.2f};
        puff.alpha = {1, 0, Ease::InQuad};
        fx::Spray(p, 7, puff, 1.6f, 0.4f, s, 0.25f);
    });
    OneShot(B::fx_ganran_remove, 1.0f, [](Node*, Particles& p, std::uint32_t s) {
        p.Add(Flash("Art/fx/web", kWhite, 0.84f, 1, 1.3f, 0.4f));
        fx::Spray(p, 12, Debris("Art/fx/dot", kWhite, 0.09f, 0.9f, 1), 1.4f, 0.5f, s, 0.3f);
    });
    OneShot(B::fx_dost_remove, 0.8f, [](Node*, Particles& p, std::uint32_t s) {
        Shockwave(p, kSand, 1.3f, 0.4f);
        fx::Spray(p, 10, Debris("Art/fx/mote", kWhite, 0.18f, 0.7f, 1.5f), 1.8f, 0.6f, s, 0.1f);
        DustPuffs(p, s + 2, Rgb(0xE8D0A0, 0.7f), 4, 0.6f);
    });
    OneShot(B::fx_mofajian_remove, 1.0f, [](Node*, Particles& p, std::uint32_t s) {
        // The two slashes cross at right angles, the second 0.1 s after the first. The pieces fly
        // from the start, without waiting for it.
        for (int k = 0; k < 2; ++k) {
            Part slash = Piece("Art/fx/beam", k ? kWhite : Rgb(0x8FC8FF), 0.34f, 0.4f, 0.1f * k);
            slash.angle = k ? 45.f : -45.f;
            slash.scale = {0.1f, 1.4f, Ease::OutCubic};
            slash.alpha = {1, 0, Ease::InQuad};
            p.Add(slash);
        }
        Shatter(p, s, "Art/fx/shard", Rgb(0xBFE4FF), 4, kSilver);
    });
    OneShot(B::fx_suiji, 1.0f, [](Node*, Particles& p, std::uint32_t s) {
        Shockwave(p, kViolet, 1.4f, 0.45f);
        Twinkles(p, 8, kViolet, 0.3f, 0.5f, 0.6f, s);
    });
    for (int colour = 1; colour <= 5; ++colour) {
        // Colours count from 1 and the name arrays from 0, hence colour - 1. The colour is looked
        // up at registration and copied into both closures, since the loop variable is gone when
        // they run.
        const Color c = art::BubbleColour(colour);
        OneShot(B::fx_ranse_remove[static_cast<std::size_t>(colour - 1)], 1.0f, [c](Node*, Particles& p, std::uint32_t s) { Paint(p, s, c, 1.2f); });
        OneShot(B::fx_ranse_ball[static_cast<std::size_t>(colour - 1)], 1.0f, [c](Node*, Particles& p, std::uint32_t s) { Paint(p, s, c, 0.8f); });
    }

    // The mirror's break waits hidden at the mirror; the game shows it with "add".
    OneShot(B::fx_jingxiang_remove, 0.5f, [](Node* n, Particles& p, std::uint32_t s) {
        // This builder needs the node itself, not just its particles, which is why Build passes
        // both.
        fx::Figure(n, {{"add", 0.5f}}, nullptr);
        Shockwave(p, kSilver, 1.5f, 0.4f);
        fx::Spray(p, 10, Debris("Art/fx/shard", kSilver, 0.22f, 0.5f, 4), 2.6f, 0.8f, s, 0.2f);
        Twinkles(p, 3, kWhite, 0.3f, 0.3f, 0.2f, s);
    });
}

// Marks that loop on a bubble for as long as it carries them.
void RegisterMarks() {
    using B = BubbleObj;
    Loop(B::fx_skill_fire, 0.9f, [](Node*, Particles& p, std::uint32_t) {
        for (int i = 0; i < 3; ++i) {
            // The flames stand at 60, 90 and 120 degrees, across the top of the bubble. Their tilt
            // is half the angle from upright (-15, 0 and 15), so they fan out slightly and still
            // point up.
            const float deg = 60.f + 30 * i;
            Part f = Piece("Art/fx/flame", kWhite, 0.26f, 0.6f, 0.3f * i);
            f.at = Vec2{std::cos(deg * eng::kDeg2Rad), std::sin(deg * eng::kDeg2Rad)} * 0.27f;
            f.velocity = {0, 0.35f};
            f.angle = (deg - 90) * 0.5f;
            f.scale = {0.5f, 1, Ease::OutQuad};
            f.alpha = {1, 0, Ease::InQuad};
            // Marks share the place of a bubble that stays visible, so they set their order
            // explicitly, while the one-off effects leave it at its default.
            f.order = fx::kCoverOrder;
            p.Add(f);
        }
        Part glow = Piece("Art/fx/glow", kFire, 0.95f, 0.9f);
        glow.order = fx::kUnderOrder;
        // The pulse lasts exactly one period. It begins and ends at alpha 0, so the restart of the
        // loop cannot be seen; change the two numbers together.
        Pulse(p, glow, 0.6f, 0.9f);
    });
    Loop(B::fx_skill_jiguang, 1.2f, [](Node*, Particles& p, std::uint32_t) {
        Part ring = Piece("Art/fx/ring", kLaser, 0.9f, 1.2f);
        // The size jumps back from 1.05 to 0.9 at each restart, but the pulse is at alpha 0 then,
        // which hides it.
        ring.scale = {0.9f, 1.05f};
        ring.order = fx::kCoverOrder;
        Pulse(p, ring, 0.9f, 1.2f);
        Part glow = Piece("Art/fx/glow", kLaser, 0.9f, 1.2f);
        glow.order = fx::kUnderOrder;
        Pulse(p, glow, 0.7f, 1.2f);
    });
    Loop(B::fx_skill_zap, 1.0f, [](Node*, Particles& p, std::uint32_t s) {
        for (int i = 0; i < 4; ++i) {
            // The angles are drawn once, when the mark is created, so a bubble repeats its own
            // four places each turn while another bubble has different ones. Each spark lives 0.18
            // s of its 0.25 s slot, which leaves short gaps.
            const float deg = 360 * fx::Scatter(s, i);
            Part spark = Piece("Art/fx/spark", kZap, 0.24f, 0.18f, 0.25f * i);
            spark.at = Vec2{std::cos(deg * eng::kDeg2Rad), std::sin(deg * eng::kDeg2Rad)} * 0.3f;
            spark.scale = {0.5f, 1.2f};
            spark.order = fx::kCoverOrder;
            p.Add(spark);
        }
        Part glow = Piece("Art/fx/glow", kZap, 0.9f, 1);
        glow.order = fx::kUnderOrder;
        Pulse(p, glow, 0.5f, 1);
    });
    Loop(B::fx_skill_ice, 1.6f, [](Node*, Particles& p, std::uint32_t s) {
        for (int i = 0; i < 3; ++i) {
            const float deg = 360 * fx::Scatter(s, i);
            // The flakes take turns, 0.5 s each, and are done at 1.5 s; the remaining 0.1 s of the
            // period is a pause.
            Part t = Piece("Art/fx/snow", kWhite, 0.2f, 0.5f, 0.5f * i);
            t.at = Vec2{std::cos(deg * eng::kDeg2Rad), std::sin(deg * eng::kDeg2Rad)} * 0.26f;
            t.scale = {0.3f, 1, Ease::OutBack};
            t.spin = 60;
            t.order = fx::kCoverOrder;
            p.Add(t);
        }
        Part ring = Piece("Art/fx/ring", kIce, 0.86f, 1.6f);
        ring.order = fx::kCoverOrder;
        Pulse(p, ring, 0.7f, 1.6f);
    });
    Loop(B::fx_skill_wood, 3.0f, [](Node*, Particles& p, std::uint32_t) {
        for (int i = 0; i < 2; ++i) {
            Part leaf = Piece("Art/fx/leaf", kWhite, 0.22f, 3);
            leaf.at = {i ? -0.33f : 0.33f, 0};
            // 120 degrees a second for 3 s is one full turn, so the leaves end where they began.
            // With a constant alpha there is no fade to cover a jump, so speed and period must
            // keep multiplying to 360.
            leaf.orbit = 120;
            leaf.alpha = {1, 1};
            leaf.order = fx::kCoverOrder;
            p.Add(leaf);
        }
    });
    // Shared by the marks for three and four powers. Its parts live 2 s and turn at 180 degrees a
    // second, so both loops must have a period of 2 to close the circle.
    auto orbiting = [](Particles& p, std::initializer_list<Color> colours, Color ring) {
        Part r = Piece("Art/fx/ring", ring, 0.9f, 2);
        r.alpha = {0.8f, 0.8f};
        r.order = fx::kCoverOrder;
        p.Add(r);
        int i = 0;
        for (Color c : colours) {
            Part t = Piece("Art/fx/spark", c, 0.24f, 2);
            // The spacing follows the number of colours: three sparks stand 120 degrees apart,
            // four stand 90.
            const float deg = i++ * 360.f / static_cast<float>(colours.size());
            t.at = Vec2{std::cos(deg * eng::kDeg2Rad), std::sin(deg * eng::kDeg2Rad)} * 0.4f;
            t.orbit = 180;
            t.alpha = {1, 1};
            t.order = fx::kCoverOrder;
            p.Add(t);
        }
    };
    // The helper is captured by copy because it is local to RegisterMarks, which has returned long
    // before the builder runs.
    Loop(B::fx_skill_3, 2, [orbiting](Node*, Particles& p, std::uint32_t) { orbiting(p, {kGold, kGold, kGold}, kGold); });
    Loop(B::fx_skill_4, 2, [orbiting](Node*, Particles& p, std::uint32_t) {
        orbiting(p, {kElements[0], kElements[1], kElements[2], kElements[3]}, kWhite);
    });
    auto shimmer = [](Particles& p, Color c, float radius, std::uint32_t s) {
        for (int i = 0; i < 3; ++i) {
            const float deg = 360 * fx::Scatter(s, i);
            // Sparks start at 0, 0.5 and 1 s and live 0.45, so one is gone before the next appears
            // and the last ends at 1.45, within the 1.5 s period of both users.
            Part t = Piece("Art/fx/spark", c, 0.22f, 0.45f, 0.5f * i);
            t.at = Vec2{std::cos(deg * eng::kDeg2Rad), std::sin(deg * eng::kDeg2Rad)} * radius;
            t.scale = {0.2f, 1, Ease::OutBack};
            t.order = fx::kCoverOrder;
            p.Add(t);
        }
    };
    Loop(B::fx_mfjz_obj, 1.5f, [shimmer](Node*, Particles& p, std::uint32_t s) { shimmer(p, kSilver, 0.25f, s); });
    Loop(B::fx_mfjl_obj, 1.5f, [shimmer](Node*, Particles& p, std::uint32_t s) { shimmer(p, kPink, 0.28f, s); });
    Loop(B::fx_zd_obj, 0.5f, [](Node*, Particles& p, std::uint32_t s) {
        // The lit fuse at the bomb's top right.
        Part spark = Piece("Art/fx/spark", Rgb(0xFFE070), 0.2f, 0.25f);
        spark.at = {0.2f, 0.27f};
        spark.scale = {0.6f, 1.2f};
        spark.alpha = {1, 0.3f};
        spark.spin = 400;
        spark.order = fx::kCoverOrder;
        p.Add(spark);
        // The ember starts 0.1 s in and lives 0.4, so it ends with the 0.5 s period. It leaves
        // from the same point as the spark; move both if the fuse moves.
        Part ember = Piece("Art/fx/dot", kFlame, 0.07f, 0.4f, 0.1f);
        ember.at = {0.2f, 0.27f};
        ember.gravity = 1.5f;
        ember.order = fx::kCoverOrder;
        fx::Spray(p, 2, ember, 0.6f, 0.2f, s, 0, 30, 120);
    });
    Loop(B::fx_mofa_light, 1.2f, [](Node*, Particles& p, std::uint32_t) {
        Part glow = Piece("Art/fx/glow", Rgb(0xFFF6D0), 1.2f, 1.2f);
        glow.scale = {0.9f, 1.05f};
        glow.order = fx::kUnderOrder;
        Pulse(p, glow, 0.9f, 1.2f);
    });
    Loop(B::fx_mofa_elf_select, 0.8f, [](Node*, Particles& p, std::uint32_t) {
        Part ring = Piece("Art/fx/ring", kPink, 0.9f, 0.8f);
        ring.scale = {0.95f, 1.15f};
        ring.order = fx::kCoverOrder;
        Pulse(p, ring, 1, 0.8f);
    });
    Loop(B::fx_jingxian, 2.5f, [](Node*, Particles& p, std::uint32_t) {
        // The glint shows from 0.1 to 0.5 s and the rest of the 2.5 s is still, so the mirror
        // flashes only now and then.
        Part glint = Piece("Art/fx/spark", kWhite, 0.3f, 0.4f, 0.1f);
        glint.at = {-0.14f, 0.16f};
        glint.scale = {0.2f, 1, Ease::OutBack};
        glint.spin = 120;
        glint.order = fx::kCoverOrder;
        p.Add(glint);
    });
    Loop(B::fx_ganran_dye, 2.4f, [](Node*, Particles& p, std::uint32_t) {
        for (int i = 0; i < 3; ++i) {
            static constexpr int kColours[3] = {1, 3, 5};
            Part dot = Piece("Art/fx/droplet", art::BubbleColour(kColours[i]), 0.1f, 2.4f);
            const float deg = i * 120.f;
            dot.at = Vec2{std::cos(deg * eng::kDeg2Rad), std::sin(deg * eng::kDeg2Rad)} * 0.3f;
            // 150 degrees a second over 2.4 s makes 360, so the drops circle without a visible
            // restart.
            dot.orbit = 150;
            dot.alpha = {1, 1};
            dot.order = fx::kCoverOrder;
            p.Add(dot);
        }
    });
    // The spider's web in flight to its target.
    Loop(B::fx_zhizhu_play, 0.5f, [](Node*, Particles& p, std::uint32_t) {
        Part ball = Piece("Art/fx/web", kWhite, 0.36f, 0.5f);
        // 720 degrees a second for 0.5 s is one whole turn, so the web spins on smoothly from one
        // loop to the next.
        ball.spin = 720;
        ball.alpha = {1, 1};
        p.Add(ball);
        Part trail = Piece("Art/fx/dot", kWhite, 0.12f, 0.25f);
        trail.alpha = {0.8f, 0};
        trail.scale = {1, 0.3f};
        p.Add(trail);
    });
}

}  // namespace

// Must run before any of these names is instantiated, since the templates do not exist until then.
void RegisterBoardEffects() {
    RegisterOneShots();
    RegisterMarks();
    fx::RegisterBubbleFigures();
}
