#include "scenes/templates/BarrelTemplates.h"

#include <cmath>
#include <iterator>
#include <memory>
#include <string>

#include "app/UIPanelType.h"
#include "app/UtilUI.h"
#include "engine/Engine.h"
#include "engine/Physics2D.h"
#include "app/UI.h"
#include "engine/Render.h"
#include "engine/Resources.h"
#include "engine/Tween.h"
#include "level/match/BubbleFall.h"
#include "level/powers/MuTong.h"
#include "level/powers/MuTong2.h"
#include "scenes/effects/Effects.h"
#include "scenes/art/Painter.h"

using eng::Color;
using eng::Node;
using eng::Vec2;
using eng::Vec3;

namespace {

constexpr int kWallLayer = 18;   // the side walls: falling bubbles bounce off them without a sound
constexpr int kTouchLayer = 19;  // the barrels' touch areas: only taps find them

// Places in view units: the view is 7.2 wide and 12.8 high around the camera.
constexpr float kViewHalfWidth = 3.6f;
constexpr float kViewHalfHeight = 6.4f;
constexpr float kMouthY = -5.55f;     // top of the mouths, under the launcher's side slots
constexpr float kMouthDepth = 0.3f;
constexpr float kRimRadius = 0.3f;    // wide enough to close the gap between two mouths
constexpr float kBodyDrop = 0.26f;    // the barrel picture's centre lies this far below its mouth
// The charge indicator sits in the barrel's mouth, small enough to stay under
// the launcher's side slots while it bobs up by kBobRise.
constexpr float kIndicatorY = 0;
constexpr float kBobRise = 0.06f;
constexpr float kIndicatorScale = 0.72f;
constexpr float kSparkOrbit = 0.38f;  // the charged barrel's sparks circle the orb this far out
constexpr float kFingerY = kIndicatorY + 0.7f;  // the tutorial's finger points down at the orb, its tip clear of the sparks
// Taps reach up to here; the launcher bubbles in front keep their own taps.
constexpr float kTouchTop = 1.22f;
constexpr float kLiquidRadius = MuTong::kFullFill / 2;
// Nearer the camera than the board and the mouths, farther than the launcher
// bubbles, so a tap on a launcher bubble in front of a barrel stays the launcher's.
constexpr float kTouchZ = -15;
// The walls reach far above the view: a bubble cut off out of sight still falls between them.
constexpr float kWallHeight = 40;

constexpr int kBarrelOrder = 4;  // behind the launcher and the bubbles
constexpr int kGaugeOrder = 5;
constexpr int kLiquidOrder = 6;
constexpr int kGlowOrder = 7;
constexpr int kFxOrder = 30;

struct BarrelSpec {
    int n;
    float x;
};
constexpr BarrelSpec kBarrels[] = {{1, -2.7f}, {2, -0.9f}, {4, 0.9f}, {5, 2.7f}};
// Rims stand where two mouths meet. The middle one sits a little right of the
// centre line: a bubble of the centre column that drops straight down would
// otherwise come to rest balanced on its top.
constexpr float kRimX[] = {-1.8f, 0.08f, 1.8f};

std::string Path(const char* name) { return std::string("Prefabs/Barrel/") + name; }
std::string EnergyPath(int n) { return Path("juneng") + std::to_string(n); }

// Shows the element's liquid in the charge indicator up to the level that the
// barrel gives its mask node: the lower part of the full disc, cut at that height.
class GaugeLiquid : public eng::Component {
public:
    eng::Ref<Node> level;
    eng::SpritePtr full, shown;

    void LateUpdate() override {
        auto* sr = node()->GetComponent<eng::SpriteRenderer>();
        const Node* mask = level.get();
        if (!sr || !mask || !shown) return;
        const float f = eng::Clamp01(mask->localPosition().y / MuTong::kFullFill);
        shown->h = full->h * f;
        shown->y = full->y + full->h - shown->h;
        sr->SetEnabled(shown->h >= 1);
    }
};

Node* SpriteNode(const std::string& name, Node* parent, const std::string& sprite, int order, Color tint = Color::White()) {
    Node* n = Node::Create(name, parent);
    auto* sr = n->AddComponent<eng::SpriteRenderer>();
    sr->sprite = eng::Resources::LoadSprite(sprite);
    sr->sortingOrder = order;
    sr->color = tint;
    return n;
}

void StaticBox(Node* n, Vec2 offset, Vec2 size, bool trigger = false) {
    auto* box = n->AddComponent<eng::BoxCollider2D>();
    box->offset = offset;
    box->size = size;
    box->isTrigger = trigger;
}

// The charge indicator: a glass orb whose liquid rises with the charge.
void BuildIndicator(Node* barrel, MuTong& mt) {
    // The orb bobs up to the barrel's bob height in a frame of its own, placed so
    // that the top of the bob is kBobRise above where the orb rests.
    Node* frame = Node::Create("gaugeFrame", barrel);
    frame->SetLocalPosition({0, kIndicatorY + kBobRise - MuTong::kBobHeight, 0});
    Node* orb = SpriteNode("maskObj", frame, "Art/barrel/gauge", kGaugeOrder);
    orb->SetLocalPosition({0, MuTong::kBobHeight - kBobRise, -1});
    orb->SetLocalScale(kIndicatorScale);
    Node* mask = Node::Create("mask", orb);
    mask->SetLocalPosition({0, 0, 1});

    const std::string fill = "Art/barrel/" + std::to_string(mt.mtIndex) + "/fill";
    Node* liquid = SpriteNode("liquid", orb, fill, kLiquidOrder);
    liquid->SetLocalPosition({0, -kLiquidRadius, -0.1f});
    auto* gauge = liquid->AddComponent<GaugeLiquid>();
    gauge->level = mask;
    gauge->full = liquid->GetComponent<eng::SpriteRenderer>()->sprite;
    if (gauge->full) {
        gauge->shown = std::make_shared<eng::Sprite>(*gauge->full);
        gauge->shown->pivot = {0.5f, 0};  // the liquid rises from the bottom of the orb
        liquid->GetComponent<eng::SpriteRenderer>()->sprite = gauge->shown;
    }
    mt.maskObj = orb;
    mt.mask = mask;
}

Node* BuildBarrel(Node* row, const BarrelSpec& spec, float left, float right) {
    Node* barrel = Node::Create("MT" + std::to_string(spec.n), row);
    barrel->SetLocalPosition({spec.x, kMouthY, 0});
    barrel->layer = BubbleFall::kFirstMouthLayer - 1 + spec.n;
    // The mouth reaches from rim to rim, so every bubble that passes the rims ends in a barrel.
    StaticBox(barrel, {(left + right) / 2 - spec.x, -kMouthDepth / 2}, {right - left, kMouthDepth});

    Node* body = SpriteNode("body", barrel, "Art/barrel/" + std::to_string(spec.n), kBarrelOrder);
    body->SetLocalPosition({0, -kBodyDrop, 0});

    auto* mt = barrel->AddComponent<MuTong>();
    mt->mtIndex = spec.n;
    mt->rudai = Path("rudai");
    mt->Rudai_fz = Path("Rudai_fz");
    mt->par_jinenglight = Path("par_jinenglight");
    mt->juneng = EnergyPath(spec.n);
    BuildIndicator(barrel, *mt);

    // The touch area covers the barrel's visible part and its indicator.
    Node* touch = Node::Create("MT", barrel);
    touch->SetLocalPosition({0, 0, kTouchZ});
    touch->layer = kTouchLayer;
    const float bottom = -(kViewHalfHeight + kMouthY), top = kTouchTop;
    StaticBox(touch, {0, (top + bottom) / 2}, {1.4f, top - bottom}, true);
    auto* tap = touch->AddComponent<MuTong2>();
    tap->mutongindex = spec.n;
    tap->mutong = mt;
    Node* sparks = Node::Create("lizifly", touch);
    sparks->SetLocalPosition({0, kIndicatorY, 0});
    for (int k = 0; k < 3; ++k) {
        const float a = k * 2 * eng::kPi / 3;
        Node* spark = SpriteNode("spark", sparks, "Art/barrel/glow", kGlowOrder, art::Hex(0xFFF3B0));
        spark->SetLocalPosition({kSparkOrbit * std::cos(a), kSparkOrbit * std::sin(a), 0});
        spark->SetLocalScale(0.22f);
    }
    eng::DOLocalRotate(sparks, {0, 0, 360}, 2.4f)
        ->SetRelative()
        ->SetEase(eng::Ease::Linear)
        ->SetLoops(-1, eng::LoopType::Incremental);
    sparks->SetActive(false);
    tap->lizifly = sparks;
    mt->MT = touch;

    Node* finger = Node::Create("shouzhi", barrel);
    finger->SetLocalPosition({0, kFingerY, -2});
    auto* fingerSprite = finger->AddComponent<eng::SpriteRenderer>();
    fingerSprite->sprite = eng::Resources::LoadSprite("Art/barrel/finger");
    fingerSprite->sortingOrder = kFxOrder;
    eng::DOLocalMoveY(finger, kFingerY + 0.2f, 0.4f)->SetEase(eng::Ease::InOutSine)->SetLoops(-1, eng::LoopType::Yoyo);
    finger->SetActive(false);
    mt->shouzhi = finger;
    return barrel;
}

Node* BuildBarrelRow(Node* parent) {
    Node* row = Node::Create("Barrels", parent);
    float left = -kViewHalfWidth;
    for (std::size_t i = 0; i < std::size(kBarrels); ++i) {
        const float right = i < std::size(kRimX) ? kRimX[i] : kViewHalfWidth;
        BuildBarrel(row, kBarrels[i], left, right);
        left = right;
    }
    for (float x : kRimX) {
        Node* rim = Node::Create("rim", row);
        rim->SetLocalPosition({x, kMouthY, -0.5f});
        rim->layer = BubbleFall::kRimLayer;
        auto* look = rim->AddComponent<eng::SpriteRenderer>();
        look->sprite = eng::Resources::LoadSprite("Art/barrel/rim");
        look->size = {2 * kRimRadius, 2 * kRimRadius};
        look->sortingOrder = kBarrelOrder + 1;
        rim->AddComponent<eng::CircleCollider2D>()->radius = kRimRadius;
    }
    for (float side : {-1.f, 1.f}) {
        Node* wall = Node::Create("wall", row);
        wall->layer = kWallLayer;
        wall->SetLocalPosition({side * (kViewHalfWidth + 0.2f), -kViewHalfHeight + kWallHeight / 2, 0});
        StaticBox(wall, {0, 0}, {0.4f, kWallHeight});
    }
    return row;
}

void SetFallLayers() {
    for (int layer = 0; layer < eng::Physics2D::kLayerCount; ++layer) {
        // A falling bubble meets the barrels' mouths and rims and the side walls, nothing else.
        const bool met = layer >= BubbleFall::kFirstMouthLayer && layer <= kWallLayer;
        eng::Physics2D::IgnoreLayerCollision(BubbleFall::kFallLayer, layer, !met);
        eng::Physics2D::IgnoreLayerCollision(kTouchLayer, layer);
    }
}

}  // namespace

void BuildBarrels(Node* view) {
    SetFallLayers();
    RegisterBarrelEffects();
    MuTong::hooks.GetNowOpenUI = [] { return UtilUI::GetNowOpenUI(); };
    MuTong::hooks.OpenBuyGangUI = [] { UI::OpenPanelIfBuilt(UIPanelType::BuyGangUI); };
    eng::Resources::RegisterTemplate("Prefabs/Barrels", BuildBarrelRow);
    eng::Resources::Instantiate("Prefabs/Barrels", view);
}
