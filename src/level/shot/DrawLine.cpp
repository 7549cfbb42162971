/*
 * Draws the dotted aim line while the pointer is held down and, for the main line, marks a cell
 * beside the bubble it meets. AimLine does the shared work: Update hides the line while Blocked or
 * lets Redraw run at intervals, and Redraw gathers the candidate bubbles, takes the direction from
 * ReadyBubble and has Draw walk the path in small steps. DrawLine and PlainAimLine each decide
 * what blocks them, and DrawLine adds the marker. Candidates are kept between redraws, and a
 * release or a new shot type empties them.
 */
#include "level/shot/DrawLine.h"

#include <algorithm>

#include "data/DataManager.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Render.h"
#include "engine/Resources.h"
#include "level/board/BubbleObj.h"
#include "level/board/MapMoveSpawner.h"
#include "level/shot/ReadyBubble.h"

using eng::Node;
using eng::Vec2;
using eng::Vec3;

namespace {

eng::SpriteRenderer* DotRenderer(const eng::Ref<Node>& dot) {
    return dot ? dot->GetComponent<eng::SpriteRenderer>() : nullptr;
}

}  // namespace

void AimLine::Start() {
    Node* self = node();
    for (eng::Ref<Node>& slot : pointers) {
        Node* dot = eng::Resources::Instantiate(pointer, self);
        // A slot may stay null when no dot could be made, so the code that shows, paints or hides
        // dots checks for it.
        if (!dot) continue;
        dot->SetPosition(self->position());
        dot->SetEulerAngles(self->eulerAngles());
        slot = dot;
    }
    HideDots(0);
    HideMarker();
    index = 0;
}

void AimLine::Update() {
    const BubbleSpawner* board = BubbleSpawner::Instance.get();
    if (!board) return;
    if (Blocked()) {
        // A line the game would not fire along must not stand frozen (the flying elf's walk, a window).
        HideDots(0);
        HideMarker();
        return;
    }
    // Redraw stamps time only after its board checks have passed, so an attempt turned away by
    // them is repeated on the next frame instead of after a full interval.
    if (eng::Input::GetMouseButton(0) && eng::Time::time - time >= kRedrawInterval) Redraw(*board);
    if (eng::Input::GetMouseButtonUp(0)) {
        gameobj.clear();
        kinds_.clear();
        StopAiming();
    }
}

void AimLine::StopAiming() {
    HideDots(0);
    HideMarker();
    // isDownAnim and isReadyAnim are flipped together, so one aim sends one ready call and one
    // cancel call however many redraws lie between them.
    if (isDownAnim) return;
    isDownAnim = true;
    isReadyAnim = false;
    ReadyBubble::TellCancelFireBubble();
}

void AimLine::Redraw(const BubbleSpawner& board) {
    const MapMoveSpawner* scroller = MapMoveSpawner::Instance.get();
    if (const Node* removing = board.RemoveParent.get(); removing && removing->ChildCount() > 0) return;
    if ((scroller && !scroller->isMoveEnd) || !board.initReady) return;
    const Node* front = board.ready_1.get();
    const BubbleObj* shot = front ? front->GetComponent<BubbleObj>() : nullptr;
    if (!shot) return;
    time = static_cast<float>(eng::Time::time);

    if (shot->mType != colorindex) {
        colorindex = shot->mType;
        PaintDots();
        // Emptying gameobj is enough to force a new search, because CollectCandidates clears both
        // lists before it fills them.
        gameobj.clear();
    }
    if (gameobj.empty() && !CollectCandidates(board)) return;

    const Node* from = readyBubbleParent.get();
    const Vec3 origin = from ? from->position() : front->position();
    const Vec3 touch = eng::Input::mousePosition();
    direction = ReadyBubble::AimDirection(origin, touch + Vec3{style_.aimOffsetX, 0, 0});
    if (!ReadyBubble::AimFires(direction, touch.y)) {
        StopAiming();
        return;
    }
    if (!isReadyAnim) {
        isReadyAnim = true;
        isDownAnim = false;
        ReadyBubble::TellBubbleReady();
    }
    Draw(board, origin);
    // Each redraw moves the dots a little further along the direction, and the wrap to 0 starts
    // the shift over, which makes the line seem to flow.
    index = (index + 1) % kPhases;
}

// Collects from the last row upwards and returns true only if it got through row 0. If it stops at
// the row limit it returns false, and Redraw leaves the drawing to its next run.
bool AimLine::CollectCandidates(const BubbleSpawner& board) {
    const MapMoveSpawner* scroller = MapMoveSpawner::Instance.get();
    const int top = (scroller ? scroller->lowrow : 0) - kCandidateRows;
    gameobj.clear();
    kinds_.clear();
    for (int row = BubbleSpawner::rows - 1; row >= 0; --row) {
        // A list that has just been filled is drawn from on the next redraw.
        if (row < top) return false;
        for (int col = 0; col < BubbleSpawner::cols; ++col) {
            Node* n = board.BubbleArray[row][col].get();
            const BubbleObj* b = n ? n->GetComponent<BubbleObj>() : nullptr;
            if (!b || b->isFall) continue;
            gameobj.emplace_back(n);
            kinds_.push_back(ShotRules::Attributes(b->mBubbleData.key));
        }
    }
    return true;
}

void AimLine::Draw(const BubbleSpawner& board, Vec3 origin) {
    // The line stops at the last candidate in list order that it touches: number them backwards.
    near_.Clear();
    for (std::size_t i = 0; i < gameobj.size(); ++i) {
        const Node* n = gameobj[i].get();
        const BubbleObj* b = n ? n->GetComponent<BubbleObj>() : nullptr;
        if (!b) continue;
        // gameobj and kinds_ run in parallel, so a bubble that has gone since the search is
        // skipped here but keeps its place in the list; removing it would give later bubbles the
        // wrong attributes.
        near_.Add({n->position().xy(), {b->mBubbleData.row, b->mBubbleData.col}, -static_cast<int>(i), kinds_[i]});
    }
    near_.Sort();
    const float wall = 3.6f - board.offsetStep;
    const float bound = style_.boundBase - board.offsetStep + 0.6f;

    HideMarker();
    Vec3 u{origin.x, origin.y, 0};
    Vec3 f = board.MoveToPos(u);
    Vec3 before = f;
    for (int k = 0; k < kMaxSteps; ++k) {
        u.x = board::KeepInFold(u.x, wall);
        // Holds the position one step before contact, from which OnLineEnd works out the approach
        // angle.
        before = f;
        u += direction / style_.stepDivisor;
        f = board.MoveToPos(u);

        const Candidate* target =
            near_.Touched(f.xy(), style_.reach, [](const Candidate& c) { return c.attributes != ShotRules::kPassThrough; });
        // The longer line of the first booster (useyanchangxian) ignores the side bound and ends
        // only on a bubble or after kMaxSteps.
        const bool pastBound = !board.useyanchangxian && (u.x < -bound || u.x > bound);
        // If dotEvery were 5 and the line ended at k = 12, dots 0, 1 and 2 would have been placed
        // at steps 0, 5 and 10. Hiding starts from 11 / 5 = 2, so 0 and 1 remain, and leftovers of
        // a longer line go as well.
        if (target || pastBound) {
            OnLineEnd(board, target, before);
            // The dot nearest the bubble goes too.
            HideDots(std::max((k - 1) / style_.dotEvery, 0));
            return;
        }
        // The point has already advanced when a dot is placed, so dot 0 stands one step out from
        // the origin. The second test keeps the number inside pointers.
        if (k % style_.dotEvery == 0 && k / style_.dotEvery < kDots)
            ShowDot(k / style_.dotEvery, board.MoveToPos(u + direction * (static_cast<float>(index) / 100)));
    }
}

void AimLine::PaintDots() {
    // Plain colours show a dot of their colour, every other kind a white one.
    const bool plain = colorindex <= kLastColourType;
    const eng::SpritePtr sprite =
        eng::Resources::LoadSprite(plain ? "Img/pointer/pointer" + std::to_string(colorindex) : "Img/pointer/pointer0");
    const Vec2 size = plain ? Vec2{0.26f, 0.26f} : Vec2{0.18f, 0.17f};
    for (const eng::Ref<Node>& dot : pointers) {
        if (eng::SpriteRenderer* sr = DotRenderer(dot)) {
            sr->sprite = sprite;
            sr->size = size;
        }
    }
}

// Expects i from 0 to kDots - 1. The dot keeps its own z, so its depth does not follow the path.
void AimLine::ShowDot(int i, Vec3 at) {
    Node* dot = pointers[static_cast<std::size_t>(i)].get();
    if (!dot) return;
    dot->SetPosition({at.x, at.y, dot->position().z});
    if (eng::SpriteRenderer* sr = dot->GetComponent<eng::SpriteRenderer>()) sr->SetEnabled(true);
}

// Switches off the renderers from this dot to the last and leaves the nodes active, so ShowDot
// only has to switch a renderer on again.
void AimLine::HideDots(int from) {
    for (int i = from; i < kDots; ++i)
        if (eng::SpriteRenderer* sr = DotRenderer(pointers[static_cast<std::size_t>(i)])) sr->SetEnabled(false);
}

// ---- The main line --------------------------------------------------------------------------

bool DrawLine::Blocked() const {
    return ReadyBubble::WindowOpen() || ReadyBubble::PathFinderBusy() || !ReadyBubble::ShotsLeft() ||
           ReadyBubble::PanelOnTop();
}

void DrawLine::OnLineEnd(const BubbleSpawner& board, const Candidate* target, Vec3 before) {
    Node* marker = tipPoint.get();
    if (!target || !marker) return;
    // Only the cell the approach angle picks is marked; there is no fallback in the line.
    const auto cell = ShotRules::SideCell(board, target->cell, ShotRules::ApproachAngle(before.xy(), target->at));
    // Draw has hidden the marker before the walk, so leaving here shows none.
    if (!cell) return;
    const Vec3 at = board.GetSquare(cell->row, cell->col)->position();
    marker->SetPosition({at.x, at.y, marker->position().z});
    marker->SetActive(true);
}

void DrawLine::HideMarker() {
    if (Node* marker = tipPoint.get()) marker->SetActive(false);
}

// ---- The plainer lines -------------------------------------------------------------------------

bool PlainAimLine::Blocked() const {
    // Reads the bUiIsOpen flag where the main line asks PathFinderBusy and PanelOnTop, so a busy
    // path finder alone does not hide this line.
    return ReadyBubble::WindowOpen() || DataManager::Instance().bUiIsOpen || !ReadyBubble::ShotsLeft();
}
