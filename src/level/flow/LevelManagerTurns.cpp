#include <algorithm>
#include <string>
#include <vector>

#include "data/DataManager.h"
#include "data/UserLevelManager.h"
#include "data/UserManager.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "level/board/BubbleSpawner.h"
#include "level/hud/GameUI.h"
#include "level/flow/LevelManager.h"
#include "level/flow/PassLevel.h"
#include "level/match/RemoveController.h"

// Moves, the compensation for repeated losses, and the bookkeeping of a won level.

namespace {

constexpr int kWarnMoves = 10;   // the buy-moves offer appears
constexpr int kSweatMoves = 5;   // the character starts to sweat

// What a player who keeps losing a level gets on the next attempt.
struct Compensation {
    int moves;
    unsigned boosters;  // bit k: booster k pre-selected for free
    bool barrel;        // one barrel of the level switched on
};

// By level band (1..50, 51..150, 151..200, above), then by losses since the last win (1, 2, 3 or more).
constexpr Compensation kCompensation[4][3] = {
    {{5, 0b010, false}, {8, 0b110, false}, {8, 0b110, false}},
    {{3, 0b000, false}, {3, 0b010, false}, {5, 0b011, true}},
    {{3, 0b000, false}, {3, 0b010, false}, {3, 0b110, false}},
    {{3, 0b000, false}, {3, 0b000, false}, {3, 0b000, false}},
};

int Band(int level) { return level <= 50 ? 0 : level <= 150 ? 1 : level <= 200 ? 2 : 3; }

}  // namespace

void LevelManager::FailedGoGame() {
    bool* const granted[] = {&Skill_Select_0_Gamelose, &Skill_Select_1_Gamelose, &Skill_Select_2_Gamelose,
                             &Skill_Select_3_Gamelose};
    for (bool* flag : granted) *flag = false;
    const int losses = DataManager::GetUserDataI("UserLevelGamelose" + std::to_string(iNowSelectLevelIndex));
    if (losses <= 0) return;
    const Compensation& c = kCompensation[Band(iNowSelectLevelIndex)][std::min(losses, 3) - 1];

    iBubbleCount += c.moves;
    if (c.barrel) {
        std::vector<int*> off;
        for (int* g : {&G1, &G2, &G4, &G5})
            if (*g != 1) off.push_back(g);
        if (!off.empty()) *off[eng::Random::Range(0, static_cast<int>(off.size()) * 100) / 100] = 1;
    }
    for (int k = 0; k < 3; ++k) {
        if (!(c.boosters & (1u << k))) continue;
        DataManager::SaveUserDate("DB_Skill_SelectNew_" + std::to_string(k), 1);
        *granted[k] = true;
    }
}

void LevelManager::CutBubble() {
    bstartbubble = true;
    iBubbleCount -= 1;
    GameUI* hud = GameUI::instance.get();
    if (!hud) return;
    hud->LoadBubbleCount(true);
    // The bonus shots of a won level spend moves too, and nothing else.
    if (PassLevel::bWin) return;
    RBubbleSum += 1;
    if (iBubbleCount == kWarnMoves && isNew) {
        isNew = false;
        RemoveController::PlaySound("b_remain_10_bubbles", 300, true);
        hud->ShowBuyTip();
        hud->CreateNowBuyBubble();
    }
    if (iBubbleCount == kSweatMoves)
        if (PassLevel* pass = PassLevel::instance.get()) pass->Liuhan();
}

bool LevelManager::CheckBubble() const {
    if (PassLevel::instance && PassLevel::bWin) return false;
    return iBubbleCount > 0;
}

void LevelManager::ResumeWithMoves(int moves) {
    const bool wasOut = iBubbleCount <= 0;
    iBubbleCount = wasOut ? moves : iBubbleCount + moves;
    iBubbleUseCount = 0;
    if (PassLevel* pass = PassLevel::instance.get()) pass->KillLiuhan();
    GameUI* hud = GameUI::instance.get();
    if (hud) hud->LoadBubbleCount(true);
    if (BubbleSpawner* board = BubbleSpawner::Instance.get()) {
        if (wasOut) {
            // The launcher emptied with the moves; it is filled again from scratch.
            for (eng::Ref<eng::Node>* slot : {&board->ready_1, &board->ready_2}) {
                if (eng::Node* n = slot->get()) eng::Destroy(n);
                slot->reset();
            }
        }
        board->initReadyBubble(true, false);
    }
    if (hud) hud->KillNowBuyBubble();
}

void LevelManager::WInData() {
    RecordOutcome(true);
    iFailureAll = 0;
    UserManager& user = UserManager::Instance();
    user.SetPassTask("PassLevel", 1);
    UserLevelManager::Instance().GameWin();
    if (user.getLoveInfinite() <= 0) AddLove(1);  // the life the level took comes back
    if (PassLevel* pass = PassLevel::instance.get()) pass->SaveUserTask();
    // The level's stars and best score are kept here, once per win.
    user.SetLevelStarAndScore(iNowSelectLevelIndex, iNowStar, iNowScore);
}

void LevelManager::RecordOutcome(bool win) {
    outcome = {true, win, iNowSelectLevelIndex, iNowStar, iNowScore, RBubbleSum};
}
