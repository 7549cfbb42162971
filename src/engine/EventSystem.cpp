/*
 * Turns the primary pointer's press, hold and release into callbacks on UI buttons, and tells what
 * UI lies under a screen point. A walk of the scenes passes each raycast target to a gatherer, and
 * the topmost one by draw key is the hit. ProcessUIEvents climbs from that hit node to a button
 * and keeps the press in g_press between frames, so it must run once a frame after input has been
 * fed.
 */
#include "EventSystem.h"

#include <functional>
#include <utility>

#include "EngineHooks.h"
#include "Input.h"
#include "RenderList.h"

namespace eng {

namespace {

class Gather final : public SceneVisitor {
public:
    template <class Add>
    explicit Gather(Add add) : add_(std::move(add)) {}

    // Graphics that opt out, or whose visit says they do not block raycasts, are left out here, so
    // pointer hits pass through them.
    void OnGraphic(const UIGraphicVisit& v) override {
        if (v.graphic->raycastTarget && v.blocksRaycasts) add_(v);
    }

private:
    std::function<void(const UIGraphicVisit&)> add_;
};

// Tests in the graphic's own space, so a turned or scaled rectangle needs no special case. Points
// on the edge count as inside.
bool Inside(const Affine& fromScreen, float x, float y, float w, float h, Vec2 screen) {
    const Vec3 p = fromScreen.Apply({screen.x, screen.y, 0});
    return !(p.x < x || p.y < y || p.x > x + w || p.y > y + h);
}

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
// The button holds the press from pointer down until release. It is a Ref, so a button destroyed
// meanwhile reads as null and the press ends quietly.
PressState g_press;

}  // namespace

Node* EventSystem::RaycastUI(Vec2 screen) {
    Node* hit = nullptr;
    DrawKey best;
    Gather g([&](const UIGraphicVisit& v) {
        if (hit && v.key < best) return;  // the walk meets later-drawn graphics later
        float x, y, w, h;
        v.LocalRect(x, y, w, h);
        if (!Inside(v.toScreen.Inverse(), x, y, w, h, screen)) return;
        hit = v.graphic->node();
        best = v.key;
    });
    VisitScenes(g);
    return hit;
}

UIRaycastTargets::UIRaycastTargets() {
    Gather g([this](const UIGraphicVisit& v) {
        // The inverse is worked out here once, so Hit only applies it per point. The node is a
        // bare pointer: use the result while the nodes still exist.
        Target t{v.toScreen.Inverse(), 0, 0, 0, 0, v.key, v.graphic->node()};
        v.LocalRect(t.x, t.y, t.w, t.h);
        targets_.push_back(t);
    });
    VisitScenes(g);
}

Node* UIRaycastTargets::Hit(Vec2 screen) const {
    const Target* hit = nullptr;
    // On equal keys the later target wins, as in RaycastUI.
    for (const Target& t : targets_)
        if ((!hit || !(t.key < hit->key)) && Inside(t.fromScreen, t.x, t.y, t.w, t.h, screen)) hit = &t;
    return hit ? hit->node : nullptr;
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
    // Tested after the down callback, which may have destroyed the button.
    if (!g_press.button) return;
    const bool held = Input::GetMouseButton(0), released = Input::GetMouseButtonUp(0);
    if (!held && !released) {  // the release went unseen (input reset): drop the press
        g_press = {};
        return;
    }
    const bool over = Over(*g_press.button);
    // Exit fires once per press, even if the pointer comes back and leaves again. Coming back
    // before release still allows a click.
    if (!over && !g_press.exited) {
        g_press.exited = true;
        Fire(g_press.button, &Button::onPointerExit);
    }
    if (!released) return;
    // The press is cleared before the callbacks run, so the state they see is already that of no
    // press.
    Ref<Button> b = g_press.button;
    g_press = {};
    Fire(b, &Button::onPointerUp);
    // Tested again because onPointerUp may have destroyed, disabled or blocked the button; `over`
    // is from before that callback.
    if (b && over && b->isActiveAndEnabled() && Interactable(*b)) Fire(b, &Button::onClick);
}

}  // namespace detail

}  // namespace eng
