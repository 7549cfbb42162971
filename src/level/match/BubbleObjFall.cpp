/*
 * Takes a bubble off the board and lets physics drop it. FallBubble marks it, breaks its cloud and
 * web and frees its cell, then MakeFallingBody supplies the moving body. The collider and
 * BubbleFall are enabled last, and BubbleFall's collision handler ends the bubble at a barrel
 * mouth.
 */
#include "engine/Physics2D.h"
#include "engine/Random.h"
#include "engine/Tween.h"
#include "level/match/BubbleFall.h"
#include "level/board/BubbleObj.h"
#include "level/board/BubbleSpawner.h"

using eng::Node;
using eng::Vec2;

namespace {

constexpr float kFallZ = -8;
constexpr float kGravityScale = 11;
constexpr float kMass = 0.5f;
constexpr float kDrag = 0.3f;
constexpr float kRadius = 0.3f;
constexpr float kFlyHop = 1.5f;  // a bubble the fly level's deadline reaches jumps first
constexpr float kFlyHopTime = 0.2f;

template <class T>
T* Ensure(Node* n) {
    T* c = n->GetComponent<T>();
    return c ? c : n->AddComponent<T>();
}

}  // namespace

void BubbleObj::FallBubble(bool bisFlyLevel) {
    Node* self = node();
    // Set first, because delayed web, dye and dust steps test it and then leave the bubble alone.
    isFall = true;
    eng::Tweens::Kill(self);
    PlayRemoveCloud();
    PlayRemoveGanran();

    BubbleSpawner* board = BubbleSpawner::Instance.get();
    const int row = mBubbleData.row, col = mBubbleData.col;
    // The cell is cleared only while it still holds this node, so another bubble placed there is
    // not lost.
    if (board && row >= 0 && row < BubbleSpawner::rows && col >= 0 && col < BubbleSpawner::cols &&
        board->BubbleArray[row][col] == self)
        board->BubbleArray[row][col].reset();

    const eng::Vec3 at = self->position();
    auto* body = MakeFallingBody(self);
    self->layer = BubbleFall::kFallLayer;

    // A little sideways push, so a column does not drop as one straight line.
    const int spread = bisFlyLevel ? 5 : 2;
    // The difference of two rolls favours zero: a spread of 2 gives -1, 0 or 1, a spread of 5
    // gives -4 to 4.
    const int a = eng::Random::Range(0, spread);
    const int b = eng::Random::Range(0, spread);
    const Vec2 push{static_cast<float>(a - b), 0};
    if (bisFlyLevel) {
        eng::DOMoveY(self, at.y + kFlyHop, kFlyHopTime)
            ->SetEase(eng::Ease::OutSine)
            ->OnComplete([body = eng::Ref<eng::Rigidbody2D>(body), push] {
                if (body) body->SetVelocity(body->velocity() + push);
            });
    } else {
        body->SetVelocity(body->velocity() + push);
    }

    auto* collider = Ensure<eng::CircleCollider2D>(self);
    if (board) collider->sharedMaterial = board->fallMaterial;
    // BubbleFall reacts to collisions, so the collider must be solid.
    collider->isTrigger = false;
    collider->radius = kRadius;
    collider->SetEnabled(true);
    Ensure<BubbleFall>(self)->SetEnabled(true);
}

eng::Rigidbody2D* BubbleObj::MakeFallingBody(Node* ball) {
    const BubbleSpawner* board = BubbleSpawner::Instance.get();
    // World position is read before the reparenting and written back after it, so only the depth
    // changes.
    const eng::Vec3 at = ball->position();
    if (Node* layer = board ? board->FallParent.get() : nullptr) ball->SetParent(layer);
    ball->SetPosition({at.x, at.y, kFallZ});
    auto* body = Ensure<eng::Rigidbody2D>(ball);
    body->bodyType = eng::BodyType::Dynamic;
    body->simulated = true;
    body->gravityScale = kGravityScale;
    body->mass = kMass;
    body->drag = kDrag;
    body->freezeRotation = false;
    body->SetEnabled(true);
    return body;
}
