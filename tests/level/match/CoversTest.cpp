/*
 * Builds small boards and checks how the things laid over or hung on a bubble (clouds, webs,
 * locks, chains, doors, dye, dust, energy balls) answer to landings, removals, falls and passing
 * time. A test builds its level first, then lands a shot or calls the bubble or controller
 * directly, lets time run where the effect needs it, and reads the bubble's slots, flags,
 * animation names and sound counts. Covers adds the kinds these tests need to the fall fixture.
 * Suites with parameters run one body over a table of cases, and the timings in them are tied to
 * the game's own delays, so a changed delay moves the expected result.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "level/match/FallFixture.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/SkeletonAnimation.h"

using eng::Node;

namespace {

// The match kinds, the barrels' kinds, a dye bubble and the stone spiders and dust leave alone.
class Covers : public FallFixture {
protected:
    // The base SetUp has to run first: it assigns dBubble too, and would overwrite this larger
    // table if it came later. Kinds() is parsed again because the assignment replaces the whole
    // table instead of adding to it.
    void SetUp() override {
        FallFixture::SetUp();
        DataManager::Instance().dBubble = DataManager::ParseTable("Bubble", Kinds() +
                                                                             "GR,15,15,30,1,0,0,\n"
                                                                             "H,8,13,0,1,0,0,\n"
                                                                             "AA,1,14,7,1,0,0,\n");
    }

    // Name of the animation on track 0, or an empty string when the figure is null or carries no
    // skeleton, so a missing figure shows up as a failed comparison and not as a crash.
    static std::string Animation(const eng::Ref<Node>& fig) {
        auto* sk = fig ? fig->GetComponentInChildren<eng::SkeletonAnimation>(true) : nullptr;
        return sk ? sk->CurrentAnimation(0) : "";
    }

    // Counts webs by their slot on the bubble, in rows 0 to 7 only; a board that puts webs lower
    // needs a larger bound. IsValidPos is asked before At, since the rows differ in length.
    int Webs() {
        int n = 0;
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < BubbleSpawner::cols; ++c)
                if (BubbleObj* b = BubbleSpawner::IsValidPos(r, c) ? At(r, c) : nullptr) n += b->fx_ganran_obj ? 1 : 0;
        return n;
    }
};

// Odd rows lean right: (1, 0) touches (1, 1), (0, 0), (2, 0), (0, 1), (2, 1); (1, 1)
// touches (0, 1) and (0, 2) above it.

// ---------------------------------------------------------------- clouds and webs

struct PopCase {
    // Also becomes part of the test's name, so it must be unique in the suite and hold only
    // letters, digits and underscores.
    const char* name;
    bool web;    // else a cloud
    float wait;  // seconds until the cover has popped
    // Brings about the occasion for the covered bubble at (0, 0); (0, 1) and (0, 2) are C.
    std::function<void(Covers&, BubbleObj& covered)> occasion;
};
// GoogleTest finds this overload through the namespace of PopCase; without it a failure would
// print the raw bytes of the struct.
void PrintTo(const PopCase& c, std::ostream* os) { *os << c.name; }

class CoverPops : public Covers, public ::testing::WithParamInterface<PopCase> {
public:
    // The occasions are lambdas outside the class and cannot reach the fixture's protected
    // members, so these public forwarders open what they need. The qualified call matters: a plain
    // Land here would call itself without end.
    void Land(const std::string& key, int row, int col) { Covers::Land(key, row, col); }
    void Run(float s) { harness_->RunSeconds(s); }
    std::string RotC() { return Rot("C"); }
    BubbleObj* Cell(int row, int col) { return At(row, col); }
};

// One body serves both covers: a cloud comes with the level's "S" entry, a web is put on
// afterwards with AddTop.
TEST_P(CoverPops, ACloudOrAWebPopsOnceOnItsOccasionAndTheBubbleStays) {
    const PopCase& c = GetParam();
    Build(Item("A", 0, 0) + "," + Item("C", 0, 1) + "," + Item("C", 0, 2) + "," + Item("E", 0, 8), c.web ? "" : Item("S", 0, 0));
    BubbleObj* covered = At(0, 0);
    if (c.web) covered->AddTop();
    // A reference to the bubble's own slot, not a copy: a copied Ref would still hold the figure
    // after the pop and the check below would fail.
    eng::Ref<Node>& slot = c.web ? covered->fx_ganran_obj : covered->fx_cloud_obj;
    ASSERT_TRUE(slot);

    c.occasion(static_cast<CoverPops&>(*this), *covered);
    harness_->RunSeconds(c.wait);

    EXPECT_FALSE(slot);
    EXPECT_TRUE(c.web ? covered->fxganranIsRemove : covered->fxCloudIsRemove);
    EXPECT_EQ(Played("b_spider_web_destroy"), c.web ? 1 : 0);
    // Both are called whichever cover the case has, so one repeats a finished pop and the other
    // meets a bubble that never had that cover. Neither may add a web sound.
    covered->PlayRemoveCloud();
    covered->PlayRemoveGanran();
    EXPECT_EQ(Played("b_spider_web_destroy"), c.web ? 1 : 0) << "popping twice does nothing";
}

// (1, 0) touches the covered bubble itself, so the landing alone is the occasion and no group has
// to go.
const auto kLandNext = [](Covers& t, BubbleObj&) { static_cast<CoverPops&>(t).Land("E", 1, 0); };
// RotC() gives the key the level's C bubbles carry on the board, so the shot makes three with
// them. The cover then pops because (0, 1), next to it, is removed.
const auto kNeighbourGoes = [](Covers& t, BubbleObj&) {
    auto& p = static_cast<CoverPops&>(t);
    p.Land(p.RotC(), 1, 1);  // the C group at (0, 1), (0, 2) goes; (1, 1) is not next to (0, 0)
};
const auto kFalls = [](Covers&, BubbleObj& b) { b.FallBubble(false); };

// A wait of 0 expects the pop with no extra time run. The dyed case waits 0.8 s because a dye
// reaches the cells around it only after 0.7 s.
INSTANTIATE_TEST_SUITE_P(Occasions, CoverPops,
                         ::testing::Values(PopCase{"cloudLandingNext", false, 0, kLandNext}, PopCase{"webLandingNext", true, 0, kLandNext},
                                           PopCase{"cloudNeighbourRemoved", false, 0.3f, kNeighbourGoes},
                                           PopCase{"webNeighbourRemoved", true, 0.3f, kNeighbourGoes},
                                           PopCase{"cloudFalling", false, 0, kFalls}, PopCase{"webFalling", true, 0, kFalls},
                                           PopCase{"cloudDyedByANeighbour", false, 0.8f,
                                                   [](Covers& t, BubbleObj&) { static_cast<CoverPops&>(t).Cell(0, 1)->Ranse("E"); }}),
                         [](const auto& info) { return std::string(info.param.name); });

// The first shot would make three with (0, 0) and (0, 1) if the web did not take (0, 1) out of the
// count. Once the web is gone, the second shot links all of them: (0, 0), (0, 1), (0, 2) and
// itself, hence 4.
TEST_F(Covers, AWebKeepsItsBubbleOutOfTheGroupUntilALandingNextToItPopsIt) {
    Build(Item("A", 0, 0) + "," + Item("A", 0, 1) + "," + Item("E", 0, 8));
    const std::string a = At(0, 0)->mBubbleData.key;
    At(0, 1)->AddTop();
    Land(a, 0, 2);  // touches (0, 1) only: no group, but the web pops
    EXPECT_FALSE(At(0, 1)->isRemove);
    EXPECT_FALSE(At(0, 1)->fx_ganran_obj);
    harness_->RunSeconds(0.5f);
    Land(a, 1, 0);  // touches (0, 0) and (0, 1), which reaches (0, 2)
    EXPECT_EQ(Removing(), 4);
}

// ---------------------------------------------------------------- spiders

struct SpiderCase {
    // A turn needs a shootIndex above 0 that divides by three, and a shot since the last turn: 3,
    // 6 and 9 give webs, 0 and 4 do not, and neither does 3 with the flag already cleared.
    int shootIndex;
    bool shotSinceLastTurn;
    int webs;
};
void PrintTo(const SpiderCase& c, std::ostream* os) { *os << "shot " << c.shootIndex << (c.shotSinceLastTurn ? "" : " again"); }

class SpiderTurn : public Covers, public ::testing::WithParamInterface<SpiderCase> {};

TEST_P(SpiderTurn, SpidersActAfterEveryThirdShotOnce) {
    const SpiderCase& c = GetParam();
    Build(Item("GR", 0, 0) + "," + Row("A", 1, 6));
    Controller().shootIndex = c.shootIndex;
    DataManager::Instance().bPlayzhizhuOne = c.shotSinceLastTurn;
    Controller().Playzhizhu();
    // Read before any frame runs: the attack starts inside the call, while the webs arrive only
    // later.
    EXPECT_EQ(Animation(At(0, 0)->fx_zhizhu_obj), c.webs ? "attack" : "static");
    harness_->RunSeconds(2);
    EXPECT_EQ(Webs(), c.webs);
    EXPECT_EQ(Played("b_spider_web_attach"), c.webs);
    if (c.webs) {
        // The turn clears the flag itself, which keeps a second call at the same shot count from
        // bringing another turn.
        EXPECT_FALSE(DataManager::Instance().bPlayzhizhuOne);
        // More than one idle animation may follow the attack, so each of the three names is
        // accepted.
        const std::string idle = Animation(At(0, 0)->fx_zhizhu_obj);
        EXPECT_TRUE(idle == "static" || idle == "pose1" || idle == "pose2") << idle;
    }
}

INSTANTIATE_TEST_SUITE_P(Shots, SpiderTurn,
                         ::testing::Values(SpiderCase{3, true, 3}, SpiderCase{6, true, 3}, SpiderCase{9, true, 3},
                                           SpiderCase{4, true, 0}, SpiderCase{0, true, 0}, SpiderCase{3, false, 0}));

TEST_F(Covers, SpidersWebOnlyFreeColourBubblesAndShareTheTargetsInTurn) {
    // Four free targets, (1, 0), (1, 1), (1, 2) and (2, 0), among bubbles a spider leaves alone:
    // a web already, a stone "H", a colourless stone, a dye, a lock, a chain, a door.
    Build(Item("GR", 0, 0) + "," + Item("GR", 0, 10) + "," + Item("A", 1, 0) + "," + Item("C", 1, 1) + "," + Item("AA", 1, 2) + "," +
              Item("E", 1, 3) + "," + Item("H", 1, 4) + "," + Item("ST", 1, 5) + "," + Item("DYE", 1, 6) + "," + Item("A", 1, 7) + "," +
              Item("C", 1, 8) + "," + Item("E", 1, 9) + "," + Item("E", 2, 0),
          Items({Item("Suo", 1, 7), Item("L", 1, 8), Item("Men1", 1, 9)}));
    At(1, 3)->AddTop();
    Controller().shootIndex = 3;
    DataManager::Instance().bPlayzhizhuOne = true;
    Controller().Playzhizhu();
    harness_->RunSeconds(3);
    EXPECT_EQ(Played("b_spider_web_attach"), 4) << "three for the first spider, the last one for the second";
    for (GridPos p : {GridPos{1, 0}, GridPos{1, 1}, GridPos{1, 2}, GridPos{2, 0}}) EXPECT_TRUE(At(p.row, p.col)->fx_ganran_obj) << p.row << "," << p.col;
    // The four new webs and the one put on (1, 3) before the turn.
    EXPECT_EQ(Webs(), 5);
}

TEST_F(Covers, ThreeShotsBringTheSpidersTurnWhenTheViewIsStillAndAFourthDoesNot) {
    Build(Item("GR", 0, 0) + "," + Row("A", 1, 6) + "," + Item("E", 0, 9));
    const std::string e = At(0, 9)->mBubbleData.key;
    // The cells lie apart from one another and from the E at (0, 9), so the shots never gather
    // into a group that would remove bubbles.
    const GridPos cells[4] = {{0, 7}, {2, 0}, {2, 2}, {2, 4}};  // lone shots that match nothing
    for (int shot = 1; shot <= 4; ++shot) {
        Land(e, cells[shot - 1].row, cells[shot - 1].col);
        harness_->RunSeconds(2.5f);
        // The sound count runs on over the whole loop, so staying at 3 after the fourth shot means
        // that shot added no web.
        EXPECT_EQ(Played("b_spider_web_attach"), shot >= 3 ? 3 : 0) << "after shot " << shot;
    }
}

// ---------------------------------------------------------------- locks and chains

TEST_F(Covers, TheSweepBreaksChainsNoChainPathJoinsToALock) {
    // (0, 0) locked, chained (0, 1), (0, 2), (0, 3) behind it; a lone chain at (0, 6);
    // and a chain at (0, 9) joined to two locks.
    Build(Row("A", 0, 11),
          Items({Item("Suo", 0, 0), Item("L", 0, 1), Item("L", 0, 2), Item("L", 0, 3), Item("L", 0, 6), Item("Suo", 0, 8),
                 Item("L", 0, 9), Item("Suo", 0, 10)}));
    // The shots here only set off the sweep: row 2 does not touch row 0, so no locked or chained
    // bubble feels the landing itself.
    const std::string e = Rot("E");
    Land(e, 2, 5);
    harness_->RunSeconds(0.3f);
    EXPECT_FALSE(At(0, 6)->fx_lian_obj) << "a chain with no lock breaks";
    EXPECT_FALSE(At(0, 6)->isRemove) << "breaking a chain leaves its bubble";
    // (0, 3) holds through (0, 2) and (0, 1) to the lock at (0, 0); a chain need not touch the
    // lock itself.
    for (int c : {1, 2, 3, 9}) EXPECT_TRUE(At(0, c)->fx_lian_obj) << c;
    EXPECT_EQ(Played("b_lock_destroy"), 1);

    // Breaking a lock does not free its chains at once; they go at the sweep after the next
    // landing. (0, 9) had a lock on either side, so losing the one at (0, 10) is not enough to
    // free it.
    At(0, 0)->removesuo();
    At(0, 10)->removesuo();
    EXPECT_FALSE(At(0, 0)->fx_suo_obj);
    EXPECT_FALSE(At(0, 0)->isRemove) << "a broken lock leaves its bubble";
    Land(e, 2, 7);
    harness_->RunSeconds(0.3f);
    for (int c : {1, 2, 3}) EXPECT_FALSE(At(0, c)->fx_lian_obj) << "freed at the next sweep: " << c;
    EXPECT_TRUE(At(0, 9)->fx_lian_obj) << "still joined to the lock at (0, 8)";
}

// ---------------------------------------------------------------- doors

struct DoorCase {
    // With binit, bopen only picks the still animation and the door's state stays: a closed door
    // given true shows "open_static" and still counts as closed. Without binit, true opens the
    // door from either state and false toggles it.
    bool startOpen, binit, bopen;
    const char* animation;
    bool openAfter;
};
void PrintTo(const DoorCase& c, std::ostream* os) {
    *os << (c.startOpen ? "open" : "closed") << (c.binit ? " init" : "") << (c.bopen ? " open" : " toggle");
}
class Doors : public Covers, public ::testing::WithParamInterface<DoorCase> {};

TEST_P(Doors, SubDoorSetsOrTogglesTheDoor) {
    const DoorCase& c = GetParam();
    Build(Item("A", 0, 0), Item(c.startOpen ? "Men1" : "Men", 0, 0));
    BubbleObj* b = At(0, 0);
    ASSERT_EQ(b->bMenOpen, c.startOpen);
    harness_->RunSeconds(0.6f);
    b->SubDoor(c.bopen, c.binit);
    harness_->Step();
    EXPECT_EQ(Animation(b->SubMenObj), c.animation);
    EXPECT_EQ(b->bMenOpen, c.openAfter);
}

INSTANTIATE_TEST_SUITE_P(Table, Doors,
                         ::testing::Values(DoorCase{false, true, true, "open_static", false}, DoorCase{true, true, false, "close_static", true},
                                           DoorCase{false, false, true, "open", true}, DoorCase{true, false, true, "open", true},
                                           DoorCase{true, false, false, "close", false}, DoorCase{false, false, false, "open", true}));

TEST_F(Covers, AFallResolutionSwapsEveryDoorAndOnlyAnOpenDoorCanBeTakenAway) {
    Build(Row("A", 0, 4), Items({Item("Men", 0, 0), Item("Men1", 0, 2)}));
    Controller().FallBubble(true);
    EXPECT_TRUE(At(0, 0)->bMenOpen);
    EXPECT_FALSE(At(0, 2)->bMenOpen);
    // The swap has turned both doors round, so the one built open now refuses and the one built
    // closed can go: the present state decides, not the kind the level named.
    At(0, 2)->removemen();
    EXPECT_TRUE(At(0, 2)->SubMenObj) << "a closed door stays";
    At(0, 0)->removemen();
    EXPECT_FALSE(At(0, 0)->SubMenObj);
    EXPECT_FALSE(At(0, 0)->bMenOpen);
}

// ---------------------------------------------------------------- dye

TEST_F(Covers, DyeTurnsItsRingAndThenTheSixCellsBeyondButNotStones) {
    // (2, 2) and its twelve cells; (2, 1) is a stone; a lock on (1, 1) and a door on (3, 2) do not
    // keep the colour out.
    const std::vector<GridPos> ring1 = {{2, 3}, {1, 1}, {1, 2}, {3, 1}, {3, 2}}, ring2 = {{4, 2}, {0, 2}, {3, 0}, {3, 3}, {1, 0}, {1, 3}};
    // The A at (0, 5) lies outside both rings. It supplies the key an undyed A carries and must
    // still have it at the end.
    std::string items = Item("DYE", 2, 2) + "," + Item("ST", 2, 1) + "," + Item("A", 0, 5);
    for (GridPos p : ring1) Add(items, Item("A", p.row, p.col));
    for (GridPos p : ring2) Add(items, Item("A", p.row, p.col));
    Build(items, Items({Item("Suo", 1, 1), Item("Men", 3, 2)}));
    const std::string a = At(0, 5)->mBubbleData.key;

    At(2, 2)->Ranse("C");
    EXPECT_EQ(At(2, 2)->mBubbleData.key, "C") << "the dye itself turns at once";
    // The rings turn only 0.02 s apart, so frames are counted. At sixty a second, 41 frames are
    // 0.683 s, before either ring; 43 are 0.717 s, between 0.7 and 0.72; 44 are 0.733 s, past
    // both.
    auto frames = [this](int n) {
        for (int i = 0; i < n; ++i) harness_->Step();
    };
    frames(41);  // 0.68 s
    EXPECT_EQ(At(2, 3)->mBubbleData.key, a);
    frames(2);  // 0.7 s passed
    for (GridPos p : ring1) EXPECT_EQ(At(p.row, p.col)->mBubbleData.key, "C") << p.row << "," << p.col;
    EXPECT_EQ(At(1, 0)->mBubbleData.key, a) << "the second ring comes later";
    frames(1);  // 0.72 s passed
    for (GridPos p : ring2) EXPECT_EQ(At(p.row, p.col)->mBubbleData.key, "C") << p.row << "," << p.col;
    EXPECT_EQ(At(2, 1)->mBubbleData.key, "ST");
    EXPECT_EQ(At(0, 5)->mBubbleData.key, a);
}

TEST_F(Covers, AShotLandingNextToADyeBubbleDyesItWithTheShotsColour) {
    Build(Item("DYE", 0, 0) + "," + Item("A", 0, 1) + "," + Item("E", 0, 5));
    Land("C", 1, 1);  // touches (0, 1) and (0, 2): the A only
    Land("C", 1, 0);  // touches (0, 0), the dye
    EXPECT_EQ(At(0, 0)->mBubbleData.key, "C");
    EXPECT_FALSE(At(0, 0)->fx_ganran_dye_obj) << "a dyed pot is a plain bubble";
    // Two shots landed but only the second touched the dye, so one sound is right.
    EXPECT_EQ(Played("b_color_ball"), 1);
    harness_->RunSeconds(0.8f);
    EXPECT_EQ(At(0, 1)->mBubbleData.key, "C");
}

// ---------------------------------------------------------------- dust

TEST_F(Covers, ARemovedDustBubbleSendsAFlyerThatRemovesExactlyOneOtherBubble) {
    for (unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u}) {
        Build(Item("A", 0, 0) + "," + Item("A", 0, 1) + "," + Item("C", 0, 4) + "," + Item("C", 0, 6) + "," + Item("C", 0, 8) + "," +
                  Item("H", 0, 10),
              Item("YunDian", 0, 0));
        ASSERT_TRUE(At(0, 0)->fx_DianDian_obj);
        // Seeded after Build, so that random draws made while building cannot shift the dust's
        // rolls.
        eng::Random::InitState(seed);  // the dust's rolls
        // (1, 0) touches both A bubbles, so the shot completes a group of three and the dust
        // bubble goes with it. The three C bubbles stand apart, so losing one does not take
        // another along.
        Land(At(0, 0)->mBubbleData.key, 1, 0);
        harness_->RunSeconds(3);
        int gone = 0;
        for (int c : {4, 6, 8}) gone += At(0, c) ? 0 : 1;
        EXPECT_EQ(gone, 1) << "seed " << seed;
        EXPECT_TRUE(At(0, 10)) << "dust leaves a stone alone";
    }
}

struct DustHitCase {
    const char* name;
    const char* cover;  // a "sub" key on the target, or none
    bool removed;
};
void PrintTo(const DustHitCase& c, std::ostream* os) { *os << c.name; }
class DustHit : public Covers, public ::testing::WithParamInterface<DustHitCase> {};

TEST_P(DustHit, ACloudTakesTheHitWithItsBubbleALockAloneAndABareBubbleGoes) {
    const DustHitCase& c = GetParam();
    Build(Item("A", 0, 0) + "," + Item("C", 0, 4), c.cover ? Item(c.cover, 0, 0) : "");
    BubbleObj* b = At(0, 0);
    // Called directly, without a flyer, so the result does not hang on which target the dust would
    // roll.
    b->DustHit();
    EXPECT_EQ(b->isRemove, c.removed);
    EXPECT_FALSE(b->fx_cloud_obj || b->fx_suo_obj);
}
INSTANTIATE_TEST_SUITE_P(Covers, DustHit,
                         ::testing::Values(DustHitCase{"bare", nullptr, true}, DustHitCase{"cloud", "S", true},
                                           DustHitCase{"lock", "Suo", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- energy

class Energy : public Covers, public ::testing::WithParamInterface<std::pair<const char*, int>> {};

TEST_P(Energy, ARemovedBubbleSendsItsEnergyBallToItsBarrelForOneCatch) {
    const auto [key, barrel] = GetParam();
    BuildWith(Item("A", 0, 0) + "," + Item("A", 0, 1) + "," + Item("E", 0, 6), {1, 2, 4, 5});
    // The energy is put on after the build, on the very bubble the shot will remove; BuildWith has
    // already waited for the barrels to read their switches.
    At(0, 0)->InitDown({key, 0, 0, 1, 0});
    ASSERT_TRUE(At(0, 0)->DownBubble_energy_glowObj);
    Land(At(0, 0)->mBubbleData.key, 1, 0);
    // The ball leaves at 1 s and arrives at about 2 s: at 1.5 s it is still in flight, and the
    // further second ends at 2.5 s, after the catch.
    harness_->RunSeconds(1.5f);
    EXPECT_EQ(CaughtPoints(), 0) << "the ball waits a second, then flies for one";
    harness_->RunSeconds(1.0f);
    // Every barrel is read, so a ball caught by the wrong one fails as surely as a ball caught
    // twice or not at all.
    for (int n : {1, 2, 4, 5}) EXPECT_EQ(Barrel(n).mtScore, n == barrel ? 100 : 0) << "barrel " << n;
}
// Barrel numbers skip 3, so the third and fourth energy keys belong to barrels 4 and 5.
INSTANTIATE_TEST_SUITE_P(Barrels, Energy,
                         ::testing::Values(std::pair{"MF1", 1}, std::pair{"MF2", 2}, std::pair{"MF3", 4}, std::pair{"MF4", 5}),
                         [](const auto& info) { return std::string(info.param.first); });

}  // namespace
