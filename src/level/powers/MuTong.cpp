/*
 * Runs a barrel from its catches to its use. A falling bubble goes through RuDai to AddScore,
 * which adds points to the charge mtScore and, in a barrel the level has switched on, raises the
 * fill. UseSkill empties the charge again, while AddSkill fills it at one stroke. Awake enters the
 * barrel in the shared table that Barrel reads, and liveGlow serves both as the glow and as the
 * sign that the present charge has been shown.
 */
#include "level/powers/MuTong.h"

#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Tween.h"
#include "level/flow/LevelManager.h"
#include "level/powers/MuTong2.h"
#include "level/match/RemoveController.h"

using eng::Node;
using eng::Vec3;

namespace {

constexpr int kCatchPoints = 100;     // times the combo multiplier
constexpr int kWinScoreStep = 1000;   // each catch of the win phase is worth this much more
constexpr int kBobDelaySteps = 100;   // the bob starts after k x 0.01 s, so the barrels bob out of step

}  // namespace

MuTong* MuTong::Barrel(int n) { return n >= 0 && n < static_cast<int>(barrels_.size()) ? barrels_[n].get() : nullptr; }

bool MuTong::PopUpOpen() { return hooks.GetNowOpenUI && hooks.GetNowOpenUI(); }

void MuTong::Awake() {
    // The barrel's number is itself the index, so a table of six has room for barrel 5 and some
    // slots stay empty.
    if (mtIndex >= 0 && mtIndex < static_cast<int>(barrels_.size())) barrels_[mtIndex] = this;
}

void MuTong::Start() { StartCoroutine(init()); }

eng::Routine MuTong::init() {
    co_await eng::WaitForSeconds(0.1f);
    isSkill = LevelManager::Instance().GetGangSkill(mtIndex);
    if (!isSkill) {
        if (Node* indicator = maskObj.get()) indicator->SetActive(false);
        co_return;
    }
    PlayMoveY(eng::Random::Range(0, kBobDelaySteps) * 0.01f);
}

void MuTong::PlayMoveY(float delay) {
    Node* indicator = maskObj.get();
    if (!indicator) return;
    eng::DOLocalMoveY(indicator, kBobHeight, kBobTime)
        ->SetEase(eng::Ease::InOutSine)
        ->SetLoops(-1, eng::LoopType::Yoyo)
        ->SetDelay(delay);
}

void MuTong::RuDai(Vec3 pos) {
    Node* self = node();
    if (Node* entry = eng::Resources::Instantiate(rudai, self->parent())) {
        entry->SetEulerAngles(self->eulerAngles());
        entry->SetPosition(pos);
        eng::Destroy(entry, kEntryFxTime);
    }
    AddScore();
}

void MuTong::AddScore() {
    Node* self = node();
    const float now = static_cast<float>(eng::Time::time);
    if (now - time > kSplashGap) {
        time = now;
        if (Node* splash = eng::Resources::Instantiate(Rudai_fz, self)) eng::Destroy(splash, kSplashFxTime);
    }

    // Before the win a catch is worth 100 times the multiplier, so 300 at a multiplier of 3. In
    // the win phase successive catches bring 1000, 2000, 3000 and so on, with no multiplier.
    const bool won = RemoveController::LevelWon();
    int points = kCatchPoints * RemoveController::ScoreMultiplier();
    if (won) {
        points = iWinScore;
        iWinScore += kWinScoreStep;
    }
    mtScore += points;
    if (!LevelManager::Instance().bBossHuang)
        RemoveController::Hooks::Call(RemoveController::CurrentHooks().ShowScore, points, self, true, true, 0.1f, false);

    if (isSkill && !won) {
        if (!Charged()) {
            // The cast keeps the division from being cut to 0 below a full charge: 400 of 800
            // points gives a height of 0.33, half of kFullFill.
            SetFill(static_cast<float>(mtScore) / iScore * kFullFill);
        } else {
            RemoveController::PlaySound("b_enter_buchet_1");
            SetFill(kFullFill);
            // Later catches in a full barrel find the glow in place, so they neither tell the
            // tutorial again nor add a second glow.
            if (!liveGlow) {
                RemoveController::Hooks::Call(hooks.SkillOk);
                ShowCharged();
            }
        }
    }
    RemoveController::PlaySound("b_enter_buchet");
}

void MuTong::AddSkill() {
    mtScore = iScore;
    RemoveController::Hooks::Call(hooks.SoundFirePlay);
    SetFill(kFullFill);
    if (!liveGlow) ShowCharged();
}

// Does not check the charge itself; MuTong2 asks Charged first. The score drops to 0 at once while
// the fill takes kDrainTime to sink, so a catch during the drain already counts towards the next
// charge.
void MuTong::UseSkill() {
    RemoveController::Hooks::Call(hooks.LogUseGang, mtIndex);
    if (Node* glow = liveGlow.get()) eng::Destroy(glow);
    liveGlow.reset();
    RemoveController::Hooks::Call(hooks.useSkill);
    if (Node* finger = shouzhi.get()) finger->SetActive(false);
    if (MuTong2* touch = MT ? MT->GetComponent<MuTong2>() : nullptr)
        if (Node* particles = touch->lizifly.get()) particles->SetActive(false);
    if (Node* fill = mask.get()) {
        eng::Tweens::Kill(fill);
        eng::DOLocalMoveY(fill, 0, kDrainTime);
    }
    mtScore = 0;
}

void MuTong::SetFill(float height) {
    Node* fill = mask.get();
    if (!fill) return;
    eng::Tweens::Kill(fill);  // a drain still running must not undo the new level
    fill->SetLocalPosition({0, height, 1});
}

// Callers test liveGlow first, since each call here makes a new glow.
void MuTong::ShowCharged() {
    if (Node* indicator = maskObj.get()) {
        if (Node* glow = eng::Resources::Instantiate(par_jinenglight, indicator)) {
            glow->SetLocalPosition({0, 0, 0});
            liveGlow = glow;
        }
    }
    if (MuTong2* touch = MT ? MT->GetComponent<MuTong2>() : nullptr)
        if (Node* particles = touch->lizifly.get()) particles->SetActive(true);
}

void MuTong::BuyGang(int iType) {
    if (PopUpOpen() || RemoveController::LevelWon()) return;
    // The barrel is named before the panel opens, so the panel can offer the right one.
    RemoveController::Hooks::Call(hooks.SetGangType, iType);
    RemoveController::Hooks::Call(hooks.OpenBuyGangUI);
}
