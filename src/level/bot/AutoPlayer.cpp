#include "level/bot/AutoPlayer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <string>
#include <vector>

#include "data/DataManager.h"
#include "data/Util.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/Input.h"
#include "engine/Render.h"
#include "engine/UIControls.h"
#include "level/board/BoardModel.h"
#include "level/board/BubbleObj.h"
#include "level/board/BubbleSpawner.h"
#include "level/shot/ChangeController.h"
#include "level/flow/LevelManager.h"
#include "level/board/MapMoveSpawner.h"
#include "level/powers/MuTong.h"
#include "level/shot/ReadyBubble.h"
#include "level/shot/ShotPath.h"

using eng::Vec3;

namespace {

constexpr int kRows = BubbleSpawner::rows;
constexpr int kCols = BubbleSpawner::cols;
constexpr float kAimRadius = 260.f;  // pixels from the launcher to the release point
constexpr int kSettleFrames = 6;     // frames the board must stay quiet before the next shot
constexpr std::int64_t kWatchEvery = 15;  // frames between two looks for progress
constexpr double kGuideTapGap = 0.6;   // seconds between two taps the tutorial asks for
constexpr double kGuideReadTime = 1.0;  // how long a guide step shows before the bot does it
constexpr long long kLifeGrace = 60;    // seconds a life may come back late before the wait is a hold

// What the bot knows of one cell.
struct Cell {
    bool occupied = false;
    int colour = 0;  // 1..5 for coloured kinds, 0 otherwise
    bool elf = false;
    bool boss = false;
};
using Grid = std::array<std::array<Cell, kCols>, kRows>;

// What a shot is worth beyond what it clears: hurting the boss, opening the
// flying elf's way up.
struct Goals {
    GridPos elf{-1, -1};  // the flying elf's cell on a fly level
    int reachNow = 0;     // the highest row it can reach on the board as it stands
};
constexpr float kPerBossHp = 80.f;
constexpr float kPerElfRow = 30.f;
constexpr float kElfFree = 500.f;  // its way to the top row is open
constexpr float kElfCellShot = -500.f;  // a bubble in the elf's own cell walls it in

Grid ReadBoard(const BubbleSpawner& board) {
    Grid g{};
    const auto& kinds = DataManager::Instance().dBubble;
    for (int r = 0; r < kRows && r < static_cast<int>(board.BubbleArray.size()); ++r)
        for (int c = 0; c < kCols; ++c) {
            eng::Node* n = board.BubbleArray[r][c].get();
            if (!n) continue;
            auto* obj = n->GetComponent<BubbleObj>();
            if (!obj || obj->isFall || obj->isRemove) continue;
            Cell& cell = g[r][c];
            cell.occupied = true;
            cell.colour = IsColourType(obj->mType) ? obj->mType : 0;
            cell.elf = CellInt(kinds, obj->mBubbleData.key, "belf") > 0;
            cell.boss = obj->mBubbleData.key == "HBoss";
            cell.elf = cell.elf && !cell.boss;
        }
    return g;
}

Goals ReadGoals(const BubbleSpawner& board) {
    Goals goals;
    const eng::Node* n = board.BubbleFlyObj.get();
    if (const BubbleObj* elf = n ? n->GetComponent<BubbleObj>() : nullptr; elf && board::IsValidCell(elf->mBubbleData.row, elf->mBubbleData.col))
        goals.elf = {elf->mBubbleData.row, elf->mBubbleData.col};
    return goals;
}

// The highest row the flying elf can reach through cells that are open. The search
// keeps above `rows` (the first one wholly open, or beyond): a way down into the
// empty rows and back can always run along that row instead.
template <class Open>
int ElfReach(GridPos elf, int rows, Open open) {
    const int bound = std::min(std::max(rows, elf.row + 2), kRows);
    board::CellMarks seen{};
    std::vector<GridPos> list{elf};
    seen[elf.row][elf.col] = true;
    board::Spread(list, seen, [&](GridPos p) { return p.row < bound && open(p); });
    int top = elf.row;
    for (GridPos p : list) top = std::min(top, p.row);
    return top;
}

using Marks = board::CellMarks;

constexpr int kBarrels[] = {1, 2, 4, 5};
// A barrel's power is spent once used: it must beat the plain shot by this much.
constexpr float kPowerMargin = 60.f;

// The cells a power shot landing in (row, col) clears.
std::vector<GridPos> PowerArea(KindClass power, int row, int col) {
    std::vector<GridPos> area;
    auto add = [&area](int r, int c) {
        if (board::IsValidCell(r, c)) area.push_back({r, c});
    };
    if (power == KindClass::Lightning) {
        for (int c = 0; c < kCols; ++c) add(row, c);
    } else if (power == KindClass::Wood) {
        // A band up the board from the landing cell.
        for (int j = 1; j <= 5 && row - j >= 0; ++j) {
            if (j % 2 == 0) {
                add(row - j, col);
            } else if (row % 2) {
                add(row - j, col);
                add(row - j, col + 1);
            } else {
                add(row - j, col - 1);
                add(row - j, col);
            }
        }
    } else if (power == KindClass::Fire || power == KindClass::Ice) {
        std::vector<GridPos> ring{{row, col}};
        for (int step = 0; step < (power == KindClass::Fire ? 2 : 1); ++step) {
            const std::vector<GridPos> inner = ring;
            for (GridPos p : inner)
                for (GridPos q : board::Around(p.row, p.col))
                    if (std::find(ring.begin(), ring.end(), q) == ring.end()) ring.push_back(q);
        }
        for (GridPos p : ring) add(p.row, p.col);
    }
    return area;
}

// Value of clearing the marked bubbles: how many, the bubbles that then lose
// their hold, and the elves among both.
float ValueOfClearing(const Grid& g, int rows, const Marks& gone, int cleared, const Goals& goals, bool direct) {
    int elves = 0;
    int hp = direct ? 5 : 0;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < kCols; ++c) {
            if (!gone[r][c] || g[r][c].boss) continue;
            elves += g[r][c].occupied && g[r][c].elf;
            for (GridPos q : board::Around(r, c))
                if (g[q.row][q.col].boss) {
                    hp += 2;
                    break;
                }
        }
    // What still hangs from row 0 once the marked bubbles are gone.
    const Marks held = board::HeldFromTop([&](GridPos p) { return g[p.row][p.col].occupied && !gone[p.row][p.col]; });
    int falls = 0;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < kCols; ++c)
            if (g[r][c].occupied && !gone[r][c] && !held[r][c] && !g[r][c].boss) {
                ++falls;
                elves += g[r][c].elf;
            }
    float value = 100.f + 10.f * static_cast<float>(cleared) + 14.f * static_cast<float>(falls) + 120.f * static_cast<float>(elves) +
                  kPerBossHp * static_cast<float>(hp);
    if (goals.elf.row >= 0) {
        auto openAfter = [&](GridPos p) { return !g[p.row][p.col].occupied || gone[p.row][p.col] || !held[p.row][p.col]; };
        const int after = ElfReach(goals.elf, rows, openAfter);
        value += kPerElfRow * static_cast<float>(goals.reachNow - after) + (after == 0 ? kElfFree : 0.f);
    }
    return value;
}

// The rows a weighing must look at: every occupied one and the row below, where a shot can land.
int RowsInPlay(const Grid& g) {
    int rows = 0;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c)
            if (g[r][c].occupied) rows = r + 1;
    return std::min(rows + 1, kRows);
}

// Value of putting a bubble of `colour` into (row, col), or a barrel's power shot there.
float Evaluate(const Grid& g, int rows, const Goals& goals, int row, int col, int colour, KindClass kind) {
    if (!board::IsValidCell(row, col) || g[row][col].occupied) return -1e9f;
    if (goals.elf == GridPos{row, col}) return kElfCellShot;
    rows = std::max(rows, row + 1);
    Marks gone{};
    if (IsBarrelPower(kind)) {
        int cleared = 0;
        bool direct = false;
        for (GridPos p : PowerArea(kind, row, col)) {
            if (g[p.row][p.col].boss) direct = true;
            else if (g[p.row][p.col].occupied) {
                gone[p.row][p.col] = true;
                ++cleared;
            }
        }
        return ValueOfClearing(g, rows, gone, cleared, goals, direct);
    }
    std::vector<GridPos> group{{row, col}};
    gone[row][col] = true;
    board::Spread(group, gone, [&](GridPos p) {
        const Cell& c = g[p.row][p.col];
        return c.occupied && colour != 0 && c.colour == colour;
    });
    if (group.size() >= 3) return ValueOfClearing(g, rows, gone, static_cast<int>(group.size()), goals, false);
    // No pop: prefer joining its own colour and staying high on the board.
    return 6.f * static_cast<float>(group.size() - 1) - 0.2f * static_cast<float>(row);
}

std::uint64_t Fingerprint(const BubbleSpawner& board) {
    std::uint64_t h = 1469598103934665603ull;
    for (int r = 0; r < kRows && r < static_cast<int>(board.BubbleArray.size()); ++r)
        for (int c = 0; c < kCols; ++c) {
            h ^= board.BubbleArray[r][c] ? static_cast<std::uint64_t>(r * kCols + c + 1) : 0;
            h *= 1099511628211ull;
        }
    return h;
}

ReadyBubble* Shooter(const eng::Ref<eng::Node>& slot) {
    eng::Node* n = slot.get();
    return n ? n->GetComponent<ReadyBubble>() : nullptr;
}

std::string KeyOf(const eng::Ref<eng::Node>& slot) {
    eng::Node* n = slot.get();
    auto* obj = n ? n->GetComponent<BubbleObj>() : nullptr;
    return obj ? obj->mBubbleData.key : std::string();
}

eng::Node* SwapControl() {
    eng::Scene* s = eng::SceneManager::GetActiveScene();
    if (!s) return nullptr;
    std::vector<ChangeController*> found;
    for (int i = 0; i < s->RootCount(); ++i) s->Root(i)->GetComponentsInChildren(found);
    return found.empty() ? nullptr : found.front()->node();
}

// The screen point of a UI node: overlay canvases draw in screen pixels.
eng::Vec3 ScreenPointOf(eng::Node* n) {
    Vec3 p = n->position();
    const eng::Canvas* canvas = n->GetComponentInParent<eng::Canvas>();
    if (canvas && canvas->renderMode == eng::Canvas::RenderMode::ScreenSpaceOverlay) return p;
    eng::Camera* cam = eng::Camera::main.get();
    return cam ? cam->WorldToScreenPoint(p) : p;
}

// The first shown, pressable button with the earliest of these names.
eng::Node* FindButton(std::initializer_list<std::string> names) {
    std::vector<eng::Button*> buttons;
    for (eng::Scene* s : {eng::SceneManager::GetActiveScene(), eng::SceneManager::PersistentScene()})
        if (s)
            for (int i = 0; i < s->RootCount(); ++i) s->Root(i)->GetComponentsInChildren(buttons);
    for (const std::string& name : names)
        for (eng::Button* b : buttons)
            if (b->interactable && b->isActiveAndEnabled() && b->node()->name == name) return b->node();
    return nullptr;
}

// A start panel's booster hint holds Play until its slot is ticked: that slot.
eng::Node* HintedSlot() {
    eng::Scene* s = eng::SceneManager::GetActiveScene();
    eng::Node* hint = s ? s->root()->FindDeep("ArrowGuide") : nullptr;
    if (!hint || !hint->activeInHierarchy()) return nullptr;
    eng::Node* best = nullptr;
    for (int i = 0; i < 4; ++i)
        if (eng::Node* slot = FindButton({"Slot" + std::to_string(i)});
            slot && (!best || std::fabs(slot->position().x - hint->position().x) < std::fabs(best->position().x - hint->position().x)))
            best = slot;
    return best;
}

// The launcher kind a barrel's power turns the front bubble into.
const char* BarrelPower(int barrel) {
    switch (barrel) {
        case 1: return "M";
        case 2: return "L";
        case 4: return "O";
        default: return "N";
    }
}

}  // namespace

eng::Node* AutoPlayer::PayingBarrel(const BubbleSpawner& board, const ReadyBubble& shooter, const Choice& plain) {
    eng::Node* best = nullptr;
    float bestValue = plain.found ? plain.value + kPowerMargin : -1e9f;
    for (int n : kBarrels) {
        MuTong* barrel = MuTong::Barrel(n);
        if (!barrel || !barrel->isSkill || !barrel->Charged() || !barrel->MT || !board.isCanUseGanSkill(n)) continue;
        const Choice c = Best(board, shooter, BarrelPower(n));
        if (c.found && c.value > bestValue) {
            bestValue = c.value;
            best = barrel->MT.get();
        }
    }
    return best;
}

void AutoPlayer::ForEachAim(const ReadyBubble& shooter, int stepsPerDegree,
                            const std::function<void(int, eng::Vec3, eng::Vec3)>& visit) {
    eng::Camera* cam = eng::Camera::main.get();
    if (!cam) return;
    const Vec3 origin = shooter.node()->position();
    const Vec3 from = cam->WorldToScreenPoint(origin);
    const eng::UIRaycastTargets ui;
    // The fan the shooter accepts: 15 to 165 degrees.
    for (int i = 0; i <= 150 * stepsPerDegree; ++i) {
        const float a = (15.f + static_cast<float>(i) / static_cast<float>(stepsPerDegree)) * eng::kDeg2Rad;
        const Vec3 point{from.x + std::cos(a) * kAimRadius, from.y + std::sin(a) * kAimRadius, 0};
        if (point.x < 1 || point.x > eng::Screen::width - 1) continue;
        // A release on a HUD control is that control's tap, never a shot.
        if (ui.Hit(point.xy())) continue;
        const Vec3 aim = ReadyBubble::AimDirection(origin, point);
        if (ReadyBubble::AimFires(aim, point.y)) visit(i, point, aim);
    }
}

const std::vector<AutoPlayer::Landing>& AutoPlayer::Fan(const BubbleSpawner& board, const ReadyBubble& shooter) {
    // A path depends on the board as the shot sees it, the shooter's place, shot class and
    // lowest row, and the aim, not on the kind weighed: the front bubble, the other one and
    // every barrel power share one fan, and it stands from frame to frame until one changes.
    struct Aim {
        int step;
        Vec3 point, direction;
        bool operator==(const Aim&) const = default;
    };
    struct Cache {
        bool valid = false;
        std::uint64_t board = 0;
        Vec3 origin;
        ShotClass shot = ShotClass::Ordinary;
        int mrow = 0;
        std::vector<Aim> aims;
        std::vector<Landing> fan;
        std::int64_t frame = -1;  // when the aims were last gathered
    };
    static Cache cache;
    const Vec3 origin = shooter.node()->position();
    // The HUD does not change within a frame, nor do the release points it leaves free.
    const bool sameFrame = cache.valid && cache.frame == eng::Time::frameCount && cache.origin == origin;
    std::vector<Aim> aims;
    if (!sameFrame) ForEachAim(shooter, 2, [&aims](int i, Vec3 point, Vec3 aim) { aims.push_back({i, point, aim}); });
    const ShotBoard snapshot(board);
    const std::uint64_t print = snapshot.Fingerprint();
    const ShotClass shot = shooter.Class();
    if (cache.valid && cache.board == print && cache.origin == origin && cache.shot == shot && cache.mrow == shooter.mrow &&
        (sameFrame || cache.aims == aims)) {
        cache.frame = eng::Time::frameCount;
        return cache.fan;
    }
    if (sameFrame) aims = std::move(cache.aims);
    cache = {true, print, origin, shot, shooter.mrow, std::move(aims), {}, eng::Time::frameCount};
    for (const Aim& a : cache.aims) {
        const ShotPath path = shooter.PredictPath(a.direction, snapshot);
        if (path.landed) cache.fan.push_back({a.step, a.point, path.cell});
    }
    return cache.fan;
}

AutoPlayer::Choice AutoPlayer::Best(const BubbleSpawner& board, const ReadyBubble& shooter, const std::string& key) {
    Choice best;
    const Grid g = ReadBoard(board);
    const int rows = RowsInPlay(g);
    Goals goals = ReadGoals(board);
    if (goals.elf.row >= 0) goals.reachNow = ElfReach(goals.elf, rows, [&g](GridPos p) { return !g[p.row][p.col].occupied; });
    const auto& kinds = DataManager::Instance().dBubble;
    const int type = CellInt(kinds, key, "type");
    const int colour = IsColourType(type) ? type : 0;
    const auto kind = static_cast<KindClass>(CellInt(kinds, key, "attributes"));
    // Many aims land in the same cell: each cell is weighed once.
    std::vector<std::pair<GridPos, float>> weighed;
    for (const Landing& l : Fan(board, shooter)) {
        auto it = std::find_if(weighed.begin(), weighed.end(), [&](const auto& w) { return w.first == l.cell; });
        if (it == weighed.end()) {
            weighed.emplace_back(l.cell, Evaluate(g, rows, goals, l.cell.row, l.cell.col, colour, kind));
            it = weighed.end() - 1;
        }
        float v = it->second;
        // A small pull towards straight shots breaks ties the same way every time.
        v -= 0.001f * std::fabs(static_cast<float>(l.step) - 150.f);
        if (!best.found || v > best.value) best = {true, v, l.screenPoint};
    }
    return best;
}

bool AutoPlayer::ReadyToShoot(const BubbleSpawner& board) const {
    ReadyBubble* front = Shooter(board.ready_1);
    if (!front || !front->enabled() || front->move) return false;
    if (board.isReadyMove || board.gameMove || !BubbleSpawner::IsWait) return false;
    if (ReadyBubble::hooks.GameStarted && !ReadyBubble::hooks.GameStarted()) return false;
    if (eng::Node* rm = board.RemoveParent.get(); rm && rm->ChildCount() > 0) return false;
    if (MapMoveSpawner* mm = MapMoveSpawner::Instance.get(); mm && !mm->isMoveEnd) return false;
    return true;
}

void AutoPlayer::WatchProgress(const BubbleSpawner& board) {
    // A stall is counted in tens of seconds: a look at the board four times a second will do.
    if (eng::Time::frameCount % kWatchEvery != 0) return;
    std::uint64_t state = Fingerprint(board) ^ (static_cast<std::uint64_t>(shots_) << 40);
    if (state != lastState_) {
        lastState_ = state;
        lastChange_ = eng::Time::time;
    }
}

bool AutoPlayer::Stuck(float seconds) const { return eng::Time::time - lastChange_ > seconds; }

bool AutoPlayer::PressOnwards() {
    // Between levels: the win screen's Next or the lose panel's Try Again, then
    // the start panel's Play (or a chest to open on the way), one tap a second.
    // With nothing else to press for a while, the next level's button on the map.
    if (eng::Time::unscaledTime - lastTap_ < 1.0) return false;
    // An advert over everything goes first, once its close shows.
    eng::Node* button = FindButton({"AdClose"});
    if (!button) button = HintedSlot();
    if (!button) button = FindButton({"ButtonNext", "NextBtn", "RestartBtn", "PlayBtn", "OpenBtn", "CloseButton"});
    if (button) {
        idleSince_ = eng::Time::unscaledTime;
    } else if (eng::Time::unscaledTime - idleSince_ > kMapIdle) {
        button = FindButton({"Level" + std::to_string(DataManager::GetUserDataI("DB_iNowPassLevelID") + 1)});
        idleSince_ = eng::Time::unscaledTime;
    }
    if (!button) return false;
    Vec3 p = ScreenPointOf(button);
    eng::Input::PointerDown({p.x, p.y});
    eng::Input::PointerUp({p.x, p.y});
    lastTap_ = eng::Time::unscaledTime;
    return true;
}

bool AutoPlayer::FollowGuide() {
    eng::Node* target = hooks.GuideTarget ? hooks.GuideTarget() : nullptr;
    if (target != guideTarget_.get()) {
        guideTarget_ = eng::Ref<eng::Node>(target);
        guideSince_ = eng::Time::unscaledTime;
    }
    if (!target) return ReadyBubble::hooks.GuideAllowsShot && !ReadyBubble::hooks.GuideAllowsShot();
    // Read first, as a player does; a tap that found the panel still sliding in comes again.
    const double now = eng::Time::unscaledTime;
    if (now - guideSince_ < kGuideReadTime || now - lastTap_ < kGuideTapGap) return true;
    const Vec3 p = ScreenPointOf(target);
    eng::Input::PointerDown({p.x, p.y});
    eng::Input::PointerUp({p.x, p.y});
    lastTap_ = eng::Time::unscaledTime;
    settleFrames_ = 0;
    return true;
}

void AutoPlayer::BeforeFrame() {
    BubbleSpawner* board = BubbleSpawner::Instance.get();
    // A lost level first offers moves for gold; the bot never buys and tries again.
    LevelManager& level = LevelManager::Instance();
    const bool between = !board || level.outcome.finished || level.bLoseGame;
    if (between) {
        // Between levels the screens must move on: each new one counts as progress, one that
        // keeps the bot waiting (a hold it cannot follow) ends the run as stuck. Waiting for
        // a life to come back is progress too.
        const eng::Scene* scene = eng::SceneManager::GetActiveScene();
        const std::uint64_t screen = (scene ? std::hash<std::string>{}(scene->name()) : 0) ^ (board ? 1u : 0u);
        // Read, not counted: the lives rules note the clock, and a replay has no bot to call them.
        // Waiting counts only until the first life is due back (and a minute more): a
        // screen that never gives it back holds the bot as surely as a dead button.
        const DataManager& dm = DataManager::Instance();
        const long long now = Util::GetNowTime();
        const long long lifeDue = DataManager::GetUserDataT("DB_FullLoveTime") -
                                  static_cast<long long>(dm.iLoveMaxAll - 1) * level.ResTime;
        const bool waitingForLife = DataManager::GetUserDataI("DB_LoveCount") < dm.iLoveUse &&
                                    DataManager::GetUserDataT("DB_LoveInfinite") <= now && now <= lifeDue + kLifeGrace;
        if (!wasBetween_ || screen != lastScreen_ || waitingForLife) {
            lastScreen_ = screen;
            lastChange_ = eng::Time::time;
        }
        wasBetween_ = true;
        phase_ = Phase::Waiting;
        PressOnwards();
        return;
    }
    if (wasBetween_) lastChange_ = eng::Time::time;
    wasBetween_ = false;
    WatchProgress(*board);
    switch (phase_) {
        case Phase::Pressed:
            eng::Input::PointerMove({target_.x, target_.y});
            phase_ = Phase::Dragged;
            return;
        case Phase::Dragged:
            eng::Input::PointerUp({target_.x, target_.y});
            fired_ = Shooter(board->ready_1);
            phase_ = Phase::Released;
            return;
        case Phase::Released:
            // A gate the bot does not see may have held the shot back: then try again later.
            if (ReadyBubble* shot = fired_.get(); shot && shot->move) {
                ++shots_;
                swapsThisTurn_ = 0;
            }
            fired_.reset();
            phase_ = Phase::Waiting;
            settleFrames_ = 0;
            return;
        case Phase::Waiting: break;
    }
    // Before the board settles: a guide panel can open in the middle of a shot.
    if (FollowGuide()) return;
    if (!ReadyToShoot(*board)) {
        settleFrames_ = 0;
        return;
    }
    if (++settleFrames_ < kSettleFrames) return;
    if (Boosters(*board)) return;
    ReadyBubble* front = Shooter(board->ready_1);
    Choice now = Best(*board, *front, KeyOf(board->ready_1));
    // A charged barrel whose power pays off now: tap it, and aim the power next frame.
    if (eng::Node* barrel = PayingBarrel(*board, *front, now)) {
        if (eng::Camera* cam = eng::Camera::main.get()) {
            const Vec3 p = cam->WorldToScreenPoint(barrel->position());
            eng::Input::PointerDown({p.x, p.y});
            eng::Input::PointerUp({p.x, p.y});
            settleFrames_ = 0;
            return;
        }
    }
    // Try the other launcher bubble once a turn; swapping costs no shot.
    if (swapsThisTurn_ == 0 && board->ready_2) {
        if (ReadyBubble* second = Shooter(board->ready_2)) {
            Choice other = Best(*board, *front, KeyOf(board->ready_2));
            eng::Node* swap = SwapControl();
            eng::Camera* cam = eng::Camera::main.get();
            if (swap && cam && other.found && (!now.found || other.value > now.value + 5.f)) {
                (void)second;
                Vec3 p = cam->WorldToScreenPoint(swap->position());
                eng::Input::PointerDown({p.x, p.y});
                eng::Input::PointerUp({p.x, p.y});
                ++swapsThisTurn_;
                settleFrames_ = 0;
                return;
            }
        }
    }
    if (!now.found) return;
    target_ = now.screenPoint;
    eng::Input::PointerDown({target_.x, target_.y});
    phase_ = Phase::Pressed;
}
