/*
 * Checks where the camera comes to rest, how long it takes to get there and which callbacks
 * follow. Build makes a board of a chosen depth, replaces the scroller's hooks with counters and
 * puts the camera back at the top; each test then starts a scroll and steps frames until
 * isMoveEnd. A plain scroll ends by calling Playzhizhu, while a return after a removal also calls
 * AllowFallCheck, so the two counters tell the paths apart. Expected heights come from the board's
 * own anchors, which keeps them in line with the layout.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "level/board/BoardFixture.h"
#include "engine/Physics2D.h"
#include "engine/Render.h"
#include "engine/Tween.h"
#include "level/board/MapMoveSpawner.h"

using eng::Node;
using eng::Vec3;

namespace {

constexpr float kFrame = 1.f / 60;

// The game scene with its scroller; the removal controller's calls are counted.
class MapMove : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        std::string kinds = kKinds;
        // Small (100) and big (101) elves in every colour, as a play turns them.
        for (int c = 0; c < 5; ++c) {
            // For c = 2 this adds CJ with type 3 and picture 23, and JC with type 3 and picture
            // 37. All five colours are needed because the draw may turn an AJ in a level into any
            // of them, and a kind missing from the table stops the load.
            const std::string colour(1, "ABCDE"[c]), type = std::to_string(c + 1);
            kinds += colour + "J," + type + "," + std::to_string(21 + c) + ",100,1,1,1,\n";
            kinds += "J" + colour + "," + type + "," + std::to_string(35 + c) + ",101,2,1,2,\n";
        }
        DataManager::Instance().dBubble = DataManager::ParseTable("Bubble", kinds);
    }

    // A column of bubbles in rows 0..lowest (none when lowest < 0), plus any extra items and members.
    void Build(int lowest, const std::string& extra = "", const std::string& more = "") {
        std::string items = extra;
        for (int row = 0; row <= lowest; ++row) Add(items, Item("A", row, 0));
        BuildLevel(Level(items, "", more));
        harness_->RunFrames(2);
        // The counters and hooks are set after the build, so each board in a loop starts from zero
        // and calls made while loading are not counted.
        spiders = fallChecks = 0;
        Scroller().hooks.Playzhizhu = [this] { ++spiders; };
        Scroller().hooks.AllowFallCheck = [this] { ++fallChecks; };
        PlaceCamera(MapMoveSpawner::kTopY);
    }

    MapMoveSpawner& Scroller() { return *MapMoveSpawner::Instance.get(); }
    static Node* CameraNode() { return eng::Camera::main->node(); }
    static float CameraY() { return CameraNode()->position().y; }
    static void PlaceCamera(float y) {
        // A tween still running would move the camera away again on the next frame, so it is
        // removed before the position is set.
        eng::Tweens::Kill(CameraNode());
        const Vec3 p = CameraNode()->position();
        CameraNode()->SetPosition({p.x, y, p.z});
    }
    float RowY(int row, int col = 0) { return Spawner().GetSquare(row, col)->position().y; }
    // The camera's resting height when this row is the lowest one to show.
    float RestAbove(int row, int col = 0) { return RowY(row, col) - MapMoveSpawner::kBelowLowestRow; }

    // Frames until the scroll reports its end, in seconds; -1 when it does not end within `limit`.
    float SecondsToEnd(float limit = 20) {
        for (int f = 1; f <= static_cast<int>(limit / kFrame); ++f) {
            // The step comes before the check, so the shortest possible answer is one frame.
            // Callers that have already stepped once add kFrame to the result.
            harness_->Step();
            if (Scroller().isMoveEnd) return f * kFrame;
        }
        return -1;
    }

    int spiders = 0;
    int fallChecks = 0;
};

TEST_F(MapMove, TheViewRestsJustBelowTheLowestRowOrAtTheTop) {
    struct Case {
        int lowest;     // -1: an empty board
        int restRow;    // -1: the camera stays at the top
    };
    // Row 10 would put the rest at 6.08 - 5.541 - 0.227 = 0.312 and row 11 at about -0.242. The
    // view stays at the top for the first and scrolls for the second, so these two rows mark the
    // boundary.
    for (const Case& c : {Case{-1, -1}, Case{3, -1}, Case{10, -1}, Case{11, 11}, Case{40, 40}}) {
        SCOPED_TRACE("lowest row " + std::to_string(c.lowest));
        Build(c.lowest);
        Spawner().moveObj->SetLocalPosition({0, -0.4f, 0});  // the launcher bar in place
        Scroller().MoveMap(false);
        // An empty board reports row 0, not -1.
        EXPECT_EQ(Scroller().lowrow, std::max(c.lowest, 0));
        if (c.restRow < 0) {
            EXPECT_TRUE(Scroller().isMoveEnd) << "no scroll";
            EXPECT_EQ(spiders, 1) << "the spiders act at once";
            EXPECT_FLOAT_EQ(Scroller().lineY, MapMoveSpawner::kTopY);
            // The extra frames show that no scroll was started quietly after the end was reported.
            harness_->RunFrames(5);
            EXPECT_NEAR(CameraY(), MapMoveSpawner::kTopY, 1e-4);
            continue;
        }
        EXPECT_FALSE(Scroller().isMoveEnd);
        EXPECT_FLOAT_EQ(Scroller().lineY, RestAbove(c.restRow));
        ASSERT_GT(SecondsToEnd(), 0);
        EXPECT_NEAR(CameraY(), RestAbove(c.restRow), 1e-4);
        EXPECT_EQ(spiders, 1);
        EXPECT_EQ(fallChecks, 0);
        // The lowest row is in view and clear of the front launcher bubble.
        const float front = Node::FindGlobal("ready1")->position().y;
        // Half a bubble, 0.32, is taken off the row and added to the launcher bubble, so their
        // edges must not overlap.
        EXPECT_GT(RowY(c.lowest) - 0.32f, front + 0.32f);
        EXPECT_LT(RowY(c.lowest), CameraY() + eng::Camera::main->orthographicSize);
    }
    // Row 11's centre, as the board lays it out.
    EXPECT_NEAR(RestAbove(11), 6.08f - 11 * 0.5540863f - 0.227f, 1e-4);
}

TEST_F(MapMove, ShortScrollsTakeHalfASecondPerUnitLongOnesAThirdAndAReturnAlwaysHalfASecond) {
    struct Case {
        float distance;
        bool isFallBubble;
        float seconds;
    };
    Build(20);
    // The rate changes between 0.68 and 0.8 units: 0.68 takes 0.34 s at half a second per unit,
    // while 0.8 takes only 0.267 s at a third. A return takes 0.5 s for 3 units and for 0.1 alike.
    for (const Case& c : {Case{0.6f, false, 0.3f}, Case{0.68f, false, 0.34f}, Case{3.0f, false, 1.0f}, Case{0.8f, false, 0.8f / 3},
                          Case{3.0f, true, 0.5f}, Case{0.1f, true, 0.5f}}) {
        SCOPED_TRACE(std::to_string(c.distance) + (c.isFallBubble ? " returning" : ""));
        spiders = fallChecks = 0;
        PlaceCamera(RestAbove(20) + c.distance);
        Scroller().MoveMap(c.isFallBubble);
        harness_->Step();
        EXPECT_LT(CameraY(), RestAbove(20) + c.distance) << "moving";
        EXPECT_NEAR(SecondsToEnd() + kFrame, c.seconds, kFrame + 1e-4);
        EXPECT_NEAR(CameraY(), RestAbove(20), 1e-4);
        EXPECT_EQ(spiders, 1);
        EXPECT_EQ(fallChecks, c.isFallBubble ? 1 : 0) << "only a return allows the fall check";
    }
}

TEST_F(MapMove, HoldingThePointerHurriesTheOpeningScrollOnceButNotOverThePauseButton) {
    Build(60);
    // The button hangs under the camera's View, so it keeps its place on the screen while the view
    // scrolls.
    Node* pause = Node::Create("PauseBtn", CameraNode()->Find("View"));
    pause->SetLocalPosition({2.8f, 5.6f, -40});
    pause->AddComponent<eng::CircleCollider2D>()->radius = 0.4f;
    auto screenOf = [](Node* n) { return eng::Camera::main->WorldToScreenPoint(n->position()); };

    Scroller().MoveMap(false);
    const float normal = std::abs(MapMoveSpawner::kTopY - Scroller().lineY) / 3;
    harness_->RunSeconds(0.5f);
    const Vec3 onPause = screenOf(pause);
    harness_->Press(onPause.x, onPause.y);
    // Confirms that the touch really hits the button; otherwise isQuick could stay false for some
    // other reason.
    ASSERT_EQ(MapMoveSpawner::TouchChecker(screenOf(pause)), pause);
    Scroller().quickMove();
    EXPECT_FALSE(Scroller().isQuick);
    harness_->Release(onPause.x, onPause.y);

    harness_->Press(360, 700);
    Scroller().quickMove();
    EXPECT_TRUE(Scroller().isQuick);
    // The hurried part covers the distance still left at kHurrySpeed, so the time is worked out
    // from the camera's position at the moment of the press.
    const float rest = std::abs(CameraY() - Scroller().lineY) / MapMoveSpawner::kHurrySpeed;
    EXPECT_NEAR(SecondsToEnd(), rest, kFrame + 1e-4);
    EXPECT_LT(0.5f + rest, normal) << "hurried";
    EXPECT_NEAR(CameraY(), Scroller().lineY, 1e-4);
    harness_->Release(360, 700);

    // Once per scene: a later hold does not hurry a scroll.
    PlaceCamera(MapMoveSpawner::kTopY);
    // The hold has been used up, so this scroll must take its full normal time with the pointer
    // down.
    Scroller().MoveMap(false);
    harness_->Press(360, 700);
    Scroller().quickMove();
    EXPECT_NEAR(SecondsToEnd() + kFrame, normal, kFrame + 1e-4);
}

TEST_F(MapMove, AChaseScrollsUpToTheRemovalWaitsAndReturnsBeforeTheFallCheck) {
    Build(30);
    PlaceCamera(RestAbove(30));
    const float removal = CameraY() + 10;
    // The chase stops short of the removal by kChaseOffset rather than centring on it.
    const float target = removal - MapMoveSpawner::kChaseOffset;
    EXPECT_NEAR(Scroller().GetTime(target), 0.6f, 1e-5);
    Scroller().MoveCamera(removal);
    EXPECT_FALSE(Scroller().isMoveEnd);
    harness_->RunSeconds(0.6f + kFrame);
    EXPECT_NEAR(CameraY(), target, 1e-4);
    // Stops 0.05 s before the pause runs out, when the camera must not yet have turned back.
    harness_->RunSeconds(MapMoveSpawner::kChasePause + Scroller().delayTime - 0.05f);
    EXPECT_NEAR(CameraY(), target, 1e-4) << "the removal stays in view a while";
    EXPECT_FALSE(Scroller().isMoveEnd);
    EXPECT_EQ(fallChecks, 0);
    ASSERT_GT(SecondsToEnd(), 0);
    EXPECT_NEAR(CameraY(), RestAbove(30), 1e-4);
    EXPECT_EQ(fallChecks, 1);
    EXPECT_EQ(spiders, 1);

    // A removal low enough to be seen from the top needs no chase.
    spiders = fallChecks = 0;
    PlaceCamera(RestAbove(30));
    Scroller().MoveCamera(5.0f);
    // Without a chase everything happens inside the call: the scroll counts as ended and both
    // callbacks have run before a frame is stepped.
    EXPECT_TRUE(Scroller().isMoveEnd);
    EXPECT_EQ(fallChecks, 1);
    EXPECT_EQ(spiders, 1);
    harness_->RunFrames(3);
    EXPECT_NEAR(CameraY(), RestAbove(30), 1e-4);
}

TEST_F(MapMove, OnAFlyLevelTheViewStaysWithinSixRowsOfTheWalkingElf) {
    struct Case {
        bool walking;
        int elfRow, elfCol;
        int restRow;  // -1: the top
        int restCol;
    };
    // The limit is elfRow + 6. Row 20 gives 26, row 3 gives 9, which is high enough for the view
    // to stay at the top, and row 36 gives 42, so the lowest row 40 wins. An elf that is not
    // walking, or has row -1, sets no limit.
    for (const Case& c : {Case{true, 3, 2, -1, 0}, Case{true, 20, 4, 26, 4}, Case{true, 36, 4, 40, 0},
                          Case{false, 20, 4, 40, 0}, Case{true, -1, -1, 40, 0}}) {
        SCOPED_TRACE("elf in row " + std::to_string(c.elfRow) + (c.walking ? ", walking" : ""));
        Build(40, "", R"(,"jysub":[)" + Item("x", 45, 5) + "]");
        ASSERT_TRUE(Spawner().BubbleFlyObj);
        Scroller().hooks.bwhileturestart = [&c] { return c.walking; };
        Scroller().BubbleFlyObjrow = c.elfRow;
        Scroller().BubbleFlyObjcol = c.elfCol;
        Scroller().MoveMap(false);
        const float want = c.restRow < 0 ? MapMoveSpawner::kTopY : RestAbove(c.restRow, c.restCol);
        EXPECT_FLOAT_EQ(Scroller().lineY, want);
        // The elf's own entry in row 45 does not count as a bubble row, and the elf's limit
        // changes the resting place but not lowrow.
        EXPECT_EQ(Scroller().lowrow, 40);
    }
}

TEST_F(MapMove, AnElfCountsAsInViewOnlyNearTheCamerasTarget) {
    struct Case {
        const char* key;
        int row;
        bool inView;
    };
    // The target for 30 rows lies about 3.0 below row 25, 4.7 below row 22 and 14.1 below row 5. C
    // is near enough but is no elf.
    for (const Case& c : {Case{"AJ", 25, true}, Case{"JA", 22, true}, Case{"AJ", 5, false}, Case{"C", 25, false}}) {
        SCOPED_TRACE(std::string(c.key) + " in row " + std::to_string(c.row));
        Build(30, Item(c.key, c.row, 3));
        Scroller().MoveMap(false);
        // No frame has been stepped, so the camera is still at the top; the answer has to come
        // from the scroll's target and not from the current view.
        EXPECT_EQ(Scroller().isHaveElf, c.inView);
    }
}

}  // namespace
