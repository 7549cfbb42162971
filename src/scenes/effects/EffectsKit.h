#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/Component.h"
#include "engine/Ease.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Render.h"
#include "engine/SkeletonAnimation.h"

// What the scene's effects are made of: sprite parts that move, grow, turn and
// fade by closed-form curves of the effect's age, and figures whose named
// animations pose their parts.
namespace fx {

// Draw order inside the world pass (the grove is at -10, the launcher deck at 3,
// the barrels from 4 to 7; the HUD's canvas draws after the whole world).
constexpr int kUnderOrder = 9;     // under-layers peek out around the bubble
constexpr int kBubbleOrder = 10;   // bubbles
constexpr int kInsideOrder = 11;   // what shows inside a glass bubble
constexpr int kCoverOrder = 12;    // covers and power marks on a bubble
constexpr int kGlossOrder = 13;    // the glass over what sits inside
constexpr int kFxOrder = 30;       // effects playing on their own layer

// A value over a part's life, from `from` to `to` along an ease.
struct Curve {
    float from = 1, to = 1;
    eng::Ease ease = eng::Ease::Linear;
    float At(float t) const;
};

// One sprite of an effect. Times are seconds of game time from the effect's
// start; places are world units from the effect's origin.
struct Part {
    std::string sprite;
    eng::Color colour = eng::Color::White();
    float size = 0.5f;  // across, at scale 1
    float delay = 0, life = 0.5f;
    eng::Vec2 at{0, 0};
    eng::Vec2 velocity{0, 0};
    float drag = 0;     // the velocity falls off at this rate per second
    float gravity = 0;  // downwards, units per second per second
    Curve scale{1, 1};
    Curve alpha{1, 0};
    float angle = 0, spin = 0;  // degrees, degrees per second
    float orbit = 0;            // degrees per second the part circles the origin (turning with it)
    eng::Vec2 stretch{1, 1};    // extra x and y scale (a bolt, a beam)
    int order = kFxOrder;
    float z = 0;
    bool tinted = false;  // takes the colour of the bubble the effect plays for
};

// Plays parts; a looping effect starts over every `period` seconds. A one-off
// one lasts as long as the game plays it (`keep`), which is usually who ends it;
// it goes by itself a moment after that, and after its last part.
class Particles : public eng::Component {
public:
    float period = 0;  // 0: plays once
    float keep = 0;    // a one-off effect's length as the game plays it
    bool takeColour = false;  // tint the parts marked `tinted` with the popped bubble's colour

    void Add(const Part& p);
    float Length() const;  // when the last part ends
    void Start() override;
    void Update() override;

private:
    void Pose(const Part& p, eng::SpriteBatch::Item& drawn, float age) const;
    std::vector<Part> parts_;
    // When each part can show, side by side: most parts of an effect are
    // waiting or done on any frame, and need no pose.
    struct Window {
        float from, to;  // ages, a little wider than the part's life
    };
    std::vector<Window> windows_;
    // The parts as drawn, one item each in the order they were added.
    eng::Ref<eng::SpriteBatch> batch_;
    float length_ = 0;  // kept as parts are added: asked every frame
    float age_ = 0;
};

// A repeatable scatter in [0, 1) for effect n's k-th value; effects never draw
// from the game's random stream, so they cannot change how a level plays.
float Scatter(std::uint32_t n, std::uint32_t k);
// A fresh number for each effect built.
std::uint32_t NextSeed();

// A sprite child drawn at `size` units across (height by the sprite's aspect).
eng::Node* SpriteChild(eng::Node* parent, const std::string& name, const std::string& sprite, float size, int order,
                       eng::Color colour = eng::Color::White());

// A figure's pose for one animation at time t of length: it moves the figure's parts.
using PoseFn = std::function<void(eng::SkeletonAnimation&, const std::string& anim, float t, float length)>;
// Gives `n` named animations and skins posed by `pose`; `idle` (when set) loops from the start.
eng::SkeletonAnimation* Figure(eng::Node* n, std::initializer_list<std::pair<const char*, float>> anims, PoseFn pose,
                               const char* idle = nullptr, std::initializer_list<const char*> skins = {});

// The average colour of a picture's opaque pixels (its texture's, cached).
eng::Color AverageColour(const eng::Sprite& s);

// Shorthands for the common parts: a plain piece, and a flash that grows and fades.
Part Piece(const std::string& sprite, eng::Color c, float size, float life, float delay = 0);
Part Flash(const std::string& sprite, eng::Color c, float size, float from, float to, float life, float delay = 0);
// A light breathing between two strengths (and sizes) once per `period`, for looping effects.
void Breathe(Particles& p, Part base, Curve alpha, Curve scale, float period);
// n parts thrown outwards from `radius` around base.at, each a little different
// in speed, size and life (and, when they spin, in turn); angles in degrees,
// anticlockwise from +x.
void Spray(Particles& p, int n, Part base, float speed, float speedSpread, std::uint32_t seed, float radius = 0.1f, float angleFrom = 0,
           float angleSpread = 360);

// The figures' templates (EffectsFigures.cpp), registered with the board's effects.
void RegisterBubbleFigures();

}  // namespace fx
