/*
 * Builds the level list scene: rows of five buttons, a top bar with a way back to the map, and a
 * black sheet on top. The buttons start locked, switched off and without a number. The builder
 * hands the sprites, the content node, the sheet and the lists of button parts to a MenuManager
 * component. RegisterMenuScene has to run before the scene or the flag template is asked for by
 * name.
 */
#include "scenes/MenuScene.h"

#include <string>

#include "app/MenuManager.h"
#include "app/SceneManagers.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/Tween.h"
#include "level/LevelManager.h"
#include "scenes/UiKit.h"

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

constexpr int kMenuColumns = 5;
constexpr float kMenuRowGap = 140;
constexpr float kMenuViewHeight = 1000;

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
    // With a height of 1000 around y = -40 the list spans -540 to 460, so its top stays under
    // kTopBand.
    Node* view = Box("List", canvas, {0, -40}, {720, kMenuViewHeight});
    Node* content = Box("Content", view, {0, 0}, {720, 1});
    menu->map = content;
    const eng::SpritePtr locked = eng::Resources::LoadSprite("Art/map/level_locked");
    for (int level = 1; level <= LevelManager::iMaxLevelID; ++level) {
        const int i = level - 1;
        // The row's y is (-i) / 5 * 140 in whole-number division, exact because a row is only made
        // when i is a multiple of 5: i = 10 gives -280. Other levels look up the row as content's
        // last child.
        Node* row = i % kMenuColumns == 0 ? Box("Row" + std::to_string(i / kMenuColumns), content, {0, -i / kMenuColumns * kMenuRowGap}, {720, 1})
                                          : content->Child(content->ChildCount() - 1);
        Node* b = Box("Level" + std::to_string(level), row, {(i % kMenuColumns - 2) * 130.f, 0}, {110, 110});
        auto* face = b->AddComponent<eng::Image>();
        face->sprite = locked;
        auto* button = b->AddComponent<eng::Button>();
        button->interactable = false;
        // One entry goes into each of the three lists per level, in level order, so level 1 is at
        // index 0 in all of them.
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

    // Has to stay the last child added, or later nodes would show over the black.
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
