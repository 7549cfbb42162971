/*
 * Gives the pre-level boosters their effect when a level starts and plays a presentation for each
 * ticked one, one after another. ReadyGoSkills has to run first, because it reads the ticks that
 * InitUserSkillAni then spends through GameOutUseSkill and turns into flags. NextSkill starts the
 * first flagged presentation, and each one that ends hands on to the next until booster 0 closes
 * the chain. bUseSkill is true while a presentation runs, and ConnectSkills reports it to
 * ReadyBubble.
 */
#include <array>
#include <string>
#include <vector>

#include "data/DataManager.h"
#include "data/PayManager.h"
#include "data/UserLevelManager.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/SkeletonAnimation.h"
#include "engine/Tween.h"
#include "engine/UIControls.h"
#include "level/board/BubbleSpawner.h"
#include "level/hud/GameUI.h"
#include "level/flow/LevelManager.h"
#include "level/powers/MuTong.h"
#include "level/shot/ReadyBubble.h"
#include "level/match/RemoveController.h"
#include "level/hud/SkillView.h"

using eng::Node;
using eng::Ref;
using eng::Vec3;

// The pre-level boosters at level start, their presentations, and the HUD's booster buttons.

namespace {

using DM = DataManager;

constexpr Vec3 kPresentAt{0, 700, 0};  // where icons and effects appear on the presentation layer
constexpr float kIconStep = 0.17f;
constexpr float kIconHold = 0.83f;
// The pop takes 4 x 0.17 + 0.83 = 1.51 seconds and its last growth starts at 1.34, so a fade from
// 1.3 to 1.8 makes the icon vanish while it swells.
constexpr float kIconFadeDelay = 1.3f;
constexpr float kIconFade = 0.5f;
constexpr float kIconLife = 5;
constexpr float kEffectLife = 3;        // boosters 1 and 0: the effect alone
constexpr float kFlyDelay = 1.17f;      // boosters 2 and 3: the effect flies to the launcher bar
constexpr float kFlyTime = 0.8f;
constexpr float kHitLinger = 5;
constexpr Vec3 kThirdSlotOffset{66, -20, 0};
constexpr int kDrawMax = 100;

// Presentations run in this order of booster numbers.
constexpr std::array<int, 4> kPresentOrder{1, 2, 3, 0};

std::string SelectKey(int n) { return "DB_Skill_Select_" + std::to_string(n); }

// False both for a barrel that does not exist and for one whose isSkill is off, so callers need no
// null test of their own.
bool BarrelOn(int n) {
    const MuTong* barrel = MuTong::Barrel(n);
    return barrel && barrel->isSkill;
}

// The barrel booster 0 prefers for the draw r.
int PreferredBarrel(int r) { return r <= 14 ? 1 : r <= 54 ? 2 : r <= 84 ? 4 : 5; }

void Log(int n) {
    if (GameUI::hooks.LogSKILL_USE) GameUI::hooks.LogSKILL_USE(n);
}

// The effect flies to `to` on its layer, then plays "hit" once: `hit` runs when
// it starts and `done` when it ends (at once for an effect without it).
void FlyThenHit(Node* fx, Vec3 to, std::function<void()> hit, std::function<void()> done) {
    // Without an effect node both callbacks run before this returns, so the booster still works
    // and the chain of presentations goes on.
    if (!fx) {
        hit();
        done();
        return;
    }
    // The landing comes 1.17 + 0.8 = 1.97 seconds later, so the node is held by a Ref and tested
    // again then.
    eng::DOLocalMove(fx, to, kFlyTime)->SetDelay(kFlyDelay)->OnComplete([fx = Ref<Node>(fx), hit, done] {
        auto* sk = fx ? fx->GetComponent<eng::SkeletonAnimation>() : nullptr;
        eng::TrackEntry* entry = sk && sk->HasAnimation("hit") ? sk->SetAnimation(0, "hit", false) : nullptr;
        hit();
        if (entry) entry->Complete = [done](eng::TrackEntry&) { done(); };
        else done();
    });
}

}  // namespace

bool GameUI::FreeStartSkill(int level, int n) {
    return (level == 16 && n == 1) || (level == 28 && n == 2) || (level == 81 && n == 0) || (level == 61 && n == 3);
}

// ---- Barrel choice ---------------------------------------------------------------------------

int GameUI::SkillBarrel(int r, const std::function<bool(int)>& on) {
    // The draw only sets a preference. With r = 60 barrel 4 is preferred; if it is off, 2 is tried
    // first, then 1, then 5.
    const int preferred = PreferredBarrel(r);
    if (on(preferred)) return preferred;
    for (int n : {2, 4, 1, 5})
        if (on(n)) return n;
    return 0;
}

std::vector<int> GameUI::GrantBarrels(int r, const std::function<bool(int)>& on) {
    std::vector<int> out;
    // A draw of 0 means booster 0 was not ticked, so no barrel is left out. With r = 60 and all
    // four on, the result is 1, 2 and 5.
    for (int n : {1, 2, 4, 5})
        if ((r <= 0 || n != PreferredBarrel(r)) && on(n)) out.push_back(n);
    return out;
}

void GameUI::ChargeBarrel(int n) {
    if (MuTong* barrel = MuTong::Barrel(n)) barrel->AddSkill();
}

// ---- Level start -------------------------------------------------------------------------------

void GameUI::ReadyGoSkills() {
    // The draw is kept in skilliRand because Skill4Routine needs the same number later, after the
    // tick has been cleared.
    if (DM::GetUserDataI(SelectKey(0)) == 1) skilliRand = eng::Random::Range(1, kDrawMax + 1);
    BubbleSpawner* board = BubbleSpawner::Instance.get();
    for (int i = 0; i < 4; ++i) {
        const std::string key = "DB_Skill_SelectNew_" + std::to_string(i);
        if (DM::GetUserDataI(key) != 1) continue;
        // Cleared before the grant is applied, so it counts as used even when no barrel is on or
        // there is no board.
        DM::SaveUserDate(key, 0);
        if (i == 0) {
            // Not the barrel a ticked booster 0 will charge: the two add up.
            const std::vector<int> barrels = GrantBarrels(skilliRand, BarrelOn);
            if (!barrels.empty()) ChargeBarrel(barrels[static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(barrels.size())))]);
        } else if (i == 1) {
            if (board) board->useSkill1();
        } else if (i == 2) {
            // A bought third slot comes with its presentation instead.
            if (board && DM::GetUserDataI(SelectKey(2)) != 1) board->useSkill2();
        }
    }
}

void GameUI::GameOutUseSkill() {
    const int level = LevelManager::Instance().iNowSelectLevelIndex;
    // Indexed by booster number, so the order must stay 0, 1, 2, 3.
    bool* const flags[] = {&bGangSkill, &bMaxLine, &bBubble3, &bAddBubble};
    for (int i = 0; i < 4; ++i) {
        if (DM::GetUserDataI(SelectKey(i)) != 1) continue;
        DM::SaveUserDate(SelectKey(i), 0);
        UserLevelManager::Instance().UseAdded();
        // A free booster, such as 1 on level 16, skips only this charge; its tick is still cleared
        // and its presentation still flagged.
        if (!FreeStartSkill(level, i)) PayManager::Instance().DeleteSkill(i);
        *flags[i] = true;
        Log(i);
    }
}

void GameUI::InitUserSkillAni() {
    GameOutUseSkill();
    NextSkill(-1);
}

// Starts at most one presentation, the first flagged one behind `after` in kPresentOrder; a
// negative value begins at the front. With boosters 1 and 3 flagged, -1 starts 1, then 1 skips 2
// and starts 3, and 3 finds nothing more.
void GameUI::NextSkill(int after) {
    const bool flag[] = {bGangSkill, bMaxLine, bBubble3, bAddBubble};
    bool past = after < 0;
    for (int n : kPresentOrder) {
        if (past && flag[n]) {
            switch (n) {
                case 1: Skill1(); break;
                case 2: Skill2(); break;
                case 3: Skill3(); break;
                default: Skill4(); break;
            }
            return;
        }
        // Updated after the test above, so the presentation that has just ended is not started
        // again.
        past = past || n == after;
    }
}

// ---- Presentations ----------------------------------------------------------------------------

Node* GameUI::SkillLayer() const {
    const Node* bar = DownBgObj.get();
    return bar ? bar->parent() : nullptr;
}

// Null when there is no launcher bar, no parent for it or no such template. Callers carry on
// without the picture, and the booster still takes effect.
Node* GameUI::SkillEffect(const std::string& path) const {
    Node* layer = SkillLayer();
    if (!layer || !eng::Resources::HasTemplate(path)) return nullptr;
    Node* fx = eng::Resources::Instantiate(path, layer);
    fx->SetLocalPosition(kPresentAt);
    return fx;
}

void GameUI::BeginPresentation(int n) {
    RemoveController::PlaySound("ui_target_item");
    // Set before the icon is created, so it holds even when there is no icon; the end of each
    // presentation clears it.
    bUseSkill = true;
    Log(n);
    Node* icon = SkillEffect(SkillImgObj);
    if (!icon) return;
    if (auto* img = icon->GetComponent<eng::Image>()) {
        img->sprite = eng::Resources::LoadSprite("Img/skillicon/play_icon_prop_" + std::to_string(n == 0 ? 4 : n));
        eng::DOFade(img, 0, kIconFade)->SetDelay(kIconFadeDelay)->SetEase(eng::Ease::OutSine);
    }
    if (auto* rect = icon->GetComponent<eng::RectTransform>()) rect->sizeDelta = {112, 110};
    icon->SetLocalScale(0);
    eng::Sequence* pop = eng::Tweens::NewSequence();
    pop->Append(eng::DOScale(icon, 1.5f, kIconStep)->SetEase(eng::Ease::OutSine));
    pop->Append(eng::DOScale(icon, 1, kIconStep)->SetEase(eng::Ease::InSine));
    pop->AppendInterval(kIconHold);
    pop->Append(eng::DOScale(icon, 0.8f, kIconStep)->SetEase(eng::Ease::OutSine));
    pop->Append(eng::DOScale(icon, 2, kIconStep)->SetEase(eng::Ease::InSine));
    // Removed by its own timer, as nothing waits for the icon. It may outlast the 3 seconds of
    // booster 1 or 0, but its image has faded out by 1.8.
    eng::Destroy(icon, kIconLife);
}

void GameUI::Skill1() {
    BeginPresentation(1);
    StartCoroutine(Skill1Routine());
}

void GameUI::Skill2() {
    BeginPresentation(2);
    Node* fx = SkillEffect(fx_prop2_Bubble3);
    const Node* bar = DownBgObj.get();
    // The effect is a child of the bar's parent, so the bar's local position can serve directly as
    // the target.
    FlyThenHit(
        fx, (bar ? bar->localPosition() : Vec3{}) + kThirdSlotOffset,
        [] { if (BubbleSpawner* board = BubbleSpawner::Instance.get()) board->useSkill2(); },
        [self = Ref<GameUI>(this), fx = Ref<Node>(fx)] {
            // Done before the HUD test, so the effect is removed even if the HUD has gone
            // meanwhile.
            if (Node* n = fx.get()) eng::Destroy(n, kHitLinger);
            if (!self) return;
            // Must come before NextSkill: the next presentation sets the flag again, and clearing
            // it afterwards would allow shots during that one.
            self->bUseSkill = false;
            self->NextSkill(2);
        });
}

void GameUI::Skill3() {
    BeginPresentation(3);
    Node* fx = SkillEffect(fx_prop3_addBubble);
    const Node* bar = DownBgObj.get();
    FlyThenHit(fx, bar ? bar->localPosition() : Vec3{}, [] {}, [self = Ref<GameUI>(this), fx = Ref<Node>(fx)] {
        if (!self) return;
        self->bUseSkill = false;
        LevelManager& level = LevelManager::Instance();
        // The moves are added only when the hit animation has ended, and before LoadBubbleCount so
        // that the counter shows the new number: 25 becomes 35.
        level.iBubbleCount += kAddBubbleMoves;
        level.iBubbleUseCount = 0;
        self->LoadBubbleCount(true);
        if (Node* n = fx.get()) eng::Destroy(n, kHitLinger);
        self->NextSkill(3);
    });
}

void GameUI::Skill4() {
    BeginPresentation(0);
    StartCoroutine(Skill4Routine());
}

eng::Routine GameUI::Skill1Routine() {
    const Ref<Node> fx(SkillEffect(fx_prop1_MaxLine));
    // Booster 1 works from the start of its presentation; the wait below only holds back shots and
    // the next booster.
    if (BubbleSpawner* board = BubbleSpawner::Instance.get()) board->useSkill1();
    co_await eng::WaitForSeconds(kEffectLife);
    if (Node* n = fx.get()) eng::Destroy(n);
    bUseSkill = false;
    NextSkill(1);
}

eng::Routine GameUI::Skill4Routine() {
    const Ref<Node> fx(SkillEffect(fx_prop1_MaxLine));
    co_await eng::WaitForSeconds(kEffectLife);
    if (Node* n = fx.get()) eng::Destroy(n);
    // The barrel is charged after the effect, and a result of 0 means none is switched on.
    // NextSkill is not called because booster 0 is last in kPresentOrder.
    if (const int barrel = SkillBarrel(skilliRand, BarrelOn)) ChargeBarrel(barrel);
    bUseSkill = false;
}

// ---- HUD buttons --------------------------------------------------------------------------------

void GameUI::LoadSkill() {
    Node* father = SkillFather.get();
    // Returning here leaves LSelectSkillObj empty, which ResSkillCount allows for. Each full run
    // adds three new buttons under SkillFather.
    if (!father || !eng::Resources::HasTemplate(SkillObj)) return;
    for (std::size_t k = 0; k < LSelectSkillObj.size(); ++k) {
        Node* button = eng::Resources::Instantiate(SkillObj, father);
        button->SetActive(true);
        LSelectSkillObj[k] = button;
    }
    for (int k = 1; k <= 3; ++k)
        if (auto* view = LSelectSkillObj[static_cast<std::size_t>(k - 1)]->GetComponent<SkillView>()) view->LoadSkillType(k);
}

void GameUI::ResSkillCount(int i) {
    auto reload = [this](int k) {
        Node* button = LSelectSkillObj[static_cast<std::size_t>(k - 1)].get();
        if (auto* view = button ? button->GetComponent<SkillView>() : nullptr) view->LoadSkillType(k);
    };
    if (i == 100) {
        for (int k = 1; k <= 3; ++k) reload(k);
        return;
    }
    // Booster numbers 4 to 6 fold onto buttons 1 to 3, so 5 reloads button 2. Anything still
    // outside 1 to 3, such as 0 or 7, is ignored.
    if (i > 3) i -= 3;
    if (i >= 1 && i <= 3) reload(i);
}

void GameUI::ConnectSkills() {
    // The HUD is looked up at each call, so the hook follows whichever instance is current and
    // answers false when there is none.
    ReadyBubble::hooks.BoosterPlacing = [] {
        const GameUI* ui = instance.get();
        return ui && ui->bUseSkill;
    };
}
