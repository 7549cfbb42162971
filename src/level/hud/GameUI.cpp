/*
 * Drives the level's display: the moves counter, the score with its star bar, the boss's health,
 * the combo view and the end window. Level loading and the match code reach it through hook slots
 * that are filled in Awake and Start. Points meet in AddScore, which updates the total, mirrors it
 * into LevelManager and moves the star bar. Effects are built from templates, and where one is
 * missing the counting still goes on without the picture. Screens that may be absent are called
 * through hooks that are tested first.
 */
#include "level/hud/GameUI.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "data/Captions.h"
#include "data/DataManager.h"
#include "data/Util.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/Render.h"
#include "engine/Resources.h"
#include "engine/Tween.h"
#include "engine/UIControls.h"
#include "level/board/BubbleObj.h"
#include "level/board/BubbleSpawner.h"
#include "level/flow/LevelManager.h"
#include "level/flow/PassLevel.h"
#include "level/match/RemoveController.h"

using eng::Node;
using eng::Ref;
using eng::Vec3;

namespace {

constexpr int kLowMoves = 5;
constexpr int kScoreOrder = 40;         // floating numbers over the board and its effects
constexpr float kScoreDepth = -11;      // in front of the bubbles
constexpr float kBarrelScoreY = -3.75f;  // a barrel's points show above the barrels
constexpr float kScoreLife = 3;
constexpr float kComboSlide = 500;      // the combo view waits this far left of its place
constexpr float kComboHold = 1;
constexpr float kFlyStarScale = 1.5f;   // the star effect's 150 at 100 units
constexpr float kStarLightTime = 0.6f;
constexpr float kBossRewardDelay = 2;
constexpr float kFlowerSceneDelay = 2.5f;
// Each roll reads its own row of the reward table, "1" to "5".
constexpr int kBossRewardRolls = 5;
const eng::Color kComboTint = eng::Color::RGB8(142, 142, 142, 255);
const eng::Color kWinTint{0.5f, 0.5f, 0.5f, 1};

void Sound(const char* key) { RemoveController::PlaySound(key); }

// 12345 -> "12,345".
std::string Thousands(long value) {
    const std::string digits = std::to_string(std::labs(value));
    std::string out = value < 0 ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever the digits still to come are a multiple of three: for 12345
        // that is at i = 2, with 3 digits left. The test on i keeps 123 from starting with one.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

// Answers null when the parent or the template is missing, so callers must check the result before
// using it.
Node* NewFx(const char* path, Node* parent) {
    return parent && eng::Resources::HasTemplate(path) ? eng::Resources::Instantiate(path, parent) : nullptr;
}

// The node that rides with the game camera, where floating numbers go.
Node* CameraView() {
    eng::Camera* cam = eng::Camera::main.get();
    if (!cam) return nullptr;
    Node* view = cam->node()->Find("View");
    return view ? view : cam->node();
}

void SetShown(const Ref<Node>& n, bool shown) {
    if (Node* node = n.get()) node->SetActive(shown);
}

}  // namespace

std::string GameUI::Caption(const std::string& id, const std::string& param) { return captions::English(id, param); }

// ---- Lifecycle ------------------------------------------------------------------------------

void GameUI::Awake() {
    instance = this;
    WireHooks();
}

// Level loading and the window framework reach the HUD through their slots.
void GameUI::WireHooks() {
    LevelManager::Hooks& level = LevelManager::Instance().hooks;
    // The slots look the HUD up when they are called instead of holding one, so they do nothing
    // while no HUD is registered and reach the new one after a scene change.
    level.CheckBossLevel = [] { if (GameUI* ui = instance.get()) ui->CheckBossLevel(); };
    level.ShowGoalIcon = [](bool bfly) { if (GameUI* ui = instance.get()) ui->ShowGoalIcon(bfly); };
    level.InitStarData = [] { if (GameUI* ui = instance.get()) ui->InitStarData(); };
}

void GameUI::Start() {
    instance = this;
    LevelManager& level = LevelManager::Instance();
    level.RBubbleSum = 0;
    LoadBubbleCount(false);
    const bool dare = LevelManager::IsDareLevel(level.iNowSelectLevelIndex);
    SetShown(scoreBarBg, !dare);
    SetShown(scoreGroup, !level.bBossHuang);
    SetShown(bossBar, level.bBossHuang);

    if (eng::Image* bar = scoreBar.get()) bar->fillAmount = 0;
    // A dare run carries its score from level to level; other levels start at 0. last_Score gets
    // the same value, so the first count-up starts from the number on show.
    iSkillCountText = last_Score = dare ? DataManager::Instance().iDareScore : 0;
    level.iNowScore = iSkillCountText;
    InitStarData();
    for (const Ref<Node>& mark : starMarks) SetShown(mark, false);
    if (eng::Text* text = scoreText.get()) text->text = Thousands(iSkillCountText);
    SetShown(comboView, false);
    Music(false);

    RemoveController* rc = RemoveController::Instance.get();
    // The remaining slots belong to the match controller, so without one there is nothing left to
    // wire.
    if (!rc) return;
    RemoveController::Hooks& h = rc->hooks;
    const Ref<GameUI> self(this);
    h.BubbleCombo = [self](int combo) { if (self) self->BubbleCombo(combo); };
    h.ShowGameText = [self](int type, Vec3 pos, int score) { if (self) self->ShowGameText(type, pos, score); };
    h.ShowScore = [self](int score, Node* obj, bool isMuTong, bool bShow, float dtime, bool bPos) {
        if (self) self->ShowScore(score, obj, isMuTong, bShow, dtime, bPos);
    };
    h.CutHp = [self](int hp) { if (self) self->CutHp(hp); };
}

// ---- Moves -------------------------------------------------------------------------------------

void GameUI::LoadBubbleCount(bool binit) {
    LevelManager& level = LevelManager::Instance();
    if (level.iBubbleCount < 0) level.iBubbleCount = 0;
    ShowBubbleCountText();
    Node* counter = bubbleCountText ? bubbleCountText->node() : nullptr;
    const bool low = level.iBubbleCount <= kLowMoves;
    // Acts only when the counter crosses the limit, so the endless pulse is not restarted on every
    // shot. Going from 6 to 5 turns it red and pulsing; going from 5 to 8 stops that and makes it
    // white again, without the punch. With binit set, going from 8 to 11 gives the punch.
    if (counter && low != bLowMoves) {
        eng::Tweens::Kill(counter);
        // A killed tween leaves the scale wherever it stood, so it is put back to 1 before
        // anything new starts from it.
        counter->SetLocalScale(1);
        bubbleCountText->color = low ? eng::Color::RGB8(255, 90, 70) : eng::Color::White();
        if (low) eng::DOScale(counter, 1.15f, 0.35f)->SetEase(eng::Ease::InOutSine)->SetLoops(-1, eng::LoopType::Yoyo);
    } else if (counter && binit && !low) {
        eng::Tweens::Kill(counter);
        counter->SetLocalScale(1);
        eng::DOPunchScale(counter, {0.25f, 0.25f, 0}, 0.25f, 6, 0.5f);
    }
    bLowMoves = low;
    // The bonus shots of a won level empty the counter; it goes.
    SetShown(bubbleCount, !(PassLevel::bWin && level.iBubbleCount <= 0));
}

void GameUI::ShowBubbleCountText() {
    if (eng::Text* text = bubbleCountText.get()) text->text = std::to_string(std::max(LevelManager::Instance().iBubbleCount, 0));
}

void GameUI::CreateNowBuyBubble() {
    // Its only answer is the buy-moves window: without one it would be a dead control.
    if (nowBuyBubble || (hooks.BuyMovesOffered && !hooks.BuyMovesOffered())) return;
    Node* button = NewFx(kNowBuyBubble, buyBubbleSlot.get());
    if (!button) return;
    if (auto* press = button->GetComponentInChildren<eng::Button>(true))
        press->onClick = [self = Ref<GameUI>(this)] { if (self) self->ClickBuyBubble(); };
    button->SetLocalScale(0);
    eng::DOScale(button, 1, 0.3f)->SetEase(eng::Ease::OutBack);
    nowBuyBubble = button;
}

void GameUI::KillNowBuyBubble() {
    if (Node* button = nowBuyBubble.get()) eng::Destroy(button);
    // The empty reference is what lets CreateNowBuyBubble make the button again.
    nowBuyBubble.reset();
}

void GameUI::ShowBuyTip() {
    Node* tip = buyTip.get();
    if (!tip) return;
    // Fills the caption only when the template brought no text of its own.
    if (eng::Text* text = buyTipText.get(); text && text->text.empty()) text->text = Caption("BubbleBuyTipText");
    eng::Tweens::Kill(tip);
    tip->SetActive(true);
    tip->SetLocalScale(0);
    eng::Sequence* show = eng::Tweens::NewSequence();
    show->Append(eng::DOScale(tip, 1, 0.25f)->SetEase(eng::Ease::OutBack));
    show->AppendInterval(2.5f);
    show->Append(eng::DOScale(tip, 0, 0.2f));
    show->AppendCallback([t = Ref<Node>(tip)] { if (t) t->SetActive(false); });
}

void GameUI::ClickBuyBubble() {
    if (hooks.OpenNowBuyBubble) hooks.OpenNowBuyBubble();
}

void GameUI::ClickPause() {
    // The pause opens only while BubbleSpawner::IsWait is set; at other times the click is
    // dropped.
    if (BubbleSpawner::IsWait && hooks.OpenPause) hooks.OpenPause();
}

// ---- Boss and goal ---------------------------------------------------------------------------------

void GameUI::CheckBossLevel() {
    iBossHp = 100;
    // The mark is saved as soon as the level is checked, not when it is won, so leaving this level
    // still uses up the easy boss. Its 10 points of health fill a tenth of the bar, as the bar is
    // always measured against 100.
    if (DataManager::GetUserDataI("DB_FirstInHuangchong1") == 0) {
        // The first boss ever is an easy one.
        DataManager::SaveUserDate("DB_FirstInHuangchong1", 1);
        iBossHp = 10;
    }
    if (eng::Image* fill = bossBarFill.get()) fill->fillAmount = iBossHp / 100.f;
    SetShown(bossBar, true);
    SetShown(scoreGroup, false);
}

void GameUI::CutHp(int iHp) {
    iBossHp -= iHp;
    // Health may drop below zero, so only the bar is held at 0. With 10 left, a hit of 4 shows
    // 0.06 and plays the hit sound; a further hit of 7 leaves -3 and wins the level.
    if (eng::Image* fill = bossBarFill.get()) fill->fillAmount = std::max(iBossHp, 0) / 100.f;
    if (iBossHp > 0) {
        Sound("sfx_snails_hit");
        return;
    }
    // The flag goes up before FlyOver, so whatever that starts already sees the level as won.
    PassLevel::bWin = true;
    if (PassLevel* pass = PassLevel::instance.get()) pass->FlyOver();
}

void GameUI::ShowGoalIcon(bool bfly) {
    // A boss level's goal is the boss's health, which its bar shows.
    const bool boss = LevelManager::Instance().bBossHuang;
    SetShown(mubiaoiCon1, !bfly && !boss);
    SetShown(mubiaoiCon2, bfly && !boss);
}

void GameUI::BossReward() { StartCoroutine(BossRewardRoutine()); }

eng::Routine GameUI::BossRewardRoutine() {
    co_await eng::WaitForSeconds(kBossRewardDelay);
    const ConfigTable& table = DataManager::Instance().dDataHua6;
    std::string prizes;
    for (int i = 1; i <= kBossRewardRolls; ++i) {
        const std::string row = std::to_string(i);
        // The roll runs from 1 to 100 and pays nothing at or below the row's number: with 30 in
        // the table, rolls of 31 to 100 win a prize.
        if (eng::Random::Range(1, 101) <= RequireInt(table, row, "inumber")) continue;
        std::vector<std::string> entries;
        const std::string& all = RequireCell(table, row, "sReward");
        // Splits the cell at each 'F': "1|5F2|3" becomes "1|5" and "2|3". An empty cell still
        // yields one empty entry, so the random pick has something to index; picking an empty
        // entry ends in the ContentError below.
        for (std::size_t from = 0, to; from <= all.size(); from = to + 1) {
            to = std::min(all.find('F', from), all.size());
            entries.push_back(all.substr(from, to - from));
        }
        const std::string& entry = entries[static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(entries.size())))];
        const std::size_t bar = entry.find('|');
        int kind = 0, count = 0;
        if (bar == std::string::npos || !ParseInt(entry.substr(0, bar), kind) || !ParseInt(entry.substr(bar + 1), count))
            throw ContentError("Data/hua6", "row \"" + row + "\": \"" + entry + "\" is not kind|count");
        if (hooks.addRewardAll) hooks.addRewardAll(kind, count);
        prizes += (prizes.empty() ? "" : "  ") + std::to_string(kind) + " x" + std::to_string(count);
    }
    LevelManager::Instance().RecordOutcome(true);
    ShowLevelEnd(true);
    // ShowLevelEnd has put the score line into Detail, so the prizes can only be written after it.
    if (Node* end = levelEnd_.get())
        if (Node* detail = end->FindDeep("Detail"))
            if (auto* text = detail->GetComponent<eng::Text>()) text->text = prizes;
    co_await eng::WaitForSeconds(kFlowerSceneDelay);
    if (hooks.GoToFlowerScene) hooks.GoToFlowerScene();
}

// ---- Score ----------------------------------------------------------------------------------------

void GameUI::InitStarData() {
    const LevelManager& level = LevelManager::Instance();
    iStar1 = static_cast<float>(level.star1);
    iStar2 = static_cast<float>(level.star2);
    iStar3 = static_cast<float>(level.star3);
}

void GameUI::AddScore(int iScore) {
    const int from = last_Score;
    iSkillCountText += iScore;
    LevelManager::Instance().iNowScore = iSkillCountText;
    if (eng::Text* text = scoreText.get()) {
        Node* n = text->node();
        // Two targets have to be stopped: the node carries the size pulse and the text carries the
        // running count. A count left alive would go on writing its older total over the new one.
        eng::Tweens::Kill(n);
        eng::Tweens::Kill(text);
        n->SetLocalScale(1);
        eng::Sequence* pulse = eng::Tweens::NewSequence();
        pulse->Append(eng::DOScale(n, 1.5f, 0.2f));
        pulse->Append(eng::DOScale(n, 1, 0.1f));
        // The running value is shared by both tween callbacks and has to outlive this call. From
        // 1200 with 300 added, the text runs from 1200 to 1500 in 0.2 s.
        auto shown = std::make_shared<float>(static_cast<float>(from));
        eng::Tweens::To([shown] { return *shown; },
                        [shown, t = Ref<eng::Text>(text)](float v) {
                            *shown = v;
                            if (t) t->text = Thousands(std::lround(v));
                        },
                        static_cast<float>(iSkillCountText), 0.2f)
            ->SetEase(eng::Ease::Linear)
            ->SetTarget(text);
    }
    // Set to the full total at once, so points that arrive during a count-up start from the real
    // score and not from the number half way.
    last_Score = iSkillCountText;
    UpdateProgressBar();
}

// Gives each digit's horizontal offset for a score of one to four digits. 480 stands at full
// spread, while 500 and above get tighter offsets and a scale of 0.6. The default case has four
// places, so kMaxShownScore must not grow past four digits.
GameUI::DigitLayout GameUI::ScoreDigits(int score) {
    switch (std::to_string(std::clamp(score, 0, kMaxShownScore)).size()) {
        case 1: return {{0}};
        case 2: return {{-0.079f, 0.15f}};
        case 3:
            if (score >= 500) return {{-0.136f, 0, 0.114f}, 0.6f};
            return {{-0.266f, 0, 0.244f}};
        default: return {{-0.428f, -0.145f, 0.15f, 0.452f}};
    }
}

void GameUI::ShowScore(int iScore, Node* obj, bool isMuTong, bool bShow, float dtime, bool bPos) {
    iScore = std::min(iScore, kMaxShownScore);
    // On a boss level the cell is read now, because the bubble may be gone when the delayed
    // routine gets its turn. The routine comes back here with bShow false, which takes the path
    // below and ends the detour.
    if (LevelManager::Instance().bBossHuang && bShow) {
        const BubbleObj* bubble = obj ? obj->GetComponent<BubbleObj>() : nullptr;
        const int row = bubble ? bubble->mBubbleData.row : -1;
        const int col = bubble ? bubble->mBubbleData.col : -1;
        StartCoroutine(BossScore(iScore, row, col, isMuTong, dtime, bPos));
        return;
    }
    // The points are added before the checks, so they count even when there is no bubble or camera
    // to show them at.
    AddScore(iScore);
    Node* view = CameraView();
    if (!obj || !view) return;

    Node* group = Node::Create("ScoreObj", view);
    // The last fade ends at 0.69 + 1 = 1.69 s at the latest, well inside this lifetime.
    eng::Destroy(group, kScoreLife);
    Vec3 at = view->InverseTransformPoint(obj->position());
    at.z = kScoreDepth;
    if (isMuTong) at.y = kBarrelScoreY;
    if (bPos) {
        const float d = eng::Random::Range(20, 50) / 100.f;
        // One sign serves both axes, so the number moves diagonally, up and right or down and
        // left, by 0.2 to 0.49. This keeps numbers from the same spot apart.
        const float sign = eng::Random::Range(1, 100) > 50 ? 1.f : -1.f;
        at.x += sign * d;
        at.y += sign * d;
    }
    group->SetLocalPosition(at);

    const std::string digits = std::to_string(std::max(iScore, 0));
    const DigitLayout layout = ScoreDigits(iScore);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        Node* digit = Node::Create(std::string("game_score_") + digits[i], group);
        digit->SetLocalPosition({layout.offsets[i], 0, 0});
        digit->SetLocalScale(layout.scale);
        auto* sr = digit->AddComponent<eng::SpriteRenderer>();
        sr->sprite = eng::Resources::LoadSprite(std::string("Img/combo/game_score_") + digits[i]);
        sr->sortingOrder = kScoreOrder;
        // Matches the pop below: a barrel's number appears after 0.05 s and fades from 0.39,
        // others after 0.35 and from 0.69, so both are up for 0.34 s before they fade.
        eng::DOFade(sr, 0, 1)->SetDelay(isMuTong ? 0.39f : 0.69f);
    }
    group->SetLocalScale(0);
    eng::Sequence* pop = eng::Tweens::NewSequence();
    pop->AppendInterval(isMuTong ? 0.05f : 0.35f);
    pop->Append(eng::DOScale(group, {0.5f, 2, 1}, 0.08f));
    pop->Append(eng::DOScale(group, {1.2f, 0.9f, 1}, 0.05f));
    pop->Append(eng::DOScale(group, 1, 0.03f));
    eng::DOLocalMoveY(group, at.y + 0.5f, 1)->SetDelay(0.15f);
}

// A boss level shows its points on the boss, at most one showing per 300 ms;
// a score that comes too soon waits for the next free slot.
eng::Routine GameUI::BossScore(int iScore, int row, int col, bool isMuTong, float dtime, bool bPos) {
    // The first pass waits the caller's delay. Each retry waits 0.3 s and switches the random
    // offset on, so scores that queued up do not land on the same spot.
    for (float wait = dtime;; wait = 0.3f, bPos = true) {
        // Once the level is won the wait drops to 0, but the gap test below still has to be
        // passed.
        co_await eng::WaitForSeconds(PassLevel::bWin ? 0 : wait);
        const int t = Util::GetNowTime_FF();
        int t0 = DataManager::GetUserDataI("DB_ShowScoreLastTime");
        // A stored 0 means that no time has been kept yet. The current time is stored, the gap
        // comes out as 0, and this score goes round once more.
        if (t0 == 0) {
            DataManager::SaveUserDate("DB_ShowScoreLastTime", t);
            t0 = t;
        }
        // Unsigned: a clock that passed the hour shows at once.
        if (static_cast<unsigned>(t - t0) >= static_cast<unsigned>(kBossScoreGapMs)) {
            DataManager::SaveUserDate("DB_ShowScoreLastTime", t);
            break;
        }
    }
    const BubbleSpawner* board = BubbleSpawner::Instance.get();
    if (!board || !BubbleSpawner::IsValidPos(row, col)) co_return;
    // The points are shown and added at the neighbouring boss bubble whose i is 0; the cell that
    // was hit only serves to find it.
    for (const GridPos& p : BubbleSpawner::GetAround(row, col)) {
        const BubbleObj* b = board->BubbleAt(p);
        if (b && b->mBubbleData.key == "HBoss" && b->mBubbleData.i == 0) ShowScore(iScore, b->node(), isMuTong, false, 0.1f, bPos);
    }
}

void GameUI::ShowGameText(int iType, Vec3 pos, int score) {
    if (Node* shown = NewFx(kGameText, textLayer.get())) {
        shown->SetActive(true);
        if (auto* text = shown->GetComponent<eng::Text>()) {
            text->text = Caption("KillBubble" + std::to_string(iType), score == 0 ? "" : std::to_string(score));
            eng::DOFade(text, 0, 0.4f)->SetDelay(1.0f);
        }
        shown->SetLocalPosition(pos);
        shown->SetLocalScale(0);
        eng::Sequence* show = eng::Tweens::NewSequence();
        show->Append(eng::DOScale(shown, 1.15f, 0.18f)->SetEase(eng::Ease::OutBack));
        show->Append(eng::DOScale(shown, 1, 0.1f));
        // Joined to the second scaling, so the rise starts at 0.18 s and ends at 1.48, just before
        // the node is destroyed at 1.5. The fade is over by 1.4.
        show->Join(eng::DOLocalMoveY(shown, pos.y + 60, 1.3f));
        eng::Destroy(shown, 1.5f);
    }
    // Stands outside the template check, so the bonus counts even when no text can be shown.
    if (score != 0) AddScore(score);
}

void GameUI::Music(bool combo) {
    const auto& play = combo ? hooks.BG_Combo : hooks.BG_play;
    if (play) play();
}

void GameUI::BubbleCombo(int iCombo) {
    if (iCombo >= 5) {
        iNoComboCount = 0;
        iLastCombo = iCombo;
        Music(true);
        // Only the step to exactly 5 gets the sound and the praise; longer combos just renew the
        // view and the number.
        if (iCombo == 5) {
            RemoveController::PlaySound("combo3");
            ShowGameText(2, {0, 0, 0}, 0);
        }
        if (Node* view = comboView.get()) {
            eng::Tweens::Kill(view);
            view->SetActive(true);
            const Vec3 rest = view->localPosition();
            // The start is taken from the stored comboViewX, not from the present x, because an
            // earlier slide may have been cut off half way. Only y and z come from the view
            // itself.
            view->SetLocalPosition({comboViewX - kComboSlide, rest.y, rest.z});
            eng::Sequence* slide = eng::Tweens::NewSequence();
            slide->Append(eng::DOLocalMoveX(view, comboViewX, 0.25f)->SetEase(eng::Ease::OutBack));
            slide->AppendInterval(kComboHold);
            slide->Append(eng::DOLocalMoveX(view, comboViewX - kComboSlide, 0.25f)->SetEase(eng::Ease::InSine));
            slide->AppendCallback([v = Ref<Node>(view)] { if (v) v->SetActive(false); });
        }
        // The backdrop stays for the whole combo, so it is made only when none is showing.
        if (!comboEffect) {
            comboEffect = NewFx(kComboBg, CameraView());
            if (eng::SpriteRenderer* back = background.get()) eng::DOColor(back, kComboTint, 0.1f);
        }
        ShowComboNumber(iCombo);
        return;
    }
    if (iCombo <= 0)
        iNoComboCount += 1;
    else
        iNoComboCount = 0;
    // A combo below 5 brings the normal music back on every call, and the block after it removes
    // the backdrop and its tint if they are up.
    Music(false);
    if (Node* fx = comboEffect.get()) {
        eng::Destroy(fx);
        comboEffect.reset();
        if (eng::SpriteRenderer* back = background.get()) eng::DOColor(back, eng::Color::White(), 0.05f);
    }
}

void GameUI::ShowComboNumber(int iCombo) {
    const int shown = std::min(iCombo, 99);
    // 7 splits into 0 and 7 and shows only the second digit; 42 shows both; anything above 99
    // shows as 99.
    const int values[2] = {shown / 10, shown % 10};
    for (int i = 0; i < 2; ++i) {
        eng::Image* digit = comboDigits[i].get();
        if (!digit) continue;
        // One digit below 10, else tens and units.
        const bool used = i == 1 || shown >= 10;
        digit->node()->SetActive(used);
        if (!used) continue;
        digit->sprite = eng::Resources::LoadSprite("Img/combo/game_num_combo_" + std::to_string(values[i]));
        digit->SetNativeSize();
    }
}

void GameUI::WinCombo() {
    // A combo backdrop that is already up serves for the win too, and keeps its own tint.
    if (comboEffect) return;
    comboEffect = NewFx(kComboBg, CameraView());
    if (eng::SpriteRenderer* back = background.get()) eng::DOColor(back, kWinTint, 0.1f);
}

// Maps a score to the bar's fill and a star count, with the star marks at 0.48, 0.8 and 1. The
// thresholds are first raised so that none lies below the one before it. With 100, 200 and 400, a
// score of 150 is half way through the second stretch: (0.5 * 32 + 48) / 100 = 0.64 and one star.
GameUI::BarState GameUI::StarBar(float s, float t1, float t2, float t3) {
    const float a = std::max(t1, 0.f), b = std::max(t2, a), c = std::max(t3, b);
    // An empty stretch counts as crossed as soon as it is reached.
    auto part = [](float x, float span) { return span > 0 ? x / span : 1.f; };
    if (s > c) return {1, 3};
    if (s > b) return {(part(s - b, c - b) * 20 + 80) / 100, 2};
    if (s > a) return {(part(s - a, b - a) * 32 + 48) / 100, 1};
    return {part(s, a) * 48 / 100, 0};
}

void GameUI::UpdateProgressBar() {
    const BarState bar = StarBar(static_cast<float>(iSkillCountText), iStar1, iStar2, iStar3);
    if (eng::Image* fill = scoreBar.get()) fill->fillAmount = bar.fill;
    LevelManager& level = LevelManager::Instance();
    // Taking the larger value means the star count does not drop if the bar falls back.
    level.iNowStar = std::max(level.iNowStar, bar.stars);
    // The calls must go upwards: FlyStar ignores any star up to the highest one sent, so calling
    // for 3 first would swallow 1 and 2. A single big score can send all three.
    if (bar.fill >= 0.48f) FlyStar(1);
    if (bar.fill >= 0.8f) FlyStar(2);
    if (bar.fill >= 1) {
        FlyStar(3);
        // A score exactly on the third threshold fills the bar but comes back from StarBar with
        // two stars, so the third is set here.
        level.iNowStar = 3;
    }
}

void GameUI::FlyStar(int k) {
    if (iNowStar >= k) return;
    // Marked as sent before the flight starts, because more points may arrive while the star is
    // still in the air.
    iNowStar = k;
    Node* mark = starMarks[static_cast<std::size_t>(k - 1)].get();
    Node* layer = textLayer.get();
    // Used both at the end of the flight and at once when no star can be made, so the mark still
    // lights up. The reference is checked again because the mark may be gone by then.
    auto arrive = [m = Ref<Node>(mark)] {
        if (Node* at = m.get()) {
            if (Node* light = NewFx(kStarLight, at)) eng::Destroy(light, kStarLightTime);
            at->SetActive(true);
        }
        Sound("ui_star");
    };
    Node* star = mark ? NewFx(kFlyStar, layer) : nullptr;
    if (!star) {
        arrive();
        return;
    }
    const Vec3 start{0, -500, 0};
    const Vec3 aside{start.x + 20, start.y - 20, 0};
    // The layer is certain to exist here, as NewFx gives no star without a parent.
    const Vec3 end = layer->InverseTransformPoint(mark->position());
    star->SetLocalPosition(start);
    star->SetLocalScale(kFlyStarScale);
    eng::Sequence* pulse = eng::Tweens::NewSequence();
    pulse->Append(eng::DOScale(star, 2, 0.4f));
    pulse->Append(eng::DOScale(star, kFlyStarScale, 0.3f));
    pulse->Append(eng::DOScale(star, 2, 0.2f));
    // The curve bows out by a ninth of the way to the mark.
    const Vec3 bend = BubbleSpawner::GetCenterPost(aside, end, 4.5f, true);
    // The flight takes 0.8 s aside and 0.7 s to the mark, 1.5 in all; the pulse is over after 0.9.
    // Only the flight removes the star.
    eng::Sequence* flight = eng::Tweens::NewSequence();
    flight->Append(eng::DOLocalMove(star, aside, 0.8f)->SetEase(eng::Ease::OutSine));
    flight->Append(eng::DOLocalPath(star, {bend, end}, 0.7f, eng::PathType::CatmullRom, eng::PathMode::Planar)
                       ->SetEase(eng::Ease::InSine));
    flight->AppendCallback([arrive, s = Ref<Node>(star)] {
        if (s) eng::Destroy(s.get());
        arrive();
    });
}

// ---- End of level -----------------------------------------------------------------------------

void GameUI::ShowLevelEnd(bool win) {
    // The first result stands: a later call, even with the other outcome, changes nothing in the
    // open window.
    if (levelEnd_) return;
    Node* end = NewFx(kLevelEnd, windowLayer.get());
    if (!end) return;
    levelEnd_ = end;
    const LevelManager& level = LevelManager::Instance();
    // Children are found by name and skipped when absent, so a template may leave any of them out.
    auto fill = [end](const char* name, const std::string& text) {
        if (Node* n = end->FindDeep(name))
            if (auto* t = n->GetComponent<eng::Text>()) t->text = text;
    };
    fill("Title", win ? Caption("WinUITitle") : Caption("LoseLevelText1"));
    if (Node* n = end->FindDeep("Level"); n && level.bBossHuang && hooks.SetStyledCaption)
        hooks.SetStyledCaption("蝗虫关卡", n->GetComponent<eng::RichText>());
    else
        fill("Level", Caption("WinUILevelLevelTitle", std::to_string(level.iNowSelectLevelIndex)));
    fill("Detail", win ? Caption("WinUILevelScoreText") + " " + Thousands(level.iNowScore) : Caption("LoseUILevelFailedText"));
    fill("Label", win ? Caption("WinUINext") : Caption("LoseUILevelRestartText"));
    for (int k = 1; k <= 3; ++k)
        if (Node* star = end->FindDeep("Star" + std::to_string(k))) star->SetActive(win && level.iNowStar >= k);
    if (Node* n = end->FindDeep("Button"))
        if (auto* press = n->GetComponent<eng::Button>())
            press->onClick = [win] {
                // A won map level goes on to the next one; anything else is played again.
                LevelManager& lm = LevelManager::Instance();
                // At iMaxLevelID the index stays put, so winning the last level loads that level
                // again. The scene is loaded after the index changes, because the new scene reads
                // it.
                if (win && lm.iNowSelectLevelIndex < LevelManager::iMaxLevelID) lm.iNowSelectLevelIndex += 1;
                eng::SceneManager::LoadScene("GameScene");
            };
    end->SetLocalScale(0);
    eng::DOScale(end, 1, 0.35f)->SetEase(eng::Ease::OutBack);
}
