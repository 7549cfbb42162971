/*
 * Checks the board at three depths: static grid and colour arithmetic, neighbour rings over a
 * hand-filled array, and whole levels built through BoardFixture. The arithmetic tests run as
 * tables without a scene, while the board tests write a level as text, build it and read the cells
 * back through At and Spawner. A draw kept in randomindex turns the colours, so expected keys are
 * worked out from it after the build. The scroll, ripple and settle watch advance as the harness
 * steps frames, so those tests set up state first and then let time run. The final test loads a
 * shipped level instead of fixture text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "level/board/BoardFixture.h"
#include "engine/Render.h"
#include "engine/SkeletonAnimation.h"
#include "level/board/MapMoveSpawner.h"
#include "level/shot/ReadyBubble.h"

using eng::Node;
using eng::Vec3;

namespace {

// ---------------------------------------------------------------- grid arithmetic

TEST(BubbleSpawnerGrid, CellCentresFollowTheRoundedRowPitch) {
    // Columns are 0.64 apart and odd rows sit half a column to the right, so (1, 0) starts at
    // -3.20 + 0.32 = -2.88 and (1, 9) ends at -2.88 + 9 * 0.64 = 2.88. Row 2 lies two pitches
    // down, at 6.08 - 2 * 0.5540863 = 4.9718274.
    struct Case {
        int row, col;
        float x, y;
    };
    for (const Case& c : {Case{0, 0, -3.20f, 6.08f}, Case{1, 0, -2.88f, 5.5259137f}, Case{0, 10, 3.20f, 6.08f},
                          Case{1, 9, 2.88f, 5.5259137f}, Case{2, 5, 0.0f, 4.9718274f}}) {
        const eng::Vec2 p = BubbleSpawner::GetPosByRowAndCol(c.row, c.col);
        EXPECT_FLOAT_EQ(p.x, c.x) << c.row << "," << c.col;
        EXPECT_FLOAT_EQ(p.y, c.y) << c.row << "," << c.col;
    }
    // 149 pitches of 0.5540863 below row 0; the exact sqrt(3)/2 would end 0.025 lower.
    EXPECT_NEAR(BubbleSpawner::GetPosByRowAndCol(149, 0).y, 6.08 - 149 * 0.5540863, 1e-4);
}

// Even rows hold columns 0 to 10 and odd rows only 0 to 9, because the shifted row has one cell
// less between the walls. Rows run from 0 to 149, so the last row is odd and (149, 10) is refused
// while (148, 10) is accepted.
TEST(BubbleSpawnerGrid, ValidCells) {
    struct Case {
        int row, col;
        bool valid;
    };
    for (const Case& c : {Case{0, 0, true}, Case{0, 10, true}, Case{1, 9, true}, Case{1, 10, false}, Case{0, 11, false},
                          Case{149, 9, true}, Case{149, 10, false}, Case{148, 10, true}, Case{150, 0, false},
                          Case{-1, 0, false}, Case{0, -1, false}})
        EXPECT_EQ(BubbleSpawner::IsValidPos(c.row, c.col), c.valid) << c.row << "," << c.col;
}

// The order is left, right, same column above, same column below, then the diagonal column above
// and below. That diagonal column is col - 1 for an even row and col + 1 for an odd one, as (2, 5)
// and (3, 4) show. Neighbours outside the grid are dropped without a gap, and a cell that is
// itself invalid, such as (1, 10), gets an empty list. The ring tests below depend on this order.
TEST(BubbleSpawnerGrid, NeighboursComeInTheFixedOrder) {
    struct Case {
        int row, col;
        std::vector<GridPos> around;
    };
    const std::vector<Case> cases = {
        {0, 0, {{0, 1}, {1, 0}}},
        {1, 0, {{1, 1}, {0, 0}, {2, 0}, {0, 1}, {2, 1}}},
        {1, 10, {}},
        {2, 5, {{2, 4}, {2, 6}, {1, 5}, {3, 5}, {1, 4}, {3, 4}}},
        {3, 4, {{3, 3}, {3, 5}, {2, 4}, {4, 4}, {2, 5}, {4, 5}}},
        {0, 10, {{0, 9}, {1, 9}}},
        {148, 10, {{148, 9}, {147, 9}, {149, 9}}},
        {149, 9, {{149, 8}, {148, 9}, {148, 10}}},
    };
    for (const Case& c : cases) EXPECT_EQ(BubbleSpawner::GetAround(c.row, c.col), c.around) << c.row << "," << c.col;
}

TEST(BubbleSpawnerGrid, WallFoldMirrorsOffBothWalls) {
    BubbleSpawner spawner;
    // The reachable half width is the wall at 3.6 less 0.32. A point past a wall is mirrored as 2
    // * 3.28 - x: 4.0 gives 2.56, and 10.0 gives -3.44, which is mirrored again at the left wall
    // to -3.12.
    const float W = 3.6f - 0.32f;
    struct Case {
        float x;
        float folded;
        bool origin;  // the fold gives up and returns (0, 0, 0)
    };
    // Up to four mirrorings still give a position: 25 goes to -18.44, 11.88, -5.32 and then -1.24.
    // A start of 30 would need a fifth, and odd multiples of W such as 3 * W fold exactly onto a
    // wall; both are expected to yield the origin.
    for (const Case& c : {Case{4.0f, 2.56f, false}, Case{-4.0f, -2.56f, false}, Case{10.0f, -3.12f, false},
                          Case{-10.0f, 3.12f, false}, Case{3.0f, 3.0f, false}, Case{20.0f, -0.32f, false},
                          Case{-20.0f, 0.32f, false}, Case{25.0f, -1.24f, false}, Case{-25.0f, 1.24f, false},
                          // the wall test is made against 3.6 - 0.32 in double, which lies just above 3.28f
                          Case{3.28f, 3.28f, false}, Case{-3.28f, -3.28f, false},
                          Case{30.0f, 0, true}, Case{-30.0f, 0, true}, Case{3 * W, 0, true}, Case{-5 * W, 0, true}}) {
        const Vec3 p = spawner.MoveToPos({c.x, 1.5f, -20});
        if (c.origin) {
            EXPECT_EQ(p, Vec3(0, 0, 0)) << c.x;
        } else {
            EXPECT_NEAR(p.x, c.folded, 1e-5) << c.x;
            // Only x is folded; y and z must come back exactly as given, which is why these two
            // are compared without a tolerance.
            EXPECT_EQ(p.y, 1.5f);
            EXPECT_EQ(p.z, -20);
        }
    }
}

// The control point is the midpoint moved 0.5 sideways, at both lengths tried here (2 and 4), and
// it keeps the start's z. With true it moves to the left of the direction of travel: up for a path
// going right, and towards smaller x for a path going up, so (1, 3) becomes (0.5, 3).
TEST(BubbleSpawnerGrid, CurveControlPointBowsToEitherSide) {
    const Vec3 start{0, 0, -5}, end{2, 0, 0};
    EXPECT_EQ(BubbleSpawner::GetCenterPost(start, end, 2, true), Vec3(1, 0.5f, -5));
    EXPECT_EQ(BubbleSpawner::GetCenterPost(start, end, 2, false), Vec3(1, -0.5f, -5));
    EXPECT_EQ(BubbleSpawner::GetCenterPost({1, 1, 3}, {1, 5, 0}, 4, true), Vec3(0.5f, 3, 3));
}

// The letter is number (index + randomindex - 1) % 5 of ABCDE: index 3 with draw 4 gives 6 % 5 =
// 1, which is B. Index 0 with draw 0 would fall below the first letter and is expected to give A.
TEST(BubbleSpawnerColours, LevelColourNumbersTurnWithTheDraw) {
    struct Case {
        int index, randomindex;
        const char* key;
    };
    BubbleSpawner spawner;
    for (const Case& c : {Case{1, 0, "A"}, Case{5, 1, "A"}, Case{3, 4, "B"}, Case{2, 0, "B"}, Case{5, 0, "E"},
                          Case{4, 2, "A"}, Case{5, 4, "D"}, Case{0, 0, "A"}, Case{3, 2, "E"}}) {
        spawner.randomindex = c.randomindex;
        EXPECT_EQ(spawner.GetKey(c.index), c.key) << c.index << " with " << c.randomindex;
    }
}

// The type supplies the colour and the picture number selects the family, which decides where the
// letter stands in the key. Type 3 with draw 1 gives D, so C1 becomes D1, while AC with type 3 and
// draw 3 turns only its second letter and becomes AA. A type outside 1 to 5 or a picture outside
// the families leaves the key as it is.
TEST(BubbleSpawnerColours, KindsTurnWithinTheirFamily) {
    struct Case {
        const char* key;
        int type, img, randomindex;
        const char* shown;
    };
    for (const Case& c : {Case{"A", 1, 3, 0, "A"}, Case{"B", 2, 2, 4, "A"}, Case{"C", 3, 3, 1, "D"},
                          Case{"C1", 3, 8, 1, "D1"}, Case{"CJ", 3, 23, 2, "EJ"}, Case{"AC", 3, 32, 3, "AA"},
                          Case{"JB", 2, 36, 0, "JB"}, Case{"JE", 5, 39, 1, "JA"},
                          Case{"BB", 7, 27, 3, "BB"},   // colourless
                          Case{"X", 2, 15, 3, "X"},     // picture outside every family
                          Case{"Z", 0, 1, 2, "Z"}})     // type 0 is colourless too
        EXPECT_EQ(BubbleSpawner::GetRotatedKey(c.key, c.type, c.img, c.randomindex), c.shown) << c.key;
}

// ---------------------------------------------------------------- neighbour rings

class BubbleSpawnerRings : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Engine::Reset();
        // The array must have all its rows before cells are filled, since no level is built here
        // to size it.
        spawner.BubbleArray.assign(BubbleSpawner::rows, {});
        // Around (4, 4) only (4, 3) and (3, 4) are occupied in the first ring. The other five
        // bubbles lie further out, so they show which cells the ring search can reach through
        // those two.
        for (GridPos p : {GridPos{4, 3}, GridPos{3, 4}, GridPos{4, 2}, GridPos{2, 4}, GridPos{2, 3}, GridPos{5, 5}, GridPos{3, 2}})
            spawner.BubbleArray[p.row][p.col] = Node::Create("bubble");
    }
    void TearDown() override { eng::Engine::Reset(); }
    BubbleSpawner spawner;
};

TEST_F(BubbleSpawnerRings, SecondRingGrowsOnlyFromOccupiedCells) {
    std::vector<GridPos> ring2;
    // The occupied first-ring cells are expanded in their own order: (4, 3) adds (4, 2) and (3,
    // 2), then (3, 4) adds (2, 4). The centre and the first ring are not listed again.
    spawner.GetAnimList(ring2, BubbleSpawner::GetAround(4, 4), 4, 4);
    // (2, 3) is occupied but touches no occupied first-ring cell; (5, 5) neither.
    EXPECT_EQ(ring2, (std::vector<GridPos>{{4, 2}, {3, 2}, {2, 4}}));
}

TEST_F(BubbleSpawnerRings, FullSecondRingIgnoresOccupancy) {
    std::vector<GridPos> ring2;
    spawner.GetAnimAllList(ring2, BubbleSpawner::GetAround(4, 4), 4, 4);
    // Twelve cells surround the first ring. They appear in the order they are discovered, each
    // once: (4, 3) brings three, (4, 5) three, (3, 4) two because (3, 5) is already listed, (5, 4)
    // two, and (3, 3) and (5, 3) one each.
    EXPECT_EQ(ring2, (std::vector<GridPos>{{4, 2}, {3, 2}, {5, 2}, {4, 6}, {3, 5}, {5, 5}, {2, 4}, {2, 5}, {6, 4}, {6, 5},
                                           {2, 3}, {6, 3}}));
}

// ---------------------------------------------------------------- board build

class BubbleSpawnerBoard : public BoardFixture {
protected:
    // Gives the letter a kind of colour type 1 to 5 should show, by the same formula as GetKey. It
    // reads the spawner's current draw, so call it only after BuildLevel; with a draw of 4, type 3
    // gives B.
    std::string Rot(int type) { return std::string(1, "ABCDE"[(type + Spawner().randomindex - 1) % 5]); }

    static int ChildrenNamed(const Node* n, const std::string& name) {
        int k = 0;
        for (int i = 0; i < n->ChildCount(); ++i) k += n->Child(i)->name == name;
        return k;
    }
    static eng::SkeletonAnimation* Skeleton(Node* n) { return n->GetComponentInChildren<eng::SkeletonAnimation>(true); }
};

TEST_F(BubbleSpawnerBoard, BuildsKindsTopLayersAndUnderLayersInTheirCells) {
    BuildLevel(Level(Item("A", 0, 0) + "," + Item("C1", 0, 1) + "," + Item("ST", 0, 2) + "," + Item("@", 0, 3) + "," +
                         Item("E", 0, 4) + "," + Item("MIR", 0, 6) + "," + Item("A", 0, 7) + "," + Item("A", 0, 8) + "," +
                         Item("D", 2, 2) + "," + Item("A", 3, 0, 1) + "," +
                         Item("TC", 0, 9),
                     Item("S", 0, 0) + "," + Item("Men", 0, 1) + "," + Item("Men1", 0, 2) + "," + Item("YunDian", 0, 3) + "," +
                         Item("Suo", 0, 4) + "," + Item("L", 0, 7) + "," + Item("Q", 0, 8),
                     R"(,"Gang":{"Gang1":0,"Gang2":1,"Gang3":1,"Gang4":0,"Gang5":1},"jysub":[)" + Item("x", 5, 5) +
                         R"(],"down":[)" + Item("MF2", 0, 0) + "," + Item("MF9", 0, 7) + "]"));

    // Kinds, turned by this play's colour draw; colourless kinds keep their key.
    EXPECT_EQ(At(0, 0)->mBubbleData.key, Rot(1));
    EXPECT_EQ(At(0, 1)->mBubbleData.key, Rot(3) + "1");
    EXPECT_EQ(At(0, 2)->mBubbleData.key, "ST");
    EXPECT_EQ(At(0, 4)->mBubbleData.key, Rot(5));
    EXPECT_EQ(At(0, 6)->mBubbleData.key, "MIR");
    EXPECT_EQ(At(0, 4)->mType, RequireInt(DataManager::Instance().dBubble, Rot(5), "type"));
    // The level's chance list has to be turned by the same draw as the cells, or later bubbles
    // would come in colours the board does not use. ST has no colour and stays as written.
    const auto& colours = LevelManager::Instance().gemSpawnChance;
    ASSERT_EQ(colours.size(), 3u);
    EXPECT_EQ(colours[0].key, Rot(1));
    EXPECT_EQ(colours[1].key, Rot(3));
    EXPECT_EQ(colours[2].key, "ST");
    EXPECT_EQ(colours[2].value, 5);
    // The "@" cell takes a random entry of that chance list, so the test accepts each of the three
    // keys rather than one fixed result.
    const std::string any = At(0, 3)->mBubbleData.key;
    EXPECT_TRUE(any == Rot(1) || any == Rot(3) || any == "ST") << any;

    // Pictures come from the sprite array by "img".
    const int img = RequireInt(DataManager::Instance().dBubble, Rot(1), "img");
    // Picture numbers in the kinds table start at 1 and the sprite array at 0, hence img - 1.
    EXPECT_EQ(At(0, 0)->render->GetComponent<eng::SpriteRenderer>()->sprite, Spawner().BubbleSprite[img - 1]);

    EXPECT_EQ(At(2, 2)->mBubbleData.key, Rot(4));

    // A secondary cell shows no picture.
    EXPECT_FALSE(At(3, 0)->render->GetComponent<eng::SpriteRenderer>()->enabled());
    EXPECT_TRUE(At(0, 0)->render->GetComponent<eng::SpriteRenderer>()->enabled());

    // Top layers.
    Node* cloud = At(0, 0)->fx_cloud_obj.get();
    ASSERT_NE(cloud, nullptr);
    EXPECT_EQ(cloud->parent(), At(0, 0)->node());
    EXPECT_EQ(cloud->localPosition(), Vec3(0, 0, 0));
    ASSERT_TRUE(At(0, 1)->SubMenObj);
    // The animation names and the flag run opposite ways: Men plays open_static with bMenOpen
    // false, and Men1 plays close_static with bMenOpen true. Both are checked so that neither can
    // be swapped alone.
    EXPECT_EQ(Skeleton(At(0, 1)->SubMenObj.get())->CurrentAnimation(0), "open_static");
    EXPECT_FALSE(At(0, 1)->bMenOpen);
    EXPECT_EQ(Skeleton(At(0, 2)->SubMenObj.get())->CurrentAnimation(0), "close_static");
    EXPECT_TRUE(At(0, 2)->bMenOpen);
    ASSERT_TRUE(At(0, 3)->fx_DianDian_obj);
    const std::string dust = Skeleton(At(0, 3)->fx_DianDian_obj.get())->CurrentAnimation(0);
    EXPECT_TRUE(dust == "anim1" || dust == "anim2" || dust == "anim3" || dust == "anim4") << dust;
    EXPECT_FLOAT_EQ(At(0, 3)->fx_DianDian_obj->localPosition().z, -1);
    EXPECT_TRUE(At(0, 4)->fx_suo_obj);
    EXPECT_TRUE(At(0, 7)->fx_lian_obj);
    // The cell at (0, 2) carries one extra child, its SubMenObj, so a cell whose layer key "Q" is
    // ignored must have exactly one child less.
    EXPECT_EQ(At(0, 8)->node()->ChildCount(), At(0, 2)->node()->ChildCount() - 1) << "an unknown top layer adds nothing";

    // Under-layers: the energy glow always, its barrel only for MF1..MF4.
    ASSERT_TRUE(At(0, 0)->DownBubble_energy_glowObj);
    // MF2 gives type 2 and the matching skin skill2. MF9 is outside the known range, so that cell
    // keeps type 0 although its glow object is still made.
    EXPECT_EQ(At(0, 0)->iDownType, 2);
    EXPECT_EQ(At(0, 0)->DownBubble_energy_glowObj->Find("fx_energy")->GetComponent<eng::SkeletonAnimation>()->skin(), "skill2");
    ASSERT_TRUE(At(0, 7)->DownBubble_energy_glowObj);
    EXPECT_EQ(At(0, 7)->iDownType, 0);

    // The mirror wears its effect; the fill bubble picks one of the level's barrels 2 and 5.
    EXPECT_TRUE(At(0, 6)->fx_skilljingxiang);
    EXPECT_EQ(At(0, 9)->ganList, (std::vector<int>{2, 4}));
    // The pick is random, so either index passes, but the skin must name the same index that the
    // bubble stored.
    EXPECT_TRUE(At(0, 9)->iTianChongIndex == 2 || At(0, 9)->iTianChongIndex == 4);
    EXPECT_EQ(Skeleton(At(0, 9)->fx_tianchong_obj.get())->skin(), std::to_string(At(0, 9)->iTianChongIndex));

    // The flying elf, whatever key the file gave it.
    Node* elf = Spawner().BubbleFlyObj.get();
    ASSERT_NE(elf, nullptr);
    EXPECT_EQ(elf->parent(), Spawner().TopBallFlyParent.get());
    EXPECT_EQ(elf->GetComponent<BubbleObj>()->mBubbleData.key, "JY");
    EXPECT_TRUE(elf->GetComponent<BubbleObj>()->bflyobjstatePeople);
    // The ordinary picture is switched off because the flying effect is drawn in its place.
    EXPECT_FALSE(elf->GetComponent<BubbleObj>()->render->activeSelf());
    EXPECT_TRUE(elf->GetComponent<BubbleObj>()->fx_flyobj_);
}

TEST_F(BubbleSpawnerBoard, EveryCellHasAnAnchorAtItsCentreAndBubblesSitOnThem) {
    BuildLevel(Level(Item("A", 0, 0) + "," + Item("B", 7, 3) + "," + Item("C", 149, 9)));
    // Anchors fill the whole rows by cols rectangle, including column 10 of odd rows, where no
    // bubble may sit. The loop below covers that case with (1, 10) and (149, 10).
    EXPECT_EQ(Spawner().BoxParent->ChildCount(), BubbleSpawner::rows * BubbleSpawner::cols);
    EXPECT_EQ(Spawner().lastRow, 149);
    for (int row : {0, 1, 74, 149})
        for (int col : {0, 9, 10}) {
            Node* anchor = Spawner().GetSquare(row, col);
            const eng::Vec2 c = BubbleSpawner::GetPosByRowAndCol(row, col);
            EXPECT_EQ(anchor->localPosition(), Vec3(c.x, c.y, 0)) << row << "," << col;
            EXPECT_EQ(Spawner().BubbleFlyArray[row][col].get(), anchor);
        }
    for (GridPos p : {GridPos{0, 0}, GridPos{7, 3}, GridPos{149, 9}}) {
        const Vec3 at = At(p.row, p.col)->node()->position();
        const Vec3 anchor = Spawner().GetSquare(p.row, p.col)->position();
        EXPECT_FLOAT_EQ(at.x, anchor.x);
        EXPECT_FLOAT_EQ(at.y, anchor.y);
        // Bubbles share x and y with their anchor but stand at z -10.
        EXPECT_FLOAT_EQ(at.z, -10);
    }
    EXPECT_EQ(At(0, 1), nullptr);
}

TEST_F(BubbleSpawnerBoard, StartStagesWaitForTheirGates) {
    BuildLevel(Level(Item("A", 0, 0) + "," + Item("A", 24, 0)));  // deep enough to scroll
    EXPECT_FALSE(Spawner().initEnd) << "initEnd comes one frame after the build";
    EXPECT_TRUE(Spawner().gameMove);
    EXPECT_TRUE(Spawner().useyanchangxian) << "levels up to 12 have the long aim line";
    harness_->Step();
    EXPECT_TRUE(Spawner().initEnd);
    ASSERT_TRUE(MapMoveSpawner::Instance);
    // The launcher loads on the first frame the opening scroll has ended, never before.
    bool sawScrollRunning = false;
    // The limit of 900 frames ends the loop if the launcher never loads. The scroll flag is read
    // before each step, and sawScrollRunning keeps the test from passing when no scroll took place
    // at all.
    for (int f = 0; f < 900 && !Spawner().initReady; ++f) {
        sawScrollRunning |= !MapMoveSpawner::Instance->isMoveEnd;
        EXPECT_FALSE(BubbleSpawner::IsWait);
        harness_->Step();
    }
    EXPECT_TRUE(sawScrollRunning) << "the opening scroll ran";
    EXPECT_TRUE(Spawner().initMoveLevelUp);
    EXPECT_TRUE(Spawner().initReady);
    EXPECT_TRUE(MapMoveSpawner::Instance->isMoveEnd);
    EXPECT_TRUE(BubbleSpawner::IsWait);
}

TEST_F(BubbleSpawnerBoard, AKindMissingFromTheTableStopsTheLevelAndCostsNoLife) {
    DataManager::SaveUserDate("DB_LoveCount", 4);
    BuildLevel(Level(Item("A", 0, 0) + "," + Item("NOPE", 0, 1)));
    // A good build reports initEnd after one frame, so three frames are enough to show that it is
    // not merely late.
    harness_->RunFrames(3);
    EXPECT_FALSE(Spawner().initEnd);
    EXPECT_FALSE(LevelManager::Instance().sLoadError.empty());
    EXPECT_EQ(DataManager::GetUserDataI("DB_LoveCount"), 4);

    // The second build shows that the failed load leaves nothing behind that blocks the next
    // level, and that the life is taken on a real start: 4 becomes 3.
    BuildLevel(Level(Item("A", 0, 0)));
    EXPECT_EQ(DataManager::GetUserDataI("DB_LoveCount"), 3) << "a level that starts takes its life";
}

TEST_F(BubbleSpawnerBoard, LandingRipplePushesTwoRingsOutAndBack) {
    BuildLevel(Level(Item("A", 0, 1) + "," + Item("A", 0, 2) + "," + Item("A", 1, 0) + "," + Item("A", 0, 5)));
    // This cell touches the shot, so it would be pushed with the first ring if the ripple did not
    // skip falling bubbles.
    At(1, 0)->isFall = true;
    const Vec3 anchor = Spawner().GetSquare(0, 0)->position();
    Node* shot = Spawner().createBall(anchor);
    shot->GetComponent<BubbleObj>()->InitData({"A", 0, 0, 1, 0}, false, false);
    // The shot occupies its cell before the ripple starts. From (0, 0) the first ring reaches (0,
    // 1), the second reaches (0, 2) through it, and (0, 5) is too far away to move.
    Spawner().BubbleArray[0][0] = shot;
    Spawner().StartCoroutine(Spawner().HitAnim(shot, {"A", 0, 0, 1, 0}, anchor + Vec3{0, -0.3f, 0}, ""));

    const float x1 = Spawner().GetSquare(0, 1)->position().x, x2 = Spawner().GetSquare(0, 2)->position().x;
    float far1 = 0, far2 = 0;
    for (int f = 0; f < 40; ++f) {
        harness_->Step();
        // The push goes out and comes back, so the largest offset is recorded on each frame; a
        // check at the end alone would see no movement.
        far1 = std::max(far1, At(0, 1)->node()->position().x - x1);
        far2 = std::max(far2, At(0, 2)->node()->position().x - x2);
        EXPECT_EQ(At(1, 0)->node()->position().xy(), Spawner().GetSquare(1, 0)->position().xy()) << "falling bubbles stay out";
    }
    // The first ring travels 0.15 * 1.6 = 0.24 and the second half of that, 0.12. The tolerance
    // allows for frames that do not fall exactly on the peak.
    EXPECT_NEAR(far1, 0.15f * 1.6f, 0.01f);
    EXPECT_NEAR(far2, 0.15f * 0.8f, 0.01f);
    auto expectAt = [](Node* n, Vec3 want) {
        EXPECT_NEAR(n->position().x, want.x, 1e-5);
        EXPECT_NEAR(n->position().y, want.y, 1e-5);
        EXPECT_NEAR(n->position().z, want.z, 1e-5);
    };
    expectAt(At(0, 1)->node(), {x1, anchor.y, -10});
    expectAt(At(0, 5)->node(), Spawner().GetSquare(0, 5)->position() + Vec3{0, 0, -10});
    expectAt(shot, {anchor.x, anchor.y, -10});
}

TEST_F(BubbleSpawnerBoard, SettleWatchWaitsForTheRemovalLayerThenShowsTheLoseBanner) {
    // The banner needs a registered template under this path, and the node's name is what
    // FindGlobal looks for later.
    eng::Resources::RegisterTemplate("Windows/PreFail", [](Node* parent) { return Node::Create("PreFail", parent); });
    BuildLevel(Level(Item("A", 0, 0)));
    // With no bubbles left to shoot and one still on the board, a settled board means the level is
    // lost.
    LevelManager::Instance().iBubbleCount = 0;
    Node* removing = Node::Create("popping", Spawner().RemoveParent.get());
    // The flag goes up before the watch starts and comes down when the watch has decided, so the
    // tests read it as "still settling".
    Spawner().isCheckMove = true;
    Spawner().StartCoroutine(Spawner().checkMove());
    harness_->RunSeconds(1);
    EXPECT_TRUE(Spawner().isCheckMove);
    EXPECT_EQ(Node::FindGlobal("PreFail"), nullptr);
    eng::Destroy(removing);
    harness_->RunSeconds(0.4f);
    EXPECT_FALSE(Spawner().isCheckMove);
    EXPECT_NE(Node::FindGlobal("PreFail"), nullptr);
}

TEST_F(BubbleSpawnerBoard, AShotLandingWhileTheLastOneSettlesBringsOneLoseBannerNotTwo) {
    int banners = 0;
    // The template counts how often it is built, because finding a node by name could not tell one
    // banner from two.
    eng::Resources::RegisterTemplate("Windows/PreFail", [&banners](Node* parent) {
        ++banners;
        return Node::Create("PreFail", parent);
    });
    BuildLevel(Level(Item("A", 0, 0)));
    LevelManager::Instance().iBubbleCount = 0;
    Spawner().isCheckMove = true;
    Spawner().StartCoroutine(Spawner().checkMove());
    // After 0.05 s the first watch is still pending, so the second one starts while both are
    // alive.
    harness_->RunSeconds(0.05f);
    Spawner().isCheckMove = true;
    Spawner().StartCoroutine(Spawner().checkMove());
    harness_->RunSeconds(1);
    EXPECT_FALSE(Spawner().isCheckMove);
    EXPECT_EQ(banners, 1);
}

// The last move fired before the board settled: the watch of the shot before it
// must not call the level lost while that bubble still flies; its landing's watch
// decides, once.
TEST_F(BubbleSpawnerBoard, TheLastMoveStillInFlightKeepsTheLoseBannerBackUntilItLands) {
    int banners = 0;
    eng::Resources::RegisterTemplate("Windows/PreFail", [&banners](Node* parent) {
        ++banners;
        return Node::Create("PreFail", parent);
    });
    BuildLevel(Level(Item("A", 0, 0)));
    Node* front = Node::Create("ready1");
    auto* shot = front->AddComponent<ReadyBubble>();
    // An enabled ReadyBubble with move set, placed in ready_1, is what the watch takes for a shot
    // in the air.
    shot->SetEnabled(true);
    shot->move = true;
    Spawner().ready_1 = eng::Ref<Node>(front);
    LevelManager::Instance().iBubbleCount = 0;
    Spawner().isCheckMove = true;
    Spawner().StartCoroutine(Spawner().checkMove());
    harness_->RunSeconds(1);
    EXPECT_EQ(banners, 0) << "the level was called lost with its last shot in the air";
    // The flag must stay up too: the watch is holding its decision, not dropping it.
    EXPECT_TRUE(Spawner().isCheckMove);

    shot->SetEnabled(false);  // landed: the match step starts the landing's watch
    Spawner().isCheckMove = true;
    Spawner().StartCoroutine(Spawner().checkMove());
    harness_->RunSeconds(1);
    EXPECT_FALSE(Spawner().isCheckMove);
    EXPECT_EQ(banners, 1);
}

TEST_F(BubbleSpawnerBoard, SetBubbleCheckClearsEveryMark) {
    BuildLevel(Level(Item("A", 0, 0) + "," + Item("B", 3, 4)));
    // The two marks lie in different rows and columns, so clearing only part of the board would be
    // noticed.
    At(0, 0)->isCheck = At(3, 4)->isCheck = true;
    Spawner().SetBubbleCheck();
    EXPECT_FALSE(At(0, 0)->isCheck);
    EXPECT_FALSE(At(3, 4)->isCheck);
}

// The shipped content: the first level builds from its real file and the real kinds table.
TEST(BubbleSpawnerContent, LevelOneBuildsFromTheShippedFiles) {
    plat::GameHarness harness(3);
    eng::Resources::Clear();
    eng::Resources::SetAssetRoot("");
    // The real kinds table has to be in place, and the level number chosen, before the scene
    // loads, since the build reads both.
    DataManager::Instance().dBubble = DataManager::LoadData("Bubble");
    RegisterGameScene();
    LevelManager::Instance().iNowSelectLevelIndex = 1;
    harness.LoadScene("GameScene");
    // The build reports initEnd one frame late, so a single frame would leave no margin.
    harness.RunFrames(2);
    ASSERT_TRUE(BubbleSpawner::Instance);
    EXPECT_TRUE(BubbleSpawner::Instance->initEnd);
    int bubbles = 0;
    for (const auto& row : BubbleSpawner::Instance->BubbleArray)
        bubbles += static_cast<int>(std::count_if(row.begin(), row.end(), [](const auto& r) { return static_cast<bool>(r); }));
    EXPECT_GT(bubbles, 0);
    // Each level item fills at most one cell, so the item count is an upper bound whatever the
    // layout.
    EXPECT_LE(bubbles, static_cast<int>(LevelManager::Instance().LTbubble.size()));
}

}  // namespace
