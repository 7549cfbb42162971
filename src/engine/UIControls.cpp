#include "UIControls.h"

#include "Node.h"

namespace eng {

namespace {
// Gives the node this world position and uniform world scale, unrotated.
void Place(Node* n, Vec3 worldPos, float worldScale) {
    n->SetPosition(worldPos);
    n->SetEulerAngles({});
    Vec3 ps = n->parent() ? n->parent()->lossyScale() : Vec3::One();
    auto div = [](float s, float p) { return p != 0 ? s / p : s; };
    n->SetLocalScale({div(worldScale, ps.x), div(worldScale, ps.y), div(worldScale, ps.z)});
}
}  // namespace

void Canvas::Align() {
    Node* n = node();
    if (!n) return;
    // A canvas inside another canvas is laid out by its parent.
    for (Node* p = n->parent(); p; p = p->parent())
        if (auto* c = p->GetComponent<Canvas>(); c && c->enabled()) return;
    switch (renderMode) {
        case RenderMode::WorldSpace: return;
        case RenderMode::ScreenSpaceCamera:
            if (Camera* cam = worldCamera ? worldCamera.get() : Camera::main.get(); cam && cam->node()) {
                Vec3 c = cam->node()->position();
                Place(n, {c.x, c.y, c.z + planeDistance}, 2.f * cam->orthographicSize / static_cast<float>(Screen::height));
                return;
            }
            [[fallthrough]];  // no camera: it shows as an overlay
        case RenderMode::ScreenSpaceOverlay:
            Place(n, {Screen::width * 0.5f, Screen::height * 0.5f, 0}, 1.f);
            return;
    }
}

void Image::SetNativeSize() {
    if (!sprite || !node()) return;
    auto* rt = node()->GetComponent<RectTransform>();
    if (!rt) rt = node()->AddComponent<RectTransform>();
    rt->sizeDelta = {sprite->w, sprite->h};
}

}  // namespace eng
