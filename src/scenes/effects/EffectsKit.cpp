/*
 * Builds sprite children, posed figures and particle effects for the scenes. Particle parts are
 * described once, through Add, and each later frame works out their place, scale and alpha afresh
 * from the effect's age, so a loop can wrap or a frame be skipped without drift. Before that,
 * Start may recolour tinted parts from the bubble the effect sits on. The shorthands at the end
 * fill in Part values; Breathe and Spray also add them. Random looks come from a seeded hash, so
 * the same seed gives the same spray.
 */
#include "scenes/effects/EffectsKit.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/Tween.h"
#include "level/board/BubbleObj.h"
#include "level/board/BubbleSpawner.h"

using eng::Color;
using eng::Node;
using eng::Vec2;

namespace fx {

float Curve::At(float t) const {
    if (from == to) return from;  // most parts keep their size: no ease to work out
    return from + (to - from) * eng::EaseEvaluate(ease, t);
}

// Hashes the pair (n, k) to a number from 0 up to but not including 1. The same pair gives the
// same number, and unsigned wrap-around is part of the mixing. Only 24 bits are kept because a
// float holds them exactly, so the result can't round up to 1.
float Scatter(std::uint32_t n, std::uint32_t k) {
    std::uint32_t x = n * 0x9E3779B1u ^ (k + 0x7F4A7C15u) * 0x85EBCA6Bu;
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    x ^= x >> 16;
    return (x & 0xFFFFFF) / 16777216.f;
}

std::uint32_t NextSeed() {
    static std::uint32_t n = 0;
    return ++n;
}

Node* SpriteChild(Node* parent, const std::string& name, const std::string& sprite, float size, int order, Color colour) {
    Node* n = Node::Create(name, parent);
    auto* sr = n->AddComponent<eng::SpriteRenderer>();
    sr->sprite = eng::Resources::LoadSprite(sprite);
    sr->sortingOrder = order;
    sr->color = colour;
    // The size is the width and the height follows the picture's shape: a 200 by 100 picture at
    // 0.84 is drawn 0.84 by 0.42. A missing or zero-width picture leaves the renderer's own size
    // and avoids a division by zero.
    if (sr->sprite && sr->sprite->w > 0) sr->size = {size, size * sr->sprite->h / sr->sprite->w};
    return n;
}

eng::SkeletonAnimation* Figure(Node* n, std::initializer_list<std::pair<const char*, float>> anims, PoseFn pose, const char* idle,
                               std::initializer_list<const char*> skins) {
    auto* sk = n->AddComponent<eng::SkeletonAnimation>();
    for (const auto& [name, length] : anims) sk->Define(name, length);
    for (const char* s : skins) sk->DefineSkin(s);
    sk->pose = std::move(pose);
    // Comes last, when the animations, skins and pose are in place. With a null idle nothing is
    // started here, and the caller picks the first animation.
    if (idle) sk->SetAnimation(0, idle, true);
    return sk;
}

Color AverageColour(const eng::Sprite& s) {
    static std::map<std::uint64_t, Color> cache;
    const eng::Texture* t = s.texture.get();
    if (!t) return Color::White();
    // Reading every pixel is slow, so the answer is kept under the texture's id.
    if (auto it = cache.find(t->id); it != cache.end()) return it->second;
    t->Load();
    double r = 0, g = 0, b = 0, n = 0;
    const int x0 = static_cast<int>(s.x), y0 = static_cast<int>(s.y);
    const int x1 = std::min(t->width, static_cast<int>(s.x + s.w)), y1 = std::min(t->height, static_cast<int>(s.y + s.h));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const std::uint32_t p = t->pixels[static_cast<std::size_t>(y) * t->width + x];
            // Alpha sits in the top byte and red in the lowest. Pixels under 200 of 255 are left
            // out, so soft edges and empty corners don't sway the average. If none remain, the
            // result is white.
            if ((p >> 24) < 200) continue;
            r += p & 0xFF;
            g += (p >> 8) & 0xFF;
            b += (p >> 16) & 0xFF;
            n += 1;
        }
    const Color c = n > 0 ? Color(static_cast<float>(r / n / 255), static_cast<float>(g / n / 255), static_cast<float>(b / n / 255)) : Color::White();
    cache.emplace(t->id, c);
    return c;
}

// ---- Particles ----------------------------------------------------------------------------

void Particles::Add(const Part& p) {
    if (!batch_) batch_ = eng::Ref<eng::SpriteBatch>(node()->AddComponent<eng::SpriteBatch>());
    eng::SpriteBatch::Item drawn;
    drawn.sprite = eng::Resources::LoadSprite(p.sprite);
    drawn.sortingOrder = p.order;
    drawn.color = p.colour;
    drawn.position = {p.at.x, p.at.y, p.z};
    if (drawn.sprite && drawn.sprite->w > 0) drawn.size = {p.size, p.size * drawn.sprite->h / drawn.sprite->w};
    drawn.visible = false;  // until its delay is over
    // Items, parts and windows are matched by index, so each part must add exactly one entry to
    // all three.
    batch_->items.push_back(std::move(drawn));
    parts_.push_back(p);
    constexpr float kSlack = 1e-3f;  // the pose itself decides at the edges
    constexpr float kAlways = std::numeric_limits<float>::infinity();
    // A timed part shows only around its own span: delay 0.5 and life 1 give 0.499 to 1.501. A
    // life of 0 means the part shows at any age.
    windows_.push_back(p.life > 0 ? Window{p.delay - kSlack, p.delay + p.life + kSlack} : Window{-kAlways, kAlways});
    length_ = std::max(length_, p.delay + p.life);
}

float Particles::Length() const { return length_; }

namespace {

// The bubble the effect was started for: the one being removed (or resting) where it stands.
const eng::Sprite* BubblePictureAt(Vec2 at) {
    const BubbleSpawner* board = BubbleSpawner::Instance.get();
    if (!board) return nullptr;
    // Bubbles being removed are searched first, so one of them wins over a resting bubble at the
    // same spot. The first with a picture within 0.2 is taken, not the nearest.
    for (const eng::Ref<Node>& layer : {board->RemoveParent, board->BallParent}) {
        const Node* l = layer.get();
        for (int i = 0; l && i < l->ChildCount(); ++i) {
            const Node* c = l->Child(i);
            const auto* b = c->GetComponent<BubbleObj>();
            if (!b || Vec2::Distance(c->position().xy(), at) > 0.2f) continue;
            const Node* picture = b->render.get();
            const auto* sr = picture ? picture->GetComponent<eng::SpriteRenderer>() : nullptr;
            if (sr && sr->sprite) return sr->sprite.get();
        }
    }
    return nullptr;
}

}  // namespace

void Particles::Start() {
    if (!takeColour) return;
    const eng::Sprite* picture = BubblePictureAt(node()->position().xy());
    if (!picture) return;
    const Color c = AverageColour(*picture);
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        Part& p = parts_[i];
        if (!p.tinted) continue;
        // Lighter than the body, as the glossy skin reads.
        p.colour = {0.3f + 0.7f * c.r, 0.3f + 0.7f * c.g, 0.3f + 0.7f * c.b, p.colour.a};
        // The drawn item needs the colour too, since Pose later writes only its alpha.
        batch_->items[i].color = p.colour;
    }
}

void Particles::Pose(const Part& p, eng::SpriteBatch::Item& drawn, float age) const {
    const float tau = age - p.delay;
    // A part without a life stays at t = 1, the end of its curves.
    const float t = p.life > 0 ? tau / p.life : 1;
    drawn.visible = t >= 0 && t <= 1;
    if (!drawn.visible) return;
    // Drag makes speed die away exponentially, and this is the distance per unit of velocity so
    // far. With a drag of 2 it nears 0.5 and never passes it.
    const float travel = p.drag > 0 ? (1 - std::exp(-p.drag * tau)) / p.drag : tau;
    Vec2 at = p.at + p.velocity * travel;
    const float turn = p.orbit * tau;
    // The orbit turns the whole offset round the node's origin, before gravity is applied, so the
    // fall stays straight down.
    if (turn != 0) {
        const float c = std::cos(turn * eng::kDeg2Rad), s = std::sin(turn * eng::kDeg2Rad);
        at = {at.x * c - at.y * s, at.x * s + at.y * c};
    }
    drawn.position = {at.x, at.y - 0.5f * p.gravity * tau * tau, p.z};
    const float s = p.scale.At(t);
    drawn.scale = {s * p.stretch.x, s * p.stretch.y};
    drawn.angle = p.angle + p.spin * tau + turn;
    // An ease may overshoot its ends, so the curve's alpha is clamped before it scales the part's
    // own.
    drawn.color.a = p.colour.a * std::clamp(p.alpha.At(t), 0.f, 1.f);
}

void Particles::Update() {
    constexpr float kGrace = 0.25f;  // the game's own timer, started a frame or two earlier, ends it first
    age_ += eng::Time::deltaTime;
    // Only an effect without a period ends itself, taking its whole node along. With a length of 1
    // and a keep of 2 it goes once its age passes 2.25.
    if (period <= 0 && age_ > std::max(Length(), keep) + kGrace) {
        eng::Destroy(node());
        return;
    }
    if (!batch_) return;
    const float age = period > 0 ? std::fmod(age_, period) : age_;
    // A looping effect's lights that only grow and fade show the endless loops' cadence,
    // as tween loops do; whatever travels or turns stays smooth.
    const float stepAge = period > 0 ? std::fmod(std::max(0.f, age_ - static_cast<float>(eng::Tweens::CadencePhase(eng::Tweens::loopCadence))), period) : age;
    for (std::size_t i = 0; i < parts_.size(); ++i) {
        const Part& p = parts_[i];
        const bool still = p.velocity.x == 0 && p.velocity.y == 0 && p.gravity == 0 && p.spin == 0 && p.orbit == 0;
        const float at = still ? stepAge : age;
        const Window w = windows_[i];
        // Parts outside their window skip the pose work and are just hidden.
        if (at >= w.from && at <= w.to)
            Pose(p, batch_->items[i], at);
        else
            batch_->items[i].visible = false;
    }
}

// ---- Shorthands ----------------------------------------------------------------------------

Part Piece(const std::string& sprite, Color c, float size, float life, float delay) {
    Part p;
    p.sprite = sprite;
    p.colour = c;
    p.size = size;
    p.life = life;
    p.delay = delay;
    return p;
}

// Grows quickly at first and fades late: at half its life it is three quarters of the way to its
// final scale and still at 0.75 alpha.
Part Flash(const std::string& sprite, Color c, float size, float from, float to, float life, float delay) {
    Part p = Piece(sprite, c, size, life, delay);
    p.scale = {from, to, eng::Ease::OutQuad};
    p.alpha = {1, 0, eng::Ease::InQuad};
    return p;
}

// Adds two parts, one for the way out and one for the way back. With a period of 2 they cover 0 to
// 1 and 1 to 2, so the period should match that of the Particles. The base's own life, delay and
// curves are replaced.
void Breathe(Particles& p, Part base, Curve alpha, Curve scale, float period) {
    for (int half = 0; half < 2; ++half) {
        Part q = base;
        q.life = period / 2;
        q.delay = half * period / 2;
        q.alpha = half ? Curve{alpha.to, alpha.from, eng::Ease::InOutSine} : Curve{alpha.from, alpha.to, eng::Ease::InOutSine};
        q.scale = half ? Curve{scale.to, scale.from, eng::Ease::InOutSine} : Curve{scale.from, scale.to, eng::Ease::InOutSine};
        p.Add(q);
    }
}

void Spray(Particles& p, int n, Part base, float speed, float speedSpread, std::uint32_t seed, float radius, float angleFrom, float angleSpread) {
    for (int i = 0; i < n; ++i) {
        // Each piece has four hash numbers of its own, k to k + 3.
        const auto k = static_cast<std::uint32_t>(i * 4);
        Part q = base;
        // The spread is cut into n equal slots and each piece stays in the middle 60% of its slot,
        // so pieces look random without clumping. Four pieces over 360 degrees put the first
        // between 18 and 72.
        const float deg = angleFrom + angleSpread * (i + 0.2f + 0.6f * Scatter(seed, k)) / n;
        // A speed of 3 with a spread of 1 gives 2 to 4.
        const float v = speed + speedSpread * (2 * Scatter(seed, k + 1) - 1);
        const Vec2 dir{std::cos(deg * eng::kDeg2Rad), std::sin(deg * eng::kDeg2Rad)};
        q.velocity = dir * v;
        // Pieces start on a circle round the base's place, already heading outward.
        q.at = base.at + dir * radius;
        if (base.spin != 0) q.angle = base.angle + 360 * Scatter(seed, k + 2);  // tumbling pieces start at any turn
        q.size = base.size * (0.75f + 0.5f * Scatter(seed, k + 3));
        q.life = base.life * (0.85f + 0.3f * Scatter(seed, k + 2));
        p.Add(q);
    }
}

}  // namespace fx
