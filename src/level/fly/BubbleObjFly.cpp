/*
 * Plays the elf bubble's stages around a walk and handles bubbles that touch the deadline. The
 * wind-up comes first; when it ends, the flying animation and the grid's walk start together. At
 * the end of the walk the grid calls for the stop, which plays the hit once and then settles into
 * the resting loop.
 */
#include "engine/Physics2D.h"
#include "engine/SkeletonAnimation.h"
#include "level/board/BubbleObj.h"
#include "level/fly/FindPath.h"
#include "level/flow/PassLevel.h"
#include "level/match/RemoveController.h"

using eng::Node;

namespace {

// Plays a named animation of the elf once; `then` runs when it ends (at once without a figure).
void PlayOnce(Node* elf, const char* anim, std::function<void()> then) {
    auto* sk = elf ? elf->GetComponentInChildren<eng::SkeletonAnimation>(true) : nullptr;
    eng::TrackEntry* entry = sk ? sk->SetAnimation(0, anim, false) : nullptr;
    // Running `then` at once keeps the chain whole: without it FlyReady would not reach Fly2, no
    // walk would end, and FindPath::bpath2 would stay set and keep the shooter waiting.
    if (!entry) {
        if (then) then();
        return;
    }
    if (then) entry->Complete = [then](eng::TrackEntry&) { then(); };
}

}  // namespace

void BubbleObj::FlyReady() {
    PlayOnce(fx_flyobj_.get(), "elfin_ready", [self = eng::Ref<BubbleObj>(this)] {
        BubbleObj* b = self.get();
        if (!b) return;
        PlayOnce(b->fx_flyobj_.get(), "elfin_Fly", nullptr);
        b->Fly2();
    });
}

void BubbleObj::Fly2() {
    if (FindPath* path = FindPath::action.get()) path->FlyGrid();
}

void BubbleObj::BubbleFlyAnimationFlyStop() {
    PlayOnce(fx_flyobj_.get(), "elfin_hit", [self = eng::Ref<BubbleObj>(this)] {
        if (BubbleObj* b = self.get()) b->BubbleFlyAnimationStatic();
    });
}

void BubbleObj::BubbleFlyAnimationStatic() {
    Node* elf = fx_flyobj_.get();
    if (auto* sk = elf ? elf->GetComponentInChildren<eng::SkeletonAnimation>(true) : nullptr) sk->SetAnimation(0, "elfin_Static", true);
}

void BubbleObj::OnTriggerEnter2D(eng::Collider2D* other) {
    if (!other || other->node()->tag != kDeadlineTag) return;
    // A touch refused here leaves bflyobjstate alone, so it does not use up the shot's one free
    // pass.
    if (isFall || isRemove || PassLevel::bWin || !LevelManager::Instance().bstartbubble || bflyobjstatePeople ||
        !RemoveController::bwhileturestart)
        return;
    // A shot passes the line once on its way up; only the next touch counts.
    if (!bflyobjstate) {
        bflyobjstate = true;
        return;
    }
    RemoveController::PlaySound("sfx_bubbles_deadlline", 300, false);
    FallBubble(true);
    if (RemoveController* match = RemoveController::Instance.get()) match->isFallBubbleCheck = true;
}
