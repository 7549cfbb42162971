#pragma once
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "Component.h"
#include "Math.h"

class b2Body;
class b2Fixture;

namespace eng {

namespace detail {
class PhysicsWorld;
struct BodyPose {
    Vec2 p;
    float angle = 0;  // degrees
    bool operator==(const BodyPose&) const = default;
};
}  // namespace detail

enum class BodyType { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

struct PhysicsMaterial2D {
    float friction = 0.4f;
    float bounciness = 0;
    bool operator==(const PhysicsMaterial2D&) const = default;
};

// A body simulated by the physics step. Its colliders are the Collider2D
// components on its node and on descendants that have no nearer body.
// Fields may be changed at any time; they take effect at the next step.
// A kinematic or static body at rest joins the world only once a query, a
// dynamic body or a trigger could meet it: a board of still bodies costs
// nothing to set up.
// A step that moves a dynamic or kinematic body writes its pose back to the
// node (z kept); moving the node through its transform teleports the body.
// A disabled component, or simulated = false, takes the body out of the world.
class Rigidbody2D final : public Component {
public:
    BodyType bodyType = BodyType::Dynamic;
    float gravityScale = 1;
    float mass = 1;  // the whole body's mass, whatever its colliders' areas
    float drag = 0;  // linear damping
    float angularDrag = 0.05f;
    bool freezeRotation = false;
    bool simulated = true;
    // Dynamic bodies are always swept against static and kinematic ones; this
    // also sweeps this body against other dynamic bodies.
    bool collisionDetectionContinuous = false;
    // Used by attached colliders that have no material of their own.
    std::optional<PhysicsMaterial2D> sharedMaterial;

    Rigidbody2D();
    ~Rigidbody2D() override;

    bool isKinematic() const { return bodyType == BodyType::Kinematic; }
    void SetKinematic(bool kinematic) { bodyType = kinematic ? BodyType::Kinematic : BodyType::Dynamic; }

    Vec2 velocity() const;
    void SetVelocity(Vec2 v);
    float angularVelocity() const;  // degrees per second, counter-clockwise
    void SetAngularVelocity(float degreesPerSecond);
    // Forces last one step; impulses change the velocity at once by impulse / mass.
    // Both reach the body at the next step, after its mass is up to date.
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    // Kinematic bodies travel there during the next step (pushing dynamic
    // bodies on the way); other bodies are placed there at the next step.
    void MovePosition(Vec2 target);
    // The body's world position (the node's when it has no body yet).
    Vec2 position() const;

    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class detail::PhysicsWorld;
    b2Body* body_ = nullptr;
    std::size_t index_ = 0;
    bool destroying_ = false;
    bool massDirty_ = true;
    bool wanted_ = false;    // this sync: something may touch or query a body still left out
    detail::BodyPose pose_;  // the node pose the body was last placed at or wrote
    Vec2 pendingVelocity_;
    float pendingAngularVelocity_ = 0;  // degrees per second
    Vec2 pendingForce_, pendingImpulse_;
    std::optional<Vec2> moveTarget_;
};

// A shape in the physics world, on the node's layer. A collider with no body
// on its node or an ancestor stands still as a static body on its own node
// and follows the node when the node moves. A disabled collider, or one on an
// inactive node, makes no contacts and is found by no query.
//
// Contacts call OnCollisionEnter2D / OnCollisionExit2D (solid pairs) or
// OnTriggerEnter2D / OnTriggerExit2D (either side a trigger) on the enabled
// components of the collider's node and, when it differs, of its body's node,
// once per pair and side, after the step. In Collision2D the point is the
// mean contact point, the normal points from the other collider into this
// one and relativeVelocity is the other side's velocity minus this side's;
// exits carry only the colliders and the body. Solid contacts need a dynamic
// body on one side; triggers also work between a kinematic body and static or
// kinematic colliders.
//
// The layer is the node's, 0 to 31.
class Collider2D : public Component {
public:
    bool isTrigger = false;
    Vec2 offset{};  // in the node's local space (scaled with it)
    std::optional<PhysicsMaterial2D> sharedMaterial;

    ~Collider2D() override;

    // The Rigidbody2D on this node or the nearest ancestor, if any.
    Rigidbody2D* attachedRigidbody() const;
    bool OverlapPoint(Vec2 worldPoint) const;

    void OnDisable() final;
    void OnDestroy() final;

protected:
    enum class Shape { Circle, Box };
    explicit Collider2D(Shape shape);

private:
    friend class detail::PhysicsWorld;
    // What the fixture was last built from, in its body's frame.
    struct Built {
        Vec2 center;
        Vec2 extent;     // circle: (radius, 0); box: half sizes
        float angle = 0; // radians, relative to the body
        PhysicsMaterial2D material;
        int layer = 0;
    };
    Shape shape_;
    std::uint64_t id_ = 0;
    std::size_t index_ = 0;
    bool destroying_ = false;
    b2Fixture* fixture_ = nullptr;
    b2Body* ownBody_ = nullptr;  // the static body of a collider without a rigidbody
    detail::BodyPose ownPose_;
    Built built_;
};

class CircleCollider2D final : public Collider2D {
public:
    float radius = 0.5f;  // times the larger of the node's lossy scale x and y
    CircleCollider2D() : Collider2D(Shape::Circle) {}
};

class BoxCollider2D final : public Collider2D {
public:
    Vec2 size{1, 1};  // times the node's lossy scale; turned with the node
    BoxCollider2D() : Collider2D(Shape::Box) {}
};

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point{};
    Vec2 normal{};
    float distance = 0;
    float fraction = 0;  // of the distance asked for
    explicit operator bool() const { return collider != nullptr; }
};

// World queries see the colliders as their nodes are now (transforms are
// pushed to the world first), triggers included. Layer masks have bit n set
// for layer n.
class Physics2D {
public:
    static constexpr int kLayerCount = 32;
    static constexpr int kAllLayers = ~0;
    static constexpr Vec2 kDefaultGravity{0, -9.81f};
    static inline Vec2 gravity = kDefaultGravity;  // back to the default on Engine::Reset

    // The layer matrix: every pair of layers collides until told otherwise
    // (and again after Engine::Reset).
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    // The collider nearest the camera (lowest node z) that contains the point.
    static Collider2D* OverlapPoint(Vec2 point, int layerMask = kAllLayers);
    // Every collider containing the point, nearest the camera first.
    static std::vector<Collider2D*> OverlapPointAll(Vec2 point, int layerMask = kAllLayers);
    static Collider2D* OverlapCircle(Vec2 center, float radius, int layerMask = kAllLayers);
    static std::vector<Collider2D*> OverlapCircleAll(Vec2 center, float radius, int layerMask = kAllLayers);
    // The first collider the ray enters (a ray starting inside a shape does not hit it).
    static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = std::numeric_limits<float>::infinity(),
                                int layerMask = kAllLayers);
};

}  // namespace eng
