/*
 * Lays, breaks and spreads bubble covers, and runs the flights of webs, dust and energy balls. A
 * set effect handle marks a cover as present, so the removal methods test it before they play a
 * break effect and destroy it. Delayed steps hold eng::Ref handles and test them again on arrival,
 * because a bubble may be removed or start to fall in between. Dust and energy flights are
 * coroutines started on the scene's RemoveController; dust ends in DustHit, energy in the barrel's
 * AddScore.
 */
#include <array>
#include <string>
#include <vector>

#include "data/DataManager.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/SkeletonAnimation.h"
#include "engine/Tween.h"
#include "level/board/BubbleKind.h"
#include "level/board/BubbleObj.h"
#include "level/board/BubbleSpawner.h"
#include "level/match/RemoveController.h"
#include "level/powers/MuTong.h"

// The covers laid over a bubble and the kinds that act on their neighbours:
// clouds, webs and the spiders that spin them, dye, locks, doors, dust and the
// energy under-layer.

using eng::Node;
using eng::Ref;
using eng::Vec3;

namespace {

constexpr float kCloudPopTime = 0.876f;
constexpr float kCoverBreakTime = 1.0f;  // the web and the lock break, the dye splash
constexpr float kWebSpeed = 5;           // units a second of a spider's web in flight
constexpr float kDustFlightTime = 0.5f;
constexpr float kDustSettleTime = 2.0f;  // after the flyer, the fall runs whatever it hit
constexpr float kEnergyWait = 1.0f;
constexpr float kEnergyFlightTime = 1.0f;
constexpr float kEnergyLinger = 2.0f;  // the burst and the arrived ball with its trail
constexpr int kCurveSamples = 20;

// Accepts a null node, so results of Find or a Ref can be passed straight in; callers still have
// to test the returned skeleton.
eng::SkeletonAnimation* SkeletonOf(Node* n) { return n ? n->GetComponentInChildren<eng::SkeletonAnimation>(true) : nullptr; }

bool IsPlainColourKey(const std::string& key) { return key == "A" || key == "B" || key == "C" || key == "D" || key == "E"; }

// The six cells two steps from (r, c) that a dye reaches after its own ring.
std::array<GridPos, 6> SecondRing(int r, int c) {
    // Row parity shifts the side columns. From (4, 5) they are 3 and 6 in rows 3 and 5; from (3,
    // 5) they are 4 and 7 in rows 2 and 4. Cells may lie off the board, so the caller has to
    // filter them.
    const int lo = r % 2 == 0 ? -2 : -1, hi = r % 2 == 0 ? 1 : 2;
    return {{{r + 2, c}, {r - 2, c}, {r + 1, c + lo}, {r + 1, c + hi}, {r - 1, c + lo}, {r - 1, c + hi}}};
}

// A point off the straight line from p to the target centre, to one side by
// a fresh coin, so the dust's flight bows slightly.
Vec3 DustBend(Vec3 p) {
    // The flyer is a child of its target, so the target centre is the local origin and half of p
    // is the midpoint. The side step is a fifteenth of the half distance: from (3, 0) the bend is
    // (1.5, -0.1) or (1.5, 0.1).
    const Vec3 m{p.x / 2, p.y / 2, p.z};
    const Vec3 h{m.x - p.x, m.y - p.y, 0};
    const bool left = eng::Random::Range(0, 100) >= 50;
    return left ? Vec3{m.x - h.y / 15, m.y + h.x / 15, p.z} : Vec3{m.x + h.y / 15, m.y - h.x / 15, p.z};
}

// The barrel an energy ball of iDownType flies to (1, 2, 4, 5), 0 for none.
int EnergyBarrel(int iDownType) {
    // Barrel 3 takes no energy ball: type 2 goes to barrel 2, type 3 to barrel 4. The range test
    // also keeps the index inside the table.
    static constexpr int kBarrels[5] = {0, 1, 2, 4, 5};
    return iDownType >= 1 && iDownType <= 4 ? kBarrels[iDownType] : 0;
}

// Declared early because diandian and AddMofaball start these coroutines ahead of their
// definitions further down.
eng::Routine IEAddMofaball(Ref<Node> bubble, std::int32_t iDownType);
eng::Routine IEdiandian(Ref<Node> bubble, std::int32_t iDownType);

}  // namespace

// ---- Clouds and webs ------------------------------------------------------------------------

void BubbleObj::PlayRemoveCloud() {
    // The flag makes the pop happen once, since dye, dust and the fall can each ask for it on the
    // same bubble.
    if (!fx_cloud_obj || fxCloudIsRemove) return;
    DestroyFx(fx_cloud_obj);
    fxCloudIsRemove = true;
    if (Node* puff = eng::Resources::Instantiate(fx_cloud_remove, node())) {
        puff->SetLocalPosition({0, 0, -1});
        eng::Destroy(puff, kCloudPopTime);
    }
}

// A bubble with key "G" keeps its web whatever asks for the removal. The flag blocks a second
// break until AddTop lays a new web and clears it.
void BubbleObj::PlayRemoveGanran() {
    if (!fx_ganran_obj || fxganranIsRemove || mBubbleData.key == "G") return;
    PlayFX(fx_ganran_remove, kCoverBreakTime, false);
    DestroyFx(fx_ganran_obj);
    fxganranIsRemove = true;
    RemoveController::PlaySound("b_spider_web_destroy", 300);
}

void BubbleObj::AddTop() {
    if (fx_ganran_obj) return;
    fxganranIsRemove = false;
    AttachFx(fx_ganran_obj, fx_ganran, 0);
}

// ---- Spiders --------------------------------------------------------------------------------

void BubbleObj::SwitchZhiZhu(Node* obj, const std::string& AniName) {
    // Plays AniName once, then settles into a looping idle chosen by roll: 0 to 29 "static", 30 to
    // 59 "pose1", 60 to 99 "pose2". The callback holds a Ref because the spider may be gone before
    // the animation completes.
    eng::SkeletonAnimation* sk = SkeletonOf(obj);
    if (!sk) return;
    eng::TrackEntry* once = sk->SetAnimation(0, AniName, false);
    if (!once) return;
    Ref<eng::SkeletonAnimation> self(sk);
    once->Complete = [self](eng::TrackEntry&) {
        if (!self) return;
        const int r = eng::Random::Range(0, 100);
        self->SetAnimation(0, r < 30 ? "static" : r < 60 ? "pose1" : "pose2", true);
    };
}

void BubbleObj::PlayZhiZhuSi(Node* obj) {
    if (!obj) return;
    // The web hangs under the bubble's parent, not the bubble, so the shot does not depend on the
    // spider's own bubble staying alive.
    Node* web = eng::Resources::Instantiate(fx_zhizhu_play, node()->parent());
    if (!web) return;
    web->SetPosition(node()->position());
    const Vec3 to = obj->position();
    // Flight time grows with distance to keep the speed constant: 2.5 units take 0.5 seconds. The
    // end point is fixed at launch.
    const float t = Vec3::Distance(node()->position(), to) / kWebSpeed;
    Ref<Node> target(obj), shot(web);
    eng::DOMove(web, to, t)->OnComplete([target, shot] {
        if (shot) eng::Destroy(shot.get());
        BubbleObj* b = target ? target->GetComponent<BubbleObj>() : nullptr;
        // The web is laid only if the target is still on the board; the flying shot is destroyed
        // either way.
        if (!b || b->isRemove || b->isFall) return;
        RemoveController::PlaySound("b_spider_web_attach", 300);
        b->AddTop();
    });
}

// ---- Dye ------------------------------------------------------------------------------------

void BubbleObj::Ranse(const std::string& changeKey) {
    // Recolours this bubble at once and schedules the two rings around it. A key other than A to E
    // makes the board choose a random one; without a board the key is used as given and no
    // neighbour is dyed.
    BubbleSpawner* board = BubbleSpawner::Instance.get();
    const std::string key = IsPlainColourKey(changeKey) || !board ? changeKey : board->GetBubbleRandomKey();
    if (key.empty()) return;
    ChangeTo(key, false);
    DestroyFx(fx_ganran_dye_obj);  // a dyed pot is a plain bubble now
    if (!board) return;
    // Read after ChangeTo, so the splashes follow the type this bubble has now rather than the one
    // it had before.
    const int t = mType;
    const int row = mBubbleData.row, col = mBubbleData.col;
    // This lambda may capture by reference because it is called only within Ranse. The delayed
    // calls inside it run after Ranse has returned, so they copy the node handle, key and type.
    auto dye = [&](GridPos p, float splashAt, float changeAt) {
        BubbleObj* b = board->BubbleAt(p);
        if (!b || b == this || b->isRemove || b->mType > kLastColourType || KindInt(b->mBubbleData.key, "img") >= 6) return;
        Ref<Node> n(b->node());
        // The splash table is indexed by type minus one, so a type that is not a colour must not
        // reach it.
        if (IsColourType(t))
            eng::Tweens::DelayedCall(splashAt, [n, t] {
                if (BubbleObj* o = n ? n->GetComponent<BubbleObj>() : nullptr; o && !o->isRemove)
                    o->PlayFX(fx_ranse_ball[static_cast<std::size_t>(t - 1)], kCoverBreakTime, false);
            });
        // The colour changes under the running splash: in the first ring the splash covers 0.2 to
        // 1.2 seconds and the change comes at 0.7. A bubble that began to fall meanwhile keeps its
        // colour.
        eng::Tweens::DelayedCall(changeAt, [n, key] {
            BubbleObj* o = n ? n->GetComponent<BubbleObj>() : nullptr;
            if (!o || o->isRemove || o->isFall) return;
            o->PlayRemoveCloud();
            o->ChangeTo(key, false);
        });
    };
    for (const GridPos& p : BubbleSpawner::GetAround(row, col)) dye(p, 0.2f, 0.7f);
    for (const GridPos& p : SecondRing(row, col))
        if (BubbleSpawner::IsValidPos(p.row, p.col)) dye(p, 0.32f, 0.72f);
}

void BubbleObj::ReturnYaping() { DataManager::Instance().byaping = false; }

// ---- Locks and doors ------------------------------------------------------------------------

void BubbleObj::removesuo() {
    if (!fx_suo_obj) return;
    PlayFX(fx_suo_1_remove, kCoverBreakTime, false);
    DestroyFx(fx_suo_obj);
}

// Outside setup, bopen true always opens, while false toggles by bMenOpen. After SubDoor(true,
// true) the flag is false, so SubDoor(false, false) plays "open" and the next such call plays
// "close".
void BubbleObj::SubDoor(bool bopen, bool binit) {
    eng::SkeletonAnimation* sk = SkeletonOf(SubMenObj.get());
    if (!SubMenObj) return;
    // The first pose rests the other way round: "open_static" waits to open.
    const char* anim;
    if (binit) {
        anim = bopen ? "open_static" : "close_static";
        bMenOpen = !bopen;
    } else if (!bopen && bMenOpen) {
        anim = "close";
        bMenOpen = false;
    } else {
        anim = "open";
        bMenOpen = true;
    }
    // Queued behind the running animation instead of cutting it off. The flag has already changed,
    // so the door's state holds even without a skeleton.
    if (sk) sk->AddAnimation(0, anim, false);
}

// Acts only while bMenOpen is set; otherwise the door stays.
void BubbleObj::removemen() {
    if (!SubMenObj || !bMenOpen) return;
    bMenOpen = false;
    DestroyFx(SubMenObj);
}

// ---- Dust -----------------------------------------------------------------------------------

void BubbleObj::diandian() {
    // The dust bubble is on its way out, so the scene's controller runs the flyer.
    if (RemoveController* rc = RemoveController::Instance.get()) rc->StartCoroutine(IEdiandian(Ref<Node>(node()), iDownType));
}

// A lock or a door absorbs the hit and the bubble stays. A cloud does not: it pops and the bubble
// is removed in the same hit, followed by a fall check. A bubble already removed or falling
// ignores the dust.
void BubbleObj::DustHit() {
    if (isRemove || isFall) return;
    if (Node* impact = eng::Resources::Instantiate(fx_dost_remove, node())) {
        impact->SetLocalPosition({0, 0, -1});
        eng::Destroy(impact, 0.8f);
    }
    if (fx_cloud_obj) {
        PlayRemoveCloud();
    } else if (fx_suo_obj) {
        removesuo();
        return;
    } else if (SubMenObj) {
        removemen();
        return;
    }
    RemoveBubble(false, 0, false, true);
    if (RemoveController* rc = RemoveController::Instance.get()) rc->FallBubble(false);
}

// ---- Energy under-layer ---------------------------------------------------------------------

void BubbleObj::AddMofaball(std::int32_t type) {
    // The ball outlives its bubble, so the scene's controller runs its flight.
    if (RemoveController* rc = RemoveController::Instance.get()) rc->StartCoroutine(IEAddMofaball(Ref<Node>(node()), type));
}

namespace {

// What a dust bubble's flyer may hit: r is its roll 0..99; a bubble with an
// energy under-layer aims wider.
std::vector<BubbleObj*> DustTargets(std::int32_t iDownType, int r) {
    // Filters in two passes: first the bubbles dust may hit at all, then the group the roll
    // prefers. The class tests use ranges, so they depend on the declaration order of KindClass.
    const RemoveController::BallsInView view = RemoveController::Balls();
    std::vector<BubbleObj*> candidates, picked;
    for (BubbleObj* b : view.balls) {
        const KindClass k = b->Class();
        if (b->mBubbleData.row <= view.maxRow - RemoveController::coverReach || b->SubMenObj || b->mBubbleData.key == "H" || b->fx_lian_obj ||
            (k >= KindClass::Mirror && k <= KindClass::Shatters) || k == KindClass::MinusThree || k == KindClass::Dye)
            continue;
        candidates.push_back(b);
    }
    for (BubbleObj* b : candidates) {
        const KindClass k = b->Class();
        bool take;
        // Without an under-layer, rolls 0 to 50 prefer special bubbles and 51 to 99 plain or
        // changing ones. With one, low rolls take every candidate and high rolls take none, which
        // the fallback below turns into every candidate again.
        if (r <= 50 && iDownType != 0)
            take = true;
        else if (r <= 50)
            take = b->mBubbleData.key == "BBB" || IsBarrelPower(k) || k == KindClass::Fill || k == KindClass::SmallElf ||
                   k == KindClass::PlusThree || b->DownBubble_energy_glowObj || b->fx_suo_obj;
        else
            take = (k == KindClass::Plain || k == KindClass::ChangingColour) && iDownType == 0;
        if (take) picked.push_back(b);
    }
    // An empty preference falls back to all candidates, so the result is empty only when nothing
    // on view qualifies.
    return picked.empty() ? candidates : picked;
}

// The flyer gathers, then bows along its curve into the target's centre.
void SendDust(Node* flyer, Node* target) {
    // The flyer must already be a child of the target: the path is local and ends at zero, so it
    // still meets a target that moves.
    Ref<Node> fly(flyer), to(target);
    auto go = [fly, to] {
        if (!fly || !to) return;
        if (auto* s = SkeletonOf(fly.get())) s->SetAnimation(0, "fly", true);
        fly->SetLocalScale(1);
        const Vec3 p = fly->localPosition();
        eng::DOLocalPath(fly.get(), {DustBend(p), Vec3{0, 0, 0}}, kDustFlightTime, eng::PathType::CatmullRom, eng::PathMode::Planar,
                         kCurveSamples)
            ->SetEase(eng::Ease::InSine)
            ->OnComplete([fly, to] {
                if (fly) eng::Destroy(fly.get());
                if (BubbleObj* b = to ? to->GetComponent<BubbleObj>() : nullptr) b->DustHit();
            });
    };
    // The flight waits for the "add" animation to complete. If there is no skeleton or track, no
    // completion would come, so it starts at once.
    eng::SkeletonAnimation* sk = SkeletonOf(flyer);
    eng::TrackEntry* add = sk ? sk->SetAnimation(0, "add", false) : nullptr;
    if (add)
        add->Complete = [go](eng::TrackEntry&) { go(); };
    else
        go();
}

eng::Routine IEdiandian(Ref<Node> bubble, std::int32_t iDownType) {
    co_await eng::WaitForSeconds(0.01f);
    // The list holds raw pointers, so it must be picked and used without a co_await in between;
    // bubbles may be destroyed during a wait.
    const std::vector<BubbleObj*> selection = DustTargets(iDownType, eng::Random::Range(0, 100));
    if (!selection.empty() && bubble) {
        BubbleObj* target = selection[static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(selection.size())))];
        if (Node* flyer = eng::Resources::Instantiate(BubbleObj::fx_dost_fly, bubble.get())) {
            flyer->SetLocalPosition({0, 0, -1});
            // Reparented with its world position kept, so the flyer starts from the dust bubble
            // while its path is measured from the target.
            flyer->SetParent(target->node(), true);
            flyer->SetLocalScale(1);  // the dust bubble may already be shrinking away
            SendDust(flyer, target->node());
        }
    }
    co_await eng::WaitForSeconds(kDustSettleTime);
    // Reached even when no target was found or the dust bubble was already gone.
    if (RemoveController* rc = RemoveController::Instance.get()) rc->FallBubble(false);
}

// Shows a burst on the bubble, then after a pause sends a ball into the matching barrel. Types
// outside 1 to 4 get the burst but no ball.
eng::Routine IEAddMofaball(Ref<Node> bubble, std::int32_t iDownType) {
    if (!bubble) co_return;
    const Vec3 at = bubble->position() + Vec3{0, 0, -3};
    Ref<Node> burst = eng::Resources::Instantiate(BubbleObj::DownBubble_energy_glowFly, bubble.get());
    if (burst) {
        burst->SetPosition(at);
        burst->SetLocalPosition({0, 0, 0});
        if (auto* sk = SkeletonOf(burst->Find("fx_energy"))) sk->SetAnimation(0, "remover", false);
        eng::Destroy(burst.get(), kEnergyLinger);
    }
    const int barrelNo = EnergyBarrel(iDownType);
    Ref<Node> ball = iDownType >= 1 && iDownType <= 4
                         ? eng::Resources::Instantiate(BubbleObj::DownBubble_energy_glowFlyObj[static_cast<std::size_t>(iDownType - 1)], bubble.get())
                         : nullptr;
    if (!ball) co_return;
    ball->SetLocalPosition({0, 0, -1});
    MuTong* barrel = MuTong::Barrel(barrelNo);
    if (barrel) {
        // Under the barrel, the ball and burst no longer vanish with the bubble, and the path
        // below is measured from the barrel.
        ball->SetParent(barrel->node(), true);
        if (burst) burst->SetParent(barrel->node(), true);
        if (auto* sk = SkeletonOf(ball.get())) sk->SetSkin("skill" + std::to_string(iDownType));
    }
    ball->SetLocalScale(1);
    // Hidden during the wait, so the burst plays alone first.
    ball->SetActive(false);
    co_await eng::WaitForSeconds(kEnergyWait);
    if (!ball) co_return;
    ball->SetActive(true);
    const Vec3 p = ball->localPosition();
    // Swings one unit outward and two down before turning in: from (3, 6) through (4, 4), from
    // (-3, 6) through (-4, 4).
    const Vec3 swing{p.x >= 0 ? p.x + 1 : p.x - 1, p.y - 2, p.z};
    Ref<MuTong> catcher(barrel);
    eng::DOLocalPath(ball.get(), {swing, Vec3{0, 0.8f, 0}}, kEnergyFlightTime, eng::PathType::CatmullRom, eng::PathMode::Planar,
                     kCurveSamples)
        ->SetEase(eng::Ease::InSine)
        ->OnComplete([ball, catcher] {
            // The score is added on arrival, not at launch, and is skipped if the barrel is gone.
            if (catcher) catcher->AddScore();
            if (ball) eng::Destroy(ball.get(), kEnergyLinger);
        });
}

}  // namespace
