/*
 * Sends removal requests to bubbles on small hand-built boards and checks what becomes of the
 * bubble, its cell and its node, and which sounds, scores and hit points `calls` recorded. A
 * request that takes a bubble frees its cell at once and moves the node to RemoveParent; the node
 * is destroyed in later frames, while an effect plays under FXParent. One parameterised test
 * covers the endings by kind and cause, and the others cover repeated requests, overlays, whole
 * groups, the boss, scoring and the fall check, which waits until RemoveParent is empty.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "level/match/MatchFixture.h"
#include "engine/Engine.h"
#include "engine/Physics2D.h"
#include "engine/Render.h"
#include "level/board/MapMoveSpawner.h"

using eng::Node;
using eng::Vec3;

namespace {

class Removal : public MatchFixture {
protected:
    // Looks at the direct children of the effect layer only and returns the first with that name,
    // or null if there is none.
    Node* Fx(const std::string& name) {
        Node* layer = Spawner().FXParent.get();
        for (int i = 0; i < layer->ChildCount(); ++i)
            if (layer->Child(i)->name == name) return layer->Child(i);
        return nullptr;
    }
};

// ---------------------------------------------------------------- endings

struct EndingCase {
    const char* name;
    const char* kind;
    float delay;
    void (*mark)(BubbleObj&);  // removal causes set before the request, or null
    std::vector<std::string> sounds;
    const char* fx;  // the effect the ending plays, or null for a quiet one
    float fxLength;
    std::vector<int> scores;
    std::vector<std::string> turnFlow;
};

class RemovalEnding : public Removal, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(RemovalEnding, EachKindLeavesWithItsOwnSoundAndEffect) {
    const EndingCase& c = GetParam();
    Build(Item(c.kind, 0, 0) + "," + Item("C", 0, 5));
    BubbleObj* b = At(0, 0);
    if (c.mark) c.mark(*b);
    // Taken before the request, because b dies with its node; the Ref turns false then and can
    // still be asked.
    eng::Ref<Node> node = b->node();
    b->RemoveBubble(false, c.delay, false, true);

    EXPECT_TRUE(b->isRemove);
    EXPECT_FALSE(Spawner().BubbleArray[0][0]);
    EXPECT_EQ(node->parent(), Spawner().RemoveParent.get());
    const Vec3 anchor = Spawner().GetSquare(0, 0)->position();
    EXPECT_EQ(node->position(), (Vec3{anchor.x, anchor.y, -10}));
    harness_->Step();
    if (node) {  // a power's bubble is already gone
        EXPECT_EQ(node->GetComponent<eng::Rigidbody2D>(), nullptr) << "a removed bubble leaves the physics world";
    }

    double fxFrom = -1, fxTo = -1, goneAt = -1;
    eng::Ref<Node> fx;
    const double start = eng::Time::time;
    // The loop ends once the effect has come and gone. A quiet ending never sets fxTo, so it
    // leaves through the break instead, after frame 60 at the earliest, which gives an unwanted
    // effect time to show up.
    for (int f = 0; f < 300 && (fxTo < 0 || fx); ++f) {
        harness_->Step();
        const double t = eng::Time::time - start;
        if (!node && goneAt < 0) goneAt = t;
        // The fxFrom test keeps to the first effect of that name. Without it, another one present
        // when the first ends would take its place and hide the end.
        if (c.fx && !fx && fxFrom < 0)
            if (Node* n = Fx(c.fx)) fx = n, fxFrom = t;
        if (fxFrom >= 0 && !fx && fxTo < 0) fxTo = t;
        if (!c.fx && goneAt >= 0 && f > 60) break;
    }
    EXPECT_GE(goneAt, 0) << "the bubble left \"-Remove\"";
    EXPECT_EQ(calls.sounds, c.sounds);
    EXPECT_EQ(calls.scores, c.scores);
    EXPECT_EQ(calls.turnFlow, c.turnFlow);
    if (c.fx) {
        ASSERT_GE(fxFrom, 0) << c.fx << " played";
        // Start and end are seen at frame boundaries only, so the measured length can be off by a
        // frame at either side.
        EXPECT_NEAR(fxTo - fxFrom, c.fxLength, 2.5 * harness_->frameTime());
        EXPECT_LE(goneAt - fxFrom, 0.04 + harness_->frameTime()) << "the bubble goes with its effect's start";
    } else {
        EXPECT_EQ(Spawner().FXParent->ChildCount(), 0);
    }
}

void Spike(BubbleObj& b) { b.isRemoveByTiechi = true; }
void Wood(BubbleObj& b) { b.isRemoveByMuQiu = true; }
void Fire(BubbleObj& b) { b.isRemoveByHuo = true; }
void ColourCopy(BubbleObj& b) { b.isRemoveByJingling = true; }

// A 0.3 s delay silences the plain ending and drops its effect, yet the 10 points still come; the
// colour-copy flag brings fx_pop back without the sound. Fire on a stone replaces the stone's own
// sound and effect by the plain ones and raises the score from 10 to 250.
INSTANTIATE_TEST_SUITE_P(
    Kinds, RemovalEnding,
    ::testing::Values(EndingCase{"plain", "A", 0, nullptr, {"b_boom"}, "fx_pop", 0.6f, {10}, {}},
                      EndingCase{"delayed", "A", 0.3f, nullptr, {}, nullptr, 0, {10}, {}},
                      EndingCase{"delayedColourCopy", "A", 0.3f, ColourCopy, {}, "fx_pop", 0.6f, {10}, {}},
                      EndingCase{"spike", "A", 0, Spike, {"b_spikey"}, "fx_pop", 0.6f, {10}, {}},
                      EndingCase{"wood", "A", 0, Wood, {"b_boom"}, "fx_muqiu_remove", 0.733f, {250}, {}},
                      EndingCase{"air", "AIR", 0, nullptr, {"b_air"}, "fx_kongqi_remove", 0.5f, {10}, {}},
                      EndingCase{"stone", "ST", 0, nullptr, {"b_stone"}, "fx_shitou_remove", 0.933f, {10}, {}},
                      EndingCase{"stoneByFire", "ST", 0, Fire, {"b_boom"}, "fx_pop", 0.6f, {250}, {}},
                      EndingCase{"spiky", "SPK", 0, nullptr, {}, "fx_tieci", 0.93f, {10}, {}},
                      EndingCase{"hangingPoint", "HANG", 0, nullptr, {"b_guadian"}, "fx_guadian_remove", 1.0f, {10}, {}},
                      EndingCase{"power", "HUO", 0, nullptr, {"b_fire"}, "fx_fire_remove", 1.52f, {250}, {}},
                      EndingCase{"plusThree", "PLUS", 0, nullptr, {"b_boom"}, "fx_pop", 0.6f, {10}, {"plus"}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- requests

TEST_F(Removal, ASecondRequestIsIgnoredButAFlagSetMeanwhileStillCounts) {
    Build(Item("A", 0, 0) + "," + Item("C", 0, 5));
    BubbleObj* b = At(0, 0);
    const eng::Ref<Node> node = b->node();
    // The flag is set after this request, and the second request asks for no delay. At 0.45 s the
    // node is still there, so the wait was not shortened. At 0.6 s the pop shows, so the flag is
    // read when the delay ends and not when the request is made.
    b->RemoveBubble(false, 0.5f, false, true);
    b->isRemoveByJingling = true;
    b->RemoveBubble(false, 0, false, true);
    harness_->RunSeconds(0.45f);
    EXPECT_FALSE(Vanished(node)) << "the first delay stands";
    harness_->RunSeconds(0.15f);
    EXPECT_TRUE(Fx("fx_pop")) << "a colour-copy removal shows its pop even when delayed";
    EXPECT_EQ(Played("b_boom"), 0);
}

TEST_F(Removal, AChainBreaksOnAPlainRemovalButAPowerOrAFallTakesTheBubble) {
    // The second argument of Build lays a chain over both A cells. The chain uses up the first
    // request, so the bubble at (0, 0) needs two.
    Build(Item("A", 0, 0) + "," + Item("A", 0, 1) + "," + Item("C", 0, 5), Item("L", 0, 0) + "," + Item("L", 0, 1));
    BubbleObj* chained = At(0, 0);
    chained->RemoveBubble(false, 0, false, true);
    EXPECT_FALSE(chained->isRemove);
    EXPECT_EQ(At(0, 0), chained) << "the bubble keeps its cell";
    EXPECT_FALSE(chained->fx_lian_obj);
    EXPECT_EQ(Played("b_lock_destroy"), 1);
    harness_->RunFrames(3);
    EXPECT_TRUE(Fx("fx_suo_2_remove"));

    chained->RemoveBubble(false, 0, false, true);
    EXPECT_TRUE(chained->isRemove) << "without its chain it is a plain bubble";

    BubbleObj* burnt = At(0, 1);
    // The cause has to be set before the call; with it a single request takes chain and bubble
    // together.
    burnt->isRemoveByHuo = true;
    burnt->RemoveBubble(false, 0, false, true);
    EXPECT_TRUE(burnt->isRemove);
    EXPECT_FALSE(burnt->fx_lian_obj);
}

TEST_F(Removal, ALockBreaksAndItsBubbleGoes) {
    // Unlike a chain, this overlay does not use up the request: one call clears fx_suo_obj and
    // removes the bubble.
    Build(Item("A", 0, 0) + "," + Item("C", 0, 5), Item("Suo", 0, 0));
    BubbleObj* b = At(0, 0);
    b->RemoveBubble(false, 0, false, true);
    EXPECT_TRUE(b->isRemove);
    EXPECT_FALSE(b->fx_suo_obj);
    harness_->RunFrames(3);
    EXPECT_TRUE(Fx("fx_suo_1_remove"));
}

TEST_F(Removal, ABubbleOffTheBoardOrFallingIsDestroyedAtOnce) {
    Build(Item("A", 0, 0) + "," + Item("C", 0, 5));
    eng::Ref<Node> loose = Shot(Rot("A"))->node();
    // Both requests pass a delay of 0.5 s, yet both nodes are gone after a single Step, so the
    // delay does not count for a bubble without a cell or for one removed as falling, which is
    // what the first argument says.
    loose->GetComponent<BubbleObj>()->RemoveBubble(false, 0.5f, false, true);
    BubbleObj* falling = At(0, 0);
    eng::Ref<Node> fallingNode = falling->node();
    falling->RemoveBubble(true, 0.5f, false, true);
    EXPECT_EQ(fallingNode->parent(), Spawner().RemoveParent.get());
    harness_->Step();
    EXPECT_FALSE(loose);
    EXPECT_FALSE(fallingNode);
    EXPECT_EQ(Removing(), 0);
    EXPECT_TRUE(calls.scores.empty() && calls.sounds.empty()) << "neither plays a removal";
}

TEST_F(Removal, AMultiCellKindGoesAsAWhole) {
    // The centre (2, 2) and its six cells; (2, 0) touches the outer cell (2, 1) only.
    std::string items = Item("BIG", 2, 2, 0);
    for (const GridPos& p : BubbleSpawner::GetAround(2, 2)) items += "," + Item("BIG", p.row, p.col, 1);
    Build(items + "," + Item("A", 2, 0) + "," + Item("C", 0, 8));
    BubbleObj* plain = At(2, 0);
    // The hit goes to an outer cell and still sends 1 + 6 = 7 nodes to the removal layer. The A
    // beside the hit cell stays, so the removal follows the kind's own cells and not mere contact.
    At(2, 1)->RemoveBubble(false, 0, false, true);
    EXPECT_EQ(Removing(), 7);
    for (const GridPos& p : BubbleSpawner::GetAround(2, 2)) EXPECT_FALSE(Spawner().BubbleArray[p.row][p.col]);
    EXPECT_FALSE(plain->isRemove);
}

TEST_F(Removal, TheBossBodyTakesOnlyDirectHitsUntilTheLevelIsWon) {
    Build(Item("HBoss", 0, 0) + "," + Item("C", 0, 5));
    BubbleObj* boss = At(0, 0);
    // The third argument marks a direct hit. Without it nothing happens here; with it the boss
    // loses 5 hit points but keeps its cell.
    boss->RemoveBubble(false, 0, false, true);
    EXPECT_TRUE(calls.hp.empty());
    boss->RemoveBubble(false, 0, true, true);
    EXPECT_EQ(calls.hp, std::vector<int>{5});
    EXPECT_EQ(calls.scores, std::vector<int>{5});
    EXPECT_FALSE(boss->isRemove);
    EXPECT_EQ(At(0, 0), boss);

    calls.won = true;
    boss->RemoveBubble(false, 0, false, true);
    EXPECT_TRUE(boss->isRemove);
    EXPECT_EQ(Played("sfx_snails_scared"), 1);
}

TEST_F(Removal, ScoresCountOnlyWhileTheBubbleMayScore) {
    Build(Item("A", 0, 0) + "," + Item("C", 0, 5));
    BubbleObj* b = At(0, 0);
    struct Case {
        int score;
        bool isAddScore, win100, boss;
        std::vector<int> shown;
    };
    // Zero and negative scores show nothing, nor does a bubble with isAddScore off or a boss
    // level. The win flag turns 10 into 100, and 12000 is cut to 9999.
    for (const Case& c : {Case{10, true, false, false, {10}}, Case{0, true, false, false, {}}, Case{-5, true, false, false, {}},
                          Case{10, false, false, false, {}}, Case{10, true, true, false, {100}}, Case{10, true, false, true, {}},
                          Case{12000, true, false, false, {9999}}}) {
        calls.scores.clear();
        b->isAddScore = c.isAddScore;
        b->bwin100fen = c.win100;
        LevelManager::Instance().bBossHuang = c.boss;
        b->AddScore(c.score);
        EXPECT_EQ(calls.scores, c.shown) << c.score << (c.isAddScore ? "" : " not counted") << (c.win100 ? " win" : "")
                                         << (c.boss ? " boss" : "");
    }
    // LevelManager is shared between tests, so the boss flag must not stay on.
    LevelManager::Instance().bBossHuang = false;
}

// ---------------------------------------------------------------- the fall request

TEST_F(Removal, TheFallCheckRunsOnlyOnceTheRemovalLayerIsEmpty) {
    // (1, 1) hangs from (0, 1) and the shot's cell (1, 0) only.
    Build(Item("A", 0, 0) + "," + Item("A", 0, 1) + "," + Item("C", 1, 1) + "," + Item("C", 0, 6));
    BubbleObj* hanging = At(1, 1);
    Land(At(0, 0)->mBubbleData.key, 1, 0);
    ASSERT_EQ(Removing(), 3);

    bool emptied = false;
    // While the removal layer holds a node, the check stays requested and the C keeps its cell.
    // Once the layer is empty it has to stay so, which means that the C's fall must not pass
    // through it.
    for (int f = 0; f < 120; ++f) {
        harness_->Step();
        if (Removing() > 0) {
            ASSERT_FALSE(emptied) << "nothing else is removed";
            EXPECT_TRUE(Controller().isFallBubbleCheck);
            EXPECT_EQ(At(1, 1), hanging) << "the cut-off bubble waits for the group to finish";
            EXPECT_FALSE(hanging->isFall);
        } else {
            emptied = true;
        }
    }
    EXPECT_TRUE(emptied);
    EXPECT_FALSE(Controller().isFallBubbleCheck);
    EXPECT_FALSE(Controller().isFallBubble);
    EXPECT_EQ(Spawner().BubbleArray[1][1], nullptr) << "then it drops";
}

TEST_F(Removal, ARemovalHighAboveTheViewMakesTheCameraChaseItBeforeTheFallCheck) {
    // A tall column puts the resting view far below row 3, where a fire bubble waits.
    std::string items;
    for (int r = 0; r <= 20; ++r) items += Item("C", r, 0) + ",";
    Build(items + Item("HUO", 3, 2));
    MapMoveSpawner* scroller = MapMoveSpawner::Instance.get();
    ASSERT_NE(scroller, nullptr);
    ASSERT_TRUE(harness_->RunUntil([&] { return Spawner().initReady; }, 5)) << "the opening scroll ends";
    Node* cam = eng::Camera::main->node();
    const float rest = Spawner().GetSquare(20, 0)->position().y - MapMoveSpawner::kBelowLowestRow;
    ASSERT_NEAR(cam->position().y, rest, 0.01f);
    const float shotY = Spawner().GetSquare(4, 2)->position().y;
    // A precondition: the chase depends on the landing cell being more than chaseMargin above the
    // resting camera.
    ASSERT_GT(shotY, rest + RemoveController::chaseMargin);
    const float chaseTime = scroller->GetTime(shotY);

    BubbleObj* shot = Land(Rot("A"), 4, 2);  // touches the fire bubble at (3, 2)
    eng::Ref<Node> shotNode = shot->node();
    EXPECT_FLOAT_EQ(Controller().skillRemoveTime, chaseTime);
    EXPECT_FALSE(Controller().isFallBubbleCheck) << "the scroller asks for it when the chase is over";
    EXPECT_FALSE(scroller->isMoveEnd);

    // The two runs bracket the end of the chase: the shot is still there at chaseTime - 0.05 s and
    // gone at chaseTime + 0.05 s.
    harness_->RunSeconds(chaseTime - 0.05f);
    EXPECT_TRUE(shotNode) << "removals wait while the camera goes up";
    EXPECT_GT(cam->position().y, rest + 1);
    harness_->RunSeconds(0.1f);
    EXPECT_FALSE(shotNode);
    EXPECT_EQ(Played("b_boom"), 0) << "a delayed removal goes quietly";

    EXPECT_TRUE(harness_->RunUntil([&] { return Controller().isFallBubbleCheck; }, 3)) << "the chase ends with the fall check";
    EXPECT_NEAR(cam->position().y, rest, 0.01f) << "after the view came back down";
    harness_->Step();
    EXPECT_FALSE(Controller().isFallBubbleCheck);
}

}  // namespace
