/*
 * Finds the topmost UI graphic under the pointer and turns mouse presses into button callbacks.
 * Raycast visits the scenes and keeps the best hit, ButtonFor climbs from that node to a button,
 * and ProcessUIEvents, run once a frame, carries one press in g_press from down to release.
 */
#include "EventSystem.h"

#include <functional>

#include "EngineHooks.h"
#include "Input.h"
#include "RenderList.h"

namespace eng {

namespace {

class Raycast final : public SceneVisitor {
public:
    explicit Raycast(Vec2 screen) : screen_(screen) {}
    Node* hit = nullptr;

    void OnGraphic(const UIGraphicVisit& v) override {
        if (!v.graphic->raycastTarget || !v.blocksRaycasts) return;
        if (hit && v.key < best_) return;  // the walk meets later-drawn graphics later
        // Testing in the graphic's own space keeps this a plain rectangle test even when the
        // graphic is rotated or scaled.
        Vec3 p = v.toScreen.Inverse().Apply({screen_.x, screen_.y, 0});
        float x, y, w, h;
        v.LocalRect(x, y, w, h);
        if (p.x < x || p.y < y || p.x > x + w || p.y > y + h) return;
        hit = v.graphic->node();
        best_ = v.key;
    }

private:
    Vec2 screen_;
    DrawKey best_;
};

// The button a press on this node goes to: the nearest enabled one at or above it.
Button* ButtonFor(Node* n) {
    for (; n; n = n->parent())
        if (auto* b = n->GetComponent<Button>(); b && b->enabled()) return b;
    return nullptr;
}

bool Interactable(const Button& b) {
    if (!b.interactable) return false;
    for (Node* n = b.node(); n; n = n->parent())
        if (auto* g = n->GetComponent<CanvasGroup>(); g && g->enabled() && !g->interactable) return false;
    return true;
}

// Casts again, so a button covered by a graphic outside it counts as not under the pointer.
bool Over(const Button& b) { return ButtonFor(EventSystem::RaycastUI(Input::mousePosition().xy())) == &b; }

// A callback may destroy its own button: call a copy.
void Fire(const Ref<Button>& b, std::function<void()> Button::*which) {
    if (!b) return;
    if (auto f = (*b).*which) f();
}

struct PressState {
    Ref<Button> button;
    bool exited = false;
};
PressState g_press;

}  // namespace

Node* EventSystem::RaycastUI(Vec2 screen) {
    Raycast r(screen);
    VisitScenes(r);
    return r.hit;
}

bool EventSystem::IsPointerOverUI() { return RaycastUI(Input::mousePosition().xy()) != nullptr; }

namespace detail {

void ProcessUIEvents() {
    if (Input::GetMouseButtonDown(0)) {
        g_press = {};
        Button* b = ButtonFor(EventSystem::RaycastUI(Input::mousePosition().xy()));
        if (b && b->isActiveAndEnabled() && Interactable(*b)) {
            g_press.button = Ref<Button>(b);
            Fire(g_press.button, &Button::onPointerDown);
        }
    }
    if (!g_press.button) return;
    const bool held = Input::GetMouseButton(0), released = Input::GetMouseButtonUp(0);
    if (!held && !released) {  // the release went unseen (input reset): drop the press
        g_press = {};
        return;
    }
    const bool over = Over(*g_press.button);
    // Exit fires once per press; sliding back on does not rearm it, yet a release there still
    // clicks.
    if (!over && !g_press.exited) {
        g_press.exited = true;
        Fire(g_press.button, &Button::onPointerExit);
    }
    if (!released) return;
    // The press is cleared before the callbacks run, and b is tested again below because
    // onPointerUp may destroy the button.
    Ref<Button> b = g_press.button;
    g_press = {};
    Fire(b, &Button::onPointerUp);
    if (b && over && b->isActiveAndEnabled() && Interactable(*b)) Fire(b, &Button::onClick);
}

}  // namespace detail

}  // namespace eng
