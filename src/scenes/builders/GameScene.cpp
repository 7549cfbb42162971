#include "scenes/builders/GameScene.h"

#include <string>

#include "app/BaseUIAnimation.h"
#include "app/InitGame.h"
#include "app/ReadyGoPanel.h"
#include "app/RoutineHost.h"
#include "app/SceneManagers.h"
#include "app/SoundController.h"
#include "app/UI.h"
#include "app/UIManager.h"
#include "data/DataManager.h"
#include "app/UtilUI.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Physics2D.h"
#include "engine/Resources.h"
#include "level/board/BubbleObj.h"
#include "level/board/BubbleSpawner.h"
#include "level/shot/ChangeController.h"
#include "level/shot/DrawLine.h"
#include "level/board/MapMoveSpawner.h"
#include "level/flow/LevelManager.h"
#include "level/flow/PassLevel.h"
#include "level/hud/GameUI.h"
#include "level/shot/ReadyBubble.h"
#include "level/match/RemoveController.h"
#include "level/fly/FindPath.h"
#include "level/fly/Grid.h"
#include "scenes/templates/BarrelTemplates.h"
#include "scenes/templates/GuideTemplates.h"
#include "scenes/effects/Effects.h"
#include "scenes/effects/EffectsKit.h"
#include "scenes/templates/HudTemplate.h"
#include "scenes/art/Art.h"

using eng::Node;
using eng::Vec3;

namespace {

constexpr int kBackOrder = -10;    // the grove behind everything
constexpr int kLauncherOrder = 3;  // the launcher's deck, behind the barrels

// ---- Templates ----------------------------------------------------------------------

Node* BuildBall(Node* parent) {
    Node* ball = Node::Create("ballTemplate", parent);
    auto* obj = ball->AddComponent<BubbleObj>();
    Node* picture = Node::Create("render", ball);
    picture->AddComponent<eng::SpriteRenderer>()->sortingOrder = fx::kBubbleOrder;
    obj->render = picture;
    // Board bubbles hold still; a falling bubble turns its body dynamic.
    ball->AddComponent<eng::Rigidbody2D>()->bodyType = eng::BodyType::Kinematic;
    ball->AddComponent<eng::CircleCollider2D>()->radius = 0.3f;
    // The shot: the launcher switches it on for the bubble in its front slot.
    ball->AddComponent<ReadyBubble>()->SetEnabled(false);
    return ball;
}

Node* BuildBox(Node* parent) { return Node::Create("boxTemplate", parent); }

// One dot of the aim line; the line gives it its picture.
Node* BuildAimDot(Node* parent) {
    Node* dot = Node::Create("pointer", parent);
    dot->AddComponent<eng::SpriteRenderer>()->sortingOrder = fx::kUnderOrder;
    return dot;
}

// ---- Scene ---------------------------------------------------------------------------

constexpr float kViewHalfHeight = 6.4f;  // 7.2 units across a 720 x 1280 portrait view
constexpr float kTopCameraY = 0.64f;     // the camera's highest place: row 0 just below the top
constexpr float kCameraZ = -100;
constexpr float kChaseReturnDelay = 0.3f;  // a chased removal stays in view this much longer
constexpr float kFrontY = -4.05f;          // the front launcher slot on the bar
constexpr float kDeadlineY = -2.6f;        // the fly level's deadline band, under the view's centre
constexpr float kDeadlineHeight = 1.2f;
constexpr int kDeadlineLayer = 20;  // meets the board bubbles (layer 0); nothing falls on it

Node* Layer(const char* name, Node* parent = nullptr) { return Node::Create(name, parent); }

// The grove behind the board; it fills the view.
void BuildBackdrop(Node* view) {
    Node* back = Node::Create("BoardBack", view);
    back->SetLocalPosition({0, 0, 50});
    auto* sr = back->AddComponent<eng::SpriteRenderer>();
    sr->sprite = eng::Resources::LoadSprite("Art/bg/game");
    sr->size = {2 * kViewHalfHeight * 9 / 16, 2 * kViewHalfHeight};
    sr->sortingOrder = kBackOrder;
}

// A fly level's deadline: a band of mist low in the view that rises with it;
// a bubble it reaches (twice, for a shot that passed it on the way up) drops.
// Hidden until the elf starts to climb.
void BuildFlyDeadline(Node* view) {
    Node* band = Node::Create("FlyBg", view);
    band->tag = BubbleObj::kDeadlineTag;
    band->layer = kDeadlineLayer;
    band->SetLocalPosition({0, kDeadlineY, 1});
    auto* mist = band->AddComponent<eng::SpriteRenderer>();
    mist->sprite = eng::Resources::LoadSprite("Art/fx/mist");
    mist->size = {2 * kViewHalfHeight * 9 / 16, kDeadlineHeight};
    mist->sortingOrder = fx::kBubbleOrder + 1;
    auto* area = band->AddComponent<eng::BoxCollider2D>();
    area->size = {2 * kViewHalfHeight * 9 / 16, kDeadlineHeight};
    area->isTrigger = true;
    band->SetActive(false);
}

// The launcher bar follows the camera; it starts below the view and slides in.
Node* BuildLauncher(Node* view, BubbleSpawner& spawner) {
    Node* bar = Node::Create("moveObj", view);
    bar->SetLocalPosition({0, -4.4f, 0});
    // The mossy deck, from just above the front bubble to the foot of the view
    // once the bar is in place (at -0.4), behind the barrels.
    Node* base = Node::Create("LauncherBase", bar);
    base->SetLocalPosition({0, -4.82f, 2});
    auto* baseSprite = base->AddComponent<eng::SpriteRenderer>();
    baseSprite->sprite = eng::Resources::LoadSprite("Art/launcher/bar");
    baseSprite->size = {2 * kViewHalfHeight * 9 / 16, 2.45f};
    baseSprite->sortingOrder = kLauncherOrder;

    struct Slot {
        const char* name;
        Vec3 at;
        float scale;
        const char* socket;  // the ring the bubble sits in
    };
    for (const Slot& s : {Slot{"ready1", {0, kFrontY, 0}, 1.f, "Art/launcher/ring"},
                          Slot{"ready2", {-1.2f, -4.35f, 0}, 0.8f, "Art/launcher/ring_small"}, Slot{"ready3", {-2.1f, -4.55f, 0}, 0.6f, nullptr}}) {
        Node* slot = Node::Create(s.name, bar);
        slot->SetLocalPosition(s.at);
        slot->SetLocalScale(s.scale);
        if (!s.socket) continue;
        Node* socket = Node::Create(std::string(s.name) + "Socket", bar);
        socket->SetLocalPosition({s.at.x, s.at.y, 1});
        auto* ring = socket->AddComponent<eng::SpriteRenderer>();
        ring->sprite = eng::Resources::LoadSprite(s.socket);
        ring->sortingOrder = fx::kUnderOrder - 1;
    }
    Layer("-ReadyBubble", bar);
    spawner.ReadyBubbleParent1 = Layer("ReadyBubbleParent1", bar);
    spawner.ReadyBubbleParent2 = Layer("ReadyBubbleParent2", bar);

    Node* light = Node::Create("Par_emitter_light", bar);
    light->SetLocalPosition({0, kFrontY, 1});
    DressLauncherLight(light);
    light->SetActive(false);
    spawner.Par_emitter_light = light;

    // Tapping the front bubble swaps the launcher; the control lies in front of
    // the launcher bubbles so a touch there finds it first.
    Node* swap = Node::Create("ChangeBtn", bar);
    swap->SetLocalPosition({0, kFrontY, -30});
    swap->AddComponent<ChangeController>();
    auto* area = swap->AddComponent<eng::CircleCollider2D>();
    area->radius = 0.5f;
    area->isTrigger = true;
    // Where a shot leaves from.
    Node::Create("movepos", bar)->SetLocalPosition({0, kFrontY, 0});
    return bar;
}

void EnsureKindsLoaded() {
    // A level started straight from the command line or a test has not been
    // through the start-up load, and the board cannot be built without the kinds.
    DataManager& data = DataManager::Instance();
    if (!data.dBubble.empty()) return;
    try {
        data.dBubble = DataManager::LoadData("Bubble");
    } catch (const ContentError& e) {
        InitGame::StopStartUp(e);
    }
}

// Level play sits below the window framework and scene switch; it reaches them
// through these slots, each of which finds the live level object or does nothing.
void ConnectLevelToShell() {
    UIHooks& ui = BaseUIAnimation::hooks;
    ui.BossReward = [] { if (GameUI* hud = GameUI::instance.get()) hud->BossReward(); };
    ui.InitUserSkillAni = [] { if (GameUI* hud = GameUI::instance.get()) hud->InitUserSkillAni(); };
    ui.WinFallBubble = [] { if (BubbleSpawner* b = BubbleSpawner::Instance.get()) b->WinFallBubble(); };
    ReadyGoPanel::hooks.InitUI = [] { if (GameUI* hud = GameUI::instance.get()) hud->ReadyGoSkills(); };

    GameUI::hooks.OpenNowBuyBubble = [] { UIManager::Instance().OpenUI(EnumUIType::NowBuyBubbleUI); };
    GameUI::hooks.OpenPause = [] { UIManager::Instance().OpenUI(EnumUIType::PauseUI); };
    GameUI::hooks.BuyMovesOffered = [] { return UIManager::Instance().PreloadUI(EnumUIType::NowBuyBubbleUI); };
    GameUI::hooks.SetStyledCaption = [](const std::string& key, eng::RichText* text) { BaseUIAnimation::SetLanguageFont(key, text); };
    PassLevel::hooks.OpenWinUI = [] { UIManager::Instance().OpenUI(EnumUIType::WinUI); };
    PassLevel::hooks.OpenDareWinUI = [] {
        if (!UIManager::Instance().PreloadUI(EnumUIType::DareWinUI)) return false;
        UIManager::Instance().OpenUI(EnumUIType::DareWinUI);
        return true;
    };
    BubbleSpawner::hooks.LeaveToMap = [] { SceneManagers::Instance().ChangeScene(EnumSceneType::MapScene); };
    // Without the panel path file no panel can open.
    ReadyBubble::hooks.WindowOpen = [] { return UtilUI::GetNowOpenUI(); };
    ReadyBubble::hooks.PathFinderBusy = [] { return FindPath::Busy(); };
    ReadyBubble::hooks.PanelOnTop = [] {
        const UI* panels = UI::TryInstance();
        return panels && panels->GetPanelCount() > 0 && panels->GetTopPanelType() != UIPanelType::GuideMinPanel;
    };
    LevelManager::Instance().routineHost = eng::Ref<eng::Component>(&RoutineHost::Instance());
}

void BuildGameScene(eng::Scene&) {
    ConnectLevelToShell();
    EnsureKindsLoaded();
    RegisterBoardTemplates();
    BoardSprites();  // the art, painted once, before anything wears it

    Node* cam = Node::Create("Main Camera");
    cam->SetLocalPosition({0, kTopCameraY, kCameraZ});
    cam->AddComponent<eng::Camera>()->orthographicSize = kViewHalfHeight;
    // Everything under the view rides with the camera at the board's own depth.
    Node* view = Node::Create("View", cam);
    view->SetLocalPosition({0, 0, -kCameraZ});
    BuildBackdrop(view);

    // Board layers, in world space; the scroller moves the camera over them.
    Layer("-Box");
    Layer("-Ball");
    Layer("-BallFly");
    Layer("-Fall");
    Layer("-Remove");
    Node* line = Layer("-Line");
    Node* fx = Layer("-FX");

    Node* owner = Node::Create("BubbleSpawner");
    auto* spawner = owner->AddComponent<BubbleSpawner>();
    spawner->LineParent = line;
    spawner->FXParent = fx;
    spawner->skill4BubbleParent = Layer("skill4BubbleParent", view);
    spawner->moveObj = BuildLauncher(view, *spawner);
    spawner->BubbleSprite = BoardSprites();
    BuildBarrels(view);
    BuildGuide(view, spawner->moveObj.get());

    // The aim line leaves from the front launcher slot and marks the landing cell with a ring.
    auto* aim = line->AddComponent<DrawLine>();
    aim->readyBubbleParent = spawner->moveObj->Find("ready1");
    Node* tip = Node::Create("tipPoint", line);
    DressLandingMarker(tip);
    aim->tipPoint = tip;

    Node::Create("MapMoveSpawner")->AddComponent<MapMoveSpawner>()->delayTime = kChaseReturnDelay;
    // After the scroller, so that it starts first and the controller can answer its calls.
    Node::Create("RemoveController")->AddComponent<RemoveController>()->hooks.playNow = SoundController::Request;
    Node* path = Node::Create("FindPath");
    path->AddComponent<Grid>();
    path->AddComponent<FindPath>();
    BuildFlyDeadline(view);
    BuildHud(view);  // last: the HUD starts once the board has loaded the level
}

}  // namespace

const std::vector<eng::SpritePtr>& BoardSprites() {
    if (art::BubbleSpriteArray().empty()) art::GenerateArt();
    return art::BubbleSpriteArray();
}

void RegisterBoardTemplates() {
    eng::Resources::RegisterTemplate("ballTemplate", BuildBall);
    eng::Resources::RegisterTemplate("boxTemplate", BuildBox);
    eng::Resources::RegisterTemplate("pointer", BuildAimDot);
    RegisterBoardEffects();
}

void RegisterGameScene() { eng::SceneManager::RegisterScene("GameScene", BuildGameScene); }
