/*
 * Builds the node trees of the advert, sign-in, video reward and daily task screens, and registers
 * the builders as templates. A builder makes a root, hangs boxes with pictures and texts under it,
 * usually attaches the screen's component, and returns the root. Task rows, ladder steps and the
 * days of two sign-ins are templates of their own, while the store sign-in builds its days in
 * place. Some components receive Refs to their parts here; others receive none, so the names of
 * their child nodes should be kept.
 */
#include "scenes/templates/DailyTemplates.h"

#include <string>

#include "app/AdService.h"
#include "app/InitAndroid.h"
#include "app/UI.h"
#include "app/UIPathDefines.h"
#include "data/PayManager.h"
#include "engine/Resources.h"
#include "level/hud/GameUI.h"
#include "meta/AdManager.h"
#include "meta/DayTaskUI.h"
#include "meta/GGqiandaoUI.h"
#include "meta/NoticePanel.h"
#include "meta/Qiandao7Panel.h"
#include "meta/SignRewardUIPanel.h"
#include "meta/StoreWindow.h"
#include "meta/TaskObj.h"
#include "meta/TovrikAdShowPanel.h"
#include "meta/VideoRewardPanel.h"
#include "scenes/templates/UiKit.h"

using eng::Node;
using eng::Vec2;
using namespace uikit;

namespace {

// Windows lie below panels, and the banner lies above both but below a full advert.
constexpr int kPanelOrder = 50;
constexpr int kWindowOrder = 45;
constexpr int kBannerOrder = 2500;
constexpr int kAdvertOrder = 3000;  // above every screen, the loading screen too

// Lets the compiler deduce the type, so a component pointer can be stored in a Ref field without
// spelling it out.
template <class T>
eng::Ref<T> RefOf(T* p) {
    return eng::Ref<T>(p);
}
// The button must have a child named Label that carries a Text; neither lookup is checked.
eng::Ref<eng::Text> TextOf(Node* button) { return RefOf(button->Find("Label")->GetComponent<eng::Text>()); }

// A highlight frame behind an entry, hidden until it is the one on offer.
eng::Image* Glow(Node* entry, Vec2 size) {
    eng::Image* g = Picture(Box("Highlight", entry, {0, 0}, size), "Art/ui/button_yellow", eng::Image::Type::Sliced);
    g->node()->SetActive(false);
    // First among the children, so the entry's icon and texts come after the frame. Callers make
    // it larger than the entry to leave a border: 175 by 165 around 165 by 155 shows 5 units on
    // each side.
    g->node()->SetAsFirstSibling();
    return g;
}

// A tick named Done that starts hidden. Callers either keep the returned node in a field or leave
// it to be found under the entry.
Node* Tick(Node* parent, Vec2 at, float size) {
    Node* t = Box("Done", parent, at, {size, size});
    Picture(t, "Art/ui/tick");
    t->SetActive(false);
    return t;
}

// ---- Adverts ----------------------------------------------------------------------------------

Node* BuildAdManager(Node* parent) {
    // The box has no size and no picture, as it only carries the component.
    Node* n = Box("AdManager", parent, {0, 0}, {0, 0});
    n->AddComponent<AdManager>();
    return n;
}

Node* BuildHouseAdvert(Node* parent) {
    Node* root = ScreenRoot("HouseAdvert", parent, kAdvertOrder);
    // Added before the card and the close button, so that both come after it among the root's
    // children.
    Blocker("Blocker", root);
    auto* ad = root->AddComponent<HouseAdvert>();
    ad->Card = RefOf(Picture(Box("Card", root, {0, 0}, {660, 1120}), "Art/ads/card1"));
    Node* tag = Box("AdTag", root, {-290, 530}, {70, 40});
    Picture(tag, "Art/ui/inset", eng::Image::Type::Sliced);
    PanelText(Box("Text", tag, {0, 0}, {64, 36}), 22, GameUI::Caption("AdTag"));
    ad->Countdown = RefOf(Label(Box("Countdown", root, {0, -500}, {600, 60}), 34, "", kCream));
    ad->Countdown->outline = true;
    Node* close = Box("AdClose", root, {285, 525}, {80, 80});
    // The button needs a picture that accepts raycasts, or taps would not land on it.
    Picture(close, "Art/ui/round_red")->raycastTarget = true;
    Picture(Box("Icon", close, {0, 0}, {46, 46}), "Art/ui/icon_close");
    // The handler holds a Ref and tests it on each tap, so a tap after the component is gone does
    // nothing.
    const eng::Ref<HouseAdvert> self(ad);
    close->AddComponent<eng::Button>()->onClick = [self] {
        if (self) self->Close();
    };
    ad->CloseBtn = RefOf(close);
    return root;
}

Node* BuildHouseBanner(Node* parent) {
    Node* root = ScreenRoot("HouseBanner", parent, kBannerOrder);
    // No Blocker is added here, unlike the full advert, so only the strip itself is set to take
    // raycasts.
    Node* strip = Box("Strip", root, {0, -590}, {720, 100});
    Picture(strip, "Art/ads/banner")->raycastTarget = true;
    Label(Box("Text", strip, {40, 0}, {560, 60}), 24, GameUI::Caption("AdBanner"), kCream)->outline = true;
    return root;
}

Node* BuildTovrikAdShow(Node* parent) {
    Node* root = PanelRoot("TovrikAdShowPanel", parent, kPanelOrder);
    Node* bg = Backing(root, {600, 820});
    Picture(Box("Card", bg, {0, 40}, {420, 560}), "Art/ads/card2");
    PanelText(Box("Remark", bg, {0, -310}, {520, 90}), 28);
    // Attached once the named children stand, and given no references to them, unlike HouseAdvert.
    root->AddComponent<TovrikAdShowPanel>();
    return root;
}

Node* BuildNotice(Node* parent) {
    Node* root = PanelRoot("NoticePanel", parent, kPanelOrder);
    Node* bg = Backing(root, {580, 520});
    PanelText(Box("Remark", bg, {0, 40}, {500, 140}), 30);
    VideoButton("WatchBtn", bg, {0, -150}, {340, 100}, 36, 60);
    root->AddComponent<NoticePanel>();
    return root;
}

// ---- The video ladder -------------------------------------------------------------------------

Node* BuildVideoSon(Node* parent) {
    Node* e = Box("VideoSon", parent, {0, 0}, {165, 155});
    Picture(e, "Art/ui/inset", eng::Image::Type::Sliced);
    auto* son = e->AddComponent<VideoSon>();
    // The step's changing parts are handed over as Refs, so whoever fills in an entry need not
    // search for them by name.
    son->Highlight = RefOf(Glow(e, {175, 165}));
    son->StepText = RefOf(PanelText(Box("Step", e, {-58, 52}, {40, 36}), 26));
    son->Icon = RefOf(Picture(Box("Icon", e, {0, 12}, {100, 86}), "Img/SigninUI/signin_icon_3"));
    son->CountText = RefOf(PanelText(Box("Count", e, {0, -52}, {140, 36}), 28));
    son->Done = RefOf(Tick(e, {50, -40}, 56));
    return e;
}

Node* BuildVideoReward(Node* parent) {
    Node* root = PanelRoot("VideoRewardPanel", parent, kPanelOrder);
    Node* bg = Backing(root, {620, 960});
    PanelText(Box("Remark", bg, {0, 360}, {540, 50}), 26);
    // Left empty here. It has room for three 165 by 155 steps across (495 of 560) and three down
    // (465 of 520).
    Box("Steps", bg, {0, 10}, {560, 520});
    PanelText(Box("Wait", bg, {0, -320}, {540, 50}), 30);
    VideoButton("WatchBtn", bg, {0, -405}, {340, 100}, 36, 60);
    root->AddComponent<VideoRewardPanel>();
    return root;
}

// ---- Sign-in ----------------------------------------------------------------------------------

Node* BuildQiandaoDay(Node* parent) {
    Node* e = Box("qiandaobj", parent, {0, 0}, {170, 200});
    Picture(e, "Art/ui/inset", eng::Image::Type::Sliced);
    auto* day = e->AddComponent<qiandaobj>();
    day->Highlight = RefOf(Glow(e, {182, 212}));
    day->DayText = RefOf(PanelText(Box("Day", e, {0, 72}, {160, 36}), 26));
    day->Icon = RefOf(Picture(Box("Icon", e, {0, 4}, {110, 96}), "Img/SigninUI/signin_icon_3"));
    day->CountText = RefOf(PanelText(Box("Count", e, {0, -68}, {160, 36}), 30));
    // Centred on the icon, at the same place and nearly its size, where the video step puts a
    // smaller tick in the corner.
    day->Done = RefOf(Tick(e, {0, 4}, 90));
    return e;
}

Node* BuildQiandao7(Node* parent) {
    Node* root = PanelRoot("Qiandao7Panel", parent, kPanelOrder);
    Node* bg = Backing(root, {640, 1040});
    PanelText(Box("Remark", bg, {0, 400}, {560, 50}), 26);
    // Left empty as well; three day entries of 170 by 200 take 510 of the 560 across, and three
    // rows take 600 of the 660 down.
    Box("Days", bg, {0, 70}, {560, 660});
    TextButton("OpenBtn", bg, {0, -420}, {320, 104}, "Art/ui/button_green", "", 44);
    root->AddComponent<Qiandao7Panel>();
    return root;
}

Node* BuildCalendarDay(Node* parent) {
    Node* e = Box("SignRewardDay", parent, {0, 0}, {78, 88});
    Picture(e, "Art/ui/inset", eng::Image::Type::Sliced)->raycastTarget = true;
    // No click handler is set here, and no component is attached to receive the parts; whoever
    // uses the entry must supply the handler and reach the parts by name.
    e->AddComponent<eng::Button>();
    Node* today = Box("Today", e, {0, 0}, {86, 96});
    Picture(today, "Art/ui/button_yellow", eng::Image::Type::Sliced);
    // Today, Missed and the tick all start hidden, so a fresh entry shows only its number and
    // icon.
    today->SetActive(false);
    PanelText(Box("Number", e, {0, 28}, {70, 26}), 20);
    Picture(Box("Icon", e, {0, -10}, {50, 44}), "Img/SigninUI/signin_icon_3");
    Node* missed = Box("Missed", e, {24, -30}, {28, 28});
    Picture(missed, "Art/ui/coin");
    missed->SetActive(false);
    Tick(e, {18, -22}, 44);
    return e;
}

Node* BuildCalendar(Node* parent) {
    Node* root = PanelRoot("SignRewardUIPanel", parent, kPanelOrder);
    Node* bg = Backing(root, {660, 1000});
    // Seven days of 78 by 88 fit across (546 of 600), and seven rows fit down (616 of 640).
    Box("Days", bg, {0, 60}, {600, 640});
    PanelText(Box("Remark", bg, {0, -310}, {580, 70}), 24);
    TextButton("OpenBtn", bg, {0, -405}, {320, 100}, "Art/ui/button_green", "", 42);
    root->AddComponent<SignRewardUIPanel>();
    return root;
}

// ---- Daily tasks -------------------------------------------------------------------------------

Node* BuildTaskObj(Node* parent) {
    Node* e = Box("TaskObj", parent, {0, 0}, {590, 124});
    Picture(e, "Art/ui/inset", eng::Image::Type::Sliced);
    auto* item = e->AddComponent<TaskObj>();
    item->Icon = RefOf(Picture(Box("Icon", e, {-238, 10}, {90, 78}), "Img/SigninUI/signin_icon_3"));
    item->Count = RefOf(PanelText(Box("Count", e, {-238, -42}, {100, 30}), 24));
    item->Title = RefOf(PanelText(Box("Title", e, {-30, 36}, {300, 34}), 26));
    // Title, remark and bar share the same x and width, so left alignment lines both texts up with
    // the bar's left end.
    item->Title->alignment = eng::Text::Align::MiddleLeft;
    item->Remark = RefOf(PanelText(Box("Remark", e, {-30, 2}, {300, 30}), 19));
    item->Remark->alignment = eng::Text::Align::MiddleLeft;
    Node* bar = Box("Bar", e, {-30, -36}, {300, 30});
    Picture(bar, "Art/ui/bar_bg", eng::Image::Type::Sliced);
    eng::Image* fill = Picture(Box("Fill", bar, {0, 0}, {292, 22}), "Art/ui/bar_fill");
    // A filled image shows part of itself by amount, so progress needs no resizing. At 292 by 22
    // inside 300 by 30 it leaves a margin of 4 all round.
    fill->type = eng::Image::Type::Filled;
    fill->fillMethod = eng::Image::FillMethod::Horizontal;
    item->Bar = RefOf(fill);
    // Added after the fill so that the text comes later among the bar's children and is not
    // covered as the fill grows.
    item->ProgressText = RefOf(Label(Box("Progress", bar, {0, 0}, {290, 28}), 20));
    item->ProgressText->outline = true;
    Node* btn = TextButton("TaskBtn", e, {210, 0}, {140, 76}, "Art/ui/button_green", "", 28);
    // Relies on TextButton returning a node that carries an Image and a Button and has a Label
    // child.
    item->Btn = RefOf(btn->GetComponent<eng::Image>());
    item->BtnText = TextOf(btn);
    const eng::Ref<TaskObj> self(item);
    btn->GetComponent<eng::Button>()->onClick = [self] {
        if (self) self->OnBtn();
    };
    return e;
}

Node* BuildDayTask(Node* parent) {
    Node* panel = nullptr;
    // WindowRoot sets panel through its last argument. The contents go under panel, while the
    // component sits on the root that is returned.
    Node* root = WindowRoot("DayTaskUI", parent, kWindowOrder, {640, 900}, panel);
    auto* w = root->AddComponent<DayTaskUI>();
    w->Title = RefOf(Title(Box("Title", panel, {0, 438}, {520, 80}), 46));
    w->Items = RefOf(Box("Items", panel, {0, 0}, {600, 700}));
    // Shares its centre with the item box, so only one of the two is meant to be seen at a time.
    w->Empty = RefOf(PanelText(Box("Empty", panel, {0, 0}, {520, 80}), 30));
    w->CloseBtn = RefOf(CloseCorner(panel, {282, 412}));
    return root;
}

// The store sign-in: seven day buttons, the seventh across the bottom.
Node* BuildGGqiandao(Node* parent) {
    Node* panel = nullptr;
    Node* root = WindowRoot("GGqiandao", parent, kWindowOrder, {640, 940}, panel);
    auto* w = root->AddComponent<GGqiandaoUI>();
    w->Title = RefOf(Title(Box("Title", panel, {0, 458}, {520, 80}), 46));
    Node* days = Box("Days", panel, {0, 20}, {560, 700});
    for (int d = 1; d <= GGqiandaoUI::kDays; ++d) {
        // Days fill rows of three: day 5 gets row 1 and column 1, which puts it at x 0 and y -40.
        const int row = (d - 1) / 3, col = (d - 1) % 3;
        const bool last = d == GGqiandaoUI::kDays;
        const Vec2 size = last ? Vec2{530, 190} : Vec2{170, 190};
        // The last day ignores its column. Its y of -250 equals row 2 (170 - 420), and its width
        // of 530 spans three buttons of 170 with two gaps of 10. This fits only while the last day
        // is the first of the third row.
        Node* b = Box("BtnDay" + std::to_string(d), days, last ? Vec2{0, -250} : Vec2{-180.f + 180.f * col, 170.f - 210.f * row}, size);
        Picture(b, "Art/ui/inset", eng::Image::Type::Sliced)->raycastTarget = true;
        b->AddComponent<eng::Button>();
        Glow(b, {size.x + 12, size.y + 12});
        PanelText(Box("Day", b, {0, 66}, {160, 36}), 26);
        Picture(Box("Icon", b, {0, 2}, {104, 90}), "Img/SigninUI/signin_icon_3");
        PanelText(Box("Count", b, {0, -66}, {160, 36}), 30);
        // Added last and as large as the button, so when shown it covers the day's picture and
        // texts.
        Node* mask = Box("Mask", b, {0, 0}, size);
        Shade(mask);
        Picture(Box("Tick", mask, {0, 0}, {90, 90}), "Art/ui/tick");
        mask->SetActive(false);
    }
    w->Days = RefOf(days);
    w->CloseBtn = RefOf(CloseCorner(panel, {282, 432}));
    return root;
}

// The sign-in window of the map's button: whichever sign-in is running.
Node* BuildSignWindow(Node* parent) {
    Node* root = ScreenRoot("RewardBtnUI", parent, kPanelOrder);
    auto* w = root->AddComponent<StoreWindow>();
    w->type = EnumUIType::RewardBtnUI;
    // Decided while the window is being built: a SignDay7() of 7 still picks the seven-day panel,
    // and 8 picks the calendar. The built window keeps that choice unless something sets panelType
    // again.
    w->panelType = PayManager::SignDay7() <= 7 ? UIPanelType::Qiandao7Panel : UIPanelType::SignRewardUI;
    return root;
}

void Connect() { InitAndroid::hooks.AdReward = AdManager::AdReward; }

}  // namespace

// Only hands over the builder functions; no tree is built here. Templates must be registered
// before their paths are instantiated.
void RegisterDailyTemplates() {
    using R = eng::Resources;
    R::RegisterTemplate(AdManager::kTemplate, BuildAdManager);
    R::RegisterTemplate(HouseAdService::kCardTemplate, BuildHouseAdvert);
    R::RegisterTemplate(HouseAdService::kBannerTemplate, BuildHouseBanner);
    R::RegisterTemplate(VideoRewardPanel::kSonTemplate, BuildVideoSon);
    R::RegisterTemplate(Qiandao7Panel::kDayTemplate, BuildQiandaoDay);
    R::RegisterTemplate(SignRewardUIPanel::kDayTemplate, BuildCalendarDay);
    R::RegisterTemplate(DayTaskUI::kItemTemplate, BuildTaskObj);
    R::RegisterTemplate(UIPathDefines::GetPrefabPathByType(EnumUIType::DayTaskUI), BuildDayTask);
    R::RegisterTemplate(UIPathDefines::GetPrefabPathByType(EnumUIType::RewardBtnUI), BuildSignWindow);
    R::RegisterTemplate(UIPathDefines::GetPrefabPathByType(EnumUIType::GGqiandaoUI), BuildGGqiandao);
    // The calendar's window form shows its panel form.
    R::RegisterTemplate(UIPathDefines::GetPrefabPathByType(EnumUIType::SignRewardUI), [](Node* parent) {
        Node* root = ScreenRoot("SignRewardUI", parent, kPanelOrder);
        // The two enums share a name here: type identifies this window, and panelType the panel
        // that BuildCalendar makes.
        auto* w = root->AddComponent<StoreWindow>();
        w->type = EnumUIType::SignRewardUI;
        w->panelType = UIPanelType::SignRewardUI;
        return root;
    });
    const auto& paths = UI::Instance().PanelPaths();
    // Each type passed to reg needs an entry in PanelPaths, since at() does not add a missing one.
    auto reg = [&](UIPanelType type, Node* (*build)(Node*)) { R::RegisterTemplate(paths.at(type), build); };
    reg(UIPanelType::TovrikAdShowPanel, BuildTovrikAdShow);
    reg(UIPanelType::NoticePanel, BuildNotice);
    reg(UIPanelType::VideoRewardPanel, BuildVideoReward);
    reg(UIPanelType::Qiandao7Panel, BuildQiandao7);
    reg(UIPanelType::SignRewardUI, BuildCalendar);
    Connect();
}
