/*
 * Builds the node trees of the loading scene, the loading window and the loading overlay, and
 * registers each under the name it is later asked for by. The window and the overlay share the
 * spinner of five bubbles. Each of the two lays out its pictures and texts first, then adds its
 * controller component and hands it the pieces to drive, such as the screen node, the fill and the
 * percent text.
 */
#include "scenes/builders/LoadingSceneBuilder.h"

#include "app/LoadingManager.h"
#include "app/LoadingScene.h"
#include "app/LoadingSceneUI.h"
#include "app/UIPathDefines.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/Tween.h"
#include "scenes/templates/UiKit.h"

using eng::Node;
using namespace uikit;

namespace {

constexpr int kLoadingScreenOrder = 1000;  // over everything while it shows
constexpr int kOverlayOrder = 900;

void BuildLoadingScene(eng::Scene&) {
    Node::Create("Main Camera")->AddComponent<eng::Camera>();
    Node::Create("LoadingScene")->AddComponent<LoadingScene>();
}

// The spinning ring of bubbles a loading screen shows.
void Spinner(Node* parent, eng::Vec2 at) {
    Node* ring = Box("Spinner", parent, at, {1, 1});
    static constexpr const char* kColours[] = {"red", "yellow", "green", "blue", "purple"};
    for (int i = 0; i < 5; ++i) {
        // Steps of 72 degrees on a circle of radius 46 put ball 1 at about (14, 44). Neighbours
        // end up some 54 apart, so balls 36 wide do not touch.
        const float a = 2 * eng::kPi * static_cast<float>(i) / 5;
        Picture(Box("Ball", ring, {46 * std::cos(a), 46 * std::sin(a)}, {36, 36}), std::string("Art/bubble/") + kColours[i]);
    }
    // The turn is relative and the loops add up, so each one goes on from where the last ended.
    // Linear easing hides the joint; another ease would make the ring pulse every 1.6 seconds.
    eng::DOLocalRotate(ring, {0, 0, -360}, 1.6f)->SetRelative()->SetEase(eng::Ease::Linear)->SetLoops(-1, eng::LoopType::Incremental);
}

Node* BuildLoadingSceneUI(Node* parent) {
    Node* root = Box("LoadingSceneUI", parent, {0, 0}, {720, 1280});
    auto* canvas = root->AddComponent<eng::Canvas>();
    canvas->renderMode = eng::Canvas::RenderMode::ScreenSpaceCamera;
    canvas->sortingOrder = kLoadingScreenOrder;
    Node* screen = Blocker("LoadingObj", root, "Art/bg/login");
    Spinner(screen, {0, 0});
    eng::Text* caption = Label(Box("Text", screen, {0, -110}, {400, 50}), 30);
    // Just this child is switched off: the root stays active with its LoadingSceneUI, which holds
    // the child in loadingObj.
    screen->SetActive(false);
    auto* ui = root->AddComponent<LoadingSceneUI>();
    ui->loadingObj = screen;
    ui->loadingText = caption;
    return root;
}

Node* BuildLoadingOverlay(Node* parent) {
    Node* root = Box("Loading", parent, {0, 0}, {720, 1280});
    root->AddComponent<eng::Canvas>()->sortingOrder = kOverlayOrder;
    Node* group = Blocker("cv", root, "Art/bg/map");
    group->SetLocalPosition({0, -200, 0});
    auto* cv = group->AddComponent<eng::CanvasGroup>();
    // Starts fully transparent; the manager gets the group, whose alpha covers the whole content
    // at once.
    cv->alpha = 0;
    Spinner(group, {0, 90});
    Node* barBg = Box("Bar", group, {0, -60}, {460, 40});
    Picture(barBg, "Art/ui/bar_bg", eng::Image::Type::Sliced);
    // 446 by 28 inside 460 by 40 leaves a rim of 7 at the ends and 6 above and below.
    eng::Image* fill = Picture(Box("Fill", barBg, {0, 0}, {446, 28}), "Art/ui/bar_fill", eng::Image::Type::Filled);
    fill->fillAmount = 0;
    auto* manager = root->AddComponent<LoadingManager>();
    manager->cv = cv;
    manager->Fill = fill;
    manager->loadingCounter = Label(Box("Counter", barBg, {0, 0}, {200, 34}), 24, "0%");
    // Plain brown, left-aligned so the caption stays put while its dots grow: the bold face's
    // square full stops in a white outline read as missing glyphs.
    eng::Text* dots = PanelText(Box("Dots", group, {40, -110}, {360, 60}), 40);
    dots->alignment = eng::Text::Align::MiddleLeft;
    manager->loadingTxt = dots;
    return root;
}

}  // namespace

void RegisterLoadingScene() {
    eng::SceneManager::RegisterScene("LoadingScene", BuildLoadingScene);
    eng::Resources::RegisterTemplate(UIPathDefines::GetPrefabPathByType(EnumUIType::LoadingSceneUI), BuildLoadingSceneUI);
    eng::Resources::RegisterTemplate(LoadingManager::kTemplate, BuildLoadingOverlay);
}
