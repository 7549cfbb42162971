/*
 * Runs a level from its goal display to its result: elves fly to the goal icon, their arrivals
 * fill the counter, and a full goal starts the win. One count rises when an elf sets off and
 * another when it lands, so the win flag is up before the last elf arrives. FlyOver starts the win
 * show once; IECheckWin picks the dare run, boss or ordinary ending. The same object plays the
 * character's moods, animates the bubbles that add or take moves, and keeps tallies for the win
 * bookkeeping. Awake and Start clear the win flag and connect the callbacks.
 */
#include "level/flow/PassLevel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "data/DataManager.h"
#include "data/UserLevelManager.h"
#include "data/UserManager.h"
#include "engine/Engine.h"
#include "engine/Render.h"
#include "engine/Resources.h"
#include "engine/SkeletonAnimation.h"
#include "engine/Tween.h"
#include "engine/UIControls.h"
#include "level/board/BubbleSpawner.h"
#include "level/hud/GameUI.h"
#include "level/flow/LevelManager.h"
#include "level/match/RemoveController.h"

using eng::Node;
using eng::Ref;
using eng::Vec3;

namespace {

constexpr float kHappyTime = 1.5f;
constexpr int kIdleFrames = 600;      // untouched this long, the character fidgets
constexpr float kElfNudge = 20;       // a new flying elf starts 0.2 world units down and goalwards
constexpr float kStarFxTime = 3;
constexpr float kFlyLevelElfTime = 1;
constexpr float kBurstTime = 0.5f;
constexpr float kMovesCopySize = 0.64f;
constexpr int kMovesCopyOrder = 100;  // in front of everything on the board
// Both the growth of the level-up effect and the pause before the next dare level loads.
constexpr float kLevelUpTime = 1.5f;
// Wins that complete a dare run; a shorter level list ends it earlier.
constexpr int kDareLength = 4;
constexpr float kBonusSettleLimit = 3;  // the last bonus bubbles score within this

void Sound(const char* key, bool now = false) { RemoveController::PlaySound(key, 300, now); }

// Gives null for a missing parent or template, so callers can skip an effect that is not there.
Node* NewFx(const char* path, Node* parent) {
    return parent && eng::Resources::HasTemplate(path) ? eng::Resources::Instantiate(path, parent) : nullptr;
}

GameUI* Hud() { return GameUI::instance.get(); }

// A world point in the units of a node under the HUD canvas, whose world space is screen pixels.
Vec3 WorldToHud(Vec3 world, const Node& layer) {
    const eng::Camera* cam = eng::Camera::main.get();
    // Without a main camera the world point is passed on unchanged.
    const Vec3 screen = cam ? cam->WorldToScreenPoint(world) : world;
    return layer.InverseTransformPoint({screen.x, screen.y, 0});
}

}  // namespace

// bWin is static and outlives the scene, so a win in the level before would otherwise still block
// shooting here.
void PassLevel::Awake() {
    instance = this;
    bWin = false;
    LevelManager::Instance().outcome = {};
    WireHooks();
}

void PassLevel::Start() {
    instance = this;
    InitMubiao();
    // The match and removal steps report here once the controller is up.
    RemoveController* rc = RemoveController::Instance.get();
    if (!rc) return;
    RemoveController::Hooks& h = rc->hooks;
    // The controller's callbacks hold a Ref and test it on each call, so one that comes after this
    // object is gone does nothing.
    const Ref<PassLevel> self(this);
    h.bWin = [] { return bWin; };
    h.GirlAni_fault = [self](bool b) { if (self) self->GirlAni_fault(b); };
    h.GirlAni_happy2 = [self](bool b) { if (self) self->GirlAni_happy2(b); };
    h.GirlAni_lively1 = [self](bool b) { if (self) self->GirlAni_lively1(b); };
    h.SaveKillBubble = [self] { if (self) self->SaveKillBubble(); };
    h.AddBushu = [self](Node* obj) { if (self) self->AddBushu(obj); };
    h.UseBushu = [self](Node* obj) { if (self) self->UseBushu(obj); };
    h.CreateFlyBubbleObj = [self](Node* obj, KindClass kind) { if (self) self->CreateFlyBubbleObj(obj, kind); };
}

// The level loading and the window framework reach the turn flow through
// their slots; each call finds the live level scene or does nothing.
void PassLevel::WireHooks() {
    // The slot sits in a singleton that outlives the scene, so the lambda looks up the live
    // instance at call time and captures nothing.
    LevelManager::Instance().hooks.InitMubiao = [] { if (PassLevel* p = instance.get()) p->InitMubiao(); };
}

// Counts frames, not seconds: 600 frames are 10 s at 60 frames per second. Shots and launcher
// actions set the count back to 0.
void PassLevel::Update() {
    if (++iNowUpdateWait < kIdleFrames) return;
    // Cleared before the checks, so a fidget refused because the character is happy waits another
    // full period.
    iNowUpdateWait = 0;
    eng::SkeletonAnimation* sk = girl.get();
    if (!sk || bHappy || bHappy2 || !sk->HasAnimation("Lively")) return;
    sk->SetAnimation(0, "Lively", false);
    sk->AddAnimation(0, "Idle", true);
}

// ---- Goal -------------------------------------------------------------------------------

void PassLevel::InitMubiao() {
    // Runs from Start and again through the level loading's hook, so it must give the same result
    // when repeated.
    bWin = false;
    const LevelManager& level = LevelManager::Instance();
    iMubiaoSum = level.iLevelCount;
    iMubiaoType = level.iLevelType;
    if (eng::Image* icon = mubiaoIcon.get())
        icon->sprite = eng::Resources::LoadSprite(iMubiaoType == 1 ? "Img/gameui/game_icon_elf_1" : "Img/gameui/game_icon_elf_2");
    if (eng::Text* text = mubiaoText.get()) {
        text->node()->SetActive(!level.bBossHuang);
        text->text = "0/" + std::to_string(iMubiaoSum);
        Vec3 at = text->node()->localPosition();
        // Measured from the fixed mubiaoTextX, so repeated calls do not add up. A goal of 9 shifts
        // the text 20 units left, a goal of 10 leaves it in place.
        at.x = mubiaoTextX - (iMubiaoSum <= 9 ? 20.f : 0.f);
        text->node()->SetLocalPosition(at);
    }
}

// The icon and the elves have different parents, so the icon's position is converted to flyLayer
// units, the space Fly moves in. Gives the zero vector when either is missing.
Vec3 PassLevel::GoalTarget() const {
    const Node* layer = flyLayer.get();
    const eng::Image* icon = mubiaoIcon.get();
    if (!layer || !icon) return {};
    return layer->InverseTransformPoint(icon->node()->position());
}

// Starts one freed elf on its way to the goal: a copy is made on the HUD layer at the matching
// screen position, and Fly counts and moves it.
void PassLevel::CreateFlyBubbleObj(Node* obj, KindClass kind) {
    Sound("ui_save");
    // Keeps GirlAni_lively1(false) and GirlAni_happy2(false) from changing the character's mood
    // until the next BubbleFire.
    bThisOnePlayAni = true;
    Node* layer = flyLayer.get();
    Node* elf = obj ? NewFx(kFlyElf, layer) : nullptr;
    if (!elf) {
        // Without its elf the goal could never complete: the level counts as won.
        bWin = true;
        FlyOver();
        return;
    }
    Vec3 at = WorldToHud(obj->position(), *layer);
    at.x += GoalTarget().x < at.x ? -kElfNudge : kElfNudge;
    at.y -= kElfNudge;
    elf->SetLocalPosition(at);
    if (auto* picture = elf->GetComponent<eng::Image>())
        picture->sprite = eng::Resources::LoadSprite(kind == KindClass::BigElf ? "Art/elf/big" : "Art/elf/small");
    if (auto* sk = elf->GetComponent<eng::SkeletonAnimation>(); sk && sk->HasAnimation("elf_shake"))
        sk->SetAnimation(0, "elf_shake", false);
    Fly(elf);
}

// Counts the elf as collected on departure. With a goal of 3, the third launch raises bWin while
// elves may still be in the air; from then on CheckBubble refuses shots and CutBubble stops adding
// to the shots fired.
void PassLevel::Fly(Node* elf) {
    iNowMubiaoTmpCount += 1;
    // Equality, not "at least", lets the win sounds play once even if more elves set off later.
    if (iNowMubiaoTmpCount == iMubiaoSum) {
        bWin = true;
        Sound("FireworkBurst");
        Sound("ui_game_complete");
    }
    eng::Sequence* pulse = eng::Tweens::NewSequence();
    pulse->Append(eng::DOScale(elf, 2, 0.3f));
    pulse->Append(eng::DOScale(elf, 1, 0.3f));
    pulse->Append(eng::DOScale(elf, 1.8f, 0.2f));
    pulse->Append(eng::DOScale(elf, 1, 0.1f));

    const Vec3 from = elf->localPosition();
    const Vec3 to = GoalTarget();
    // Longer flights take longer: a start at y = -85 gives 0.8 s, and one at y = -639 gives 554 /
    // 554 * 0.5 + 0.8 = 1.3 s.
    const float duration = std::abs(from.y + 85) / 554 * 0.5f + 0.8f;
    const Vec3 bend = BubbleSpawner::GetCenterPost(from, to, 3, from.x < to.x);
    // The path keeps the elf's own z. Both objects are held by Ref because either may be destroyed
    // before the flight ends.
    eng::DOLocalPath(elf, {bend, {to.x, to.y, from.z}}, duration, eng::PathType::CatmullRom, eng::PathMode::Planar)
        ->SetEase(eng::Ease::InQuart)
        ->OnComplete([self = Ref<PassLevel>(this), e = Ref<Node>(elf)] {
            if (self && e) self->DescObj(e.get());
        });
}

void PassLevel::DescObj(Node* elf) {
    UpdateMubiao();
    if (eng::Image* icon = mubiaoIcon.get()) NewFx(kCollectFx, icon->node());
    SetHappy(false);
    GoalStars();
    eng::Destroy(elf);
}

void PassLevel::GoalStars() {
    if (eng::Image* icon = mubiaoIcon.get())
        if (Node* stars = NewFx(kStarFx, icon->node())) eng::Destroy(stars, kStarFxTime);
    Sound("ui_collect");
}

// Counts one landing and refreshes the counter.
void PassLevel::UpdateMubiao() {
    iNowMubiaoCount += 1;
    eng::Text* text = mubiaoText.get();
    if (text) text->text = std::to_string(iNowMubiaoCount) + "/" + std::to_string(iMubiaoSum);
    // The launch count is tested too, so the first landing after the last launch already shows the
    // full goal and starts the win. With a goal of 3 and all three in flight, the first arrival
    // shows 3/3 rather than 1/3.
    if (iNowMubiaoCount >= iMubiaoSum || iNowMubiaoTmpCount >= iMubiaoSum || bWin) {
        if (text) text->text = std::to_string(iMubiaoSum) + "/" + std::to_string(iMubiaoSum);
        FlyOver();
    }
    eng::Image* icon = mubiaoIcon.get();
    if (!icon || !text) return;
    Node* iconNode = icon->node();
    Node* textNode = text->node();
    // A pulse still running from the elf before ends first, so the sizes come back to 1.
    eng::Tweens::Kill(iconNode, true);
    eng::Tweens::Kill(textNode, true);
    eng::Sequence* pulse = eng::Tweens::NewSequence();
    pulse->Append(eng::DOScale(iconNode, 1.5f, 0.25f));
    pulse->Append(eng::DOScale(iconNode, 1, 0.2f));
    pulse->Append(eng::DOScale(textNode, 1.5f, 0.1f));
    pulse->Append(eng::DOScale(textNode, 1, 0.15f));
}

// Brings the board's own elf object to the goal icon of a fly level, moving it in world space
// instead of copying it to the HUD layer.
void PassLevel::CreateFlyBubbleObj2() {
    BubbleSpawner* board = BubbleSpawner::Instance.get();
    Node* elf = board ? board->BubbleFlyObj.get() : nullptr;
    const GameUI* hud = Hud();
    const Node* goal = hud ? hud->mubiaoiCon2.get() : nullptr;
    const eng::Camera* cam = eng::Camera::main.get();
    // Holds Refs, not raw pointers, since it may run a second later. It is also called directly
    // when the elf, icon or camera is missing, so the counter and the happy mood still come.
    auto arrive = [self = Ref<PassLevel>(this), e = Ref<Node>(elf)] {
        PassLevel* p = self.get();
        if (!p) return;
        if (eng::Text* text = p->mubiaoText.get()) text->text = "1/1";
        if (const GameUI* ui = Hud(); ui && ui->mubiaoiCon2) NewFx(kCollectFx, ui->mubiaoiCon2.get());
        p->SetHappy(true);
        p->GoalStars();
        if (e) eng::Destroy(e.get());
    };
    if (!elf || !goal || !cam) {
        arrive();
        return;
    }
    // World space under the HUD canvas is screen pixels, so the icon's position serves as a screen
    // point. The elf's z is then restored to keep its depth on the board.
    const Vec3 screen = goal->position();
    Vec3 target = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
    target.z = elf->position().z;
    eng::DOMove(elf, target, kFlyLevelElfTime)->OnComplete(arrive);
}

void PassLevel::FlyOver() {
    // Elves still in flight when the goal completes arrive here again.
    if (bWinStarted) return;
    // Set before anything else, so later landings cannot start a second banner or drop the bubbles
    // again.
    bWinStarted = true;
    SetHappy(true);
    BubbleSpawner* board = BubbleSpawner::Instance.get();
    // A dare level skips the banner, the combo and the music call and goes straight to dropping
    // its bubbles.
    if (LevelManager::IsDareLevel(LevelManager::Instance().iNowSelectLevelIndex)) {
        if (board) board->WinFallBubble();
        return;
    }
    GameUI* hud = Hud();
    if (eng::Resources::HasTemplate(kPreWin))
        eng::Resources::Instantiate(kPreWin, hud ? hud->windowLayer.get() : nullptr);
    else if (board)
        board->WinFallBubble();  // no banner to wait for
    if (hud) hud->WinCombo();
    GameUI::Music(true);
}

// True once no bubble is left under the removal and fall parents. A missing board counts as
// settled, so the waits that poll this can end.
bool PassLevel::CheckDown() {
    const BubbleSpawner* board = BubbleSpawner::Instance.get();
    if (!board) return true;
    for (const Node* layer : {board->RemoveParent.get(), board->FallParent.get()})
        if (layer && layer->ChildCount() > 0) return false;
    return true;
}

// Waits for the board to settle, but for at most eleven steps of 0.01 s, then goes on whether or
// not it has.
eng::Routine PassLevel::IECheckWin() {
    icount = 0;
    do {
        co_await eng::WaitForSeconds(0.01f);
        ++icount;
    } while (!CheckDown() && icount <= 10);

    LevelManager& level = LevelManager::Instance();
    const int n = level.iNowSelectLevelIndex;
    if (LevelManager::IsDareLevel(n)) {
        co_await DareNext();
        co_return;
    }
    // The booster tip after these levels belongs to the other editions; here the flag is only kept.
    if (n == 13 || n == 17 || n == 27) DataManager::SaveUserDate("DB_iMaxGuide_" + std::to_string(n), 1);
    WinResult();
}

void PassLevel::WinResult() {
    if (LevelManager::Instance().bBossHuang) {
        // The window gate pays a beaten boss's reward instead of opening the win window.
        if (hooks.OpenWinUI) hooks.OpenWinUI();
        return;
    }
    // A set movepanel hook takes over the ending entirely; FinishWin, with its call to WInData,
    // then does not run from here.
    if (hooks.movepanel)
        hooks.movepanel();
    else
        StartCoroutine(FinishWin());
}

// Until the win screen exists: once the bonus bubbles have scored, the win is
// kept and the level says so.
eng::Routine PassLevel::FinishWin() {
    // Gives up after about 3 s, so a bubble that never leaves its parent cannot hold back the
    // result.
    for (float waited = 0; !CheckDown() && waited < kBonusSettleLimit; waited += 0.1f) co_await eng::WaitForSeconds(0.1f);
    LevelManager::Instance().WInData();
    if (GameUI* hud = Hud()) hud->ShowLevelEnd(true);
}

// Ends one won dare level: carries the moves and score over, then finishes the run or loads its
// next level.
eng::Routine PassLevel::DareNext() {
    GameUI* hud = Hud();
    if (Node* up = NewFx(kLevelUp, hud ? hud->windowLayer.get() : nullptr)) {
        up->SetLocalScale(0);
        eng::DOScale(up, 1, kLevelUpTime);
        eng::Destroy(up, kLevelUpTime);
    }
    co_await eng::WaitForSeconds(kLevelUpTime);
    LevelManager& level = LevelManager::Instance();
    DataManager& data = DataManager::Instance();
    // Raised before SaveDareRun so the kept run includes this win, and before the lookup below so
    // it points at the next level.
    level.dareIndex += 1;
    data.iDareBushu = level.iBubbleCount;
    data.iDareScore = level.iNowScore;
    // A won level gives its life back, in a dare run as anywhere else.
    if (UserManager::Instance().getLoveInfinite() <= 0) level.AddLove(1);
    level.SaveDareRun();
    if (level.dareIndex >= kDareLength || level.dareIndex >= static_cast<int>(level.dareLevels.size())) {
        level.RecordOutcome(true);
        // The hook returns whether it opened its window; if it is unset or returns false, the HUD
        // shows the end instead.
        if (hooks.OpenDareWinUI && hooks.OpenDareWinUI()) {
        } else if (hud)
            hud->ShowLevelEnd(true);
        co_return;
    }
    // dareLevels holds plain numbers and the offset marks a dare level. After the first win
    // dareIndex is 1, so a second entry of 37 loads level 10037.
    level.iNowSelectLevelIndex = level.dareLevels[level.dareIndex] + 10000;
    eng::SceneManager::LoadScene("GameScene");
}

// Records the loss with the stars, score and shots as they stand, then reports it to the level
// progress store.
void PassLevel::GiveUp() {
    LevelManager& level = LevelManager::Instance();
    level.bLoseGame = true;
    level.RecordOutcome(false);
    UserLevelManager::Instance().Gamelose();
}

// ---- Moves ---------------------------------------------------------------------------------

void PassLevel::AddBushu(Node* obj) { Moves(obj, true); }

void PassLevel::UseBushu(Node* obj) { Moves(obj, false); }

// The move count changes at once, while the launcher and the counter text follow when the
// animation ends.
void PassLevel::Moves(Node* obj, bool plus) {
    LevelManager& level = LevelManager::Instance();
    GameUI* hud = Hud();
    if (plus) {
        level.iBubbleCount += 3;
        // The offer appears at 10 moves, so it closes only above that: 8 + 3 = 11 closes it, 7 + 3
        // = 10 leaves it open.
        if (level.iBubbleCount > 10 && hud) hud->KillNowBuyBubble();
    } else {
        // Never goes below zero: 2 moves left become 0, not -1.
        level.iBubbleCount = std::max(level.iBubbleCount - 3, 0);
    }
    // Captures only plus and looks up the board and HUD when it runs, so it does not depend on
    // this object still existing. A null copy skips the burst but still refreshes the launcher and
    // counter.
    auto done = [plus](Node* copy) {
        BubbleSpawner* board = BubbleSpawner::Instance.get();
        if (copy) {
            if (Node* burst = NewFx(kMovesBurst, board ? board->FXParent.get() : nullptr)) {
                burst->SetPosition(copy->position());
                eng::Destroy(burst, kBurstTime);
            }
            eng::Destroy(copy);
        }
        if (board) board->initReadyBubble(true, !plus);
        if (GameUI* ui = Hud()) ui->ShowBubbleCountText();
    };
    Node* layer = AddAndCutObj.get();
    if (!obj || !layer) {
        done(nullptr);
        return;
    }
    Node* copy = Node::Create(plus ? "AddBubble" : "CutBubble", layer);
    copy->SetPosition(obj->position());
    auto* sr = copy->AddComponent<eng::SpriteRenderer>();
    sr->sprite = eng::Resources::LoadSprite(plus ? "Img/bubble_add3_3" : "Img/bubble_minus3_3");
    sr->size = {kMovesCopySize, kMovesCopySize};
    sr->sortingOrder = kMovesCopyOrder;
    // An added bubble grows from nothing, a taken one starts at full size; both then share the
    // same 0.6 s pulse.
    copy->SetLocalScale(plus ? 0.f : 1.f);
    eng::Sequence* grow = eng::Tweens::NewSequence();
    grow->Append(eng::DOScale(copy, 2, 0.25f));
    grow->Append(eng::DOScale(copy, 0.8f, 0.22f));
    grow->Append(eng::DOScale(copy, 1, 0.13f));
    grow->AppendCallback([done, c = Ref<Node>(copy)] { done(c.get()); });
}

void PassLevel::Liuhan() {
    // The move count can reach 5 more than once, for instance after a +3 bubble, and the sweat
    // must not be doubled.
    if (liuhan_) return;
    eng::SkeletonAnimation* sk = girl.get();
    if (Node* sweat = sk ? NewFx(kSweat, sk->node()) : nullptr) {
        sweat->SetLocalPosition({0, 4, 0});
        liuhan_ = sweat;
    }
}

void PassLevel::KillLiuhan() {
    if (Node* sweat = liuhan_.get()) eng::Destroy(sweat);
    // Emptied at once so that Liuhan can start the sweat again later in the level.
    liuhan_.reset();
}

// ---- Elf character -------------------------------------------------------------------------

void PassLevel::SetHappy(bool happy2) {
    (happy2 ? bHappy2 : bHappy) = true;
    ShowGirl();
    // The last pops of a won level land after the level's objects have gone quiet.
    if (isActiveAndEnabled()) StartCoroutine(HappyOff(happy2));
}

// Ends the mood that SetHappy or GirlAni_lively1 started, after 1.5 s, and lets ShowGirl fall back
// to what is still active.
eng::Routine PassLevel::HappyOff(bool happy2) {
    co_await eng::WaitForSeconds(kHappyTime);
    (happy2 ? bHappy2 : bHappy) = false;
    ShowGirl();
}

// Picks the animation from the two flags, Happy2 before Happy before Idle. One already playing is
// not restarted, and one the skeleton lacks leaves the current animation running.
void PassLevel::ShowGirl() {
    eng::SkeletonAnimation* sk = girl.get();
    if (!sk) return;
    const std::string anim = bHappy2 ? "Happy2" : bHappy ? "Happy" : "Idle";
    if (sk->HasAnimation(anim) && sk->CurrentAnimation(0) != anim) sk->SetAnimation(0, anim, true);
}

// With b true only the flag is noted; with b false the Happy loop starts, unless an elf was freed
// since the last shot.
void PassLevel::GirlAni_lively1(bool b) {
    if (b) {
        bGirlAni_lively1 = true;
    } else if (!bThisOnePlayAni) {
        bHappy = true;
        ShowGirl();
        iNowUpdateWait = 0;
    }
    if (isActiveAndEnabled()) StartCoroutine(HappyOff(false));
}

// Raises the Happy mood, not Happy2, which SetHappy(true) is for. With b true it plays even after
// an elf was freed by this shot.
void PassLevel::GirlAni_happy2(bool b) {
    if (!b && bThisOnePlayAni) return;
    SetHappy(false);
    iNowUpdateWait = 0;
}

// Counts calls with false in a row: false, false, true gives 1, 2, 0.
void PassLevel::GirlAni_fault(bool b) { iFaultCombo = b ? 0 : iFaultCombo + 1; }

// Begins a new shot: the flags that hold for one shot are cleared and the idle count starts over.
void PassLevel::BubbleFire() {
    iNowUpdateWait = 0;
    bThisOnePlayAni = false;
    bGirlAni_lively1 = false;
}

void PassLevel::BubbleReady() { iNowUpdateWait = 0; }

void PassLevel::CancelFireBubble() { iNowUpdateWait = 0; }

void PassLevel::ChangeBubble() { iNowUpdateWait = 0; }

// ---- Tallies ---------------------------------------------------------------------------------

void PassLevel::SaveKillBubble() { iKillBubbleCount += 1; }

// Adds the level's tallies to the stored totals and reports them to the tasks. The counters are
// not cleared here, so a second call would add them again; WInData calls it once per win.
void PassLevel::SaveUserTask() {
    DataManager::AddUserDataI("DB_iKillBubbleCount", iKillBubbleCount);
    DataManager::AddUserDataI("DB_iDownGangCount", iDownGangCount);
    UserManager& user = UserManager::Instance();
    user.SetPassTask("KillBubble", iKillBubbleCount);
    user.SetPassTask("CollectBubble", iDownGangCount);
    user.SetPassTask1("KillBubble", iKillBubbleCount);
    // Reports the level's goal amount, not the number of elves that have landed.
    user.SetPassTask1("jingling", iMubiaoSum);
}
