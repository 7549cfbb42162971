/*
 * Scrolls the camera over the board: down to the lowest bubbles when a level starts, and after a
 * removal to chase it and come back. MoveMap works out the target in lineY, which quickMove reuses
 * to hurry the same scroll. isMoveEnd is false while the camera travels, and BubbleSpawner waits
 * for it before it loads the launcher. A chase runs from MoveCamera through MoveCameraEnd and a
 * pause to MoveMap(true), and MoveEnd2 closes it.
 */
#include "level/board/MapMoveSpawner.h"

#include <algorithm>
#include <cmath>

#include "data/DataManager.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/Input.h"
#include "engine/Physics2D.h"
#include "engine/Render.h"
#include "engine/Tween.h"
#include "level/board/BubbleKind.h"
#include "level/board/BubbleObj.h"
#include "level/board/BubbleSpawner.h"

using eng::Node;
using eng::Vec3;

namespace {

constexpr int kTopClampRow = 10;  // a board that ends in rows 0..10 fits under the top view
constexpr int kElfLead = 6;       // on a fly level the view stays within this many rows of the elf

Node* CameraNode() {
    eng::Camera* cam = eng::Camera::main.get();
    return cam ? cam->node() : nullptr;
}

// Also rejects the negative row that stands for an elf position not yet set.
bool InTable(int row, int col) { return row >= 0 && row < BubbleSpawner::rows && col >= 0 && col < BubbleSpawner::cols; }

}  // namespace

void MapMoveSpawner::Awake() { Instance = this; }

void MapMoveSpawner::Start() {
    Instance = this;
    isQuick = false;
}

void MapMoveSpawner::MoveLevelUp() { MoveMap(false); }

// An unset hook counts as not walking.
bool MapMoveSpawner::ElfWalking() const {
    const BubbleSpawner* board = BubbleSpawner::Instance.get();
    return board && board->BubbleFlyObj && hooks.bwhileturestart && hooks.bwhileturestart();
}

// Finds the lowest filed bubble and scrolls to it, held near the elf on a fly level. isFallBubble
// marks the return from a chase: it takes a fixed time and ends in MoveEnd2, so the fall check is
// allowed afterwards.
void MapMoveSpawner::MoveMap(bool isFallBubble) {
    lowrow = 0;
    lineY = std::numeric_limits<float>::max();
    int last = 0;
    BubbleSpawner* board = BubbleSpawner::Instance.get();
    Node* balls = board ? board->BallParent.get() : nullptr;
    const int count = balls ? balls->ChildCount() : 0;
    for (int i = 0; i < count; ++i) {
        Node* n = balls->Child(i);
        const BubbleObj* bubble = n->GetComponent<BubbleObj>();
        if (n->position().y >= lineY || !bubble) continue;
        const BUBBLEDATA& d = bubble->mBubbleData;
        if (!InTable(d.row, d.col)) continue;  // not filed in a cell: nothing to scroll to
        last = d.row;
        // Uses the anchor's height, since a landing ripple may have pushed the bubble itself aside
        // for a moment.
        lineY = board->GetSquare(d.row, d.col)->position().y;
        lowrow = std::max(lowrow, d.row);
    }

    const bool elfWalking = ElfWalking();
    const bool elfCell = InTable(BubbleFlyObjrow, BubbleFlyObjcol);
    // With the elf in row 8 and bubbles down to row 20, the view aims at row 14. As lowrow lies
    // beyond that row, the row is inside the table.
    if (elfWalking && elfCell && lowrow > BubbleFlyObjrow + kElfLead)
        lineY = board->GetSquare(BubbleFlyObjrow + kElfLead, BubbleFlyObjcol)->position().y;
    // An empty board leaves last at 0 and lands here too, so the starting maximum in lineY never
    // becomes a scroll target.
    if ((elfWalking && elfCell && BubbleFlyObjrow <= kElfLead) || last <= kTopClampRow) lineY = kTopY;

    Node* cam = CameraNode();
    if (!cam) return;
    // Already there: no tween starts and isMoveEnd keeps its value.
    if (cam->position().y == lineY) {
        Playzhizhu();
        return;
    }
    // kTopY is already a camera height; the other values are cell heights and need the offset.
    if (lineY != kTopY) lineY -= kBelowLowestRow;
    eng::Tweens::Kill(cam);
    const float d = std::abs(cam->position().y - lineY);
    isMoveEnd = false;
    // The opening scroll takes half a second per unit over a short distance and a third of a
    // second over a longer one.
    if (isFallBubble)
        ScrollCamera(cam, lineY, kReturnTime, &MapMoveSpawner::MoveEnd2);
    else
        ScrollCamera(cam, lineY, d <= kSlowScroll ? d * 0.5f : d / 3, &MapMoveSpawner::MoveEnd);

    // Judged against the target height, so it tells whether an elf will be near or below the view
    // once the scroll ends.
    isHaveElf = false;
    for (int i = 0; i < count && !isHaveElf; ++i) {
        Node* n = balls->Child(i);
        const BubbleObj* bubble = n->GetComponent<BubbleObj>();
        if (n->position().y >= lineY + kElfViewDepth || !bubble) continue;
        isHaveElf = IsElf(bubble->Class());
    }
}

void MapMoveSpawner::quickMove() {
    Node* hit = TouchChecker(eng::Input::mousePosition());
    // The HUD's pause button lives on the screen-space canvas, out of reach of the physics query:
    // a press on any HUD control is not a hurry.
    if ((hit && hit->name == "PauseBtn") || eng::EventSystem::IsPointerOverUI()) return;
    // Update calls this on each frame the button is held; without the flag every call would
    // restart the tween.
    if (isQuick) return;
    isQuick = true;
    Node* cam = CameraNode();
    if (!cam) return;
    eng::Tweens::Kill(cam);
    ScrollCamera(cam, lineY, std::abs(cam->position().y - lineY) / kHurrySpeed, &MapMoveSpawner::MoveEnd);
}

Node* MapMoveSpawner::TouchChecker(Vec3 mouseposition) {
    eng::Camera* cam = eng::Camera::main.get();
    if (!cam) return nullptr;
    const Vec3 world = cam->ScreenToWorldPoint(mouseposition);
    eng::Collider2D* hit = eng::Physics2D::OverlapPoint({world.x, world.y});
    return hit ? hit->node() : nullptr;
}

// Chases a removal at height posY. If the top view already covers it, the chase ends at once
// through MoveEnd2; otherwise the camera goes down, pauses and returns.
void MapMoveSpawner::MoveCamera(float posY) {
    const float target = posY - kChaseOffset;
    isMoveEnd = false;
    if (target >= kTopY) {
        // The removal is already in view from the top: nothing to chase.
        MoveEnd2();
        return;
    }
    Node* cam = CameraNode();
    if (!cam) return;
    eng::Tweens::Kill(cam);
    ScrollCamera(cam, target, GetTime(target), &MapMoveSpawner::MoveCameraEnd);
}

float MapMoveSpawner::GetTime(float y) const {
    const Node* cam = CameraNode();
    return cam ? std::abs(cam->position().y - y) / kHurrySpeed : 0;
}

void MapMoveSpawner::MoveCameraEnd() { StartCoroutine(MoveCameraEnd2()); }

eng::Routine MapMoveSpawner::MoveCameraEnd2() {
    co_await eng::WaitForSeconds(kChasePause);
    // Adds to the first pause and is read after it, so a delayTime changed meanwhile still counts.
    co_await eng::WaitForSeconds(delayTime);
    MoveMap(true);
}

void MapMoveSpawner::MoveEnd() {
    isMoveEnd = true;
    Playzhizhu();
}

void MapMoveSpawner::MoveEnd2() {
    // Set before the hooks run, so they see the scroll as finished.
    isMoveEnd = true;
    Playzhizhu();
    if (hooks.AllowFallCheck) hooks.AllowFallCheck();
}

// Changes the height alone. The callback holds a Ref, so if the spawner is gone when the tween
// completes, done is skipped.
void MapMoveSpawner::ScrollCamera(Node* camera, float y, float duration, void (MapMoveSpawner::*done)()) {
    const Vec3 p = camera->position();
    eng::DOMove(camera, {p.x, y, p.z}, duration)->OnComplete([self = eng::Ref<MapMoveSpawner>(this), done] {
        if (MapMoveSpawner* s = self.get()) (s->*done)();
    });
}

void MapMoveSpawner::Playzhizhu() {
    if (hooks.Playzhizhu) hooks.Playzhizhu();
}
