/*
 * Implements the scene tree: lookup by name, reparenting, activity and cached world transforms. A
 * node owns its children and components, while parent_ is a plain back pointer that has to change
 * together with that ownership. Moves and reparenting advance one shared clock, and WorldMatrix
 * compares clock values to tell whether its kept matrix still holds. Activity changes in two
 * stages: the cached flags of the subtree are brought up to date first, and then the engine is
 * told about the components.
 */
#include "Node.h"

#include <algorithm>
#include <cmath>

#include "Component.h"
#include "Engine.h"

namespace eng {

Node::Node(std::string n) : name(std::move(n)) {}

Node::~Node() {
    // Children first, then own components, so nothing sees a half-dead parent.
    children_.clear();
    components_.clear();
}

Node* Node::Find(std::string_view path) const {
    const Node* cur = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        // With no slash left, slash is npos and substr takes the rest. An empty path returns this
        // node, and "a/" finds the same node as "a".
        std::string_view seg = path.substr(0, slash);
        const Node* next = nullptr;
        for (auto& c : cur->children_)
            if (c->name == seg) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path = path.substr(slash + 1);
    }
    return const_cast<Node*>(cur);
}

Node* Node::FindDeep(std::string_view n) const {
    for (auto& c : children_) {
        if (c->name == n) return c.get();
        if (auto* f = c->FindDeep(n)) return f;
    }
    return nullptr;
}

Scene* Node::scene() const {
    const Node* n = this;
    while (n->parent_) n = n->parent_;
    // A detached subtree ends at a node without a scene, which gives null.
    return n->scene_;
}

// A node counts as its own child here, which lets SetParent refuse the node itself and its
// descendants with one test.
bool Node::IsChildOf(const Node* other) const {
    for (const Node* n = this; n; n = n->parent_)
        if (n == other) return true;
    return false;
}

void Node::RefreshActiveInHierarchy() {
    const bool now = active_ && (!parent_ || parent_->activeInHierarchy_);
    // The flags below depend on this node's own flag, so if that stays the same the subtree needs
    // no visit.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    for (auto& c : children_) c->RefreshActiveInHierarchy();
}

void Node::SetActive(bool value) {
    if (value == active_) return;
    // Under an inactive ancestor the effective state is false before and after, so no component is
    // told.
    bool was = activeInHierarchy();
    active_ = value;
    RefreshActiveInHierarchy();
    bool now = activeInHierarchy();
    if (was != now) PropagateActive(now);
}

void Node::PropagateActive(bool nowActive) {
    auto& eng = Engine::Get();
    // Index loops that read the size each time stay valid if an engine call appends to the list,
    // where an iterator could dangle.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        if (nowActive)
            eng.ActivateComponent(components_[i].get());
        else
            eng.DeactivateComponent(components_[i].get());
    }
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (children_[i]->active_) children_[i]->PropagateActive(nowActive);
}

void Node::AttachComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // The back pointer and the ownership are in place before the engine hears of the component.
    raw->node_ = this;
    components_.push_back(std::move(c));
    Engine::Get().OnComponentAttached(raw);
}

std::unique_ptr<Node> Node::DetachChild(Node* child) {
    auto it = std::find_if(children_.begin(), children_.end(), [&](auto& p) { return p.get() == child; });
    if (it == children_.end()) return nullptr;
    auto owned = std::move(*it);
    children_.erase(it);
    owned->parent_ = nullptr;
    owned->Moved();
    // Makes results found by walking up the tree out of date, such as the nearest bodies the
    // physics keeps.
    ++hierarchyEpoch_;
    owned->RefreshActiveInHierarchy();
    return owned;
}

// A null parent means the root of the active scene. World values are read before the node is
// detached, and components hear of a change of activity at the very end, once the node sits in its
// new place.
void Node::SetParent(Node* newParent, bool worldPositionStays) {
    if (!newParent) {
        Scene* s = SceneManager::GetActiveScene();
        newParent = s ? s->root() : nullptr;
    }
    // Scene roots (no parent) are owned by their scene and never move.
    if (!parent_ || !newParent || newParent == parent_ || newParent->IsChildOf(this)) return;
    bool wasActive = activeInHierarchy();
    Affine world = WorldMatrix();
    Vec3 worldEuler = eulerAngles();
    std::unique_ptr<Node> owned = parent_->DetachChild(this);  // counts the move and the new parent
    parent_ = newParent;
    newParent->children_.push_back(std::move(owned));
    RefreshActiveInHierarchy();
    if (worldPositionStays) {
        // Solves parent * local = world for local. A world x of 16 under an unturned parent at 10
        // with scale 2 becomes (16 - 10) / 2 = 3.
        Affine local = newParent->WorldMatrix().Inverse() * world;
        localPosition_ = {local.tx, local.ty, local.tz};
        float sx = std::sqrt(local.a * local.a + local.b * local.b);
        float det = local.a * local.d - local.b * local.c;
        // The signed determinant preserves a mirrored y: a = 2 and d = -3 give det = -6 and sx =
        // 2, so sy = -3.
        float sy = sx > 1e-9f ? det / sx : 0.f;
        localEuler_ = {localEuler_.x, localEuler_.y, worldEuler.z - newParent->eulerAngles().z};
        localScale_ = {sx, sy, localScale_.z};
        Moved();
    }
    bool nowActive = activeInHierarchy();
    if (wasActive != nowActive) PropagateActive(nowActive);
}

int Node::GetSiblingIndex() const {
    if (!parent_) return 0;
    for (int i = 0; i < parent_->ChildCount(); ++i)
        if (parent_->children_[i].get() == this) return i;
    return 0;
}

void Node::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& v = parent_->children_;
    int cur = GetSiblingIndex();
    index = std::clamp(index, 0, static_cast<int>(v.size()) - 1);
    auto owned = std::move(v[cur]);
    v.erase(v.begin() + cur);
    // index is the final place, because the node is taken out first: moving A to 2 in [A, B, C]
    // leaves [B, C], then gives [B, C, A].
    v.insert(v.begin() + index, std::move(owned));
}

void Node::SetAsLastSibling() { SetSiblingIndex(parent_ ? parent_->ChildCount() - 1 : 0); }
void Node::SetAsFirstSibling() { SetSiblingIndex(0); }

Affine Node::WorldMatrix() const {
    // Nothing in any tree has moved since this matrix was last checked.
    if (worldEpoch_ == transformEpoch_) return world_;
    bool stale = false;
    // A matrix checked at clock 7 is stale if this node or an ancestor changed at 9. If some
    // unrelated node moved at 9, the matrix is kept and just its check time moves on.
    for (const Node* p = this; p && !stale; p = p->parent_) stale = p->changedAt_ > worldEpoch_;
    if (stale) {
        Affine m = LocalMatrix();
        for (const Node* p = parent_; p; p = p->parent_) m = p->LocalMatrix() * m;
        world_ = m;
    }
    worldEpoch_ = transformEpoch_;
    return world_;
}

Vec3 Node::position() const {
    if (!parent_) return localPosition_;
    return parent_->WorldMatrix().Apply(localPosition_);
}

void Node::SetPosition(Vec3 world) {
    if (!parent_) {
        localPosition_ = world;
        Moved();
        return;
    }
    localPosition_ = parent_->WorldMatrix().Inverse().Apply(world);
    Moved();
}

// Sums plain angles up the chain without wrapping them: 300 under a parent at 90 reads 390.
Vec3 Node::eulerAngles() const {
    Vec3 e = localEuler_;
    for (const Node* p = parent_; p; p = p->parent_) e = e + p->localEuler_;
    return e;
}

void Node::SetEulerAngles(Vec3 world) {
    Vec3 pe = parent_ ? parent_->eulerAngles() : Vec3{};
    localEuler_ = world - pe;
    Moved();
}

// Multiplies the scales without regard to rotation: an unscaled child turned 90 degrees under a
// parent scaled (2, 1) still reads 2 in x.
Vec3 Node::lossyScale() const {
    Vec3 s = localScale_;
    for (const Node* p = parent_; p; p = p->parent_) s = Vec3::Scale(s, p->localScale_);
    return s;
}

Node* Node::Create(std::string n, Node* parent) {
    if (!parent) {
        Scene* s = SceneManager::GetActiveScene();
        parent = s->root();
    }
    auto owned = std::make_unique<Node>(std::move(n));
    Node* raw = owned.get();
    raw->parent_ = parent;
    raw->Moved();
    // Copying the parent's flag is enough, as a new node is switched on itself and has no children
    // to refresh.
    raw->activeInHierarchy_ = parent->activeInHierarchy_;
    parent->children_.push_back(std::move(owned));
    return raw;
}

namespace {
// Passes over switched-off nodes with all that lies below them, and tests a child before its
// descendants. The root itself is not matched.
Node* FindActive(Node* root, std::string_view name) {
    for (int i = 0; i < root->ChildCount(); ++i) {
        Node* c = root->Child(i);
        if (!c->activeSelf()) continue;
        if (c->name == name) return c;
        if (auto* f = FindActive(c, name)) return f;
    }
    return nullptr;
}
}  // namespace

Node* Node::FindGlobal(std::string_view name) {
    for (Scene* s : {SceneManager::GetActiveScene(), SceneManager::PersistentScene()}) {
        if (!s) continue;
        // A path follows the first name match at each level; if the node it ends at is inactive,
        // the search goes on with the next scene.
        if (name.find('/') != std::string_view::npos) {
            if (Node* n = s->root()->Find(name); n && n->activeInHierarchy()) return n;
        } else if (Node* n = FindActive(s->root(), name)) {
            return n;
        }
    }
    return nullptr;
}

// Marks the whole subtree, so that IsDestroyed also answers true for descendants, whose colliders
// the physics then takes out.
void Node::MarkDestroyPending() {
    destroyPending_ = true;
    for (auto& c : children_) c->MarkDestroyPending();
}

}  // namespace eng
