/*
 * Drives coroutines through Engine frames of 1/60 s and checks when they resume and when their
 * frames are freed. Host logs its steps with the frame number, while Leaky keeps a counted local
 * across a wait, so the counter shows whether a suspended coroutine still exists. Engine::Reset
 * before each test puts the frame count back to its start.
 */
#include <gtest/gtest.h>

#include "engine/Engine.h"

using namespace eng;

namespace {

struct Host : Component {
    std::vector<std::pair<std::string, std::int64_t>> log;
    Routine WaitThenMark(float t) {
        log.push_back({"start", Time::frameCount});
        co_await WaitForSeconds(t);
        log.push_back({"resumed", Time::frameCount});
    }
    Routine Child() {
        co_await NextFrame();
        log.push_back({"child", Time::frameCount});
    }
    Routine Parent() {
        co_await Child();
        log.push_back({"parent", Time::frameCount});
    }
};

struct Tracker {
    // Shared by the tests and not reset by the fixture, so a coroutine frame leaked in one test
    // also upsets the count in the next.
    static inline int alive = 0;
    Tracker() { ++alive; }
    Tracker(const Tracker&) { ++alive; }
    ~Tracker() { --alive; }
};

struct Leaky : Component {
    bool resumed = false;
    Routine Hold() {
        Tracker t;
        co_await WaitForSeconds(1);
        resumed = true;
    }
};

class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Reset(); }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) Engine::Get().Frame(1.f / 60.f);
    }
};

TEST_F(RoutineTest, WaitResumesOnFirstFrameAtOrAfterItsTime) {
    auto* h = Node::Create("h")->AddComponent<Host>();
    Run(1);
    h->StartCoroutine(h->WaitThenMark(0.05f));
    ASSERT_EQ(h->log.size(), 1u);  // ran synchronously to the first wait
    Run(2);
    EXPECT_EQ(h->log.size(), 1u);
    Run(1);  // 3 frames of 1/60 s = 0.05 s exactly
    ASSERT_EQ(h->log.size(), 2u);
    EXPECT_EQ(h->log[1].second, 4);
}

TEST_F(RoutineTest, ChildRoutineResumesParentWhenItEnds) {
    auto* h = Node::Create("h")->AddComponent<Host>();
    Run(1);
    h->StartCoroutine(h->Parent());
    Run(1);
    ASSERT_EQ(h->log.size(), 2u);
    EXPECT_EQ(h->log[0].first, "child");
    EXPECT_EQ(h->log[1].first, "parent");
    // The parent continues in the same frame in which the child ends, without an extra frame of
    // delay.
    EXPECT_EQ(h->log[0].second, h->log[1].second);
}

TEST_F(RoutineTest, DestroyedHostNeverResumesAndFreesItsFrame) {
    Node* n = Node::Create("h");
    auto* l = n->AddComponent<Leaky>();
    Run(1);
    l->StartCoroutine(l->Hold());
    EXPECT_EQ(Tracker::alive, 1);
    Ref<Leaky> ref(l);
    Destroy(n);
    Run(1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(Tracker::alive, 0);
    EXPECT_EQ(Engine::Get().RoutineCount(), 0u);
    // Two seconds, past the one-second wait: a routine still queued would now resume and write to
    // the freed component.
    Run(120);
}

TEST_F(RoutineTest, DeactivatingTheHostEndsItsRoutines) {
    Node* n = Node::Create("h");
    auto* l = n->AddComponent<Leaky>();
    l->StartCoroutine(l->Hold());
    n->SetActive(false);
    // Reactivating does not bring the routine back, even after 120 frames have gone past its
    // one-second wait.
    n->SetActive(true);
    Run(120);
    EXPECT_FALSE(l->resumed);
    EXPECT_EQ(Tracker::alive, 0);
}

}  // namespace
