/*
 * Keeps a Box2D world in line with the scene's rigidbodies and colliders, and hands contacts back
 * to components as callbacks. A fixed step syncs nodes into bodies and fixtures, steps Box2D,
 * writes moved poses back to the nodes, looks for trigger overlaps Box2D does not report, and
 * dispatches enters and exits. Queries run the same sync first, so they see the nodes as they are
 * now. Resting bodies that nothing can meet stay out of Box2D until a sync finds a need for them.
 * Contacts are only recorded while Box2D works and delivered afterwards, because callbacks may
 * destroy bodies and colliders.
 */
#include "Physics2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <utility>

#include "Engine.h"
#include "EngineHooks.h"

namespace eng {

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Shapes are rebuilt only beyond this, so float round trips through the
// transform do not churn fixtures.
constexpr float kShapeTolerance = 1e-4f;
// Box2D asserts on polygons without area and on bodies without mass.
constexpr float kMinHalfExtent = 1e-3f;
constexpr float kMinMass = 1e-4f;
// Keeps the end point of a ray finite when the caller passes an infinite distance.
constexpr float kMaxRayLength = 1e5f;
// Half the side of the small box that finds candidates for a point query; TestPoint then decides
// exactly.
constexpr float kPointQueryMargin = 1e-3f;

b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
Vec2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }

b2BodyType ToB2(BodyType t) {
    switch (t) {
        case BodyType::Dynamic: return b2_dynamicBody;
        case BodyType::Kinematic: return b2_kinematicBody;
        case BodyType::Static: return b2_staticBody;
    }
    return b2_dynamicBody;
}

detail::BodyPose PoseOf(const Node& n) {
    Vec3 p = n.position();
    return {{p.x, p.y}, n.eulerAngles().z};
}

bool Near(float a, float b) { return std::fabs(a - b) <= kShapeTolerance; }
bool Near(Vec2 a, Vec2 b) { return Near(a.x, b.x) && Near(a.y, b.y); }

// A layer outside the range is in no mask, so queries skip such a collider even when every bit is
// set. The cast keeps the shift free of the sign bit.
bool InMask(int mask, int layer) {
    return layer >= 0 && layer < Physics2D::kLayerCount && ((static_cast<std::uint32_t>(mask) >> layer) & 1u);
}

bool ValidLayer(int layer) { return layer >= 0 && layer < Physics2D::kLayerCount; }

// SyncCollider stores the collider in the fixture's user data, and each fixture in this world is
// made there, so the pointer is never null.
Collider2D* Owner(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

// Moving or reshaping a body under sleeping ones must not leave them hanging.
void WakeTouching(b2Body& b) {
    b.SetAwake(true);
    for (b2ContactEdge* e = b.GetContactList(); e; e = e->next) e->other->SetAwake(true);
}

// The report returns true to go on and false to stop the search.
template <class F>
void QueryAABB(b2World& world, const b2AABB& box, F&& report) {
    struct Callback : b2QueryCallback {
        F& fn;
        explicit Callback(F& f) : fn(f) {}
        bool ReportFixture(b2Fixture* f) override { return fn(f); }
    } cb(report);
    world.QueryAABB(&cb, box);
}

}  // namespace

namespace detail {

// The Box2D world and its bookkeeping: which components own which bodies and
// fixtures, and which collider pairs touch.
class PhysicsWorld final : public b2ContactListener, public b2ContactFilter {
public:
    // Never destroyed: components may be torn down during static destruction.
    static PhysicsWorld& Get() {
        static PhysicsWorld* w = new PhysicsWorld();
        return *w;
    }

    // A flag the body sets on itself: one byte per component instead of a
    // type check.
    static Rigidbody2D* BodyOn(const Node* n) {
        for (const auto& comp : n->components())
            if (comp->isRigidbody_) return static_cast<Rigidbody2D*>(comp.get());
        return nullptr;
    }
    // Starts at the node itself, so a collider joins the body on its own node before one further
    // up, and colliders on child nodes share their ancestor's body.
    static Rigidbody2D* NearestBody(const Node* n) {
        for (; n; n = n->parent())
            if (Rigidbody2D* rb = BodyOn(n)) return rb;
        return nullptr;
    }

    void Add(Rigidbody2D& rb) {
        rb.isRigidbody_ = true;
        // The index lets Unlist remove the entry without a search; the counter tells
        // FindNearestBodies that its kept answers are out of date.
        rb.index_ = bodies_.size();
        bodies_.push_back(&rb);
        ++listsChanged_;
    }
    void Remove(Rigidbody2D& rb) {
        DropBody(rb);
        Unlist(bodies_, rb);
        ++listsChanged_;
    }
    void Add(Collider2D& c) {
        // Ids rise and are not given out twice, so a touch entry left by a destroyed collider
        // cannot be taken for one of a new collider.
        c.id_ = ++nextId_;
        c.index_ = colliders_.size();
        colliders_.push_back(&c);
        ++listsChanged_;
    }
    void Remove(Collider2D& c) {
        DropCollider(c);
        Unlist(colliders_, c);
        ++listsChanged_;
    }

    // The velocities go back into the pending fields, so velocity() still answers and a later body
    // starts with them. The colliders' fixture pointers are cleared first because DestroyBody
    // frees the fixtures with the body.
    void DropBody(Rigidbody2D& rb) {
        if (!rb.body_) return;
        rb.pendingVelocity_ = FromB2(rb.body_->GetLinearVelocity());
        rb.pendingAngularVelocity_ = rb.body_->GetAngularVelocity() * kRad2Deg;
        for (b2Fixture* f = rb.body_->GetFixtureList(); f; f = f->GetNext()) Owner(f)->fixture_ = nullptr;
        world_->DestroyBody(rb.body_);
        rb.body_ = nullptr;
    }

    // Also run when a velocity is set, since Box2D drops velocities given to a
    // body that is still static.
    static void ApplyType(Rigidbody2D& rb) {
        // Needs an existing body. Box2D works out the mass anew when the type changes, which
        // discards the mass set by ApplyMass, so it is marked to be set again.
        b2BodyType type = ToB2(rb.bodyType);
        if (rb.body_->GetType() == type) return;
        rb.body_->SetType(type);
        rb.massDirty_ = true;
    }

    void DropCollider(Collider2D& c) {
        DropFixture(c);
        DropOwnBody(c);
    }

    // Pushes the scene into the world: bodies and fixtures made, updated or
    // removed to match their components and nodes.
    void Sync() {
        // The order matters. World() makes the world if there is none; PlanBodies decides which
        // resting bodies join and fills attached_; bodies come before colliders because fixtures
        // are made on them; FinishBody comes last because the mass is worked out from the
        // fixtures.
        World();
        PlanBodies();
        for (Rigidbody2D* rb : bodies_) SyncBody(*rb);
        for (std::size_t i = 0; i < colliders_.size(); ++i) SyncCollider(*colliders_[i], attached_[i]);
        for (Rigidbody2D* rb : bodies_)
            if (rb->body_) FinishBody(*rb);
        // Box2D does not ask the filter again for contacts that already exist, so a changed layer
        // matrix needs a Refilter of each fixture.
        if (matrixDirty_) {
            for (Collider2D* c : colliders_)
                if (c->fixture_) c->fixture_->Refilter();
            matrixDirty_ = false;
        }
    }

    void Step() {
        Sync();
        b2World& w = World();
        b2Vec2 g = ToB2(Physics2D::gravity);
        // Sleeping bodies do not feel gravity, so a change must wake them or they would hang where
        // they are.
        if (g.x != w.GetGravity().x || g.y != w.GetGravity().y) {
            w.SetGravity(g);
            for (b2Body* b = w.GetBodyList(); b; b = b->GetNext()) b->SetAwake(true);
        }
        float dt = Time::fixedDeltaTime;
        std::vector<Moving>& moving = moving_;
        moving.clear();
        for (Rigidbody2D* rb : bodies_) {
            if (!rb->body_) continue;
            b2Body& b = *rb->body_;
            // The pose before the step, and before any teleport below, is kept so that the
            // write-back can tell which bodies moved.
            Moving m{rb, b.GetPosition(), b.GetAngle(), std::nullopt};
            bool moved = rb->moveTarget_.has_value();
            if (moved) {
                b2Vec2 target = ToB2(*rb->moveTarget_);
                rb->moveTarget_.reset();
                // A kinematic body is given the speed that reaches the target in one step, so it
                // pushes what it meets instead of jumping through. From x = 1 to 1.5 with a step
                // of 0.02 that is 25 units a second; its own velocity comes back after the step.
                // Other types, or a step of zero, are teleported.
                if (b.GetType() == b2_kinematicBody && dt > 0) {
                    m.velocityToRestore = b.GetLinearVelocity();
                    b.SetLinearVelocity((1.f / dt) * (target - b.GetPosition()));
                } else {
                    b.SetTransform(target, b.GetAngle());
                    WakeTouching(b);
                }
            }
            // A static body is listed only when it was moved, so that its node still gets the new
            // place.
            if (moved || b.GetType() != b2_staticBody) moving.push_back(m);
        }

        // Contacts need a dynamic body: with none, and nothing kinematic on the move,
        // a step would change nothing, and Box2D times every step it takes.
        const bool idle = std::all_of(moving.begin(), moving.end(), [](const Moving& m) {
            const b2Body& b = *m.rb->body_;
            return b.GetType() == b2_kinematicBody && b.GetLinearVelocity() == b2Vec2_zero && b.GetAngularVelocity() == 0;
        });
        if (!idle) w.Step(dt, kVelocityIterations, kPositionIterations);

        for (Moving& m : moving) {
            b2Body& b = *m.rb->body_;
            if (m.velocityToRestore) b.SetLinearVelocity(*m.velocityToRestore);
            b2Vec2 p = b.GetPosition();
            // Nodes of bodies that did not move are left alone, which spares their cached matrices
            // and avoids rounding a pose that has not changed.
            if (p.x == m.p.x && p.y == m.p.y && b.GetAngle() == m.angle) continue;
            Node* n = m.rb->node();
            // The node keeps its own z, which Box2D knows nothing of.
            n->SetPosition({p.x, p.y, n->position().z});
            if (b.GetAngle() != m.angle) {
                Vec3 e = n->eulerAngles();
                n->SetEulerAngles({e.x, e.y, b.GetAngle() * kRad2Deg});
            }
            // Read back from the node, not taken from Box2D: the round trip through the parents
            // may round, and the next SyncBody would take the difference for a move by the game
            // and teleport the body.
            m.rb->pose_ = PoseOf(*n);
        }
        // Both come after the write-back, so callbacks find the nodes where the step left them.
        // Dispatch is last because its callbacks may change the lists used above.
        UpdateStillTriggers();
        Dispatch();
    }

    // Pointers into the world are cleared before the world goes, as its bodies and fixtures go
    // with it. The components stay listed, so the next Sync builds a new world from them. Layers
    // all collide again and gravity returns to its default.
    void Reset() {
        for (Rigidbody2D* rb : bodies_) rb->body_ = nullptr;
        for (Collider2D* c : colliders_) {
            c->fixture_ = nullptr;
            c->ownBody_ = nullptr;
        }
        world_.reset();
        touches_.clear();
        stillTriggerPairs_.clear();
        masks_.fill(~0u);
        matrixDirty_ = false;
        Physics2D::gravity = Physics2D::kDefaultGravity;
    }

    // Both directions are written so the matrix stays symmetric and LayersCollide may read either
    // side: ignoring 3 and 8 clears bit 8 of masks_[3] and bit 3 of masks_[8]. The caller checks
    // the range, since the layers index the array.
    void SetIgnore(int a, int b, bool ignore) {
        if (ignore) {
            masks_[a] &= ~(1u << b);
            masks_[b] &= ~(1u << a);
        } else {
            masks_[a] |= 1u << b;
            masks_[b] |= 1u << a;
        }
        matrixDirty_ = true;
    }
    // A layer the matrix keeps from every layer (a tap-only area) can pair with nothing,
    // so a trigger on it needs no overlap search.
    bool MeetsAnyLayer(int layer) const { return !ValidLayer(layer) || masks_[layer] != 0; }
    // A layer outside the range has no row in the matrix and collides with everything.
    bool LayersCollide(int a, int b) const {
        if (!ValidLayer(a) || !ValidLayer(b)) return true;
        return (masks_[a] >> b) & 1u;
    }

    // Colliders that overlap the probe shape (or contain the point when there
    // is none), nearest the camera first.
    std::vector<Collider2D*> Overlapping(const b2Shape* probe, b2Vec2 point, int layerMask) {
        // The probe's coordinates are already in world space, so it is tested under an identity
        // transform.
        b2Transform identity;
        identity.SetIdentity();
        b2AABB box;
        if (probe) {
            probe->ComputeAABB(&box, identity, 0);
        } else {
            box.lowerBound = point - b2Vec2(kPointQueryMargin, kPointQueryMargin);
            box.upperBound = point + b2Vec2(kPointQueryMargin, kPointQueryMargin);
        }
        SyncFor(box);
        std::vector<std::pair<float, Collider2D*>> found;
        // The box search reports candidates whose broad-phase boxes overlap, so the exact test
        // below is still needed. Triggers are found as well as solid colliders.
        QueryAABB(World(), box, [&](b2Fixture* f) {
            Collider2D* c = Owner(f);
            if (!InMask(layerMask, c->node()->layer)) return true;
            bool hit = probe ? b2TestOverlap(probe, 0, f->GetShape(), 0, identity, f->GetBody()->GetTransform())
                             : f->TestPoint(point);
            if (hit) found.push_back({c->node()->position().z, c});
            return true;
        });
        // Lower z comes first, and equal z falls back to the lower id, so the order does not hang
        // on how Box2D stores its fixtures: z -1 comes before z 0, and of two at z 0 id 4 comes
        // before id 9.
        std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
            return a.first != b.first ? a.first < b.first : a.second->id_ < b.second->id_;
        });
        std::vector<Collider2D*> out;
        out.reserve(found.size());
        for (auto& f : found) out.push_back(f.second);
        return out;
    }

    RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance, int layerMask) {
        Vec2 d = direction.Normalized();
        // No direction, or a distance that is zero, negative or not a number, gives an empty hit;
        // Box2D needs a ray with some length.
        if (d == Vec2{} || !(distance > 0)) return {};
        float length = std::min(distance, kMaxRayLength);
        const b2Vec2 from = ToB2(origin), to = ToB2(origin + d * length);
        b2AABB box;
        box.lowerBound = b2Min(from, to);
        box.upperBound = b2Max(from, to);
        SyncFor(box);
        struct Callback : b2RayCastCallback {
            int mask;
            RaycastHit2D hit;
            float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
                Collider2D* c = Owner(f);
                if (!InMask(mask, c->node()->layer)) return -1;  // not this one; go on
                hit.collider = c;
                hit.point = FromB2(p);
                hit.normal = FromB2(n);
                hit.fraction = fraction;
                // Box2D cuts the ray at the returned fraction, and it does not report fixtures in
                // order of distance, so the last hit kept is the nearest.
                return fraction;  // only nearer hits from now on
            }
        } cb;
        cb.mask = layerMask;
        World().RayCast(&cb, from, to);
        // The fraction is a share of the ray as cast, after the cap: 0.25 of a ray 8 long is a
        // distance of 2.
        cb.hit.distance = cb.hit.fraction * length;
        return cb.hit;
    }

    // Naming the collider in queried_ makes PlanBodies bring in its resting body, which might
    // otherwise have no fixture to test. A collider that is disabled or being destroyed has no
    // fixture after the sync, and the answer is false.
    bool Contains(const Collider2D& c, Vec2 p) {
        queried_ = &c;
        Sync();
        queried_ = nullptr;
        return c.fixture_ && c.fixture_->TestPoint(ToB2(p));
    }

private:
    // A query sees every collider in its box, so the bodies left out there join first.
    void SyncFor(const b2AABB& box) {
        // Set for this one sync only; left in place, it would keep pulling resting bodies into
        // later steps.
        queryBox_ = box;
        Sync();
        queryBox_.reset();
    }

    // Destruction may be pending while the component still looks enabled, hence the two further
    // tests; without them a sync would make the fixture again.
    static bool Live(const Collider2D& c) {
        const Node* n = c.node();
        return n && !c.destroying_ && c.isActiveAndEnabled() && !n->IsDestroyed();
    }

    // A dynamic body is never at rest here, since gravity or a push may move it. A waiting move,
    // velocity, force or impulse also needs a real body to act on.
    static bool AtRest(const Rigidbody2D& rb) {
        return rb.bodyType != BodyType::Dynamic && !rb.moveTarget_ && rb.pendingVelocity_ == Vec2{} &&
               rb.pendingAngularVelocity_ == 0 && rb.pendingForce_ == Vec2{} && rb.pendingImpulse_ == Vec2{};
    }

    // A box around the collider in world space, never smaller than its shape. One
    // walk up the tree gives the place and the scale; unturned nodes need no trigonometry.
    static b2AABB LooseBox(const Collider2D& c) {
        // Carries the offset from the collider's node to the world, applying scale, turn and
        // position at each level in that order, while the scales multiply up.
        Vec2 at = c.offset, s{1, 1};
        for (const Node* n = c.node(); n; n = n->parent()) {
            const Vec3 ls = n->localScale();
            at = {at.x * ls.x, at.y * ls.y};
            s = {s.x * ls.x, s.y * ls.y};
            if (const float turn = n->localEulerAngles().z; turn != 0) {
                const float cs = std::cos(turn * kDeg2Rad), sn = std::sin(turn * kDeg2Rad);
                at = {cs * at.x - sn * at.y, sn * at.x + cs * at.y};
            }
            const Vec3 lp = n->localPosition();
            at = {at.x + lp.x, at.y + lp.y};
        }
        const float sx = std::fabs(s.x), sy = std::fabs(s.y);
        float r;
        if (c.shape_ == Collider2D::Shape::Circle) {
            r = static_cast<const CircleCollider2D&>(c).radius * std::max(sx, sy);
        } else {
            const Vec2 size = static_cast<const BoxCollider2D&>(c).size;
            // Half the diagonal reaches the corners whatever the turn: a 3 by 4 box at scale 1
            // gives 2.5. The addition covers the minimum half extent that ShapeIn may apply to a
            // thin box.
            r = 0.5f * std::hypot(size.x * sx, size.y * sy) + kMinHalfExtent;
        }
        r = std::fabs(r) + b2_linearSlop;
        b2AABB box;
        box.lowerBound = {at.x - r, at.y - r};
        box.upperBound = {at.x + r, at.y + r};
        return box;
    }

    // Each collider's nearest body, found again only when bodies, colliders or
    // parents have changed since the last time.
    void FindNearestBodies() {
        // The two counters together stand for what the answer depends on: which components exist
        // and who is whose parent. A body changing type or being disabled leaves the nearest body
        // the same.
        const std::pair<std::uint64_t, std::uint64_t> now{listsChanged_, Node::HierarchyEpoch()};
        if (now == nearestFor_ && nearest_.size() == colliders_.size()) return;
        nearestFor_ = now;
        nearest_.resize(colliders_.size());
        // Colliders mostly sit side by side under a few parents: walk up from each parent once.
        const Node* lastParent = nullptr;
        // Null pairs with the null lastParent: a collider on a root node without a body of its own
        // gets none, with no walk.
        Rigidbody2D* parentBody = nullptr;
        for (std::size_t i = 0; i < colliders_.size(); ++i) {
            const Node* n = colliders_[i]->node();
            nearest_[i] = nullptr;
            if (!n) continue;
            if ((nearest_[i] = BodyOn(n))) continue;
            if (n->parent() != lastParent) {
                lastParent = n->parent();
                parentBody = NearestBody(lastParent);
            }
            nearest_[i] = parentBody;
        }
    }

    // Finds each collider's body and marks the bodies left out that now have
    // to join: a dynamic body's layers may touch them, they carry a trigger, or
    // a still trigger lies over them.
    void PlanBodies() {
        FindNearestBodies();
        attached_.resize(colliders_.size());
        // The first pass gathers what could touch a resting body: the layers that dynamic bodies
        // meet, and the boxes of triggers not on dynamic bodies. The second pass can then judge
        // each body left out against the whole scene.
        std::uint32_t dynamicMask = 0;
        std::vector<Trigger>& triggers = triggers_;
        triggers.clear();
        for (std::size_t i = 0; i < colliders_.size(); ++i) {
            const Collider2D& c = *colliders_[i];
            attached_[i] = nullptr;
            if (!Live(c)) continue;
            Rigidbody2D* rb = attached_[i] = nearest_[i];
            const int layer = c.node()->layer;
            const bool dynamic = rb && rb->bodyType == BodyType::Dynamic;
            // Collects the union of layers that dynamic colliders may touch; one on a layer
            // outside the range meets everything, so it sets all bits. Its triggers need no box
            // here, because Box2D reports contacts with dynamic bodies itself.
            if (dynamic) dynamicMask |= ValidLayer(layer) ? masks_[layer] : ~0u;
            else if (c.isTrigger && MeetsAnyLayer(layer)) triggers.push_back({LooseBox(c), layer, rb && rb->bodyType == BodyType::Kinematic});
        }
        for (std::size_t i = 0; i < colliders_.size(); ++i) {
            Rigidbody2D* rb = attached_[i];
            // One collider with a reason is enough to bring in the whole body. Bodies already in
            // the world stay there until DropBody. Colliders without a rigidbody are skipped,
            // since SyncCollider gives them a static body of their own.
            if (!rb || rb->body_ || rb->wanted_) continue;
            const Collider2D& c = *colliders_[i];
            const int layer = c.node()->layer;
            // Tests that need no geometry come first; the box is worked out only if these fail and
            // a query or a trigger could reach the collider.
            bool wanted = &c == queried_ || c.isTrigger || !ValidLayer(layer) || ((dynamicMask >> layer) & 1u);
            if (wanted) {
                rb->wanted_ = true;
                continue;
            }
            const bool kinematic = rb->bodyType == BodyType::Kinematic;
            // The same pair rule as UpdateStillTriggers: at least one side is kinematic and the
            // layers meet. A rule stricter than that one would lose trigger callbacks for bodies
            // left out.
            auto reaches = [&](const Trigger& t) { return (kinematic || t.kinematic) && LayersCollide(t.layer, layer); };
            if (!queryBox_ && std::none_of(triggers.begin(), triggers.end(), reaches)) continue;
            const b2AABB box = LooseBox(c);
            // Loose boxes may bring in a body that turns out not to overlap, which costs a little
            // time but does not change the answer; the exact tests come later.
            wanted = queryBox_ && b2TestOverlap(*queryBox_, box);
            for (const Trigger& t : triggers)
                if (!wanted && reaches(t) && b2TestOverlap(t.box, box)) wanted = true;
            rb->wanted_ = wanted;
        }
    }

    using Key = std::pair<std::uint64_t, std::uint64_t>;  // collider ids, lower first
    // What is known of one touching pair between steps. The enter goes out when count is above
    // zero and reported is unset, the exit when count is back at zero and reported is set.
    struct Touch {
        Ref<Collider2D> a, b;  // a has the lower id
        int count = 0;         // touching Box2D contacts, plus one for a still trigger overlap
        bool reported = false; // the enter has been dispatched
        bool trigger = false;
        Vec2 point, normal, relativeVelocity;  // normal from a to b; velocity of b relative to a
    };
    struct Event {
        Ref<Collider2D> a, b;
        bool enter;
        bool trigger;
        Vec2 point, normal, relativeVelocity;
    };

    template <class T>
    static void Unlist(std::vector<T*>& v, T& x) {
        // Fills the gap with the last entry, so removal takes constant time but changes the order:
        // taking B from A, B, C leaves A, C with C at index 1. Lists that run parallel to
        // colliders_ must be found again afterwards, which the caller's ++listsChanged_ sees to.
        std::size_t i = x.index_;
        if (i >= v.size() || v[i] != &x) return;
        v[i] = v.back();
        v[i]->index_ = i;
        v.pop_back();
    }

    static Key KeyOf(const Collider2D& x, const Collider2D& y) {
        // Box2D may name a pair's fixtures in either order; sorting gives one key for both, so ids
        // 7 and 3 become {3, 7}.
        return x.id_ < y.id_ ? Key{x.id_, y.id_} : Key{y.id_, x.id_};
    }

    Touch& Entry(Collider2D& x, Collider2D& y) {
        Touch& t = touches_[KeyOf(x, y)];
        // Looking up a new key makes an empty entry, told by its null `a`; the two sides are then
        // filled in id order, which the stored normal and velocity rely on.
        if (!t.a) {
            bool xFirst = x.id_ < y.id_;
            t.a = Ref<Collider2D>(xFirst ? &x : &y);
            t.b = Ref<Collider2D>(xFirst ? &y : &x);
        }
        return t;
    }

    // Made on first use, and again after Reset. This object is both listener and filter, so
    // contacts report here from the first step.
    b2World& World() {
        if (!world_) {
            world_ = std::make_unique<b2World>(ToB2(Physics2D::gravity));
            world_->SetContactListener(this);
            world_->SetContactFilter(this);
        }
        return *world_;
    }

    static void MarkMassDirty(b2Body& b) {
        // The static body a lone collider gets has no user data, so there is no rigidbody to mark.
        if (auto* rb = reinterpret_cast<Rigidbody2D*>(b.GetUserData().pointer)) rb->massDirty_ = true;
    }

    void SyncBody(Rigidbody2D& rb) {
        Node* n = rb.node();
        // A body that must not take part is dropped at once, and DropBody keeps its velocity for
        // when it returns.
        if (!n || rb.destroying_ || !rb.simulated || !rb.isActiveAndEnabled() || n->IsDestroyed()) {
            DropBody(rb);
            return;
        }
        if (!rb.body_ && !rb.wanted_ && AtRest(rb)) return;  // nothing can meet it yet
        // The wish holds for one sync; once the body exists it is no longer asked for.
        rb.wanted_ = false;
        BodyPose pose = PoseOf(*n);
        if (!rb.body_) {
            b2BodyDef def;
            def.type = ToB2(rb.bodyType);
            def.position = ToB2(pose.p);
            def.angle = pose.angle * kDeg2Rad;
            // Velocities set while there was no body, or saved by DropBody, take effect here.
            def.linearVelocity = ToB2(rb.pendingVelocity_);
            def.angularVelocity = rb.pendingAngularVelocity_ * kDeg2Rad;
            def.userData.pointer = reinterpret_cast<std::uintptr_t>(&rb);
            rb.body_ = World().CreateBody(&def);
            rb.pose_ = pose;
            rb.massDirty_ = true;
        }
        ApplyType(rb);
        b2Body& b = *rb.body_;
        // A sleeping body would not notice a new gravity scale, so it is woken.
        if (b.GetGravityScale() != rb.gravityScale) {
            b.SetGravityScale(rb.gravityScale);
            b.SetAwake(true);
        }
        float drag = std::max(0.f, rb.drag), angularDrag = std::max(0.f, rb.angularDrag);
        if (b.GetLinearDamping() != drag) b.SetLinearDamping(drag);
        if (b.GetAngularDamping() != angularDrag) b.SetAngularDamping(angularDrag);
        // Box2D resets the mass when fixed rotation changes, so FinishBody has to set it again.
        if (b.IsFixedRotation() != rb.freezeRotation) {
            b.SetFixedRotation(rb.freezeRotation);
            rb.massDirty_ = true;
        }
        if (b.IsBullet() != rb.collisionDetectionContinuous) b.SetBullet(rb.collisionDetectionContinuous);
        // pose_ is the pose last agreed on by node and body, and Step updates it for its own
        // moves. A difference therefore means the node was moved from outside, directly or through
        // a parent, and the body is teleported there.
        if (pose != rb.pose_) {
            b.SetTransform(ToB2(pose.p), pose.angle * kDeg2Rad);
            WakeTouching(b);
            rb.pose_ = pose;
        }
    }

    // After the colliders: the mass is set over what the fixtures give, then
    // the forces that waited for it.
    static void FinishBody(Rigidbody2D& rb) {
        b2Body& b = *rb.body_;
        float mass = std::max(rb.mass, kMinMass);
        // Only a dynamic body carries mass. If the type changes to dynamic later, ApplyType sets
        // the flag again.
        if (b.GetType() == b2_dynamicBody && (rb.massDirty_ || b.GetMass() != mass)) ApplyMass(b, mass);
        rb.massDirty_ = false;
        // Applied after the mass because an impulse changes velocity by impulse over mass: 6 on a
        // mass of 2 adds 3. Box2D ignores both on bodies that are not dynamic, and the sums are
        // cleared either way, so nothing is applied twice.
        if (rb.pendingImpulse_ != Vec2{}) b.ApplyLinearImpulseToCenter(ToB2(rb.pendingImpulse_), true);
        if (rb.pendingForce_ != Vec2{}) b.ApplyForceToCenter(ToB2(rb.pendingForce_), true);
        rb.pendingImpulse_ = rb.pendingForce_ = {};
    }

    // Keeps the shapes' centre of mass and spread, scaled to the given mass.
    static void ApplyMass(b2Body& b, float mass) {
        // Starts from the mass the fixtures give at density 1, so repeated calls do not build on
        // an earlier scaling.
        b.ResetMassData();
        b2MassData md;
        b.GetMassData(&md);
        // Inertia grows in step with mass: shapes of mass 4 and inertia 8, set to mass 1, get
        // inertia 2.
        md.I = md.mass > 0 ? md.I * (mass / md.mass) : 0;
        md.mass = mass;
        // Box2D asserts unless the inertia about the centre stays positive.
        float central = md.I - md.mass * b2Dot(md.center, md.center);
        if (!(central > 1e-6f * md.I)) md.I = 0;
        b.SetMassData(&md);
    }

    // The collider as its fixture should be, in the frame of the body it sits on.
    static Collider2D::Built ShapeIn(const Collider2D& c, const Rigidbody2D* rb, const b2Body& body) {
        const Node& n = *c.node();
        const Node& bodyNode = rb ? *rb->node() : n;
        Collider2D::Built g;
        Vec3 s = n.lossyScale();
        float sx = std::fabs(s.x), sy = std::fabs(s.y);
        // On the body's own node, position and turn are already in the body, so only scale applies
        // to the offset. It keeps its sign, so a mirrored node mirrors the offset; the extents use
        // the size of the scale alone.
        if (&n == &bodyNode) {
            g.center = {c.offset.x * s.x, c.offset.y * s.y};
        } else {
            Vec3 w = n.TransformPoint({c.offset.x, c.offset.y, 0});
            // A collider on a child node goes through world space and back into the body's frame:
            // a centre at world x = 12 on an unturned body at x = 10 sits at 2.
            g.center = FromB2(b2MulT(body.GetTransform(), b2Vec2(w.x, w.y)));
            g.angle = (n.eulerAngles().z - bodyNode.eulerAngles().z) * kDeg2Rad;
        }
        if (c.shape_ == Collider2D::Shape::Circle) {
            // A circle cannot be stretched, so the larger scale counts: radius 0.5 under scales 2
            // and 3 becomes 1.5.
            g.extent = {std::max(0.f, static_cast<const CircleCollider2D&>(c).radius * std::max(sx, sy)), 0};
        } else {
            Vec2 size = static_cast<const BoxCollider2D&>(c).size;
            // Box2D takes half sizes: a width of 2 at scale 3 gives 3.
            g.extent = {std::max(kMinHalfExtent, std::fabs(size.x) * sx / 2), std::max(kMinHalfExtent, std::fabs(size.y) * sy / 2)};
        }
        // The collider's own material wins, then that of its rigidbody; with neither, the default
        // one stays.
        if (c.sharedMaterial)
            g.material = *c.sharedMaterial;
        else if (rb && rb->sharedMaterial)
            g.material = *rb->sharedMaterial;
        g.layer = n.layer;
        return g;
    }

    static void Fill(b2Shape& shape, const Collider2D::Built& g) {
        if (shape.GetType() == b2Shape::e_circle) {
            auto& circle = static_cast<b2CircleShape&>(shape);
            circle.m_radius = g.extent.x;
            circle.m_p = ToB2(g.center);
        } else {
            static_cast<b2PolygonShape&>(shape).SetAsBox(g.extent.x, g.extent.y, ToB2(g.center), g.angle);
        }
    }

    // rb: the collider's body as PlanBodies found it.
    void SyncCollider(Collider2D& c, Rigidbody2D* rb) {
        if (!Live(c)) {
            DropCollider(c);
            return;
        }
        Node* n = c.node();
        b2Body* target = nullptr;
        if (rb) {
            // The collider may have stood alone until a body was added above it, so its static
            // body goes first.
            DropOwnBody(c);
            target = rb->body_;
            if (!target) {  // the body is out of the simulation, and so are its colliders
                DropFixture(c);
                return;
            }
        } else {
            BodyPose pose = PoseOf(*n);
            if (!c.ownBody_) {
                // A collider without a rigidbody gets a static body of its own, placed at its
                // node, so Box2D sees it as part of the fixed world.
                b2BodyDef def;
                def.type = b2_staticBody;
                def.position = ToB2(pose.p);
                def.angle = pose.angle * kDeg2Rad;
                c.ownBody_ = World().CreateBody(&def);
                c.ownPose_ = pose;
            } else if (pose != c.ownPose_) {
                c.ownBody_->SetTransform(ToB2(pose.p), pose.angle * kDeg2Rad);
                WakeTouching(*c.ownBody_);
                c.ownPose_ = pose;
            }
            target = c.ownBody_;
        }
        // A fixture cannot change bodies in Box2D, so when the collider has moved to another body
        // it is removed and made again below.
        if (c.fixture_ && c.fixture_->GetBody() != target) DropFixture(c);

        Collider2D::Built g = ShapeIn(c, rb, *target);
        if (!c.fixture_) {
            b2CircleShape circle;
            b2PolygonShape box;
            b2Shape& shape = c.shape_ == Collider2D::Shape::Circle ? static_cast<b2Shape&>(circle) : box;
            Fill(shape, g);
            b2FixtureDef def;
            def.shape = &shape;
            // Equal density makes each shape count by its area, which sets the centre of mass and
            // the spread; ApplyMass then scales the total.
            def.density = 1;
            def.friction = g.material.friction;
            def.restitution = g.material.bounciness;
            def.isSensor = c.isTrigger;
            def.userData.pointer = reinterpret_cast<std::uintptr_t>(&c);
            c.fixture_ = target->CreateFixture(&def);
            c.built_ = g;
            MarkMassDirty(*target);
            return;
        }
        // Changed in place, so touching pairs stay touching rather than ending and beginning again.
        b2Fixture& f = *c.fixture_;
        const Collider2D::Built& was = c.built_;
        // Compared with the shape last built, not with the last sync, so small changes add up: two
        // shifts of 0.00006 pass the tolerance of 0.0001 together and the shape is refitted.
        if (!Near(g.center, was.center) || !Near(g.extent, was.extent) || !Near(g.angle, was.angle)) {
            Fill(*f.GetShape(), g);
            target->SetTransform(target->GetPosition(), target->GetAngle());  // refits the broad-phase box
            WakeTouching(*target);
            MarkMassDirty(*target);
            c.built_.center = g.center;
            c.built_.extent = g.extent;
            c.built_.angle = g.angle;
        }
        if (f.IsSensor() != c.isTrigger) f.SetSensor(c.isTrigger);
        if (g.material != was.material) {
            f.SetFriction(g.material.friction);
            f.SetRestitution(g.material.bounciness);
            c.built_.material = g.material;
        }
        // Existing contacts were let through under the old layer, so Box2D must ask the filter
        // again.
        if (g.layer != was.layer) {
            f.Refilter();
            c.built_.layer = g.layer;
        }
    }

    static void DropFixture(Collider2D& c) {
        if (!c.fixture_) return;
        // The body is fetched first, since the fixture is gone after the next call. Losing a
        // fixture changes the mass, hence the mark on the rigidbody.
        b2Body& b = *c.fixture_->GetBody();
        b.DestroyFixture(c.fixture_);
        c.fixture_ = nullptr;
        MarkMassDirty(b);
    }

    void DropOwnBody(Collider2D& c) {
        if (!c.ownBody_) return;
        // The fixture goes before its body, or the collider would keep a pointer to a fixture
        // freed with it.
        if (c.fixture_ && c.fixture_->GetBody() == c.ownBody_) DropFixture(c);
        world_->DestroyBody(c.ownBody_);
        c.ownBody_ = nullptr;
    }

    // Box2D only makes contacts with a dynamic body in them. A kinematic body
    // still sees triggers among static and kinematic colliders, which this
    // finds after each step.
    void UpdateStillTriggers() {
        // The pairs found now are compared with those of the last step: new ones raise the touch
        // count by one, missing ones lower it. Dispatch then treats them like contacts from Box2D.
        std::set<Key> now;
        // Every such pair has a kinematic body in it.
        const bool anyKinematic = std::any_of(bodies_.begin(), bodies_.end(), [](const Rigidbody2D* rb) {
            return rb->body_ && rb->body_->GetType() == b2_kinematicBody;
        });
        for (Collider2D* c : colliders_) {
            if (!anyKinematic) break;
            b2Fixture* f = c->fixture_;
            if (!f || !f->IsSensor() || !MeetsAnyLayer(c->node()->layer)) continue;
            b2Body* body = f->GetBody();
            if (body->GetType() == b2_dynamicBody) continue;
            b2AABB box;
            f->GetShape()->ComputeAABB(&box, body->GetTransform(), 0);
            QueryAABB(World(), box, [&](b2Fixture* g) {
                b2Body* other = g->GetBody();
                // Pairs with a dynamic body already come through BeginContact, and counting them
                // here would hold them twice.
                if (other == body || other->GetType() == b2_dynamicBody) return true;
                if (body->GetType() != b2_kinematicBody && other->GetType() != b2_kinematicBody) return true;
                Collider2D* oc = Owner(g);
                if (!LayersCollide(c->node()->layer, oc->node()->layer)) return true;
                if (!b2TestOverlap(f->GetShape(), 0, g->GetShape(), 0, body->GetTransform(), other->GetTransform())) return true;
                Key key = KeyOf(*c, *oc);
                // Two overlapping triggers find each other from both sides; the insert succeeds
                // only the first time, so the pair counts once. A pair known from the last step
                // has its count already.
                if (now.insert(key).second && !stillTriggerPairs_.count(key)) {
                    Touch& t = Entry(*c, *oc);
                    if (t.count++ == 0 && !t.reported) t.trigger = true;
                }
                return true;
            });
        }
        // The entry may be gone, because Dispatch drops pairs with a destroyed collider.
        for (const Key& k : stillTriggerPairs_)
            if (!now.count(k))
                if (auto it = touches_.find(k); it != touches_.end()) --it->second.count;
        stillTriggerPairs_ = std::move(now);
    }

    // Called after the step, when bodies may be made and destroyed again.
    void Dispatch() {
        // Events are gathered in full before the first callback, since a callback that removes a
        // collider or runs a query can change touches_ during the walk.
        std::vector<Event>& events = events_;
        events.clear();
        for (auto it = touches_.begin(); it != touches_.end();) {
            Touch& t = it->second;
            bool alive = t.a && t.b;
            // A contact that begins and ends before this point has a count of zero and no report,
            // so it is erased without an enter or an exit. A pair with a destroyed collider is
            // dropped without an exit.
            if (alive && t.count > 0 && !t.reported) {
                t.reported = true;
                events.push_back({t.a, t.b, true, t.trigger, t.point, t.normal, t.relativeVelocity});
            } else if (alive && t.count <= 0 && t.reported) {
                events.push_back({t.a, t.b, false, t.trigger, {}, {}, {}});
            }
            if (!alive || t.count <= 0)
                it = touches_.erase(it);
            else
                ++it;
        }
        for (const Event& e : events) {
            Deliver(e, e.a, e.b, false);
            Deliver(e, e.b, e.a, true);
        }
        events.clear();
    }

    // One side of a pair: the enabled components of the collider's node and
    // of its body's node. Callbacks may destroy either collider; the rest of
    // the event is then dropped.
    static void Deliver(const Event& e, const Ref<Collider2D>& self, const Ref<Collider2D>& other, bool sideB) {
        if (!self || !other) return;
        Node* own = self->node();
        Rigidbody2D* body = self->attachedRigidbody();
        // Left null when the body sits on the collider's own node, so its components are not
        // called twice.
        Node* bodyNode = body && body->node() != own ? body->node() : nullptr;
        // Picks the flag for this kind of event; components that carry it are passed over before
        // any handle is made for them.
        const std::uint8_t absent = e.trigger ? (e.enter ? Component::kNoTriggerEnter : Component::kNoTriggerExit)
                                              : (e.enter ? Component::kNoCollisionEnter : Component::kNoCollisionExit);
        // Weak handles are taken before the first call, because a callback may destroy or add
        // components and so change the node's list.
        std::vector<Ref<Component>> targets;
        for (Node* n : {own, bodyNode})
            if (n)
                for (auto& comp : n->components())
                    if (!(comp->missingHooks_ & absent)) targets.emplace_back(comp.get());
        Ref<Rigidbody2D> otherBody(other->attachedRigidbody());
        for (const Ref<Component>& ref : targets) {
            // Tested before each call, as the one before may have destroyed a collider or disabled
            // the next component.
            if (!self || !other) return;
            Component* comp = ref.get();
            if (!comp || !comp->isActiveAndEnabled()) continue;
            if (e.trigger) {
                if (e.enter)
                    comp->OnTriggerEnter2D(other.get());
                else
                    comp->OnTriggerExit2D(other.get());
                continue;
            }
            Collision2D col;
            col.collider = other.get();
            col.otherCollider = self.get();
            col.rigidbody = otherBody.get();
            if (e.enter) {
                col.point = e.point;
                // The stored normal runs from a to b, and each side wants it pointing into itself.
                // With a on the left and b on the right it is (1, 0): a is given (-1, 0) and b (1,
                // 0). The relative velocity is that of the other side as seen from this one, so it
                // is turned for b.
                col.normal = sideB ? e.normal : -e.normal;  // from the other collider into this one
                col.relativeVelocity = sideB ? -e.relativeVelocity : e.relativeVelocity;
                comp->OnCollisionEnter2D(col);
            } else {
                comp->OnCollisionExit2D(col);
            }
        }
    }

    // --- Box2D callbacks (inside the step: record only)
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        return LayersCollide(Owner(a)->node()->layer, Owner(b)->node()->layer);
    }

    void BeginContact(b2Contact* contact) override {
        b2Fixture* fa = contact->GetFixtureA();
        b2Fixture* fb = contact->GetFixtureB();
        Collider2D& ca = *Owner(fa);
        Collider2D& cb = *Owner(fb);
        Touch& t = Entry(ca, cb);
        // Counts first, then leaves if the pair was touching or its enter is out already. A
        // reported touch that ends and begins again before the next Dispatch thus goes on without
        // an exit and a second enter.
        if (t.count++ > 0 || t.reported) return;
        t.trigger = fa->IsSensor() || fb->IsSensor();
        // Sensor contacts carry no contact points, so there is no point or normal to work out.
        if (t.trigger) return;
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        int points = contact->GetManifold()->pointCount;
        b2Vec2 p(0, 0);
        for (int i = 0; i < points; ++i) p += wm.points[i];
        // Two contact points are averaged: (0, 1) and (2, 1) give (1, 1).
        if (points > 0) p *= 1.f / static_cast<float>(points);
        // Taken at the contact point, so the spin of each body counts as well as its travel.
        b2Vec2 rel = fb->GetBody()->GetLinearVelocityFromWorldPoint(p) - fa->GetBody()->GetLinearVelocityFromWorldPoint(p);
        b2Vec2 normal = wm.normal;
        // Box2D chooses which fixture is A; the entry puts the lower id first, so both vectors are
        // turned when the two disagree.
        if (ca.id_ > cb.id_) {
            normal = -normal;
            rel = -rel;
        }
        t.point = FromB2(p);
        t.normal = FromB2(normal);
        t.relativeVelocity = FromB2(rel);
    }

    void EndContact(b2Contact* contact) override {
        // Fixtures and bodies destroyed outside a step end their contacts here too. The entry
        // stays at zero until the next Dispatch sends the exit.
        auto it = touches_.find(KeyOf(*Owner(contact->GetFixtureA()), *Owner(contact->GetFixtureB())));
        if (it != touches_.end()) --it->second.count;
    }

    std::unique_ptr<b2World> world_;
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Collider2D*> colliders_;
    std::uint64_t nextId_ = 0;
    std::map<Key, Touch> touches_;  // ordered by ids, so callbacks run in creation order
    // The overlaps found by the last step, each holding one count in touches_.
    std::set<Key> stillTriggerPairs_;
    std::array<std::uint32_t, Physics2D::kLayerCount> masks_ = MakeFullMatrix();
    bool matrixDirty_ = false;
    std::optional<b2AABB> queryBox_;    // the box of the query being answered
    const Collider2D* queried_ = nullptr;  // the collider a point test asks about
    // Runs parallel to colliders_, with null for a collider that is not live or has no rigidbody;
    // PlanBodies refills it on each sync.
    std::vector<Rigidbody2D*> attached_;  // the body of each entry of colliders_, this sync
    std::vector<Rigidbody2D*> nearest_;   // the same whether live or not, kept between syncs
    std::uint64_t listsChanged_ = 0;      // counts bodies and colliders made and gone
    // Starts at values the counters do not hold, so the first sync finds the bodies.
    std::pair<std::uint64_t, std::uint64_t> nearestFor_{~0ull, ~0ull};  // the counts nearest_ was found at
    // Scratch lists kept from step to step, so a step allocates nothing once warm.
    struct Moving {
        Rigidbody2D* rb;
        b2Vec2 p;
        float angle;
        // Set only for a kinematic body driven to a move target in this step.
        std::optional<b2Vec2> velocityToRestore;
    };
    std::vector<Moving> moving_;
    struct Trigger {
        b2AABB box;
        int layer;
        bool kinematic;
    };
    std::vector<Trigger> triggers_;
    std::vector<Event> events_;

    static std::array<std::uint32_t, Physics2D::kLayerCount> MakeFullMatrix() {
        std::array<std::uint32_t, Physics2D::kLayerCount> m;
        m.fill(~0u);
        return m;
    }
};

void StepPhysics() { PhysicsWorld::Get().Step(); }
void ResetPhysics() { PhysicsWorld::Get().Reset(); }

}  // namespace detail

namespace {
detail::PhysicsWorld& W() { return detail::PhysicsWorld::Get(); }
}  // namespace

// ---------------------------------------------------------------- Rigidbody2D

Rigidbody2D::Rigidbody2D() { W().Add(*this); }
Rigidbody2D::~Rigidbody2D() { W().Remove(*this); }

// The body leaves the world at once, not at the next step; its velocity is kept for when it is
// enabled again.
void Rigidbody2D::OnDisable() { W().DropBody(*this); }
void Rigidbody2D::OnDestroy() {
    // Stops a sync between now and the deletion from making the body again.
    destroying_ = true;
    W().DropBody(*this);
}

Vec2 Rigidbody2D::velocity() const { return body_ ? FromB2(body_->GetLinearVelocity()) : pendingVelocity_; }

void Rigidbody2D::SetVelocity(Vec2 v) {
    // Without a body the value waits for SyncBody. One other than zero also ends AtRest, so a body
    // left out joins at the next sync.
    if (!body_) {
        pendingVelocity_ = v;
        return;
    }
    detail::PhysicsWorld::ApplyType(*this);
    body_->SetLinearVelocity(ToB2(v));
}

float Rigidbody2D::angularVelocity() const { return body_ ? body_->GetAngularVelocity() * kRad2Deg : pendingAngularVelocity_; }

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (!body_) {
        pendingAngularVelocity_ = degreesPerSecond;
        return;
    }
    detail::PhysicsWorld::ApplyType(*this);
    body_->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    // Both kinds add up until the next sync, so two forces of 3 act as one of 6.
    if (mode == ForceMode2D::Impulse)
        pendingImpulse_ += force;
    else
        pendingForce_ += force;
}

// A second call before the step replaces the first target. The move happens in Step, so position()
// does not change until then.
void Rigidbody2D::MovePosition(Vec2 target) { moveTarget_ = target; }

Vec2 Rigidbody2D::position() const {
    // The body's place is that of the last sync or step, so a node moved since then is not seen
    // here yet.
    if (body_) return FromB2(body_->GetPosition());
    return node() ? node()->position().xy() : Vec2{};
}

// ---------------------------------------------------------------- colliders

Collider2D::Collider2D(Shape shape) : shape_(shape) { W().Add(*this); }
Collider2D::~Collider2D() { W().Remove(*this); }

// Walks the tree afresh instead of reading nearest_, so it is right even when a parent changed
// since the last sync.
Rigidbody2D* Collider2D::attachedRigidbody() const { return detail::PhysicsWorld::NearestBody(node()); }

bool Collider2D::OverlapPoint(Vec2 worldPoint) const { return W().Contains(*this, worldPoint); }

void Collider2D::OnDisable() { W().DropCollider(*this); }
void Collider2D::OnDestroy() {
    destroying_ = true;
    W().DropCollider(*this);
}

Node* Collision2D::node() const { return collider ? collider->node() : nullptr; }

// ---------------------------------------------------------------- queries

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (!ValidLayer(layerA) || !ValidLayer(layerB)) return;
    W().SetIgnore(layerA, layerB, ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) {
    // Layers outside the range are never reported as ignored, in keeping with LayersCollide.
    return ValidLayer(layerA) && ValidLayer(layerB) && !W().LayersCollide(layerA, layerB);
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, int layerMask) {
    auto all = OverlapPointAll(point, layerMask);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point, int layerMask) {
    // Without a probe shape, Overlapping tests the point itself.
    return W().Overlapping(nullptr, ToB2(point), layerMask);
}

Collider2D* Physics2D::OverlapCircle(Vec2 center, float radius, int layerMask) {
    auto all = OverlapCircleAll(center, radius, layerMask);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 center, float radius, int layerMask) {
    b2CircleShape probe;
    probe.m_p = ToB2(center);
    // A negative radius counts as zero.
    probe.m_radius = std::max(0.f, radius);
    return W().Overlapping(&probe, probe.m_p, layerMask);
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, int layerMask) {
    return W().Raycast(origin, direction, distance, layerMask);
}

}  // namespace eng
