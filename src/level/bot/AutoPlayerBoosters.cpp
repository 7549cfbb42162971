#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Render.h"
#include "level/bot/AutoPlayer.h"
#include "level/board/BubbleObj.h"
#include "level/board/BubbleSpawner.h"
#include "level/hud/GameUI.h"
#include "level/shot/ReadyBubble.h"
#include "level/shot/ShotPath.h"
#include "level/hud/SkillView.h"

using eng::Vec2;
using eng::Vec3;

// The bot and the in-level boosters: it presses a booster button the player
// holds when that shot would clear clearly more than the best plain one, and
// aims a booster bubble where its power does the most.

namespace {

constexpr const char* kKinds[] = {"BB", "JZ", "JL"};  // buttons 1 to 3
constexpr float kPayOff = 60;        // a booster must beat the best plain shot by this much
constexpr float kPerBubble = 14;     // the value of each bubble a power clears
constexpr float kPowerBase = 100;    // as much as any popping shot
constexpr float kPressWait = 0.5f;   // a pressed button changes the front bubble within this
constexpr int kColourCopyRows = 12;

double lastPress = -1;  // when the bot last pressed a booster button

int ButtonOf(const std::string& key) {
    for (int k = 0; k < 3; ++k)
        if (key == kKinds[k]) return k + 1;
    return 0;
}

// A bubble still standing on the board.
const BubbleObj* BubbleAt(const BubbleSpawner& board, int row, int col) {
    const BubbleObj* b = board.BubbleAt({row, col});
    return b && !b->isRemove && !b->isFall ? b : nullptr;
}

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab{b.x - a.x, b.y - a.y};
    const float len2 = ab.x * ab.x + ab.y * ab.y;
    float t = len2 > 0 ? ((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2 : 0;
    t = std::clamp(t, 0.f, 1.f);
    return Vec2::Distance(p, {a.x + ab.x * t, a.y + ab.y * t});
}

// How many bubbles the power of `key` would clear with this path.
int Cleared(const BubbleSpawner& board, const std::string& key, const ShotPath& path, Vec3 origin) {
    int n = 0;
    if (key == "JZ") {
        // Everything near the flight's line, wall to wall.
        std::vector<Vec2> line{origin.xy()};
        line.insert(line.end(), path.bounces.begin(), path.bounces.end());
        line.push_back(path.end.xy());
        for (int r = 0; r < BubbleSpawner::rows; ++r)
            for (int c = 0; c < BubbleSpawner::cols; ++c) {
                const BubbleObj* b = BubbleAt(board, r, c);
                if (!b) continue;
                const Vec2 at = b->node()->position().xy();
                for (std::size_t i = 1; i < line.size(); ++i)
                    if (SegmentDistance(at, line[i - 1], line[i]) < ShotRules::kContactDistance) {
                        ++n;
                        break;
                    }
            }
        return n;
    }
    if (!path.landed) return 0;
    if (key == "BB") {
        std::vector<GridPos> area = board::Around(path.cell.row, path.cell.col);
        board.GetAnimAllList(area, std::vector<GridPos>(area), path.cell.row, path.cell.col);
        for (const GridPos& p : area) n += BubbleAt(board, p.row, p.col) != nullptr;
        return n;
    }
    // The colour copy clears the touched colour over the lowest rows.
    const BubbleObj* hit = BubbleAt(board, path.touchedCell.row, path.touchedCell.col);
    if (!hit || !IsColourType(hit->mType)) return 0;
    int lowest = 0;
    for (int r = 0; r < BubbleSpawner::rows; ++r)
        for (int c = 0; c < BubbleSpawner::cols; ++c)
            if (BubbleAt(board, r, c)) lowest = r;
    for (int r = std::max(0, lowest - kColourCopyRows + 1); r <= lowest; ++r)
        for (int c = 0; c < BubbleSpawner::cols; ++c)
            if (const BubbleObj* b = BubbleAt(board, r, c)) n += b->mType == hit->mType;
    return n;
}

struct Aim {
    float value = -1;
    Vec3 screenPoint;
};

// The aim where the power of `key` clears the most, from the front bubble.
Aim BestPowerAim(const BubbleSpawner& board, const ReadyBubble& front, const std::string& key) {
    Aim best;
    const Vec3 origin = front.node()->position();
    const ShotBoard snapshot(board);
    const ShotClass shot = ShotRules::ClassOf(key);
    AutoPlayer::ForEachAim(front, 1, [&](int, Vec3 point, Vec3 aim) {
        const ShotPath path = snapshot.Trace(origin, aim, shot, std::max(front.mrow, snapshot.LowestRow()));
        const int n = Cleared(board, key, path, origin);
        const float v = n > 0 ? kPowerBase + kPerBubble * static_cast<float>(n) : 0;
        if (v > best.value) best = {v, point};
    });
    return best;
}

// The HUD button of booster kind `k` (1 to 3) while it has a use to give.
SkillView* HeldButton(int k) {
    const GameUI* hud = GameUI::instance.get();
    const eng::Node* n = hud ? hud->LSelectSkillObj[static_cast<std::size_t>(k - 1)].get() : nullptr;
    SkillView* view = n ? n->GetComponent<SkillView>() : nullptr;
    return view && (view->iSkillCount > 0 || view->indexyindaoSkillCount != 0) ? view : nullptr;
}

}  // namespace

bool AutoPlayer::Boosters(const BubbleSpawner& board) {
    ReadyBubble* front = board.ready_1 ? board.ready_1->GetComponent<ReadyBubble>() : nullptr;
    const BubbleObj* bubble = board.ready_1 ? board.ready_1->GetComponent<BubbleObj>() : nullptr;
    if (!front || !bubble) return false;
    const std::string& key = bubble->mBubbleData.key;

    if (ButtonOf(key)) {
        // A booster bubble goes where its power clears the most.
        const Aim aim = BestPowerAim(board, *front, key);
        if (aim.value <= 0) return false;
        target_ = aim.screenPoint;
        eng::Input::PointerDown({target_.x, target_.y});
        phase_ = Phase::Pressed;
        return true;
    }
    if (eng::Time::time - lastPress < kPressWait && lastPress <= eng::Time::time) return true;  // the press is taking effect
    if (!board.isCanUseDownSkill()) return false;

    SkillView* pick = nullptr;
    float pickValue = 0;
    for (int k = 1; k <= 3; ++k) {
        SkillView* button = HeldButton(k);
        if (!button) continue;
        const float v = BestPowerAim(board, *front, kKinds[k - 1]).value;
        if (v > pickValue) {
            pick = button;
            pickValue = v;
        }
    }
    if (!pick) return false;
    const Choice plain = Best(board, *front, key);
    if (plain.found && pickValue < plain.value + kPayOff) return false;

    const Vec3 p = pick->node()->position();  // the HUD draws in screen pixels
    eng::Input::PointerDown({p.x, p.y});
    eng::Input::PointerUp({p.x, p.y});
    lastPress = eng::Time::time;
    settleFrames_ = 0;
    return true;
}
