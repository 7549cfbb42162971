#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "level/shot/ShotFixture.h"
#include "engine/Resources.h"
#include "level/shot/DrawLine.h"

using eng::Node;
using eng::Vec2;
using eng::Vec3;

namespace {

class AimLines : public ShotFixture {
protected:
    // The level, with the turn flow's two aiming notifications counted.
    void Build(const std::string& bubbles, const std::string& front = "A") {
        ShotFixture::Build(bubbles, front);
        readies_ = cancels_ = 0;
        ReadyBubble::hooks.BubbleReady = [this] { ++readies_; };
        ReadyBubble::hooks.CancelFireBubble = [this] { ++cancels_; };
    }

    static DrawLine* Line() { return Node::FindGlobal("-Line")->GetComponent<DrawLine>(); }
    static Node* Marker() { return Line()->tipPoint.get(); }

    // The dots on show, in line order.
    static std::vector<Vec3> Shown(const AimLine& line) {
        std::vector<Vec3> at;
        for (const eng::Ref<Node>& dot : line.pointers)
            if (dot->GetComponent<eng::SpriteRenderer>()->enabled()) at.push_back(dot->position());
        return at;
    }

    void Hold(Vec2 screen, int frames = 1) {
        harness_->Press(screen.x, screen.y);
        for (int i = 1; i < frames; ++i) harness_->Drag(screen.x, screen.y);
    }

    int readies_ = 0;  // the turn flow heard that aiming began
    int cancels_ = 0;  // ... that it ended without a line
};

TEST_F(AimLines, WhileHeldDotsRunUpTheAimAndTheMarkerShowsTheLandingCell) {
    Build(Items({Item("ST", 0, 5)}));
    const Vec2 up = Toward({0, 1, 0});
    Hold(up, 4);

    const std::vector<Vec3> dots = Shown(*Line());
    ASSERT_GE(dots.size(), 10u);
    for (std::size_t i = 0; i < dots.size(); ++i) {
        EXPECT_NEAR(dots[i].x, 0, 1e-4) << i;
        if (i > 0) {
            EXPECT_NEAR(dots[i].y - dots[i - 1].y, 0.5f, 1e-3) << i;
        }
    }
    // The line stops short of the bubble it meets.
    EXPECT_LT(dots.back().y, Cell(0, 5).y - 0.4f);
    ASSERT_TRUE(Marker()->activeSelf());
    EXPECT_NEAR(Marker()->position().x, Cell(1, 4).x, 1e-4);
    EXPECT_NEAR(Marker()->position().y, Cell(1, 4).y, 1e-4);
    // Aiming has begun, which the turn flow hears of once.
    EXPECT_TRUE(Line()->isReadyAnim);
    EXPECT_FALSE(Line()->isDownAnim);
    EXPECT_EQ(readies_, 1);
    EXPECT_EQ(cancels_, 0);

    harness_->Release(up.x, up.y);
    EXPECT_TRUE(Shown(*Line()).empty());
    EXPECT_FALSE(Marker()->activeSelf());
    EXPECT_TRUE(Line()->isDownAnim);
    EXPECT_FALSE(Line()->isReadyAnim);
    EXPECT_EQ(cancels_, 1);
    EXPECT_TRUE(Line()->gameobj.empty());
}

TEST_F(AimLines, AnAimTooFlatHidesTheLineUntilTheAimClimbsAgain) {
    Build(Items({Item("ST", 0, 5)}));
    const Vec2 up = Toward({0, 1, 0});
    const Vec2 flat = Toward({std::sqrt(1 - 0.2f * 0.2f), 0.2f, 0}, 300);
    Hold(up);
    ASSERT_FALSE(Shown(*Line()).empty());
    for (int i = 0; i < 3; ++i) harness_->Drag(flat.x, flat.y);
    EXPECT_TRUE(Shown(*Line()).empty());
    EXPECT_FALSE(Marker()->activeSelf());
    EXPECT_TRUE(Line()->isDownAnim);
    EXPECT_FALSE(Line()->isReadyAnim);
    EXPECT_EQ(cancels_, 1) << "once for three frames of a flat aim";
    harness_->Drag(up.x, up.y);
    EXPECT_FALSE(Shown(*Line()).empty());
    EXPECT_TRUE(Line()->isReadyAnim);
    EXPECT_FALSE(Line()->isDownAnim);
    EXPECT_EQ(readies_, 2);
}

TEST_F(AimLines, WithoutTheLongLineTheDotsEndSoonAfterTheFirstBounce) {
    struct Case {
        bool longLine;
    };
    for (const Case& c : {Case{false}, Case{true}}) {
        SCOPED_TRACE(c.longLine);
        Build(Items({Item("ST", 0, 0)}));
        Spawner().useyanchangxian = c.longLine;
        // Off the right wall at about y = 0, then up and to the left over an empty board.
        Hold(Toward({0.6f, 0.8f, 0}), 2);
        const std::vector<Vec3> dots = Shown(*Line());
        if (c.longLine) {
            EXPECT_EQ(dots.size(), static_cast<std::size_t>(AimLine::kDots));
        } else {
            // The line ends at the step that takes the unfolded x past 4.5 - 0.32 + 0.6 = 4.78
            // (step 79, at 0.06 a step) and the dot before that step goes with it: dots 0 to
            // 14 remain, the last one at step 70, unfolded 4.26 (plus its phase), folded 2.30.
            ASSERT_EQ(dots.size(), 15u);
            const Vec3 last = dots.back();
            EXPECT_GT(last.y, 0.1f) << "past the bounce";
            EXPECT_NEAR(last.x, 6.56f - 4.26f, 0.01f);
        }
        EXPECT_FALSE(Marker()->activeSelf());
        harness_->Release(0, 0);
    }
}

TEST_F(AimLines, DotsShowTheColourOfTheFrontBubble) {
    struct Case {
        const char* front;
        const char* sprite;
        Vec2 size;
    };
    for (const Case& c : {Case{"C", "Img/pointer/pointer3", {0.26f, 0.26f}}, Case{"G", "Img/pointer/pointer0", {0.18f, 0.17f}}}) {
        SCOPED_TRACE(c.front);
        // A picture of its own under each dot path, so the test sees which one a dot wears.
        for (const char* path : {"Img/pointer/pointer3", "Img/pointer/pointer0"}) {
            auto sprite = std::make_shared<eng::Sprite>();
            sprite->name = path;
            eng::Resources::RegisterSprite(path, sprite);
        }
        Build(Items({Item("ST", 0, 5)}), c.front);
        Hold(Toward({0, 1, 0}));
        const eng::SpritePtr want = eng::Resources::LoadSprite(c.sprite);
        for (const eng::Ref<Node>& dot : Line()->pointers) {
            const auto* sr = dot->GetComponent<eng::SpriteRenderer>();
            EXPECT_EQ(sr->sprite, want);
            EXPECT_EQ(sr->size, c.size);
        }
    }
}

TEST_F(AimLines, DotsCreepAlongTheLineAndComeRoundEveryFiftyRedraws) {
    Build(Items({Item("ST", 0, 5)}));
    const Vec2 up = Toward({0, 1, 0});
    Hold(up);
    const Vec3 first = Shown(*Line()).front();
    harness_->Drag(up.x, up.y);
    EXPECT_NEAR(Shown(*Line()).front().y - first.y, 0.01f, 1e-4);
    for (int i = 2; i < AimLine::kPhases; ++i) harness_->Drag(up.x, up.y);
    EXPECT_NEAR(Shown(*Line()).front().y - first.y, 0.49f, 1e-4);
    harness_->Drag(up.x, up.y);
    EXPECT_NEAR(Shown(*Line()).front().y, first.y, 1e-4);
}

TEST_F(AimLines, TheLineStaysHiddenWhileSomethingElseHasTheScreen) {
    struct Case {
        const char* name;
        std::function<void()> block;
    };
    ReadyBubble::Hooks& hooks = ReadyBubble::hooks;
    for (const Case& c : {Case{"the path finder", [&] { hooks.PathFinderBusy = [] { return true; }; }},
                          Case{"no moves left", [] { LevelManager::Instance().iBubbleCount = 0; }},
                          Case{"a removal playing", [this] { Node::Create("popping", Spawner().RemoveParent.get()); }},
                          Case{"an empty launcher", [this] {
                              eng::Destroy(Spawner().ready_1.get());
                              Spawner().ready_1.reset();
                          }}}) {
        SCOPED_TRACE(c.name);
        Build(Items({Item("ST", 0, 5)}));
        c.block();
        Hold(Toward({0, 1, 0}), 3);
        EXPECT_TRUE(Shown(*Line()).empty());
        EXPECT_FALSE(Marker()->activeSelf());
        EXPECT_FALSE(Line()->isReadyAnim);
        EXPECT_EQ(readies_, 0);
        harness_->Release(0, 0);
        hooks.PathFinderBusy = nullptr;
    }
}

// A line already drawn goes when the screen is taken (the flying elf starts its walk)
// and comes back while the finger is still down once it is free again.
TEST_F(AimLines, ALineDrawnBeforeTheScreenIsTakenGoesAndComesBack) {
    Build(Items({Item("ST", 0, 5)}));
    const Vec2 up = Toward({0, 1, 0});
    Hold(up, 4);
    ASSERT_FALSE(Shown(*Line()).empty());
    ASSERT_TRUE(Marker()->activeSelf());
    ReadyBubble::hooks.PathFinderBusy = [] { return true; };
    harness_->Drag(up.x, up.y);
    EXPECT_TRUE(Shown(*Line()).empty());
    EXPECT_FALSE(Marker()->activeSelf());
    ReadyBubble::hooks.PathFinderBusy = nullptr;
    for (int i = 0; i < 10; ++i) harness_->Drag(up.x, up.y);
    EXPECT_FALSE(Shown(*Line()).empty());
    harness_->Release(up.x, up.y);
}

TEST_F(AimLines, ThePlainLinesDotEveryLongStepAndStopAtTheShorterBound) {
    struct Case {
        const char* name;
        std::function<AimLine*(Node*)> add;
        Vec2 aim;  // of a touch straight above the launcher
    };
    const std::vector<Case> cases = {
        {"DrawLine1", [](Node* n) -> AimLine* { return n->AddComponent<DrawLine1>(); }, {0.6f, 0.8f}},
        {"DrawLine2", [](Node* n) -> AimLine* { return n->AddComponent<DrawLine2>(); }, {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build(Items({Item("ST", 0, 0)}));
        Spawner().useyanchangxian = false;
        Node* holder = Node::Create("PlainLine");
        AimLine* line = c.add(holder);
        line->readyBubbleParent = Node::FindGlobal("ready1");
        harness_->Step();
        // DrawLine1 aims 300 pixels right of the finger: 400 above the launcher makes (300, 400).
        const Vec3 from = eng::Camera::main->WorldToScreenPoint(Shooter()->node()->position());
        Hold({from.x, from.y + 400}, 2);

        const std::vector<Vec3> dots = Shown(*line);
        ASSERT_GE(dots.size(), 2u);
        const Vec2 step = (dots[1] - dots[0]).xy();
        EXPECT_NEAR(step.x, c.aim.x * 0.5f, 1e-3);
        EXPECT_NEAR(step.y, c.aim.y * 0.5f, 1e-3);
        if (c.aim.x > 0) {
            // 3.6 - 0.32 + 0.6 = 3.88 unfolded, 2.68 folded.
            EXPECT_GE(dots.back().x, 2.68f);
            EXPECT_LT(dots.back().x, 3.28f);
        } else {
            EXPECT_EQ(dots.size(), static_cast<std::size_t>(AimLine::kDots)) << "straight up meets nothing";
        }

        // They answer to the data manager's window flag instead of the panels.
        harness_->Release(0, 0);
        DataManager::Instance().bUiIsOpen = true;
        Hold({from.x, from.y + 400}, 2);
        EXPECT_TRUE(Shown(*line).empty());
        DataManager::Instance().bUiIsOpen = false;
        harness_->Release(0, 0);
    }
}

}  // namespace
