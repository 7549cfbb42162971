#include <algorithm>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Physics2D.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "level/board/BubbleObj.h"
#include "level/board/BubbleSpawner.h"
#include "level/hud/GameUI.h"
#include "level/flow/LevelManager.h"
#include "level/flow/PassLevel.h"
#include "level/shot/ReadyBubble.h"
#include "level/match/RemoveController.h"

// The end of a won level: the board goes for win points and the moves left
// fly off the launcher as bonus bubbles.

using eng::Node;
using eng::Ref;
using eng::Vec3;

namespace {

constexpr float kLaunchSpeed = 12;        // upwards
constexpr float kSidewaysPerIndex = 0.6f;  // sideways speed per step of the launch index
constexpr float kRandomSideways = 3;       // a short launcher throws at random instead
constexpr float kLauncherAway = 4;         // the launcher bar drops this far out of view
constexpr int kBonusStep = 1000;

// After a short random flight a bonus bubble scores the current bonus value, which then rises.
eng::Routine ScoreOnTheWay(Ref<Node> ball) {
    co_await eng::WaitForSeconds(eng::Random::Range(0.1f, 0.3f));
    Node* n = ball.get();
    if (!n) co_return;
    LevelManager& level = LevelManager::Instance();
    if (GameUI* hud = GameUI::instance.get()) hud->ShowScore(level.ijiesuanScore, n, false, true, 0.1f, false);
    level.ijiesuanScore = std::min(level.ijiesuanScore + kBonusStep, GameUI::kMaxShownScore);
    eng::Destroy(n);
}

// Runs on the long-lived routine host, so the clearing goes on when the banner closes.
eng::Routine ClearForWin(Ref<BubbleSpawner> owner) {
    co_await eng::WaitForSeconds(0.1f);
    BubbleSpawner* board = owner.get();
    if (!board) co_return;
    std::vector<Ref<BubbleObj>> left;
    for (const auto& row : board->BubbleArray)
        for (const Ref<Node>& cell : row)
            if (BubbleObj* b = cell ? cell->GetComponent<BubbleObj>() : nullptr; b && !b->isRemove) left.push_back(b);
    for (const Ref<BubbleObj>& ref : left) {
        BubbleObj* b = ref.get();
        if (!b || b->isRemove) continue;  // a multi-cell kind took it along
        b->bwin100fen = true;
        b->isRemoveByDBHUO = true;
        b->RemoveBubble(false, 0, false, true);
    }
    // What could not be removed (a chained bubble keeps its place) simply goes.
    if (Node* layer = board->BallParent.get())
        for (int i = 0; i < layer->ChildCount(); ++i) eng::Destroy(layer->Child(i));
    if (RemoveController* rc = RemoveController::Instance.get()) rc->checkFall(true);
    board->StartCoroutine(board->GameOverShootBubble());
}

void StartWinCheck() {
    if (PassLevel* pass = PassLevel::instance.get()) pass->StartCoroutine(pass->IECheckWin());
}

}  // namespace

// On the persistent host: the board owner is switched off while the bonus runs.
void BubbleSpawner::WinFallBubble() {
    eng::Component* host = LevelManager::Instance().routineHost.get();
    (host ? host : this)->StartCoroutine(ClearForWin(Ref<BubbleSpawner>(this)));
}

eng::Routine BubbleSpawner::GameOverShootBubble() {
    co_await eng::WaitForSeconds(0.1f);
    LevelManager& level = LevelManager::Instance();
    iOverShootBubbleCount = level.iBubbleCount;
    iiOverShootBubbleCountIndex = -5;
    // Dare and boss levels have no bonus shots.
    if (level.iNowSelectLevelIndex > 10000) {
        StartWinCheck();
        co_return;
    }
    // What is still in the launcher goes first: the front bubble at once, the others from the front slot.
    if (Node* front = ready_1.get()) LaunchOverBubble(front, NextLaunchIndex());
    const Node* slot = Node::FindGlobal("ready1");
    for (Ref<Node>* queued : {&ready_3, &ready_2}) {
        Node* ball = queued->get();
        if (!ball) continue;
        if (!slot) {
            LaunchOverBubble(ball, NextLaunchIndex());
            continue;
        }
        const Vec3 from = ball->position();
        const Vec3 to{slot->position().x, slot->position().y, from.z};
        eng::DOPath(ball, {GetCenterPost(from, to, 3, true), to}, 0.2f, eng::PathType::CatmullRom, eng::PathMode::Planar)
            ->OnComplete([self = Ref<BubbleSpawner>(this), b = Ref<Node>(ball)] {
                if (self && b) self->LaunchOverBubble(b.get(), self->NextLaunchIndex());
            });
    }
    ready_1.reset();
    ready_2.reset();
    ready_3.reset();
    RemoveController::PlaySound("FireworksShoot");

    level.iBubbleCountOver = level.iBubbleCount;
    for (;;) {
        if (level.iBubbleCount <= 0 && bmoveaniState) {
            if (Node* bar = moveObj.get()) eng::DOLocalMoveY(bar, bar->localPosition().y - kLauncherAway, 0.3f);
            StartWinCheck();
            co_return;
        }
        if (level.iBubbleCount > 0 && bmoveaniState) moveani();
        co_await eng::NextFrame();
    }
}

void BubbleSpawner::moveani() {
    bmoveaniState = false;
    RemoveController::PlaySound("b_shoot");
    LevelManager& level = LevelManager::Instance();
    level.CutBubble();
    const Node* from = Node::FindGlobal("ready2");
    const Node* to = Node::FindGlobal("ready1");
    if (level.gemSpawnChance.empty() || !from || !to) {
        bmoveaniState = true;
        return;
    }
    const auto& colours = level.gemSpawnChance;
    const std::string& key = colours[static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(colours.size())))].key;
    Node* ball = createReadyBall(from->position());
    ball->GetComponent<BubbleObj>()->InitData({key, -1, -1, 1, 0}, true, false);
    const Vec3 at = ball->position();
    eng::Sequence* shot = eng::Tweens::NewSequence();
    shot->Insert(0, eng::DOScale(ball, 0.7f, 0.01f));
    shot->Insert(0.01f, eng::DOScale(ball, 1, 0.03f));
    shot->Insert(0, eng::DOMove(ball, {to->position().x, to->position().y, at.z}, 0.05f));
    shot->AppendCallback([self = Ref<BubbleSpawner>(this), b = Ref<Node>(ball)] {
        BubbleSpawner* s = self.get();
        if (!s) return;
        if (b) s->LaunchOverBubble(b.get(), s->NextLaunchIndex());
        s->bmoveaniState = true;
    });
}

std::int32_t BubbleSpawner::NextLaunchIndex() {
    const std::int32_t index = iiOverShootBubbleCountIndex;
    if (index > 4) biiOverShootBubbleCountIndexstate = false;
    if (index < -4) biiOverShootBubbleCountIndexstate = true;
    iiOverShootBubbleCountIndex += biiOverShootBubbleCountIndexstate ? 2 : -2;
    return index;
}

void BubbleSpawner::LaunchOverBubble(Node* ball, std::int32_t index) {
    eng::Tweens::Kill(ball);
    auto* body = BubbleObj::MakeFallingBody(ball);
    ball->SetLocalScale(1);
    if (auto* shot = ball->GetComponent<ReadyBubble>()) shot->SetEnabled(false);
    // Nothing stops it: it falls through the barrels and out of view.
    if (auto* collider = ball->GetComponent<eng::CircleCollider2D>()) collider->SetEnabled(false);
    const float sideways = iOverShootBubbleCount <= 2 ? eng::Random::Range(-kRandomSideways, kRandomSideways)
                                                       : static_cast<float>(index) * kSidewaysPerIndex;
    body->SetVelocity({sideways, kLaunchSpeed});
    BubbleObj* bubble = ball->GetComponent<BubbleObj>();
    if (!bubble) {
        eng::Destroy(ball);
        return;
    }
    bubble->isFall = true;
    bubble->StartCoroutine(ScoreOnTheWay(Ref<Node>(ball)));
}
