#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/Resources.h"
#include "level/board/BubbleObj.h"
#include "level/flow/LevelManager.h"
#include "scenes/effects/EffectsKit.h"
#include "scenes/art/Painter.h"

// The figures that live on a bubble and the covers laid over it. A figure's
// named animations are drawn by posing its parts: each pose is a function of
// the animation's time, so an animation of a given length ends where it began
// or where the next one takes over.

using eng::Color;
using eng::Node;
using eng::SkeletonAnimation;
using eng::Vec2;

namespace {

constexpr float kTau = 2 * eng::kPi;

// The part of a figure that the pose moves: the figure's first child.
Node* Body(SkeletonAnimation& sk) { return sk.node()->Child(0); }

void Place(Node* n, Vec2 at, float angle, Vec2 scale) {
    if (!n) return;
    const eng::Vec3 p = n->localPosition();
    n->SetLocalPosition({at.x, at.y, p.z});
    n->SetLocalEulerAngles({0, 0, angle});
    n->SetLocalScale({scale.x, scale.y, 1});
}

void SetAlpha(Node* n, float a) {
    if (auto* sr = n ? n->GetComponent<eng::SpriteRenderer>() : nullptr) sr->color.a = a;
}

// Breathing: a slow bob with a little squash, once per animation length.
void Breathe(Node* n, float phase, float bob, float squash, Vec2 base = {0, 0}) {
    const float s = std::sin(phase * kTau);
    Place(n, base + Vec2{0, bob * s}, 0, {1 + squash * s, 1 - squash * s});
}

// A shake that dies away: `turns` wobbles of `degrees`, with a hop at the start.
void Shake(Node* n, float phase, float degrees, int turns, float hop, Vec2 base = {0, 0}) {
    const float fade = 1 - phase;
    const float wobble = std::sin(phase * kTau * turns) * degrees * fade;
    const float up = hop * std::sin(std::min(phase * 3, 1.f) * eng::kPi);
    Place(n, base + Vec2{0, up}, wobble, {1 + 0.06f * fade * std::fabs(std::sin(phase * kTau * turns)), 1});
}

// ---- Elves ------------------------------------------------------------------------------------

void ElfPose(SkeletonAnimation& sk, const std::string& anim, float t, float length) {
    const float phase = length > 0 ? t / length : 0;
    Node* elf = Body(sk);
    if (anim == "elf_shake") {
        // A hop and a happy wiggle, then the idle bob takes over.
        if (phase < 0.5f) Shake(elf, phase * 2, 12, 3, 0.05f);
        else Breathe(elf, (phase - 0.5f) * 2, 0.02f, 0.03f);
    } else {
        Breathe(elf, phase, 0.02f, 0.035f);
    }
}

Node* BuildElf(Node* parent, const char* name, const char* sprite, float size, bool gloss) {
    Node* root = Node::Create(name, parent);
    fx::SpriteChild(root, "elf", sprite, size, fx::kInsideOrder);
    // The glass of the bubble over the elf inside it.
    if (gloss) fx::SpriteChild(root, "gloss", "Art/fx/gloss", 0.72f, fx::kGlossOrder);
    fx::Figure(root, {{"idle", 1.6f}, {"elf_shake", 1.8f}}, ElfPose, "idle")->steppedLoop = "idle";
    return root;
}

// The fly level's elf: it hovers with its wings beating, winds up, flies, and is hit.
void FlyerPose(SkeletonAnimation& sk, const std::string& anim, float t, float length) {
    const float phase = length > 0 ? t / length : 0;
    Node* elf = Body(sk);
    const float flap = std::sin(t * kTau * 4);
    if (anim == "elfin_ready") {
        const float crouch = std::sin(phase * eng::kPi);
        Place(elf, {0, -0.04f * crouch + 0.08f * phase * phase}, 0, {1 + 0.12f * crouch, 1 - 0.15f * crouch});
    } else if (anim == "elfin_Fly" || anim == "fly") {
        Place(elf, {0, 0.04f * std::sin(phase * kTau)}, -10, {1 + 0.1f * flap, 1});
    } else if (anim == "elfin_hit") {
        Shake(elf, phase, 16, 4, 0.04f);
    } else {
        Place(elf, {0, 0.03f * std::sin(t * kTau / 1.2f)}, 0, {1 + 0.05f * flap, 1});
    }
}

// ---- The boss snail -----------------------------------------------------------------------------

// The picture stands this far up and right of the figure's place, so it covers the body's cells.
constexpr Vec2 kSnailOffset{0.071f, 0.55f};
constexpr int kFirstBoss = 80001;

void SnailPose(SkeletonAnimation& sk, const std::string& anim, float t, float length) {
    const float phase = length > 0 ? t / length : 0;
    Node* snail = Body(sk);
    auto* sr = snail ? snail->GetComponent<eng::SpriteRenderer>() : nullptr;
    if (!sr) return;
    if (anim == "hit") {
        // It flinches and blushes red.
        const float flash = 1 - phase;
        sr->color = {1, 1 - 0.5f * flash, 1 - 0.5f * flash, 1};
        Place(snail, kSnailOffset + Vec2{0.08f * std::sin(phase * kTau * 3) * flash, 0}, 0, {1 + 0.08f * flash, 1 - 0.08f * flash});
    } else if (anim == "skill") {
        // It rears up, glowing, to change the board.
        const float rise = std::sin(phase * eng::kPi);
        sr->color = {1 - 0.2f * rise, 1, 1 - 0.3f * rise, 1};
        Place(snail, kSnailOffset + Vec2{0, 0.15f * rise}, 6 * std::sin(phase * kTau * 2) * rise, {1 + 0.1f * rise, 1 + 0.14f * rise});
    } else {
        sr->color = Color::White();
        Breathe(snail, phase, 0.02f, 0.025f, kSnailOffset);
    }
}

// ---- The spider ---------------------------------------------------------------------------------

void SpiderPose(SkeletonAnimation& sk, const std::string& anim, float t, float length) {
    const float phase = length > 0 ? t / length : 0;
    Node* spider = Body(sk);
    if (anim == "attack") {
        // It rears back and spits.
        const float k = std::sin(phase * eng::kPi);
        Place(spider, {0, 0.06f * k}, 0, {1 + 0.25f * k, 1 + 0.3f * k});
    } else if (anim == "remove") {
        Place(spider, {0, 0}, 200 * phase, {1 - phase, 1 - phase});
    } else if (anim == "pose1") {
        Place(spider, {0, 0}, 14 * std::sin(phase * kTau * 2), {1, 1});
    } else if (anim == "pose2") {
        const float hop = std::fabs(std::sin(phase * kTau * 2));
        Place(spider, {0, 0.06f * hop}, 0, {1 + 0.06f * (1 - hop), 1 - 0.06f * (1 - hop)});
    } else {
        Breathe(spider, phase, 0.015f, 0.03f);
    }
}

// ---- Covers with animations ---------------------------------------------------------------------

// Dust swirls round the bubble, one of four ways.
void DustPose(SkeletonAnimation& sk, const std::string& anim, float t, float length) {
    const float phase = length > 0 ? t / length : 0;
    Node* dust = Body(sk);
    if (anim == "anim2") {
        Place(dust, {0, 0}, 360 * phase, {1, 1});
    } else if (anim == "anim3") {
        const float s = 1 + 0.05f * std::sin(phase * kTau);
        Place(dust, {0, 0}, -180 * phase, {s, s});
    } else if (anim == "anim4") {
        Place(dust, {0, 0}, -360 * phase, {1, 1});
        SetAlpha(dust, 0.8f + 0.2f * std::sin(phase * kTau * 2));
    } else {
        Place(dust, {0, 0}, -360 * phase, {1, 1});
    }
}

// The door: "open_static" rests shut (it opens next), "close_static" rests open
// (it shuts next); "open" and "close" swing the shutter between the two.
void DoorPose(SkeletonAnimation& sk, const std::string& anim, float t, float length) {
    const float phase = length > 0 ? std::min(t / length, 1.f) : 1;
    Node* shutter = sk.node()->Child(0);
    Node* frame = sk.node()->Child(1);
    float shut = 1;
    if (anim == "close_static") shut = 0;
    else if (anim == "open") shut = 1 - phase;
    else if (anim == "close") shut = phase;
    const float swing = eng::EaseEvaluate(eng::Ease::InOutSine, shut);
    Place(shutter, {0, 0}, 0, {std::max(swing, 0.001f), 1});
    SetAlpha(shutter, std::min(1.f, swing * 1.5f));
    SetAlpha(frame, 1 - swing);
}

// The badge of the barrel a fill bubble charges, by skin "1" to "4" (barrels 1, 2, 4, 5).
void FillPose(SkeletonAnimation& sk, const std::string&, float t, float length) {
    static const std::array<std::string, 4> kBadges = {"Art/fx/badge1", "Art/fx/badge2", "Art/fx/badge4", "Art/fx/badge5"};
    Node* badge = sk.node()->Child(1);
    auto* sr = badge ? badge->GetComponent<eng::SpriteRenderer>() : nullptr;
    if (!sr) return;
    const std::string& skin = sk.skin();
    const int k = skin.size() == 1 && skin[0] >= '1' && skin[0] <= '4' ? skin[0] - '1' : -1;
    sr->SetEnabled(k >= 0);
    if (k >= 0) {
        eng::SpritePtr want = eng::Resources::LoadSprite(kBadges[static_cast<std::size_t>(k)]);
        if (sr->sprite != want) sr->sprite = want;
    }
    const float phase = length > 0 ? t / length : 0;
    Place(badge, {0, 0.015f * std::sin(phase * kTau)}, 0, {1, 1});
    Node* ring = sk.node()->Child(0);
    const float s = 1 + 0.04f * std::sin(phase * kTau);
    Place(ring, {0, 0}, 0, {s, s});
}

// The barrel an under-layer's energy goes to, by skin "skill1" to "skill4", gives its colour.
Color EnergyColour(const std::string& skin) {
    static const std::array<Color, 4> kTints = {art::Hex(0xC77DFF), art::Hex(0xFF7A3D), art::Hex(0x7BE35A), art::Hex(0x4FD1FF)};
    if (skin.size() == 6 && skin.compare(0, 5, "skill") == 0 && skin[5] >= '1' && skin[5] <= '4')
        return kTints[static_cast<std::size_t>(skin[5] - '1')];
    return art::Hex(0xFFF0B0);
}

void Tint(Node* n, Color c) {
    if (auto* sr = n ? n->GetComponent<eng::SpriteRenderer>() : nullptr) sr->color = {c.r, c.g, c.b, sr->color.a};
}

// The glow under a bubble: the energy in it pulses in its barrel's colour.
void EnergyGlowPose(SkeletonAnimation& sk, const std::string&, float t, float length) {
    const Color c = EnergyColour(sk.skin());
    Node* energy = sk.node();
    Node* halo = energy->parent();
    const float phase = length > 0 ? t / length : 0;
    Tint(halo, c);
    Tint(energy, c);
    SetAlpha(halo, 0.75f + 0.25f * std::sin(phase * kTau));
    Place(energy, {0, 0}, 360 * phase, {1, 1});
}

// The burst as the glow lets its energy go.
void EnergyBurstPose(SkeletonAnimation& sk, const std::string&, float t, float length) {
    const float phase = length > 0 ? std::min(t / length, 1.f) : 1;
    const float s = 0.5f + 1.8f * eng::EaseEvaluate(eng::Ease::OutCubic, phase);
    Place(sk.node(), {0, 0}, 0, {s, s});
    SetAlpha(sk.node(), 1 - phase);
}

// The energy ball on its way to a barrel, pulsing in that barrel's colour.
void EnergyBallPose(SkeletonAnimation& sk, const std::string&, float t, float length) {
    const Color c = EnergyColour(sk.skin());
    Node* ball = sk.node();
    if (!sk.skin().empty()) {
        Tint(ball, c);
        Tint(ball->Find("pt_xixi"), c);
    }
    const float s = 1 + 0.12f * std::sin((length > 0 ? t / length : 0) * kTau);
    ball->SetLocalScale(s);
}

// ---- Registration -------------------------------------------------------------------------------

using Builder = eng::Resources::TemplateBuilder;

void Register(const std::string& name, Builder b) { eng::Resources::RegisterTemplate(name, std::move(b)); }

// A cover: one picture over the bubble that stays as it is.
void Cover(const std::string& name, const char* sprite, float size) {
    Register(name, [name, sprite, size](Node* parent) {
        Node* root = Node::Create(name, parent);
        fx::SpriteChild(root, "cover", sprite, size, fx::kCoverOrder);
        return root;
    });
}

}  // namespace

void fx::RegisterBubbleFigures() {
    using B = BubbleObj;
    Register(B::fx_elfin, [](Node* p) { return BuildElf(p, B::fx_elfin, "Art/elf/small", 0.44f, true); });
    Register(B::fx_bigElf, [](Node* p) { return BuildElf(p, B::fx_bigElf, "Art/elf/big", 1.5f, false); });
    Register(B::fx_flyobj, [](Node* parent) {
        Node* root = Node::Create(B::fx_flyobj, parent);
        fx::SpriteChild(root, "elf", "Art/elf/flying", 0.64f, fx::kInsideOrder);
        fx::Figure(root, {{"static", 1.2f}, {"fly", 0.6f}, {"elfin_ready", 0.6f}, {"elfin_Fly", 0.5f}, {"elfin_hit", 0.5f}, {"elfin_Static", 1.2f}},
                   FlyerPose, "static");
        return root;
    });
    Register(B::fx_BossHuangChong, [](Node* parent) {
        Node* root = Node::Create(B::fx_BossHuangChong, parent);
        // Each of the ten bosses has its own look and size.
        static constexpr float kSizes[] = {2.1f, 2.0f, 2.2f, 2.1f, 2.3f, 2.0f, 2.4f, 2.2f, 2.3f, 2.5f};
        const int k = std::clamp(LevelManager::Instance().iNowSelectLevelIndex - kFirstBoss, 0, 9);
        fx::SpriteChild(root, "snail", "Art/fx/snail" + std::to_string(k + 1), kSizes[k], fx::kInsideOrder)
            ->SetLocalPosition({kSnailOffset.x, kSnailOffset.y, 0});
        fx::Figure(root, {{"idle", 2.0f}, {"hit", 0.6f}, {"skill", 1.5f}}, SnailPose, "idle");
        return root;
    });
    Register(B::snail_bglight, [](Node* parent) {
        Node* root = Node::Create(B::snail_bglight, parent);
        auto* p = root->AddComponent<fx::Particles>();
        p->period = 2;
        fx::Part glow = fx::Piece("Art/fx/glow", art::Hex(0xFFE070), 2.8f, 0);
        glow.order = fx::kUnderOrder;
        fx::Breathe(*p, glow, {0.35f, 0.7f}, {1, 1}, p->period);
        return root;
    });
    Register(B::fx_zhizhu, [](Node* parent) {
        Node* root = Node::Create(B::fx_zhizhu, parent);
        fx::SpriteChild(root, "spider", "Art/fx/spider", 0.5f, fx::kCoverOrder);
        fx::Figure(root, {{"static", 1.2f}, {"attack", 0.8f}, {"remove", 0.333f}, {"pose1", 1.2f}, {"pose2", 1.4f}}, SpiderPose, "static");
        return root;
    });
    Register(B::fx_dost, [](Node* parent) {
        Node* root = Node::Create(B::fx_dost, parent);
        fx::SpriteChild(root, "dust", "Art/fx/dust", 0.84f, fx::kCoverOrder);
        fx::Figure(root, {{"anim1", 4.0f}, {"anim2", 4.8f}, {"anim3", 3.2f}, {"anim4", 5.6f}}, DustPose);
        return root;
    });
    Register(B::SubMen, [](Node* parent) {
        Node* root = Node::Create(B::SubMen, parent);
        fx::SpriteChild(root, "shutter", "Art/fx/door", 0.84f, fx::kCoverOrder);
        fx::SpriteChild(root, "frame", "Art/fx/door_open", 0.84f, fx::kCoverOrder)->GetComponent<eng::SpriteRenderer>()->color.a = 0;
        fx::Figure(root, {{"open_static", 0.5f}, {"close_static", 0.5f}, {"open", 0.4f}, {"close", 0.4f}}, DoorPose);
        return root;
    });
    Register(B::fx_tianchong, [](Node* parent) {
        Node* root = Node::Create(B::fx_tianchong, parent);
        fx::SpriteChild(root, "ring", "Art/fx/ring", 0.78f, fx::kCoverOrder, art::Hex(0xFFE070, 0.85f));
        fx::SpriteChild(root, "badge", "Art/fx/badge1", 0.3f, fx::kCoverOrder)->SetLocalPosition({0, 0, -0.1f});
        fx::Figure(root, {{"static", 1.2f}}, FillPose, "static", {"1", "2", "3", "4"});
        return root;
    });
    Register(B::DownBubble_energy_glow, [](Node* parent) {
        Node* root = Node::Create(B::DownBubble_energy_glow, parent);
        auto* halo = root->AddComponent<eng::SpriteRenderer>();
        halo->sprite = eng::Resources::LoadSprite("Art/fx/glow");
        halo->size = {1.3f, 1.3f};
        halo->sortingOrder = fx::kUnderOrder;
        // The swirl shows inside the glass: on a packed board the neighbours cover the halo.
        Node* energy = fx::SpriteChild(root, "fx_energy", "Art/fx/energy", 0.62f, fx::kInsideOrder);
        fx::Figure(energy, {{"static", 1.2f}}, EnergyGlowPose, "static", {"skill1", "skill2", "skill3", "skill4"});
        return root;
    });
    Register(B::DownBubble_energy_glowFly, [](Node* parent) {
        Node* root = Node::Create(B::DownBubble_energy_glowFly, parent);
        Node* energy = fx::SpriteChild(root, "fx_energy", "Art/fx/ring", 0.8f, fx::kFxOrder, art::Hex(0xFFF0B0));
        fx::Figure(energy, {{"remover", 0.8f}}, EnergyBurstPose);
        return root;
    });
    const std::array<Color, 4> tints = {art::Hex(0xC77DFF), art::Hex(0xFF7A3D), art::Hex(0x7BE35A), art::Hex(0x4FD1FF)};
    for (std::size_t k = 0; k < tints.size(); ++k) {
        const std::string name = B::DownBubble_energy_glowFlyObj[k];
        const Color c = tints[k];
        Register(name, [name, c](Node* parent) {
            Node* root = Node::Create(name, parent);
            auto* sr = root->AddComponent<eng::SpriteRenderer>();
            sr->sprite = eng::Resources::LoadSprite("Art/fx/energy");
            sr->size = {0.5f, 0.5f};
            sr->color = c;
            sr->sortingOrder = fx::kFxOrder;
            Node* trail = fx::SpriteChild(root, "pt_xixi", "Art/fx/glow", 0.8f, fx::kFxOrder - 1, c);
            trail->GetComponent<eng::SpriteRenderer>()->color.a = 0.6f;
            fx::Figure(root, {{"fly", 0.4f}}, EnergyBallPose, "fly", {"skill1", "skill2", "skill3", "skill4"});
            return root;
        });
    }
    // The dust's flyer: it gathers ("add"), then streams along its path ("fly").
    Register(B::fx_dost_fly, [](Node* parent) {
        Node* root = Node::Create(B::fx_dost_fly, parent);
        fx::SpriteChild(root, "mote", "Art/fx/mote", 0.36f, fx::kFxOrder);
        fx::Figure(root, {{"add", 0.3f}, {"fly", 0.5f}}, [](SkeletonAnimation& sk, const std::string& anim, float t, float length) {
            const float phase = length > 0 ? std::min(t / length, 1.f) : 1;
            const float s = anim == "add" ? eng::EaseEvaluate(eng::Ease::OutBack, phase) : 1 + 0.15f * std::sin(phase * kTau);
            Place(Body(sk), {0, 0}, 360 * phase, {s, s});
        });
        return root;
    });

    Cover(B::fx_cloud, "Art/fx/cloud", 0.84f);
    Cover(B::fx_lian, "Art/fx/chain", 0.84f);
    Cover(B::fx_ganran, "Art/fx/web", 0.84f);
    Register(B::fx_suo, [](Node* parent) {
        Node* root = Node::Create(B::fx_suo, parent);
        fx::SpriteChild(root, "shackle", "Art/fx/shackle", 0.48f, fx::kCoverOrder);
        fx::SpriteChild(root, "lock", "Art/fx/lock", 0.48f, fx::kCoverOrder);
        return root;
    });
}
