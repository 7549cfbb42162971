/*
 * Gives a node a looping particle effect, either a breathing glow with two circling sparks or a
 * single turning ring. Sparks and ring live exactly one period.
 */
#include "engine/Node.h"
#include "scenes/effects/Effects.h"
#include "scenes/effects/EffectsKit.h"
#include "scenes/art/Painter.h"

void DressLauncherLight(eng::Node* light) {
    auto* p = light->AddComponent<fx::Particles>();
    p->period = 2.4f;
    fx::Part glow = fx::Piece("Art/fx/glow", art::Hex(0xFFF3B0), 1.3f, 0);
    glow.order = fx::kUnderOrder - 2;  // under the socket ring
    fx::Breathe(*p, glow, {0.55f, 0.9f}, {1, 1}, p->period);
    for (int k = 0; k < 2; ++k) {
        fx::Part spark = fx::Piece("Art/fx/spark", art::Hex(0xFFF6D0), 0.2f, 2.4f);
        spark.at = {k ? -0.47f : 0.47f, 0};
        // 150 degrees a second for 2.4 seconds is one full turn, so the loop restarts without a
        // jump.
        spark.orbit = 150;
        spark.alpha = {0.9f, 0.9f};
        spark.order = fx::kBubbleOrder;
        p->Add(spark);
    }
}

void DressLandingMarker(eng::Node* marker) {
    auto* p = marker->AddComponent<fx::Particles>();
    p->period = 4;
    fx::Part ring = fx::Piece("Art/fx/marker", eng::Color::White(), 0.72f, 4);
    // Again one full turn per period: -90 times 4 is -360.
    ring.spin = -90;
    ring.alpha = {0.9f, 0.9f};
    ring.order = fx::kUnderOrder;
    p->Add(ring);
}
