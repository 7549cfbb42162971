#include "level/match/RemoveController.h"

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

// The boss transformation stands empty until the boss work fills it; the
// match step already starts it where it belongs.

eng::Routine RemoveController::IEBossHuangChange3() {
    bBoss3Change = false;  // the shooter waits while it is set
    co_return;
}
