#include <algorithm>
#include <string>
#include <vector>

#include "data/DataManager.h"
#include "engine/Render.h"
#include "level/board/BubbleObj.h"
#include "level/flow/LevelManager.h"
#include "level/board/MapMoveSpawner.h"
#include "level/match/RemoveController.h"

using eng::Node;
using eng::Vec3;

namespace {

int KindInt(const std::string& key, const char* column) { return RequireInt(DataManager::Instance().dBubble, key, column); }

bool Contains(const std::vector<GridPos>& list, GridPos p) { return std::find(list.begin(), list.end(), p) != list.end(); }

bool IsPlainColourKey(const std::string& key) {
    return key == "A" || key == "B" || key == "C" || key == "D" || key == "E";
}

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
    std::vector<GridPos> ring;
    const BubbleSpawner* board = BubbleSpawner::Instance.get();
    if (!board) return ring;
    for (const GridPos& cell : list) {
        for (const GridPos& p : BubbleSpawner::GetAround(cell.row, cell.col)) {
            if (Contains(list, p) || Contains(ring, p)) continue;
            const BubbleObj* b = board->BubbleAt(p);
            if (b && b->mType == type && MayJoinGroup(*b)) ring.push_back(p);
        }
    }
    return ring;
}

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

std::vector<GridPos> RemoveController::findClearBubble(BubbleObj* obj) {
    std::vector<GridPos> group = findSameBubble(obj);
    if (static_cast<int>(group.size()) < minGroup) group.clear();
    return group;
}

void RemoveController::CheckRemove(Node* obj, const std::string& key) {
    BubbleSpawner* board = BubbleSpawner::Instance.get();
    BubbleObj* shot = obj ? obj->GetComponent<BubbleObj>() : nullptr;
    if (!board || !shot) return;
    MapMoveSpawner* scroller = MapMoveSpawner::Instance.get();
    const int m = ScoreMultiplier();

    bool used = false;  // the landing had an effect even without a group
    bool comboKept = false;
    bool chase = false;
    float h = -1000;
    // A removal high above the view delays this shot's removals while the camera goes up to it.
    auto chaseTest = [&](float y, bool onlyLonger) {
        h = std::max(h, y);
        if (h <= CameraY() + chaseMargin) return;
        chase = true;
        const float t = scroller ? scroller->GetTime(h) : 0;
        if (!onlyLonger || t > skillRemoveTime) skillRemoveTime = t;
    };

    // The settle watch ends the resolution once the removals are over.
    board->isCheckMove = true;
    StartCoroutine(board->checkMove());
    skillRemoveTime = 0;

    // Booster shots: the effect comes with the bubble's removal.
    if (shot->skillhuo || shot->skillmu || shot->skilldian || shot->skillbing || shot->skillbbb || shot->skillzhadan) {
        if (shot->skillbing && PowerMarks(*shot) <= 2) {
            // The ice booster arms itself at 1; a count of 0 is read the same way.
            const int count = std::max(board->skillBingCount, 1);
            if (count < 3) {
                // The first two ice shots only stick to the board.
                board->skillBingsquares[count - 1] = obj;
                board->skillBingCount = count + 1;
                board->createReadyBubbleBing(obj);
                isFallBubbleCheck = false;
                checkFall(true);
                return;
            }
            std::vector<BubbleObj*> ice;
            for (int i = 0; i < 2; ++i)
                if (Node* n = board->skillBingsquares[i].get()) ice.push_back(n->GetComponent<BubbleObj>());
            ice.push_back(shot);
            float top = obj->position().y;
            for (const BubbleObj* b : ice)
                if (b) top = std::max(top, b->node()->position().y);
            board->skillBingCount = 0;
            chaseTest(top, false);
            for (BubbleObj* b : ice) Remove(b, skillRemoveTime);
        } else {
            chaseTest(obj->position().y, false);
            Remove(shot, skillRemoveTime);
        }
        used = true;
    }

    // Launcher powers by the shot's kind.
    const int shotAttributes = KindInt(shot->mBubbleData.key, "attributes");
    if (shotAttributes == 14) {
        used = true;  // the piercing shot did its work in flight
    } else if (shotAttributes == 15 && key.empty()) {
        shot->isRemoveByJingling = true;
        Remove(shot, 1.0f);
        PlaySound("skill_super_4");
        used = true;
    } else if (shotAttributes == 15) {
        // The colour copy clears the copied colour over the lowest twelve rows.
        const int type = KindInt(key, "type");
        std::vector<eng::Ref<Node>> balls;
        int maxRow = 0;
        if (Node* layer = board->BallParent.get()) {
            for (int i = 0; i < layer->ChildCount(); ++i) {
                Node* c = layer->Child(i);
                if (const BubbleObj* b = c->GetComponent<BubbleObj>()) {
                    balls.emplace_back(c);
                    maxRow = std::max(maxRow, b->mBubbleData.row);
                }
            }
        }
        const int s = 250 * m;
        for (const eng::Ref<Node>& ref : balls) {
            BubbleObj* c = ref ? ref->GetComponent<BubbleObj>() : nullptr;
            if (c && c->mType == type && c->mBubbleData.row > maxRow - colourCopyReach && (!c->SubMenObj || c->bMenOpen)) {
                c->fx_mofa_elf_selectFunc();
                shot->isAddScore = true;
                shot->AddScore(s);
                shot->isAddScore = false;
                Remove(shot, 0.05f);
                c->isAddScore = true;
                c->AddScore(s);
                c->isAddScore = false;
                c->isRemoveByJingling = true;
                Remove(c, 1.0f);
            }
            shot->isRemoveByJingling = true;
            Remove(shot, 1.0f);
        }
        PlaySound("skill_super_4");
        used = true;
    }

    const std::vector<GridPos> G = findClearBubble(shot);
    std::vector<BubbleObj*> group;
    group.reserve(G.size());
    for (std::size_t i = 0; i < G.size(); ++i) group.push_back(i == 0 ? shot : board->BubbleAt(G[i]));
    for (BubbleObj* b : group) b->isReadyRemove = true;

    // What the bubbles around the landing cell do.
    const std::vector<GridPos> around = BubbleSpawner::GetAround(shot->mBubbleData.row, shot->mBubbleData.col);
    auto shotGoes = [&](bool resetPos, bool tiechi, float delay) {
        if (shot->isRemove) return;
        if (resetPos) shot->ResetPos();
        if (tiechi) shot->isRemoveByTiechi = true;
        Remove(shot, delay);
    };
    for (const GridPos& p : around) {
        BubbleObj* n = board->BubbleAt(p);
        if (!n || n->isCheck) continue;
        n->PlayRemoveCloud();
        n->PlayRemoveGanran();
        const int a = KindInt(n->mBubbleData.key, "attributes");
        const int t = n->mType;
        if (a == 3) {
            Remove(n, 0);
        } else if (a == 4) {
            // A spike clears the "G" bubbles around the shot and takes the shot with it.
            for (const GridPos& q : around)
                if (BubbleObj* g = board->BubbleAt(q); g && g->mBubbleData.key == "G") Remove(g, 0);
            shotGoes(false, true, 0);
            PlaySound("b_spikey");
        } else if (a == 5) {
            Remove(n, 0);
            used = true;
            comboKept = true;
        } else if (a == 6 || a == 31) {
            Remove(n, 0);
            shotGoes(true, false, 0);
            used = used || a == 31;
        } else if (t == 8) {
            PlaySound("b_stone");
        } else if (a == 9) {
            n->Ranse(IsPlainColourKey(shot->mBubbleData.key) ? shot->mBubbleData.key : board->GetBubbleRandomKey());
            PlaySound("b_color_ball");
            shotGoes(false, true, 0);
            used = true;
        } else if (a == 10 || a == 12 || a == 13 || a == 32) {
            chaseTest(obj->position().y, true);
            shotGoes(true, false, skillRemoveTime);
            Remove(n, skillRemoveTime);
            used = true;
        } else if (a == 11) {
            chaseTest(obj->position().y, true);
            Remove(n, skillRemoveTime);
            used = true;
        }
    }

    // Feedback.
    const int marks = PowerMarks(*shot);
    const int size = static_cast<int>(group.size());
    if (marks == 3 || marks == 4) {
        PlaySound("combo1");
        Hooks::Call(hooks.ShowGameText, marks == 3 ? 5 : 6, Vec3{0, 0, 0}, 0);
        Hooks::Call(hooks.GirlAni_fault, true);
    } else {
        const int p = 10 * m;
        const Vec3 textAt{obj->position().x >= 0 ? 176.f : -176.f, -80, 0};
        if (size >= bigGroup) {
            // A big group scores as a whole; its colour bubbles do not score one by one.
            PlaySound("combo1");
            for (BubbleObj* b : group)
                if (b->mType <= 5) b->isAddScore = false;
            Hooks::Call(hooks.ShowGameText, size >= hugeGroup ? 8 : 7, textAt, size * p);
            if (size >= hugeGroup) {
                Hooks::Call(hooks.GirlAni_lively1, false);
            } else {
                Hooks::Call(hooks.GirlAni_happy2, true);
            }
            Hooks::Call(hooks.GirlAni_fault, true);
        } else {
            Hooks::Call(hooks.GirlAni_happy2, true);
            if (marks > 0 || size > 0 || used || shot->skillzhadan) {
                Hooks::Call(hooks.GirlAni_fault, true);
            } else {
                Hooks::Call(hooks.GirlAni_fault, false);
                PlaySound("b_hit_no_match");
            }
        }
    }
    if (size > 0) {
        int elves = 0;
        for (const BubbleObj* b : group) {
            const int a = KindInt(b->mBubbleData.key, "attributes");
            elves += b->mType <= 5 && (a == 100 || a == 101);
        }
        if (elves >= 3) {
            PlaySound("combo1");
            Hooks::Call(hooks.ShowGameText, elves >= 6 ? 4 : 3, Vec3{0, 0, 0}, 0);
        }
    }

    if (size > 0) {
        if (!comboKept) {
            board->Combo += 1;
            board->NoKill = 0;
        }
    } else if (!used) {
        PlaySound("b_hit_no_match");
        board->Combo = 0;
        board->NoKill += 1;
    }

    Hooks::Call(hooks.BubbleCombo, board->Combo);

    // Mirrors take the colour of the first group bubble that reaches them.
    board->SetBubbleCheck();
    for (const BubbleObj* b : group) {
        if (b->mType > 5) continue;
        const std::string letter(1, static_cast<char>('A' + b->mType - 1));
        for (const GridPos& p : BubbleSpawner::GetAround(b->mBubbleData.row, b->mBubbleData.col)) {
            BubbleObj* q = board->BubbleAt(p);
            if (q && !q->isCheck && KindInt(q->mBubbleData.key, "attributes") == 2) q->ChangeTo(letter, false);
        }
    }

    // The group goes, ring by ring.
    for (BubbleObj* b : group) Remove(b, 0);

    // With a chase the scroller asks for the fall check when it has scrolled up and back.
    if (chase && scroller)
        scroller->MoveCamera(h);
    else
        isFallBubbleCheck = true;

    shootIndex += 1;
    DataManager::Instance().bPlayzhizhuOne = true;
    StartCoroutine(FindSuo());

    // Every third shot of a boss level transforms the boss.
    LevelManager& level = LevelManager::Instance();
    if (level.bBossHuang) {
        level.bBossHuang3Change += 1;
        if (level.bBossHuang3Change % 3 == 0 && !LevelWon()) {
            bBoss3Change = true;
            StartCoroutine(IEBossHuangChange3());
        }
    }
}
