/*
 * Resolves one landing of a shot bubble. CheckRemove fills a Landing record and passes it through
 * fixed steps that fire boosters and launcher powers, collect the group, let neighbours react,
 * give feedback, count the combo and then remove the group. The steps talk through that record,
 * above all used, comboKept, chase and h, and through skillRemoveTime, which delays removals while
 * the camera climbs. Grouping is a breadth-first search from the shot, whose ring numbers order
 * the removals. A full landing ends by asking for the fall check and advancing the shot counters.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "data/DataManager.h"
#include "engine/Render.h"
#include "level/board/BubbleKind.h"
#include "level/board/BubbleObj.h"
#include "level/flow/LevelManager.h"
#include "level/board/MapMoveSpawner.h"
#include "level/match/RemoveController.h"

using eng::Node;
using eng::Vec3;

namespace {

constexpr const char* kAirKey = "G";  // the air a spike clears

// Gives 0 to 4. skillbbb and skillzhadan are left out, so a shot carrying just one of those counts
// as 0.
int PowerMarks(const BubbleObj& b) { return int(b.skillhuo) + int(b.skillmu) + int(b.skilldian) + int(b.skillbing); }

float CameraY() {
    const eng::Camera* cam = eng::Camera::main.get();
    return cam ? cam->node()->position().y : 0;
}

// A chain, a web or a closed door keeps a bubble out of every group.
bool MayJoinGroup(const BubbleObj& b) { return !b.fx_lian_obj && !b.fx_ganran_obj && (!b.SubMenObj || b.bMenOpen); }

void Remove(BubbleObj* b, float delay) {
    if (b) b->RemoveBubble(false, delay, false, true);
}

}  // namespace

std::vector<GridPos> RemoveController::GetSameBubble(const std::vector<GridPos>& list, std::int32_t type) {
    const BubbleSpawner* board = BubbleSpawner::Instance.get();
    if (!board) return {};
    return board::NextRing(list, [board, type](GridPos p) {
        const BubbleObj* b = board->BubbleAt(p);
        return b && b->mType == type && MayJoinGroup(*b);
    });
}

// The search begins with the bubble's own cell, which is taken without any test. Each pass asks
// for the cells that border the whole group so far, so the first ring gets index 1 and the next 2.
// Only an empty ring ends the loop, so GetSameBubble must not return cells already in the group.
std::vector<GridPos> RemoveController::findSameBubble(BubbleObj* obj) {
    std::vector<GridPos> group{{obj->mBubbleData.row, obj->mBubbleData.col}};
    const BubbleSpawner* board = BubbleSpawner::Instance.get();
    if (!board) return group;
    for (int ring = 1;; ++ring) {
        const std::vector<GridPos> next = GetSameBubble(group, obj->mType);
        if (next.empty()) break;
        for (const GridPos& p : next) board->BubbleAt(p)->iRemoveIndex = ring;
        group.insert(group.end(), next.begin(), next.end());
    }
    return group;
}

// Element 0 of the result is the starting cell, which ClearGroup depends on. A group under
// minGroup becomes empty rather than short, so callers need test only for emptiness.
std::vector<GridPos> RemoveController::findClearBubble(BubbleObj* obj) {
    std::vector<GridPos> group = findSameBubble(obj);
    if (static_cast<int>(group.size()) < minGroup) group.clear();
    return group;
}

// ---- The match step of one landing ------------------------------------------------------

void RemoveController::CheckRemove(Node* obj, const std::string& key) {
    BubbleSpawner* board = BubbleSpawner::Instance.get();
    BubbleObj* shot = obj ? obj->GetComponent<BubbleObj>() : nullptr;
    if (!board || !shot) return;
    Landing l{.board = *board, .shot = *shot, .key = key, .scroller = MapMoveSpawner::Instance.get(), .m = ScoreMultiplier(), .group = {}};

    StartSettleWatch(l);
    // An ice shot that only sticks ends the resolution here. It leaves the combo alone and does
    // not reach AfterShot, so shootIndex and the boss's shot count stay as they were.
    if (BoosterShot(l) == BoosterOutcome::OnlySticks) return;
    LauncherPower(l);
    l.group = ClearGroup(l.shot);
    NeighboursReact(l);
    // Feedback and CountCombo read used and comboKept, so they must follow the steps that set
    // them. Feedback must also precede the removals, because it switches off isAddScore in a big
    // group.
    Feedback(l);
    CountCombo(l);
    Hooks::Call(hooks.BubbleCombo, board->Combo);
    MirrorsTakeColour(l);
    for (BubbleObj* b : l.group) Remove(b, 0);  // ring by ring, by their remove indexes
    AskForFall(l);
    AfterShot();
}

void RemoveController::StartSettleWatch(Landing& l) {
    // The settle watch ends the resolution once the removals are over.
    l.board.isCheckMove = true;
    StartCoroutine(l.board.checkMove());
    // Cleared before any ChaseTest, since the onlyLonger form would otherwise keep a delay left by
    // an earlier shot.
    skillRemoveTime = 0;
}

// The test uses the highest point of this shot so far, not y alone, so a low removal after a high
// one still counts as a chase. With onlyLonger the delay can grow but not shrink; without it the
// new time replaces the old.
void RemoveController::ChaseTest(Landing& l, float y, bool onlyLonger) {
    // A removal high above the view delays this shot's removals while the camera goes up to it.
    l.h = std::max(l.h, y);
    if (l.h <= CameraY() + chaseMargin) return;
    l.chase = true;
    const float t = l.scroller ? l.scroller->GetTime(l.h) : 0;
    if (!onlyLonger || t > skillRemoveTime) skillRemoveTime = t;
}

// Ice with at most one other mark goes by the three-shot count. Ice with three or four marks, like
// the other boosters, is removed on this landing, delayed only by the chase.
RemoveController::BoosterOutcome RemoveController::BoosterShot(Landing& l) {
    BubbleObj& shot = l.shot;
    Node* obj = shot.node();
    if (!(shot.skillhuo || shot.skillmu || shot.skilldian || shot.skillbing || shot.skillbbb || shot.skillzhadan))
        return BoosterOutcome::None;
    // The effect comes with the bubble's removal.
    if (shot.skillbing && PowerMarks(shot) <= 2) {
        // The ice booster arms itself at 1; a count of 0 is read the same way.
        const int count = std::max(l.board.skillBingCount, 1);
        // Count 1 fills slot 0 and leaves 2, count 2 fills slot 1 and leaves 3. The third shot
        // finds 3 and sets off both stored bubbles and itself.
        if (count < 3) {
            // The first two ice shots only stick to the board.
            l.board.skillBingsquares[count - 1] = obj;
            l.board.skillBingCount = count + 1;
            l.board.createReadyBubbleBing(obj);
            isFallBubbleCheck = false;
            checkFall(true);
            return BoosterOutcome::OnlySticks;
        }
        std::vector<BubbleObj*> ice;
        for (int i = 0; i < 2; ++i)
            if (Node* n = l.board.skillBingsquares[i].get()) ice.push_back(n->GetComponent<BubbleObj>());
        ice.push_back(&shot);
        float top = obj->position().y;
        for (const BubbleObj* b : ice)
            if (b) top = std::max(top, b->node()->position().y);
        l.board.skillBingCount = 0;
        // The highest of the ice bubbles decides the chase, and they share one delay so that they
        // go together.
        ChaseTest(l, top, false);
        for (BubbleObj* b : ice) Remove(b, skillRemoveTime);
    } else {
        ChaseTest(l, obj->position().y, false);
        Remove(&shot, skillRemoveTime);
    }
    l.used = true;
    return BoosterOutcome::Used;
}

void RemoveController::LauncherPower(Landing& l) {
    BubbleObj& shot = l.shot;
    const KindClass power = shot.Class();
    if (power == KindClass::Sword) {
        l.used = true;  // the piercing shot did its work in flight
    } else if (power == KindClass::MagicElf && l.key.empty()) {
        shot.isRemoveByJingling = true;
        Remove(&shot, 1.0f);
        PlaySound("skill_super_4");
        l.used = true;
    } else if (power == KindClass::MagicElf) {
        CopyColour(l);
        PlaySound("skill_super_4");
        l.used = true;
    }
}

void RemoveController::CopyColour(Landing& l) {
    // The colour copy clears the copied colour over the lowest twelve rows.
    BubbleObj& shot = l.shot;
    const int type = KindInt(l.key, "type");
    // All balls are gathered first, because maxRow must be known before the first row test. Each
    // reference is tested again later, as a removal may have taken its node meanwhile.
    std::vector<eng::Ref<Node>> balls;
    int maxRow = 0;
    if (Node* layer = l.board.BallParent.get()) {
        for (int i = 0; i < layer->ChildCount(); ++i) {
            Node* c = layer->Child(i);
            if (const BubbleObj* b = c->GetComponent<BubbleObj>()) {
                balls.emplace_back(c);
                maxRow = std::max(maxRow, b->mBubbleData.row);
            }
        }
    }
    const int s = 250 * l.m;
    for (const eng::Ref<Node>& ref : balls) {
        BubbleObj* c = ref ? ref->GetComponent<BubbleObj>() : nullptr;
        // With a reach of 12 and a maxRow of 20, rows 9 to 20 qualify. Unlike MayJoinGroup, this
        // does not test for chains or webs; only a closed door keeps a bubble out.
        if (c && c->mType == type && c->mBubbleData.row > maxRow - colourCopyReach && (!c->SubMenObj || c->bMenOpen)) {
            c->fx_mofa_elf_selectFunc();
            // isAddScore is up just around AddScore and down again before Remove. The shot scores
            // once per copied bubble, so two matches at a multiplier of 2 pass it 500 twice.
            shot.isAddScore = true;
            shot.AddScore(s);
            shot.isAddScore = false;
            Remove(&shot, 0.05f);
            c->isAddScore = true;
            c->AddScore(s);
            c->isAddScore = false;
            c->isRemoveByJingling = true;
            Remove(c, 1.0f);
        }
        shot.isRemoveByJingling = true;
        Remove(&shot, 1.0f);
    }
}

std::vector<BubbleObj*> RemoveController::ClearGroup(BubbleObj& shot) {
    const BubbleSpawner& board = *BubbleSpawner::Instance;
    const std::vector<GridPos> cells = findClearBubble(&shot);
    std::vector<BubbleObj*> group;
    group.reserve(cells.size());
    // Cell 0 is the shot, so the pointer in hand is used instead of a board lookup. The whole
    // group is then marked before neighbours react, and RemoveBing passes over bubbles so marked.
    for (std::size_t i = 0; i < cells.size(); ++i) group.push_back(i == 0 ? &shot : board.BubbleAt(cells[i]));
    for (BubbleObj* b : group) b->isReadyRemove = true;
    return group;
}

void RemoveController::NeighboursReact(Landing& l) {
    BubbleObj& shot = l.shot;
    const std::vector<GridPos> around = BubbleSpawner::GetAround(shot.mBubbleData.row, shot.mBubbleData.col);
    // Several neighbours may claim the shot. Once isRemove is up, later ones no longer change its
    // cause or delay.
    auto shotGoes = [&](bool resetPos, bool spiked, float delay) {
        if (shot.isRemove) return;
        if (resetPos) shot.ResetPos();
        if (spiked) shot.isRemoveByTiechi = true;
        Remove(&shot, delay);
    };
    for (const GridPos& p : around) {
        BubbleObj* n = l.board.BubbleAt(p);
        if (!n || n->isCheck) continue;
        n->PlayRemoveCloud();
        n->PlayRemoveGanran();
        // The first rule that fits: the classes before the stone, the stone before the powers.
        switch (const KindClass k = n->Class(); k) {
            case KindClass::Air:
                Remove(n, 0);
                continue;
            case KindClass::Spike:
                // It clears the air around the shot and takes the shot with it.
                for (const GridPos& q : around)
                    if (BubbleObj* g = l.board.BubbleAt(q); g && g->mBubbleData.key == kAirKey) Remove(g, 0);
                shotGoes(false, true, 0);
                PlaySound("b_spikey");
                continue;
            case KindClass::HangingPoint:
                Remove(n, 0);
                l.used = true;
                // A group then leaves the combo as it is, and used keeps a landing without a group
                // from resetting it, so touching a hanging point neither raises nor clears the
                // count.
                l.comboKept = true;
                continue;
            case KindClass::Shatters:
            case KindClass::Fill:
                Remove(n, 0);
                shotGoes(true, false, 0);
                l.used = l.used || k == KindClass::Fill;
                continue;
            default:
                break;
        }
        if (n->mType == kStoneType) {
            PlaySound("b_stone");
            continue;
        }
        switch (n->Class()) {
            case KindClass::Dye:
                n->Ranse(shot.mBubbleData.key);  // a shot of no plain colour dyes with a random one
                PlaySound("b_color_ball");
                shotGoes(false, true, 0);
                l.used = true;
                break;
            case KindClass::Fire:
            case KindClass::Ice:
            case KindClass::Wood:
            case KindClass::Laser:
                // The chase test comes first because it sets skillRemoveTime, which both removals
                // below take as their delay. Lightning differs in that it does not remove the
                // shot.
                ChaseTest(l, shot.node()->position().y, true);
                shotGoes(true, false, skillRemoveTime);
                Remove(n, skillRemoveTime);
                l.used = true;
                break;
            case KindClass::Lightning:
                ChaseTest(l, shot.node()->position().y, true);
                Remove(n, skillRemoveTime);
                l.used = true;
                break;
            default:
                break;
        }
    }
}

void RemoveController::Feedback(Landing& l) {
    BubbleObj& shot = l.shot;
    const int marks = PowerMarks(shot);
    const int size = static_cast<int>(l.group.size());
    if (marks == 3 || marks == 4) {
        PlaySound("combo1");
        Hooks::Call(hooks.ShowGameText, marks == 3 ? 5 : 6, Vec3{0, 0, 0}, 0);
        Hooks::Call(hooks.GirlAni_fault, true);
    } else {
        const int p = 10 * l.m;
        const Vec3 textAt{shot.node()->position().x >= 0 ? 176.f : -176.f, -80, 0};
        if (size >= bigGroup) {
            // A big group scores as a whole; its colour bubbles do not score one by one.
            PlaySound("combo1");
            for (BubbleObj* b : l.group)
                if (b->mType <= kLastColourType) b->isAddScore = false;
            Hooks::Call(hooks.ShowGameText, size >= hugeGroup ? 8 : 7, textAt, size * p);
            if (size >= hugeGroup) {
                Hooks::Call(hooks.GirlAni_lively1, false);
            } else {
                Hooks::Call(hooks.GirlAni_happy2, true);
            }
            Hooks::Call(hooks.GirlAni_fault, true);
        } else {
            Hooks::Call(hooks.GirlAni_happy2, true);
            if (marks > 0 || size > 0 || l.used || shot.skillzhadan) {
                Hooks::Call(hooks.GirlAni_fault, true);
            } else {
                Hooks::Call(hooks.GirlAni_fault, false);
                PlaySound("b_hit_no_match");
            }
        }
    }
    if (size > 0) {
        int elves = 0;
        // The bool adds 0 or 1. Three to five elves show text 3, six or more show text 4.
        for (const BubbleObj* b : l.group) elves += b->mType <= kLastColourType && IsElf(b->Class());
        if (elves >= 3) {
            PlaySound("combo1");
            Hooks::Call(hooks.ShowGameText, elves >= 6 ? 4 : 3, Vec3{0, 0, 0}, 0);
        }
    }
}

// A group raises Combo and clears NoKill unless comboKept is set. No group but a used shot leaves
// both alone, and a shot with neither sets Combo to 0 and raises NoKill.
void RemoveController::CountCombo(Landing& l) {
    BubbleSpawner& board = l.board;
    if (!l.group.empty()) {
        if (!l.comboKept) {
            board.Combo += 1;
            board.NoKill = 0;
        }
    } else if (!l.used) {
        PlaySound("b_hit_no_match");
        board.Combo = 0;
        board.NoKill += 1;
    }
}

void RemoveController::MirrorsTakeColour(Landing& l) {
    // Each mirror takes the colour of the first group bubble that reaches it.
    l.board.SetBubbleCheck();
    for (const BubbleObj* b : l.group) {
        if (b->mType > kLastColourType) continue;
        // Type 1 gives "A" and type 3 gives "C". The group runs outward from the shot, so a mirror
        // touched by two rings takes its letter from the inner one.
        const std::string letter(1, static_cast<char>('A' + b->mType - 1));
        for (const GridPos& p : BubbleSpawner::GetAround(b->mBubbleData.row, b->mBubbleData.col)) {
            BubbleObj* q = l.board.BubbleAt(p);
            if (q && !q->isCheck && q->Class() == KindClass::Mirror) q->ChangeTo(letter, false);
        }
    }
}

// l.h is by now the highest point any ChaseTest saw. A chase without a scroller sets the flag
// directly, or no fall check would be asked for.
void RemoveController::AskForFall(Landing& l) {
    // With a chase the scroller asks for the fall check when it has scrolled up and back.
    if (l.chase && l.scroller)
        l.scroller->MoveCamera(l.h);
    else
        isFallBubbleCheck = true;
}

void RemoveController::AfterShot() {
    shootIndex += 1;
    DataManager::Instance().bPlayzhizhuOne = true;
    StartCoroutine(FindSuo());

    // Every third shot of a boss level transforms the boss.
    LevelManager& level = LevelManager::Instance();
    // The count rises even after a win; only the change itself is withheld. Counts 3, 6 and 9
    // trigger it.
    if (level.bBossHuang) {
        level.bBossHuang3Change += 1;
        if (level.bBossHuang3Change % 3 == 0 && !LevelWon()) {
            bBoss3Change = true;
            StartCoroutine(IEBossHuangChange3());
        }
    }
}
