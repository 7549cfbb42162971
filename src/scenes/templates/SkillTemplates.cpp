/*
 * Builds the level HUD's booster parts and the start window's booster slot as node trees, and
 * registers their builders as templates. BuildSkillHud registers the HUD templates, connects
 * SkillView's hooks, creates the layer and the buttons' parent, and adds SkillHudStart. When that
 * component starts, it has GameUI load the buttons and then spaces them in a row. The button and
 * slot builders hand their child nodes to SkillView or PlaySkillSelect through fields, so a node
 * and its field must change together. The flying presentation effects are posed frame by frame by
 * HitPose, while the idle lights and the long-line burst run on looping tweens.
 */
#include "scenes/templates/SkillTemplates.h"

#include <cmath>
#include <string>

#include "app/InitGame.h"
#include "app/PlaySkillSelect.h"
#include "app/UI.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/SkeletonAnimation.h"
#include "engine/Tween.h"
#include "engine/UIControls.h"
#include "level/hud/GameUI.h"
#include "level/hud/SkillView.h"
#include "scenes/effects/EffectsKit.h"
#include "scenes/templates/UiKit.h"

using eng::Color;
using eng::Node;
using eng::Vec2;
using namespace uikit;

namespace {

// ---- Layout, in canvas units ----------------------------------------------------------------
// The buttons stand right of the launcher, over the barrels' touch areas and
// clear of the ring the bot releases its aims on.
constexpr float kButtonsY = -405;
// With three buttons the last centre is at 158 + 2 * 72 = 302, and its count badge reaches 302 +
// 24 + 15 = 341.
constexpr float kButtonsX = 158;  // the last count badge keeps clear of the screen's edge
// Centre to centre, so 64-unit buttons stand 8 units apart.
constexpr float kButtonGap = 72;
constexpr float kButtonSize = 64;
// The presentation layer lies along the foot of the screen; the launcher's
// front slot stands this high above it.
constexpr float kLayerY = -640;
// Measured from the layer, not the HUD: the bar's place is at -640 + 195 = -445 in HUD units.
constexpr float kBarY = 195;
constexpr float kHitLength = 0.6f;

const Color kMagic = Color::RGB8(255, 236, 150);

// The parts of a presentation effect grow and fade while "hit" plays; until
// then they breathe.
void HitPose(eng::SkeletonAnimation& sk, const std::string& anim, float t, float length) {
    // A clip of no length counts as finished, which also avoids dividing by zero.
    const float p = length > 0 ? t / length : 1;
    Node* n = sk.node();
    if (anim == "hit") {
        // Halfway through the hit the scale is 1.45 and the alpha 0.5; at the end they are 1.9 and
        // 0.
        n->SetLocalScale(1 + 0.9f * p);
        // Only direct children fade, so a graphic nested deeper would stay visible. The alpha is
        // set, not multiplied, and replaces whatever the builder gave the part.
        for (int i = 0; i < n->ChildCount(); ++i)
            if (auto* g = n->Child(i)->GetComponent<eng::Graphic>()) g->color.a = 1 - p;
    } else {
        // One full sine wave per clip: 1.05 at a quarter, 0.95 at three quarters, and back to 1 at
        // the end, so the loop joins without a jump.
        n->SetLocalScale(1 + 0.05f * std::sin(p * 2 * eng::kPi));
    }
}

// A beam of light rising from a soft glow.
void Beam(Node* parent, float size, Color colour) {
    Picture(Box("Beam", parent, {0, 0}, {size, size}), "Art/fx/ray")->color = colour;
    Node* glow = Box("Glow", parent, {0, 0}, {size * 0.8f, size * 0.8f});
    Picture(glow, "Art/fx/glow")->color = colour;
    eng::DOScale(glow, 1.15f, 0.5f)->SetEase(eng::Ease::InOutSine)->SetLoops(-1, eng::LoopType::Yoyo);
}

// Spaces the sparks evenly round a circle, starting on the right and going anticlockwise. With
// count 8 the step is 45 degrees and spark 2 sits straight above the centre. A count of zero makes
// none and never reaches the division.
void Sparkles(Node* parent, int count, float radius) {
    for (int k = 0; k < count; ++k) {
        const float a = k * 2 * eng::kPi / static_cast<float>(count);
        Node* s = Box("Spark" + std::to_string(k), parent, {std::cos(a) * radius, std::sin(a) * radius}, {26, 26});
        Picture(s, "Art/fx/spark")->color = kMagic;
        // The growing delay makes the twinkle run round the ring: the last of eight sparks starts
        // 0.56 after the first.
        eng::DOScale(s, 0.3f, 0.4f)->SetDelay(0.08f * k)->SetEase(eng::Ease::InOutSine)->SetLoops(-1, eng::LoopType::Yoyo);
    }
}

// ---- Templates --------------------------------------------------------------------------------

Node* BuildSkillObj(Node* parent) {
    Node* b = Box("SkillObj", parent, {0, 0}, {kButtonSize, kButtonSize});
    // Picture leaves raycasts off, so the face has to switch them on for the button to be hit.
    Picture(b, "Art/ui/round_purple")->raycastTarget = true;
    auto* view = b->AddComponent<SkillView>();
    Node* icon = Box("Icon", b, {0, 2}, {kButtonSize * 0.78f, kButtonSize * 0.78f});
    view->IconSp = Picture(icon, "Img/SigninUI/signin_icon_7");
    // Entries 0 to 2 take icons 7 to 9, and entry 3 is the lock.
    for (int k = 0; k < 3; ++k) view->LSkillType[static_cast<std::size_t>(k)] = eng::Resources::LoadSprite("Img/SigninUI/signin_icon_" + std::to_string(k + 7));
    view->LSkillType[3] = eng::Resources::LoadSprite("Art/ui/lock");
    // These are template paths, not nodes. They must match the names under which
    // RegisterSkillTemplates registers the idle lights.
    for (int k = 0; k < 3; ++k) view->SkillFxObj[static_cast<std::size_t>(k)] = "Prefabs/UI/SkillFx" + std::to_string(k + 1);

    Node* badge = Box("ViewCount", b, {24, -24}, {30, 30});
    view->SpriteCountBg = eng::Resources::LoadSprite("Art/ui/badge");
    view->NullSpriteBg = eng::Resources::LoadSprite("Art/ui/icon_plus");
    Picture(badge, "Art/ui/badge");
    view->ViewCountObj = badge;
    view->SkillCountText = Label(Box("Count", badge, {0, 1}, {30, 26}), 18);

    Node* timed = Box("bag_icon_timelimit", b, {-24, 24}, {28, 28});
    Picture(timed, "Img/SigninUI/signin_icon_10");
    timed->SetActive(false);
    view->bag_icon_timelimit = timed;

    // The click holds a Ref and tests it before the call, so a click without a live view does
    // nothing.
    b->AddComponent<eng::Button>()->onClick = [r = eng::Ref<SkillView>(view)] { if (r) r->SkillClick(); };
    // The button comes out inactive, so whoever creates it has to switch it on.
    b->SetActive(false);
    return b;
}

// The idle light of a button; the third one is drawn small and placed at 90 times its size.
Node* BuildSkillFx(Node* parent, int k) {
    // Sizes and offsets all go through this factor: the third light's 64 units become about 0.71,
    // and placing it at 90 times its size brings back 64.
    const float unit = k == 3 ? 1.f / 90 : 1;
    Node* fx = Box("SkillFx" + std::to_string(k), parent, {0, 0}, {kButtonSize * unit, kButtonSize * unit});
    Node* glow = Box("Glow", fx, {0, 0}, {kButtonSize * unit, kButtonSize * unit});
    Picture(glow, "Art/fx/glow")->color = Color(1, 0.95f, 0.7f, 0.55f);
    // The durations are 1.0, 1.1 and 1.2 for lights 1 to 3, so neighbouring buttons do not pulse
    // in step.
    eng::DOScale(glow, 1.2f, 0.9f + 0.1f * k)->SetEase(eng::Ease::InOutSine)->SetLoops(-1, eng::LoopType::Yoyo);
    Node* spark = Box("Spark", fx, {kButtonSize * 0.28f * unit, kButtonSize * 0.28f * unit}, {18 * unit, 18 * unit});
    Picture(spark, "Art/fx/spark")->color = kMagic;
    eng::DOScale(spark, 0.2f, 0.6f)->SetEase(eng::Ease::InOutSine)->SetLoops(-1, eng::LoopType::Yoyo);
    return fx;
}

Node* BuildSkillImg(Node* parent) {
    Node* icon = Box("SkillImgObj", parent, {0, 0}, {112, 110});
    Picture(icon, "Img/skillicon/play_icon_prop_1");
    return icon;
}

// Long aim line and barrel charge: a burst of light.
Node* BuildMaxLine(Node* parent) {
    Node* fx = Box("fx_prop1_MaxLine", parent, {0, 0}, {1, 1});
    Beam(fx, 420, Color(1, 0.93f, 0.55f, 0.8f));
    Sparkles(fx, 8, 150);
    return fx;
}

// Third slot and more moves: the booster's picture rides to the launcher, then bursts.
struct FlyingBooster {
    const char* path;
    const char* name;
    const char* picture;
    const char* caption;  // null: none
};
// The registered builders keep references to these entries, so the table must outlive them; at
// namespace scope it does.
const FlyingBooster kFlyingBoosters[] = {
    {GameUI::kFxBubble3, "fx_prop2_Bubble3", "Img/skillicon/play_icon_prop_2", nullptr},
    {GameUI::kFxAddBubble, "fx_prop3_addBubble", "Img/skillicon/play_icon_prop_3", "+10"},
};

Node* BuildFlyingBooster(Node* parent, const FlyingBooster& booster) {
    Node* fx = Box(booster.name, parent, {0, 0}, {1, 1});
    Node* glow = Box("Glow", fx, {0, 0}, {260, 260});
    Picture(glow, "Art/fx/glow")->color = Color(1, 0.9f, 0.6f, 0.9f);
    Picture(Box("Picture", fx, {0, 0}, {150, 148}), booster.picture);
    if (booster.caption) Title(Box("Caption", fx, {0, -90}, {220, 60}), 46, booster.caption);
    // The effect waits in "static", breathing over 1.2, until something plays "hit". HitPose
    // compares that clip name as text, so the two must be spelled alike.
    fx::Figure(fx, {{"static", 1.2f}, {"hit", kHitLength}}, HitPose, "static");
    return fx;
}

void RegisterSkillTemplates() {
    using R = eng::Resources;
    R::RegisterTemplate(GameUI::kSkillObj, BuildSkillObj);
    // The number is captured by value because the loop variable is gone by the time a template is
    // built.
    for (int k = 1; k <= 3; ++k) R::RegisterTemplate("Prefabs/UI/SkillFx" + std::to_string(k), [k](Node* p) { return BuildSkillFx(p, k); });
    R::RegisterTemplate(GameUI::kSkillImgObj, BuildSkillImg);
    R::RegisterTemplate(GameUI::kFxMaxLine, BuildMaxLine);
    for (const FlyingBooster& b : kFlyingBoosters) R::RegisterTemplate(b.path, [&b](Node* p) { return BuildFlyingBooster(p, b); });
}

// Calls LoadSkill when the HUD starts, after the HUD's own start, and lays the buttons out in a row.
class SkillHudStart : public eng::Component {
public:
    // The buttons exist only after LoadSkill, so the spacing has to follow it. An empty entry is
    // skipped but keeps its place: without button 1, button 2 still stands at 144. Without a HUD
    // nothing happens.
    void Start() override {
        GameUI* ui = GameUI::instance.get();
        if (!ui) return;
        ui->LoadSkill();
        for (std::size_t k = 0; k < ui->LSelectSkillObj.size(); ++k)
            if (Node* b = ui->LSelectSkillObj[k].get()) b->SetLocalPosition({kButtonGap * static_cast<float>(k), 0, 0});
    }
};

// ---- The start window's slot ---------------------------------------------------------------

Node* BuildSelectSkillObj(Node* parent) {
    Node* slot = Box("SelectSkillObj", parent, {0, 0}, {130, 150});
    Picture(slot, "Art/ui/inset", eng::Image::Type::Sliced)->raycastTarget = true;
    auto* s = slot->AddComponent<PlaySkillSelect>();
    s->SkillSprite = Picture(Box("Picture", slot, {0, 14}, {100, 98}), "Img/skillicon/play_icon_prop_1");
    // The pictures are rotated by one: entry 0 takes picture 4, entries 1 to 3 take pictures 1 to
    // 3, and entry 4 below is the lock.
    for (int n = 0; n < 4; ++n)
        s->LSkillSprite[static_cast<std::size_t>(n)] = eng::Resources::LoadSprite("Img/skillicon/play_icon_prop_" + std::to_string(n == 0 ? 4 : n));
    s->LSkillSprite[4] = eng::Resources::LoadSprite("Art/ui/lock");
    Node* badge = Box("SkillNumberBg", slot, {42, -48}, {44, 44});
    Picture(badge, "Art/ui/round_green");
    s->SkillNumberBg = badge;
    s->SkillCountText = Label(Box("SkillCountText", badge, {0, 1}, {44, 40}), 30);
    // The tick is a child of the badge, so hiding the badge hides the tick as well.
    Node* tick = Box("SkillSelect", badge, {0, 0}, {40, 40});
    Picture(tick, "Art/ui/tick");
    tick->SetActive(false);
    s->SkillSelect = tick;
    s->UnSkillRemark = Label(Box("UnSkillRemark", slot, {0, -56}, {126, 40}), 16, "", kCream);
    Node* timed = Box("bag_icon_timelimit", slot, {-44, 52}, {34, 34});
    Picture(timed, "Img/SigninUI/signin_icon_10");
    timed->SetActive(false);
    s->bag_icon_timelimit = timed;
    s->Sp_bag_icon_timelimit = eng::Resources::LoadSprite("Img/SigninUI/signin_icon_11");
    slot->AddComponent<eng::Button>()->onClick = [r = eng::Ref<PlaySkillSelect>(s)] { if (r) r->ClickSelectSkill(); };
    slot->SetActive(false);
    return slot;
}

}  // namespace

// Registered apart from the HUD's templates, so a start window can have its slots without a level
// HUD being built.
void RegisterSkillSelectTemplate() { eng::Resources::RegisterTemplate("Prefabs/UI/SelectSkillObj", BuildSelectSkillObj); }

void BuildSkillHud(Node* hud, GameUI& ui) {
    // A level started straight from the command line has not been through
    // start-up, which in this edition unlocks every booster.
    if (InitGame::bChinaVersion && !InitGame::bStartFlag) InitGame::OpenSkill();
    // The templates and hooks are set up before SkillHudStart is added, so they are in place when
    // its Start calls LoadSkill.
    RegisterSkillTemplates();
    GameUI::ConnectSkills();
    SkillView::hooks.OpenBuySkill = [](bool regional) {
        UI::OpenPanelIfBuilt(regional ? UIPanelType::BuySkillUIChina : UIPanelType::BuySkillUI);
    };
    // Asks at call time whether the purchase panel has a template, so the answer follows what is
    // registered by then.
    SkillView::hooks.PurchaseOffered = [] { return UI::HasPanelTemplate(InitGame::BoosterPurchasePanel()); };
    SkillView::bChinaVersion = InitGame::bChinaVersion;

    Node* layer = Box("SkillLayer", hud, {0, kLayerY}, {1, 1});
    ui.DownBgObj = Box("DownBg", layer, {0, kBarY}, {1, 1});
    // Only an anchor: SkillHudStart's offsets of 0, 72 and 144 count from here. The HUD must know
    // it before LoadSkill runs.
    Node* father = Box("SkillFather", hud, {kButtonsX, kButtonsY}, {1, 1});
    ui.SkillFather = father;
    hud->AddComponent<SkillHudStart>();
}
