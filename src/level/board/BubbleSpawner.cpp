#include "level/board/BubbleSpawner.h"

#include <cmath>

#include "data/ContentError.h"
#include "data/DataManager.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Tween.h"
#include "level/board/BubbleObj.h"
#include "level/board/MapMoveSpawner.h"
#include "level/flow/LevelManager.h"
#include "level/flow/PassLevel.h"
#include "level/hud/GameUI.h"
#include "level/match/RemoveController.h"
#include "level/shot/ReadyBubble.h"

using eng::Node;
using eng::Vec3;

namespace {
constexpr float kBoardZ = -10;  // depth of a bubble resting in its cell
}

void BubbleSpawner::Awake() { Instance = this; }

void BubbleSpawner::OnEnable() { IsWait = false; }

void BubbleSpawner::OnDisable() { IsWait = true; }

void BubbleSpawner::Start() {
    Instance = this;
    Combo = NoKill = 0;
    initEnd = initReady = isReadyMove = isCheckMove = useyanchangxian = false;
    gameMove = true;
    iReadyNum = 2;
    gameBubbleShow.clear();

    LevelManager& level = LevelManager::Instance();
    useyanchangxian = VipBonusActive() || level.iNowSelectLevelIndex <= 12;
    level.sLoadError.clear();
    try {
        if (!LevelManager::bWwwDataFlag) level.LoadLevelData(-1, false, nullptr);
        HudLoadBubbleCount();

        BallParent = Node::FindGlobal("-Ball");
        TopBallFlyParent = Node::FindGlobal("-BallFly");
        BoxParent = Node::FindGlobal("-Box");
        FallParent = Node::FindGlobal("-Fall");
        RemoveParent = Node::FindGlobal("-Remove");
        ReadyBubbleParent = Node::FindGlobal("-ReadyBubble");

        BubbleArray.assign(rows, {});
        BubbleFlyArray.assign(rows, {});
        squares.assign(rows, {});
        skillBingCount = 0;
        skillBingsquares = {};

        createBox();
        createBubble();
        // The life goes once the board stands: a level whose content breaks the build costs nothing.
        CutLove();
    } catch (const ContentError& e) {
        // Broken content: the level does not start, nothing is spent or saved,
        // and the player is told why and taken back.
        eng::Log::Error("the level cannot start: ", e.what());
        level.sLoadError = e.what();
        ShowLoadError(e.what());
        return;
    }
    StartCoroutine(InitEndNextFrame());

    if (DataManager::Instance().bLiuhai) {
        // A notch takes the top of the screen: the board and the aim line move down.
        if (Node* line = LineParent.get()) line->SetLocalPosition({0, 5.77f, 0});
        for (Node* layer : {BallParent.get(), BoxParent.get(), FallParent.get(), RemoveParent.get(), TopBallFlyParent.get()})
            if (layer) layer->SetLocalPosition({0, -0.65f, 0});
    }
}

eng::Routine BubbleSpawner::InitEndNextFrame() {
    co_await eng::WaitForSeconds(0);
    initEnd = true;
}

void BubbleSpawner::Update() {
    if (initEnd && !initMoveLevelUp && ScrollerExists()) {
        initMoveLevelUp = true;
        ScrollerMoveLevelUp();
    }
    if (eng::Input::GetMouseButton(0)) {
        if (!initEnd) return;
        if (initMoveLevelUp && !ScrollerMoveEnd()) ScrollerQuickMove();
    }
    if (initEnd && initMoveLevelUp && !initReady && ScrollerMoveEnd()) {
        initReady = true;
        if (eng::Resources::HasTemplate("Windows/ReadyGo")) eng::Resources::Instantiate("Windows/ReadyGo", HudWindowHolder());
        initReadyBubble(false, false);
        // The launcher bar is laid out for a view 7.2 wide; a narrower view lowers it.
        float h = -0.4f;
        if (eng::Camera* cam = eng::Camera::main.get()) {
            const float size = cam->orthographicSize;
            if (2 * size * cam->aspect() < 7.2f) h = 6.4f - size - 0.4f;
        }
        if (Node* bar = moveObj.get()) {
            eng::DOLocalMove(bar, {0, h, 0}, 0.3f)->OnComplete([self = eng::Ref<BubbleSpawner>(this)] {
                if (self) self->MoveEnd();
            });
        }
        if (LevelManager::Instance().bflylevel) StartFlyElfWalk();
        IsWait = true;
    }
}

void BubbleSpawner::MoveEnd() {
    gameMove = false;
    if (Node* light = Par_emitter_light.get()) light->SetActive(true);
}

eng::Routine BubbleSpawner::HitAnim(eng::Ref<Node> obj, BUBBLEDATA data, Vec3 endpos, std::string key) {
    if (RemoveController* match = RemoveController::Instance.get()) match->CheckRemove(obj.get(), key);
    Node* shot = obj.get();
    BubbleObj* bubble = shot ? shot->GetComponent<BubbleObj>() : nullptr;
    if (!bubble || bubble->isFall || !key.empty()) co_return;

    const Vec3 anchor = GetSquare(data.row, data.col)->position();
    eng::Sequence* settle = eng::Tweens::NewSequence();
    settle->Append(eng::DOMove(shot, endpos, 0.05f));
    settle->Append(eng::DOMove(shot, {anchor.x, anchor.y, kBoardZ - 1}, 0.15f));
    settle->Append(eng::DOMove(shot, {anchor.x, anchor.y, kBoardZ}, 0.01f));

    const std::vector<GridPos> ring1 = GetAround(data.row, data.col);
    for (const GridPos& p : ring1)
        if (Node* n = BubbleArray[p.row][p.col].get()) PlayHitAnim(shot, n, 1.6f, 0.1f, 0.35f);
    std::vector<GridPos> ring2;
    GetAnimList(ring2, ring1, data.row, data.col);
    for (const GridPos& p : ring2)
        if (Node* n = BubbleArray[p.row][p.col].get()) PlayHitAnim(shot, n, 0.8f, 0.12f, 0.3f);
    co_await eng::WaitForSeconds(0.2f);
}

void BubbleSpawner::PlayHitAnim(Node* obj1, Node* obj2, float elasticity, float time1, float time2) {
    BubbleObj* bubble = obj2 ? obj2->GetComponent<BubbleObj>() : nullptr;
    if (!obj1 || !bubble || bubble->isFall || bubble->isRemove) return;
    const Vec3 from = obj1->position();
    const Vec3 to = obj2->position();
    const float a = std::atan2(from.y - to.y, from.x - to.x);
    const Vec3 anchor = GetSquare(bubble->mBubbleData.row, bubble->mBubbleData.col)->position();
    const float push = 0.15f * elasticity;
    eng::Sequence* bump = eng::Tweens::NewSequence();
    bump->Append(eng::DOMove(obj2, {anchor.x - std::cos(a) * push, anchor.y - std::sin(a) * push, kBoardZ}, time1));
    bump->Append(eng::DOMove(obj2, {anchor.x, anchor.y, kBoardZ}, time2));
}

eng::Routine BubbleSpawner::checkMove() {
    // A shot that lands while the last one's watch still runs starts a watch of its own; the
    // older one then stands down, or both would see the board settle and show the lose banner twice.
    const int run = ++checkMoveRuns;
    while (isCheckMove && run == checkMoveRuns) {
        int count = 0;
        co_await eng::WaitForSeconds(0.1f);
        if (Node* removing = RemoveParent.get(); removing && removing->ChildCount() > 0) ++count;
        if (MovesIndicatorCount() > 0) ++count;
        co_await eng::WaitForSeconds(0.08f);
        // The last move may be fired before the board has settled: its bubble has yet to
        // land, and the landing starts a watch of its own. Until then the turn is not over,
        // or the lose banner would show while the shot that might still win flies.
        if (ShotInFlight()) ++count;
        if (count == 0 && run == checkMoveRuns) {
            isCheckMove = false;
            // A last move that also won the level is a win: no lose banner.
            if (LevelManager::Instance().iBubbleCount <= 0 && !PassLevel::bWin && eng::Resources::HasTemplate("Windows/PreFail"))
                eng::Resources::Instantiate("Windows/PreFail", HudWindowHolder());
        }
    }
}

// ---- Calls out to the rest of the scene ------------------------------------------------

// Calls out to the parts of the game scene that are not built yet. Each one
// stands where the real call goes and does what the board owner does when
// that part is missing from the scene.

// The start-up code's seven-day VIP bonus.
bool BubbleSpawner::VipBonusActive() const { return false; }

// The HUD shows the moves left.
void BubbleSpawner::HudLoadBubbleCount() {
    if (GameUI* hud = GameUI::instance.get()) hud->LoadBubbleCount(true);
}

// Starting a level costs a life.
void BubbleSpawner::CutLove() { LevelManager::Instance().CutLove(); }

// The HUD's holder of windows; without a HUD they go to the scene root.
eng::Node* BubbleSpawner::HudWindowHolder() const {
    const GameUI* hud = GameUI::instance.get();
    return hud ? hud->windowLayer.get() : nullptr;
}

// The board view scroller.
bool BubbleSpawner::ScrollerExists() const { return static_cast<bool>(MapMoveSpawner::Instance); }
bool BubbleSpawner::ScrollerMoveEnd() const {
    const MapMoveSpawner* mm = MapMoveSpawner::Instance.get();
    return mm && mm->isMoveEnd;
}
void BubbleSpawner::ScrollerMoveLevelUp() {
    if (MapMoveSpawner* mm = MapMoveSpawner::Instance.get()) mm->MoveLevelUp();
}
void BubbleSpawner::ScrollerQuickMove() {
    if (MapMoveSpawner* mm = MapMoveSpawner::Instance.get()) mm->quickMove();
}

// A fly level: the removal controller starts the elf's climb planning once,
// with the deadline showing and the view keeping the elf in sight.
void BubbleSpawner::StartFlyElfWalk() {
    RemoveController* match = RemoveController::Instance.get();
    if (!match || !match->bMoveNextBubble) return;
    RemoveController::bwhileturestart = true;
    if (GameUI* hud = GameUI::instance.get())
        if (Node* bg = hud->FlyBg.get()) bg->SetActive(true);
    if (const Node* n = BubbleFlyObj.get())
        if (MapMoveSpawner* view = MapMoveSpawner::Instance.get(); view && view->BubbleFlyObjrow < 0)
            if (const BubbleObj* elf = n->GetComponent<BubbleObj>()) {
                view->BubbleFlyObjrow = elf->mBubbleData.row;
                view->BubbleFlyObjcol = elf->mBubbleData.col;
            }
    match->MoveNextBubble();
}

bool BubbleSpawner::ShotInFlight() const {
    const Node* front = ready_1.get();
    const ReadyBubble* shot = front ? front->GetComponent<ReadyBubble>() : nullptr;
    return shot && shot->enabled() && shot->move;
}

// Children of the in-level presentation's plus/minus-moves holder.
int BubbleSpawner::MovesIndicatorCount() const {
    const PassLevel* pass = PassLevel::instance.get();
    const eng::Node* holder = pass ? pass->AddAndCutObj.get() : nullptr;
    return holder ? holder->ChildCount() : 0;
}
