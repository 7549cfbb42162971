/*
 * Builds the node trees for the screens around a level's start, end and pause, and registers their
 * builders under template paths. RegisterResultTemplates only hands over the builders; a tree is
 * made when its path is instantiated, so captions and the level number are read at that moment. A
 * builder lays out pictures, texts and buttons, adds the game's component, and passes nodes to it
 * through fields or leaves them under fixed names. Earned stars and some buttons start hidden and
 * the banners start off screen, for other code to bring in. The glow effects remove themselves.
 */
#include "scenes/templates/ResultTemplates.h"

#include <cmath>
#include <string>
#include <vector>

#include "app/ExitUIPanel.h"
#include "app/LosePanel.h"
#include "app/LoseUI.h"
#include "app/PauseUI.h"
#include "app/QuitUIPanel.h"
#include "app/ReadyGoPanel.h"
#include "app/TipWinPanel.h"
#include "app/UI.h"
#include "app/UIPathDefines.h"
#include "app/WinPanmove.h"
#include "app/WinUI.h"
#include "data/ContentError.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/Tween.h"
#include "level/hud/GameUI.h"
#include "level/flow/LevelManager.h"
#include "level/flow/PassLevel.h"
#include "meta/LevelRewardUI.h"
#include "meta/PlayPanel.h"
#include "meta/PlayUI.h"
#include "scenes/templates/SkillTemplates.h"
#include "scenes/templates/SettingsScreen.h"
#include "scenes/templates/UiKit.h"

using eng::Color;
using eng::Node;
using eng::Vec2;
using namespace uikit;

namespace {

// Draw order of the shell's screens over the level's HUD (5).
constexpr int kBannerOrder = 40;
constexpr int kWinScreenOrder = 30;
// Panels lie over windows, so the quit and exit questions at 50 cover the pause window at 45.
// Banners at 40 cover the win screen at 30.
constexpr int kPanelOrder = 50;
constexpr int kWindowOrder = 45;


constexpr const char* kFxComplete = "Effects/fx_complete";
constexpr const char* kFxEndStar = "Effects/fx_end_star";
constexpr const char* kFxWinUIStar = "Effects/fx_winui_star";

constexpr float kOffTop = 800;  // above the screen, where banners wait
const Color kFailRed = Color::RGB8(235, 70, 60);

// Reads the level selected at the time of the call, so a screen already built keeps its old
// number.
std::string LevelNumber() { return std::to_string(LevelManager::Instance().iNowSelectLevelIndex); }

// A soft glow that grows, fades and goes.
Node* Glow(const std::string& name, Node* parent, float size, Color tint, float time) {
    Node* n = Box(name, parent, {0, 0}, {size, size});
    eng::Image* img = Picture(n, "Art/barrel/glow");
    img->color = tint;
    n->SetLocalScale(0.4f);
    eng::DOScale(n, 1.4f, time)->SetEase(eng::Ease::OutQuad);
    eng::DOFade(img, 0, time)->SetEase(eng::Ease::InQuad);
    // The node's life equals the length of both tweens, so it goes just as the glow has faded out.
    // Changing one without the other would cut the fade or leave an invisible node behind.
    eng::Destroy(n, time);
    return n;
}

// A few small stars flying out from the centre.
void Sparks(Node* parent, int count, float reach, float time) {
    for (int i = 0; i < count; ++i) {
        // Spreads the stars evenly round a circle: 12 of them fly 30 degrees apart, 6 fly 60
        // apart. With a count of 0 the loop never runs, so nothing is divided by zero.
        const float a = 2 * eng::kPi * static_cast<float>(i) / static_cast<float>(count);
        Node* s = Box("Spark", parent, {0, 0}, {34, 34});
        eng::Image* img = Picture(s, "Art/ui/star");
        eng::DOLocalMove(s, {reach * std::cos(a), reach * std::sin(a), 0}, time)->SetEase(eng::Ease::OutQuad);
        // The sparks are not destroyed here; they go with their parent, which therefore has to
        // outlast `time`.
        eng::DOFade(img, 0, time)->SetEase(eng::Ease::InQuad);
    }
}

// The result screens' one-off lights: a glow, and stars flying out of it.
struct GlowFx {
    // The path is the key the effect is instantiated by; the name is given to its root node.
    const char* path;
    const char* name;
    float size;
    Color tint;
    float time;  // the glow's, and the effect's whole life
    int sparks;
    float reach, sparkTime;
};
// In the rows that have sparks, the spark time is shorter than the effect's life (1.0 against 1.2,
// 0.5 against 0.6), so the stars fade out before the root is destroyed. The last row has no
// sparks.
const GlowFx kGlowFx[] = {
    {kFxComplete, "fx_complete", 700, {1, 0.95f, 0.6f, 0.8f}, 1.2f, 12, 330, 1.0f},
    {kFxEndStar, "fx_end_star", 220, {1, 0.9f, 0.4f, 0.9f}, 0.6f, 6, 110, 0.5f},
    {kFxWinUIStar, "fx_winui_star", 200, {1, 0.95f, 0.6f, 0.9f}, 0.5f, 0, 0, 0},
};

Node* BuildGlowFx(Node* parent, const GlowFx& fx) {
    Node* n = Box(fx.name, parent, {0, 0}, {1, 1});
    Glow("Glow", n, fx.size, fx.tint, fx.time);
    Sparks(n, fx.sparks, fx.reach, fx.sparkTime);
    // Destroying the root also takes the sparks with it, so whoever instantiates the effect has
    // nothing to tidy up.
    eng::Destroy(n, fx.time);
    return n;
}

// ---- Banners ----------------------------------------------------------------------------

Node* BuildReadyGo(Node* parent) {
    // The banner waits above the screen and fully transparent. ReadyGoPanel gets the canvas groups
    // of the banner and its two captions, so it can fade them separately.
    Node* root = ScreenRoot("ReadyGo", parent, kBannerOrder);
    Node* banner = Box("Panel", root, {0, kOffTop}, {640, 190});
    Picture(banner, "Art/ui/ribbon", eng::Image::Type::Sliced);
    auto* group = banner->AddComponent<eng::CanvasGroup>();
    group->alpha = 0;
    // Makes one caption at scale 0 and alpha 0 and returns its group. Both values must be raised
    // before the text can be seen.
    auto caption = [banner](const char* name, const std::string& text, int size) {
        Node* n = Box(name, banner, {0, 8}, {600, 120});
        Title(n, size, text);
        n->SetLocalScale(0);
        auto* g = n->AddComponent<eng::CanvasGroup>();
        g->alpha = 0;
        return g;
    };
    auto* panel = root->AddComponent<ReadyGoPanel>();
    panel->_panel = group;
    panel->Txt1 = caption("Txt1", GameUI::Caption("PlayUILevelTitle", LevelNumber()), 66);
    panel->Txt2 = caption("Txt2", GameUI::Caption("GuideMin1Remark2"), 42);
    return root;
}

// The letters of a caption in a row across the middle, waiting above the screen.
void BuildLetters(Node* root, TipWinPanel& panel, const std::string& caption, Color bottom) {
    constexpr float kSize = 66;
    const std::vector<std::string> letters = Characters(caption);
    // Starts at the left edge of the centred caption. For a width of 66 with two letters of 33
    // each, x starts at -33 and the letters are centred at -16.5 and 16.5.
    float x = -CaptionWidth(caption, kSize) / 2;
    for (std::size_t i = 0; i < letters.size(); ++i) {
        const float w = Advance(letters[i]) * kSize;
        // A space gets no node but still moves x on. Node names keep the index in the caption, so
        // they have gaps there, while panel.Characters holds just the visible letters from left to
        // right.
        if (letters[i] != " ") {
            Node* n = Box("Char" + std::to_string(i), root, {x + w / 2, kOffTop}, {kSize * 1.2f, kSize * 1.6f});
            Title(n, static_cast<int>(kSize), letters[i])->gradientBottom = bottom;
            panel.Characters.push_back(n);
        }
        x += w;
    }
}

Node* BuildPreWin(Node* parent) {
    Node* root = ScreenRoot("PreWin", parent, kBannerOrder);
    auto* panel = root->AddComponent<TipWinPanel>();
    // The component gets the effect's template path rather than a node; the same constant
    // registers the effect below.
    panel->fx_completeObj = kFxComplete;
    BuildLetters(root, *panel, GameUI::Caption("WinUITitle"), kGold);
    return root;
}

Node* BuildPreFail(Node* parent) {
    Node* root = ScreenRoot("PreFail", parent, kBannerOrder);
    auto* panel = root->AddComponent<TipFailPanel>();
    // TipFailPanel is accepted as a TipWinPanel, so both banners share one letter layout and
    // differ in caption and lower gradient colour.
    BuildLetters(root, *panel, GameUI::Caption("LoseLevelText1"), kFailRed);
    return root;
}

// ---- Result panels ------------------------------------------------------------------------

// Three star slots with their stars over them (hidden); the stars are returned.
std::vector<Node*> StarRow(Node* parent, float y, float size) {
    std::vector<Node*> stars;
    for (int k = 0; k < 3; ++k) {
        // The middle star sits a fifth of its size higher than its neighbours. With y 70 and size
        // 130 the stars stand at (-149.5, 70), (0, 96) and (149.5, 70).
        const Vec2 at{(k - 1) * size * 1.15f, k == 1 ? y + size * 0.2f : y};
        Picture(Box("StarSlot" + std::to_string(k + 1), parent, at, {size, size}), "Art/ui/star_big_empty");
        Node* star = Box("Star" + std::to_string(k + 1), parent, at, {size, size});
        Picture(star, "Art/ui/star_big");
        // Hiding a star uncovers the empty slot drawn at the same spot, so showing the first n of
        // the returned nodes gives a score of n.
        star->SetActive(false);
        stars.push_back(star);
    }
    return stars;
}

// Fireworks over the win screen: glows that keep bursting.
Node* Firework(const std::string& name, Node* parent, Vec2 at, Color tint, float delay) {
    Node* n = Box(name, parent, at, {260, 260});
    eng::Image* img = Picture(n, "Art/barrel/glow");
    img->color = tint;
    eng::Sequence* s = eng::Tweens::NewSequence();
    // The delay is part of the loop, so it is waited before every burst. With delays of 0, 0.35
    // and 0.7 the rounds last 0.7, 1.05 and 1.4 seconds, which keeps the three fireworks out of
    // step.
    s->AppendInterval(delay);
    s->Append(eng::DOScale(n, 1.3f, 0.7f)->SetEase(eng::Ease::OutQuad));
    s->Join(eng::DOFade(img, 0, 0.7f)->SetEase(eng::Ease::InQuad));
    // The callbacks hold references and test them, since the node or its image may be gone when
    // they run. Together they put size and colour back, as a burst ends large and fully faded.
    s->AppendCallback([r = eng::Ref<Node>(n)] {
        if (r) r->SetLocalScale(0.3f);
    });
    s->AppendCallback([i = eng::Ref<eng::Image>(img), tint] {
        if (i) i->color = tint;
    });
    // The sequence has no end of its own, so it is filed under the node it animates.
    s->SetTarget(n)->SetLoops(-1);
    return n;
}

Node* BuildWinPanmove(Node* parent) {
    Node* root = ScreenRoot("WinPanmove", parent, kWinScreenOrder);
    Blocker("Dim", root);
    auto* screen = root->AddComponent<WinPanmove>();
    screen->yanhua1 = Firework("yanhua1", root, {-220, 420}, {1, 0.6f, 0.4f, 0.9f}, 0);
    screen->yanhua2 = Firework("yanhua2", root, {230, 470}, {0.6f, 0.9f, 1, 0.9f}, 0.35f);
    screen->yanhua3 = Firework("yanhua3", root, {0, 560}, {1, 0.95f, 0.5f, 0.9f}, 0.7f);

    // Starts far below the centre, out of sight. The visible content hangs under MoveObj, a child
    // of the same size, so moving the panel carries all of it along.
    Node* panel = Box("Movepanel1", root, {0, -1400}, {600, 640});
    Picture(panel, "Art/ui/panel", eng::Image::Type::Sliced);
    screen->Movepanel1 = panel;
    Node* content = Box("MoveObj", panel, {0, 0}, {600, 640});
    Picture(Box("Ribbon", content, {0, 300}, {560, 130}), "Art/ui/ribbon", eng::Image::Type::Sliced);
    Title(Box("Title", content, {0, 308}, {520, 80}), 48, GameUI::Caption("WinUITitle"));
    screen->levelTxt = PanelText(Box("levelTxt", content, {0, 200}, {520, 50}), 34);
    const std::vector<Node*> stars = StarRow(content, 70, 130);
    screen->Start1 = stars[0];
    screen->Start2 = stars[1];
    screen->Start3 = stars[2];
    // Left without text here, like levelTxt: the component receives both text objects and the
    // values come later.
    screen->scoreTexten = Title(Box("scoreTexten", content, {0, -70}, {520, 60}), 40);
    screen->fx_end_star = kFxEndStar;
    screen->ButtonNext = TextButton("ButtonNext", content, {0, -200}, {260, 100}, "Art/ui/button_green",
                                    GameUI::Caption("WinUINext"), 40);
    return root;
}

Node* BuildLosePanel(Node* parent) {
    // Only the stars are passed to LosePanel through a field. The other nodes can be reached just
    // by name, so names such as "Level", "scoretext", "MovesBtn" and "Price" must not be changed
    // on their own.
    Node* root = PanelRoot("LosePanel", parent, kPanelOrder);
    Node* bg = Box("bg", root, {0, 40}, {600, 740});
    Picture(bg, "Art/ui/panel", eng::Image::Type::Sliced)->raycastTarget = true;
    Picture(Box("Ribbon", bg, {0, 350}, {560, 130}), "Art/ui/ribbon", eng::Image::Type::Sliced);
    Title(Box("Title", bg, {0, 358}, {520, 80}), 44);  // gold: red letters would sink into the red ribbon
    PanelText(Box("Level", bg, {0, 250}, {520, 50}), 34);
    const std::vector<Node*> stars = StarRow(bg, 120, 120);
    PanelText(Box("scoretext", bg, {0, -10}, {520, 50}), 34);
    // The extra-moves offer comes first; restarting gives the level up.
    Node* moves = TextButton("MovesBtn", bg, {0, -95}, {400, 100}, "Art/ui/button_green", "", 40);
    // Shifts the text 50 to the left to make room for the coin at x 90 and the price at 150.
    moves->Find("Label")->SetLocalPosition({-50, 4, 0});
    Picture(Box("Coin", moves, {90, 2}, {48, 48}), "Art/ui/coin");
    Title(Box("Price", moves, {150, 4}, {80, 50}), 34);
    // Hidden at first, so the offer appears only if other code activates it.
    moves->SetActive(false);
    // Or a video for them.
    VideoButton("VideoBtn", bg, {0, -200}, {400, 90}, 32, 56);
    Node* restart = TextButton("RestartBtn", bg, {0, -300}, {300, 96}, "Art/ui/button_orange", "", 40);
    // After this the button has no child called "Label"; its text has to be looked up as
    // "RestartText".
    restart->Find("Label")->name = "RestartText";
    Node* close = Box("CloseButton", bg, {262, 322}, {80, 80});
    Picture(close, "Art/ui/round_red")->raycastTarget = true;
    close->AddComponent<eng::Button>();
    Picture(Box("Icon", close, {0, 0}, {46, 46}), "Art/ui/icon_close");
    // Added after the named children, so they are already in place when the component arrives.
    auto* panel = root->AddComponent<LosePanel>();
    for (Node* s : stars) panel->Stars.push_back(s);
    return root;
}

// ---- Windows of the map-scene flow ----------------------------------------------------------

Node* BuildWinUI(Node* parent) {
    Node* panel = nullptr;
    // WindowRoot takes `panel` by reference and fills it with the node the contents go into; it is
    // null until then. The root carries the component, the panel carries the visible parts.
    Node* root = WindowRoot("WinUI", parent, kWindowOrder, {600, 700}, panel);
    auto* w = root->AddComponent<WinUI>();
    w->WinUITitle = Title(Box("WinUITitle", panel, {0, 338}, {520, 80}), 46);
    w->LevelTitle = StyledCaption(Box("LevelTitle", panel, {0, 230}, {520, 50}), 34, false);
    const std::vector<Node*> stars = StarRow(panel, 100, 130);
    for (std::size_t k = 0; k < 3; ++k) w->Stars[k] = stars[k];
    w->fx_winui_starObj = kFxWinUIStar;
    w->WinUILevelScoreText = PanelText(Box("WinUILevelScoreText", panel, {0, -40}, {520, 40}), 28);
    w->WinScoreText = Title(Box("WinScoreText", panel, {0, -90}, {520, 60}), 44);
    w->AddHuaBiText = Title(Box("AddHuaBiText", panel, {0, -140}, {520, 40}), 28);
    // These two are empty nodes with no picture or button, so the window's fields are set but
    // nothing is drawn for them.
    w->HaopingObj = Box("HaopingObj", panel, {0, -300}, {1, 1});
    w->FaceBookObj = Box("FaceBookObj", panel, {0, -300}, {1, 1});
    Node* next = TextButton("NextBtn", panel, {0, -230}, {260, 100}, "Art/ui/button_green", "", 40);
    w->NextBtn = next;
    // The button is made with an empty caption, and the window gets its text object to fill in.
    w->WinUINext = next->Find("Label")->GetComponent<eng::Text>();
    Node* finger = Box("fingerObj", next, {0, 110}, {64, 64});
    Picture(finger, "Art/ui/icon_play");
    finger->SetLocalEulerAngles({0, 0, -90});
    // The tween is started while the pointer is still hidden, so showing it needs no more than
    // activating the node. It bobs between y 110 and 130, measured from the button.
    eng::DOLocalMoveY(finger, 130, 0.4f)->SetEase(eng::Ease::InOutSine)->SetLoops(-1, eng::LoopType::Yoyo);
    finger->SetActive(false);
    w->fingerObj = finger;
    w->CloseBtn = CloseCorner(panel, {262, 302});
    return root;
}

Node* BuildLoseUI(Node* parent) {
    Node* panel = nullptr;
    Node* root = WindowRoot("LoseUI", parent, kWindowOrder, {600, 700}, panel);
    auto* w = root->AddComponent<LoseUI>();
    // Here the heading's text object is handed over empty, unlike the pause window's, whose
    // caption is fixed when it is built.
    w->LoseUILevelTitle = StyledCaption(Box("LoseUILevelTitle", panel, {0, 338}, {520, 80}), 46, true);
    w->LoseLevelText1 = PanelText(Box("LoseLevelText1", panel, {0, 230}, {520, 50}), 34);
    const std::vector<Node*> stars = StarRow(panel, 100, 130);
    for (std::size_t k = 0; k < 3; ++k) w->Stars[k] = stars[k];
    w->LoseUILevelFailedText = PanelText(Box("LoseUILevelFailedText", panel, {0, -40}, {520, 40}), 30);
    Picture(Box("Heart", panel, {-40, -110}, {64, 64}), "Art/ui/heart");
    // Stands just right of the heart picture, so the two read as one line.
    w->LivesText = Title(Box("LivesText", panel, {30, -110}, {100, 60}), 40);
    Node* restart = TextButton("RestartBtn", panel, {0, -230}, {300, 100}, "Art/ui/button_orange", "", 40);
    w->RestartBtn = restart;
    w->LoseUILevelRestartText = restart->Find("Label")->GetComponent<eng::Text>();
    w->CloseBtn = CloseCorner(panel, {262, 302});
    return root;
}

// The start screen as a window, for the purchase windows to come back to.
Node* BuildPlayUI(Node* parent) {
    // The booster slots have a template of their own, which may not be registered yet. It is added
    // here if missing, so the slots can be instantiated once this window exists.
    if (!eng::Resources::HasTemplate(PlayPanel::kSlotTemplate)) RegisterSkillSelectTemplate();
    Node* panel = nullptr;
    Node* root = WindowRoot("PlayUI", parent, kWindowOrder, {600, 700}, panel);
    auto* w = root->AddComponent<PlayUI>();
    w->Title = Title(Box("Title", panel, {0, 338}, {520, 80}), 46);
    const std::vector<Node*> stars = StarRow(panel, 230, 70);
    for (std::size_t k = 0; k < 3; ++k) w->Stars[k] = stars[k];
    w->Remark = PanelText(Box("Remark", panel, {0, 140}, {540, 90}), 30);
    // An empty container; no slots are made by this builder.
    w->SelectSkillFather = Box("SelectSkillFather", panel, {0, -10}, {600, 140});
    Node* hint = Box("ArrowGuide", panel, {0, 90}, {56, 56});
    Picture(hint, "Art/ui/icon_play")->color = kGold;
    hint->SetLocalEulerAngles({0, 0, -90});
    // Pointer and ad button both start hidden, and the window holds references to them to show
    // them when needed.
    hint->SetActive(false);
    w->ArrowGuide = hint;
    w->FaceBookConAwardText = PanelText(Box("FaceBookConAwardText", panel, {0, -120}, {520, 36}), 22);
    Node* start = TextButton("PlayBtn", panel, {0, -230}, {300, 100}, "Art/ui/button_green", "", 44);
    w->StartBtn = start;
    w->StartText = start->Find("Label")->GetComponent<eng::Text>();
    Node* ad = TextButton("AdBtn", panel, {-190, -230}, {150, 90}, "Art/ui/button_purple", "", 26);
    w->FaceBookConn = ad->Find("Label")->GetComponent<eng::Text>();
    ad->SetActive(false);
    w->AdBtn = ad;
    w->CloseBtn = CloseCorner(panel, {262, 302});
    return root;
}

// A level button's prize, to take once.
Node* BuildLevelRewardUI(Node* parent) {
    Node* panel = nullptr;
    Node* root = WindowRoot("LevelRewardUI", parent, kWindowOrder, {600, 700}, panel);
    auto* w = root->AddComponent<LevelRewardUI>();
    w->Title = Title(Box("Title", panel, {0, 338}, {520, 80}), 46);
    // The picture is a starting value; the window keeps the image itself and can swap the sprite.
    w->Icon = Picture(Box("Icon", panel, {0, 100}, {220, 190}), "Img/SigninUI/signin_icon_3");
    w->CountText = Title(Box("Count", panel, {0, -40}, {200, 70}), 50);
    Node* claim = TextButton("ClaimBtn", panel, {0, -210}, {300, 100}, "Art/ui/button_green", "", 44);
    w->ClaimBtn = claim;
    w->ClaimText = claim->Find("Label")->GetComponent<eng::Text>();
    w->CloseBtn = CloseCorner(panel, {262, 302});
    return root;
}

// ---- Pausing and leaving ------------------------------------------------------------------------

Node* BuildPauseUI(Node* parent) {
    Node* panel = nullptr;
    Node* root = WindowRoot("PauseUI", parent, kWindowOrder, {600, 700}, panel);
    auto* w = root->AddComponent<PauseUI>();
    // These captions are looked up once while building, so a language change shows only in a pause
    // window built afterwards.
    Title(Box("Title", panel, {0, 338}, {520, 80}), 46, GameUI::Caption("PauseUITitle"));
    w->ResumeBtn = TextButton("ResumeBtn", panel, {0, 190}, {340, 104}, "Art/ui/button_green", GameUI::Caption("PauseUIResume"), 42);
    w->RestartBtn = TextButton("RestartBtn", panel, {0, 60}, {340, 104}, "Art/ui/button_orange", GameUI::Caption("PauseUIRestart"), 42);
    w->HomeBtn = TextButton("HomeBtn", panel, {0, -70}, {340, 104}, "Art/ui/button_blue", GameUI::Caption("PauseUIHome"), 42);
    // The sound and music switches, the settings window's own rows.
    w->SwitchRow = Box("SwitchRow", panel, {0, -235}, {520, 200});
    // Each row is 96 high. Centred at 50 and -50 they cover 2 to 98 and -98 to -2, which just fits
    // the 200 of SwitchRow. The rows work on their own and need nothing from PauseUI.
    SettingSwitch(w->SwitchRow.get(), {0, 50}, Setting::Sound);
    SettingSwitch(w->SwitchRow.get(), {0, -50}, Setting::Music);
    return root;
}

// A question with a yes (`confirm`), a no ("StayBtn") and a close corner, as the quit and exit panels ask it.
Node* QuestionPanel(const std::string& name, Node* parent, const std::string& confirm, const std::string& face) {
    // Builds the shared layout without a component, and the caller adds its own to the returned
    // root. Title, remark and button texts are left empty under fixed names.
    Node* root = PanelRoot(name, parent, kPanelOrder);
    // Its ribbon lies over the pause window's, which it is asked from.
    Node* bg = Box("bg", root, {0, 90}, {600, 520});
    Picture(bg, "Art/ui/panel", eng::Image::Type::Sliced)->raycastTarget = true;
    Picture(Box("Ribbon", bg, {0, 240}, {560, 130}), "Art/ui/ribbon", eng::Image::Type::Sliced);
    Title(Box("Title", bg, {0, 248}, {520, 80}), 40);
    PanelText(Box("Remark", bg, {0, 90}, {520, 110}), 32);
    Node* yes = TextButton(confirm, bg, {0, -50}, {320, 100}, face, "", 40);
    // Swaps a three-letter ending for "Text": "ConfirmBtn" gives "ConfirmText" and "QuitBtn" gives
    // "QuitText". A confirm name must therefore end in "Btn" for its text to be found under the
    // matching name.
    yes->Find("Label")->name = confirm.substr(0, confirm.size() - 3) + "Text";
    Node* no = TextButton("StayBtn", bg, {0, -175}, {320, 100}, "Art/ui/button_green", "", 40);
    no->Find("Label")->name = "StayText";
    CloseCorner(bg, {262, 212}, "CloseButton");
    return root;
}

Node* BuildQuitUIPanel(Node* parent) {
    Node* root = QuestionPanel("QuitUIPanel", parent, "ConfirmBtn", "Art/ui/button_orange");
    // Added once the question's nodes exist, as ExitUIPanel is below.
    root->AddComponent<QuitUIPanel>();
    return root;
}

Node* BuildExitUIPanel(Node* parent) {
    Node* root = QuestionPanel("ExitUIPanel", parent, "QuitBtn", "Art/ui/button_orange");
    root->AddComponent<ExitUIPanel>();
    return root;
}

}  // namespace

void RegisterResultTemplates() {
    using R = eng::Resources;
    // The lambda keeps a reference to the table row, not a copy. That holds because kGlowFx is a
    // namespace constant that lives as long as the program; a local table would leave it dangling.
    for (const GlowFx& fx : kGlowFx) R::RegisterTemplate(fx.path, [&fx](Node* p) { return BuildGlowFx(p, fx); });
    R::RegisterTemplate("Windows/ReadyGo", BuildReadyGo);
    R::RegisterTemplate(PassLevel::kPreWin, BuildPreWin);
    R::RegisterTemplate(PassLevel::kPreFail, BuildPreFail);
    R::RegisterTemplate(WinPanmove::kTemplate, BuildWinPanmove);
    // The panel paths come from a content file, so they must be readable by the time this runs. A
    // missing "Lose" entry is reported with the name of that file.
    const auto& panels = UI::Instance().PanelPaths();
    const auto lose = panels.find(UIPanelType::Lose);
    if (lose == panels.end()) throw ContentError(UI::kPanelPathFile, "no path for the panel \"Lose\"");
    R::RegisterTemplate(lose->second, BuildLosePanel);
    R::RegisterTemplate(UIPathDefines::GetPrefabPathByType(EnumUIType::WinUI), BuildWinUI);
    R::RegisterTemplate(UIPathDefines::GetPrefabPathByType(EnumUIType::LoseUI), BuildLoseUI);
    R::RegisterTemplate(UIPathDefines::GetPrefabPathByType(EnumUIType::PlayUI), BuildPlayUI);
    R::RegisterTemplate(UIPathDefines::GetPrefabPathByType(EnumUIType::LevelRewardUI), BuildLevelRewardUI);
    R::RegisterTemplate(UIPathDefines::GetPrefabPathByType(EnumUIType::PauseUI), BuildPauseUI);
    // For these two a missing entry makes at() throw, so registration stops here rather than going
    // on with an empty path.
    R::RegisterTemplate(UI::Instance().PanelPaths().at(UIPanelType::QuitUI), BuildQuitUIPanel);
    R::RegisterTemplate(UI::Instance().PanelPaths().at(UIPanelType::ExitUI), BuildExitUIPanel);
}
