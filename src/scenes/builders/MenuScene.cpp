/*
 * Builds the level list as a tree of nodes and hands its parts to MenuManager, which receives the
 * scrolling content, the sprites, one image, button and number per level, the fade and a callback
 * that opens the play window. Sprites and captions are looked up while the scene is being built,
 * so both must be available by then. The order in which nodes are added to the canvas is also
 * their drawing order: background, list, top bar, play window, fade. The flag is not placed here
 * but registered as a template for MenuManager's use.
 */
#include "scenes/builders/MenuScene.h"

#include <string>

#include "app/MenuManager.h"
#include "app/SceneManagers.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/Tween.h"
#include "level/hud/GameUI.h"
#include "level/flow/LevelManager.h"
#include "meta/PlayPanel.h"
#include "meta/PlayWindow.h"
#include "scenes/templates/SkillTemplates.h"
#include "scenes/templates/UiKit.h"

using eng::Node;
using namespace uikit;

namespace {

constexpr float kTopBand = 480;  // from here up: the top bar a notch pushes down

Node* Camera() {
    Node* cam = Node::Create("Main Camera");
    cam->SetLocalPosition({0, 0, -10});
    cam->AddComponent<eng::Camera>();
    return cam;
}

// The column offset in BuildMenuScene subtracts 2, the middle index of five columns, so changing
// this count means changing that 2 as well.
constexpr int kMenuColumns = 5;
constexpr float kMenuRowGap = 140;
// Sizes the list box and is also given to MenuManager, so both work with the same height; at 140 a
// row it shows about seven rows.
constexpr float kMenuViewHeight = 1000;

Node* BuildFlag(Node* parent) {
    Node* flag = Box("Flag", parent, {36, 46}, {56, 80});
    Picture(flag, "Art/map/flag");
    // Swings from upright to 8 degrees in 0.6 s and back in another 0.6 s, without end because of
    // the -1.
    eng::DOLocalRotate(flag, {0, 0, 8}, 0.6f)->SetEase(eng::Ease::InOutSine)->SetLoops(-1, eng::LoopType::Yoyo);
    return flag;
}

// The level start window over the list, hidden until a level is tapped.
void BuildPlayWindow(Node* canvas, MenuManager& menu) {
    // The template may already be there from an earlier build or another scene, so it is
    // registered only when missing.
    if (!eng::Resources::HasTemplate(PlayPanel::kSlotTemplate)) RegisterSkillSelectTemplate();
    Node* root = Blocker("PlayWindow", canvas);
    auto* w = root->AddComponent<PlayWindow>();
    Node* popup = Box("Popup", root, {0, 40}, {640, 560});
    w->Popup = eng::Ref<eng::CanvasGroup>(popup->AddComponent<eng::CanvasGroup>());
    Picture(popup, "Art/ui/panel", eng::Image::Type::Sliced)->raycastTarget = true;
    Picture(Box("Ribbon", popup, {0, 250}, {520, 120}), "Art/ui/ribbon", eng::Image::Type::Sliced);
    w->levelTxt = eng::Ref<eng::Text>(Title(Box("levelTxt", popup, {0, 258}, {480, 80}), 46));
    w->SelectSkillFather = eng::Ref<Node>(Box("SelectSkillFather", popup, {0, 40}, {600, 140}));
    Node* hint = Box("ArrowGuide", popup, {0, 140}, {56, 56});
    Picture(hint, "Art/ui/icon_play")->color = kGold;
    hint->SetLocalEulerAngles({0, 0, -90});
    hint->SetActive(false);
    w->ArrowGuide = eng::Ref<Node>(hint);
    // The callbacks below copy this Ref rather than the raw pointer and test it on every call, so
    // a call that comes when the window is gone does nothing.
    const eng::Ref<PlayWindow> self(w);
    Node* play = TextButton("PlayBtn", popup, {0, -170}, {300, 100}, "Art/ui/button_green", GameUI::Caption("PlayUIStarBtnText"), 44);
    play->GetComponent<eng::Button>()->onClick = [self] {
        if (self) self->StartLevel();
    };
    Node* close = Box("CloseBtn", popup, {290, 250}, {70, 70});
    Picture(close, "Art/ui/round_red")->raycastTarget = true;
    Picture(Box("Icon", close, {0, 0}, {40, 40}), "Art/ui/icon_close");
    close->AddComponent<eng::Button>()->onClick = [self] {
        if (self) self->hide(false);
    };
    // Hidden only after everything is built; from here on the window is opened through
    // menu.playWindow, which passes the tapped level to show().
    root->SetActive(false);
    menu.playWindow = [self](int level) {
        if (self) self->show(level);
    };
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
        // The first level of each five opens a new row; the others join the last child of content,
        // so nothing but rows may be added to content in this loop. Level 7 has i = 6: -6 / 5
        // truncates to -1, which puts its row at y = -140, and its column 1 gives x = (1 - 2) *
        // 130 = -130.
        Node* row = i % kMenuColumns == 0 ? Box("Row" + std::to_string(i / kMenuColumns), content, {0, -i / kMenuColumns * kMenuRowGap}, {720, 1})
                                          : content->Child(content->ChildCount() - 1);
        Node* b = Box("Level" + std::to_string(level), row, {(i % kMenuColumns - 2) * 130.f, 0}, {110, 110});
        auto* face = b->AddComponent<eng::Image>();
        face->sprite = locked;
        auto* button = b->AddComponent<eng::Button>();
        // Every level starts locked and untappable; MenuManager holds the Unlocked and Reached
        // sprites for the ones that open.
        button->interactable = false;
        // The three lists grow together, so index level - 1 means the same level in each of them.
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
    // Comes after the title and the back button, which sit at y = 600 and so above the band, have
    // been added to the canvas.
    ClearOfNotch(canvas, kTopBand, canvas->Find("TopBar"));

    BuildPlayWindow(canvas, *menu);

    // Added last so that it covers the whole scene, the play window included.
    Node* fade = Box("Fade", canvas, {0, 0}, {720, 1280});
    auto* black = fade->AddComponent<eng::Image>();
    black->color = eng::Color::RGB8(0, 0, 0);
    menu->Fade = black;
}

}  // namespace

void RegisterMenuScene() {
    eng::SceneManager::RegisterScene("MenuScene", BuildMenuScene);
    eng::Resources::RegisterTemplate(MenuManager::kFlagTemplate, BuildFlag);
}
