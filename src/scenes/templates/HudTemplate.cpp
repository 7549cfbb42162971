/*
 * Builds the level's HUD and hands its nodes to the GameUI and PassLevel components that drive it.
 * BuildHud first prepares the board art, the data tables and the effect templates, then makes the
 * canvas, the top bar, the combo ribbon, the boosters and the empty layers. The templates are
 * builder functions kept by eng::Resources under the paths GameUI and PassLevel define, and run
 * when such an effect is instantiated. Short effects animate and destroy themselves, while the
 * longer lived pieces are left to whoever creates them.
 */
#include "scenes/templates/HudTemplate.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/ContentError.h"
#include "data/DataManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Render.h"
#include "engine/Resources.h"
#include "engine/SkeletonAnimation.h"
#include "engine/Tween.h"
#include "engine/UIControls.h"
#include "level/board/BubbleSpawner.h"
#include "level/hud/GameUI.h"
#include "level/flow/PassLevel.h"
#include "scenes/builders/GameScene.h"
#include "scenes/templates/SkillTemplates.h"
#include "scenes/templates/UiKit.h"

using eng::Color;
using eng::Node;
using eng::Vec2;
using eng::Vec3;

namespace {

// ---- Layout, in canvas units (720 x 1280 around the screen centre) --------------------
// The controls sit in the top band of the screen, where a touch does not aim the launcher.
// The bar's plank ends where the board's top row begins (its soft shadow may
// fall on the row); nothing on the bar reaches lower.
constexpr float kTopY = 602;
constexpr float kPlateY = 606;  // round pieces sit higher: their lower rims would hang below the plank
// Centred on 602, the bar spans 560 to 644, so its top edge runs 4 units past the screen's top at
// 640 and its bottom edge is at 560.
constexpr float kTopBarHeight = 84;
constexpr float kTopBand = 480;  // from here up: the controls a notch pushes down
constexpr float kBarWidth = 260;
constexpr float kBarY = 592;
constexpr float kGoalTextX = 262;
constexpr float kComboViewX = -230;
constexpr float kGirlX = 320;
constexpr float kGirlSize = 48;
constexpr int kHudOrder = 5;
constexpr int kBoardFxOrder = 35;   // plus and minus bursts, over the bubbles
constexpr int kComboBgOrder = -5;   // between the backdrop and the bubbles

const Color kGold = Color::RGB8(255, 214, 74);
const Color kCream = Color::RGB8(255, 246, 214);

// ---- Building blocks --------------------------------------------------------------------

Node* UiNode(const std::string& name, Node* parent, Vec2 at, Vec2 size) {
    Node* n = Node::Create(name, parent);
    n->SetLocalPosition({at.x, at.y, 0});
    n->AddComponent<eng::RectTransform>()->sizeDelta = size;
    return n;
}

eng::Image* Picture(Node* n, const char* sprite, eng::Image::Type type = eng::Image::Type::Simple) {
    auto* img = n->AddComponent<eng::Image>();
    img->sprite = eng::Resources::LoadSprite(sprite);
    img->type = type;
    // Pictures let touches through unless a caller turns this on again, as Press does. Otherwise a
    // decoration lying over a button could take its touches.
    img->raycastTarget = false;
    return img;
}

// T is eng::Text or a type with the same fontSize, color, outline and fields; the level end window
// passes eng::RichText for its level line.
template <class T = eng::Text>
T* Label(Node* n, int size, Color colour = Color::White()) {
    auto* t = n->AddComponent<T>();
    t->fontSize = size;
    t->color = colour;
    t->outline = true;
    return t;
}

eng::Button* Press(Node* n) {
    // The node must already have its Image, so call Picture first: the pointer is not checked, and
    // the touch area is that picture.
    n->GetComponent<eng::Image>()->raycastTarget = true;
    return n->AddComponent<eng::Button>();
}

// A round button with a pictogram.
Node* RoundButton(const char* name, Node* parent, Vec2 at, float size, const char* face, const char* icon) {
    Node* b = UiNode(name, parent, at, {size, size});
    Picture(b, face);
    // The pictogram takes 60% of the face: 32.4 units on the 54 unit pause button.
    Picture(UiNode("Icon", b, {0, 0}, {size * 0.6f, size * 0.6f}), icon);
    return b;
}

// The two ways a reaction figure moves: its drawer follows the playing animation.
void GirlPose(eng::SkeletonAnimation& sk, const std::string& anim, float t, float length) {
    Node* n = sk.node();
    // One run of the clip maps to a full circle, so the sines are back at zero when it loops. For
    // "Happy", 0.5 s long, t = 0.125 gives a quarter turn and the peak scale of 1.12. A clip of
    // length zero holds phase 0 instead of dividing by zero.
    const float phase = length > 0 ? t / length * 2 * eng::kPi : 0;
    if (anim == "Happy") {
        // The absolute value turns one sine wave into two hops per run, and the scale never falls
        // below 1.
        n->SetLocalScale(1 + 0.12f * std::abs(std::sin(phase)));
        n->SetLocalEulerAngles({0, 0, 0});
    } else if (anim == "Happy2") {
        // At the peak the scale is 1.18 and the tilt 14 degrees. A 48 unit figure then reaches
        // about 34 units below its centre: from 606 down to 572, still above the bar's lower edge
        // at 560. Check this sum again before making the pose livelier.
        n->SetLocalScale(1.1f + 0.08f * std::abs(std::sin(phase)));
        n->SetLocalEulerAngles({0, 0, 14 * std::sin(phase)});
    } else if (anim == "Lively" || anim == "elf_shake") {
        // Doubling the phase gives two full swings per run, and the angle still returns to zero at
        // the loop's seam.
        n->SetLocalEulerAngles({0, 0, 10 * std::sin(2 * phase)});
    } else {
        n->SetLocalScale(1 + 0.03f * std::sin(phase));
        n->SetLocalEulerAngles({0, 0, 0});
    }
}

eng::SkeletonAnimation* Figure(Node* n, std::initializer_list<std::pair<const char*, float>> anims) {
    auto* sk = n->AddComponent<eng::SkeletonAnimation>();
    // The names given here are the ones GirlPose compares against; a name it does not know gets
    // the gentle breathing of its last branch.
    for (const auto& [name, length] : anims) sk->Define(name, length);
    sk->pose = GirlPose;
    return sk;
}

// Grows and fades once, then goes.
void Burst(Node* n, float to, float time) {
    eng::DOScale(n, to, time)->SetEase(eng::Ease::OutQuad);
    // The node may carry an Image on the canvas or a SpriteRenderer on the board; whichever is
    // present fades. The destroy delay equals the tweens' time, so the node goes just as it
    // becomes invisible.
    if (auto* img = n->GetComponent<eng::Image>()) eng::DOFade(img, 0, time);
    if (auto* sr = n->GetComponent<eng::SpriteRenderer>()) eng::DOFade(sr, 0, time);
    eng::Destroy(n, time);
}

// Keeps a caption that pops up beside the board's edge whole on the screen.
class StayOnScreen : public eng::Component {
public:
    void LateUpdate() override {
        const eng::Text* t = node()->GetComponent<eng::Text>();
        // An empty caption has no width to keep on the screen, so the node is left where it is.
        if (!t || t->text.empty()) return;
        constexpr float kMargin = 12;
        // Measured again only when the caption changes, not every frame.
        if (t->text != measured_ || t->fontSize != measuredSize_) {
            // Both the text and the font size are remembered, since a change in either one changes
            // the width. The scale is applied afterwards, so a caption that pops or shrinks needs
            // no new measuring.
            measured_ = t->text;
            measuredSize_ = t->fontSize;
            width_ = uikit::CaptionWidth(t->text, static_cast<float>(t->fontSize));
        }
        // On a 720 wide screen, a caption 400 wide at scale 1 with outline 4 has a half width of
        // 204, so the limit is 360 - 12 - 204 = 144. A caption placed at x = -230 is then moved to
        // -144. The position is local, so this holds as long as the parent sits at the screen's
        // centre.
        const float half = width_ * node()->localScale().x / 2 + t->outlineWidth;
        // A caption wider than the screen would make the limit negative and turn the clamp's
        // bounds round, which std::clamp does not allow. With the floor at 0 it is centred
        // instead.
        const float limit = std::max(0.f, static_cast<float>(eng::Screen::width) / 2 - kMargin - half);
        Vec3 p = node()->localPosition();
        if (std::abs(p.x) <= limit) return;
        p.x = std::clamp(p.x, -limit, limit);
        node()->SetLocalPosition(p);
    }

private:
    std::string measured_;
    int measuredSize_ = 0;
    float width_ = 0;
};

// ---- Stand-in banners ----------------------------------------------------------------------

// Shows the win or lose caption where the lettered banners will play. The win
// one lets the board go as the real banner does; the lose one ends the level,
// as the lose panel does when the player gives up.
class StandInBanner : public eng::Component {
public:
    bool win = false;
    void Start() override { StartCoroutine(Play()); }

private:
    eng::Routine Play() {
        Node* self = node();
        // The banner grows from nothing in 0.3 s, a won board is let go at 0.8 s, shrinking starts
        // at 1.1 s and the end comes at 1.35 s. The scale is set before the first tween so that
        // the growth starts from zero.
        self->SetLocalScale(0);
        eng::DOScale(self, 1, 0.3f)->SetEase(eng::Ease::OutBack);
        co_await eng::WaitForSeconds(0.8f);
        // The board is looked up after the wait and not held across it, because the level may have
        // been left in the meantime.
        if (win)
            if (BubbleSpawner* board = BubbleSpawner::Instance.get()) board->WinFallBubble();
        co_await eng::WaitForSeconds(0.3f);
        eng::DOScale(self, 0, 0.25f);
        co_await eng::WaitForSeconds(0.25f);
        if (!win) {
            // A loss is reported to PassLevel first and the level end window opens after it. Both
            // instances are checked, so a banner that outlives the HUD just disappears.
            if (PassLevel* pass = PassLevel::instance.get()) pass->GiveUp();
            if (GameUI* hud = GameUI::instance.get()) hud->ShowLevelEnd(false);
        }
        // This has to stay the last step, since the coroutine runs on the very node it destroys.
        eng::Destroy(self);
    }
};

Node* BuildBanner(Node* parent, bool win) {
    Node* n = UiNode(win ? "PreWin" : "PreFail", parent, {0, 120}, {660, 140});
    eng::Text* t = Label(n, 64, win ? kGold : Color::RGB8(255, 120, 100));
    // The caption is read when the banner is built, so the language table must be loaded by then.
    t->text = GameUI::Caption(win ? "WinUITitle" : "LoseLevelText1");
    t->gradient = true;
    t->gradientTop = kCream;
    t->gradientBottom = win ? kGold : Color::RGB8(235, 70, 60);
    t->outlineWidth = 4;
    // The flag is set straight after the component is added, because Play reads it to choose
    // between the two endings.
    n->AddComponent<StandInBanner>()->win = win;
    return n;
}

// ---- Templates -------------------------------------------------------------------------------

Node* BuildNowBuyBubble(Node* parent) {
    // The 44 units match the BuyBubbleSlot that BuildTopBar makes. No click handler is attached
    // here, so the code that instantiates the button has to set one.
    Node* b = RoundButton("NowBuyBubble", parent, {0, 0}, 44, "Art/ui/round_green", "Art/ui/icon_plus");
    Press(b);
    return b;
}

Node* BuildGameText(Node* parent) {
    Node* n = UiNode("GameText", parent, {0, 0}, {640, 90});
    eng::Text* t = Label(n, 46, kGold);
    t->gradient = true;
    t->gradientTop = kCream;
    t->gradientBottom = Color::RGB8(255, 150, 40);
    t->outlineWidth = 4;
    n->AddComponent<StayOnScreen>();
    // The node starts hidden and without text, so whoever instantiates it sets the caption and
    // switches it on.
    n->SetActive(false);
    return n;
}

Node* BuildComboBg(Node* parent) {
    Node* n = Node::Create("ComboBg", parent);
    n->SetLocalPosition({0, 0, 40});
    auto* sr = n->AddComponent<eng::SpriteRenderer>();
    sr->sprite = eng::Resources::LoadSprite("Art/barrel/glow");
    sr->size = {9, 9};
    sr->color = {1, 0.85f, 0.5f, 0.35f};
    sr->sortingOrder = kComboBgOrder;
    // It lies under the whole board: each of its pictures redraws the board, and a soft
    // glow's breath looks the same at ten.
    eng::DOScale(n, 1.12f, 0.6f)->SetEase(eng::Ease::InOutSine)->SetLoops(-1, eng::LoopType::Yoyo)->SetCadence(0.1f);
    return n;
}

Node* BuildFlyStar(Node* parent) {
    Node* n = UiNode("FlyStar", parent, {0, 0}, {40, 40});
    Picture(n, "Art/ui/star");
    return n;
}

// The HUD's one-off lights: a glow that grows from `from` to `to` and fades.
struct GlowBurst {
    const char* path;
    const char* name;
    float size;
    Color tint;
    float from, to, time;
};
// The table has static storage, which lets RegisterTemplates capture its entries by reference in
// builders that run much later. A local table would leave those references dangling.
const GlowBurst kGlowBursts[] = {
    {GameUI::kStarLight, "StarLight", 70, {1, 0.95f, 0.6f, 0.9f}, 0.5f, 1.6f, 0.6f},
    {PassLevel::kCollectFx, "GoalCollect", 80, {1, 1, 0.8f, 0.9f}, 0.4f, 1.5f, 0.5f},
};

Node* BuildGlowBurst(Node* parent, const GlowBurst& fx) {
    Node* n = UiNode(fx.name, parent, {0, 0}, {fx.size, fx.size});
    Picture(n, "Art/barrel/glow")->color = fx.tint;
    // The starting scale must be set before Burst, whose tween grows from the node's current
    // scale. The fade likewise starts from the tint's own alpha of 0.8 or 0.9, whichever the entry
    // holds.
    n->SetLocalScale(fx.from);
    Burst(n, fx.to, fx.time);
    return n;
}

Node* BuildFlyElf(Node* parent) {
    Node* n = UiNode("FlyElf", parent, {0, 0}, {58, 58});
    Picture(n, "Art/elf/small");
    Figure(n, {{"elf_shake", 0.6f}});
    return n;
}

Node* BuildGoalStar(Node* parent) {
    Node* n = UiNode("GoalStar", parent, {0, 0}, {1, 1});
    const Vec2 at[] = {{-30, 26}, {30, 22}, {0, -30}};
    for (int i = 0; i < 3; ++i) {
        Node* s = UiNode("Star", n, at[i], {22, 22});
        Picture(s, "Art/ui/star");
        // The stars shrink to 0.4 and back, half a second each way. Delays of 0, 0.15 and 0.3 s
        // keep the three from twinkling in step.
        eng::DOScale(s, 0.4f, 0.5f)->SetDelay(0.15f * i)->SetEase(eng::Ease::InOutSine)->SetLoops(-1, eng::LoopType::Yoyo);
    }
    return n;
}

Node* BuildSweat(Node* parent) {
    Node* n = UiNode("Liuhan", parent, {0, 0}, {1, 1});
    Node* drop = UiNode("Drop", n, {22, 24}, {14, 14});
    Picture(drop, "Art/bubble/blue")->color = {0.8f, 0.95f, 1, 0.9f};
    // The drop falls from 24 to 4 in 0.7 s, speeding up on the way. Restart puts it back at the
    // top, where Yoyo would make it climb.
    eng::DOLocalMoveY(drop, 4, 0.7f)->SetEase(eng::Ease::InQuad)->SetLoops(-1, eng::LoopType::Restart);
    return n;
}

Node* BuildMovesBurst(Node* parent) {
    // This burst belongs on the board, so it is a plain node with a sprite sized in world units
    // and no RectTransform. It grows from 1.2 * 0.5 = 0.6 to 1.2 * 1.6 = 1.92 units.
    Node* n = Node::Create("MovesBurst", parent);
    auto* sr = n->AddComponent<eng::SpriteRenderer>();
    sr->sprite = eng::Resources::LoadSprite("Art/barrel/glow");
    sr->size = {1.2f, 1.2f};
    sr->sortingOrder = kBoardFxOrder;
    n->SetLocalScale(0.5f);
    Burst(n, 1.6f, 0.5f);
    return n;
}

Node* BuildLevelUp(Node* parent) {
    // Unlike the bursts, this has no tween and no timed removal, so its lifetime is up to whoever
    // instantiates it.
    Node* n = UiNode("LevelUp", parent, {0, 120}, {600, 120});
    eng::Text* t = Label(n, 60, kGold);
    t->text = GameUI::Caption("WinUITitle");
    return n;
}

Node* BuildLevelEnd(Node* parent) {
    // The builder returns just the root and hands out no references, so the child names are part
    // of its contract: renaming one can break code that looks it up.
    Node* root = UiNode("LevelEnd", parent, {0, 0}, {720, 1280});
    uikit::Shade(root)->raycastTarget = true;  // the board behind takes no touches
    Node* panel = UiNode("Panel", root, {0, 60}, {580, 470});
    Picture(panel, "Art/ui/panel", eng::Image::Type::Sliced);
    Label(UiNode("Title", panel, {0, 170}, {540, 70}), 48, kGold);
    Label<eng::RichText>(UiNode("Level", panel, {0, 112}, {540, 40}), 28, kCream);  // a boss level styles its own title
    for (int k = 1; k <= 3; ++k) {
        // The stars stand at x = -110, 0 and 110, with the middle one 16 units higher than its
        // neighbours.
        const Vec2 at{(k - 2) * 110.f, k == 2 ? 30.f : 14.f};
        Picture(UiNode("StarSlot" + std::to_string(k), panel, at, {96, 96}), "Art/ui/star_big_empty");
        // The full star is added after the empty one at the same place and covers it, so hiding
        // "Star2" uncovers "StarSlot2".
        Picture(UiNode("Star" + std::to_string(k), panel, at, {96, 96}), "Art/ui/star_big");
    }
    Label(UiNode("Detail", panel, {0, -62}, {540, 50}), 32, kCream);
    Node* button = UiNode("Button", panel, {0, -160}, {250, 90});
    Picture(button, "Art/ui/button_green", eng::Image::Type::Sliced);
    Press(button);
    Label(UiNode("Label", button, {0, 4}, {230, 70}), 34);
    return root;
}

void RegisterTemplates() {
    using R = eng::Resources;
    // The result screens bring the real banners; until then these stand in.
    if (!R::HasTemplate(PassLevel::kPreWin)) R::RegisterTemplate(PassLevel::kPreWin, [](Node* p) { return BuildBanner(p, true); });
    if (!R::HasTemplate(PassLevel::kPreFail)) R::RegisterTemplate(PassLevel::kPreFail, [](Node* p) { return BuildBanner(p, false); });
    // From here on there is no check for an existing template, so these are registered anew with
    // each HUD.
    R::RegisterTemplate(GameUI::kNowBuyBubble, BuildNowBuyBubble);
    R::RegisterTemplate(GameUI::kGameText, BuildGameText);
    R::RegisterTemplate(GameUI::kComboBg, BuildComboBg);
    R::RegisterTemplate(GameUI::kFlyStar, BuildFlyStar);
    R::RegisterTemplate(GameUI::kLevelEnd, BuildLevelEnd);
    R::RegisterTemplate(PassLevel::kFlyElf, BuildFlyElf);
    R::RegisterTemplate(PassLevel::kStarFx, BuildGoalStar);
    for (const GlowBurst& fx : kGlowBursts) R::RegisterTemplate(fx.path, [&fx](Node* p) { return BuildGlowBurst(p, fx); });
    R::RegisterTemplate(PassLevel::kSweat, BuildSweat);
    R::RegisterTemplate(PassLevel::kMovesBurst, BuildMovesBurst);
    R::RegisterTemplate(PassLevel::kLevelUp, BuildLevelUp);
}

// A level started straight from the command line or a test has not been
// through the start-up load; the HUD needs its captions, the loss counter its
// table and the boss reward its prizes.
void EnsureTablesLoaded() {
    DataManager& data = DataManager::Instance();
    // The first entry spells out std::pair, which settles the list's type and lets the other
    // entries be bare braces.
    for (auto [table, name] : {std::pair{&data.dDataLanguage, "Language"}, {&data.dDataUserLevel, "UserLevelManager"},
                               {&data.dDataHua6, "hua6"}}) {
        // A table that already has rows is kept, so after a normal start-up load this loop does
        // nothing.
        if (!table->empty()) continue;
        try {
            *table = DataManager::LoadData(name);
        } catch (const ContentError& e) {
            // A table that fails to load stays empty and the loop goes on to the next one.
            // Exceptions other than ContentError are not caught here and end the HUD's building.
            eng::Log::Debug(e.what());
        }
    }
}

// ---- The HUD ------------------------------------------------------------------------------------

void BuildTopBar(Node* hud, GameUI& ui, PassLevel& pass) {
    // BuildHud looks this node up as "TopBar" when it makes room for a notch, so the name must
    // stay in step with that call.
    Picture(UiNode("TopBar", hud, {0, kTopY}, {720, kTopBarHeight}), "Art/ui/topbar", eng::Image::Type::Sliced);

    Node* pause = RoundButton("PauseBtn", hud, {-322, 602}, 54, "Art/ui/round_blue", "Art/ui/icon_pause");
    // The handler finds the current GameUI at the press and captures nothing, so it holds no
    // reference to a HUD that may be gone.
    Press(pause)->onClick = [] { if (GameUI* g = GameUI::instance.get()) g->ClickPause(); };

    Node* count = UiNode("BubbleCount", hud, {-240, kPlateY}, {96, 60});
    Picture(count, "Art/ui/counter");
    Node* countText = UiNode("BubbleCountText", count, {0, 2}, {92, 56});
    ui.bubbleCount = count;
    ui.bubbleCountText = Label(countText, 38);
    ui.buyBubbleSlot = UiNode("BuyBubbleSlot", hud, {-168, 604}, {44, 44});

    Node* tip = UiNode("BuyTip", hud, {-126, 494}, {380, 108});
    Picture(tip, "Art/ui/tip", eng::Image::Type::Sliced);
    ui.buyTip = tip;
    ui.buyTipText = Label(UiNode("Text", tip, {0, 0}, {352, 92}), 22);
    tip->SetActive(false);

    Node* score = UiNode("ScoreGroup", hud, {0, kBarY}, {1, 1});
    ui.scoreGroup = score;
    ui.scoreText = Label(UiNode("ScoreText", score, {0, 28}, {260, 34}), 26, kCream);
    Node* barBg = UiNode("ScoreBarBg", score, {0, 0}, {kBarWidth, 26});
    Picture(barBg, "Art/ui/bar_bg", eng::Image::Type::Sliced);
    ui.scoreBarBg = barBg;
    // The fill is 8 units narrower and 8 lower than its trough, which leaves a rim of 4 all round.
    // It starts at zero.
    eng::Image* fill = Picture(UiNode("ScoreBar", score, {0, 0}, {kBarWidth - 8, 18}), "Art/ui/bar_fill", eng::Image::Type::Filled);
    fill->fillMethod = eng::Image::FillMethod::Horizontal;
    fill->fillAmount = 0;
    ui.scoreBar = fill;
    // The marks stand where the bar fill reaches each star.
    const float at[3] = {0.48f, 0.8f, 1.0f};
    for (int k = 0; k < 3; ++k) {
        // The bar's left end is at -130, so the marks land at -130 + 260 * 0.48 = -5.2, then at 78
        // and at 130. These fractions have to agree with the way the score is turned into
        // fillAmount.
        const Vec2 p{-kBarWidth / 2 + kBarWidth * at[k], 0};
        Picture(UiNode("StarSlot" + std::to_string(k + 1), score, p, {28, 28}), "Art/ui/star_empty");
        Node* mark = UiNode("StarMark" + std::to_string(k + 1), score, p, {32, 32});
        Picture(mark, "Art/ui/star");
        // The lit star lies over its empty slot and starts hidden; switching it on covers the
        // slot.
        mark->SetActive(false);
        ui.starMarks[static_cast<std::size_t>(k)] = mark;
    }

    Node* boss = UiNode("BossBar", hud, {0, kTopY}, {320, 60});
    Picture(UiNode("BossBarBg", boss, {0, -10}, {300, 30}), "Art/ui/bar_bg", eng::Image::Type::Sliced);
    eng::Image* hp = Picture(UiNode("BossBarFill", boss, {0, -10}, {290, 20}), "Art/ui/bar_fill_orange", eng::Image::Type::Filled);
    hp->fillMethod = eng::Image::FillMethod::Horizontal;
    ui.bossBar = boss;
    ui.bossBarFill = hp;
    // The boss bar takes up the same middle of the top bar as the score group, so it starts hidden
    // and the two should not be shown together.
    boss->SetActive(false);

    Node* goal1 = UiNode("mubiaoiCon1", hud, {188, kPlateY}, {54, 54});
    pass.mubiaoIcon = Picture(goal1, "Img/gameui/game_icon_elf_1");
    Node* goal2 = UiNode("mubiaoiCon2", hud, {188, kPlateY}, {54, 54});
    Picture(goal2, "Img/gameui/game_icon_elf_2");
    // Both goal icons stand at the same place, so one of them has to be hidden; the first is the
    // one shown at the start.
    goal2->SetActive(false);
    ui.mubiaoiCon1 = goal1;
    ui.mubiaoiCon2 = goal2;
    pass.mubiaoText = Label(UiNode("MubiaoText", hud, {kGoalTextX, kTopY}, {90, 40}), 28);
    // PassLevel gets the same x the label was placed at, so move the label through kGoalTextX and
    // not through one of the two lines.
    pass.mubiaoTextX = kGoalTextX;

    // Small enough to stay on the bar through her liveliest pose, clear of the board's top row.
    Node* girl = UiNode("Girl", hud, {kGirlX, kPlateY}, {kGirlSize, kGirlSize});
    Picture(girl, "Art/elf/big");
    // "Idle" has no branch of its own in GirlPose and falls to the last one, which breathes by 3%
    // and clears any tilt.
    pass.girl = Figure(girl, {{"Idle", 2.0f}, {"Happy", 0.5f}, {"Happy2", 0.7f}, {"Lively", 1.2f}});
    pass.girl->SetAnimation(0, "Idle", true);
    pass.girl->steppedLoop = "Idle";
}

void BuildCombo(Node* hud, GameUI& ui) {
    Node* view = UiNode("ComboView", hud, {kComboViewX, 250}, {250, 90});
    Picture(view, "Art/ui/ribbon", eng::Image::Type::Sliced);
    Label(UiNode("Caption", view, {-40, 4}, {150, 60}), 30, kGold)->text = GameUI::Caption("KillBubble2");
    Picture(UiNode("ComboTens", view, {56, 4}, {40, 52}), "Img/combo/game_num_combo_0");
    Picture(UiNode("ComboUnits", view, {92, 4}, {40, 52}), "Img/combo/game_num_combo_0");
    // The order matters: tens first, then units. Both lookups are used unchecked, so the names
    // must match the two nodes made just above.
    ui.comboDigits = {view->Find("ComboTens")->GetComponent<eng::Image>(), view->Find("ComboUnits")->GetComponent<eng::Image>()};
    ui.comboView = view;
    ui.comboViewX = kComboViewX;
    view->SetActive(false);
}

}  // namespace

void BuildHud(Node* view) {
    BoardSprites();  // the art, painted once
    // The tables come before the nodes because BuildCombo reads its caption while building; a
    // table loaded later would not change that text.
    EnsureTablesLoaded();
    RegisterTemplates();

    // The plus and minus copies appear where their bubble was, on the board.
    Node* copies = Node::Create("AddAndCutObj");

    Node* hud = Node::Create("GameUI");
    hud->AddComponent<eng::Canvas>()->sortingOrder = kHudOrder;
    hud->AddComponent<eng::RectTransform>()->sizeDelta = {static_cast<float>(eng::Screen::width), static_cast<float>(eng::Screen::height)};
    auto* ui = hud->AddComponent<GameUI>();
    auto* pass = hud->AddComponent<PassLevel>();
    // The copies' node is created without a parent, so it does not move or sort with the HUD's
    // canvas.
    pass->AddAndCutObj = copies;
    // Without a view, or without a "BoardBack" in it, the background reference stays unset and the
    // rest of the HUD is still built.
    if (view) {
        if (Node* back = view->Find("BoardBack")) ui->background = back->GetComponent<eng::SpriteRenderer>();
        ui->FlyBg = view->Find("FlyBg");
    }

    BuildTopBar(hud, *ui, *pass);
    // This has to follow BuildTopBar, which creates the bar and the controls above 480. The combo
    // ribbon at 250 lies below that band.
    uikit::ClearOfNotch(hud, kTopBand, hud->Find("TopBar"));
    BuildCombo(hud, *ui);
    BuildSkillHud(hud, *ui);  // boosters
    // The three layers are created last, so what is put in them draws over the controls; windows
    // come after the flying pieces, and those after the texts.
    ui->textLayer = UiNode("TextLayer", hud, {0, 0}, {1, 1});
    pass->flyLayer = UiNode("FlyLayer", hud, {0, 0}, {1, 1});
    ui->windowLayer = UiNode("WindowLayer", hud, {0, 0}, {1, 1});
}
