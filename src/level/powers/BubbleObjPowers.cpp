/*
 * Carries out what a removed bubble sets off. checkSkill reads the bubble's kind and marks and
 * picks a single power, a pair or a wide sweep, which then starts the ordinary removal of each
 * bubble it strikes. One boss rule is shared by the cells of an effect, so that it counts at most
 * one boss hit. The effect usually ends the bubble, which is only hidden until then because timed
 * steps may still run on it. The remaining methods show elf and boss figures, pass boss damage to
 * the hooks and change a bubble into another of its family.
 */
#include <algorithm>
#include <functional>
#include <vector>

#include "data/DataManager.h"
#include "data/UserManager.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/Render.h"
#include "engine/Resources.h"
#include "engine/SkeletonAnimation.h"
#include "engine/Tween.h"
#include "level/board/BubbleObj.h"
#include "level/board/BubbleSpawner.h"
#include "level/flow/LevelManager.h"
#include "level/board/MapMoveSpawner.h"
#include "level/match/RemoveController.h"

using eng::Node;
using eng::Vec3;

// What a removed bubble sets off: its power and the boss. The boss ones stand
// empty until that work fills them; the removal already calls each one where
// it belongs.

namespace {

// A power's sound and the effect that ends its bubble; the effect's length is
// also how long the view stays on it.
struct Power {
    const char* sound;
    const char* fx;
    float length;
    // Called on the bubble that owns the power, so one entry serves both for a power alone and for
    // half of a pair.
    void (BubbleObj::*area)();
};
const Power kFire{"b_fire", BubbleObj::fx_fire_remove, 1.52f, &BubbleObj::RemoveHuo};
const Power kLightning{"b_lightning", BubbleObj::fx_zap_remove, 0.733f, &BubbleObj::RemoveShandian};
const Power kIce{"b_bingshuang", BubbleObj::fx_ice_remove, 1.44f, &BubbleObj::RemoveBing};
const Power kWood{"b_wood", BubbleObj::fx_wood_remove, 1.2f, &BubbleObj::RemoveMu};
const Power kLaser{"sfx_laser", BubbleObj::fx_fire_removejiguang, 1.16f, &BubbleObj::RemoveBongbongbong};
const Power kBomb{"item_boom", BubbleObj::fx_bomb_remove, 0.6f, &BubbleObj::RemoveZhadan};

constexpr float kRing1Delay = 0.5f, kRing2Delay = 0.7f;
constexpr float kRowDelay = 0.5f;
constexpr float kIceDelay = 0.7f;
constexpr float kWoodStep = 0.2f;
constexpr int kWoodReach = 5;
constexpr float kLaserDelay = 0.2f;
constexpr float kBombDelay = 0.5f;
constexpr int kPowerScore = 250;

constexpr int kSweepReach = 3;        // three marks: rows either side
constexpr int kLowerBoardReach = 11;  // four marks: rows above the power's own
constexpr float kSweepDelay = 0.5f;
constexpr float kSweep3View = 2.1f, kSweep4View = 2.5f;
constexpr float kSweep3Length = 1.6f;
constexpr float kSweep4Length = 7.0f;
constexpr float kSweep4BgLead = 1.06f, kSweep4BgLength = 3.0f;

constexpr float kShakeTime = 0.3f;
constexpr Vec3 kShakeAmount{0.1f, 0.3f, 0};
constexpr int kShakeVibrato = 55;

constexpr float kElfPartingTime = 1.5f;
constexpr float kFxZ = -20;
constexpr float kFxDestroyLead = 0.04f;  // where an effect is missing, its bubble goes when the effect would have taken it

// Odd rows hold one bubble fewer than even rows, so a row strike must ask for the width of its own
// row.
int Columns(int row) { return row % 2 ? BubbleSpawner::cols - 1 : BubbleSpawner::cols; }

std::vector<GridPos> Row(int row, int columns) {
    std::vector<GridPos> cells;
    for (int c = 0; c < columns; ++c) cells.push_back({row, c});
    return cells;
}

// The bubble in a cell, unless there is none or it is already going.
BubbleObj* Target(GridPos p) {
    const BubbleSpawner* board = BubbleSpawner::Instance.get();
    BubbleObj* b = board ? board->BubbleAt(p) : nullptr;
    return b && !b->isRemove ? b : nullptr;
}

// An effect hits only the first boss body it meets.
class BossRule {
public:
    bool operator()(const BubbleObj& b) {
        if (b.mBubbleData.key != "HBoss" || hit_) return false;
        hit_ = true;
        return true;
    }

private:
    // An effect makes one BossRule and passes it by reference through all its cells. A new one for
    // each ring would let a single effect hit the boss twice.
    bool hit_ = false;
};

// The flag goes up before RemoveBubble, whose arguments do not say which power struck. bskill is
// true only for a boss body that counts as hit.
void Strike(BubbleObj& b, bool BubbleObj::*flag, float delay, bool bskill) {
    b.*flag = true;
    b.RemoveBubble(false, delay, bskill, true);
}

void StrikeAll(const std::vector<GridPos>& cells, bool BubbleObj::*flag, float delay, BossRule& boss) {
    // Target is asked anew for each cell, so a bubble that began to go through an earlier strike
    // in the same list is skipped.
    for (const GridPos& p : cells)
        if (BubbleObj* b = Target(p)) Strike(*b, flag, delay, boss(*b));
}

void KeepViewOn(float seconds) {
    if (MapMoveSpawner* view = MapMoveSpawner::Instance.get()) view->delayTime = seconds;
}

void Hide(Node* n) {
    if (n) n->SetLocalScale(0);
}

// An effect whose look is not in the game is skipped; a bubble it would have
// taken still goes, so that the removal layer empties.
void PlayPowerFx(BubbleObj& b, const char* fx, float length, bool isRemove) {
    if (eng::Resources::HasTemplate(fx))
        b.PlayFX(fx, length, isRemove);
    else if (isRemove)
        eng::Destroy(b.node(), kFxDestroyLead);
}

// The callback is taken by value and lives in the coroutine's frame during the wait. Whatever it
// captures by pointer must outlive that wait.
eng::Routine After(float seconds, std::function<void()> then) {
    co_await eng::WaitForSeconds(seconds);
    then();
}

void Report(const char* task) { UserManager::Instance().SetPassTask(task, 1); }

void PlayFigure(eng::Ref<Node> obj, const std::string& AniName, bool bboss) {
    if (!obj) return;
    // In a boss level only calls made with bboss get through, so the big elf's shake does not
    // start there.
    if (!bboss && LevelManager::Instance().bBossHuang) return;
    auto* sk = obj->GetComponentInChildren<eng::SkeletonAnimation>(true);
    if (!sk) return;
    sk->Initialize();
    // The boss's idle loops and needs no successor, so it returns before Complete is set. Other
    // animations play once, and in a boss level "hit" leads back to "idle" through the callback
    // below.
    if (LevelManager::Instance().bBossHuang && AniName == "idle") {
        sk->SetAnimation(0, AniName, true);
        return;
    }
    eng::TrackEntry* entry = sk->SetAnimation(0, AniName, false);
    if (!entry) return;
    // A big elf shakes for as long as it lives; the boss goes back to idling.
    const bool boss = LevelManager::Instance().bBossHuang;
    entry->Complete = [obj, boss](eng::TrackEntry&) {
        if (boss)
            PlayFigure(obj, "idle", true);
        else
            PlayFigure(obj, "elf_shake", false);
    };
}

}  // namespace

// powers
void BubbleObj::checkSkill() {
    const KindClass kind = Class();
    const int marks = skillhuo + skillmu + skilldian + skillbing;
    const Power* single = nullptr;
    // skillzhadan is looked at before the marks. With no marks the kind alone picks the power.
    // With one mark, kind and mark must agree; otherwise single stays null and the bubble falls
    // through to the Destroy at the end.
    if (skillzhadan) {
        if (kind == KindClass::Bomb) single = &kBomb;
    } else if (marks == 0) {
        switch (kind) {
            case KindClass::Fire: single = &kFire; break;
            case KindClass::Lightning: single = &kLightning; break;
            case KindClass::Ice: single = &kIce; break;
            case KindClass::Wood: single = &kWood; break;
            case KindClass::Laser: single = &kLaser; break;
            default: break;
        }
    } else if (marks == 1) {
        if (skillhuo && kind == KindClass::Fire) single = &kFire;
        if (skilldian && kind == KindClass::Lightning) single = &kLightning;
        if (skillbing && kind == KindClass::Ice) single = &kIce;
        if (skillmu && kind == KindClass::Wood) single = &kWood;
    }

    if (single) {
        KeepViewOn(single->length);
        // The laser's bubble is hidden and its effect started before the neighbours are struck;
        // the other powers strike first.
        if (single == &kLaser) {
            Hide(node());
            PlayPowerFx(*this, single->fx, single->length, true);
            (this->*single->area)();
        } else {
            (this->*single->area)();
            Hide(node());
            PlayPowerFx(*this, single->fx, single->length, true);
        }
        return;
    }
    if (marks == 2) {
        Report("Gang2Skill");
        const Power* first = nullptr;
        const Power* second = nullptr;
        if (skillhuo && skillbing) {
            // The ice mark adds nothing to fire.
            KeepViewOn(kFire.length);
            RemoveHuo();
            Hide(node());
            PlayPowerFx(*this, kFire.fx, kFire.length, true);
            return;
        }
        if (skillhuo && skillmu) first = &kFire, second = &kWood;
        if (skillhuo && skilldian) first = &kFire, second = &kLightning;
        if (skillmu && skilldian) first = &kLightning, second = &kWood;
        if (skilldian && skillbing) first = &kIce, second = &kLightning;
        if (skillmu && skillbing) first = &kIce, second = &kWood;
        // Of the six possible pairs, fire with ice has returned, and each of the other five
        // matches exactly one line above, so both pointers are set. Fire with wood holds the view
        // for 1.52 + 1.2 = 2.72 seconds.
        KeepViewOn(first->length + second->length);
        scaleFX();
        (this->*first->area)();
        // isRemove is false because the coroutine runs on this bubble and the second area starts
        // from its cell. Only the second effect may end it.
        PlayPowerFx(*this, first->fx, first->length, false);
        StartCoroutine(After(first->length, [this, second] {
            (this->*second->area)();
            PlayPowerFx(*this, second->fx, second->length, true);
        }));
        return;
    }
    if (marks >= 3) {
        const int r0 = mBubbleData.row, c0 = mBubbleData.col;
        BossRule boss;
        // Two, three and four marks all report this task; four marks report Gang4Skill as well.
        Report("Gang2Skill");
        if (marks == 3) {
            RemoveController::PlaySound("skill_super_1", 300, true);
            KeepViewOn(kSweep3View);
            Hide(node());
            PlayPowerFx(*this, fx_3skill_bg, skill3hebgTime, false);
            PlayPowerFx(*this, fx_3skill_remove, kSweep3Length, true);
            // The own row comes first, then the rows below, then those above, cut off at the
            // board's edges. From row 1 the order is 1, 2, 3, 4, 0.
            std::vector<int> sweep;
            for (int r = r0; r <= r0 + kSweepReach && r < BubbleSpawner::rows; ++r) sweep.push_back(r);
            for (int r = r0 - 1; r >= r0 - kSweepReach && r >= 0; --r) sweep.push_back(r);
            for (int r : sweep) StrikeAll(Row(r, Columns(r)), &BubbleObj::isRemoveBy3he, kSweepDelay, boss);
            return;
        }
        Report("Gang4Skill");
        UserManager::Instance().SetPassTask1("Skill4", 1);
        RemoveController::PlaySound("skill_super_2", 300, true);
        KeepViewOn(kSweep4View);
        Hide(node());
        PlayPowerFx(*this, fx_4skill_remove, kSweep4Length, true);
        BubbleSpawner* board = BubbleSpawner::Instance.get();
        if (!board) return;
        // The background starts from the board owner: this bubble is gone by then.
        const float z = board->GetSquare(r0, c0)->position().z;
        board->StartCoroutine(After(kSweep4BgLead, [board, z] {
            if (!eng::Resources::HasTemplate(fx_4skill_bg)) return;
            Node* bg = eng::Resources::Instantiate(fx_4skill_bg, board->FXParent.get());
            if (!bg) return;
            const Node* h = board->skill4BubbleParent.get();
            bg->SetPosition({0, h ? h->position().y : 0, z});
            eng::Destroy(bg, kSweep4BgLength);
        }));

        // From the lowest bubble up, so that the rows clear in a wave from the bottom.
        const Node* lowest = nullptr;
        // R stays -1 when no other bubble is found, and the wave below then does not run. Lowest
        // is judged by the node's height, not by its row number.
        int R = -1;
        if (Node* balls = board->BallParent.get()) {
            for (int i = 0; i < balls->ChildCount(); ++i) {
                Node* n = balls->Child(i);
                const BubbleObj* b = n->GetComponent<BubbleObj>();
                if (!b || (b->mBubbleData.row == r0 && b->mBubbleData.col == c0)) continue;
                if (!lowest || n->position().y < lowest->position().y) lowest = n, R = b->mBubbleData.row;
            }
        }
        // t numbers the rows from the bottom and becomes each bubble's iRemoveIndex. With r0 at 20
        // and the lowest bubble in row 24, rows 24 down to 9 get 1 to 16. With r0 under 11 the
        // wave ends at row 0.
        int t = 1;
        for (int r = R; r >= 0 && r >= r0 - kLowerBoardReach; --r, ++t) {
            for (const GridPos& p : Row(r, BubbleSpawner::cols)) {
                BubbleObj* b = Target(p);
                if (!b) continue;
                b->iRemoveIndex = t;
                Strike(*b, &BubbleObj::isRemoveBy4he, kSweepDelay, boss(*b));
            }
        }
        return;
    }
    // A power the removal leaves to its own effect, but whose mark does not fit its kind.
    if (IsBarrelPower(kind) || marks > 0) eng::Destroy(node());
}

void BubbleObj::RemoveHuo() {
    RemoveController::PlaySound(kFire.sound);
    const int r0 = mBubbleData.row, c0 = mBubbleData.col;
    const std::vector<GridPos> ring1 = BubbleSpawner::GetAround(r0, c0);
    std::vector<GridPos> ring2;
    // The second ring is worked out before anything is struck, so the first ring's removals cannot
    // change it. Without a board it stays empty.
    if (const BubbleSpawner* board = BubbleSpawner::Instance.get()) board->GetAnimAllList(ring2, ring1, r0, c0);
    BossRule boss;
    StrikeAll(ring1, &BubbleObj::isRemoveByHuo, kRing1Delay, boss);
    StrikeAll(ring2, &BubbleObj::isRemoveByHuo, kRing2Delay, boss);
}

void BubbleObj::RemoveShandian() {
    RemoveController::PlaySound(kLightning.sound);
    BossRule boss;
    StrikeAll(Row(mBubbleData.row, Columns(mBubbleData.row)), &BubbleObj::isRemoveByShangdian, kRowDelay, boss);
}

void BubbleObj::RemoveBing() {
    RemoveController::PlaySound(kIce.sound);
    BossRule boss;
    // The group that set the ice off goes its own way.
    for (const GridPos& p : BubbleSpawner::GetAround(mBubbleData.row, mBubbleData.col))
        if (BubbleObj* b = Target(p); b && !b->isReadyRemove) Strike(*b, &BubbleObj::isRemoveByBing, kIceDelay, boss(*b));
}

// Strikes upward through at most five rows, two cells at odd steps and one at even steps, because
// alternate rows are offset. From row 6, column 3 it takes (5,2) and (5,3), then (4,3), then (3,2)
// and (3,3). From an odd row the pairs are c0 and c0 + 1.
void BubbleObj::RemoveMu() {
    RemoveController::PlaySound(kWood.sound);
    bmuBoss5 = true;
    const int r0 = mBubbleData.row, c0 = mBubbleData.col;
    for (int j = 1; j <= kWoodReach && r0 - j >= 0; ++j) {
        const int r = r0 - j;
        std::vector<GridPos> cells;
        if (j % 2 == 0)
            cells = {{r, c0}};
        else if (r0 % 2)
            cells = {{r, c0}, {r, c0 + 1}};
        else
            cells = {{r, c0 - 1}, {r, c0}};
        for (const GridPos& p : cells) {
            // At the left edge c0 - 1 is -1, which this test drops. The delay grows by 0.2 seconds
            // a step, so the fifth row goes after 1 second.
            if (!BubbleSpawner::IsValidPos(p.row, p.col)) continue;
            if (BubbleObj* b = Target(p)) RemoveBoss5mu(b->node(), j * kWoodStep);
        }
    }
    if (RemoveController* rc = RemoveController::Instance.get()) rc->isFallBubbleCheck = true;
}

// bmuBoss5 does here what a BossRule does elsewhere. RemoveMu raises it, the first boss body
// lowers it, and further boss cells of the same strike are removed without counting as a hit.
void BubbleObj::RemoveBoss5mu(Node* obj, float fdelay) {
    BubbleObj* b = obj ? obj->GetComponent<BubbleObj>() : nullptr;
    if (!b || b->isRemove) return;
    const bool hit = b->mBubbleData.key == "HBoss" && bmuBoss5;
    if (hit) bmuBoss5 = false;
    Strike(*b, &BubbleObj::isRemoveByMuQiu, fdelay, hit);
}

void BubbleObj::RemoveBongbongbong() {
    RemoveController::PlaySound(kLaser.sound);
    if (eng::Camera* cam = eng::Camera::main.get()) eng::DOShakePosition(cam->node(), kShakeTime, kShakeAmount, kShakeVibrato);
    // The laser takes no part in the boss rule.
    for (const GridPos& p : BubbleSpawner::GetAround(mBubbleData.row, mBubbleData.col))
        if (BubbleObj* b = Target(p)) Strike(*b, &BubbleObj::isRemoveBybbb, kLaserDelay, false);
}

void BubbleObj::RemoveZhadan() {
    RemoveController::PlaySound(kBomb.sound);
    const int r0 = mBubbleData.row, c0 = mBubbleData.col;
    std::vector<GridPos> area = BubbleSpawner::GetAround(r0, c0);
    // The input is a copy because the same vector receives the result; adding to a vector while
    // walking it can invalidate the walk.
    if (const BubbleSpawner* board = BubbleSpawner::Instance.get()) board->GetAnimAllList(area, std::vector<GridPos>(area), r0, c0);
    const int score = kPowerScore * RemoveController::ScoreMultiplier();
    BossRule boss;
    for (const GridPos& p : area) {
        BubbleObj* b = Target(p);
        if (!b) continue;
        b->isRemoveByzhadan = true;
        // isAddScore is forced on for this one call and then put back. A bubble that Feedback
        // silenced in a big group still earns the bomb's points, 500 at a multiplier of 2, and
        // stays silenced afterwards.
        const bool keep = b->isAddScore;
        b->isAddScore = true;
        b->AddScore(score);
        b->isAddScore = keep;
        b->RemoveBubble(false, kBombDelay, boss(*b), true);
    }
}

// Shrinks the bubble and its mark effects to nothing but keeps the node, because a two-mark power
// still has to run its second half on it. Hide passes over effects that are not set.
void BubbleObj::scaleFX() {
    Hide(node());
    for (eng::Ref<Node>* fx : {&fx_skillhuo, &fx_skillmu, &fx_skilldian, &fx_skillbing, &fx_skilljiguang}) Hide(fx->get());
}

// The elf piece or the boss figure a bubble's kind shows.
void BubbleObj::ShowElfCenter(const BUBBLEDATA& data) {
    const ConfigTable& kinds = DataManager::Instance().dBubble;
    if (!kinds.Has(data.key)) return;
    // Gives null when the template is missing or yields no node, which the cases below accept.
    // With ownPlace the piece keeps its own rotation; otherwise it takes the bubble's.
    auto make = [this](const char* tpl, Vec3 local, bool ownPlace) -> Node* {
        if (!eng::Resources::HasTemplate(tpl)) return nullptr;
        Node* fx = eng::Resources::Instantiate(tpl, node());
        if (!fx) return nullptr;
        if (!ownPlace) fx->SetEulerAngles(node()->eulerAngles());
        fx->SetLocalPosition(local);
        return fx;
    };
    switch (CellInt(kinds, data.key, "belf")) {
        case 1: fx_elfinObj = make(fx_elfin, {0, 0, -10}, true); break;
        case 2:
            fx_bigElfObj = make(fx_bigElf, {0, -0.2f, 0}, false);
            SwitchAniMax(fx_bigElfObj.get(), "elf_shake", false);
            break;
        case 3: {
            Node* boss = make(fx_BossHuangChong, {-0.071f, -0.491f, 0}, false);
            make(snail_bglight, {0, 0, 0}, false);
            // CheckBoosCutHp plays the hit animation on Bossobj, so the figure is registered with
            // the board. If none could be made, the earlier entry stays.
            if (BubbleSpawner* board = BubbleSpawner::Instance.get(); board && boss) board->Bossobj = boss;
            SwitchAniMax(boss, "idle", true);
            break;
        }
        default: break;
    }
}

void BubbleObj::SwitchAniMax(Node* obj, const std::string& AniName, bool bboss) { PlayFigure(obj, AniName, bboss); }

// The effect hangs above the bubble's own layer and is placed by the cell's square, so it does not
// go with the bubble's node. It is destroyed after 1.5 seconds.
void BubbleObj::FXELFIN(bool bBig) {
    const char* tpl = bBig ? fx_bigElf_remove : fx_elfin_remove;
    const BubbleSpawner* board = BubbleSpawner::Instance.get();
    Node* layer = node()->parent();
    if (!board || !eng::Resources::HasTemplate(tpl)) return;
    Node* fx = eng::Resources::Instantiate(tpl, layer ? layer->parent() : nullptr);
    if (!fx) return;
    const Vec3 anchor = board->GetSquare(mBubbleData.row, mBubbleData.col)->position();
    fx->SetPosition({anchor.x, anchor.y, kFxZ});
    eng::Destroy(fx, kElfPartingTime);
}

// boss
Node* BubbleObj::bGetBoss() const {
    const BubbleSpawner* board = BubbleSpawner::Instance.get();
    if (!board) return nullptr;
    for (const GridPos& p : BubbleSpawner::GetAround(mBubbleData.row, mBubbleData.col))
        if (BubbleObj* b = board->BubbleAt(p); b && b->mBubbleData.key == "HBoss") return b->node();
    return nullptr;
}

// Acts only when a boss body borders this bubble. The node bGetBoss finds is just the test; the
// animation plays on the board's Bossobj, and iNumber goes to both the CutHp and the ShowScore
// hook.
void BubbleObj::CheckBoosCutHp(std::int32_t iNumber) {
    // Once the boss is beaten, the bubbles cleared round it no longer hurt it.
    if (RemoveController::LevelWon() || !bGetBoss()) return;
    const RemoveController::Hooks& hooks = RemoveController::CurrentHooks();
    RemoveController::Hooks::Call(hooks.CutHp, iNumber);
    BubbleSpawner* board = BubbleSpawner::Instance.get();
    SwitchAniMax(board ? board->Bossobj.get() : nullptr, "hit", true);
    RemoveController::Hooks::Call(hooks.ShowScore, iNumber, node(), false, true, 0.1f, false);
}

// Colours are told by type, the other families by key. A key in none of them gives the empty list,
// which Boss3Change takes as no change. The lists are static, so the returned reference stays
// valid.
const std::vector<std::string>& BubbleObj::BossFamily(const std::string& key) {
    static const std::vector<std::string> colours = {"A", "B", "C", "D", "E"};
    static const std::vector<std::string> specials = {"F", "G", "H", "I", "J", "K"};
    static const std::vector<std::string> powers = {"O", "L", "M", "N"};
    static const std::vector<std::string> none;
    const int type = CellInt(DataManager::Instance().dBubble, key, "type");
    if (type >= 1 && type <= 5) return colours;
    for (const auto* family : {&specials, &powers})
        if (std::find(family->begin(), family->end(), key) != family->end()) return *family;
    return none;
}

void BubbleObj::Boss3Change() {
    const std::vector<std::string>& family = BossFamily(mBubbleData.key);
    if (family.size() < 2) return;
    std::string key;
    // Draws again until the key differs, so "L" becomes "O", "M" or "N". A family holding only
    // this key would loop for ever, hence the size test above. Range must exclude its upper bound,
    // or the index could pass the end.
    do {
        key = family[static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(family.size())))];
    } while (key == mBubbleData.key);
    ChangeTo(key, true);
}
