#include "level/match/BubbleFall.h"

#include "engine/Node.h"
#include "level/board/BubbleObj.h"
#include "level/powers/MuTong.h"
#include "level/match/RemoveController.h"

void BubbleFall::OnCollisionEnter2D(const eng::Collision2D& collision) {
    eng::Node* other = collision.node();
    if (!other) return;
    const int layer = other->layer;
    if (layer >= kFirstMouthLayer && layer <= kLastMouthLayer) {
        // One catch per bubble, even when it touches a mouth and a rim in the same step.
        SetEnabled(false);
        if (MuTong* barrel = other->GetComponentInParent<MuTong>()) barrel->RuDai(node()->position());
        if (BubbleObj* bubble = node()->GetComponent<BubbleObj>()) bubble->RemoveBubble(true, 0, false, true);
    } else if (layer == kRimLayer) {
        RemoveController::PlaySound("b_bounce_bucket_hit");
    }
}
