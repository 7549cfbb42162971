#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "level/match/FallFixture.h"
#include "engine/Engine.h"
#include "engine/Physics2D.h"

using eng::Node;
using eng::Vec3;

namespace {

class Fall : public FallFixture {
protected:
    // Two top-row bubbles of one colour with `column` hanging from them down
    // column 0 (rows 1, 2, ...); a shot of that colour at (0, 2) pops the pair
    // and cuts the column off.
    void BuildColumn(const std::vector<std::string>& column, const std::string& more = "", std::initializer_list<int> on = {1}) {
        std::string items = Item("A", 0, 0) + "," + Item("A", 0, 1);
        for (std::size_t i = 0; i < column.size(); ++i) items += "," + Item(column[i], static_cast<int>(i) + 1, 0);
        BuildWith(items + more, on);
    }

    void PopTheTop() { Land(At(0, 0)->mBubbleData.key, 0, 2); }

    static eng::Rigidbody2D* Body(Node* n) { return n->GetComponent<eng::Rigidbody2D>(); }
};

// ---------------------------------------------------------------- the fall check

TEST_F(Fall, CutOffCellsComeInRowOrderAndHangingPointsHoldTheirWholeGroup) {
    // Held: (0,0) and the column below it. Cut off: a group hanging from a
    // hanging point (5,0)-(6,0)-(6,1), and a free pair (9,0)-(9,1).
    BuildWith(Item("ST", 0, 0) + "," + Item("ST", 1, 0) + "," + Item("ST", 2, 0) + "," + Item("ST", 5, 0) + "," +
              Item("ST", 6, 0) + "," + Item("HANG", 6, 1) + "," + Item("ST", 9, 1) + "," + Item("ST", 9, 0));
    RemoveController& rc = Controller();
    const std::vector<GridPos> cut = rc.checkFallBubble();
    EXPECT_EQ(cut, (std::vector<GridPos>{{5, 0}, {6, 0}, {6, 1}, {9, 0}, {9, 1}}));
    EXPECT_EQ(rc.checkFallBubbleGuadian(cut), (std::vector<GridPos>{{9, 0}, {9, 1}}));

    // A bubble the fly level's deadline dropped takes what hangs from it, hanging points or not.
    rc.isFallBubbleCheck = true;
    EXPECT_EQ(rc.checkFallBubbleGuadian(cut), cut);
    rc.isFallBubbleCheck = false;

    // A bubble being removed holds nothing up, and is no part of what falls.
    At(1, 0)->isRemove = true;
    EXPECT_EQ(rc.checkFallBubble(), (std::vector<GridPos>{{2, 0}, {5, 0}, {6, 0}, {6, 1}, {9, 0}, {9, 1}}));
}

TEST_F(Fall, WithNothingInTheTopRowEverythingFalls) {
    BuildWith(Item("ST", 3, 4) + "," + Item("ST", 1, 2) + "," + Item("HANG", 1, 3));
    EXPECT_EQ(Controller().checkFallBubble(), (std::vector<GridPos>{{1, 2}, {1, 3}, {3, 4}}));
}

// ---------------------------------------------------------------- the fall itself

TEST_F(Fall, ACutOffColumnFallsPastTheBoardIntoABarrelAndScoresThere) {
    // A chain held from (0,5) runs along row 7 right under the column, so the
    // falling bubbles have to pass through board bubbles on their way down.
    std::string chain;
    for (int r = 0; r <= 7; ++r) chain += "," + Item("ST", r, 5);
    for (int c = 0; c < 5; ++c) chain += "," + Item("ST", 7, c);
    BuildColumn({"ST", "ST", "ST", "ST"}, chain);
    std::vector<Node*> column;
    for (int r = 1; r <= 4; ++r) column.push_back(At(r, 0)->node());
    const std::vector<Vec3> chainAt = {At(7, 0)->node()->position(), At(7, 4)->node()->position()};
    Spawner().Combo = 5;  // the pop makes it 6: catches score double

    PopTheTop();
    std::vector<eng::Ref<Node>> falling(column.begin(), column.end());
    bool sawFalling = false, bouncedAbove = false;
    const bool caught = harness_->RunUntil(
        [&] {
            for (const eng::Ref<Node>& n : falling) {
                if (!n || n->parent() != Spawner().FallParent.get()) continue;
                sawFalling = true;
                EXPECT_EQ(n->layer, BubbleFall::kFallLayer);
                EXPECT_EQ(Body(n.get())->bodyType, eng::BodyType::Dynamic);
                // Nothing on the way down pushes it up before it reaches the barrels.
                if (n->position().y > MouthY() + 1 && Body(n.get())->velocity().y > 1e-3f) bouncedAbove = true;
            }
            return Barrel(1).mtScore == 4 * 200;
        },
        5);
    ASSERT_TRUE(caught) << "caught " << CaughtPoints();
    EXPECT_TRUE(sawFalling);
    EXPECT_FALSE(bouncedAbove);
    harness_->RunFrames(1);
    for (const eng::Ref<Node>& n : falling) EXPECT_FALSE(n) << "a caught bubble is destroyed";
    for (int r = 1; r <= 4; ++r) EXPECT_FALSE(Spawner().BubbleArray[r][0]);
    EXPECT_EQ(CaughtPoints(), 4 * 200) << "every catch went to the barrel under the column";
    EXPECT_EQ(std::count(calls.scores.begin(), calls.scores.end(), 200), 4) << "each catch shows its points";
    EXPECT_TRUE(Barrel(1).Charged());
    EXPECT_EQ(At(7, 0)->node()->position(), chainAt[0]) << "the board was not pushed";
    EXPECT_EQ(At(7, 4)->node()->position(), chainAt[1]);
}

TEST_F(Fall, AHangingPointKeepsTheColumnHanging) {
    BuildColumn({"ST", "ST", "HANG"});
    PopTheTop();
    happy.clear();  // the match step's own cheer
    harness_->RunSeconds(2);
    for (int r = 1; r <= 3; ++r) {
        ASSERT_TRUE(At(r, 0)) << "row " << r;
        EXPECT_FALSE(At(r, 0)->isFall);
        EXPECT_EQ(At(r, 0)->node()->parent(), Spawner().BallParent.get());
    }
    EXPECT_EQ(CaughtPoints(), 0);
    EXPECT_EQ(happy, std::vector<bool>{true}) << "an empty fall still cheers";
}

TEST_F(Fall, ADownKindVanishesInPlaceBeforeTheOthersFall) {
    BuildColumn({"ST", "DN", "ST"});
    eng::Ref<Node> down = At(2, 0)->node();
    std::vector<eng::Ref<Node>> stones = {At(1, 0)->node(), At(3, 0)->node()};
    PopTheTop();

    bool downSeenGoing = false, stonesWaited = false, stonesLeftAfter = false;
    ASSERT_TRUE(harness_->RunUntil(
        [&] {
            const bool stonesOnBoard =
                Spawner().BubbleArray[1][0] == stones[0].get() && Spawner().BubbleArray[3][0] == stones[1].get();
            if (down && down->GetComponent<BubbleObj>()->isRemove && down->parent() == Spawner().RemoveParent.get()) {
                downSeenGoing = true;
                if (stonesOnBoard && At(1, 0)->isFall && At(3, 0)->isFall) stonesWaited = true;
            }
            if (stones[0] && stones[0]->parent() == Spawner().FallParent.get())
                stonesLeftAfter = !down && Spawner().RemoveParent->ChildCount() == 0;
            return stonesLeftAfter;
        },
        3));
    EXPECT_TRUE(downSeenGoing) << "the down kind is removed with its own effect";
    EXPECT_TRUE(stonesWaited) << "the others are marked and stay put meanwhile";
    ASSERT_TRUE(harness_->RunUntil([&] { return CaughtPoints() == 2 * 100; }, 3)) << CaughtPoints();
    harness_->RunSeconds(1);
    EXPECT_EQ(CaughtPoints(), 2 * 100) << "the down kind never reaches a barrel";
}

TEST_F(Fall, BigFallsCheerLouder) {
    struct Case {
        int n;
        int text;  // 0: none
        bool happy;
    };
    for (const Case& c : {Case{6, 0, true}, Case{7, 9, true}, Case{15, 9, true}, Case{16, 10, false}}) {
        SCOPED_TRACE(c.n);
        // Nothing in the top row: all of them are cut off.
        std::string items;
        for (int i = 0; i < c.n; ++i) Add(items, Item("ST", 1 + i / 10, i % 10));
        BuildWith(items);
        Controller().FallBubble(false);
        EXPECT_EQ(static_cast<int>(Falling().size()), c.n);
        EXPECT_EQ(happy, std::vector<bool>{c.happy});
        EXPECT_EQ(Played("combo2"), c.text ? 1 : 0);
        ASSERT_EQ(calls.texts.size(), c.text ? 1u : 0u);
        if (c.text) {
            EXPECT_EQ(calls.texts[0].type, c.text);
            EXPECT_EQ(calls.texts[0].pos, Vec3(0, -176, 0));
            EXPECT_EQ(calls.texts[0].score, 0);
        }
    }
}

// ---------------------------------------------------------------- the bottom of the screen

TEST_F(Fall, EveryColumnLandsInABarrelWhateverItsPush) {
    BuildWith(Item("ST", 0, 5));
    const float top = eng::Camera::main->node()->position().y + 6;
    int dropped = 0;
    for (int i = 0; i <= 20; ++i) {
        const float x = -3.2f + 0.32f * i;  // every cell centre of both row kinds
        for (float push : {-1.f, 0.f, 1.f}) {
            Node* n = Spawner().createBall({x, top, -10});
            auto* b = n->GetComponent<BubbleObj>();
            b->InitData({"ST", -1, -1, 1, 0}, false, false);
            b->FallBubble(false);
            Body(n)->SetVelocity({push, 0});
            ++dropped;
        }
    }
    ASSERT_TRUE(harness_->RunUntil([&] { return Falling().empty(); }, 4)) << Falling().size() << " still falling";
    EXPECT_EQ(CaughtPoints(), dropped * 100);
}

TEST_F(Fall, AFastBubbleBouncesOffARimInsteadOfPassingThrough) {
    BuildWith(Item("ST", 0, 5));
    BubbleObj* b = At(0, 5);
    eng::Ref<Node> n = b->node();
    b->FallBubble(false);
    // High above the rim between barrels 1 and 2, just off its top.
    n->SetPosition({-1.75f, MouthY() + 30, -8});
    Body(n.get())->SetVelocity({0, 0});
    float lowest = n->position().y, fastest = 0;
    ASSERT_TRUE(harness_->RunUntil(
        [&] {
            if (!n) return true;
            lowest = std::min(lowest, n->position().y);
            fastest = std::max(fastest, -Body(n.get())->velocity().y);
            return false;
        },
        3));
    EXPECT_GT(fastest * eng::Time::fixedDeltaTime, 0.6f) << "fast enough to jump a whole rim in one step";
    EXPECT_GE(lowest, MouthY() - 0.1f) << "it never went below a mouth";
    EXPECT_GE(Played("b_bounce_bucket_hit"), 1);
    EXPECT_EQ(CaughtPoints(), 100);
}

}  // namespace
