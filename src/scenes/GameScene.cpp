/*
 * Builds the playing scene in code: the camera with its backdrop and launcher, the board's layers,
 * the spawner and controllers, and the templates for bubbles and effects. Paint makes pictures on
 * demand and caches them, so equal looks share one sprite. Effects are rows of a table, and
 * RegisterBoardTemplates turns each row into a named template whose builder reads that row.
 * BuildGameScene loads the kinds and registers the templates first, then creates the nodes and
 * hands the components their pointers. Node names matter too, since the aim line finds its slot by
 * name.
 */
#include "scenes/GameScene.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <memory>
#include <tuple>
#include <string>
#include <utility>

#include "data/DataManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Physics2D.h"
#include "engine/Resources.h"
#include "engine/SkeletonAnimation.h"
#include "engine/Tween.h"
#include "level/BubbleObj.h"
#include "level/BubbleSpawner.h"
#include "level/ChangeController.h"
#include "level/DrawLine.h"
#include "level/MapMoveSpawner.h"
#include "level/ReadyBubble.h"
#include "level/RemoveController.h"
#include "scenes/BarrelTemplates.h"
#include "scenes/art/Art.h"
#include "scenes/art/Painter.h"

using eng::Color;
using eng::Node;
using eng::Vec3;

namespace {

// ---- Look ------------------------------------------------------------------------

// Draw order inside the world pass.
constexpr int kUnderOrder = 9;    // under-layers peek out around the bubble
constexpr int kBubbleOrder = 10;  // bubbles
constexpr int kCoverOrder = 12;   // covers and power marks on a bubble
constexpr int kFxOrder = 30;      // effects playing on their own layer
constexpr int kBackOrder = -10;

// A new value needs its own case in Paint's switch, or its picture is cached with nothing painted
// on it. It is square unless the height rule there is extended as well.
enum class Look { Glow, Ring, Cover, Star, Bar, Panel };

// Cache key for Paint. The height is compared too because a panel's height is chosen apart from
// its width; for the other looks it follows from the width.
struct LookKey {
    Look look;
    std::uint32_t rgba;
    int w, h;
    bool operator<(const LookKey& o) const { return std::tie(look, rgba, w, h) < std::tie(o.look, o.rgba, o.w, o.h); }
};

// Packs a colour into 32 bits with red in the lowest byte. Clamping keeps a channel from spilling
// into its neighbour, and adding 0.5 rounds to the nearest step: 0.5 * 255 + 0.5 gives 128.
std::uint32_t Pack(Color c) {
    auto b = [](float v) { return static_cast<std::uint32_t>(eng::Clamp01(v) * 255 + 0.5f); };
    return b(c.r) | b(c.g) << 8 | b(c.b) << 16 | b(c.a) << 24;
}

// World units to pixels at 100 to the unit, so 0.86 becomes 86. The floor of 8 keeps tiny sizes
// from giving an empty canvas.
int Pixels(float units) { return std::max(8, static_cast<int>(std::lround(units * 100))); }

// One painted picture per look, colour and size, shared by every template that
// wears it. Sizes are world units; round looks are square, a bar is a twelfth as
// tall as it is wide, a panel takes its own height.
eng::SpritePtr Paint(Look look, Color c, float units, float panelHeight = 0) {
    // Holds a reference to each sprite until the program ends, so a picture painted for one scene
    // is still there for the next.
    static std::map<LookKey, eng::SpritePtr> cache;
    const int w = Pixels(units);
    // A bar 7.2 units wide is 720 pixels by 60. The floor of 8 applies to bars narrower than 96
    // pixels. Only a panel reads panelHeight.
    const int h = look == Look::Bar ? std::max(8, w / 12) : look == Look::Panel ? Pixels(panelHeight) : w;
    // The key uses the rounded pixel size and the packed colour, so requests that differ by less
    // than a pixel or a colour step share a picture.
    const LookKey key{look, Pack(c), w, h};
    if (auto it = cache.find(key); it != cache.end()) return it->second;

    art::Canvas canvas(w, h);
    const eng::Vec2 mid{w * 0.5f, h * 0.5f};
    // One pixel short of the half size, so the round edge is not cut off by the canvas border: 86
    // pixels give a radius of 42.
    const float r = std::min(w, h) * 0.5f - 1;
    // The same hue at zero alpha, so gradients that end here fade out without drifting towards
    // another colour.
    const Color clear = art::WithAlpha(c, 0);
    switch (look) {
        case Look::Glow:
            canvas.Fill(art::Shape::Circle(mid, r), art::Paint::Radial(mid, r, {{0, art::WithAlpha(c, 0.85f)}, {1, clear}}));
            break;
        case Look::Ring:
            // A faint halo that starts at 60 % of the radius, with the solid band laid over it.
            // The band is 12 % of the radius but at least 2 pixels thick, so small rings stay
            // visible.
            canvas.Fill(art::Shape::Circle(mid, r), art::Paint::Radial(mid, r, {{0.6f, clear}, {1, art::WithAlpha(c, 0.45f)}}));
            canvas.Fill(art::Shape::Circle(mid, r * 0.9f).Ring(std::max(2.f, r * 0.12f)), art::Paint::Solid(c));
            break;
        case Look::Cover:
            // The light end of the gradient sits 0.3 r off centre on both axes, which makes the
            // disc look like a lit ball. The darker rim is drawn last, over the shading.
            canvas.Fill(art::Shape::Circle(mid, r),
                        art::Paint::Radial(mid - eng::Vec2{r * 0.3f, r * 0.3f}, r * 1.3f,
                                           {{0, art::Lighter(c, 0.4f)}, {1, art::Darker(c, 0.25f)}}));
            canvas.Fill(art::Shape::Circle(mid, r).Ring(std::max(1.5f, r * 0.08f)), art::Paint::Solid(art::Darker(c, 0.4f)));
            break;
        case Look::Star:
            canvas.Fill(art::Shape::Star(mid, r, r * 0.42f, 8),
                        art::Paint::Radial(mid, r, {{0, art::Lighter(c, 0.7f)}, {1, art::WithAlpha(c, 0.6f)}}));
            break;
        case Look::Bar:
            // A corner radius of half the height rounds the ends fully. The gradient runs across
            // the bar, clear at both long edges and brightest along the middle.
            canvas.Fill(art::Shape::Box(0, 0, static_cast<float>(w), static_cast<float>(h), h * 0.5f),
                        art::Paint::Linear({0, 0}, {0, static_cast<float>(h)},
                                           {{0, clear}, {0.5f, art::Lighter(c, 0.5f)}, {1, clear}}));
            break;
        case Look::Panel:
            canvas.Fill(art::Shape::Box(0, 0, static_cast<float>(w), static_cast<float>(h), 24),
                        art::Paint::Linear({0, 0}, {0, static_cast<float>(h)}, {{0, art::Lighter(c, 0.12f)}, {1, c}}));
            break;
    }
    auto sprite = std::make_shared<eng::Sprite>();
    sprite->name = "fx";
    sprite->texture = canvas.ToTexture();
    sprite->w = static_cast<float>(w);
    sprite->h = static_cast<float>(h);
    // Must match the factor in Pixels: 86 pixels at 100 to the unit come out 0.86 units wide.
    // Changing one alone would resize everything painted here.
    sprite->pixelsPerUnit = 100;
    // From here on the sprite is shared, so tint or fade a single object through its renderer's
    // colour, as FigurePose does, and not by changing the sprite.
    cache.emplace(key, sprite);
    return sprite;
}

Color Rgb(unsigned hex) { return art::Hex(hex); }

// Barrel colours, for skins that name the barrel an effect belongs to.
Color BarrelTint(int barrel) {
    static const Color tints[4] = {Rgb(0xFF7A3D), Rgb(0x4FD1FF), Rgb(0x7BE35A), Rgb(0xD57BFF)};
    // Barrels count from 1 and wrap around: 1 gives index 0, 4 gives 3, 5 gives 0 again. Adding 4
    // before the remainder keeps barrel 0 in range, at index 3.
    return tints[(barrel - 1 + 4) % 4];
}

// Figures with named animations: a gentle breath while a loop plays, doors
// solid while closed and faint while open, and a skin tint by barrel number.
void FigurePose(eng::SkeletonAnimation& sk, const std::string& anim, float t, float length) {
    Node* n = sk.node();
    // The renderer has to be on the same node as the skeleton; BuildFx sets figures up that way.
    // Without one the pose does nothing, not even the breathing.
    auto* sr = n->GetComponent<eng::SpriteRenderer>();
    if (!sr) return;
    const std::string& skin = sk.skin();
    // Only the last character counts, so both "skill3" and "3" mean barrel 3. The cast is needed
    // because isdigit is undefined for negative char values.
    if (!skin.empty() && std::isdigit(static_cast<unsigned char>(skin.back()))) {
        const Color tint = BarrelTint(skin.back() - '0');
        // Only the hue is replaced. The alpha is kept because the door states below set it, and
        // animations that are neither open nor close must leave it alone.
        sr->color = {tint.r, tint.g, tint.b, sr->color.a};
    }
    // Matches by substring, so "close" and "close_static" are both solid, "open" and "open_static"
    // both faint. A new animation whose name contains either word gets the same treatment.
    if (anim.find("close") != std::string::npos) sr->color.a = 1;
    else if (anim.find("open") != std::string::npos) sr->color.a = 0.35f;
    // A zero length would divide by zero, so such an animation holds phase 0 and scale 1.
    const float phase = length > 0 ? t / length : 0;
    // One full sine per animation length: 0.3 into a 1.2 loop is phase 0.25 and scale 1.04. The
    // scale is set outright, so any other scale given to this node is lost while the pose runs.
    n->SetLocalScale(1 + 0.04f * std::sin(phase * 2 * eng::kPi));
}

// One named animation for SkeletonAnimation::Define. The name is a bare pointer, which suits the
// string literals in the table; text built at run time would have to outlive the spec.
struct Anim {
    const char* name;
    float length;
};

// One row of the effect table. Rows are filled by position, so a new field belongs at the end with
// a default; inserting one in the middle shifts the values of existing rows.
struct FxSpec {
    std::string name;
    Look look;
    Color colour;
    float size;  // world units across
    int order;
    // Not to be combined with animations on the same node: the burst tween and FigurePose both set
    // its scale. No row in the table does so.
    bool burst = false;  // grows and fades out once
    std::vector<Anim> anims = {};
    // FigurePose takes the tint from the digit at the end of a skin's name.
    std::vector<std::string> skins = {};
    std::string figureChild = {};  // the animated part sits on a child of this name
    // When set, a child of this name gets a glow 1.4 times the size, one order below the effect.
    std::string trailChild = {};
};

// Gives a node a painted picture. The renderer goes on the node itself, where BuildFx and
// FigurePose later fetch it with GetComponent.
void AddSprite(Node* n, Look look, Color c, float size, int order) {
    auto* sr = n->AddComponent<eng::SpriteRenderer>();
    sr->sprite = Paint(look, c, size);
    sr->sortingOrder = order;
}

// Turns one table row into a node tree under parent and returns its root. The root carries the
// main picture; the figure child, the skeleton, the trail and the burst are added only where the
// row asks for them.
Node* BuildFx(const FxSpec& spec, Node* parent) {
    Node* root = Node::Create(spec.name, parent);
    AddSprite(root, spec.look, spec.colour, spec.size, spec.order);
    // Without a figure child the root itself is animated. With one, the pose scales and tints only
    // the child's ring, and the root's own picture stays as it is.
    Node* figure = root;
    if (!spec.figureChild.empty()) {
        figure = Node::Create(spec.figureChild, root);
        AddSprite(figure, Look::Ring, art::Lighter(spec.colour, 0.3f), spec.size * 0.8f, spec.order);
    }
    // Skins alone are enough to need a skeleton, so either list brings one in. Animations and
    // skins are defined before anything is played.
    if (!spec.anims.empty() || !spec.skins.empty()) {
        auto* sk = figure->AddComponent<eng::SkeletonAnimation>();
        for (const Anim& a : spec.anims) sk->Define(a.name, a.length);
        for (const std::string& s : spec.skins) sk->DefineSkin(s);
        sk->pose = FigurePose;
        // A figure idles until the game asks for something else.
        if (sk->HasAnimation("static")) sk->SetAnimation(0, "static", true);
    }
    if (!spec.trailChild.empty()) {
        Node* trail = Node::Create(spec.trailChild, root);
        AddSprite(trail, Look::Glow, spec.colour, spec.size * 1.4f, spec.order - 1);
    }
    if (spec.burst) {
        // The burst grows from 0.6 to 1.25 in 0.45 seconds while it fades. InQuad fades slowly at
        // first: halfway through, only a quarter of the alpha is gone, so the shape is seen before
        // it disappears.
        root->SetLocalScale(0.6f);
        eng::DOScale(root, 1.25f, 0.45f);
        eng::DOFade(root->GetComponent<eng::SpriteRenderer>(), 0, 0.45f)->SetEase(eng::Ease::InQuad);
    }
    return root;
}

// Builds the whole table afresh on each call. The first value of a row becomes the template's
// name, so renaming a row also changes what callers must ask for.
std::vector<FxSpec> EffectSpecs() {
    const Color fire = Rgb(0xFF6A1F), zap = Rgb(0xFFF27A), ice = Rgb(0x9BE7FF), wood = Rgb(0x8FCB4B), laser = Rgb(0xFF4FD8);
    const Color gold = Rgb(0xFFD54A), white = Rgb(0xFFFFFF), silver = Rgb(0xCFE3F0), violet = Rgb(0xB27CFF);
    const Color stone = Rgb(0x9A8F84), sand = Rgb(0xD9B77A), web = Rgb(0xF2F2F2), dark = Rgb(0x3A2F3F), pink = Rgb(0xFF8FC8);
    // The digit at the end picks the barrel colour in FigurePose, so keep it last when naming a
    // skin.
    const std::vector<std::string> barrelSkins = {"skill1", "skill2", "skill3", "skill4"};
    std::vector<FxSpec> s = {
        // Power marks worn by a bubble.
        {"fx_skill_fire", Look::Ring, fire, 0.86f, kCoverOrder},
        {"fx_skill_jiguang", Look::Ring, laser, 0.86f, kCoverOrder},
        {"fx_skill_zap", Look::Ring, zap, 0.86f, kCoverOrder},
        {"fx_skill_ice", Look::Ring, ice, 0.86f, kCoverOrder},
        {"fx_skill_wood", Look::Ring, wood, 0.86f, kCoverOrder},
        {"fx_skill_3", Look::Ring, gold, 0.96f, kCoverOrder},
        {"fx_skill_4", Look::Star, white, 1.0f, kCoverOrder},
        {"fx_mfjz_obj", Look::Star, silver, 0.8f, kCoverOrder},
        {"fx_mfjl_obj", Look::Glow, pink, 0.9f, kCoverOrder},
        {"fx_zd_obj", Look::Cover, dark, 0.6f, kCoverOrder},
        {"fx_mofa_light", Look::Glow, white, 1.1f, kUnderOrder},
        {"fx_mofa_elf_select", Look::Ring, pink, 0.9f, kCoverOrder},
        {"fx_jingxian", Look::Ring, silver, 0.8f, kCoverOrder},
        {"fx_ganran_dye", Look::Glow, violet, 0.9f, kCoverOrder},
        {"fx_zhizhu", Look::Cover, dark, 0.62f, kCoverOrder, false,
         {{"static", 1.2f}, {"attack", 0.8f}, {"remove", 0.6f}, {"pose1", 1.2f}, {"pose2", 1.2f}}},
        {"fx_tianchong", Look::Ring, gold, 0.9f, kCoverOrder, false, {{"static", 1.2f}}, {"1", "2", "3", "4"}},
        {"fx_flyobj", Look::Glow, gold, 1.0f, kCoverOrder, false, {{"static", 1.2f}, {"fly", 0.6f}}},
        {"fx_bigElf", Look::Glow, gold, 0.7f, kCoverOrder, false, {{"elf_shake", 1.0f}}},
        {"fx_elfin", Look::Glow, gold, 0.5f, kCoverOrder},
        {"fx_BossHuangChong", Look::Cover, Rgb(0x8C5A2B), 2.0f, kCoverOrder, false, {{"idle", 1.5f}, {"hit", 0.6f}, {"skill", 1.0f}}},
        {"snail_bglight", Look::Glow, gold, 2.4f, kUnderOrder},
        // Covers laid over a bubble.
        {"fx_cloud", Look::Cover, white, 0.76f, kCoverOrder},
        {"fx_lian", Look::Ring, stone, 0.8f, kCoverOrder},
        {"fx_suo", Look::Cover, gold, 0.42f, kCoverOrder},
        {"fx_dost", Look::Glow, sand, 0.8f, kCoverOrder, false, {{"anim1", 1.2f}, {"anim2", 1.4f}, {"anim3", 1.0f}, {"anim4", 1.6f}}},
        {"SubMen", Look::Cover, Rgb(0xA8743A), 0.8f, kCoverOrder, false,
         {{"open_static", 0.5f}, {"close_static", 0.5f}, {"open", 0.4f}, {"close", 0.4f}}},
        {"fx_ganran", Look::Cover, web, 0.8f, kCoverOrder},
        // The under-layer's glow, tinted by the barrel its energy goes to.
        {"DownBubble_energy_glow", Look::Glow, white, 1.0f, kUnderOrder, false, {{"static", 1.2f}}, barrelSkins, "fx_energy"},
        {"DownBubble_energy_glowFly", Look::Glow, white, 1.2f, kFxOrder, false, {{"remover", 0.8f}}, {}, "fx_energy"},
        // Effects that play once on the effect layer.
        {"fx_fire_remove", Look::Star, fire, 1.4f, kFxOrder, true},
        {"fx_fire_removejiguang", Look::Star, laser, 1.4f, kFxOrder, true},
        {"fx_zap_remove", Look::Bar, zap, 7.2f, kFxOrder, true},
        {"fx_ice_remove", Look::Star, ice, 1.4f, kFxOrder, true},
        {"fx_wood_remove", Look::Star, wood, 1.4f, kFxOrder, true},
        {"fx_bianse", Look::Ring, white, 0.9f, kFxOrder, true},
        {"fx_prop4", Look::Star, gold, 1.2f, kFxOrder, true},
        {"fx_prop5", Look::Star, silver, 1.2f, kFxOrder, true},
        {"fx_prop6", Look::Star, pink, 1.2f, kFxOrder, true},
        {"fx_mfjl_remove", Look::Star, pink, 1.0f, kFxOrder, true},
        {"fx_bing_remove", Look::Star, ice, 1.0f, kFxOrder, true},
        {"fx_jingxiang_remove", Look::Ring, silver, 1.0f, kFxOrder, false, {{"add", 0.5f}}},
        {"fx_kongqi_remove", Look::Ring, white, 1.0f, kFxOrder, true},
        {"fx_shitou_remove", Look::Star, stone, 1.0f, kFxOrder, true},
        {"fx_guadian_remove", Look::Star, gold, 1.0f, kFxOrder, true},
        {"fx_muqiu_remove", Look::Star, wood, 1.0f, kFxOrder, true},
        {"fx_3skill_ball", Look::Glow, gold, 0.9f, kFxOrder, true},
        {"fx_3skill_remove", Look::Star, gold, 2.0f, kFxOrder, true},
        {"fx_3skill_bg", Look::Glow, gold, 7.2f, kFxOrder - 1, true},
        {"fx_3skill_remove2", Look::Star, gold, 1.4f, kFxOrder, true},
        {"fx_4skill_remove", Look::Star, white, 2.4f, kFxOrder, true},
        {"fx_4skill_ball", Look::Glow, white, 0.9f, kFxOrder, true},
        {"fx_4skill_bg", Look::Glow, white, 7.2f, kFxOrder - 1, true},
        {"fx_4skill_remove2", Look::Star, white, 1.6f, kFxOrder, true},
        {"fx_tieci", Look::Star, stone, 1.0f, kFxOrder, true},
        {"fx_bigElf_remove", Look::Star, gold, 1.4f, kFxOrder, true},
        {"fx_elfin_remove", Look::Star, gold, 1.0f, kFxOrder, true},
        {"fx_bomb_remove", Look::Star, fire, 2.2f, kFxOrder, true},
        {"fx_end_pop_boom", Look::Star, gold, 1.0f, kFxOrder, true},
        {"fx_suo_1_remove", Look::Star, gold, 0.9f, kFxOrder, true},
        {"fx_suo_2_remove", Look::Star, stone, 0.9f, kFxOrder, true},
        {"fx_dost_remove", Look::Star, sand, 0.9f, kFxOrder, true},
        {"fx_dost_fly", Look::Glow, sand, 0.5f, kFxOrder, false, {{"add", 0.4f}, {"fly", 0.6f}}},
        {"fx_ganran_remove", Look::Star, web, 0.9f, kFxOrder, true},
        {"fx_zhizhu_play", Look::Glow, web, 0.4f, kFxOrder},
        {"fx_mofajian_remove", Look::Star, silver, 1.0f, kFxOrder, true},
        {"fx_cloud_remove", Look::Star, white, 1.0f, kFxOrder, true},
        {"fx_pop", Look::Ring, white, 0.9f, kFxOrder, true},
        {"fx_suiji", Look::Star, violet, 1.0f, kFxOrder, true},
    };
    // Each bubble colour from 1 to 5 gets a burst and a ball, with the number joined to the name:
    // colour 3 gives "fx_ranse_remove3" and "fx_ranse_ball3".
    for (int colour = 1; colour <= 5; ++colour) {
        const Color c = art::BubbleColour(colour);
        s.push_back({"fx_ranse_remove" + std::to_string(colour), Look::Star, c, 1.0f, kFxOrder, true});
        s.push_back({"fx_ranse_ball" + std::to_string(colour), Look::Glow, c, 0.9f, kFxOrder, true});
    }
    // One flying glow per barrel. The empty figure child keeps the animation on the root, and the
    // trail behind it is 0.5 * 1.4 = 0.7 units across at order 29.
    for (int barrel = 1; barrel <= 4; ++barrel)
        s.push_back({"DownBubble_energy_glowFlyObj" + std::to_string(barrel), Look::Glow, BarrelTint(barrel), 0.5f, kFxOrder,
                     false, {{"fly", 1.0f}}, barrelSkins, {}, "pt_xixi"});
    return s;
}

// ---- Templates ----------------------------------------------------------------------

Node* BuildBall(Node* parent) {
    Node* ball = Node::Create("ballTemplate", parent);
    auto* obj = ball->AddComponent<BubbleObj>();
    // The picture sits on a child while the body and collider stay on the ball, so the picture can
    // be moved or scaled without changing what the ball collides with.
    Node* picture = Node::Create("render", ball);
    picture->AddComponent<eng::SpriteRenderer>()->sortingOrder = kBubbleOrder;
    obj->render = picture;
    // Board bubbles hold still; a falling bubble turns its body dynamic.
    ball->AddComponent<eng::Rigidbody2D>()->bodyType = eng::BodyType::Kinematic;
    // Makes the ball 0.6 units across for collisions, whatever the size of the picture it wears.
    ball->AddComponent<eng::CircleCollider2D>()->radius = 0.3f;
    // The shot: the launcher switches it on for the bubble in its front slot.
    ball->AddComponent<ReadyBubble>()->SetEnabled(false);
    return ball;
}

Node* BuildBox(Node* parent) { return Node::Create("boxTemplate", parent); }

// One dot of the aim line; the line gives it its picture.
Node* BuildAimDot(Node* parent) {
    Node* dot = Node::Create("pointer", parent);
    // One below the bubbles, so a dot that crosses a bubble is drawn behind it.
    dot->AddComponent<eng::SpriteRenderer>()->sortingOrder = kBubbleOrder - 1;
    return dot;
}

// ---- Scene ---------------------------------------------------------------------------

constexpr float kViewHalfHeight = 6.4f;  // 7.2 units across a 720 x 1280 portrait view
constexpr float kTopCameraY = 0.64f;     // the camera's highest place: row 0 just below the top
constexpr float kCameraZ = -100;
constexpr float kChaseReturnDelay = 0.3f;  // a chased removal stays in view this much longer

// Leaving out the parent puts the layer in world space, which is what the board's layers need; a
// layer under the view would move along with the camera.
Node* Layer(const char* name, Node* parent = nullptr) { return Node::Create(name, parent); }

// The grove behind the board, between the side walls.
void BuildBackdrop(Node* view) {
    Node* back = Node::Create("BoardBack", view);
    back->SetLocalPosition({0, 0, 50});
    auto* sr = back->AddComponent<eng::SpriteRenderer>();
    // Slightly narrower than the 7.2 unit view, which leaves 0.15 free at each side. The height is
    // 2 * 6.4 + 0.4 = 13.2, so it reaches 0.2 past the view at top and bottom.
    sr->sprite = Paint(Look::Panel, Rgb(0x1F3B33), 6.9f, 2 * kViewHalfHeight + 0.4f);
    sr->sortingOrder = kBackOrder;
}

// The launcher bar follows the camera; it starts below the view and slides in.
Node* BuildLauncher(Node* view, BubbleSpawner& spawner) {
    Node* bar = Node::Create("moveObj", view);
    // The children are placed for a bar resting at y 0. At -4.4 the front slot is at -4.4 - 4.6 =
    // -9.0 in the view, well below its lower edge at -6.4.
    bar->SetLocalPosition({0, -4.4f, 0});
    Node* base = Node::Create("LauncherBase", bar);
    base->SetLocalPosition({0, -5.05f, 2});
    auto* baseSprite = base->AddComponent<eng::SpriteRenderer>();
    baseSprite->sprite = Paint(Look::Cover, Rgb(0x5B3A22), 1.3f);
    baseSprite->sortingOrder = kBubbleOrder - 2;

    struct Slot {
        const char* name;
        Vec3 at;
        float scale;
    };
    // The front slot is full size and the waiting ones shrink to 0.8 and 0.6. The light, the swap
    // control and "movepos" repeat the front slot's -4.6, so move them together.
    for (const Slot& s : {Slot{"ready1", {0, -4.6f, 0}, 1.f}, Slot{"ready2", {-1.3f, -5.05f, 0}, 0.8f},
                          Slot{"ready3", {-2.25f, -5.3f, 0}, 0.6f}}) {
        Node* slot = Node::Create(s.name, bar);
        slot->SetLocalPosition(s.at);
        slot->SetLocalScale(s.scale);
    }
    Layer("-ReadyBubble", bar);
    // The spawner gets plain pointers to nodes that hang under the bar, so they are usable only as
    // long as the bar is.
    spawner.ReadyBubbleParent1 = Layer("ReadyBubbleParent1", bar);
    spawner.ReadyBubbleParent2 = Layer("ReadyBubbleParent2", bar);

    Node* light = Node::Create("Par_emitter_light", bar);
    light->SetLocalPosition({0, -4.6f, 1});
    auto* glow = light->AddComponent<eng::SpriteRenderer>();
    glow->sprite = Paint(Look::Glow, Rgb(0xFFF3B0), 1.4f);
    // Above the base, which is at order 8, and below the bubbles at 10, so the glow shows around
    // the loaded bubble without covering it.
    glow->sortingOrder = kBubbleOrder - 1;
    // Starts switched off; the spawner is given the node so that it can be switched on later.
    light->SetActive(false);
    spawner.Par_emitter_light = light;

    // Tapping the front bubble swaps the launcher; the control lies in front of
    // the launcher bubbles so a touch there finds it first.
    Node* swap = Node::Create("ChangeBtn", bar);
    swap->SetLocalPosition({0, -4.6f, -30});
    swap->AddComponent<ChangeController>();
    auto* area = swap->AddComponent<eng::CircleCollider2D>();
    // Wider than the ball's 0.3, so a tap slightly beside the bubble still counts.
    area->radius = 0.5f;
    area->isTrigger = true;
    // Where a shot leaves from.
    Node::Create("movepos", bar)->SetLocalPosition({0, -4.6f, 0});
    return bar;
}

void EnsureKindsLoaded() {
    // A level started straight from the command line or a test has not been
    // through the start-up load, and the board cannot be built without the kinds.
    DataManager& data = DataManager::Instance();
    // A table that is already filled is kept, so the start-up load is not repeated.
    if (!data.dBubble.empty()) return;
    try {
        data.dBubble = DataManager::LoadData("Bubble");
    } catch (const ContentError& e) {
        // A failed load is logged and goes no further. The table stays empty because the
        // assignment never happened, so the next build of the scene tries again.
        eng::Log::Error(e.what());
    }
}

// Scene builder. The order matters: the spawner must exist before BuildLauncher fills in its
// fields, and the launcher before the aim line looks up its slot.
void BuildGameScene(eng::Scene&) {
    EnsureKindsLoaded();
    RegisterBoardTemplates();

    Node* cam = Node::Create("Main Camera");
    cam->SetLocalPosition({0, kTopCameraY, kCameraZ});
    cam->AddComponent<eng::Camera>()->orthographicSize = kViewHalfHeight;
    // Everything under the view rides with the camera at the board's own depth.
    Node* view = Node::Create("View", cam);
    // Cancels the camera's depth: -100 + 100 puts the view at world z 0, level with the board's
    // layers. Without it the launcher would sit at the camera's own depth.
    view->SetLocalPosition({0, 0, -kCameraZ});
    BuildBackdrop(view);

    // Board layers, in world space; the scroller moves the camera over them.
    Layer("-Box");
    Layer("-Ball");
    Layer("-BallFly");
    Layer("-Fall");
    Layer("-Remove");
    // Only the line and effect layers are kept in variables, because the spawner is handed them
    // below. The layers above are known by their names alone, so those must not change lightly.
    Node* line = Layer("-Line");
    Node* fx = Layer("-FX");

    Node* owner = Node::Create("BubbleSpawner");
    auto* spawner = owner->AddComponent<BubbleSpawner>();
    spawner->LineParent = line;
    spawner->FXParent = fx;
    spawner->skill4BubbleParent = Layer("skill4BubbleParent", view);
    // Besides returning the bar, this call sets the spawner's two ready parents and its emitter
    // light.
    spawner->moveObj = BuildLauncher(view, *spawner);
    spawner->BubbleSprite = BoardSprites();
    BuildBarrels(view);

    // The aim line leaves from the front launcher slot and marks the landing cell with a ring.
    auto* aim = line->AddComponent<DrawLine>();
    // Depends on the slot name given in BuildLauncher; renaming "ready1" there means changing it
    // here as well.
    aim->readyBubbleParent = spawner->moveObj->Find("ready1");
    Node* tip = Node::Create("tipPoint", line);
    auto* ring = tip->AddComponent<eng::SpriteRenderer>();
    ring->sprite = Paint(Look::Ring, Rgb(0xFFFFFF), 0.72f);
    ring->sortingOrder = kBubbleOrder - 1;
    aim->tipPoint = tip;

    Node::Create("MapMoveSpawner")->AddComponent<MapMoveSpawner>()->delayTime = kChaseReturnDelay;
    // After the scroller, so that it starts first and the controller can answer its calls.
    Node::Create("RemoveController")->AddComponent<RemoveController>();
}

}  // namespace

const std::vector<eng::SpritePtr>& BoardSprites() {
    // Paints the art only if that has not been done yet, so callers need not care whether the
    // start-up art step ran. Later calls cost just the check.
    if (art::BubbleSpriteArray().empty()) art::GenerateArt();
    return art::BubbleSpriteArray();
}

void RegisterBoardTemplates() {
    eng::Resources::RegisterTemplate("ballTemplate", BuildBall);
    eng::Resources::RegisterTemplate("boxTemplate", BuildBox);
    eng::Resources::RegisterTemplate("pointer", BuildAimDot);
    // The table is a temporary that lasts until the loop ends, so its rows can be moved out
    // instead of copied.
    for (FxSpec& spec : EffectSpecs()) {
        // The builder outlives this loop, so it shares ownership of its row; capturing a reference
        // to spec would leave it dangling. The name is read from the shared copy because spec has
        // been moved from by then.
        auto shared = std::make_shared<const FxSpec>(std::move(spec));
        eng::Resources::RegisterTemplate(shared->name, [shared](Node* parent) { return BuildFx(*shared, parent); });
    }
}

// Only ties the name to the builder. No nodes, templates or pictures are made until the scene is
// built.
void RegisterGameScene() { eng::SceneManager::RegisterScene("GameScene", BuildGameScene); }
