#include <array>
#include <cmath>
#include <string>

#include "engine/Resources.h"
#include "level/powers/MuTong.h"
#include "scenes/effects/Effects.h"
#include "scenes/effects/EffectsKit.h"
#include "scenes/art/Painter.h"

// The barrels' effects: a bubble dropping in, the splash it throws up, the glow
// of a charged barrel, and the element's energy filling the launcher bubble.

using eng::Color;
using eng::Ease;
using eng::Node;
using eng::Vec2;
using fx::Part;
using fx::Particles;
using fx::Piece;

namespace {

constexpr int kGlowOrder = 7;        // over the charge indicator's orb and liquid
constexpr float kEnergyTime = 0.8f;  // the energy pours in, then goes by itself

std::string Path(const std::string& name) { return "Prefabs/Barrel/" + name; }

// period 0: a one-off effect that the barrel keeps for `keep` seconds.
Node* Effect(const std::string& name, Node* parent, float period, Particles*& p, float keep = 0) {
    Node* n = Node::Create(name, parent);
    p = n->AddComponent<Particles>();
    p->period = period;
    p->keep = keep;
    return n;
}

// A bubble passing the mouth: a ring of light where it enters and a few drops.
Node* Entry(Node* parent) {
    Particles* p;
    Node* n = Effect("rudai", parent, 0, p, MuTong::kEntryFxTime);
    const std::uint32_t seed = fx::NextSeed();
    p->Add(fx::Flash("Art/fx/ring", art::Hex(0xFFF0B0), 0.7f, 0.4f, 1.3f, 0.35f));
    p->Add(fx::Flash("Art/fx/glow", art::Hex(0xFFE9A0), 0.8f, 0.5f, 1, 0.3f));
    Part drop = Piece("Art/fx/droplet", art::Hex(0xFFF6D0), 0.1f, 0.55f);
    drop.gravity = 5;
    drop.alpha = {1, 0, Ease::InQuad};
    fx::Spray(*p, 6, drop, 1.6f, 0.5f, seed, 0.1f, 45, 90);
    return n;
}

// The barrel's answer to a catch: its mouth flashes and sparkles rise out of it.
Node* Splash(Node* parent) {
    Particles* p;
    Node* n = Effect("Rudai_fz", parent, 0, p, MuTong::kSplashFxTime);
    n->SetLocalPosition({0, 0.1f, -0.5f});
    const std::uint32_t seed = fx::NextSeed();
    Part glow = fx::Flash("Art/fx/glow", art::Hex(0xFFE9A0), 1.5f, 0.6f, 1.1f, 0.6f);
    glow.stretch = {1, 0.5f};
    p->Add(glow);
    for (int i = 0; i < 7; ++i) {
        Part s = Piece("Art/fx/spark", i % 2 ? art::Hex(0xFFF6D0) : art::Hex(0xFFD54A), 0.22f, 0.9f, 0.08f * i);
        s.at = {-0.5f + fx::Scatter(seed, i), 0};
        s.velocity = {0.3f * (fx::Scatter(seed, i + 9) - 0.5f), 1.2f + 0.6f * fx::Scatter(seed, i + 19)};
        s.drag = 1;
        s.spin = 180;
        s.alpha = {1, 0, Ease::InQuad};
        p->Add(s);
    }
    return n;
}

// A charged barrel: its orb glows and sparkles circle it until the charge is used.
Node* ChargedGlow(Node* parent) {
    Particles* p;
    Node* n = Effect("par_jinenglight", parent, 1.2f, p);
    Part glow = Piece("Art/fx/glow", art::Hex(0xFFE070), 1.3f, 0);
    glow.order = kGlowOrder;
    fx::Breathe(*p, glow, {0.5f, 0.9f}, {0.95f, 1.1f}, p->period);
    for (int i = 0; i < 3; ++i) {
        Part s = Piece("Art/fx/spark", Color::White(), 0.2f, 1.2f);
        const float deg = i * 120.f;
        s.at = Vec2{std::cos(deg * eng::kDeg2Rad), std::sin(deg * eng::kDeg2Rad)} * 0.5f;
        s.orbit = 300;
        s.alpha = {1, 1};
        s.order = kGlowOrder;
        p->Add(s);
    }
    return n;
}

// The element's energy pouring into the front launcher bubble.
Node* Energy(Node* parent, Color c) {
    Particles* p;
    Node* n = Effect("juneng", parent, 0, p, kEnergyTime);
    const std::uint32_t seed = fx::NextSeed();
    p->Add(fx::Flash("Art/fx/glow", c, 1.4f, 1.2f, 0.4f, 0.5f));
    Part ring = fx::Flash("Art/fx/ring", c, 1, 1.6f, 0.5f, 0.45f);
    ring.scale.ease = Ease::InQuad;
    p->Add(ring);
    // Motes drawn in from all round.
    for (int i = 0; i < 10; ++i) {
        const float deg = i * 36.f + 20 * fx::Scatter(seed, i);
        const Vec2 dir{std::cos(deg * eng::kDeg2Rad), std::sin(deg * eng::kDeg2Rad)};
        Part m = Piece("Art/fx/spark", i % 2 ? Color::White() : c, 0.22f, 0.45f, 0.03f * i);
        m.at = dir * 0.9f;
        m.velocity = dir * -2;
        m.alpha = {0.3f, 1, Ease::InQuad};
        m.scale = {1, 0.5f};
        p->Add(m);
    }
    p->Add(fx::Flash("Art/fx/spark", Color::White(), 0.9f, 0.3f, 1.2f, 0.3f, 0.45f));
    return n;
}

}  // namespace

void RegisterBarrelEffects() {
    eng::Resources::RegisterTemplate(Path("rudai"), Entry);
    eng::Resources::RegisterTemplate(Path("Rudai_fz"), Splash);
    eng::Resources::RegisterTemplate(Path("par_jinenglight"), ChargedGlow);
    // Barrels 1, 2, 4 and 5: lightning, fire, wood, ice.
    const std::array<std::pair<int, Color>, 4> barrels = {
        std::pair{1, art::Hex(0xC77DFF)}, {2, art::Hex(0xFF7A3D)}, {4, art::Hex(0x7BE35A)}, {5, art::Hex(0x4FD1FF)}};
    for (const auto& [n, c] : barrels)
        eng::Resources::RegisterTemplate(Path("juneng") + std::to_string(n), [colour = c](Node* parent) { return Energy(parent, colour); });
}
