/*
 * Checks what nodes report after changes to the tree: activeInHierarchy and the world matrix. Each
 * is compared with a slow answer worked out from the nodes' own values up the parents. RunSteps
 * drives both tree tests: it runs a named step, then hands both scene roots to a checker that
 * descends through the children. The steps build on each other, so moving or dropping one changes
 * what the later ones test. Two further tests use recording and counting components to check
 * OnEnable and Update.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Engine.h"

using namespace eng;

namespace {

// What activeInHierarchy means, asked the slow way.
bool WalkedActive(const Node* n) {
    for (; n; n = n->parent())
        if (!n->activeSelf()) return false;
    return true;
}

void ExpectActivityAgrees(const Node* n, const std::string& step) {
    EXPECT_EQ(n->activeInHierarchy(), WalkedActive(n)) << n->name << " after " << step;
    for (int i = 0; i < n->ChildCount(); ++i) ExpectActivityAgrees(n->Child(i), step);
}

// The world matrix worked out afresh from the local values up the parents.
Affine WalkedWorld(const Node* n) {
    Affine m = Affine::TRS(n->localPosition(), n->localEulerAngles().z, n->localScale());
    // Each parent goes on the left, so m ends as root * ... * parent * node. With d at (-4, 1), e
    // at its default local position and the root at its defaults, e's translation comes out as
    // (-4, 1).
    for (const Node* p = n->parent(); p; p = p->parent()) m = Affine::TRS(p->localPosition(), p->localEulerAngles().z, p->localScale()) * m;
    return m;
}

void ExpectWorldAgrees(const Node* n, const std::string& step) {
    // The walk reads local values only, so a stale kept matrix cannot leak into the expected side.
    const Affine kept = n->WorldMatrix(), walked = WalkedWorld(n);
    // Only the first entry has to spell out std::tuple; the list takes its element type from it.
    for (auto [k, w, what] : {std::tuple{kept.a, walked.a, "a"}, {kept.b, walked.b, "b"}, {kept.c, walked.c, "c"},
                              {kept.d, walked.d, "d"}, {kept.tx, walked.tx, "tx"}, {kept.ty, walked.ty, "ty"}, {kept.tz, walked.tz, "tz"}})
        EXPECT_FLOAT_EQ(k, w) << n->name << "." << what << " after " << step;
    for (int i = 0; i < n->ChildCount(); ++i) ExpectWorldAgrees(n->Child(i), step);
}

using Steps = std::vector<std::pair<std::string, std::function<void()>>>;

// Runs each step, then checks every node of both scenes against the slow answer.
void RunSteps(const Steps& steps, void (*expectAgrees)(const Node*, const std::string&)) {
    // The roots are fetched after the step has run, and the step's name ends up in the failure
    // message.
    for (const auto& [name, step] : steps) {
        step();
        expectAgrees(SceneManager::GetActiveScene()->root(), name);
        expectAgrees(SceneManager::PersistentScene()->root(), name);
    }
}

// Records, from its node's OnEnable, what the rest of the tree says.
struct Witness : Component {
    explicit Witness(Node* w) : watched(w) {}
    Node* watched;
    std::vector<bool> seen;
    // Adds one entry per call, so the size of seen also tells how often the node was enabled.
    void OnEnable() override { seen.push_back(watched->activeInHierarchy()); }
};

struct Counter : Component {
    int updates = 0;
};
// Its base has no Update: the hook must still run for this one.
struct Ticking : Counter {
    void Update() override { ++updates; }
};

class NodeStateTest : public ::testing::Test {
protected:
    // a - b - c, and d - e.
    void SetUp() override {
        // Reset comes first, so that the nodes are made in the state the test will run in.
        Engine::Reset();
        a = Node::Create("a");
        b = Node::Create("b", a);
        c = Node::Create("c", b);
        d = Node::Create("d");
        e = Node::Create("e", d);
    }
    void TearDown() override { Engine::Reset(); }
    Node *a = nullptr, *b = nullptr, *c = nullptr, *d = nullptr, *e = nullptr;
};

// Every change of activity or parent keeps every node's answer right.
TEST_F(NodeStateTest, HierarchyStateFollowsEveryChangeOfActivityOrParent) {
    // When b moves under d, b and c keep their own flags on, yet both must answer false because d
    // is off. Going back under a, which is on, makes them true again although e is off by then.
    RunSteps({
                 {"a off", [&] { a->SetActive(false); }},
                 {"c off under an inactive a", [&] { c->SetActive(false); }},
                 {"a on", [&] { a->SetActive(true); }},
                 {"c on", [&] { c->SetActive(true); }},
                 {"d off", [&] { d->SetActive(false); }},
                 {"b moved under the inactive d", [&] { b->SetParent(d); }},
                 {"a node made under the inactive d", [&] { Node::Create("f", d); }},
                 {"b moved under the active e of an inactive d", [&] { b->SetParent(e, false); }},
                 {"d on", [&] { d->SetActive(true); }},
                 {"e off", [&] { e->SetActive(false); }},
                 {"b back under a", [&] { b->SetParent(a); }},
                 {"d kept across scenes", [&] { SceneManager::DontDestroyOnLoad(d); }},
                 {"e on", [&] { e->SetActive(true); }},
                 {"b destroyed",
                  [&] {
                      // With a off first, b is destroyed while inactive in the tree; b must not be
                      // used afterwards.
                      a->SetActive(false);
                      DestroyImmediate(b);
                  }},
             },
             ExpectActivityAgrees);
}

// Every matrix is asked for after each step, so each one kept from before must
// notice when it, or anything above it, moved.
TEST_F(NodeStateTest, KeptWorldMatricesFollowEveryMoveOfANodeOrItsAncestors) {
    // The empty first step has the checker ask for each matrix before anything moves, so the first
    // real move already meets matrices that could go stale.
    RunSteps({
                 {"nothing", [] {}},
                 {"a moved", [&] { a->SetLocalPosition({1, 2, 3}); }},
                 {"b turned", [&] { b->SetLocalEulerAngles({0, 0, 30}); }},
                 {"c scaled", [&] { c->SetLocalScale({2, 0.5f, 1}); }},
                 {"d moved in world space", [&] { d->SetPosition({-4, 1, 0}); }},
                 {"e turned in world space", [&] { e->SetEulerAngles({0, 0, -45}); }},
                 {"a moved again, its grandchild asked first",
                  [&] {
                      // The checker goes from the root down and would ask a and b before c. Asking
                      // c first tests that bringing a grandchild up to date does not leave its
                      // ancestors with old matrices.
                      a->SetLocalPosition({0, -1, 0});
                      (void)c->position();
                  }},
                 {"b moved under e, keeping its place", [&] { b->SetParent(e); }},
                 {"e moved with b under it", [&] { e->SetLocalPosition({2, 2, 0}); }},
                 {"b moved under a, keeping its local values", [&] { b->SetParent(a, false); }},
                 {"d kept across scenes", [&] { SceneManager::DontDestroyOnLoad(d); }},
                 {"a node made under c", [&] { Node::Create("f", c)->SetLocalPosition({0, 1, 0}); }},
                 {"the new node's parent moved", [&] { c->SetLocalPosition({5, 0, 0}); }},
             },
             ExpectWorldAgrees);
}

// A hook run by an activation already sees the whole subtree in its new state.
TEST_F(NodeStateTest, EnableHooksSeeTheNewStateOfTheirSubtree) {
    Node* top = Node::Create("top");
    Node* mid = Node::Create("mid", top);
    Node* leaf = Node::Create("leaf", mid);
    auto* w = mid->AddComponent<Witness>(leaf);
    top->SetActive(false);
    top->SetActive(true);
    Node* other = Node::Create("other");
    other->SetActive(false);
    // mid goes from an active branch to an inactive one here, so only switching the new parent on
    // enables it again.
    mid->SetParent(other);
    other->SetActive(true);
    EXPECT_EQ(w->seen, (std::vector<bool>{true, true, true}));
}

TEST_F(NodeStateTest, UpdateRunsForEveryComponentThatHasOne) {
    Node* n = Node::Create("n");
    auto* plain = n->AddComponent<Counter>();
    auto* ticking = n->AddComponent<Ticking>();
    auto* later = Node::Create("later")->AddComponent<Ticking>();
    // Three frames must give exactly 3 updates; 6 would mean the hook ran twice a frame.
    for (int i = 0; i < 3; ++i) Engine::Get().Frame(1.f / 60.f);
    EXPECT_EQ(plain->updates, 0);
    EXPECT_EQ(ticking->updates, 3);
    EXPECT_EQ(later->updates, 3);
}

}  // namespace
