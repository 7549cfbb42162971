/*
 * Builds the map scene and the level list scene from code and registers both builders by name. The
 * map shows the next level to play, the latest passed levels with their stars, the settings button
 * and a way to the list. A tap on one of its level buttons opens the start screen on the same
 * canvas. The list scene makes a locked button for each level and hands the parts to MenuManager.
 * Progress is read while the map is being built, so the picture is that of the moment the scene
 * was made.
 */
#include "scenes/MapPlaceholderScene.h"

#include <algorithm>
#include <string>

#include "app/BaseUIAnimation.h"
#include "app/InitGame.h"
#include "app/LoadingManager.h"
#include "app/MenuManager.h"
#include "app/SceneManagers.h"
#include "data/DataManager.h"
#include "data/UserManager.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/Tween.h"
#include "level/GameUI.h"
#include "level/LevelManager.h"
#include "scenes/LevelStartScreen.h"
#include "scenes/SettingsScreen.h"
#include "scenes/UiKit.h"

using eng::Node;
using eng::Vec2;
using namespace uikit;

namespace {

constexpr int kReplayColumns = 5;
constexpr int kReplayRows = 3;
constexpr float kCellGap = 120;
constexpr float kTopBand = 480;  // from here up: the top bar a notch pushes down

Node* Camera() {
    Node* cam = Node::Create("Main Camera");
    cam->SetLocalPosition({0, 0, -10});
    cam->AddComponent<eng::Camera>();
    return cam;
}

// A level button: its picture, its number and a tap that opens its start screen.
Node* LevelButton(Node* parent, Vec2 at, float size, const std::string& face, int level) {
    Node* b = Box("Level" + std::to_string(level), parent, at, {size, size});
    Picture(b, face)->raycastTarget = true;
    Title(Box("Number", b, {0, size * 0.06f}, {size, size * 0.5f}), static_cast<int>(size * 0.36f), std::to_string(level));
    // The handler keeps a ref to the button's node and its own copy of the level, so it can be
    // copied to another button.
    b->AddComponent<eng::Button>()->onClick = [level, r = eng::Ref<Node>(b)] {
        // A tap that comes while bClickButton is false is dropped.
        if (!BaseUIAnimation::bClickButton) return;
        BaseUIAnimation::ClickButton(r.get());
        // PanelCanvas finds the canvas already in the scene by its name, so the order passed here
        // has no effect then.
        OpenLevelStart(PanelCanvas(0), level);  // the level starts from there
    };
    return b;
}

// Sets three stars in a row at the button's lower edge and fills the first ones. With size 96 they
// are 28.8 wide, at x = -28.8, 0 and 28.8. A count of 0 or less leaves all three empty, and one
// above 3 simply fills them all.
void StarsUnder(Node* button, int stars, float size) {
    for (int k = 0; k < 3; ++k)
        Picture(Box("Star" + std::to_string(k + 1), button, {(k - 1) * size * 0.3f, -size * 0.52f}, {size * 0.3f, size * 0.3f}),
                k < stars ? "Art/ui/star" : "Art/ui/star_empty");
}

void BuildMapScene(eng::Scene&) {
    Camera();
    InitGame::Call(InitGame::hooks.BG_menu);
    UserManager& user = UserManager::Instance();
    // Comes before the pass number is read just below.
    user.LoadNowPassLevelNumber();
    // A stored number outside 0 to iMaxLevelID is pulled back into range, so the buttons below are
    // not made for levels that do not exist.
    const int passed = std::clamp(user.iNowPassLevelID, 0, LevelManager::iMaxLevelID);
    // After 7 passed levels this is 8; with all of them passed it stays at the last level.
    const int next = std::min(passed + 1, LevelManager::iMaxLevelID);

    Node* canvas = PanelCanvas(0);
    Picture(Box("Background", canvas, {0, 0}, {720, 1280}), "Art/bg/map");
    // PanelCanvas makes Mask before the background is added, so the background would cover it.
    // Moving it to the end here puts it over the background but under what is added later. The
    // canvas must have a Mask child, as the result of Find is used untested.
    canvas->Find("Mask")->SetAsLastSibling();
    Picture(Box("TopBar", canvas, {0, 598}, {720, 92}), "Art/ui/topbar", eng::Image::Type::Sliced);
    Picture(Box("Heart", canvas, {-300, 600}, {56, 56}), "Art/ui/heart");
    Title(Box("Lives", canvas, {-240, 600}, {80, 50}), 34, std::to_string(DataManager::GetUserDataI("DB_LoveCount")));
    // The name shown is that of the map holding the next level, which may differ from the map of
    // the last passed one.
    const int map = DataManager::Instance().GetMapForLevelID(next);
    Title(Box("MapName", canvas, {40, 600}, {440, 60}), 38, GameUI::Caption("MapNameRemark" + std::to_string(map)));
    Node* settings = Box("SettingsBtn", canvas, {308, 600}, {70, 70});
    Picture(settings, "Art/ui/round_blue")->raycastTarget = true;
    Picture(Box("Icon", settings, {0, 0}, {44, 44}), "Art/ui/icon_settings");
    settings->AddComponent<eng::Button>()->onClick = [r = eng::Ref<Node>(settings)] {
        if (!BaseUIAnimation::bClickButton) return;
        BaseUIAnimation::ClickButton(r.get());
        BaseUIAnimation::PlaySound("ButtonClick");
        OpenSettings(PanelCanvas(0));
    };
    // The bar's nodes, at y 598 and 600, are in the canvas by now. What is added later lies below
    // kTopBand: the ribbon, the highest of it, ends at 380 + 65 = 445.
    ClearOfNotch(canvas, kTopBand, canvas->Find("TopBar"));

    // The level to play next.
    Picture(Box("Ribbon", canvas, {0, 380}, {560, 130}), "Art/ui/ribbon", eng::Image::Type::Sliced);
    Title(Box("NextTitle", canvas, {0, 388}, {520, 80}), 50, GameUI::Caption("PlayUILevelTitle", std::to_string(next)));
    Node* play = LevelButton(canvas, {0, 190}, 220, "Art/map/level_current", next);
    eng::DOScale(play, 1.06f, 0.8f)->SetEase(eng::Ease::InOutSine)->SetLoops(-1, eng::LoopType::Yoyo);
    Node* playBtn = TextButton("PlayBtn", canvas, {0, 20}, {280, 100}, "Art/ui/button_green", GameUI::Caption("PlayUIStarBtnText"), 44);
    // Copies the handler with what it holds, so this button opens the same level, and the node
    // given to ClickButton is still the level button above.
    playBtn->GetComponent<eng::Button>()->onClick = play->GetComponent<eng::Button>()->onClick;

    // The latest passed levels, to play again.
    const int shown = std::min(passed, kReplayColumns * kReplayRows);
    for (int i = 0; i < shown; ++i) {
        // Runs from the oldest shown to the latest. With 20 passed, 15 are shown, levels 6 to 20;
        // with 3 passed, levels 1 to 3; with none the loop does not run.
        const int level = passed - shown + 1 + i;
        // The columns lie at x = -240 to 240 and the rows 144 apart. For i = 7, column 2 and row 1
        // give x = 0 and y = -294.
        const Vec2 at{(i % kReplayColumns - 2) * kCellGap, -150 - (i / kReplayColumns) * kCellGap * 1.2f};
        StarsUnder(LevelButton(canvas, at, 96, "Art/map/level_passed", level), user.GetLevelStar(level), 96);
    }

    Node* list = TextButton("LevelList", canvas, {0, -560}, {300, 90}, "Art/ui/button_blue", "Levels", 36);
    list->GetComponent<eng::Button>()->onClick = [] {
        if (!BaseUIAnimation::bClickButton) return;
        BaseUIAnimation::ClickButton(nullptr);
        LoadingManager::Open("MenuScene");
    };
}

// ---- The menu scene ----------------------------------------------------------------------

constexpr int kMenuColumns = 5;
constexpr float kMenuRowGap = 140;
constexpr float kMenuViewHeight = 1000;

// Registered as a template, so it builds a new flag under whatever parent it is given; the
// position is relative to that parent. The flag swings between 0 and 8 degrees without end.
Node* BuildFlag(Node* parent) {
    Node* flag = Box("Flag", parent, {36, 46}, {56, 80});
    Picture(flag, "Art/map/flag");
    eng::DOLocalRotate(flag, {0, 0, 8}, 0.6f)->SetEase(eng::Ease::InOutSine)->SetLoops(-1, eng::LoopType::Yoyo);
    return flag;
}

void BuildMenuScene(eng::Scene&) {
    Camera();
    Node* canvas = PanelCanvas(0);
    Picture(Box("Background", canvas, {0, 0}, {720, 1280}), "Art/bg/map");

    auto* menu = Node::Create("MenuManager")->AddComponent<MenuManager>();
    menu->Unlocked = eng::Resources::LoadSprite("Art/map/level_open");
    menu->Reached = eng::Resources::LoadSprite("Art/map/level_current");
    menu->viewHeight = kMenuViewHeight;
    Node* view = Box("List", canvas, {0, -40}, {720, kMenuViewHeight});
    Node* content = Box("Content", view, {0, 0}, {720, 1});
    menu->map = content;
    const eng::SpritePtr locked = eng::Resources::LoadSprite("Art/map/level_locked");
    for (int level = 1; level <= LevelManager::iMaxLevelID; ++level) {
        const int i = level - 1;
        // Each fifth level starts a row, and the next four join the last child of content, so
        // nothing but rows may be added to content in this loop. Level 7 has i = 6, which is
        // column 1 of Row1, at x = -130.
        Node* row = i % kMenuColumns == 0 ? Box("Row" + std::to_string(i / kMenuColumns), content, {0, -i / kMenuColumns * kMenuRowGap}, {720, 1})
                                          : content->Child(content->ChildCount() - 1);
        Node* b = Box("Level" + std::to_string(level), row, {(i % kMenuColumns - 2) * 130.f, 0}, {110, 110});
        auto* face = b->AddComponent<eng::Image>();
        face->sprite = locked;
        auto* button = b->AddComponent<eng::Button>();
        button->interactable = false;
        // The three lists run in step: index level - 1 must mean the same level in each.
        menu->levelsImg.push_back(face);
        menu->levelsBtn.push_back(button);
        menu->levelTxt.push_back(Title(Box("Number", b, {0, 6}, {110, 60}), 40));
    }

    // The top bar and the way back stay over the list.
    Picture(Box("TopBar", canvas, {0, 598}, {720, 92}), "Art/ui/topbar", eng::Image::Type::Sliced);
    Title(Box("Title", canvas, {0, 600}, {400, 60}), 44, "Levels");
    Node* back = Box("Back", canvas, {-310, 600}, {70, 70});
    Picture(back, "Art/ui/round_blue")->raycastTarget = true;
    Picture(Box("Icon", back, {0, 0}, {42, 42}), "Art/ui/icon_back");
    back->AddComponent<eng::Button>()->onClick = [] { SceneManagers::Instance().ChangeScene(EnumSceneType::MapScene); };
    ClearOfNotch(canvas, kTopBand, canvas->Find("TopBar"));

    // Added after everything else, so the black sheet lies over the whole canvas, bar included.
    Node* fade = Box("Fade", canvas, {0, 0}, {720, 1280});
    auto* black = fade->AddComponent<eng::Image>();
    black->color = eng::Color::RGB8(0, 0, 0);
    menu->Fade = black;
}

}  // namespace

void RegisterMapPlaceholderScene() { eng::SceneManager::RegisterScene("MapScene", BuildMapScene); }

void RegisterMenuScene() {
    eng::SceneManager::RegisterScene("MenuScene", BuildMenuScene);
    // The flag goes in together with the scene, so the template is known before the scene is
    // built.
    eng::Resources::RegisterTemplate(MenuManager::kFlagTemplate, BuildFlag);
}
