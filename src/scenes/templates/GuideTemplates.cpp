#include "scenes/templates/GuideTemplates.h"

#include <cmath>
#include <string>

#include "app/UI.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/SkeletonAnimation.h"
#include "engine/Tween.h"
#include "engine/UIControls.h"
#include "guide/GameGuide.h"
#include "guide/GuideMaxUIPanel.h"
#include "guide/GuideMinUIPanel.h"
#include "scenes/effects/EffectsKit.h"
#include "scenes/templates/UiKit.h"

using eng::Node;
using namespace uikit;

namespace {

constexpr int kPanelOrder = 50;
// The small hint draws over the board, the HUD and the banners but under the
// windows (45), so the pause window is never covered by it. The hint still sits
// on the scene's panel canvas: the panels opened over a window stay above it.
constexpr int kHintOrder = 44;
constexpr int kPointerOrder = 40;  // over the board, the launcher and the barrels
constexpr float kFrontY = -4.05f;  // the front launcher slot on the bar
constexpr float kArrowLoop = 0.8f;
constexpr float kArrowBob = 0.22f;  // how far the arrow bobs towards what it points at

Node* BuildGuideMax(Node* parent) {
    Node* root = PanelRoot("GuideMaxUIPanel", parent, kPanelOrder);
    Blocker("Dim", root);
    Node* bg = Box("bg", root, {0, 20}, {620, 820});
    Picture(bg, "Art/ui/panel", eng::Image::Type::Sliced)->raycastTarget = true;
    Picture(Box("Ribbon", bg, {0, 390}, {580, 130}), "Art/ui/ribbon", eng::Image::Type::Sliced);
    Title(Box("Title", bg, {0, 398}, {520, 80}), 46);
    Node* frame = Box("Frame", bg, {0, 110}, {500, 380});
    Picture(frame, "Art/guide/frame", eng::Image::Type::Sliced);
    Box("Picture", bg, {0, 110}, {480, 360})->AddComponent<eng::Image>();
    eng::Text* remark = PanelText(Box("Remark", bg, {0, -170}, {540, 150}), 32);
    remark->alignment = eng::Text::Align::MiddleCenter;
    TextButton("NextBtn2", bg, {0, -320}, {280, 100}, "Art/ui/button_green", "", 40);
    CloseCorner(bg, {272, 372});
    root->AddComponent<GuideMaxUIPanel>();
    return root;
}

// A speech card low on the screen, over the gap between the board and the
// launcher; it takes no touches, so the player aims through it.
Node* BuildGuideMin(Node* parent) {
    Node* root = PanelRoot("GuideMinUIPanel", parent, kPanelOrder);
    auto* own = root->AddComponent<eng::Canvas>();
    own->overrideSorting = true;
    own->sortingOrder = kHintOrder;
    Shade(Box("mask", root, {0, 0}, {static_cast<float>(eng::Screen::width), static_cast<float>(eng::Screen::height)}));
    // Below where the scripts point the arrow, above the launcher's finger.
    Node* bg = Box("bg", root, {30, -250}, {560, 140});
    Picture(bg, "Art/guide/hint", eng::Image::Type::Sliced);
    Picture(Box("Elf", bg, {-250, 20}, {120, 120}), "Art/guide/elf");
    eng::Text* remark = PanelText(Box("Remark", bg, {40, 0}, {440, 110}), 30);
    remark->alignment = eng::Text::Align::MiddleCenter;
    root->AddComponent<GuideMinUIPanel>();
    return root;
}

// A sprite over the board that points: it bobs towards its tip with the "add3" loop.
Node* Pointer(const std::string& name, Node* parent, const std::string& sprite, bool bobWithLoop) {
    Node* holder = Node::Create(name, parent);
    Node* look = Node::Create("look", holder);
    look->SetLocalPosition({0, 0.5f, 0});  // the tip at the holder
    auto* sr = look->AddComponent<eng::SpriteRenderer>();
    sr->sprite = eng::Resources::LoadSprite(sprite);
    sr->sortingOrder = kPointerOrder;
    if (bobWithLoop) {
        fx::Figure(look, {{"add3", kArrowLoop}}, [](eng::SkeletonAnimation& sk, const std::string&, float t, float length) {
            const float p = length > 0 ? t / length : 0;
            const float bob = 0.5f - 0.5f * std::cos(p * 2 * eng::kPi);  // 0 at rest, 1 nearest the tip
            sk.node()->SetLocalPosition({0, 0.5f - kArrowBob * bob, 0});
            sk.node()->SetLocalScale(eng::Vec3{1 + 0.08f * bob, 1 - 0.06f * bob, 1});
        });
    }
    holder->SetActive(false);
    return holder;
}

}  // namespace

void RegisterGuideTemplates() {
    const auto& paths = UI::Instance().PanelPaths();
    eng::Resources::RegisterTemplate(paths.at(UIPanelType::GuideMaxPanel), BuildGuideMax);
    eng::Resources::RegisterTemplate(paths.at(UIPanelType::GuideMinPanel), BuildGuideMin);
}

void BuildGuide(Node* view, Node* launcherBar) {
    GameGuide::ConnectHooks();
    // The panel canvas with its dim mask hidden: the guide's panels must not dim the board.
    PanelCanvas(kPanelOrder);
    Node* owner = Node::Create("GameGuide");
    auto* guide = owner->AddComponent<GameGuide>();
    for (int k = 0; k < GameGuide::kPictureCount; ++k)
        guide->gameGuides.push_back(eng::Resources::LoadSprite("Art/guide/card" + std::to_string(k)));
    // The arrow's tip sits at its node, so a script's place is where it points.
    guide->jiantou = Pointer("jiantou", view, "Art/guide/arrow", true);
    // The guide's own finger points at the front launcher bubble, which a tap swaps.
    Node* finger = Pointer("shouzhi", launcherBar, "Art/guide/hand", false);
    finger->Find("look")->SetLocalEulerAngles({0, 0, 180});  // painted pointing up
    finger->SetLocalPosition({0, kFrontY + 0.42f, -40});
    eng::DOLocalMoveY(finger, kFrontY + 0.42f + kArrowBob, kArrowLoop / 2)
        ->SetEase(eng::Ease::InOutSine)
        ->SetLoops(-1, eng::LoopType::Yoyo);
    guide->shouzhi = finger;
    guide->MT1 = view->Find("Barrels/MT1");
    guide->MT2 = view->Find("Barrels/MT2");
    guide->MT4 = view->Find("Barrels/MT4");
    guide->MT5 = view->Find("Barrels/MT5");
}
