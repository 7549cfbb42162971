/*
 * Carries a launcher bubble from aim to landing. Update checks the gates, follows the finger and
 * on a release calls Fire, which has CheckCollisionRowAndCol trace the path against a snapshot of
 * the board. MovePos then plans the whole flight as a list of steps and, after a short delay, sets
 * canMove. FixedUpdate plays that list one entry at a time while Sweep removes what the flight
 * cuts or bursts. Once isMoveEnd is set, the next Update that passes the gates calls
 * disposeBubble, which settles the bubble in the traced cell or removes the sword.
 */
#include "level/shot/ReadyBubble.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "data/Util.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/Input.h"
#include "engine/Render.h"
#include "level/board/BubbleObj.h"
#include "level/board/BubbleSpawner.h"
#include "level/shot/ChangeController.h"
#include "level/flow/LevelManager.h"
#include "level/board/MapMoveSpawner.h"
#include "level/flow/PassLevel.h"
#include "level/match/RemoveController.h"

using eng::Node;
using eng::Ref;
using eng::Vec2;
using eng::Vec3;

namespace {

constexpr int kSoundGapMs = 300;
constexpr const char* kBossKey = "HBoss";

bool Asks(const std::function<bool()>& hook) { return hook && hook(); }

// The score of a bubble the sword cuts, by the board's combo.
int PierceScore(int combo) {
    // With the base of 250, a combo of 4 gives 250, 5 to 9 give 375, and 10 or more give 500.
    const float m = combo < 5 ? 1.f : combo <= 9 ? 1.5f : 2.f;
    return static_cast<int>(ReadyBubble::kPierceScore * m);
}

}  // namespace

// ---- Gates shared with the aim lines --------------------------------------------------

bool ReadyBubble::ShotsLeft() { return LevelManager::Instance().CheckBubble(); }

void ReadyBubble::TellBubbleReady() {
    if (hooks.BubbleReady) hooks.BubbleReady();
    else if (PassLevel* pass = PassLevel::instance.get()) pass->BubbleReady();
}

void ReadyBubble::TellCancelFireBubble() {
    if (hooks.CancelFireBubble) hooks.CancelFireBubble();
    else if (PassLevel* pass = PassLevel::instance.get()) pass->CancelFireBubble();
}

bool ReadyBubble::PathFinderBusy() { return Asks(hooks.PathFinderBusy); }

bool ReadyBubble::PanelOnTop() { return Asks(hooks.PanelOnTop); }

bool ReadyBubble::WindowOpen() { return Asks(hooks.WindowOpen); }

// ---- Aim ---------------------------------------------------------------------------------

Vec3 ReadyBubble::AimDirection(Vec3 origin, Vec3 screenPoint) {
    const eng::Camera* cam = eng::Camera::main.get();
    if (!cam) return {};
    // The launcher is projected to the screen and the difference taken there in pixels, so origin
    // is a world point while screenPoint is already in screen coordinates.
    const Vec3 from = cam->WorldToScreenPoint(origin);
    // In the plane of the screen: the depth of the launcher is no part of the aim.
    const Vec2 aim = Vec2{screenPoint.x - from.x, screenPoint.y - from.y}.Normalized();
    return {aim.x, aim.y, 0};
}

// Expects a unit aim, since its y is held against a fixed limit. A time scale of 0 blocks the
// shot, and so does a touch in the top strip, measured as a share of the screen height so that
// resolution does not matter.
bool ReadyBubble::AimFires(Vec3 aim, float screenY) {
    return aim.y >= ShotRules::kMinAimY && eng::Time::timeScale > 0 &&
           screenY / static_cast<float>(eng::Screen::height) <= ShotRules::kTopDeadZone;
}

void ReadyBubble::Aim() { direction = AimDirection(node()->position(), eng::Input::mousePosition()); }

Node* ReadyBubble::TouchChecker(Vec3 screenPoint) { return MapMoveSpawner::TouchChecker(screenPoint); }

ShotClass ReadyBubble::Class() const {
    const BubbleObj* b = node()->GetComponent<BubbleObj>();
    return b ? ShotRules::ClassOf(b->mBubbleData.key) : ShotClass::Ordinary;
}

// Takes the same maximum of mrow and the lowest row that CheckCollisionRowAndCol stores before
// tracing, so prediction and shot use the same height limit for the sword.
ShotPath ReadyBubble::PredictPath(Vec3 aim, const ShotBoard& board) const {
    return board.Trace(node()->position(), aim, Class(), std::max(mrow, board.LowestRow()));
}

// Takes a fresh snapshot of the whole board on each call; a caller testing several aims on an
// unchanged board can build one ShotBoard and use the other overload.
ShotPath ReadyBubble::PredictPath(Vec3 aim) const {
    const BubbleSpawner* spawner = BubbleSpawner::Instance.get();
    if (!spawner) return {};
    return PredictPath(aim, ShotBoard(*spawner));
}

// ---- Frame update --------------------------------------------------------------------------

void ReadyBubble::Start() {
    isMoveEnd = canMove = false;
    m_speed = 20;
    endpos = {-1, -1};
    bjljian = true;
}

// An unset GameStarted counts as started, while the other unset hooks count as false, so a scene
// without those parts can still shoot. A scrolling board or a boss change closes the gates too.
bool ReadyBubble::GatesOpen(const BubbleSpawner& board) const {
    const RemoveController* match = RemoveController::Instance.get();
    const bool started = !hooks.GameStarted || hooks.GameStarted();
    return !PanelOnTop() && !Asks(hooks.HudWindowOpen) && started && !Asks(hooks.BoosterPlacing) && !board.gameMove &&
           !(match && match->bBoss3Change);
}

void ReadyBubble::Update() {
    BubbleSpawner* board = BubbleSpawner::Instance.get();
    if (!board) return;
    if (PanelOnTop() || PathFinderBusy() || Asks(hooks.Paused)) return;
    const bool released = eng::Input::GetMouseButtonUp(0);
    // A release refreshes the aim even when the gates below are closed; the shot itself still
    // needs them open in this same frame.
    if (released && !move) Aim();
    // This also holds back the landing at the end of the function: a flight that has stopped waits
    // here until the gates open, though FixedUpdate does not check them while it flies.
    if (!GatesOpen(*board)) return;
    // Runs during the flight as well, so direction may change after firing; the flight relies on
    // targetDirection instead.
    if (eng::Input::GetMouseButton(0)) Aim();

    MapMoveSpawner* scroller = MapMoveSpawner::Instance.get();
    if (scroller && scroller->isQuick) isQuick = true;
    if (!stopBall && ShotsLeft() && released && !move) Fire(*board, scroller);
    if (move && checkCollision()) disposeBubble();
}

void ReadyBubble::Fire(BubbleSpawner& board, MapMoveSpawner* scroller) {
    // One shot at a time: the last one must have settled.
    if (const Node* removing = board.RemoveParent.get(); removing && removing->ChildCount() > 0) return;
    if (board.isReadyMove) return;
    if (scroller && !scroller->isMoveEnd) return;
    // A tap on a HUD control (the pause button, a booster) is that control's, not a shot.
    if (eng::EventSystem::IsPointerOverUI()) return;
    // The hurry flag is spent by the first release that gets this far, on both this bubble and the
    // scroller, and the release goes on to be handled as usual.
    if (isQuick) {
        isQuick = false;
        if (scroller) scroller->isQuick = false;
    }
    const Vec3 touch = eng::Input::mousePosition();
    // A release on the swap control exchanges the launcher bubbles and ends here, before the
    // tutorial gate and before anything is marked as fired.
    if (const Node* hit = TouchChecker(touch); hit && hit->GetComponent<ChangeController>()) {
        board.ChangeBubble();
        return;
    }
    if (hooks.GuideAllowsShot && !hooks.GuideAllowsShot()) return;
    moveObj = Node::FindGlobal("movepos");
    if (Node* mover = moveObj.get()) mover->SetPosition(node()->position());
    Aim();
    if (!AimFires(direction, touch.y)) return;

    // From here Update starts no second shot and a release no longer re-aims. The checks that can
    // refuse the shot all come earlier, so a refused release costs no move.
    move = true;
    if (Node* mover = moveObj.get()) mover->SetPosition(mover->position() + direction * eng::Time::deltaTime * m_speed);
    CheckCollisionRowAndCol();

    BubbleObj* bubble = node()->GetComponent<BubbleObj>();
    const ShotClass shot = Class();
    if (shot == ShotClass::Piercing) RemoveController::PlaySound("skill_super_3", kSoundGapMs);
    if (bubble && shot != ShotClass::Ordinary) bubble->DelG_fx_mofa_light();
    // The first two ice-booster shots only stick; the third one costs the move.
    if (!IceBooster() || board.skillBingCount == 3) {
        LevelManager::Instance().CutBubble();
    }
    if (PassLevel* pass = PassLevel::instance.get()) pass->BubbleFire();
    if (hooks.GuideShot) hooks.GuideShot();
    RemoveController::PlaySound("b_shoot", kSoundGapMs);
}

bool ReadyBubble::IceBooster() const {
    const BubbleObj* b = node()->GetComponent<BubbleObj>();
    if (!b || !b->skillbing) return false;
    // Ice alone makes 1 and ice with one other power makes 2, both of which count as the booster;
    // ice with two others makes 3 and is treated as a normal shot.
    const int powers = int{b->skillhuo} + int{b->skillmu} + int{b->skilldian} + int{b->skillbing};
    return powers < 3;
}

// ---- Path --------------------------------------------------------------------------------------

void ReadyBubble::CheckCollisionRowAndCol() {
    const BubbleSpawner* board = BubbleSpawner::Instance.get();
    if (!board) return;
    const ShotBoard snapshot(*board);
    // The value can rise here but not fall, so a lowest row recorded earlier is kept if the board
    // has since become shorter.
    mrow = std::max(mrow, snapshot.LowestRow());
    const ShotPath path = PredictPath(direction, snapshot);
    oldmovepos = path.before;
    oldmovepos2 = path.end.xy();
    _row = path.touchedCell.row;
    _col = path.touchedCell.col;
    // A piercing path that ends at a bubble has no landing cell and leaves row and col alone;
    // disposeBubble does not read them for the sword.
    if (path.landed) {
        row = path.cell.row;
        col = path.cell.col;
    }
    StartCoroutine(MovePos());
}

eng::Routine ReadyBubble::MovePos() {
    nowPos = oldPos = node()->position();
    endpos = nowPos.xy();
    // Fixes the aim for this flight before planning, because Update goes on changing direction
    // while the finger is down.
    targetDirection = direction;
    if (const BubbleSpawner* board = BubbleSpawner::Instance.get())
        flight_ = PlanFlight(nowPos, targetDirection, {_row, _col}, board->offsetStep);
    flightStep_ = 0;
    co_await eng::WaitForSeconds(kFlightDelay);
    isMoveEnd = false;
    canMove = true;
}

// ---- Flight ------------------------------------------------------------------------------------

std::vector<ReadyBubble::FlightStep> ReadyBubble::PlanFlight(Vec3 origin, Vec3 aim, GridPos touched, float offsetStep) {
    std::vector<FlightStep> steps;
    const float wall = 3.6f - offsetStep;
    const Vec3 step = aim / kFlightDivisor;
    // The path touched the bubble where it stood at firing; should a landing
    // ripple have had it pushed aside, the flight may miss its anchor by a
    // hair. Going away again from close by counts as contact.
    const float halfStep = step.Length() / 2;
    // Starts at the largest float so that the first step cannot be taken for one that is moving
    // away from the anchor.
    float lastGap = std::numeric_limits<float>::max();
    Vec3 now = origin;
    for (int k = 0; k < ShotRules::kMaxMarchSteps; ++k) {
        Vec3 before = now;
        now += step;
        // A long flight is kept within the fold's range; its folded place is the same.
        const float shift = board::KeepInFold(now.x, wall) - now.x;
        // Both ends of the step are shifted by the same amount, so before and now stay exactly one
        // step apart and the back-off below can walk between them.
        now.x += shift;
        before.x += shift;
        FlightStep s{board::FoldOffWalls(now, offsetStep).xy(), std::nullopt, before, now};
        // With no touched bubble the flight ends at the first step above the centre line of row 0.
        // That step gets no place, so the bubble stays where the step before put it.
        if (touched.row == -1) {
            s.last = s.at.y > board::CellCentre(0, 0).y;
            if (!s.last) s.place = s.at;
        } else {
            const Vec2 anchor = board::CellCentre(touched.row, touched.col);
            const float gap = Vec2::Distance(anchor, s.at);
            if (gap > ShotRules::kContactDistance) {
                // Catches a near miss. For a unit aim a step is 0.4 long and halfStep is 0.2, so
                // the flight stops if the previous gap was under the contact distance plus 0.2 and
                // this one is larger. The bubble then keeps its previous place.
                s.last = lastGap < ShotRules::kContactDistance + halfStep && gap > lastGap;
                lastGap = gap;
                if (!s.last) s.place = s.at;
            } else {
                // Back to exactly the contact distance, in fine steps from the last place.
                Vec3 p = before;
                Vec2 at = board::FoldOffWalls(p, offsetStep).xy();
                // A fine step is 0.01 for a unit aim, so 40 of them span the 0.4 of one flight
                // step. The walk stops at the first point within the contact distance.
                for (int i = 0; i < kBackOffSteps && Vec2::Distance(at, anchor) > ShotRules::kContactDistance; ++i) {
                    p += aim / kBackOffDivisor;
                    at = board::FoldOffWalls(p, offsetStep).xy();
                }
                // Rounding can leave the walk just short of contact; the end of the full step is
                // known to be in reach and is used instead.
                if (Vec2::Distance(at, anchor) > ShotRules::kContactDistance) at = s.at;
                s.place = at;
                s.last = true;
            }
        }
        steps.push_back(s);
        if (s.last) break;
    }
    return steps;
}

void ReadyBubble::FixedUpdate() {
    if (isMoveEnd) {
        // The flag is static and shared by all shots, so it is armed again after a flight for the
        // next sword's boss hit.
        bjljian = true;
        return;
    }
    if (!canMove) return;
    const BubbleSpawner* board = BubbleSpawner::Instance.get();
    if (!board) return;
    // A plan cut off at the march limit has no entry marked last; running out of entries ends the
    // flight in its place, so the landing still follows.
    if (flightStep_ >= flight_.size()) {
        isMoveEnd = true;
        return;
    }
    const FlightStep& s = flight_[flightStep_++];
    oldPos = s.before;
    nowPos = s.now;
    endpos = s.at;
    // Without a place the node stays put, but endpos has already moved on, and the sweep measures
    // from endpos.
    if (s.place) node()->SetPosition({s.place->x, s.place->y, kFlightZ});
    isMoveEnd = s.last;
    Sweep(*board, Class());
}

void ReadyBubble::Sweep(const BubbleSpawner& board, ShotClass shot) {
    const Node* layer = board.BallParent.get();
    if (!layer) return;
    std::vector<Ref<Node>> near;
    // Every physics step of the flight looks at every bubble: place them all through the layer's matrix at once.
    const eng::Affine toWorld = layer->WorldMatrix();
    for (int i = 0; i < layer->ChildCount(); ++i) {
        Node* n = layer->Child(i);
        if (Vec2::Distance(toWorld.Apply(n->localPosition()).xy(), endpos) < ShotRules::kContactDistance && n->GetComponent<BubbleObj>())
            near.emplace_back(n);
    }
    // The hits were collected first because a removal may change the layer's children during the
    // walk. The reference is tested again in case an earlier removal in this loop took the node
    // away.
    for (const Ref<Node>& n : near) {
        BubbleObj* b = n ? n->GetComponent<BubbleObj>() : nullptr;
        if (!b) continue;
        if (shot == ShotClass::Piercing) {
            if (b->mBubbleData.key != kBossKey) {
                // The score flag is raised just around AddScore and lowered again before the
                // removal.
                b->isAddScore = true;
                b->AddScore(PierceScore(board.Combo));
                b->isAddScore = false;
                b->isRemoveByJian = true;
                b->RemoveBubble(false, 0, false, true);
            } else if (bjljian) {
                bjljian = false;  // one boss hit per sword
                b->RemoveBubble(false, 0, true, true);
            } else {
                b->RemoveBubble(false, 0, false, true);
            }
        } else if (ShotRules::Attributes(b->mBubbleData.key) == ShotRules::kPassThrough) {
            b->RemoveBubble(false, 0, false, true);
        }
    }
}

// ---- Landing -------------------------------------------------------------------------------------

std::string ReadyBubble::CopiedKey(const BubbleSpawner& board) {
    const Node* self = node();
    const Node* layer = board.BallParent.get();
    // The cell found here is written back to _row and _col, so the lookup after this block treats
    // it like a touched bubble. The shot itself is skipped because disposeBubble has already moved
    // it into the layer.
    if (_row == -1 || _col == -1) {
        // Over the top row the shot touched nothing: it copies the nearest bubble.
        const BubbleObj* nearest = nullptr;
        float best = std::numeric_limits<float>::max();
        for (int i = 0; layer && i < layer->ChildCount(); ++i) {
            const Node* n = layer->Child(i);
            const BubbleObj* b = n->GetComponent<BubbleObj>();
            if (n == self || !b) continue;
            const float d = Vec2::Distance(n->position().xy(), self->position().xy());
            if (d < best) {
                best = d;
                nearest = b;
            }
        }
        if (nearest && nearest->mBubbleData.row != -1) {
            _row = nearest->mBubbleData.row;
            _col = nearest->mBubbleData.col;
        }
    }
    const BubbleObj* hit = board.BubbleAt({_row, _col});
    std::string key = hit ? hit->mBubbleData.key : "";
    // Types above kLastColourType cannot be copied. The search then widens in two stages, first
    // around the landing cell and then over the low rows; in both, a later match replaces an
    // earlier one.
    if (!hit || hit->mType > kLastColourType) {
        // Nothing plain was hit: a plain neighbour of the landing cell, the last one in order.
        key.clear();
        for (const GridPos& p : BubbleSpawner::GetAround(row, col))
            if (const BubbleObj* b = board.BubbleAt(p); b && b->mType <= kLastColourType) key = b->mBubbleData.key;
    }
    if (key.empty()) {
        // Else any plain bubble in the lowest rows.
        for (int i = 0; layer && i < layer->ChildCount(); ++i) {
            const BubbleObj* b = layer->Child(i)->GetComponent<BubbleObj>();
            // Rows count downwards, so this keeps the rows with numbers above mrow - kPierceRows,
            // with mrow as it stood at firing.
            if (b && b->mBubbleData.row > mrow - ShotRules::kPierceRows && b->mType <= kLastColourType)
                key = b->mBubbleData.key;
        }
    }
    return key;
}

void ReadyBubble::disposeBubble() {
    BubbleSpawner* board = BubbleSpawner::Instance.get();
    Node* self = node();
    BubbleObj* bubble = self->GetComponent<BubbleObj>();
    if (!board || !bubble) return;
    // Once only: from here on the node is a board bubble (or, for the sword, on its way out).
    SetEnabled(false);
    self->SetParent(board->BallParent.get(), true);
    const bool ice = IceBooster();
    const ShotClass shot = Class();
    if (shot == ShotClass::Piercing) {
        // The match step looks at the sword while its node is still in place; its own removal
        // comes after.
        if (RemoveController* match = RemoveController::Instance.get()) match->CheckRemove(self, "");
        bubble->RemoveBubble(false, 0, false, true);
    } else {
        const std::string key = shot == ShotClass::ColourCopy ? CopiedKey(*board) : "";
        // oldPos is where the last step began. A third of a unit along the aim is still short of
        // the full 0.4 step, so the ripple is worked out from a point just before the end of the
        // flight.
        oldPos += targetDirection / kNudgeDivisor;
        const Vec3 nudge = board->MoveToPos(oldPos);
        // An air bubble the flight did not come near enough to burst still leaves its cell to the shot.
        if (Node* there = board->BubbleArray[row][col].get()) {
            BubbleObj* air = there->GetComponent<BubbleObj>();
            if (air && air != bubble && ShotRules::Attributes(air->mBubbleData.key) == ShotRules::kPassThrough)
                air->RemoveBubble(false, 0, false, true);
        }
        bubble->SetBubble(row, col);
        // The routine belongs to the board, as this component was disabled above. The key is empty
        // except for a colour-copying shot.
        board->StartCoroutine(board->HitAnim(Ref<Node>(self), bubble->mBubbleData, nudge, key));
    }
    // The ice booster supplies its own next bubbles.
    if (!(ice && board->skillBingCount >= 1 && board->skillBingCount <= 3)) board->createReadyBubble();
}
