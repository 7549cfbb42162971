#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "Math.h"
#include "Node.h"
#include "Object.h"
#include "Routine.h"

namespace eng {

class Collider2D;
class Rigidbody2D;
namespace detail {
class PhysicsWorld;
}

struct Collision2D {
    Collider2D* collider = nullptr;       // the other collider
    Collider2D* otherCollider = nullptr;  // this side's collider
    Rigidbody2D* rigidbody = nullptr;     // the other body, if dynamic/kinematic
    Vec2 point{};
    Vec2 normal{};
    Vec2 relativeVelocity{};
    Node* node() const;
};

using RoutineId = std::uint64_t;

// Behaviour attached to a node. Hooks run in the engine's frame order.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    Node* node() const { return node_; }
    bool enabled() const { return enabled_; }
    void SetEnabled(bool e);
    bool isActiveAndEnabled() const { return enabled_ && node_ && node_->activeInHierarchy(); }
    // What the scene walk takes this component for (the walk's own code; 0 until it asks),
    // kept here because the walk meets every component of the shown tree every frame.
    mutable std::uint8_t walkPart = 0;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base versions of these per-frame and contact hooks only mark the hook
    // as absent, so the engine stops calling it: an override must not call them.
    virtual void Update();
    virtual void FixedUpdate();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnCollisionEnter2D(const Collision2D&);
    virtual void OnCollisionExit2D(const Collision2D&);
    virtual void OnTriggerEnter2D(Collider2D*);
    virtual void OnTriggerExit2D(Collider2D*);

    // Runs the routine at once up to its first wait; it then resumes in the
    // routine phase of later frames and ends with this component (destroyed,
    // or its node deactivated). Returns 0 when the node is inactive.
    RoutineId StartCoroutine(Routine r);
    void StopCoroutine(RoutineId id);
    void StopAllCoroutines();

private:
    friend class Node;
    friend class Engine;
    friend class detail::PhysicsWorld;
    Node* node_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable delivered and not yet matched by OnDisable
    bool destroyed_ = false;
    enum : std::uint8_t {
        kNoUpdate = 1,
        kNoFixedUpdate = 2,
        kNoLateUpdate = 4,
        kNoCollisionEnter = 8,
        kNoCollisionExit = 16,
        kNoTriggerEnter = 32,
        kNoTriggerExit = 64,
    };
    std::uint8_t missingHooks_ = 0;
    bool counted_ = false;         // in the engine's component count
    bool isRigidbody_ = false;     // the physics looks for bodies up the tree in every step
    bool startedRoutines_ = false;  // most never do, and need no search of the routines when they go
    // Its slot in each of the engine's component lists (awaiting Start, and one per frame hook).
    std::array<std::size_t, 4> listIndex_{};
};

}  // namespace eng
