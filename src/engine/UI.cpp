/*
 * Positions and scales a canvas node to suit its render mode, and sizes an image's rect from its
 * sprite.
 */
#include "UI.h"

namespace eng {

void Canvas::Align() {
    Node* n = node();
    switch (renderMode) {
        case RenderMode::ScreenSpaceOverlay:
            n->SetLocalPosition({Screen::width * 0.5f, Screen::height * 0.5f, 0});
            n->SetLocalScale(1.f);
            n->SetLocalEulerAngles({});
            break;
        case RenderMode::ScreenSpaceCamera: {
            Camera* cam = worldCamera ? worldCamera.get() : Camera::main.get();
            // With no camera, the node keeps its last placement.
            if (!cam) break;
            Vec3 c = cam->node()->position();
            n->SetPosition({c.x, c.y, c.z + planeDistance});
            // The view is twice orthographicSize tall: size 5 over 1000 pixels gives 0.01.
            n->SetLocalScale(2.f * cam->orthographicSize / Screen::height);
            break;
        }
        case RenderMode::WorldSpace: break;
    }
}

void Image::SetNativeSize() {
    if (!sprite) return;
    auto* rt = node()->GetComponent<RectTransform>();
    // The size needs a RectTransform to hold it.
    if (!rt) rt = node()->AddComponent<RectTransform>();
    rt->sizeDelta = {sprite->w, sprite->h};
}

}  // namespace eng
