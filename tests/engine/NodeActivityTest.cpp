/*
 * Checks a node's activeInHierarchy against a plain walk up its parents, and when component hooks
 * run as nodes switch on and off. The first test takes one small tree through a chain of steps and
 * compares the nodes after each, so every step starts from the state the last one left. The other
 * two use small components that record what a hook saw or count how often it ran. The fixture
 * resets the global engine around each test, because nodes, scenes and frames all go through it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"

using namespace eng;

namespace {

// What activeInHierarchy means, asked the slow way.
bool WalkedActive(const Node* n) {
    // One inactive node on the way up, the node itself included, makes the answer false.
    for (; n; n = n->parent())
        if (!n->activeSelf()) return false;
    return true;
}

void ExpectTreeAgrees(const Node* n, const std::string& step) {
    EXPECT_EQ(n->activeInHierarchy(), WalkedActive(n)) << n->name << " after " << step;
    for (int i = 0; i < n->ChildCount(); ++i) ExpectTreeAgrees(n->Child(i), step);
}

// Records, from its node's OnEnable, what the rest of the tree says.
struct Witness : Component {
    explicit Witness(Node* w) : watched(w) {}
    Node* watched;
    std::vector<bool> seen;
    void OnEnable() override { seen.push_back(watched->activeInHierarchy()); }
};

struct Counter : Component {
    int updates = 0;
};
// Its base has no Update: the hook must still run for this one.
struct Ticking : Counter {
    void Update() override { ++updates; }
};

class NodeActivityTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }
};

// a - b - c, and d - e; every change of activity or parent keeps every node's answer right.
TEST_F(NodeActivityTest, HierarchyStateFollowsEveryChangeOfActivityOrParent) {
    Node* a = Node::Create("a");
    Node* b = Node::Create("b", a);
    Node* c = Node::Create("c", b);
    Node* d = Node::Create("d");
    Node* e = Node::Create("e", d);
    Node* root = SceneManager::GetActiveScene()->root();
    // Order matters. With a off, switching c off changes no answer, since c was inactive already;
    // once a is on again, b must be active and c must not, so c's own flag has to have been kept.
    const std::vector<std::pair<std::string, std::function<void()>>> steps = {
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
        {"b destroyed", [&] {
             // b is destroyed from a branch that is already inactive. This step stays last because
             // b dangles after it.
             a->SetActive(false);
             DestroyImmediate(b);
         }},
    };
    for (const auto& [name, step] : steps) {
        step();
        ExpectTreeAgrees(root, name);
        ExpectTreeAgrees(SceneManager::PersistentScene()->root(), name);
    }
}

// A hook run by an activation already sees the whole subtree in its new state.
TEST_F(NodeActivityTest, EnableHooksSeeTheNewStateOfTheirSubtree) {
    Node* top = Node::Create("top");
    Node* mid = Node::Create("mid", top);
    Node* leaf = Node::Create("leaf", mid);
    auto* w = mid->AddComponent<Witness>(leaf);
    top->SetActive(false);
    top->SetActive(true);
    Node* other = Node::Create("other");
    other->SetActive(false);
    mid->SetParent(other);
    other->SetActive(true);
    // One entry comes from adding the component to an active node and one from each of the two
    // activations; switching off and moving under the inactive node add none.
    EXPECT_EQ(w->seen, (std::vector<bool>{true, true, true}));
}

TEST_F(NodeActivityTest, UpdateRunsForEveryComponentThatHasOne) {
    Node* n = Node::Create("n");
    auto* plain = n->AddComponent<Counter>();
    auto* ticking = n->AddComponent<Ticking>();
    auto* later = Node::Create("later")->AddComponent<Ticking>();
    for (int i = 0; i < 3; ++i) Engine::Get().Frame(1.f / 60.f);
    // Counter overrides no Update, so its count stays 0 while both Ticking counts reach 3, one per
    // frame.
    EXPECT_EQ(plain->updates, 0);
    EXPECT_EQ(ticking->updates, 3);
    EXPECT_EQ(later->updates, 3);
}

}  // namespace
