/*
 * Checks that a node's world matrix is right after each kind of move, by comparing it with one
 * multiplied up from the local values of the node and its parents. One tree goes through a fixed
 * run of steps: local and world setters, changes of parent, a change of scene and a late child.
 * After each step the checker descends from both scene roots, which also has each node asked for
 * its matrix before the next step.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"

using namespace eng;

namespace {

// The world matrix worked out afresh from the local values up the parents.
Affine WalkedWorld(const Node* n) {
    Affine m = Affine::TRS(n->localPosition(), n->localEulerAngles().z, n->localScale());
    // The nearest parent is applied first and the root last, each from the left, because a child's
    // local values are measured in its parent's space.
    for (const Node* p = n->parent(); p; p = p->parent()) m = Affine::TRS(p->localPosition(), p->localEulerAngles().z, p->localScale()) * m;
    return m;
}

void ExpectTreeAgrees(const Node* n, const std::string& step) {
    const Affine kept = n->WorldMatrix(), walked = WalkedWorld(n);
    // Compared entry by entry, so a failure names the node, the entry and the step.
    // EXPECT_FLOAT_EQ forgives a few units in the last place and no more.
    for (auto [k, w, what] : {std::tuple{kept.a, walked.a, "a"}, {kept.b, walked.b, "b"}, {kept.c, walked.c, "c"},
                              {kept.d, walked.d, "d"}, {kept.tx, walked.tx, "tx"}, {kept.ty, walked.ty, "ty"}, {kept.tz, walked.tz, "tz"}})
        EXPECT_FLOAT_EQ(k, w) << n->name << "." << what << " after " << step;
    for (int i = 0; i < n->ChildCount(); ++i) ExpectTreeAgrees(n->Child(i), step);
}

class NodeTransformTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }
};

// a - b - c, and d - e. Every matrix is asked for after each step, so each one
// kept from before must notice when it, or anything above it, moved.
TEST_F(NodeTransformTest, KeptWorldMatricesFollowEveryMoveOfANodeOrItsAncestors) {
    Node* a = Node::Create("a");
    Node* b = Node::Create("b", a);
    Node* c = Node::Create("c", b);
    Node* d = Node::Create("d");
    Node* e = Node::Create("e", d);
    Node* root = SceneManager::GetActiveScene()->root();
    // After the first move, b and c still have their default local position, so all three must
    // report the translation (1, 2, 3) although only a was touched.
    const std::vector<std::pair<std::string, std::function<void()>>> steps = {
        {"nothing", [] {}},
        {"a moved", [&] { a->SetLocalPosition({1, 2, 3}); }},
        {"b turned", [&] { b->SetLocalEulerAngles({0, 0, 30}); }},
        {"c scaled", [&] { c->SetLocalScale({2, 0.5f, 1}); }},
        {"d moved in world space", [&] { d->SetPosition({-4, 1, 0}); }},
        {"e turned in world space", [&] { e->SetEulerAngles({0, 0, -45}); }},
        {"a moved again, its grandchild asked first", [&] {
             // Reading c before the checker reaches a and b covers the order in which a descendant
             // is brought up to date first.
             a->SetLocalPosition({0, -1, 0});
             (void)c->position();
         }},
        {"b moved under e, keeping its place", [&] { b->SetParent(e); }},
        {"e moved with b under it", [&] { e->SetLocalPosition({2, 2, 0}); }},
        {"b moved under a, keeping its local values", [&] { b->SetParent(a, false); }},
        {"d kept across scenes", [&] { SceneManager::DontDestroyOnLoad(d); }},
        {"a node made under c", [&] { Node::Create("f", c)->SetLocalPosition({0, 1, 0}); }},
        {"the new node's parent moved", [&] { c->SetLocalPosition({5, 0, 0}); }},
    };
    for (const auto& [name, step] : steps) {
        step();
        ExpectTreeAgrees(root, name);
        ExpectTreeAgrees(SceneManager::PersistentScene()->root(), name);
    }
}

}  // namespace
