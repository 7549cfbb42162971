/*
 * Runs small 2D physics scenes through the engine's own frame loop and checks contacts, queries,
 * velocities and materials. Most scenes follow one path: Box and Ball place colliders, Log
 * attaches a Recorder, Run advances frames, and the test then reads the recorded callbacks and the
 * node positions. Expected heights come from the shapes: a box 0.5 high has its top at 0.25, so a
 * ball of radius 0.32 rests at 0.57. The engine is global, so the fixture resets it around each
 * test, and tests that loop over cases reset it again for each case.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Physics2D.h"

using namespace eng;

namespace {

// Records every contact callback its node receives.
struct Recorder : Component {
    struct Hit {
        int layer;
        // A Ref rather than a raw pointer, because the body may be destroyed after the hit was
        // recorded; a Ref turns false once its target is gone.
        Ref<Rigidbody2D> rigidbody;
        Vec2 point, normal, relativeVelocity;
    };
    std::vector<Hit> enters;
    std::vector<int> triggerLayers;
    int exits = 0, triggerExits = 0;
    std::function<void()> onEnter;  // runs after a collision or trigger enter is recorded

    void OnCollisionEnter2D(const Collision2D& c) override {
        // The values are copied out here, so a test can still read them after the run is over.
        enters.push_back({c.node()->layer, Ref<Rigidbody2D>(c.rigidbody), c.point, c.normal, c.relativeVelocity});
        RunHook();
    }
    void OnCollisionExit2D(const Collision2D&) override { ++exits; }
    void OnTriggerEnter2D(Collider2D* other) override {
        triggerLayers.push_back(other->node()->layer);
        RunHook();
    }
    void OnTriggerExit2D(Collider2D*) override { ++triggerExits; }

private:
    // Call this last in a callback. The hook may have destroyed this component, so no member may
    // be touched once it returns. The local copy keeps the function object alive while it runs.
    void RunHook() {
        auto hook = onEnter;  // the hook may destroy this component
        if (hook) hook();
    }
};

constexpr float kBallRadius = 0.32f;

class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }

    static void Run(float seconds) {
        // Rounds to whole frames of 1/60 s: 1.5 s gives 90 frames, 0.1 s gives 6, and 1.f / 60
        // gives one. Truncating instead could lose a frame to float error.
        int frames = static_cast<int>(std::lround(seconds * 60));
        for (int i = 0; i < frames; ++i) Engine::Get().Frame(1.f / 60.f);
    }
    static Node* At(const char* name, Vec2 p, int layer, Node* parent = nullptr) {
        Node* n = Node::Create(name, parent);
        n->layer = layer;
        // The position is local, so with a parent given p is an offset from it. Depth starts at 0;
        // tests that care about depth set the position again.
        n->SetLocalPosition({p.x, p.y, 0});
        return n;
    }
    // A small dynamic ball.
    static Node* Ball(Vec2 p, int layer = 9) {
        Node* n = At("ball", p, layer);
        // The body type is left at its default, which the tests rely on being dynamic, so a ball
        // falls unless a test changes its gravityScale or bodyType.
        n->AddComponent<Rigidbody2D>();
        n->AddComponent<CircleCollider2D>()->radius = kBallRadius;
        return n;
    }
    // A static box (no rigidbody) centred at p.
    static Node* Box(Vec2 p, Vec2 size, int layer = 12) {
        Node* n = At("box", p, layer);
        n->AddComponent<BoxCollider2D>()->size = size;
        return n;
    }
    static Recorder* Log(Node* n) { return n->AddComponent<Recorder>(); }
};

TEST_F(PhysicsTest, BallLandingOnStaticColliderFiresOneEnterOnEachSide) {
    // The top face is at 0.25, so the ball falls from 3 to 0.57, which takes about 0.7 s of the 2
    // s run.
    Node* ground = Box({0, 0}, {4, 0.5f}, 12);
    Node* ball = Ball({0.2f, 3}, 9);
    // Only the depth changes; the last check expects exactly -8 back after the simulation has
    // moved the node.
    ball->SetLocalPosition({0.2f, 3, -8});
    Recorder* groundLog = Log(ground);
    Recorder* ballLog = Log(ball);

    Run(2);

    ASSERT_EQ(ballLog->enters.size(), 1u);
    ASSERT_EQ(groundLog->enters.size(), 1u);
    const auto& b = ballLog->enters[0];
    const auto& g = groundLog->enters[0];
    EXPECT_EQ(b.layer, 12);
    EXPECT_EQ(g.layer, 9);
    EXPECT_EQ(b.rigidbody.get(), nullptr);  // the ground has no body
    EXPECT_EQ(g.rigidbody.get(), ball->GetComponent<Rigidbody2D>());
    // The contact lies on the ground's top face, straight below the ball's centre.
    EXPECT_NEAR(b.point.y, 0.25f, 0.05f);
    EXPECT_NEAR(b.point.x, 0.2f, 0.05f);
    EXPECT_NEAR(b.normal.y, 1, 1e-3f);   // from the ground into the ball
    EXPECT_NEAR(g.normal.y, -1, 1e-3f);  // from the ball into the ground
    // Each side sees the other's velocity minus its own. After a fall of 2.43 the ball moves at
    // about -6.9, so it records about +6.9 for the ground, and the ground records the opposite
    // sign.
    EXPECT_GT(b.relativeVelocity.y, 3);  // the ground comes up at the falling ball
    EXPECT_NEAR(g.relativeVelocity.y, -b.relativeVelocity.y, 1e-4f);
    // The ball is still resting on the ground, so neither side may have heard an exit.
    EXPECT_EQ(ballLog->exits + groundLog->exits, 0);

    Vec3 p = ball->position();
    EXPECT_NEAR(p.y, 0.25f + kBallRadius, 0.02f);
    EXPECT_EQ(p.z, -8);  // the step leaves depth alone
}

TEST_F(PhysicsTest, ColliderOnChildReportsToItsNodeAndToTheBodyNodeOnce) {
    Box({0, 0}, {6, 0.5f}, 12);
    Node* body = At("body", {1, 3}, 9);
    // With rotation frozen the child's offset stays at (-1, 0), so the child must land at x 0
    // while the body stays at x 1. A free body could turn about its off-centre shape.
    body->AddComponent<Rigidbody2D>()->freezeRotation = true;
    Node* child = At("child", {-1, 0}, 9, body);  // the shape hangs off to the side
    child->AddComponent<CircleCollider2D>()->radius = kBallRadius;
    Recorder* bodyLog = Log(body);
    Recorder* childLog = Log(child);

    Run(2);

    // The body node has no collider of its own, yet it hears of the child's contact, and exactly
    // once.
    EXPECT_EQ(bodyLog->enters.size(), 1u);
    EXPECT_EQ(childLog->enters.size(), 1u);
    EXPECT_NEAR(child->position().x, 0, 1e-3f);
    EXPECT_NEAR(child->position().y, 0.25f + kBallRadius, 0.02f);
    EXPECT_NEAR(body->position().x, 1, 1e-3f);
}

// One order of events for the ignored layer pair. PrintTo makes gtest show the case by name in its
// messages.
struct IgnoreCase {
    const char* name;
    bool whileResting;  // ignore after the ball has landed rather than before it falls
    friend void PrintTo(const IgnoreCase& c, std::ostream* os) { *os << c.name; }
};

class LayerMatrixTest : public PhysicsTest, public ::testing::WithParamInterface<IgnoreCase> {};

TEST_P(LayerMatrixTest, IgnoredLayerPairPassesThrough) {
    Node* ground = Box({0, 0}, {4, 0.5f}, 12);
    // Its top is at -5.75, so the ball comes to rest at -5.43. The fall from 2 takes about 1.23 s
    // and from the ground's top about 1.11 s, so either fits in a 1.5 s run.
    Box({0, -6}, {4, 0.5f}, 13);  // a floor on another layer still catches the ball
    Node* ball = Ball({0, 2}, 9);
    Recorder* groundLog = Log(ground);
    if (!GetParam().whileResting) Physics2D::IgnoreLayerCollision(9, 12);
    Run(1.5f);
    if (GetParam().whileResting) {
        ASSERT_GT(ball->position().y, 0);
        // The layers are given in the other order than above, since a pair must mean the same both
        // ways round.
        Physics2D::IgnoreLayerCollision(12, 9);
        Run(1.5f);
    }

    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(9, 12));
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(12, 9));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(9, 13));
    EXPECT_NEAR(ball->position().y, -6 + 0.25f + kBallRadius, 0.02f);
    // A ball that had landed gave one enter, and ignoring the pair under it must then give one
    // exit. A ball ignored from the start gives neither.
    EXPECT_EQ(groundLog->enters.size(), GetParam().whileResting ? 1u : 0u);
    EXPECT_EQ(groundLog->exits, GetParam().whileResting ? 1 : 0);

    // Collision is restored for balls that come later.
    Physics2D::IgnoreLayerCollision(9, 12, false);
    // The first ball lies on the lower floor by now, so it is out of the way of this one, which
    // must land on the ground again.
    Node* second = Ball({1, 2}, 9);
    Run(1.5f);
    EXPECT_GT(second->position().y, 0);
}

INSTANTIATE_TEST_SUITE_P(Physics, LayerMatrixTest,
                         ::testing::Values(IgnoreCase{"BeforeTheFall", false}, IgnoreCase{"WhileResting", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, TriggerReportsEnterAndExitButNoCollision) {
    for (bool triggerIsTheBall : {false, true}) {
        SCOPED_TRACE(triggerIsTheBall ? "the ball is the trigger" : "the box is the trigger");
        // SetUp runs once per test, not once per pass, so each pass clears the engine itself.
        Engine::Reset();
        Node* zone = Box({0, 0}, {4, 0.5f}, 12);
        Node* ball = Ball({0, 2}, 9);
        (triggerIsTheBall ? static_cast<Collider2D*>(ball->GetComponent<CircleCollider2D>())
                          : zone->GetComponent<BoxCollider2D>())
            ->isTrigger = true;
        Recorder* zoneLog = Log(zone);
        Recorder* ballLog = Log(ball);

        Run(1.5f);

        // In 1.5 s of free fall the ball drops about 11 units, to around -9. That is far below the
        // box, so the exit is due as well as the enter.
        EXPECT_LT(ball->position().y, -1);  // it fell through
        EXPECT_EQ(zoneLog->triggerLayers, std::vector<int>{9});
        EXPECT_EQ(ballLog->triggerLayers, std::vector<int>{12});
        EXPECT_EQ(zoneLog->triggerExits, 1);
        EXPECT_EQ(ballLog->triggerExits, 1);
        EXPECT_TRUE(zoneLog->enters.empty());
        EXPECT_TRUE(ballLog->enters.empty());
    }
}

TEST_F(PhysicsTest, KinematicBodyMeetsStaticTriggerWhenMovedThroughItsNode) {
    Node* zone = Box({0, 0}, {2, 2}, 20);
    zone->GetComponent<BoxCollider2D>()->isTrigger = true;
    Node* mover = At("mover", {5, 0}, 9);
    mover->AddComponent<Rigidbody2D>()->bodyType = BodyType::Kinematic;
    mover->AddComponent<CircleCollider2D>()->radius = kBallRadius;
    // It shares layer 9 with the mover, so if it did meet the zone, the zone's list would hold a
    // second 9.
    Node* still = Box({-5, 0}, {1, 1}, 9);  // static colliders never meet each other
    Recorder* zoneLog = Log(zone);
    Recorder* moverLog = Log(mover);
    // Both nodes start outside the zone, which spans -1 to 1. These frames let the bodies exist
    // before they are moved.
    Run(0.1f);

    mover->SetPosition({0.5f, 0, 0});
    still->SetPosition({-0.5f, 0, 0});
    Run(0.1f);
    EXPECT_EQ(zoneLog->triggerLayers, std::vector<int>{9});
    EXPECT_EQ(moverLog->triggerLayers, std::vector<int>{20});
    // Staying inside must not report the enter again.
    Run(0.5f);
    EXPECT_EQ(zoneLog->triggerLayers.size(), 1u);

    mover->SetPosition({5, 0, 0});
    Run(0.1f);
    EXPECT_EQ(zoneLog->triggerExits, 1);
    EXPECT_EQ(moverLog->triggerExits, 1);
}

TEST_F(PhysicsTest, KinematicBodyIsWhereItsNodeWasMoved) {
    Node* platform = At("platform", {0, 0}, 3);
    platform->AddComponent<Rigidbody2D>()->bodyType = BodyType::Kinematic;
    platform->AddComponent<BoxCollider2D>()->size = {2, 0.5f};
    Run(0.1f);

    platform->SetPosition({5, 1, 0});
    // The query has to take account of the node's new position by itself, without waiting for a
    // frame to bring the body along.
    EXPECT_EQ(Physics2D::OverlapPoint({5, 1}), platform->GetComponent<BoxCollider2D>());  // before any step
    // The moved platform covers x 4 to 6 and y 0.75 to 1.25, so nothing may be left at the old
    // place.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);

    Node* ball = Ball({5, 3});
    Run(1.5f);
    EXPECT_NEAR(ball->position().y, 1 + 0.25f + kBallRadius, 0.02f);  // it lands on the moved platform
    EXPECT_EQ(platform->position(), (Vec3{5, 1, 0}));                  // kinematic: gravity leaves it
}

TEST_F(PhysicsTest, OverlapPointFindsTheNearestColliderUnderThePoint) {
    Node* circle = At("circle", {0, 0}, 3);
    circle->SetLocalScale({2, 1.5f, 1});  // radius 0.5 scaled by the larger: 1
    circle->AddComponent<CircleCollider2D>();
    // Turned by 90 degrees it covers x 4.5 to 5.5 and y -1 to 1. So (5, 0.9) hits only if the
    // rotation counts, and (5.6, 0) misses only then too.
    Node* box = Box({5, 0}, {2, 1}, 4);
    box->SetLocalEulerAngles({0, 0, 90});  // now 1 wide and 2 tall
    Node* trigger = At("trigger", {10, 0}, 5);
    trigger->AddComponent<CircleCollider2D>()->isTrigger = true;
    // back and front share x and y and differ in depth alone. The one at -5 must win over the one
    // at -1, so a lower z counts as nearer.
    Node* back = At("back", {20, 0}, 6);
    back->SetLocalPosition({20, 0, -1});
    back->AddComponent<CircleCollider2D>();
    Node* front = At("front", {20, 0}, 6);
    front->SetLocalPosition({20, 0, -5});
    front->AddComponent<CircleCollider2D>();
    Node* off = At("off", {30, 0}, 7);
    off->AddComponent<CircleCollider2D>()->SetEnabled(false);

    // The mask has one bit per layer: 1 << 3 finds the circle on layer 3, 1 << 4 looks at another
    // layer, and ~(1 << 3) takes every layer but the circle's.
    struct Case {
        Vec2 point;
        int mask;
        Node* expected;
    };
    const Case cases[] = {
        {{0.9f, 0}, Physics2D::kAllLayers, circle},
        {{1.1f, 0}, Physics2D::kAllLayers, nullptr},
        {{5, 0.9f}, Physics2D::kAllLayers, box},
        {{5.6f, 0}, Physics2D::kAllLayers, nullptr},
        {{10, 0.2f}, Physics2D::kAllLayers, trigger},
        {{20, 0}, Physics2D::kAllLayers, front},
        {{30, 0}, Physics2D::kAllLayers, nullptr},
        {{0, 0}, 1 << 3, circle},
        {{0, 0}, 1 << 4, nullptr},
        {{0, 0}, ~(1 << 3), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "point " << c.point.x << "," << c.point.y << " mask " << c.mask);
        Collider2D* hit = Physics2D::OverlapPoint(c.point, c.mask);
        // A miss becomes a null node, so hits and misses can share one comparison.
        EXPECT_EQ(hit ? hit->node() : nullptr, c.expected);
        if (c.expected) {
            EXPECT_TRUE(hit->OverlapPoint(c.point));
        }
    }
    // Both colliders under the point come back, ordered by depth with the nearest first.
    auto all = Physics2D::OverlapPointAll({20, 0});
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->node(), front);
    EXPECT_EQ(all[1]->node(), back);
    // The colliders reach x 20.5. A query circle of radius 0.4 at 20.8 reaches back to 20.4 and
    // overlaps them; one of radius 0.2 stops at 20.6 and does not.
    EXPECT_EQ(Physics2D::OverlapCircle({20.8f, 0}, 0.4f)->node(), front);
    EXPECT_EQ(Physics2D::OverlapCircle({20.8f, 0}, 0.2f), nullptr);

    // An inactive node's collider leaves the queries at once and returns when the node is switched
    // on, with no frame run in between.
    circle->SetActive(false);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    circle->SetActive(true);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0})->node(), circle);
}

TEST_F(PhysicsTest, RaycastHitsTheFirstColliderOnItsLayers) {
    Box({5, 0}, {1, 1}, 1);
    Box({10, 0}, {1, 1}, 2);

    // The direction has length 2 on purpose. The distance must still be 4.5 in world units, up to
    // the near face at 5 - 0.5, and the fraction is 4.5 / 20 = 0.225 of the ray's length.
    RaycastHit2D hit = Physics2D::Raycast({0, 0}, {2, 0}, 20);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->node()->layer, 1);
    EXPECT_NEAR(hit.point.x, 4.5f, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1, 1e-4f);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
    EXPECT_NEAR(hit.fraction, 4.5f / 20, 1e-5f);

    // The mask leaves out layer 1, so the ray passes the first box and stops at the second one's
    // face, 10 - 0.5.
    hit = Physics2D::Raycast({0, 0}, {1, 0}, 20, 1 << 2);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.point.x, 9.5f, 1e-4f);

    // A ray of length 4 ends before the face at 4.5.
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 4));
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 1}));
    // A zero direction counts as a miss.
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 0}));
}

TEST_F(PhysicsTest, WeightlessBodyKeepsItsVelocityUntilGravityIsTurnedOn) {
    Node* ball = Ball({0, 0});
    auto* rb = ball->GetComponent<Rigidbody2D>();
    rb->gravityScale = 0;
    // The velocity has to be held until the first frame and then reach the new body.
    rb->SetVelocity({3, 4});  // before the body exists

    Run(1);
    // Expected positions use the simulated time, not the requested second, because the number of
    // fixed steps in 60 frames need not add up to exactly 1 s.
    double t = Time::fixedTime;
    ASSERT_GT(t, 0.9);
    EXPECT_NEAR(ball->position().x, 3 * t, 1e-3);
    EXPECT_NEAR(ball->position().y, 4 * t, 1e-3);
    EXPECT_NEAR(rb->velocity().x, 3, 1e-5f);
    EXPECT_NEAR(rb->velocity().y, 4, 1e-5f);

    rb->gravityScale = 11;
    Run(0.5f);
    // Only the time since gravity was turned on counts. For 0.5 s the expected speed is 4 - 9.81 *
    // 11 * 0.5, about -50.
    float falling = static_cast<float>(Time::fixedTime - t);
    EXPECT_NEAR(rb->velocity().x, 3, 1e-5f);
    EXPECT_NEAR(rb->velocity().y, 4 - 9.81f * 11 * falling, 1e-2f);
}

TEST_F(PhysicsTest, BodyTurnedDynamicKeepsTheVelocityGivenWithTheChange) {
    for (BodyType before : {BodyType::Static, BodyType::Kinematic}) {
        SCOPED_TRACE(before == BodyType::Static ? "was static" : "was kinematic");
        Engine::Reset();
        Node* n = Ball({0, 0});
        auto* rb = n->GetComponent<Rigidbody2D>();
        rb->bodyType = before;
        Run(0.1f);
        rb->bodyType = BodyType::Dynamic;
        rb->gravityScale = 0;
        // Type, gravity and velocity all change between two frames. The next step must apply the
        // new type without dropping the velocity; the old type never moved, so the sum is {1, 0}.
        rb->SetVelocity(rb->velocity() + Vec2{1, 0});
        double t0 = Time::fixedTime;
        Run(0.5f);
        EXPECT_NEAR(rb->velocity().x, 1, 1e-5f);
        EXPECT_NEAR(n->position().x, Time::fixedTime - t0, 1e-3);
    }
}

TEST_F(PhysicsTest, ImpulseChangesVelocityByTheBodysMass) {
    struct Case {
        const char* name;
        float mass;
        bool box;
        bool extraChild;  // a second, larger shape on a child node
    };
    for (const Case& c : {Case{"circle", 0.5f, false, false}, Case{"box", 2, true, false},
                          Case{"two shapes", 0.5f, false, true}}) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        Node* n = At("body", {0, 0}, 0);
        auto* rb = n->AddComponent<Rigidbody2D>();
        rb->gravityScale = 0;
        if (c.box)
            n->AddComponent<BoxCollider2D>();
        else
            n->AddComponent<CircleCollider2D>()->radius = 0.3f;
        Run(0.1f);
        // The larger shape joins after the body exists. The body must keep the mass it is given
        // rather than gain some from the added shape.
        if (c.extraChild) At("extra", {1, 0}, 0, n)->AddComponent<CircleCollider2D>()->radius = 1;
        rb->mass = c.mass;  // set after the body exists, with the impulse of the same frame
        rb->AddForce({1, 0}, ForceMode2D::Impulse);
        Run(0.1f);
        // An impulse of 1 changes the speed by 1 / mass: 2 for mass 0.5 and 0.5 for mass 2.
        EXPECT_NEAR(rb->velocity().x, 1 / c.mass, 1e-3f);
    }
}

TEST_F(PhysicsTest, BodyTurnsWithItsNodeUnlessRotationIsFrozen) {
    for (bool frozen : {false, true}) {
        SCOPED_TRACE(frozen ? "frozen" : "free");
        Engine::Reset();
        Node* n = At("spinner", {0, 0}, 0);
        auto* rb = n->AddComponent<Rigidbody2D>();
        rb->gravityScale = 0;
        // Without drag the rate stays at 90 degrees a second, so the angle is simply 90 times the
        // simulated time.
        rb->angularDrag = 0;
        rb->freezeRotation = frozen;
        n->AddComponent<BoxCollider2D>();
        rb->SetAngularVelocity(90);
        Run(1);
        EXPECT_NEAR(n->eulerAngles().z, frozen ? 0 : 90 * Time::fixedTime, 0.05);
    }
}

TEST_F(PhysicsTest, FastBallDoesNotTunnelThroughAThinRim) {
    Node* rim = Box({0, 0}, {3, 0.05f}, 17);
    Node* ball = Ball({0, 40});
    auto* rb = ball->GetComponent<Rigidbody2D>();
    // Gravity of about 108 brings the ball to over 80 units a second at the rim. Even in a
    // hundredth of a second it moves 0.8, many times the rim's thickness of 0.05, so testing end
    // positions alone could miss the rim.
    rb->gravityScale = 11;
    rb->mass = 0.5f;
    rb->drag = 0.3f;
    Recorder* rimLog = Log(rim);
    Run(2);
    EXPECT_EQ(rimLog->enters.size(), 1u);
    // The ball must still be above the rim after the run, not merely have touched it on the way
    // through.
    EXPECT_GT(ball->position().y, 0);
}

TEST_F(PhysicsTest, BouncinessComesFromTheColliderOrItsBody) {
    struct Case {
        const char* name;
        bool onCollider, onBody;
    };
    for (const Case& c : {Case{"default material", false, false}, Case{"collider material", true, false},
                          Case{"body material", false, true}}) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        Box({0, 0}, {4, 0.5f}, 12);
        Node* ball = Ball({0, 3});
        // A rebound factor of 0.4 would lift the ball only to about 0.57 + 0.16 * 2.43 = 0.96, so
        // the check against 1.5 needs the value 1 to act as the bounciness.
        PhysicsMaterial2D bouncy{0.4f, 1};
        if (c.onCollider) ball->GetComponent<CircleCollider2D>()->sharedMaterial = bouncy;
        if (c.onBody) ball->GetComponent<Rigidbody2D>()->sharedMaterial = bouncy;
        Run(0.9f);  // landed by now (about 0.7 s)
        // Starts far below any real height, so the first sample replaces it.
        float highest = -1e9f;
        // Samples one frame at a time over the half second after the landing, because the peak
        // lies somewhere inside it. With the default material the ball just stays near 0.57.
        for (int i = 0; i < 30; ++i) {
            Run(1.f / 60);
            highest = std::max(highest, ball->position().y);
        }
        if (c.onCollider || c.onBody)
            EXPECT_GT(highest, 1.5f);
        else
            EXPECT_LT(highest, 0.25f + kBallRadius + 0.02f);
    }
}

TEST_F(PhysicsTest, ReshapingATouchingColliderKeepsItsContact) {
    Node* ground = Box({0, 0}, {4, 0.5f}, 12);
    Node* ball = Ball({0, 2});
    Recorder* ballLog = Log(ball);
    Run(1.5f);
    ASSERT_EQ(ballLog->enters.size(), 1u);
    for (int i = 1; i <= 30; ++i) {  // the ground grows under the resting ball
        // The scale reaches 1.3, which puts the top at 0.325 and the ball at 0.645. Each change of
        // shape must carry the contact over; replacing it with a new one would show as an extra
        // exit and enter.
        ground->SetLocalScale({1 + i * 0.01f, 1 + i * 0.01f, 1});
        Run(1.f / 60);
    }
    EXPECT_EQ(ballLog->enters.size(), 1u);
    EXPECT_EQ(ballLog->exits, 0);
    EXPECT_NEAR(ball->position().y, 0.25f * 1.3f + kBallRadius, 0.03f);
}

// One way to take a collider out of the simulation, with the way back if there is one.
struct RemovalCase {
    const char* name;
    std::function<void(Node* ground)> remove;
    std::function<void(Node* ground)> restore;  // empty: gone for good
    friend void PrintTo(const RemovalCase& c, std::ostream* os) { *os << c.name; }
};

class ColliderRemovalTest : public PhysicsTest, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(ColliderRemovalTest, RemovedColliderMakesNoContact) {
    Node* ground = Box({0, 0}, {4, 0.5f}, 12);
    Recorder* groundLog = Log(ground);
    // Lets the collider enter the simulation first, so that the case removes something already in
    // use.
    Run(0.1f);
    GetParam().remove(ground);

    Node* ball = Ball({0, 2});
    Recorder* ballLog = Log(ball);
    // The removal must show in queries at once, before another frame has run.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    Run(1);
    // One second of free fall takes the ball from 2 to about -2.9, through the place where the
    // ground was.
    EXPECT_LT(ball->position().y, -1);
    EXPECT_TRUE(ballLog->enters.empty());
    EXPECT_TRUE(groundLog->enters.empty());

    // A case built with nullptr has an empty function, which tests false, so it ends here.
    if (!GetParam().restore) return;
    GetParam().restore(ground);
    // The first ball is far below by now and cannot hold this one up.
    Node* second = Ball({0, 2});
    Recorder* secondLog = Log(second);
    Run(1);
    EXPECT_EQ(secondLog->enters.size(), 1u);
    EXPECT_GT(second->position().y, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, ColliderRemovalTest,
    ::testing::Values(
        RemovalCase{"DisabledCollider", [](Node* g) { g->GetComponent<BoxCollider2D>()->SetEnabled(false); },
                    [](Node* g) { g->GetComponent<BoxCollider2D>()->SetEnabled(true); }},
        RemovalCase{"InactiveNode", [](Node* g) { g->SetActive(false); }, [](Node* g) { g->SetActive(true); }},
        RemovalCase{"DestroyedCollider",
                    [](Node* g) {
                        Destroy(g->GetComponent<BoxCollider2D>());
                        // Destroy gets a frame to take effect before the test queries the ground.
                        Engine::Get().Frame(1.f / 60);
                    },
                    nullptr},
        RemovalCase{"UnsimulatedBody",
                    [](Node* g) {
                        // The collider itself stays enabled here; it drops out because the body
                        // that now owns it is not simulated.
                        auto* rb = g->AddComponent<Rigidbody2D>();
                        rb->bodyType = BodyType::Static;
                        rb->simulated = false;
                    },
                    [](Node* g) { g->GetComponent<Rigidbody2D>()->simulated = true; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, DisablingATouchingColliderEndsTheContact) {
    Node* ground = Box({0, 0}, {4, 0.5f}, 12);
    Node* ball = Ball({0, 2});
    Recorder* ballLog = Log(ball);
    Run(1.5f);
    ASSERT_EQ(ballLog->enters.size(), 1u);
    // The ball is at rest on the collider at this point. It must hear exactly one exit and start
    // to fall, not stay hanging where it lay.
    ground->GetComponent<BoxCollider2D>()->SetEnabled(false);
    Run(0.5f);
    EXPECT_EQ(ballLog->exits, 1);
    EXPECT_LT(ball->position().y, 0);
}

TEST_F(PhysicsTest, DestroyingAFallingBodyMidFlightEndsItQuietly) {
    for (bool immediate : {false, true}) {
        SCOPED_TRACE(immediate ? "DestroyImmediate" : "Destroy");
        Engine::Reset();
        Node* ground = Box({0, 0}, {4, 0.5f}, 12);
        Recorder* groundLog = Log(ground);
        Node* ball = Ball({0, 3});
        Ref<Rigidbody2D> rb(ball->GetComponent<Rigidbody2D>());
        // After 0.3 s the ball has dropped only about 0.44, so it is destroyed in the air, before
        // it can touch anything.
        Run(0.3f);
        ASSERT_GT(ball->position().y, 1);
        if (immediate)
            DestroyImmediate(ball);
        else
            Destroy(ball);
        Run(2);
        EXPECT_FALSE(rb);
        EXPECT_TRUE(groundLog->enters.empty());
        EXPECT_EQ(groundLog->exits, 0);
        // The circle covers the spot where the ball would have come to rest, so finding the ground
        // there shows that no collider stayed behind.
        EXPECT_EQ(Physics2D::OverlapCircle({0, 0.5f}, 0.6f)->node(), ground);
    }
}

TEST_F(PhysicsTest, ContactCallbacksMayDestroyNodesAndAddColliders) {
    for (bool groundActs : {false, true}) {
        SCOPED_TRACE(groundActs ? "the ground destroys the ball" : "the ball destroys itself");
        Engine::Reset();
        Node* ground = Box({0, 0}, {4, 0.5f}, 12);
        Recorder* groundLog = Log(ground);
        Node* ball = Ball({0, 2});
        Recorder* ballLog = Log(ball);
        // The hook destroys the ball through this Ref, and the final check reads it, so no
        // dangling pointer is followed.
        Ref<Node> ballRef(ball);
        Node* added = nullptr;
        (groundActs ? groundLog : ballLog)->onEnter = [&] {
            // This runs inside a contact callback. When the ball acts, it destroys the very
            // Recorder whose hook is running, which is why RunHook works on a copy.
            DestroyImmediate(ballRef.get());
            // Adding a collider inside the callback must work too; it sits at height 5, away from
            // the ground, and the query below has to find it.
            added = At("added", {0, 5}, 12);
            added->AddComponent<CircleCollider2D>();
        };

        Run(1.5f);

        EXPECT_FALSE(ballRef);
        ASSERT_NE(added, nullptr);
        EXPECT_EQ(Physics2D::OverlapPoint({0, 5})->node(), added);
        // The ground hears of the ball at most once, and never of it leaving.
        EXPECT_LE(groundLog->enters.size(), 1u);
        if (groundActs) {
            // When the ground acts, it must have heard of the ball, or the hook would not have
            // run.
            EXPECT_EQ(groundLog->enters.size(), 1u);
        }
        EXPECT_EQ(groundLog->exits, 0);
    }
}

}  // namespace

// One way for a body to take over a collider that stood alone; change receives the ball and a
// separate body node.
struct RebodyCase {
    const char* name;
    std::function<void(Node* ball, Node* body)> change;
    friend void PrintTo(const RebodyCase& c, std::ostream* os) { *os << c.name; }
};

class RebodyTest : public PhysicsTest, public ::testing::WithParamInterface<RebodyCase> {};

// A collider that stood still without a body: once a body above it or on its
// node takes it, the body lands on the ground by that collider.
TEST_P(RebodyTest, ColliderTakenByABodyCarriesIt) {
    Box({0, 0}, {4, 0.5f}, 12);
    Node* ball = At("ball", {0, 2}, 9);
    ball->AddComponent<CircleCollider2D>()->radius = kBallRadius;
    // The body has no shape of its own, so only the ball's collider can stop it on the ground. It
    // starts at the ball's place and is kinematic, so it waits there without falling.
    Node* body = At("body", {0, 2}, 9);
    body->AddComponent<Rigidbody2D>()->bodyType = BodyType::Kinematic;
    // The collider exists without a body for these frames, so the change has to move it over
    // rather than set it up for the first time.
    Run(0.1f);
    ASSERT_NEAR(ball->position().y, 2, 1e-4f) << "a collider without a body stays where it is";

    GetParam().change(ball, body);
    // The drop from 2 to 0.57 takes about 0.54 s, well within this second.
    Run(1);
    EXPECT_NEAR(ball->position().y, 0.25f + kBallRadius, 0.03f);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, RebodyTest,
    ::testing::Values(RebodyCase{"MovedUnderABody",
                                 [](Node* ball, Node* body) {
                                     // The body becomes dynamic in the same frame in which it
                                     // takes the ball, so both changes meet in the next step. Both
                                     // nodes are at (0, 2), so the ball ends up with no offset
                                     // from the body.
                                     body->GetComponent<Rigidbody2D>()->bodyType = BodyType::Dynamic;
                                     ball->SetParent(body);
                                 }},
                      RebodyCase{"BodyAddedToItsNode", [](Node* ball, Node*) { ball->AddComponent<Rigidbody2D>(); }}),
    [](const auto& info) { return std::string(info.param.name); });
