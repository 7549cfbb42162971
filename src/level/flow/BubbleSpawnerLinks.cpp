#include "level/board/BubbleSpawner.h"

#include "level/hud/GameUI.h"
#include "level/flow/LevelManager.h"
#include "level/board/MapMoveSpawner.h"
#include "level/flow/PassLevel.h"
#include "level/match/RemoveController.h"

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

// A fly level: the removal controller starts the elf's walk once.
void BubbleSpawner::StartFlyElfWalk() {}

// Children of the in-level presentation's plus/minus-moves holder.
int BubbleSpawner::MovesIndicatorCount() const {
    const PassLevel* pass = PassLevel::instance.get();
    const eng::Node* holder = pass ? pass->AddAndCutObj.get() : nullptr;
    return holder ? holder->ChildCount() : 0;
}

// The match step for a bubble that has just landed.
void BubbleSpawner::CheckRemove(eng::Node* obj, const std::string& key) {
    if (RemoveController* match = RemoveController::Instance.get()) match->CheckRemove(obj, key);
}
