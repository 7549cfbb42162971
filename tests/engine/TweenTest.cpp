/*
 * Drives the engine by hand, frame by frame, and compares node values, callback logs and frame
 * numbers with times worked out in advance. Tests mostly create nodes, start tweens on them, call
 * Run for a number of frames and then look at the result, so no wall clock is involved. The
 * engine, its clock and the list of live tweens are global, which is why the fixture resets them
 * around each test and some tests reset again between cases. Tweens are freed once they end, so a
 * test that asks about one afterwards holds a TweenHandle, not a raw pointer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/EngineHooks.h"
#include "engine/Tween.h"
#include "engine/UIControls.h"

using namespace eng;

namespace {

// Frame counts in the tests assume this step: Run(30) is half a second and Run(60) a whole one.
constexpr float kDt = 1.f / 60.f;

// First 60 Hz frame whose clock reaches `seconds` (frames count from 1 after a reset).
std::int64_t FrameAt(double seconds) { return static_cast<std::int64_t>(std::ceil(seconds * 60 - 1e-3)); }

// Resets on both sides of a test, so that each starts with a clock at zero and leaves no live
// tween whose callbacks refer to the test's dead locals.
class TweenTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }
    // Passes the step straight to the engine, so a long frame or another frame rate can be
    // imitated by giving a different dt.
    void Run(int frames, float dt = kDt) {
        for (int i = 0; i < frames; ++i) Engine::Get().Frame(dt);
    }
    // Runs until `done` holds, at most `limit` frames; returns the frame it held on.
};

// Starts a tween and a routine from inside a frame's Update, as game code does.
struct Starter : Component {
    // Runs once, in the first Update after it is set.
    std::function<void(Starter&)> onUpdate;
    // Frame on which Wait resumed; -1 means it is still waiting, which the timing test uses as its
    // loop condition.
    std::int64_t resumedAt = -1;
    void Update() override {
        // The member is emptied before the call, so the function runs once even though Update
        // comes every frame, and it could set a new onUpdate without destroying itself while
        // running.
        if (auto f = std::exchange(onUpdate, nullptr)) f(*this);
    }
    // Takes its arguments by value because the coroutine outlives the call that starts it;
    // by-value parameters are kept in its own frame across the wait.
    Routine Wait(float seconds, bool realtime) {
        if (realtime)
            co_await WaitForSecondsRealtime(seconds);
        else
            co_await WaitForSeconds(seconds);
        resumedAt = Time::frameCount;
    }
};

// ---------------------------------------------------------------- eases

TEST(EaseTest, MatchesTheirFormulasAtSamplePoints) {
    struct Case {
        Ease ease;
        float t, expected;
    };
    // The two-part eases are sampled away from 0.5, where both halves meet. InOutQuad at 0.25 is 2
    // * 0.0625 = 0.125, and at 0.75 it is 1 - 0.5 * 0.5 / 2 = 0.875, one sample for each half.
    // OutBounce at 0.2 lies on the first arc, 7.5625 * 0.04 = 0.3025, and at 0.5 on the second.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},          {Ease::InSine, 0.5f, 0.2928932f},      {Ease::OutSine, 0.5f, 0.7071068f},
        {Ease::InOutSine, 0.25f, 0.1464466f},  {Ease::InQuad, 0.5f, 0.25f},           {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},      {Ease::InOutQuad, 0.75f, 0.875f},      {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},        {Ease::InOutCubic, 0.25f, 0.0625f},    {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},       {Ease::InOutQuart, 0.25f, 0.03125f},   {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::OutQuint, 0.5f, 0.96875f},      {Ease::InOutQuint, 0.75f, 0.984375f},  {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},       {Ease::InOutExpo, 0.25f, 0.015625f},   {Ease::InCirc, 0.5f, 0.1339746f},
        {Ease::OutCirc, 0.5f, 0.8660254f},     {Ease::InOutCirc, 0.25f, 0.0669873f},  {Ease::InElastic, 0.5f, -0.015625f},
        {Ease::OutElastic, 0.5f, 1.015625f},   {Ease::InOutElastic, 0.25f, 0.0119694f}, {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},     {Ease::InOutBack, 0.25f, -0.0996818f}, {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::OutBounce, 0.5f, 0.765625f},    {Ease::OutBounce, 0.2f, 0.3025f},      {Ease::InOutBounce, 0.25f, 0.1171875f},
    };
    // The expected values are rounded to about seven digits, hence a tolerance and not equality.
    for (const Case& c : cases)
        EXPECT_NEAR(EaseEvaluate(c.ease, c.t), c.expected, 2e-6f) << "ease " << static_cast<int>(c.ease) << " at " << c.t;
}

// The ends must be exact because finished tweens elsewhere are compared with EXPECT_EQ. The loop
// walks the enum by number, so it relies on the eases having consecutive values from Linear to
// InOutBounce.
TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOneExactly) {
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        EXPECT_EQ(EaseEvaluate(static_cast<Ease>(e), 0.f), 0.f) << e;
        EXPECT_EQ(EaseEvaluate(static_cast<Ease>(e), 1.f), 1.f) << e;
        // Catches an ease that is only patched to 1 at the very end and jumps there. The tolerance
        // leaves room for steep finishes: InCirc at 0.999 is 1 - sqrt(1 - 0.998001), about 0.955.
        EXPECT_NEAR(EaseEvaluate(static_cast<Ease>(e), 0.999f), 1.f, 0.05f) << e;
    }
}

// ---------------------------------------------------------------- timing

TEST_F(TweenTest, EndsOnTheSameFrameAsARoutineWaitingAsLong) {
    // The routine waits delay + duration in one go, while the tween gets the two separately;
    // unscaled switches both to real time.
    struct Case {
        float delay, duration, timeScale;
        bool unscaled;
        float dt = kDt;
    };
    // 0.02 s frames add up to a hair under whole seconds, 1/60 s frames to a hair over.
    const Case cases[] = {
        {0, 0.5f, 1, false},     {0.25f, 0.25f, 1, false},  {0.3f, 0, 1, false},       {0, 0, 1, false},
        {0, 0.5f, 0.5f, false},  {0.2f, 0.3f, 0.25f, true}, {0, 2.7f, 1, false},       {1.1f, 0.9f, 1, false},
        {0, 0.5f, 1, false, 0.02f}, {0.4f, 1.6f, 1, false, 0.02f}, {0.5f, 0.5f, 0.5f, true, 0.02f},
    };
    for (const Case& c : cases) {
        Engine::Reset();
        // Set after the reset and before the first frame, so the whole case runs at one scale.
        Time::timeScale = c.timeScale;
        Node* n = Node::Create("n");
        auto* s = n->AddComponent<Starter>();
        std::int64_t completedAt = -1;
        int completions = 0;
        float valueAtCompletion = 0;
        // Both start in the same Update, so their clocks begin on the same frame and their ending
        // frames can be compared directly.
        s->onUpdate = [&](Starter& self) {
            self.StartCoroutine(self.Wait(c.delay + c.duration, c.unscaled));
            DOLocalMoveX(n, 0.7f, c.duration)->SetDelay(c.delay)->SetUpdate(c.unscaled)->OnComplete([&] {
                completedAt = Time::frameCount;
                valueAtCompletion = n->localPosition().x;
                ++completions;
            });
        };
        // The limit keeps a routine that never resumes from hanging the test. The longest wait,
        // 2.7 s, needs about 162 frames.
        for (int i = 0; i < 1000 && s->resumedAt < 0; ++i) Run(1, c.dt);
        // The extra frames give a late or repeated completion time to show up.
        Run(30, c.dt);
        SCOPED_TRACE(::testing::Message() << "delay " << c.delay << " duration " << c.duration << " scale " << c.timeScale
                                          << " dt " << c.dt);
        EXPECT_EQ(completedAt, s->resumedAt);
        // Also rules out the case where neither ended: both frame numbers would then still be -1
        // and compare equal.
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(valueAtCompletion, 0.7f);  // exactly, not within float noise
        EXPECT_EQ(n->localPosition().x, 0.7f);
    }
}

TEST_F(TweenTest, DoesNotMoveInTheFrameItIsCreated) {
    Node* n = Node::Create("n");
    auto* s = n->AddComponent<Starter>();
    // Created during Update of frame 1, so its first step comes in frame 2.
    s->onUpdate = [&](Starter&) { DOLocalMoveX(n, 1, 1)->SetEase(Ease::Linear); };
    Run(1);
    EXPECT_EQ(n->localPosition().x, 0);
    Run(1);
    EXPECT_NEAR(n->localPosition().x, kDt, 1e-6);
    // 31 frames have now run, but only 30 moved the node: 30 / 60 of the way to 1.
    Run(29);
    EXPECT_NEAR(n->localPosition().x, 0.5f, 1e-5);
}

TEST_F(TweenTest, ReadsItsStartWhenTheDelayEnds) {
    Node* n = Node::Create("n");
    DOLocalMoveX(n, 1, 0.5f)->SetDelay(0.5f)->SetEase(Ease::Linear);
    Run(10);
    EXPECT_EQ(n->localPosition().x, 0);  // untouched during the delay
    // Moving the node during the delay tells the two possible starting points apart. From -1 to 1
    // the half-way value is 0; a start of 0 remembered from creation would give 0.5.
    n->SetLocalPosition({-1, 0, 0});
    Run(35);  // 0.75 s: half way through the move
    EXPECT_NEAR(n->localPosition().x, 0, 1e-5);
}

TEST_F(TweenTest, ControlsAndQueries) {
    Node* n = Node::Create("n");
    TweenHandle h = DOLocalMoveX(n, 1, 1)->SetEase(Ease::Linear)->SetLoops(3)->SetDelay(0.5f);
    // The total covers all three loops but not the delay; passing false asks for a single loop.
    EXPECT_FLOAT_EQ(h->Duration(), 3);
    EXPECT_FLOAT_EQ(h->Duration(false), 1);
    // One second, of which the first half is delay, leaves 0.5 s elapsed.
    Run(60);
    EXPECT_NEAR(h->Elapsed(), 0.5f, 1e-4);
    h->Pause();
    EXPECT_FALSE(h->IsPlaying());
    // Paused frames add nothing, so the value and the elapsed time are still those of frame 60.
    Run(30);
    EXPECT_NEAR(n->localPosition().x, 0.5f, 1e-4);
    h->Play();
    Run(60);
    EXPECT_NEAR(h->Elapsed(), 1.5f, 1e-4);
    // 1.5 s in all is 0.5 s into the second loop of one second.
    EXPECT_NEAR(h->Elapsed(false), 0.5f, 1e-4);
    h->Restart();  // start value and delay again
    EXPECT_EQ(n->localPosition().x, 0);
    // One frame short of the 0.5 s delay, so the node must still be at its start. The 31 frames
    // after it make one second in total, which puts the move half way.
    Run(29);
    EXPECT_EQ(n->localPosition().x, 0);
    Run(31);
    EXPECT_NEAR(n->localPosition().x, 0.5f, 1e-4);
    EXPECT_TRUE(h->IsActive());
    // Delay and loops take 3.5 s, or 210 frames; 260 have passed since the restart. The handle is
    // tested because h-> would no longer be valid here.
    Run(200);
    EXPECT_FALSE(h);  // freed after it ended
}

// ---------------------------------------------------------------- lifetime

TEST_F(TweenTest, DestroyedTargetEndsItsTweensQuietly) {
    Node* n = Node::Create("n");
    auto* img = Node::Create("img")->AddComponent<Image>();
    int updates = 0, callbacks = 0;
    // Shared by the completion, kill and sequence callbacks, so a single one of them firing breaks
    // the zero expected below.
    auto count = [&] { ++callbacks; };
    DOMove(n, {5, 0, 0}, 1)->OnUpdate([&] { ++updates; })->OnComplete(count)->OnKill(count);
    DOFade(img, 0, 1)->OnComplete(count)->OnKill(count);
    // The sequence itself has no target set. It has to end because the node its member animates is
    // gone.
    Sequence* seq = Tweens::NewSequence();
    seq->Append(DOScale(n, 2, 0.5f))->AppendCallback(count);
    seq->OnComplete(count)->OnKill(count);
    TweenHandle seqHandle = seq;
    Run(10);
    int updatesBefore = updates;
    Destroy(n);
    Destroy(img->node());
    // Together with the first ten frames this passes the one-second end of the longest tween, so a
    // survivor would have completed and been counted.
    Run(60);
    EXPECT_EQ(updates, updatesBefore + 1);  // the destroying frame itself still ran
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    EXPECT_FALSE(seqHandle);

    // Gone between frames: not even a forced completion runs its callbacks.
    Node* m = Node::Create("m");
    DOScale(m, 2, 1)->OnComplete(count)->OnKill(count);
    Run(1);
    // No frame runs between this and KillAll, so the tween is still in the list and is counted as
    // killed, yet its callbacks stay silent.
    DestroyImmediate(m);
    EXPECT_EQ(Tweens::KillAll(true), 1);
    EXPECT_EQ(callbacks, 0);
}

TEST_F(TweenTest, ATweenOnNothingDiesWithoutCallbacks) {
    bool called = false;
    // The 0.1 s would be over after about 6 of the 20 frames, so a tween that ran without a target
    // would have called back.
    DOLocalMove(nullptr, {1, 1, 1}, 0.1f)->OnComplete([&] { called = true; });
    Run(20);
    EXPECT_FALSE(called);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

// ---------------------------------------------------------------- loops

TEST_F(TweenTest, LoopsRestartYoyoAndIncrement) {
    struct Case {
        LoopType type;
        int loops;
        float atOneAndAHalf, atEnd;
    };
    // Half way through the second loop, Restart is going 0 to 1 again, Yoyo 1 back to 0, and both
    // show 0.5; Incremental goes 1 to 2 and shows 1.5. An even number of Yoyo loops ends at the
    // start value, an odd number at the end value.
    const Case cases[] = {
        {LoopType::Restart, 3, 0.5f, 1},
        {LoopType::Yoyo, 2, 0.5f, 0},
        {LoopType::Yoyo, 3, 0.5f, 1},
        {LoopType::Incremental, 3, 1.5f, 3},
    };
    for (const Case& c : cases) {
        Engine::Reset();
        // Read by the getter and written by the setter, so the tween runs on a plain variable with
        // no node as target.
        float v = 0;
        int completions = 0;
        Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1, 1)
            ->SetEase(Ease::Linear)
            ->SetLoops(c.loops, c.type)
            ->OnComplete([&] { ++completions; });
        SCOPED_TRACE(static_cast<int>(c.type));
        Run(90);
        EXPECT_NEAR(v, c.atOneAndAHalf, 1e-4);
        // Stops one frame before the end: with three loops 90 + 89 = 179 frames, and the next
        // Run(1) makes the 180 that fill 3 s.
        Run(60 * c.loops - 91);
        EXPECT_EQ(completions, 0);
        Run(1);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(v, c.atEnd);
    }
}

TEST_F(TweenTest, EndlessLoopsNeverCompleteUntilAskedTo) {
    Node* n = Node::Create("n");
    int completions = 0;
    Tween* t = DOLocalMoveY(n, 2, 0.5f)->SetLoops(-1, LoopType::Yoyo)->OnComplete([&] { ++completions; });
    // Ten seconds, or 20 whole loops of half a second.
    Run(600);
    EXPECT_TRUE(t->IsActive());
    EXPECT_EQ(completions, 0);
    float y = n->localPosition().y;
    EXPECT_GE(y, 0);
    EXPECT_LE(y, 2);
    Run(15);  // a quarter into the 21st loop, which plays forwards
    // There is no last loop to jump to, so the current one is finished, at its end value of 2.
    t->Complete();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(n->localPosition().y, 2);
}

// Endless loops shown at a lower cadence: the picture holds between steps, the clock
// and a finite tween beside them do not.
TEST_F(TweenTest, EndlessLoopsShowOnlyTheCadenceSteps) {
    Tweens::loopCadence = 0.05;  // every third frame at 60 a second
    Node* loop = Node::Create("loop");
    Node* once = Node::Create("once");
    Tween* t = DOLocalMoveX(loop, 1, 0.5f)->SetEase(Ease::Linear)->SetLoops(-1, LoopType::Yoyo);
    DOLocalMoveX(once, 1, 0.5f)->SetEase(Ease::Linear);
    // The endless and the finite tween make the same move at first, so the difference between the
    // two lists is the cadence alone.
    std::vector<float> shown, exact;
    for (int f = 0; f < 12; ++f) {
        Run(1);
        shown.push_back(loop->localPosition().x);
        exact.push_back(once->localPosition().x);
    }
    for (int f = 0; f < 12; ++f) {
        // Integer division gives the held step. After the fifth frame 5 / 3 is 1, so the loop
        // still shows 0.1, while the finite tween beside it is at 5 / 30 = 0.167.
        EXPECT_NEAR(shown[f], 0.1f * static_cast<float>((f + 1) / 3), 1e-4f) << f;
        EXPECT_NEAR(exact[f], (f + 1) / 30.f, 1e-4f) << f;
    }
    // Elapsed follows the real clock and is not rounded down to a step.
    EXPECT_NEAR(t->Elapsed(), 12 / 60.f, 1e-5f);
    Run(13);  // 25 frames: 5/12 of the way, shown at the step of 0.4
    EXPECT_NEAR(loop->localPosition().x, 0.8f, 1e-4f);
    t->Complete();  // the end of the loop under way, not of a step
    EXPECT_EQ(loop->localPosition().x, 1);

    // Loops begun later step on the game clock's own beat, so all of them change on the
    // same frames: one of its own cadence at every tenth of a second of the clock (every
    // sixth frame), one of the shared cadence on every third; none at all shows every frame.
    Node* slow = Node::Create("slow");
    Node* shared = Node::Create("shared");
    Node* smooth = Node::Create("smooth");
    // Begun at frame 25, which is not on a multiple of six, so a beat counted from its own start
    // would fall on other frames than the clock's.
    DOLocalMoveX(slow, 1, 0.5f)->SetEase(Ease::Linear)->SetLoops(-1)->SetCadence(0.1f);
    DOLocalMoveX(smooth, 1, 0.5f)->SetEase(Ease::Linear)->SetLoops(-1)->SetCadence(0);
    Run(2);  // the clock at 27 frames: the shared loop begins inside a step
    DOLocalMoveX(shared, 1, 0.5f)->SetEase(Ease::Linear)->SetLoops(-1);
    std::vector<std::int64_t> slowSteps, sharedSteps;
    float slowAt = slow->localPosition().x, sharedAt = shared->localPosition().x;
    // Watches frames 28 to 49 and notes each frame on which a picture changed. Each loop takes 30
    // frames, so none of the three restarts within the watch and a change can only be a step.
    for (int f = 0; f < 22; ++f) {
        Run(1);
        if (slow->localPosition().x != slowAt) slowSteps.push_back(Time::frameCount);
        if (shared->localPosition().x != sharedAt) sharedSteps.push_back(Time::frameCount);
        slowAt = slow->localPosition().x;
        sharedAt = shared->localPosition().x;
    }
    EXPECT_EQ(slowSteps, (std::vector<std::int64_t>{30, 36, 42, 48}));
    EXPECT_EQ(sharedSteps, (std::vector<std::int64_t>{30, 33, 36, 39, 42, 45, 48}));
    // What a step shows is the loop's own time when the step began.
    EXPECT_NEAR(slow->localPosition().x, 2 * (48 - 25) / 60.f, 1e-4f);
    // With no cadence the last frame counts: 24 frames, 0.4 s of 0.5, shows 0.8. The slow loop
    // last stepped at frame 48 and holds 23 frames' worth, about 0.767.
    EXPECT_NEAR(smooth->localPosition().x, 2 * (49 - 25) / 60.f, 1e-4f);
}

// ---------------------------------------------------------------- sequences

struct EventLog {
    // In the order the callbacks fired, each with its frame number, so order and timing can be
    // checked separately.
    std::vector<std::pair<std::string, std::int64_t>> events;
    // The name is copied, but the log is held by pointer and must outlive the tweens it is given
    // to. The frame is read when the callback fires, not when it is made.
    Tween::Callback Mark(std::string name) {
        return [this, name] { events.push_back({name, Time::frameCount}); };
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> r;
        for (auto& e : events) r.push_back(e.first);
        return r;
    }
    // Gives the first firing of that name, or -1 if it never fired.
    std::int64_t FrameOf(const std::string& name) const {
        for (auto& e : events)
            if (e.first == name) return e.second;
        return -1;
    }
};

// delay 0.25; A [0, 0.5] with B joined [0, 0.25]; "early" at 0.1; "cb" at 0.5;
// interval to 1.0; C [1.0, 1.5] from wherever A left the node.
Sequence* BuildTimeline(Node* n, EventLog& log) {
    Sequence* s = Tweens::NewSequence();
    // Member times count from the end of this delay: "early" at 0.1 fires at 0.35 s on the clock.
    s->SetDelay(0.25f);
    s->Append(DOLocalMoveX(n, 1, 0.5f)->SetEase(Ease::Linear)->OnComplete(log.Mark("A")))
        ->Join(DOScale(n, 2, 0.25f)->OnStart(log.Mark("B start"))->OnComplete(log.Mark("B")))
        ->InsertCallback(0.1f, log.Mark("early"))
        ->AppendCallback(log.Mark("cb"))
        ->AppendInterval(0.5f)
        ->Append(DOLocalMoveX(n, 3, 0.5f)->SetEase(Ease::Linear)->OnStart(log.Mark("C start"))->OnComplete(log.Mark("C")));
    s->OnComplete(log.Mark("seq"));
    return s;
}

TEST_F(TweenTest, SequenceRunsMembersAndCallbacksInOrderAtTheirTimes) {
    Node* n = Node::Create("n");
    EventLog log;
    Sequence* s = BuildTimeline(n, log);
    // The half-second move, interval and second move; the delay is left out.
    EXPECT_FLOAT_EQ(s->Duration(), 1.5f);
    // 1.5 s less the delay is 1.25 in the sequence, 0.25 into C, which goes from 1 to 3 and so is
    // at 2.
    Run(FrameAt(1.5));  // to half way through C
    EXPECT_NEAR(n->localPosition().x, 2, 1e-4);  // C started from A's end, 1
    Run(200);
    using V = std::vector<std::string>;
    // A ends and "cb" is due at the same moment, 0.5; the completion comes first, as it was
    // appended first. Likewise C finishes before the sequence reports its own end.
    EXPECT_EQ(log.Names(), (V{"B start", "early", "B", "A", "cb", "C start", "C", "seq"}));
    EXPECT_EQ(log.FrameOf("B start"), FrameAt(0.25));
    EXPECT_EQ(log.FrameOf("early"), FrameAt(0.35));
    EXPECT_EQ(log.FrameOf("B"), FrameAt(0.5));
    EXPECT_EQ(log.FrameOf("A"), FrameAt(0.75));
    EXPECT_EQ(log.FrameOf("cb"), FrameAt(0.75));
    EXPECT_EQ(log.FrameOf("C start"), FrameAt(1.25));
    EXPECT_EQ(log.FrameOf("seq"), FrameAt(1.75));
    EXPECT_EQ(n->localPosition().x, 3);
    EXPECT_EQ(n->localScale(), Vec3(2, 2, 2));
}

TEST_F(TweenTest, SequenceKeepsTimeOrderWithinOneLongFrame) {
    Node* n = Node::Create("n");
    EventLog log;
    BuildTimeline(n, log)->SetUpdate(true);
    Run(1, 10.f);  // unscaled time is not clamped
    using V = std::vector<std::string>;
    // All the times fall into one step here, so going through the members one by one would not do:
    // "early" has to land between B's start and B's end.
    EXPECT_EQ(log.Names(), (V{"B start", "early", "B", "A", "cb", "C start", "C", "seq"}));
    EXPECT_EQ(n->localPosition().x, 3);
}

TEST_F(TweenTest, PrependInsertAndNestedSequences) {
    Node* n = Node::Create("n");
    EventLog log;
    Sequence* inner = Tweens::NewSequence();
    inner->AppendInterval(0.25f)->AppendCallback(log.Mark("inner"));
    Sequence* s = Tweens::NewSequence();
    // Each prepend pushes back what is already there. A begins at 0, moves to 0.25 behind P, then
    // both shift by 0.5: P runs 0.5 to 0.75 and A 0.75 to 1.25. The insert comes after that and is
    // not shifted, so its call fires at 0.25 + 0.1 = 0.35. The nested sequence then fills 1.25 to
    // 1.5.
    s->Append(DOLocalMoveX(n, 1, 0.5f)->OnComplete(log.Mark("A")))
        ->Prepend(DOLocalMoveY(n, 1, 0.25f)->OnComplete(log.Mark("P")))
        ->PrependInterval(0.5f)
        ->Insert(0.25f, Tweens::DelayedCall(0.1f, log.Mark("delayed")))
        ->Append(inner);
    s->OnComplete(log.Mark("seq"));
    EXPECT_FLOAT_EQ(s->Duration(), 1.5f);
    Run(200);
    using V = std::vector<std::string>;
    EXPECT_EQ(log.Names(), (V{"delayed", "P", "A", "inner", "seq"}));
    EXPECT_EQ(log.FrameOf("delayed"), FrameAt(0.35));
    EXPECT_EQ(log.FrameOf("P"), FrameAt(0.75));
    EXPECT_EQ(log.FrameOf("A"), FrameAt(1.25));
    EXPECT_EQ(log.FrameOf("inner"), FrameAt(1.5));
    // The nested callback sits on the very end of the outer sequence, so both fall on one frame
    // and the order above decides.
    EXPECT_EQ(log.FrameOf("seq"), FrameAt(1.5));
}

TEST_F(TweenTest, SequenceLoopsReplayMembersFromTheirStart) {
    Node* n = Node::Create("n");
    int atStart = 0, moveDone = 0;
    Sequence* s = Tweens::NewSequence();
    TweenHandle handle = s;
    s->AppendCallback([&] { ++atStart; })
        ->Append(DOLocalMoveX(n, 1, 0.5f)->SetEase(Ease::Linear)->OnComplete([&] { ++moveDone; }))
        ->Append(DOLocalMoveY(n, 1, 0.5f));
    s->SetLoops(3);
    // 1.25 s with loops of one second: x is half way through its first half second again.
    Run(75);  // a quarter into the second loop
    EXPECT_NEAR(n->localPosition().x, 0.5f, 1e-4);
    EXPECT_EQ(n->localPosition().y, 0);  // the later member is back at its start too
    // The callback at time 0 fires at the start of every loop, not only the first.
    EXPECT_EQ(atStart, 2);
    Run(120);
    EXPECT_EQ(atStart, 3);
    EXPECT_EQ(moveDone, 3);
    EXPECT_EQ(n->localPosition(), Vec3(1, 1, 0));
    EXPECT_FALSE(handle);

    // The reset discards the scene, so the node and the sequence are made anew for the yoyo case.
    Engine::Reset();
    n = Node::Create("n");
    s = Tweens::NewSequence();
    s->Append(DOLocalMoveX(n, 1, 0.5f)->SetEase(Ease::Linear))->Append(DOLocalMoveY(n, 1, 0.5f)->SetEase(Ease::Linear));
    s->SetLoops(2, LoopType::Yoyo);
    // The way back has run for 0.25 s, so the sequence stands at 0.75: y is half way down and x,
    // whose member ended at 0.5, has not begun to return.
    Run(75);  // back half way through the second member
    EXPECT_NEAR(n->localPosition().x, 1, 1e-4);
    EXPECT_NEAR(n->localPosition().y, 0.5f, 1e-4);
    Run(45);
    EXPECT_EQ(n->localPosition(), Vec3(0, 0, 0));
}

// ---------------------------------------------------------------- killing

TEST_F(TweenTest, KillByTargetEndsOnlyThatTargetsTweens) {
    Node* a = Node::Create("a");
    Node* b = Node::Create("b");
    int killed = 0, completed = 0;
    DOMove(a, {1, 0, 0}, 1)->OnKill([&] { ++killed; });
    DOScale(a, 3, 1)->OnKill([&] { ++killed; });
    Sequence* mixed = Tweens::NewSequence();
    TweenHandle mixedHandle = mixed;
    // Only the second member concerns a, and after ten frames it has not started; killing by
    // target still has to find it.
    mixed->Append(DOMove(b, {0, 1, 0}, 0.5f))->Append(DOLocalRotate(a, {0, 0, 90}, 0.5f));
    Tween* onB = DOLocalMoveY(b, 4, 1)->OnComplete([&] { ++completed; });
    Tween* timer = Tweens::DelayedCall(0.5f, [&] { ++completed; })->SetTarget(b);
    Run(10);
    // The two plain tweens and the mixed sequence. Only the plain ones carry a kill callback, so
    // killed stops at 2.
    EXPECT_EQ(Tweens::Kill(a), 3);
    EXPECT_EQ(killed, 2);
    // The sequence may be freed already or only marked as ended; either is accepted.
    EXPECT_FALSE(mixedHandle && mixedHandle->IsActive());
    EXPECT_TRUE(onB->IsActive());
    EXPECT_TRUE(timer->IsActive());
    EXPECT_TRUE(Tweens::IsTweening(b));
    EXPECT_FALSE(Tweens::IsTweening(a));
    Vec3 stopped = a->position();
    Run(60);
    EXPECT_EQ(a->position(), stopped);
    // The move on b and the timer targeted at b both ran to their end, untouched by the kill.
    EXPECT_EQ(completed, 2);
}

TEST_F(TweenTest, KillWithCompleteJumpsToTheEnd) {
    Node* n = Node::Create("n");
    Node* m = Node::Create("m");
    EventLog log;
    // Still in its delay when killed after five frames, so the forced completion also has to run
    // the start callback before the other two.
    DOLocalMove(n, {3, 4, 0}, 2)->SetDelay(1)->OnStart(log.Mark("start"))->OnComplete(log.Mark("done"))->OnKill(log.Mark("kill"));
    Sequence* s = Tweens::NewSequence();
    // The callback at 1 s lies ahead too. Completing passes over it and fires it on the way to the
    // end of the scale.
    s->AppendInterval(1)->AppendCallback(log.Mark("cb"))->Append(DOScale(m, 5, 1));
    s->SetId("intro");
    Run(5);
    EXPECT_EQ(Tweens::Kill(n, true), 1);
    EXPECT_EQ(n->localPosition(), Vec3(3, 4, 0));
    EXPECT_EQ(Tweens::Kill("intro", true), 1);
    EXPECT_EQ(m->localScale(), Vec3(5, 5, 5));
    using V = std::vector<std::string>;
    EXPECT_EQ(log.Names(), (V{"start", "done", "kill", "cb"}));

    Tween* plain = DOLocalMoveX(n, 9, 1)->OnComplete(log.Mark("never"))->OnKill(log.Mark("plain kill"));
    TweenHandle other = DOLocalMoveY(n, 9, 1)->OnComplete(log.Mark("other done"));
    Run(5);
    plain->Kill();
    // Counts one, since the tween killed just above is no longer among the live ones.
    EXPECT_EQ(Tweens::KillAll(true), 1);
    // The plain kill left its own mark but no completion; the last entry comes from the forced
    // completion.
    EXPECT_EQ(log.events.back().first, "other done");
    EXPECT_EQ(log.FrameOf("never"), -1);
    EXPECT_FALSE(other && other->IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

// ---------------------------------------------------------------- callbacks

TEST_F(TweenTest, CallbacksMayCreateAndKillTweensSafely) {
    Node* n = Node::Create("n");
    int selfKills = 0, selfCompletes = 0, neverCompletes = 0;
    int updates = 0;
    Tween* selfKiller = nullptr;
    // The pointer is captured by reference because it gets its value only after the callback has
    // been built; by the first frame it is set.
    selfKiller = DOLocalMoveX(n, 1, 1)->OnUpdate([&] {
        if (++updates == 3) selfKiller->Kill();
    });
    selfKiller->OnKill([&] { ++selfKills; });
    Tween* selfCompleter = nullptr;
    selfCompleter = DOLocalMoveY(n, 2, 1)->OnUpdate([&] { selfCompleter->Complete(); })->OnComplete([&] { ++selfCompletes; });
    Tween* victim = DOScale(n, 4, 1)->OnComplete([&] { ++neverCompletes; });
    std::vector<Node*> spawned;
    // Fires in the third frame, in the middle of the tween pass. Adding 100 tweens and killing
    // both an older and a newborn one then tests that the pass copes with its list changing under
    // it.
    Tweens::DelayedCall(0.05f, [&] {
        victim->Kill();
        for (int i = 0; i < 100; ++i) {
            Node* m = Node::Create("m" + std::to_string(i));
            spawned.push_back(m);
            DOLocalMoveX(m, 1, 0.5f);
        }
        Tweens::Kill(spawned.front());
    });
    Sequence* s = Tweens::NewSequence();
    int afterKill = 0;
    // Both callbacks are due at time 0 of the same step; the kill in the first must stop the
    // second.
    s->AppendCallback([&] { s->Kill(); })->AppendCallback([&] { ++afterKill; });

    Run(3);
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(selfKills, 1);
    EXPECT_EQ(selfCompletes, 1);
    EXPECT_EQ(n->localPosition().y, 2);
    EXPECT_EQ(afterKill, 0);
    EXPECT_EQ(spawned.size(), 100u);
    EXPECT_EQ(spawned[1]->localPosition().x, 0);  // made in this frame's tween phase: waits a frame
    // One of the 100 was killed at birth. The self-killer, the self-completer, the victim, the
    // delayed call and the sequence have all ended.
    EXPECT_EQ(Tweens::ActiveCount(), 99);
    Run(40);
    EXPECT_EQ(neverCompletes, 0);
    EXPECT_EQ(spawned.front()->localPosition().x, 0);
    EXPECT_EQ(spawned.back()->localPosition().x, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, ACompletionMayStartTheNextStepOnTheSameNode) {
    Node* n = Node::Create("n");
    int done = 0;
    // The follow-up is created after the kill, so it is not caught by it.
    DOLocalMoveX(n, 1, 0.25f)->OnComplete([&] {
        Tweens::Kill(n);  // the finishing tween is among them
        DOLocalMoveX(n, 0, 0.25f)->OnComplete([&] { ++done; });
    });
    // The first move ends on frame 15, the second runs over frames 16 to 30, so the hand-over
    // costs no extra frame.
    Run(FrameAt(0.5));
    EXPECT_EQ(done, 1);
    EXPECT_EQ(n->localPosition().x, 0);
}

// ---------------------------------------------------------------- shapes

TEST_F(TweenTest, PunchSwingsAroundTheStartAndSettlesOnIt) {
    struct Case {
        float elasticity;
    };
    for (Case c : {Case{1}, Case{0.5f}, Case{0}}) {
        Engine::Reset();
        Node* n = Node::Create("n");
        n->SetLocalPosition({2, 3, 0});
        DOPunchPosition(n, {1, 0, 0}, 1, 5, c.elasticity)->SetEase(Ease::Linear);
        std::vector<float> xs;
        // One frame more than the second the punch takes, so the settled position is sampled too.
        for (int i = 0; i < 61; ++i) {
            Run(1);
            xs.push_back(n->localPosition().x - 2);
        }
        SCOPED_TRACE(c.elasticity);
        // Counts rises that turn into falls. The strict comparison on the left and the loose one
        // on the right make a flat top count once, and the 0.01 threshold drops rounding noise
        // near rest.
        int peaks = 0;
        for (std::size_t i = 1; i + 1 < xs.size(); ++i)
            if (xs[i] > 0.01f && xs[i] > xs[i - 1] && xs[i] >= xs[i + 1]) ++peaks;
        EXPECT_EQ(peaks, 5);
        // Index 2 is the third frame. The swing fades as 1 - t, so 0.95 is left at 0.05 s and 0.85
        // at 0.15 s; swings to the far side are scaled by the elasticity, and at 0 there are none.
        EXPECT_NEAR(xs[2], 0.95f, 1e-3);                    // first swing at 0.05 s, nearly full
        EXPECT_NEAR(xs[8], -0.85f * c.elasticity, 1e-3);    // first swing back at 0.15 s
        // Frames 15 and 27, at 0.25 s and 0.45 s, are the second and third peaks, one period of
        // 0.2 s apart.
        EXPECT_GT(xs[14], xs[26]);                          // decaying
        for (float x : xs) EXPECT_GE(x, -c.elasticity - 1e-6f);
        EXPECT_EQ(n->localPosition(), Vec3(2, 3, 0));
    }
}

TEST_F(TweenTest, ShakeStaysWithinItsStrengthAndEndsWhereItBegan) {
    // Plays one shake from a fresh engine and returns each frame's offset from the start, so two
    // calls can be compared sample by sample.
    auto samples = [&](Vec3 strength) {
        Engine::Reset();
        Node* n = Node::Create("cam");
        n->SetLocalPosition({1, 2, -10});
        DOShakePosition(n, 0.5f, strength, 20);
        std::vector<Vec3> out;
        for (int i = 0; i < 31; ++i) {
            Run(1);
            out.push_back(n->localPosition() - Vec3{1, 2, -10});
        }
        EXPECT_EQ(n->localPosition(), Vec3(1, 2, -10));
        return out;
    };
    // An axis of strength 0 must not move at all, which is why z is compared exactly.
    Vec3 strength{0.1f, 0.3f, 0};
    auto a = samples(strength);
    // Guards against a shake that passes the limits by hardly moving.
    float widest = 0;
    for (Vec3 d : a) {
        EXPECT_LE(std::fabs(d.x), strength.x + 1e-5f);
        EXPECT_LE(std::fabs(d.y), strength.y + 1e-5f);
        EXPECT_EQ(d.z, 0);
        widest = std::max(widest, d.Length());
    }
    EXPECT_GT(widest, 0.05f);
    // The shake must be repeatable: after a reset the same call gives bit-identical offsets.
    auto b = samples(strength);
    EXPECT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i], b[i]) << "replays differ at " << i;
}

struct PathRun {
    std::vector<Vec3> at;
    // Largest angle between two successive steps. Fewer than three samples give 0.
    float MaxTurnDegrees() const {
        float worst = 0;
        for (std::size_t i = 2; i < at.size(); ++i) {
            Vec3 u = (at[i - 1] - at[i - 2]).Normalized(), v = (at[i] - at[i - 1]).Normalized();
            // Rounding can bring the product of two unit vectors just above 1, where acos would
            // return NaN.
            float dot = std::clamp(u.x * v.x + u.y * v.y + u.z * v.z, -1.f, 1.f);
            worst = std::max(worst, std::acos(dot) * kRad2Deg);
        }
        return worst;
    }
    // Measures to the nearest sample, not to the line between samples, so even a path through p
    // can report up to about half a step.
    float Closest(Vec3 p) const {
        float best = 1e9f;
        for (Vec3 q : at) best = std::min(best, Vec3::Distance(p, q));
        return best;
    }
};

TEST_F(TweenTest, CatmullRomPathPassesEveryWaypointSmoothlyAtConstantSpeed) {
    const std::vector<Vec3> wps{{1, 1, 0}, {2, 0, 0}, {3, 1, 0}};
    auto run = [&](PathType type) {
        Engine::Reset();
        Node* n = Node::Create("n");
        DOPath(n, wps, 2, type, PathMode::Full3D, 20)->SetEase(Ease::Linear);
        PathRun r;
        // The position before the first frame is kept as well, so 120 frames yield 120 steps.
        r.at.push_back(n->position());
        for (int i = 0; i < 120; ++i) {
            Run(1);
            r.at.push_back(n->position());
        }
        EXPECT_EQ(r.at.back(), wps.back());
        return r;
    };
    PathRun curve = run(PathType::CatmullRom);
    std::vector<float> steps;
    for (std::size_t i = 1; i < curve.at.size(); ++i) steps.push_back(Vec3::Distance(curve.at[i], curve.at[i - 1]));
    float mean = 0;
    for (float s : steps) mean += s / steps.size();
    for (float s : steps) EXPECT_NEAR(s, mean, mean * 0.05f);
    // A waypoint on the curve lies at most half a step from a sample; 0.6 leaves room for steps
    // slightly longer than the mean.
    for (Vec3 w : wps) EXPECT_LT(curve.Closest(w), mean * 0.6f);
    EXPECT_LT(curve.MaxTurnDegrees(), 30);

    PathRun straight = run(PathType::Linear);
    // A step that cuts the corner splits the 90 degrees into two turns, the larger being at least
    // 45, so 40 is exceeded wherever the samples fall.
    EXPECT_GT(straight.MaxTurnDegrees(), 40);  // a right-angle corner at each waypoint
}

TEST_F(TweenTest, PathStartsWhereTheNodeIsWhenItStarts) {
    Node* parent = Node::Create("parent");
    parent->SetLocalPosition({10, 0, 0});
    Node* n = Node::Create("n", parent);
    // The waypoint depths 5 and 7 differ from the node's on purpose: a planar path must ignore
    // them.
    DOLocalPath(n, {{3, 0, 5}, {3, 1, 7}}, 1, PathType::Linear, PathMode::Planar)->SetDelay(0.5f)->SetEase(Ease::Linear);
    Run(10);
    // Set during the delay, so the path runs from (0, 0): 3 units to the first waypoint and 1 to
    // the second.
    n->SetLocalPosition({0, 0, -2});
    Run(20 + 30);  // half way along 4 units: 2 along the first segment
    EXPECT_NEAR(n->localPosition().x, 2, 1e-4);
    EXPECT_NEAR(n->localPosition().y, 0, 1e-4);
    EXPECT_EQ(n->localPosition().z, -2);  // planar paths keep their depth
    // Three quarters of 4 units is 3, exactly at the corner.
    Run(15);
    EXPECT_NEAR(n->localPosition().y, 0, 1e-4);
    EXPECT_NEAR(n->localPosition().x, 3, 1e-4);
    Run(15);
    EXPECT_EQ(n->localPosition(), Vec3(3, 1, -2));
    // The waypoints were local, so the parent's offset of 10 appears only in the world position.
    EXPECT_EQ(n->position(), Vec3(13, 1, -2));
}

// ---------------------------------------------------------------- shortcuts

TEST_F(TweenTest, TransformShortcutsWriteOnlyWhatTheyAnimate) {
    Node* parent = Node::Create("parent");
    // An offset parent makes world and local positions differ, so a shortcut writing in the wrong
    // space is noticed.
    parent->SetLocalPosition({1, 1, 0});
    Node* n = Node::Create("n", parent);
    n->SetLocalEulerAngles({0, 0, 350});
    n->SetLocalScale({1, 1, 1});
    // Several tweens run on one node at once; each must leave the other axes alone or it would
    // undo its neighbours' work.
    DOMoveX(n, 5, 0.5f);
    DOMoveY(n, -3, 1);
    DOScaleY(n, 2, 0.25f);
    // From 350 to 10 is 20 degrees through 360, against 340 the other way. Half way it reads 360,
    // unwrapped, but the end is written as the 10 that was asked for.
    DOLocalRotate(n, {0, 0, 10}, 1)->SetEase(Ease::Linear);
    DOLocalMoveZ(n, 4, 0.5f)->SetRelative();
    Run(30);
    EXPECT_NEAR(n->localEulerAngles().z, 360, 1e-3);  // the short way round
    Run(30);
    EXPECT_EQ(n->position().x, 5);
    EXPECT_EQ(n->position().y, -3);
    EXPECT_EQ(n->localPosition().z, 4);
    EXPECT_EQ(n->localScale(), Vec3(1, 2, 1));
    EXPECT_EQ(n->localEulerAngles().z, 10);

    // Relative makes the end the start plus (1, 1, 0), and the second loop adds the same again:
    // (1, 2, 1), (2, 3, 1), (3, 4, 1).
    Tweens::To([&] { return n->localScale(); }, [&](Vec3 v) { n->SetLocalScale(v); }, {1, 1, 0}, 0.5f)
        ->SetRelative()
        ->SetLoops(2, LoopType::Incremental);
    Run(60);
    EXPECT_EQ(n->localScale(), Vec3(3, 4, 1));
}

TEST_F(TweenTest, UiShortcutsFadeColourFillAndCount) {
    Node* n = Node::Create("ui");
    auto* img = n->AddComponent<Image>();
    auto* label = n->AddComponent<Text>();
    auto* group = n->AddComponent<CanvasGroup>();
    auto* sprite = Node::Create("s")->AddComponent<SpriteRenderer>();
    DOFade(img, 0.2f, 0.5f);
    DOFillAmount(img, 0.3f, 0.5f);
    DOFade(group, 0, 0.5f);
    DOColor(sprite, Color(1, 0, 0, 0.5f), 0.5f);
    // The colour and the counter below drive different fields of the same label and must not
    // disturb each other.
    DOColor(label, Color(0, 1, 0), 0.25f);
    std::vector<std::string> shown;
    DOCounter(label, 0, 100, 1)->SetEase(Ease::Linear)->OnUpdate([&] { shown.push_back(label->text); });
    Run(30);
    EXPECT_EQ(label->text, "50");
    Run(30);
    EXPECT_EQ(img->color.a, 0.2f);
    EXPECT_EQ(img->fillAmount, 0.3f);
    EXPECT_EQ(group->alpha, 0);
    EXPECT_EQ(sprite->color, Color(1, 0, 0, 0.5f));
    EXPECT_EQ(label->color, Color(0, 1, 0));
    EXPECT_EQ(label->text, "100");
    // Compared as numbers, since as text "9" would sort after "10".
    for (std::size_t i = 1; i < shown.size(); ++i) EXPECT_LE(std::stoi(shown[i - 1]), std::stoi(shown[i]));
    EXPECT_FALSE(Tweens::IsTweening(img));
}

}  // namespace
