#include "level/powers/MuTong2.h"

#include "engine/Input.h"
#include "level/board/BubbleSpawner.h"
#include "level/board/MapMoveSpawner.h"
#include "level/powers/MuTong.h"
#include "level/match/RemoveController.h"
#include "level/shot/ReadyBubble.h"

using eng::Node;

bool MuTong2::TapAllowed() const {
    // The pause window covers the screen, but a barrel is found through the physics, not the UI.
    if (ReadyBubble::hooks.Paused && ReadyBubble::hooks.Paused()) return false;
    if (const BubbleSpawner* board = BubbleSpawner::Instance.get()) {
        if (const Node* removing = board->RemoveParent.get(); removing && removing->ChildCount() > 0) return false;
        if (board->isReadyMove || !board->ready_1) return false;
    }
    if (const MapMoveSpawner* scroller = MapMoveSpawner::Instance.get(); scroller && !scroller->isMoveEnd) return false;
    // A tap on a pop-up (a purchase panel over the barrels) is not a tap on a barrel.
    if (MuTong::PopUpOpen()) return false;
    const auto& started = MuTong::hooks.bGameStart;
    return !started || started();
}

void MuTong2::Update() {
    if (!eng::Input::GetMouseButtonUp(0) || !TapAllowed()) return;
    const Node* hit = MapMoveSpawner::TouchChecker(eng::Input::mousePosition());
    const MuTong2* touched = hit ? hit->GetComponent<MuTong2>() : nullptr;
    MuTong* barrel = mutong.get();
    if (!touched || touched->mutongindex != mutongindex || !barrel || !barrel->isSkill) return;

    BubbleSpawner* board = BubbleSpawner::Instance.get();
    if (!barrel->Charged()) {
        // No purchase while the shot that is in flight may still change the front bubble.
        if (!board || !board->isCanUseSkill() || MuTong::PopUpOpen()) return;
        board->buyskillGang = barrel->node();
        RemoveController::Hooks::Call(MuTong::hooks.SetGangType, barrel->mtIndex);
        if (RemoveController::LevelWon()) return;
        RemoveController::Hooks::Call(MuTong::hooks.OpenSkillUI);
        RemoveController::Hooks::Call(MuTong::hooks.OpenBuyGangUI);
    } else if (board && board->isCanUseGanSkill(barrel->mtIndex)) {
        barrel->UseSkill();
        RemoveController::PlaySound("skill_use");
        board->ChangeToSkill(barrel->mtIndex, barrel->juneng);
    }
}
