#include "level/match/RemoveController.h"

// The chain sweep, the spiders' turn and the boss transformation. They stand
// empty until the covers and boss work fills them; the match step already
// starts them where they belong.

eng::Routine RemoveController::FindSuo() { co_return; }

eng::Routine RemoveController::IEBossHuangChange3() {
    bBoss3Change = false;  // the shooter waits while it is set
    co_return;
}

void RemoveController::Playzhizhu() {}
