#pragma once
#include "engine/Component.h"

// Ends a falling bubble's life at the bottom of the screen. Every bubble
// carries one; it is switched on only when the bubble falls.
class BubbleFall : public eng::Component {
public:
    static constexpr int kFallLayer = 9;         // bubbles on their way down
    static constexpr int kFirstMouthLayer = 12;  // barrel n's mouth is on layer 11 + n
    static constexpr int kLastMouthLayer = 16;
    static constexpr int kRimLayer = 17;

    void OnCollisionEnter2D(const eng::Collision2D& collision) override;
};
