/*
 * Builds the world map scene and registers the templates it and its panels are made from: level
 * buttons, path dots, reward rows, map cards and panels. BuildMapScene creates the three
 * controllers first, then the view, top bar and bottom bar are laid out on one canvas and their
 * nodes stored in the controllers' fields. Handlers that need a controller hold a Ref and test it,
 * so a tap after the object has gone does nothing. The scene's own buttons, the two page arrows
 * aside, run through Gated.
 */
#include "scenes/builders/MapScene.h"

#include <cmath>
#include <map>
#include <string>
#include <utility>

#include "app/BaseUIAnimation.h"
#include "app/UI.h"
#include "app/UIManager.h"
#include "data/DataManager.h"
#include "data/Util.h"
#include "data/PayManager.h"
#include "data/UserManager.h"
#include "data/Util.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/Tween.h"
#include "level/hud/GameUI.h"
#include "level/flow/LevelManager.h"
#include "meta/BtnManager.h"
#include "meta/DareUI.h"
#include "meta/LevelBtnScript.h"
#include "meta/LevelBtnScriptMin.h"
#include "meta/MapManagerUI.h"
#include "meta/MapObjChina.h"
#include "meta/MapPanelUI.h"
#include "meta/MapRewardPanelSon.h"
#include "meta/MapRewardUIPanel.h"
#include "meta/MapUI.h"
#include "meta/NoLivesPanel.h"
#include "meta/PlayPanel.h"
#include "scenes/templates/SkillTemplates.h"
#include "scenes/templates/SettingsScreen.h"
#include "scenes/templates/UiKit.h"
#include "scenes/art/Art.h"

using eng::Node;
using eng::Vec2;
using namespace uikit;
using R = eng::Resources;

namespace {

constexpr float kTopBand = 480;  // from here up: what a notch pushes down
constexpr float kButtonSize = 96;

// Lets the compiler work out the type when a raw pointer goes into a Ref field or a handler's
// capture.
template <class T>
eng::Ref<T> RefOf(T* p) {
    return eng::Ref<T>(p);
}

// A round icon button; `act` runs on a tap.
Node* IconButton(const std::string& name, Node* parent, Vec2 at, float size, const std::string& face, const std::string& icon,
                 std::function<void()> act) {
    Node* b = Box(name, parent, at, {size, size});
    // The face is the pointer target, and the icon is a plain picture on top at 62% of the size,
    // about 60 on a 96 button.
    Picture(b, face)->raycastTarget = true;
    if (!icon.empty()) Picture(Box("Icon", b, {0, 0}, {size * 0.62f, size * 0.62f}), icon);
    b->AddComponent<eng::Button>()->onClick = std::move(act);
    return b;
}

// The small green "+" on a top-bar counter that buys more of it.
void PlusBadge(Node* counter, Vec2 at) {
    // A picture without a button: the tap is handled by the counter it sits on, so callers must
    // give the counter its own handler.
    Node* plus = Box("Plus", counter, at, {36, 36});
    Picture(plus, "Art/ui/round_green");
    Picture(Box("Icon", plus, {0, 0}, {26, 26}), "Art/ui/icon_plus");
}

// Starts hidden. The caller keeps the returned node in a controller field, through which it can be
// shown later.
Node* RedDot(Node* parent, Vec2 at) {
    Node* d = Box("RedDot", parent, at, {30, 30});
    Picture(d, "Art/ui/badge");
    d->SetActive(false);
    return d;
}

// Each side button's face and emblem, so that a player tells them apart.
std::pair<std::string, std::string> SideLook(const std::string& name) {
    // Built once, on the first call. The keys must match the names in the side button table of
    // BuildBottomBar.
    static const std::map<std::string, std::pair<std::string, std::string>> looks = {
            {"ShopBtn", {"Art/ui/round_orange", "Art/ui/side_shop"}},
            {"SignBtn", {"Art/ui/round_blue", "Art/ui/side_sign"}},
            {"GGSignBtn", {"Art/ui/round_blue", "Art/ui/side_storesign"}},
            {"FirstPackBtn", {"Art/ui/round_yellow", "Art/ui/side_firstpack"}},
            {"InviteBtn", {"Art/ui/round_orange", "Art/ui/side_invite"}},
            {"VideoBtn", {"Art/ui/round_purple", "Art/ui/side_video"}},
            {"Gift24Btn", {"Art/ui/round_red", "Art/ui/side_gift24"}},
            {"TaskBtn", {"Art/ui/round_green", "Art/ui/side_tasks"}},
    };
    // A name without an entry still gets a usable look, the orange face with a plus, instead of
    // failing.
    const auto it = looks.find(name);
    return it != looks.end() ? it->second : std::pair<std::string, std::string>{"Art/ui/round_orange", "Art/ui/icon_plus"};
}

// A side button runs only with the map at rest, after the press bounce.
std::function<void()> Gated(std::function<void()> act) {
    // CanAct is asked at the moment of the tap and not again when the delay ends. The scene may
    // change in between, which is why the actions passed in hold Refs or look their target up when
    // they run.
    return [act = std::move(act)] {
        if (!MapUI::CanAct()) return;
        BaseUIAnimation::ClickButton(nullptr);
        // The action is handed over as a copy, so the button keeps its own for the next tap.
        eng::Tweens::DelayedCall(BaseUIAnimation::btnAnimationTime, act);
    };
}

// ---- Templates --------------------------------------------------------------------------

Node* BuildLevelBtn(Node* parent) {
    // One level button with the parts of each state made in advance. It starts with the locked
    // face; the script holds the three face sprites and the hidden extras, so a change of state
    // needs no new nodes.
    Node* b = Box("LevelBtn", parent, {0, 0}, {kButtonSize, kButtonSize});
    auto* s = b->AddComponent<LevelBtnScript>();
    eng::Image* face = Picture(b, "Art/map/level_locked");
    face->raycastTarget = true;
    s->Face = RefOf(face);
    s->LockedBtn = R::LoadSprite("Art/map/level_locked");
    s->NextBtn = R::LoadSprite("Art/map/level_current");
    s->PassLevelBtn = R::LoadSprite("Art/map/level_passed");
    s->Number = RefOf(Title(Box("Number", b, {0, 4}, {kButtonSize, 50}), 36));
    Node* stars = Box("StarBg1", b, {0, -44}, {100, 34});
    for (int k = 0; k < 3; ++k) {
        // The stars stand at x -30, 0 and 30 with the middle one 6 lower, forming a shallow arc.
        // Names count from 1 but StarSprite counts from 0, so "Star1" is element 0.
        Node* star = Box("Star" + std::to_string(k + 1), stars, {(k - 1) * 30.f, k == 1 ? -6.f : 0.f}, {34, 34});
        s->StarSprite[static_cast<size_t>(k)] = RefOf(Picture(star, "Art/ui/star"));
    }
    // The prize has its own pointer target and button: a tap on it calls ClickLevelReward, while
    // one on the level face calls OpenPlayUI.
    Node* prize = Box("Reward", b, {58, 40}, {60, 66});
    Picture(prize, "Img/mapicon/gift_3")->raycastTarget = true;
    s->MapUnBtnText = RefOf(Label(Box("Label", prize, {0, -30}, {90, 24}), 18));
    s->LevelRewardObj = RefOf(prize);
    Node* tip = Box("Tip", b, {0, 110}, {260, 70});
    Picture(tip, "Art/ui/tip", eng::Image::Type::Sliced);
    s->TipText = RefOf(PanelText(Box("Text", tip, {0, 4}, {240, 60}), 20, GameUI::Caption("MapRewardTip")));
    tip->SetActive(false);
    s->TipObj = RefOf(tip);
    Node* fx = Box("UnlockFx", b, {0, 0}, {180, 180});
    Picture(fx, "Art/fx/ring")->color = kGold;
    fx->SetActive(false);
    s->UnlockFx = RefOf(fx);
    Node* pin = Box("fx_ui_mapPin", b, {0, -30}, {1, 1});
    for (int k = 0; k < 8; ++k) {
        // Eight sparks, 45 degrees apart, on an ellipse 28 by 16, so the ring looks as if it lay
        // flat on the ground. Spark 1 sits at about (20, 11).
        const float a = k * 45 * eng::kPi / 180;
        Picture(Box("Spark" + std::to_string(k), pin, {28 * std::cos(a), 16 * std::sin(a)}, {26, 26}), "Art/fx/spark")->color = kGold;
    }
    pin->SetActive(false);
    s->PinFx = RefOf(pin);
    // The handlers capture this Ref and not the raw pointer, so they can tell when the script no
    // longer exists.
    const eng::Ref<LevelBtnScript> self(s);
    b->AddComponent<eng::Button>()->onClick = [self] {
        if (self) self->OpenPlayUI();
    };
    prize->AddComponent<eng::Button>()->onClick = [self] {
        if (self) self->ClickLevelReward();
    };
    return b;
}

Node* BuildLevelBtnMin(Node* parent) {
    Node* d = Box("Dot", parent, {0, 0}, {24, 24});
    // The dot starts with the unlit picture, and both sprites are loaded here so that lighting it
    // is a plain swap.
    auto* s = d->AddComponent<LevelBtnScriptMin>();
    s->image = RefOf(Picture(d, "Art/map/dot"));
    s->Unlit = R::LoadSprite("Art/map/dot");
    s->Lit = R::LoadSprite("Art/map/dot_lit");
    return d;
}

// A panel of the stack: its root over the whole canvas and its "bg".
Node* PanelRoot(const std::string& name, Node* parent, Vec2 size, Node*& bg) {
    // Places the frame from the panel's size and passes "bg" back through the reference, so
    // callers can add content to it. For 640 by 620 the ribbon is 580 wide at y 290 and the close
    // button sits at (284, 274). The title has no words yet and the close button no handler; both
    // are left to the panel's own component, which the callers add once their content is in place.
    Node* root = Box(name, parent, {0, 0}, {720, 1280});
    bg = Box("bg", root, {0, 20}, size);
    Picture(bg, "Art/ui/panel", eng::Image::Type::Sliced)->raycastTarget = true;
    Picture(Box("Ribbon", bg, {0, size.y / 2 - 20}, {size.x - 60, 120}), "Art/ui/ribbon", eng::Image::Type::Sliced);
    Title(Box("Title", bg, {0, size.y / 2 - 12}, {size.x - 120, 80}), 42);
    Node* close = Box("CloseButton", bg, {size.x / 2 - 36, size.y / 2 - 36}, {76, 76});
    Picture(close, "Art/ui/round_red")->raycastTarget = true;
    Picture(Box("Icon", close, {0, 0}, {44, 44}), "Art/ui/icon_close");
    close->AddComponent<eng::Button>();
    return root;
}

Node* BuildPlayPanel(Node* parent) {
    // Registers the skill slot template just when none is there, so an earlier registration is
    // left as it is.
    if (!R::HasTemplate(PlayPanel::kSlotTemplate)) RegisterSkillSelectTemplate();
    Node* bg = nullptr;
    Node* root = PanelRoot("PlayPanel", parent, {640, 620}, bg);
    PanelText(Box("Remark", bg, {0, 180}, {560, 90}), 30);
    Node* father = Box("SelectSkillFather", bg, {0, 0}, {600, 140});
    // The hint arrow's tip rests on the slots' top edge, clear of the remark above.
    Node* hint = Box("ArrowGuide", bg, {0, 96}, {48, 48});
    Picture(hint, "Art/ui/icon_play")->color = kGold;
    // The quarter turn makes the arrow point down. Its centre at 96 less half of 48 puts the tip
    // at 72, right above the slot row, which is 140 high and so ends at 70. Moving either one
    // means moving the other.
    hint->SetLocalEulerAngles({0, 0, -90});
    hint->SetActive(false);
    // Said when Play is pressed before the slot the arrow points at is ticked.
    Node* why = Box("HintText", bg, {0, -105}, {600, 40});
    Label(why, 22, GameUI::Caption("PlayUIBoosterHint"), kGold);
    why->SetActive(false);
    TextButton("PlayBtn", bg, {0, -200}, {300, 104}, "Art/ui/button_green", "", 46);
    Node* ad = TextButton("AdBtn", bg, {-170, -200}, {150, 90}, "Art/ui/button_purple", "", 28);
    ad->SetActive(false);
    // Hangs from the root and not from "bg", and is created after it, so the heart is drawn over
    // the panel and can move independently of it.
    Node* fly = Box("LoveFly", root, {0, -180}, {90, 90});
    Picture(fly, "Art/ui/heart");
    fly->SetActive(false);
    auto* panel = root->AddComponent<PlayPanel>();
    panel->SelectSkillFather = RefOf(father);
    return root;
}

Node* BuildMapRewardSon(Node* parent) {
    Node* row = Box("Son", parent, {0, 0}, {540, 130});
    Picture(row, "Art/ui/inset", eng::Image::Type::Sliced);
    auto* son = row->AddComponent<MapRewardPanelSon>();
    Picture(Box("StarIcon", row, {-226, 0}, {50, 50}), "Art/ui/star");
    son->StarText = RefOf(PanelText(Box("Stars", row, {-150, 0}, {110, 44}), 28));
    son->Icon = RefOf(Picture(Box("Icon", row, {-30, 6}, {110, 92}), "Img/SigninUI/signin_icon_3"));
    son->CountText = RefOf(PanelText(Box("Count", row, {50, -30}, {90, 36}), 26));
    Node* btn = TextButton("OpenBtn", row, {180, 0}, {170, 84}, "Art/ui/button_green", "", 30);
    son->BtnText = RefOf(btn->Find("Label")->GetComponent<eng::Text>());
    son->Btn = RefOf(btn);
    // Lies on the same spot as OpenBtn and starts hidden; with both shown, the tick would cover
    // the button.
    Node* claimed = Box("Claimed", row, {180, 0}, {70, 70});
    Picture(claimed, "Art/ui/tick");
    claimed->SetActive(false);
    son->Claimed = RefOf(claimed);
    auto* button = btn->GetComponent<eng::Button>();
    const eng::Ref<MapRewardPanelSon> self(son);
    // The row reacts to press and release separately instead of to a finished click. ClickReward
    // needs the row and tests for it; Release is static and also works when the press has removed
    // the row.
    button->onPointerDown = [self] {
        if (self) self->ClickReward();
    };
    button->onPointerUp = MapRewardPanelSon::Release;
    return row;
}

Node* BuildMapRewardPanel(Node* parent) {
    Node* bg = nullptr;
    Node* root = PanelRoot("MapRewardUIPanel", parent, {640, 900}, bg);
    PanelText(Box("Remark", bg, {0, 330}, {560, 60}), 26);
    Picture(Box("Chest", bg, {-200, 240}, {120, 116}), "Img/levelmap/level_starcatcher_0");
    Node* progress = Box("Progress", bg, {60, 240}, {360, 44});
    Picture(progress, "Art/ui/bar_bg", eng::Image::Type::Sliced);
    // The fill leaves a rim of 5 on each side of the bar. It is cut horizontally by fillAmount,
    // which is not set here, so the panel has to set it before the bar means anything.
    eng::Image* fill = Picture(Box("Fill", progress, {0, 0}, {350, 34}), "Art/ui/bar_fill_orange");
    fill->type = eng::Image::Type::Filled;
    fill->fillMethod = eng::Image::FillMethod::Horizontal;
    Label(Box("Count", progress, {0, 0}, {340, 40}), 26);
    // An empty holder. A row from BuildMapRewardSon is 130 high, so three take 390 of the 480
    // here, while four would need 520.
    Box("Rows", bg, {0, -120}, {560, 480});
    root->AddComponent<MapRewardUIPanel>();
    return root;
}

Node* BuildMapObjChina(Node* parent) {
    Node* e = Box("MapObjChina", parent, {0, 0}, {190, 96});
    Picture(e, "Art/ui/inset", eng::Image::Type::Sliced)->raycastTarget = true;
    auto* obj = e->AddComponent<MapObjChina>();
    obj->NameText = RefOf(PanelText(Box("Name", e, {0, 22}, {180, 30}), 19));
    Picture(Box("StarIcon", e, {-60, -20}, {30, 30}), "Art/ui/star");
    obj->StarText = RefOf(PanelText(Box("Stars", e, {-10, -20}, {80, 30}), 20));
    Node* chest = Box("ChestBtn", e, {62, -16}, {50, 48});
    Picture(chest, "Img/levelmap/level_starcatcher_1")->raycastTarget = true;
    obj->RedDot = RefOf(RedDot(chest, {20, 18}));
    // Added after the name, stars and chest so that the shade and lock are drawn over them.
    Node* locked = Box("Locked", e, {0, 0}, {190, 96});
    Shade(locked);
    Picture(Box("Lock", locked, {0, 0}, {40, 40}), "Art/ui/lock");
    obj->Locked = RefOf(locked);
    // The card carries two actions: the chest calls ClickReward, the rest of the card calls
    // ClickMap.
    const eng::Ref<MapObjChina> self(obj);
    chest->AddComponent<eng::Button>()->onClick = [self] {
        if (self) self->ClickReward();
    };
    e->AddComponent<eng::Button>()->onClick = [self] {
        if (self) self->ClickMap();
    };
    return e;
}

Node* BuildMapListPanel(Node* parent) {
    Node* bg = nullptr;
    Node* root = PanelRoot("maplistPanel", parent, {680, 1080}, bg);
    // An empty holder for the map cards; at 190 wide, three side by side take 570 of its 640.
    Box("List", bg, {0, -20}, {640, 900});
    root->AddComponent<MapPanelUI>();
    return root;
}

Node* BuildNoLivesPanel(Node* parent) {
    // Stands on a Blocker and not on PanelRoot, and is registered under its own template name
    // instead of a panel path. For the same reason the close and play buttons are wired right
    // here.
    Node* root = Blocker("NoLivesPanel", parent);
    auto* panel = root->AddComponent<NoLivesPanel>();
    Node* bg = Box("bg", root, {0, 40}, {600, 560});
    Picture(bg, "Art/ui/panel", eng::Image::Type::Sliced)->raycastTarget = true;
    Picture(Box("Ribbon", bg, {0, 250}, {520, 120}), "Art/ui/ribbon", eng::Image::Type::Sliced);
    Title(Box("Title", bg, {0, 258}, {480, 80}), 44, GameUI::Caption("BuyLivesChinaUI1"));
    Picture(Box("Heart", bg, {0, 110}, {150, 150}), "Art/ui/heart");
    panel->LoveText = RefOf(Title(Box("Count", bg, {0, 106}, {120, 70}), 52));
    panel->Message = RefOf(PanelText(Box("Text", bg, {0, -10}, {540, 50}), 28));
    Node* next = Box("NextLife", bg, {0, -80}, {540, 60});
    PanelText(Box("Next", next, {-70, 0}, {260, 50}), 30, GameUI::Caption("BuyLivesChinaUI2"));
    panel->TimeText = RefOf(Title(Box("Time", next, {110, 0}, {160, 56}), 40));
    panel->NextLife = RefOf(next);
    Node* play = TextButton("PlayBtn", bg, {0, -190}, {280, 100}, "Art/ui/button_green", GameUI::Caption("PlayUIStarBtnText"), 44);
    play->SetActive(false);
    panel->PlayBtn = RefOf(play);
    Node* close = Box("CloseBtn", bg, {262, 242}, {76, 76});
    Picture(close, "Art/ui/round_red")->raycastTarget = true;
    Picture(Box("Icon", close, {0, 0}, {44, 44}), "Art/ui/icon_close");
    const eng::Ref<NoLivesPanel> self(panel);
    close->AddComponent<eng::Button>()->onClick = [self] {
        if (self) self->Close();
    };
    play->GetComponent<eng::Button>()->onClick = [self] {
        if (self) self->Play();
    };
    return root;
}

// ---- The scene ----------------------------------------------------------------------------

// Puffs over a whole screen, staggered left and right so they part to both sides;
// a dense cover closes the gaps between them too.
Node* CloudCover(const std::string& name, Node* parent, bool dense) {
    Node* cloud = Box(name, parent, {0, 0}, {720, 1280});
    // Even puffs stand left and odd ones right, climbing by 210 from -520 to 530. Puffs on the
    // same side are 420 apart and 460 high, so they overlap by 40. A puff at x -170 reaches from
    // -550 to 210, and those on the right cover the remaining strip up to the screen edge at 360.
    for (int k = 0; k < 6; ++k)
        Picture(Box("Puff" + std::to_string(k), cloud, {k % 2 ? 170.f : -170.f, -520.f + k * 210.f}, {760, 460}), "Art/map/cloud");
    // The second set runs with the sides swapped and starts lower, at -620, which also fills the
    // bottom right corner that the first set leaves open. Without dense the loop ends before its
    // first step.
    for (int k = 0; dense && k < 6; ++k)
        Picture(Box("Gap" + std::to_string(k), cloud, {k % 2 ? -90.f : 90.f, -620.f + k * 250.f}, {700, 420}), "Art/map/cloud");
    return cloud;
}

// The pages, their clouds and the marker.
void BuildMapView(Node* canvas, MapManagerUI& map, BtnManager& buttons) {
    Node* view = Box("MapView", canvas, {0, 0}, {720, 1280});
    // The pages, and the marker on them, are children of this node, so moving it scrolls them
    // together.
    Node* content = Box("Content", view, {0, 0}, {720, 1});
    map.content = RefOf(content);
    // Compared with the page index, which counts from 0. With 2 here, Map1 to Map3 are open and
    // the cloud starts at Map4; if bGoNextMap is set, Map3 gets a cloud as well.
    const int reached = UserManager::Instance().iNowMapID;
    const bool newPage = LevelManager::Instance().bGoNextMap;
    for (int p = 0; p < DataManager::iMapCount; ++p) {
        Node* page = Box("Map" + std::to_string(p + 1), content, {0, p * MapManagerUI::kPageHeight}, {720, 1280});
        page->AddComponent<eng::Image>()->raycastTarget = true;  // its picture comes as it comes into view
        // Pages not reached yet lie under cloud; the page just reached keeps it until it parts.
        if (p > reached || (p == reached && newPage)) CloudCover("Cloud", page, false);
        page->SetActive(false);
        // Pages are added in order, so pages[p] is the node named "Map" plus p + 1. They all start
        // switched off.
        map.pages.push_back(RefOf(page));
    }
    // Until the first levels are passed, each visit opens from under a cloud.
    Node* first = CloudCover("FirstCloud", view, true);
    // Hangs from the view and not from the content, so it stays put on the screen while the pages
    // scroll beneath it.
    first->SetActive(false);
    map.firstCloud = RefOf(first);
    Node* girl = Box("Girl", content, {0, 0}, {92, 116});
    // The picture is raised by half its height of 116, so the marker's foot rests on the position
    // of "Girl". The bobbing, from 58 to 70, moves just this inner node and does not disturb
    // whoever places the outer one.
    Node* look = Box("GirlImage", girl, {0, 58}, {92, 116});
    Picture(look, "Art/map/marker");
    eng::DOLocalMoveY(look, 70, 0.6f)->SetEase(eng::Ease::InOutSine)->SetLoops(-1, eng::LoopType::Yoyo);
    buttons.GirlObj = RefOf(girl);
}

void BuildTopBar(Node* canvas, MapUI& ui) {
    Node* bar = Box("TopBar", canvas, {0, 598}, {720, 92});
    Picture(bar, "Art/ui/topbar", eng::Image::Type::Sliced);
    // Lives: the count on a heart, the countdown or "Full", or the unlimited period.
    Node* lives = IconButton("TopLeft", canvas, {-250, 600}, 0, "Art/ui/counter", "", Gated(BtnManager::OpenLivesOffer));
    // IconButton makes squares, so this one is created at size 0 and then stretched to 200 by 64.
    // The sliced type keeps the corners of the face from being distorted.
    lives->GetComponent<eng::RectTransform>()->sizeDelta = {200, 64};
    lives->GetComponent<eng::Image>()->type = eng::Image::Type::Sliced;
    PlusBadge(lives, {92, -16});
    Picture(Box("Heart", lives, {-82, 2}, {64, 64}), "Art/ui/heart");
    ui.LoveText = RefOf(Title(Box("LoveText", lives, {-82, 2}, {60, 44}), 30));
    // The normal and the unlimited display share one spot, as do the countdown and the "Full" text
    // inside the normal one. MapUI gets each of them and has to show one at a time.
    Node* normal = Box("LoveTimeObj", lives, {24, 0}, {130, 50});
    ui.TimeCalcText = RefOf(Label(Box("TimeCalcText", normal, {0, 0}, {130, 44}), 28));
    ui.TimeFull = RefOf(Label(Box("TimeFull", normal, {0, 0}, {130, 44}), 28));
    ui.LoveTimeObj = RefOf(normal);
    Node* infinite = Box("LoveInfiniteTimeObj", lives, {24, 0}, {130, 50});
    ui.InfiniteTimeText = RefOf(Label(Box("Time", infinite, {0, 0}, {130, 44}), 24, "", kGold));
    infinite->SetActive(false);
    ui.LoveInfiniteTimeObj = RefOf(infinite);

    // Builds one balance counter and returns its text for MapUI to fill. The node names given here
    // are looked up again below, when the shop is connected.
    auto counter = [&](const char* name, float x, const char* icon, const char* textName) {
        Node* c = Box(name, canvas, {x, 600}, {180, 60});
        Picture(c, "Art/ui/counter", eng::Image::Type::Sliced);
        Picture(Box("Icon", c, {-74, 0}, {58, 58}), icon);
        return RefOf(Label(Box(textName, c, {14, 0}, {130, 44}), 28));
    };
    ui.GoldText = counter("TopCenter", 20, "Art/ui/coin", "GoldText");
    ui.GBText = counter("TopRight", 232, "Art/ui/gem", "GBText");
    // The shop opens from the balances once it exists.
    if (UI::HasPanelTemplate(UIPanelType::ChinaShop)) {
        // Exactly one of the two flags is set: the gem counter opens the shop with
        // ChinaShopOpenZuanshi, the coin counter with ChinaShopOpendaoju. They are written before
        // OpenPanel so that the panel finds them when it opens.
        auto shop = [](bool currency) {
            return Gated([currency] {
                DataManager& dm = DataManager::Instance();
                dm.ChinaShopOpenZuanshi = currency;
                dm.ChinaShopOpendaoju = !currency;
                UI::Instance().OpenPanel(UIPanelType::ChinaShop);
            });
        };
        for (auto [name, currency] : {std::pair{"TopRight", true}, {"TopCenter", false}}) {
            Node* c = canvas->Find(name);
            // The counters become pointer targets and get their plus here, so without the shop
            // they remain plain displays.
            c->GetComponent<eng::Image>()->raycastTarget = true;
            c->AddComponent<eng::Button>()->onClick = shop(currency);
            PlusBadge(c, {84, -16});
        }
    }

    Node* ribbon = Box("MapName", canvas, {0, 500}, {470, 96});
    Picture(ribbon, "Art/ui/ribbon", eng::Image::Type::Sliced);
    // The two captions lie exactly on top of each other, so text in both at once would print one
    // over the other.
    ui.CNMapNameRemark = RefOf(Title(Box("CNMapNameRemark", ribbon, {0, 6}, {400, 60}), 36));
    ui.MapNameRemark = RefOf(Title(Box("MapNameRemark", ribbon, {0, 6}, {400, 60}), 36));
    eng::Ref<MapUI> self(&ui);
    // The arrows bypass Gated: they call MapUI at once, without the CanAct test or the press
    // bounce. A check for a scroll already under way therefore has to sit in GoLeftMap and
    // GoRightMap.
    Node* left = IconButton("LeftIcon", canvas, {-300, 500}, 80, "Art/ui/round_blue", "Art/ui/icon_back", [self] {
        if (self) self->GoLeftMap();
    });
    left->SetLocalEulerAngles({0, 0, 90});  // points down the map
    Node* right = IconButton("RightIcon", canvas, {300, 500}, 80, "Art/ui/round_blue", "Art/ui/icon_back", [self] {
        if (self) self->GoRightMap();
    });
    right->SetLocalEulerAngles({0, 0, -90});
    ui.LeftIcon = RefOf(left);
    ui.RightIcon = RefOf(right);
    // Comes last, when the bar, counters, ribbon and arrows, at y 500 to 600, are all on the
    // canvas to be moved.
    ClearOfNotch(canvas, kTopBand, bar);
}

void BuildBottomBar(Node* canvas, MapUI& ui, MapManagerUI& map) {
    eng::Ref<MapUI> self(&ui);
    Node* chest = Box("MapRewardBtn", canvas, {-230, -555}, {230, 150});
    Picture(chest, "Art/ui/counter", eng::Image::Type::Sliced)->raycastTarget = true;
    ui.ChestImage = RefOf(Picture(Box("Chest", chest, {-62, 8}, {110, 106}), "Img/levelmap/level_starcatcher_0"));
    Picture(Box("Star", chest, {20, 26}, {36, 36}), "Art/ui/star");
    ui.StarText = RefOf(Label(Box("StarText", chest, {70, 26}, {100, 40}), 28));
    ui.StarRemark = RefOf(Label(Box("StarRemark", chest, {40, -30}, {170, 34}), 17, "", kCream));
    ui.RenwuHongDian = RefOf(RedDot(chest, {-20, 52}));
    chest->AddComponent<eng::Button>()->onClick = Gated([self] {
        if (!self) return;
        // The page index counts from 0 and the reward ID from 1, so page index 2 selects reward 3.
        // It is read when the action runs, after the bounce, and must be set before the panel
        // opens.
        DataManager::Instance().iSelectMapRewardID = self->iMapIndex + 1;
        UI::Instance().OpenPanel(UIPanelType::MapRewardUI);
    });
    ui.MapRewardBtn = RefOf(chest);

    eng::Ref<MapManagerUI> view(&map);
    Node* locate = IconButton("Btn", canvas, {40, -555}, 96, "Art/ui/round_yellow", "Art/map/marker", Gated([view] {
                                  if (view) view->ReSetPos();
                              }));
    // Hidden at first; MapManagerUI holds the node and decides when the way back to the marker is
    // offered.
    locate->SetActive(false);
    map.locateBtn = RefOf(locate);
    IconButton("SettingsBtn", canvas, {165, -555}, 96, "Art/ui/round_blue", "Art/ui/icon_settings",
               Gated([] { OpenSettings(PanelCanvas(0)); }));
    Node* list = IconButton("MapListBtn", canvas, {290, -555}, 110, "Art/ui/round_green", "Art/ui/side_maplist",
                            Gated([] { UI::Instance().OpenPanel(UIPanelType::maplistPanel); }));
    ui.mapBtnHongdian = RefOf(RedDot(list, {38, 38}));

    // Side buttons of later features show once their windows exist.
    struct Side {
        const char* name;
        // Worked out once while the scene is being built: a window that becomes available later
        // shows its button on the next visit to the map.
        bool built;
        std::function<void()> open;
    };
    UIManager& windows = UIManager::Instance();
    // The order here is the order down the screen. Filling the table already runs PreloadUI for
    // the window entries; the task button also needs the network.
    const Side sides[] = {
            {"ShopBtn", UI::HasPanelTemplate(UIPanelType::ChinaShop),
             [] {
                 if (DataManager::GetUserDataI("DB_DoublePay") != 0) DataManager::Instance().ChinaShopOpen = true;
                 UI::Instance().OpenPanel(UIPanelType::ChinaShop);
             }},
            {"SignBtn", windows.PreloadUI(EnumUIType::RewardBtnUI), [] { UIManager::Instance().OpenUI(EnumUIType::RewardBtnUI); }},
            {"GGSignBtn", windows.PreloadUI(EnumUIType::GGqiandaoUI), [] { UIManager::Instance().OpenUI(EnumUIType::GGqiandaoUI); }},
            {"FirstPackBtn", windows.PreloadUI(EnumUIType::FirstPacksUI), [] { UIManager::Instance().OpenUI(EnumUIType::FirstPacksUI); }},
            {"InviteBtn", windows.PreloadUI(EnumUIType::InviteFriendsUI), [] { UIManager::Instance().OpenUI(EnumUIType::InviteFriendsUI); }},
            {"VideoBtn", UI::HasPanelTemplate(UIPanelType::VideoRewardPanel), [] { UI::Instance().OpenPanel(UIPanelType::VideoRewardPanel); }},
            {"Gift24Btn", UI::HasPanelTemplate(UIPanelType::Reward24UI), [] { UI::Instance().OpenPanel(UIPanelType::Reward24UI); }},
            {"TaskBtn", windows.PreloadUI(EnumUIType::DayTaskUI) && Util::CheckOnline(), [] { UIManager::Instance().OpenUI(EnumUIType::DayTaskUI); }},
    };
    // Only buttons that are shown move y on, by 112, so hidden ones leave no hole. With the dare
    // at 330, the first shown side button stands at 218 and the next at 106.
    float y = 330;
    // The daily dare, first of the side buttons; it needs the network day.
    if (Util::CheckOnline() && windows.PreloadUI(EnumUIType::DareUI)) {
        Node* dare = IconButton("ttdaypk", canvas, {-300, y}, 96, "Art/ui/round_orange", "Art/ui/icon_trophy", {});
        // The action needs the button itself, which does not exist until IconButton returns, so
        // the handler is set afterwards.
        dare->GetComponent<eng::Button>()->onClick = Gated([b = RefOf(dare)] { DareUI::ClickMapButton(b.get()); });
        y -= 112;
    }
    for (const Side& s : sides) {
        const auto [face, icon] = SideLook(s.name);
        // Buttons without a window are created too and merely switched off. That way the red dots
        // and the countdown text below are set in MapUI in either case; GGqiandaoBtn is the
        // exception and stays unset when its window is missing.
        Node* b = IconButton(s.name, canvas, {-300, y}, 96, face, icon, Gated(s.open));
        b->SetActive(s.built);
        if (s.built) y -= 112;
        // Copied into a string so that the comparisons below are by text and not by pointer.
        const std::string name = s.name;
        if (name == "SignBtn") ui.mapQianDaoHongdian = RefOf(RedDot(b, {34, 34}));
        if (name == "VideoBtn") ui.mapVideoRewardHongdain = RefOf(RedDot(b, {34, 34}));
        if (name == "TaskBtn") ui.mapTaskHongdian = RefOf(RedDot(b, {34, 34}));
        if (name == "GGSignBtn" && s.built) ui.GGqiandaoBtn = RefOf(b);
        if (name == "Gift24Btn") ui.daoJiShiTime = RefOf(Label(Box("daoJiShiTime", b, {0, -56}, {140, 30}), 20));
    }

    // The page change scrolls in sight: its cover only holds taps back meanwhile.
    Node* cover = Box("LodingUI", canvas, {0, 0}, {720, 1280});
    cover->AddComponent<eng::Image>()->color = eng::Color::Clear();
    cover->SetActive(false);
    ui.LodingUI = RefOf(cover);
    // Created after the other controls so that it covers them; the panels' "Mask" is still moved
    // above it in BuildMapScene.
    Node* mask = Box("AdMask", canvas, {0, 0}, {720, 1280});
    Shade(mask)->raycastTarget = true;
    mask->SetActive(false);
    ui.AdMask = RefOf(mask);
}

void BuildMapScene(eng::Scene&) {
    Node* cam = Node::Create("Main Camera");
    cam->SetLocalPosition({0, 0, -10});
    cam->AddComponent<eng::Camera>();
    // Has to come before BuildMapView, which reads the reached map from UserManager to decide
    // which pages lie under cloud.
    UserManager::Instance().LoadNowPassLevelNumber();

    // Panels left open in the scene before went with its canvas (the loading
    // overlay switches scenes without the loading scene that forgets them).
    if (UI* ui = UI::TryInstance()) ui->ClearUI();
    Node* canvas = PanelCanvas(0);
    // The controllers exist before any part of the map is built, because the three functions below
    // write nodes straight into their fields and capture Refs to them.
    auto* buttons = Node::Create("BtnManager")->AddComponent<BtnManager>();
    auto* map = Node::Create("MapManagerUI")->AddComponent<MapManagerUI>();
    auto* ui = Node::Create("MapUI")->AddComponent<MapUI>();
    BuildMapView(canvas, *map, *buttons);
    BuildTopBar(canvas, *ui);
    BuildBottomBar(canvas, *ui, *map);
    // PanelCanvas brings "Mask" along, and the map parts added since would be drawn over it. This
    // must stay behind the last Build call.
    canvas->Find("Mask")->SetAsLastSibling();
    // A dare run left half-way ends here, once the map has come in.
    eng::Tweens::DelayedCall(0.5f, [] { DareUI::EndLeftRun(); });
}

}  // namespace

// Registers the scene, its templates and the hooks. It must run before the map or one of its
// panels is opened, since they are created by these names.
void RegisterMapScene() {
    eng::SceneManager::RegisterScene("MapScene", BuildMapScene);
    R::RegisterTemplate(BtnManager::kButtonTemplate, BuildLevelBtn);
    R::RegisterTemplate(BtnManager::kDotTemplate, BuildLevelBtnMin);
    R::RegisterTemplate(MapRewardUIPanel::kSonTemplate, BuildMapRewardSon);
    R::RegisterTemplate(MapPanelUI::kEntryTemplate, BuildMapObjChina);
    R::RegisterTemplate(NoLivesPanel::kTemplate, BuildNoLivesPanel);
    MapManagerUI::PagePicture = art::MapPagePicture;
    // The hooks outlive a single visit to the map, so they keep no pointer and look up the live
    // object on each call. With no map open they do nothing.
    BaseUIAnimation::hooks.ResDoubleClick = [] {
        if (MapManagerUI* map = MapManagerUI::action.get()) map->ResDoubleClick();
    };
    PayManager::Instance().hooks.RefreshMapLove = [] {
        if (MapUI* ui = MapUI::action.get()) ui->LoadLove();
    };
    // The stack's panels are registered under the paths that UI has read. Without a UI instance
    // they are skipped, while the scene and the templates above remain registered; a panel type
    // without a path makes at() throw.
    if (UI* ui = UI::TryInstance()) {
        const auto& paths = ui->PanelPaths();
        R::RegisterTemplate(paths.at(UIPanelType::Play), BuildPlayPanel);
        R::RegisterTemplate(paths.at(UIPanelType::MapRewardUI), BuildMapRewardPanel);
        R::RegisterTemplate(paths.at(UIPanelType::maplistPanel), BuildMapListPanel);
    }
}
