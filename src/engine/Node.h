#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "Math.h"
#include "Object.h"

namespace eng {

class Component;
class Scene;

// A scene node: a name, a place in the tree, a transform and components.
// Children are owned by their parent; scene roots are owned by their scene.
class Node : public Object {
public:
    explicit Node(std::string name = "Node");
    ~Node() override;

    std::string name;
    std::string tag = "Untagged";
    // The tag of a control a hold waits for the player to tap (a hint's target).
    static constexpr const char* kHintTag = "Hint";
    int layer = 0;

    // --- tree ---
    Node* parent() const { return parent_; }
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Node* Child(int i) const { return (i >= 0 && i < ChildCount()) ? children_[i].get() : nullptr; }
    // Direct child by name, or a "a/b/c" path of names below this node.
    Node* Find(std::string_view path) const;
    // Depth-first search of the whole subtree by name (inactive nodes included).
    Node* FindDeep(std::string_view name) const;
    void SetParent(Node* newParent, bool worldPositionStays = true);
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    bool IsChildOf(const Node* other) const;
    // Counts the times any node changed parent: what was found by walking up holds until it moves.
    static std::uint64_t HierarchyEpoch() { return hierarchyEpoch_; }
    Scene* scene() const;

    // --- activity ---
    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);
    bool IsDestroyed() const { return destroyPending_; }

    // --- transform (local) ---
    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) {
        localPosition_ = p;
        Moved();
    }
    Vec3 localEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(Vec3 e) {
        localEuler_ = e;
        Moved();
    }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) {
        localScale_ = s;
        Moved();
    }
    void SetLocalScale(float s) { SetLocalScale(Vec3{s, s, s}); }

    // --- transform (world) ---
    Affine LocalMatrix() const {
        if (localDirty_) {
            local_ = Affine::TRS(localPosition_, localEuler_.z, localScale_);
            localDirty_ = false;
        }
        return local_;
    }
    Affine WorldMatrix() const;
    Vec3 position() const;
    void SetPosition(Vec3 world);
    Vec3 eulerAngles() const;
    void SetEulerAngles(Vec3 world);
    Vec3 lossyScale() const;
    Vec3 TransformPoint(Vec3 local) const { return WorldMatrix().Apply(local); }
    Vec3 InverseTransformPoint(Vec3 world) const { return WorldMatrix().Inverse().Apply(world); }

    // --- components ---
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        AttachComponent(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (Is<T>(*c)) return static_cast<T*>(c.get());
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto& c : components_)
            if (Is<T>(*c)) out.push_back(static_cast<T*>(c.get()));
        for (auto& ch : children_) ch->GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Node* n = this; n; n = n->parent_)
            if (auto* t = n->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Creates a node under `parent` (a scene root of the active scene when null).
    static Node* Create(std::string name, Node* parent = nullptr);
    // First active node anywhere with this name (or "a/b" path from a root).
    static Node* FindGlobal(std::string_view name);

private:
    // Whether a component is a T, remembered for its class: a cast walks the
    // class tree, and the board asks for thousands of components a frame.
    // Scenes live on the main thread only, as does this memory.
    template <class T, class C>
    static bool Is(const C& c) {
        static std::vector<std::pair<const std::type_info*, bool>> known;
        const std::type_info* type = &typeid(c);
        for (const auto& [t, yes] : known)
            if (t == type) return yes;
        const bool yes = dynamic_cast<const T*>(&c) != nullptr;
        known.emplace_back(type, yes);
        return yes;
    }

    friend class Engine;
    friend class Scene;
    friend class Component;
    friend class SceneManager;
    void AttachComponent(std::unique_ptr<Component> c);
    void PropagateActive(bool nowActive);
    // Brings the cached hierarchy state of this subtree in line after a change
    // of activity or parent; stops where a node's state did not change.
    void RefreshActiveInHierarchy();
    std::unique_ptr<Node> DetachChild(Node* child);
    void MarkDestroyPending();

    Node* parent_ = nullptr;
    Scene* scene_ = nullptr;  // set on roots only
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool active_ = true;
    bool activeInHierarchy_ = true;  // active_ here and on every ancestor: asked for every component every frame
    bool destroyPending_ = false;
    Vec3 localPosition_{};
    Vec3 localEuler_{};
    Vec3 localScale_{1, 1, 1};
    // World matrices are asked for many times between moves (physics asks for
    // every collider each step). Every move or reparenting counts up one clock;
    // a kept matrix holds while neither its node nor an ancestor moved after it
    // was last checked, which a walk up the parents tells without any maths.
    void Moved() {
        changedAt_ = ++transformEpoch_;
        localDirty_ = true;
    }
    static inline std::uint64_t transformEpoch_ = 1;
    static inline std::uint64_t hierarchyEpoch_ = 0;
    std::uint64_t changedAt_ = 0;       // the clock at this node's last move or reparenting
    mutable std::uint64_t worldEpoch_ = 0;  // the clock when world_ was last known good
    mutable Affine world_{};
    mutable Affine local_{};  // the local matrix's sine and cosine, kept until it changes
    mutable bool localDirty_ = true;
};

}  // namespace eng
