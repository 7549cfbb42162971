/*
 * Builds the login scene on the panel canvas: backdrop, title, three bobbing elves, start button
 * and loading bar. The LoginScene component is added last and given the camera, the button and the
 * bar's parts, which start empty at 0%. The decoration runs on endless tweens and needs no
 * controller.
 */
#include "scenes/builders/LoginSceneBuilder.h"

#include "app/LoginScene.h"
#include "engine/Engine.h"
#include "engine/Tween.h"
#include "scenes/builders/Scenes.h"
#include "scenes/templates/UiKit.h"

using eng::Node;
using namespace uikit;

namespace {

void BuildLoginScene(eng::Scene&) {
    Node* cam = Node::Create("LoginSceneCamera");
    cam->SetLocalPosition({0, 0, -10});
    auto* camera = cam->AddComponent<eng::Camera>();

    Node* canvas = PanelCanvas(0);
    Picture(Box("Background", canvas, {0, 0}, {720, 1280}), "Art/bg/login");
    // The mask of the panels (gift code, leaving the game) goes on top.
    canvas->Find("Mask")->SetAsLastSibling();

    Node* title = Box("Title", canvas, {0, 330}, {680, 150});
    Title(title, 96, "Bubble Grove");
    eng::DOScale(title, 1.05f, 1.4f)->SetEase(eng::Ease::InOutSine)->SetLoops(-1, eng::LoopType::Yoyo);
    for (int i = 0; i < 3; ++i) {
        Node* elf = Box("Elf" + std::to_string(i), canvas, {-160.f + 160.f * i, 150}, {110, 110});
        Picture(elf, i == 1 ? "Art/elf/big" : "Art/elf/small");
        // The elves swing between y 150 and 175. Delays of 0, 0.25 and 0.5 seconds keep them out
        // of step, so they move as a wave.
        eng::DOLocalMoveY(elf, 175, 0.8f)->SetDelay(0.25f * i)->SetEase(eng::Ease::InOutSine)->SetLoops(-1, eng::LoopType::Yoyo);
    }

    Node* start = TextButton("StartBtn", canvas, {0, -250}, {320, 120}, "Art/ui/button_green", "", 52);
    Node* barBg = Box("LoadingBar", canvas, {0, -430}, {520, 40});
    Picture(barBg, "Art/ui/bar_bg", eng::Image::Type::Sliced);
    eng::Image* fill = Picture(Box("loadingimg", barBg, {0, 0}, {506, 28}), "Art/ui/bar_fill", eng::Image::Type::Filled);
    fill->fillAmount = 0;
    eng::Text* number = Label(Box("loadingNum", barBg, {0, 0}, {200, 34}), 24, "0%");
    eng::Text* caption = Label(Box("loadingText", canvas, {0, -480}, {400, 40}), 26);
    caption->alignment = eng::Text::Align::MiddleLeft;
    // The box is 400 wide, so its left edge lies at 148 - 200 = -52. Left-aligned text starts
    // there and grows to the right without shifting.
    caption->node()->SetLocalPosition({148, -480, 0});

    // An empty notice gets no node at all.
    if (!StartupNotice().empty()) Label(Box("Notice", canvas, {0, -560}, {680, 120}), 20, StartupNotice());

    auto* login = Node::Create("LoginScene")->AddComponent<LoginScene>();
    login->StartBtn = start;
    login->LoginSceneCamera = camera;
    // Relies on TextButton naming its text child "Label".
    login->T_Login_Play = start->Find("Label")->GetComponent<eng::Text>();
    login->loadingimg = fill;
    login->loadingNum = number;
    login->loadingText = caption;
}

}  // namespace

void RegisterLoginScene() { eng::SceneManager::RegisterScene("LoginScene", BuildLoginScene); }
