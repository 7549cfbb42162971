#include "level/match/RemoveController.h"

#include "engine/Random.h"
#include "engine/SkeletonAnimation.h"
#include "level/board/BubbleObj.h"
#include "level/board/MapMoveSpawner.h"

void RemoveController::Awake() { Instance = this; }

void RemoveController::Start() {
    Instance = this;
    bwhileturestart = false;
    // The scroller ends a chase by asking for the fall check, and keeps the
    // fly-level elf in view while it walks.
    if (MapMoveSpawner* scroller = MapMoveSpawner::Instance.get()) {
        eng::Ref<RemoveController> self(this);
        scroller->hooks.AllowFallCheck = [self] {
            if (self) self->isFallBubbleCheck = true;
        };
        scroller->hooks.bwhileturestart = [] { return bwhileturestart; };
        scroller->hooks.Playzhizhu = [self] {
            if (self) self->Playzhizhu();
        };
    }
}

void RemoveController::Update() {
    BubbleSpawner* board = BubbleSpawner::Instance.get();
    const eng::Node* removing = board ? board->RemoveParent.get() : nullptr;
    if (!removing) return;
    // The fall check may start removals of its own, so the layer is looked at again for the fall.
    if (isFallBubbleCheck && removing->ChildCount() == 0) {
        isFallBubbleCheck = false;
        checkFall(true);
    }
    if (isFallBubble && removing->ChildCount() == 0) {
        isFallBubble = false;
        FallBubble(true);
    }
}

int RemoveController::ScoreMultiplier() {
    const BubbleSpawner* board = BubbleSpawner::Instance.get();
    return board ? ScoreMultiplier(board->Combo) : 1;
}

const RemoveController::Hooks& RemoveController::CurrentHooks() {
    static const Hooks none;
    const RemoveController* rc = Instance.get();
    return rc ? rc->hooks : none;
}

void RemoveController::PlaySound(const std::string& key, int gapMs, bool nowPlay) {
    Hooks::Call(CurrentHooks().playNow, key, nowPlay, gapMs);
}

bool RemoveController::LevelWon() {
    const Hooks& h = CurrentHooks();
    return h.bWin && h.bWin();
}

void RemoveController::SwitchAniMax(eng::Node* obj, const std::string& AniName) {
    auto* sk = obj ? obj->GetComponentInChildren<eng::SkeletonAnimation>(true) : nullptr;
    if (!sk) return;
    sk->Initialize();
    if (AniName == "idle") {
        sk->SetAnimation(0, AniName, true);
        return;
    }
    if (eng::TrackEntry* entry = sk->SetAnimation(0, AniName, false))
        entry->Complete = [figure = eng::Ref<eng::Node>(obj)](eng::TrackEntry&) { SwitchAniMax(figure.get(), "idle"); };
}

// The boss strikes back: once the board has settled it regrows the cleared
// part of the level's layout, re-draws what survived, and sweeps away every
// bubble the player added. The shooter waits for all of it.
eng::Routine RemoveController::IEBossHuangChange3() {
    while (BubbleSpawner::Instance && BubbleSpawner::Instance->isCheckMove) co_await eng::WaitForSeconds(kSettlePoll);
    bBoss3Change = true;
    BubbleSpawner* board = BubbleSpawner::Instance.get();
    if (board) SwitchAniMax(board->Bossobj.get(), "skill");
    co_await eng::WaitForSeconds(kBossSkillTime);

    PlaySound("sfx_snails_shield");
    board = BubbleSpawner::Instance.get();
    if (board) {
        for (BUBBLEDATA data : LevelManager::Instance().LTbubbleBoss) {
            if (!BubbleSpawner::IsValidPos(data.row, data.col)) continue;
            if (BubbleObj* b = board->BubbleAt({data.row, data.col})) {
                b->Boss3Change();
                continue;
            }
            if (board->BubbleArray[data.row][data.col]) continue;  // a bubble still on its way out
            const std::vector<std::string>& family = BubbleObj::BossFamily(data.key);
            if (!family.empty()) data.key = family[static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(family.size())))];
            board->SpawnerInitData(data, true);
        }
    }
    for (;;) {
        std::vector<BubbleObj*> added;
        if (BubbleSpawner* b = BubbleSpawner::Instance.get(); b && b->BallParent)
            for (int i = 0; i < b->BallParent->ChildCount(); ++i)
                if (BubbleObj* bubble = b->BallParent->Child(i)->GetComponent<BubbleObj>();
                    bubble && !bubble->BbossInit && !bubble->isRemove && !bubble->isFall)
                    added.push_back(bubble);
        if (added.empty()) break;
        for (BubbleObj* bubble : added) bubble->RemoveBubble(false, 0, false, false);
        co_await eng::WaitForSeconds(kSweepGap);
    }
    bBoss3Change = false;
    co_await eng::WaitForSeconds(kSweepGap);
}
