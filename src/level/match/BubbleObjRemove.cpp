/*
 * Takes one bubble off the board, from the decision whether it goes at all to its score, sound and
 * closing effect. RemoveBubble does the immediate half: it deals with chain and lock, sets
 * isRemove, moves the node to the board's RemoveParent layer and empties its cell. The coroutine
 * remove then plays the timed half and picks one ending by kind and by the flags that say what
 * removed the bubble. RemoveController::Update holds back the fall of cut-off bubbles until that
 * layer has no children, so a node left there blocks the fall.
 */
#include <algorithm>

#include "data/DataManager.h"
#include "engine/Engine.h"
#include "engine/Physics2D.h"
#include "level/board/BubbleObj.h"
#include "level/board/BubbleSpawner.h"
#include "level/flow/LevelManager.h"
#include "level/match/RemoveController.h"

using eng::Node;
using eng::Vec3;
using Hooks = RemoveController::Hooks;

namespace {

constexpr float kRemoveZ = -10;
constexpr int kMaxShownScore = 9999;
constexpr float kLockBreakTime = 1.0f;
constexpr float kLaserFlashTime = 0.2f;
constexpr float kDyeSourceTime = 0.3f;
constexpr float kSpiderLeaveTime = 0.333f;
constexpr float kCoverPopLead = 0.02f;  // a bubble's own covers pop just before it vanishes

// Scale zero makes the node invisible but keeps it alive, so the hooks and effects that are handed
// the node afterwards still have one to work with.
void Hide(Node* n) { n->SetLocalScale(0); }

// Kinds that leave with a sound and an effect of their own.
struct OwnEnding {
    int type;
    const char* sound;  // none when null
    const char* fx;
    float length;
};
constexpr OwnEnding kOwnEndings[] = {
    {kAirType, "b_air", BubbleObj::fx_kongqi_remove, 0.5f},
    {kStoneType, "b_stone", BubbleObj::fx_shitou_remove, 0.933f},
    {kSpikeType, nullptr, BubbleObj::fx_tieci, 0.93f},
    {kHangingPointType, "b_guadian", BubbleObj::fx_guadian_remove, 1.0f},
    {kIceBlockType, "b_ice", BubbleObj::fx_bing_remove, 0.867f},
    {kMagicElfType, nullptr, BubbleObj::fx_mfjl_remove, 3.0f},
};

}  // namespace

// Up to the point where isRemove is set, the call may still end with the bubble in place, so cell
// and layer are not touched before it. For a bubble that does not fall, the cell is emptied in
// this call even when delaytime is long: the support search then sees a gap while the node is
// still on show.
void BubbleObj::RemoveBubble(bool isFallBubble, float delaytime, bool bskill, bool bboss3Kill) {
    if (isRemove) return;
    BubbleSpawner* board = BubbleSpawner::Instance.get();
    const Hooks& hooks = RemoveController::CurrentHooks();

    if (mBubbleData.key == "HBoss") {
        // Until the level is won the boss body only takes direct hits and stays.
        if (!RemoveController::LevelWon()) {
            // A hit takes 5 from the boss and shows 5 as its score; without bskill the call
            // changes nothing. isRemove stays false, so the next hit counts as well.
            if (bskill) {
                Hooks::Call(hooks.CutHp, 5);
                SwitchAniMax(board ? board->Bossobj.get() : nullptr, "hit", true);
                Hooks::Call(hooks.ShowScore, 5, node(), false, true, 0.1f, false);
            }
            return;
        }
        RemoveController::PlaySound("sfx_snails_scared");
    }
    // The pair -1, -1 means the bubble has no board cell. It must leave here, because the code
    // below uses row and col to look up the square and to index BubbleArray.
    if (mBubbleData.row == -1 && mBubbleData.col == -1) {
        eng::Destroy(node());
        return;
    }
    if (isTianChong && !isFallBubble) Hooks::Call(hooks.playTianChong, node(), iTianChongIndex);

    // With a chain on, a plain removal costs the chain and returns before isRemove is set, so the
    // bubble keeps its cell and a later call can take it. FindSuo relies on this to strip loose
    // chains without losing the bubbles.
    if (fx_lian_obj) {
        DestroyFx(fx_mofa_elf_selectObj);
        DestroyFx(fx_lian_obj);
        PlayFX(fx_suo_2_remove, kLockBreakTime, false);
        RemoveController::PlaySound("b_lock_destroy");
        // A plain group or neighbour removal only breaks the chain.
        const bool breaksThrough = isFallBubble || isRemoveByJian || isRemoveByTiechi || skillbing || skillhuo || skillbbb ||
                                   skillmu || skilldian || isRemoveBy2he || isRemoveBy3he || isRemoveBy4he ||
                                   isRemoveByShangdian || isRemoveByMuQiu || isRemoveByJingling || isRemoveByBing ||
                                   isRemoveByHuo || isRemoveByzhadan;
        if (!breaksThrough) return;
    }
    // The lock, unlike the chain, does not stop the removal. A chained bubble that stays has
    // returned already, with its lock untouched.
    if (fx_suo_obj) {
        DestroyFx(fx_suo_obj);
        PlayFX(fx_suo_1_remove, kLockBreakTime, false);
        DestroyFx(fx_mofa_elf_selectObj);
    }
    if (!isFallBubble) {
        if (fx_DianDian_obj) {
            DestroyFx(fx_DianDian_obj);
            diandian();
        }
        if (DownBubble_energy_glowObj) {
            DestroyFx(DownBubble_energy_glowObj);
            AddMofaball(iDownType);
        }
    }

    if (board) {
        const Vec3 anchor = board->GetSquare(mBubbleData.row, mBubbleData.col)->position();
        node()->SetPosition({anchor.x, anchor.y, kRemoveZ});
    }
    // Set before the neighbours are called, because they call back. An outer cell removes its
    // centre, the centre goes through its own neighbours and skips the first cell, which is
    // already marked. Set any later, the two would call each other without end.
    isRemove = true;
    // A multi-cell kind goes as a whole: its centre takes the outer cells, an outer cell its centre.
    if (board && CellInt(DataManager::Instance().dBubble, mBubbleData.key, "shape") == 2) {
        for (const GridPos& p : BubbleSpawner::GetAround(mBubbleData.row, mBubbleData.col)) {
            BubbleObj* b = board->BubbleAt(p);
            if (!b || b->isRemove) continue;
            if (mBubbleData.i == 0 || (b->mBubbleData.i == 0 && b->mBubbleData.key == mBubbleData.key))
                b->RemoveBubble(false, 0, false, true);
        }
    }

    if (Node* layer = board ? board->RemoveParent.get() : nullptr) node()->SetParent(layer);
    // A falling bubble ends here: the node is destroyed directly, with no score and no coroutine.
    if (isFallBubble) {
        for (eng::Ref<Node>* fx : {&fx_skillhuo, &fx_skilljiguang, &fx_skillmu, &fx_skilldian, &fx_skillbing,
                                   &fx_skilljingxiang, &fx_skill_3skill, &fx_skill_4skill})
            DestroyFx(*fx);
        eng::Destroy(node());
        return;
    }
    if (board) {
        // The cell is cleared only while it still holds this node, so a different node filed there
        // is not lost.
        eng::Ref<Node>& cell = board->BubbleArray[mBubbleData.row][mBubbleData.col];
        if (cell == node()) cell.reset();
    }
    if (auto* body = node()->GetComponent<eng::Rigidbody2D>()) eng::Destroy(body);
    StartCoroutine(remove(delaytime, bboss3Kill));
}

// The waits add up along the path: first the caller's delay, then the pauses of the effects the
// bubble carries, and in the elf and ordinary endings the ring delay d.
eng::Routine BubbleObj::remove(float time, bool bBoss3Remove) {
    // Ring 0 adds no wait and ring 3 adds 3 * 0.05 = 0.15 s, so a group vanishes outwards from the
    // shot.
    const float d = iRemoveIndex * RemoveController::ringDelay;
    co_await eng::WaitForSeconds(time);
    if (isRemoveByJingling) ReturnYaping();
    if (mBubbleData.key != "G") {
        if (const BubbleSpawner* board = BubbleSpawner::Instance.get()) {
            for (const GridPos& p : BubbleSpawner::GetAround(mBubbleData.row, mBubbleData.col)) {
                BubbleObj* b = board->BubbleAt(p);
                if (!b || b->isRemove) continue;
                b->PlayRemoveCloud();
                b->PlayRemoveGanran();
            }
        }
    }
    if (mBubbleData.key == "RS") {
        Ranse("");
        co_await eng::WaitForSeconds(kDyeSourceTime);
    }
    // Started without co_await, so it counts down beside this routine. For ring 3 the covers pop
    // after 0.13 s and the bubble goes after 0.15 s, if no effect pause comes between.
    StartCoroutine(PlayRemoveGround(d - kCoverPopLead));
    Hooks::Call(RemoveController::CurrentHooks().SaveKillBubble);

    DestroyFx(fx_skillhuo);
    if (fx_skilljiguang) {
        if (Node* first = node()->Child(0))
            if (Node* flash = first->Child(0)) flash->SetActive(true);
        co_await eng::WaitForSeconds(kLaserFlashTime);
        DestroyFx(fx_skilljiguang);
    }
    for (eng::Ref<Node>* fx : {&fx_skillmu, &fx_skilldian, &fx_skillbing, &fx_skilljingxiang, &fx_skill_3skill, &fx_skill_4skill})
        DestroyFx(*fx);

    // Must run before the power branch below, which returns without destroying the node and leaves
    // that to the effect started here.
    checkSkill();

    const int m = RemoveController::ScoreMultiplier();
    const bool powerScore = isRemoveByShangdian || isRemoveByMuQiu || isRemoveByBing || isRemoveByHuo || isRemoveBy3he || isRemoveBy4he;
    // At combo 6 the multiplier is 2, so a power removal gives 500 and a plain one 20.
    const int s = (powerScore ? 250 : 10) * m;

    if (isRemoveBy3he) {
        PlayFX(fx_3skill_ball, skill3heTime, false);
        co_await eng::WaitForSeconds(skill3heTime);
    }
    if (fx_zhizhu_obj) {
        SwitchZhiZhu(fx_zhizhu_obj.get(), "remove");
        co_await eng::WaitForSeconds(kSpiderLeaveTime);
    }
    if (isRemoveBy4he) {
        co_await eng::WaitForSeconds(1);
        Hide(node());
        PlayFX(fx_4skill_ball, skill4heTime, false);
        co_await eng::WaitForSeconds(skill4heTime);
    }

    const Hooks& hooks = RemoveController::CurrentHooks();
    const KindClass kind = Class();
    if (IsBarrelPower(kind) || skillhuo || skillmu || skilldian || skillbing) {
        // The power's own effect, started by checkSkill, ends the bubble.
        AddScore(250 * m);
        co_return;
    }
    if (IsElf(kind)) {
        AddScore(s);
        co_await eng::WaitForSeconds(d);
        Hide(node());
        // Each cell of an elf scores, but only the one with i 0 sends out the flying bubble, so a
        // figure of several cells releases one.
        if (mBubbleData.i == 0) {
            Hooks::Call(hooks.CreateFlyBubbleObj, node(), kind);
            FXELFIN(kind == KindClass::BigElf);
        }
        eng::Destroy(node());
        co_return;
    }
    // These endings start without the ring wait. The two excluded removals skip the table, so even
    // a stone then takes the ordinary ending below.
    if (!isRemoveByHuo && !isRemoveByBing) {
        for (const OwnEnding& own : kOwnEndings) {
            if (own.type != mType) continue;
            if (own.sound) RemoveController::PlaySound(own.sound, 300, false);
            // The magic elf's effect would hide it half a second in, but the effect takes the node before that.
            if (mType != kMagicElfType) Hide(node());
            AddScore(s);
            PlayFX(own.fx, own.length, true);
            co_return;
        }
    }

    if (bBoss3Remove) CheckBoosCutHp(2);
    const int score = mType == kBombType ? 250 * m : s;
    co_await eng::WaitForSeconds(d);
    Hide(node());
    AddScore(score);
    if (kind == KindClass::MinusThree) Hooks::Call(hooks.UseBushu, node());
    if (kind == KindClass::PlusThree) Hooks::Call(hooks.AddBushu, node());
    // A delayed removal goes quietly unless a power asked for the show.
    if (time != 0 && !isRemoveByShangdian && !isRemoveByMuQiu && !isRemoveByJingling && !isRemoveByzhadan) {
        eng::Destroy(node());
        co_return;
    }
    if (isRemoveByMuQiu) {
        if (!isRemoveByDBHUO && !isRemoveByShangdian) RemoveController::PlaySound("b_boom", 10);
        PlayFX(fx_muqiu_remove, 0.733f, true);
    } else {
        // Rings follow each other every 50 ms. The gap of 10 ms lets each ring sound, where the
        // default of 300 ms would swallow most of them.
        if (isRemoveByTiechi)
            RemoveController::PlaySound("b_spikey");
        else if (!isRemoveByJingling && !isRemoveByDBHUO && !isRemoveByShangdian)
            RemoveController::PlaySound("b_boom", 10);
        PlayFX(fx_pop, 0.6f, true);
    }
}

eng::Routine BubbleObj::PlayRemoveGround(float time) {
    co_await eng::WaitForSeconds(time);
    PlayRemoveCloud();
    PlayRemoveGanran();
}

void BubbleObj::AddScore(std::int32_t score) {
    // The flat 100 replaces the computed score, but only after a score of zero or less has been
    // turned away. The scores passed in this file peak at 250 * 3 = 750, well under the cap.
    if (score <= 0 || !isAddScore) return;
    if (bwin100fen) score = 100;
    // Boss levels count only the hits on the boss.
    if (LevelManager::Instance().bBossHuang) return;
    Hooks::Call(RemoveController::CurrentHooks().ShowScore, std::min(score, kMaxShownScore), node(), false, true, 0.1f, false);
}

void BubbleObj::fx_mofa_elf_selectFunc() { AttachFx(fx_mofa_elf_selectObj, fx_mofa_elf_select, 3); }
