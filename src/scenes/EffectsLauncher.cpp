/*
 * Attaches particle effects to nodes the caller passes in: a pulsing glow with two circling sparks
 * for a light, and one turning ring for a marker.
 */
#include "engine/Node.h"
#include "scenes/Effects.h"
#include "scenes/EffectsKit.h"
#include "scenes/art/Painter.h"

void DressLauncherLight(eng::Node* light) {
    auto* p = light->AddComponent<fx::Particles>();
    p->period = 2.4f;
    // The two glows share the 2.4 period. The first brightens from 0.55 to 0.9 over 1.2, then the
    // second, delayed by 1.2, fades from 0.9 back to 0.55, so the brightness matches where they
    // meet.
    for (int half = 0; half < 2; ++half) {
        fx::Part glow;
        glow.sprite = "Art/fx/glow";
        glow.colour = art::Hex(0xFFF3B0);
        glow.size = 1.3f;
        glow.life = 1.2f;
        glow.delay = 1.2f * half;
        glow.alpha = half ? fx::Curve{0.9f, 0.55f, eng::Ease::InOutSine} : fx::Curve{0.55f, 0.9f, eng::Ease::InOutSine};
        glow.order = fx::kUnderOrder - 2;  // under the socket ring
        p->Add(glow);
    }
    for (int k = 0; k < 2; ++k) {
        fx::Part spark;
        spark.sprite = "Art/fx/spark";
        spark.colour = art::Hex(0xFFF6D0);
        spark.size = 0.2f;
        spark.life = 2.4f;
        spark.at = {k ? -0.47f : 0.47f, 0};
        spark.orbit = 150;
        spark.alpha = {0.9f, 0.9f};
        spark.order = fx::kBubbleOrder;
        p->Add(spark);
    }
}

void DressLandingMarker(eng::Node* marker) {
    auto* p = marker->AddComponent<fx::Particles>();
    p->period = 4;
    fx::Part ring;
    ring.sprite = "Art/fx/marker";
    ring.size = 0.72f;
    ring.life = 4;
    ring.spin = -90;
    ring.alpha = {0.9f, 0.9f};
    ring.order = fx::kUnderOrder;
    p->Add(ring);
}
