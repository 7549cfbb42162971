#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "level/board/BoardFixture.h"
#include "engine/Render.h"
#include "level/shot/ChangeController.h"
#include "level/board/MapMoveSpawner.h"
#include "level/shot/ReadyBubble.h"

using eng::Node;
using eng::Vec3;

namespace {

// The game scene with every colour family the launcher deals with. Level files
// name colours "A".."E"; a play shows them turned, so tests compare with the
// turned colour list: Colour(0) is the first entry of "ObjChance" as shown.
class Launcher : public BoardFixture {
protected:
    static inline const std::string kLauncherKinds = test_kinds::Table({
        test_kinds::kColours,
        test_kinds::kFamilies,
        test_kinds::kElves,
        "ST,8,13,0,1,0,0,\n"
        "HUO,7,12,10,1,0,0,\n"
        "BING,7,12,12,1,0,0,\n"});

    void SetUp() override {
        BoardFixture::SetUp();
        DataManager::Instance().dBubble = DataManager::ParseTable("Bubble", kLauncherKinds);
    }

    // A level with the colour list "A" 50, "C" 50, "E" 50 unless told otherwise.
    void Build(const std::string& bubbles,
               const std::string& colours = R"({"Key":"A","P":"50"},{"Key":"C","P":"50"},{"Key":"E","P":"50"})") {
        BuildLevel(R"({"BallNumber":20,"Star":{"star1":1,"star2":2,"star3":3},"LevelType":{"Type":1,"Number":1},)"
                   R"("ObjChance":[)" + colours + R"(],"bubble":[)" + bubbles + R"(],"sub":[]})");
        harness_->RunFrames(2);
        // The launcher bar in place, as the level start leaves it; tests fill the launcher themselves.
        Spawner().moveObj->SetLocalPosition({0, -0.4f, 0});
        for (eng::Ref<Node>* slot : {&Spawner().ready_1, &Spawner().ready_2, &Spawner().ready_3}) {
            if (*slot) eng::Destroy(slot->get());
            slot->reset();
        }
        harness_->Step();
        LevelState().iBubbleCount = 20;
        LevelState().R1 = LevelState().R2 = LevelState().R3 = LevelState().R4 = 0;
    }

    static LevelManager& LevelState() { return LevelManager::Instance(); }
    static std::string Colour(int i) { return LevelState().gemSpawnChance[i].key; }

    BubbleObj* Ready(int slot) {
        const eng::Ref<Node>& n = slot == 1 ? Spawner().ready_1 : slot == 2 ? Spawner().ready_2 : Spawner().ready_3;
        return n ? n->GetComponent<BubbleObj>() : nullptr;
    }
    static Node* Slot(int slot) { return Node::FindGlobal("ready" + std::to_string(slot)); }

    // The bubble rests in the slot: its place (in front of the board) and the slot's scale.
    void ExpectInSlot(const BubbleObj* b, int slot) {
        ASSERT_NE(b, nullptr) << "slot " << slot;
        const Vec3 at = b->node()->position(), want = Slot(slot)->position();
        EXPECT_NEAR(at.x, want.x, 1e-4) << "slot " << slot;
        EXPECT_NEAR(at.y, want.y, 1e-4) << "slot " << slot;
        EXPECT_NEAR(at.z, -20, 1e-4) << "slot " << slot;
        EXPECT_NEAR(b->node()->localScale().x, Slot(slot)->localScale().x, 1e-5) << "slot " << slot;
    }

    // Only the front bubble's shot component is on.
    void ExpectOnlyFrontShoots() {
        for (int slot = 1; slot <= 3; ++slot)
            if (BubbleObj* b = Ready(slot)) {
                EXPECT_EQ(b->node()->GetComponent<ReadyBubble>()->enabled(), slot == 1) << "slot " << slot;
            }
    }

    void Fill(int capacity, int shots) {
        Spawner().iReadyNum = capacity;
        LevelState().iBubbleCount = shots;
        Spawner().initReadyBubble(false, false);
    }

    // What the shot does to the launcher: one shot spent at firing, then the queue moves on.
    void Shoot() {
        --LevelState().iBubbleCount;
        Spawner().createReadyBubble();
    }
};

// ---------------------------------------------------------------- filling and trimming

TEST_F(Launcher, FillingTakesTheLevelsFirstColoursThenDrawsAndPlacesEachBubbleInItsSlot) {
    Build(Items({Item("A", 0, 0), Item("C", 0, 1)}));
    Spawner().randomindex = 2;  // this play turns colour 3 into "E"
    LevelState().R1 = 3;
    LevelState().R2 = 5;
    Spawner().isReadyMove = true;
    Fill(2, 20);

    ASSERT_NE(Ready(1), nullptr);
    EXPECT_EQ(Ready(1)->mBubbleData, (BUBBLEDATA{"E", -1, -1, 1, 0}));
    EXPECT_EQ(Ready(2)->mBubbleData.key, Spawner().GetKey(5));
    EXPECT_EQ(LevelState().R1, 0);
    EXPECT_EQ(LevelState().R2, 0);
    EXPECT_FALSE(Spawner().isReadyMove);
    EXPECT_EQ(Ready(1)->node()->parent(), Spawner().ReadyBubbleParent.get());
    ExpectInSlot(Ready(1), 1);
    ExpectInSlot(Ready(2), 2);
    EXPECT_EQ(Spawner().ready_3, nullptr);
    ExpectOnlyFrontShoots();
    EXPECT_TRUE(Ready(1)->node()->GetComponent<ReadyBubble>()->isReady);

    // Filling again keeps the bubbles there; without level colours the colour is drawn from the board.
    Node* front = Spawner().ready_1.get();
    eng::Destroy(Spawner().ready_2.get());
    Spawner().ready_2.reset();
    Fill(2, 20);
    EXPECT_EQ(Spawner().ready_1.get(), front);
    ASSERT_NE(Ready(2), nullptr);
    const std::string drawn = Ready(2)->mBubbleData.key;
    EXPECT_TRUE(drawn == Colour(0) || drawn == Colour(1)) << drawn;
}

TEST_F(Launcher, ThreeSlotsFillOnlyAsFarAsTheShotsLeftTwoSlotsAlwaysFill) {
    struct Case {
        int capacity, shots;
        bool r1, r2, r3;
    };
    for (const Case& c : {Case{3, 0, false, false, false}, Case{3, 1, true, false, false}, Case{3, 2, true, true, false},
                          Case{3, 3, true, true, true}, Case{3, 9, true, true, true}, Case{2, 1, true, true, false},
                          Case{2, 9, true, true, false}}) {
        Build(Item("A", 0, 0));
        Fill(c.capacity, c.shots);
        const std::string what = std::to_string(c.capacity) + " slots, " + std::to_string(c.shots) + " shots";
        EXPECT_EQ(Ready(1) != nullptr, c.r1) << what;
        EXPECT_EQ(Ready(2) != nullptr, c.r2) << what;
        EXPECT_EQ(Ready(3) != nullptr, c.r3) << what;
        if (c.r3) ExpectInSlot(Ready(3), 3);
    }
}

TEST_F(Launcher, TakingMovesAwayTrimsTheBubblesTheShotsNoLongerCover) {
    struct Case {
        int capacity, shots;
        bool r1, r2, r3;
    };
    for (const Case& c : {Case{2, 5, true, true, false}, Case{2, 1, true, false, false}, Case{2, 0, false, false, false},
                          Case{3, 3, true, true, true}, Case{3, 2, true, true, false}, Case{3, 1, true, false, false},
                          Case{3, 0, false, false, false}}) {
        Build(Item("A", 0, 0));
        Fill(c.capacity, 9);
        std::vector<eng::Ref<Node>> before = {Spawner().ready_1, Spawner().ready_2, Spawner().ready_3};
        LevelState().iBubbleCount = c.shots;
        Spawner().initReadyBubble(true, true);
        harness_->Step();
        const std::string what = std::to_string(c.capacity) + " slots, " + std::to_string(c.shots) + " shots";
        const bool want[3] = {c.r1, c.r2, c.r3};
        for (int s = 0; s < 3; ++s) {
            EXPECT_EQ(Ready(s + 1) != nullptr, want[s]) << what << ", slot " << s + 1;
            if (!want[s]) {
                EXPECT_EQ(before[s], nullptr) << what << ": the trimmed bubble leaves the scene";
            }
        }
    }
}

// ---------------------------------------------------------------- after a shot

TEST_F(Launcher, AfterAShotTheSecondBubbleMovesUpAndTheSlotBehindRefills) {
    Build(Items({Item("A", 0, 0), Item("C", 0, 1)}));
    Fill(2, 20);
    LevelState().R3 = 2;
    LevelState().R4 = 4;
    std::vector<std::string> refills;
    for (int shot = 0; shot < 3; ++shot) {
        Node* second = Spawner().ready_2.get();
        ASSERT_NE(second, nullptr);
        Shoot();
        EXPECT_TRUE(Spawner().isReadyMove);
        EXPECT_EQ(Spawner().ready_1.get(), second);
        EXPECT_FLOAT_EQ(second->localScale().x, 1) << "the new front bubble is full size at once";
        EXPECT_EQ(Spawner().ready_2, nullptr);
        harness_->RunSeconds(Spawner().movetime - 0.05f);
        EXPECT_TRUE(Spawner().isReadyMove) << "still sliding";
        harness_->RunSeconds(0.1f);
        EXPECT_FALSE(Spawner().isReadyMove);
        ExpectInSlot(Ready(1), 1);
        ExpectInSlot(Ready(2), 2);
        ExpectOnlyFrontShoots();
        refills.push_back(Ready(2)->mBubbleData.key);
    }
    // The level's third and fourth colours come once each, then colours are drawn from the board.
    EXPECT_EQ(refills[0], Spawner().GetKey(2));
    EXPECT_EQ(refills[1], Spawner().GetKey(4));
    EXPECT_TRUE(refills[2] == Colour(0) || refills[2] == Colour(1)) << refills[2];
    EXPECT_EQ(LevelState().R3, 0);
    EXPECT_EQ(LevelState().R4, 0);

    // With one shot left nothing waits behind the front bubble.
    LevelState().iBubbleCount = 2;
    Shoot();
    harness_->RunSeconds(0.3f);
    EXPECT_NE(Ready(1), nullptr);
    EXPECT_EQ(Ready(2), nullptr);
    // The last shot leaves nothing to move up: the launcher stays busy, as an empty launcher is.
    Shoot();
    harness_->RunSeconds(0.3f);
    EXPECT_TRUE(Spawner().isReadyMove);
}

TEST_F(Launcher, WithThreeSlotsBothWaitingBubblesMoveUpAndTheBackRefills) {
    Build(Items({Item("A", 0, 0), Item("C", 0, 1)}));
    Fill(3, 4);
    Node* second = Spawner().ready_2.get();
    Node* third = Spawner().ready_3.get();
    Shoot();  // 3 left
    EXPECT_EQ(Spawner().ready_1.get(), second);
    EXPECT_EQ(Spawner().ready_2.get(), third);
    EXPECT_EQ(Spawner().ready_3, nullptr);
    EXPECT_FLOAT_EQ(third->localScale().x, 0.8f);
    harness_->RunSeconds(0.25f);
    EXPECT_FALSE(Spawner().isReadyMove);
    ExpectInSlot(Ready(1), 1);
    ExpectInSlot(Ready(2), 2);
    ExpectInSlot(Ready(3), 3);
    ExpectOnlyFrontShoots();

    Shoot();  // 2 left: the back slot stays empty
    harness_->RunSeconds(0.25f);
    EXPECT_NE(Ready(2), nullptr);
    EXPECT_EQ(Ready(3), nullptr);
}

TEST_F(Launcher, AnIceShotReturnsToTheFrontWithItsRecordAndPowers) {
    Build(Items({Item("A", 3, 3), Item("C", 0, 1)}));
    Fill(2, 20);
    BubbleObj* shot = At(3, 3);
    shot->skillbing = shot->skillhuo = true;
    Spawner().createReadyBubbleBing(shot->node());
    BubbleObj* copy = Ready(1);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, shot);
    EXPECT_EQ(copy->mBubbleData, shot->mBubbleData);
    EXPECT_TRUE(copy->skillbing);
    EXPECT_TRUE(copy->skillhuo);
    EXPECT_FALSE(copy->skillmu);
    EXPECT_TRUE(copy->fx_skillbing);
    EXPECT_TRUE(copy->fx_skillhuo);
    ExpectInSlot(copy, 1);
    EXPECT_EQ(At(3, 3), shot) << "the shot itself stays on the board";
}

// ---------------------------------------------------------------- swap

class LauncherSwap : public Launcher {
protected:
    void SetUp() override {
        Launcher::SetUp();
        Build(Items({Item("A", 0, 0), Item("C", 0, 1)}));
        Spawner().MoveEnd();  // the launcher bar has slid in: the shot may act
    }


    void TapSwapControl() {
        Node* control = Node::FindGlobal("ChangeBtn");
        ASSERT_NE(control, nullptr);
        ASSERT_NE(control->GetComponent<ChangeController>(), nullptr);
        const Vec3 at = eng::Camera::main->WorldToScreenPoint(control->position());
        ASSERT_GT(at.y, 0) << "the swap control is on screen";
        harness_->Tap(at.x, at.y);
    }
};

TEST_F(LauncherSwap, ATapOnTheSwapControlSwapsTheTwoBubbles) {
    Fill(2, 20);
    Node* first = Spawner().ready_1.get();
    Node* second = Spawner().ready_2.get();
    TapSwapControl();
    EXPECT_TRUE(Spawner().isReadyMove);
    EXPECT_EQ(Spawner().ready_1.get(), second);
    EXPECT_EQ(Spawner().ready_2.get(), first);
    harness_->RunSeconds(0.25f);
    EXPECT_FALSE(Spawner().isReadyMove);
    ExpectInSlot(Ready(1), 1);
    ExpectInSlot(Ready(2), 2);
    ExpectOnlyFrontShoots();
    EXPECT_EQ(LevelState().iBubbleCount, 20) << "a swap is no shot";

    TapSwapControl();
    harness_->RunSeconds(0.25f);
    EXPECT_EQ(Spawner().ready_1.get(), first) << "a second tap swaps them back";
    ExpectInSlot(Ready(1), 1);
}

TEST_F(LauncherSwap, ThreeSlotsRotateWithThreeShotsAndSwapTheFrontTwoWithFewer) {
    for (int shots : {3, 2}) {
        SCOPED_TRACE(std::to_string(shots) + " shots");
        Fill(3, 3);
        LevelState().iBubbleCount = shots;
        Node* first = Spawner().ready_1.get();
        Node* second = Spawner().ready_2.get();
        Node* third = Spawner().ready_3.get();
        TapSwapControl();
        harness_->RunSeconds(Spawner().movetime / 2);
        if (shots == 3) {
            const float s = first->localScale().x;
            EXPECT_TRUE(s > 0.6f && s < 1) << "the old front shrinks on its way back: " << s;
        }
        harness_->RunSeconds(0.2f);
        EXPECT_FALSE(Spawner().isReadyMove);
        EXPECT_EQ(Spawner().ready_1.get(), second);
        EXPECT_EQ(Spawner().ready_2.get(), shots == 3 ? third : first);
        EXPECT_EQ(Spawner().ready_3.get(), shots == 3 ? first : third);
        for (int slot = 1; slot <= 3; ++slot) ExpectInSlot(Ready(slot), slot);
        ExpectOnlyFrontShoots();
        // Back to a full launcher for the next case.
        for (eng::Ref<Node>* r : {&Spawner().ready_1, &Spawner().ready_2, &Spawner().ready_3}) {
            eng::Destroy(r->get());
            r->reset();
        }
        harness_->Step();
    }
}

TEST_F(LauncherSwap, APoweredFrontBubbleOrALoneBubbleStaysPut) {
    Fill(2, 20);
    Ready(1)->ChangeTo("HUO", false);  // fire
    ASSERT_TRUE(Ready(1)->skillhuo);
    Node* first = Spawner().ready_1.get();
    TapSwapControl();
    harness_->RunSeconds(0.25f);
    EXPECT_EQ(Spawner().ready_1.get(), first);
    EXPECT_FALSE(Spawner().isReadyMove);

    Ready(1)->ChangeTo(Colour(0), true);
    LevelState().iBubbleCount = 1;
    Spawner().initReadyBubble(true, true);
    ASSERT_EQ(Ready(2), nullptr);
    TapSwapControl();
    EXPECT_EQ(Spawner().ready_1.get(), first);
    EXPECT_FALSE(Spawner().isReadyMove) << "nothing to swap with";
}

// ---------------------------------------------------------------- colour choice

class LauncherColours : public Launcher {
protected:
    // The colours the launcher receives one after the other, once the view has scrolled.
    std::vector<std::string> Draws(int n) {
        MapMoveSpawner::Instance->MoveMap(false);
        std::vector<std::string> keys;
        for (int i = 0; i < n; ++i) keys.push_back(Spawner().GetBubbleRandomKey1());
        return keys;
    }
};

TEST_F(LauncherColours, TheLauncherNeverGetsAColourTwiceInARowWhileTheBoardHoldsAnother) {
    struct Case {
        const char* what;
        std::string bubbles;
        std::string colours;
        std::vector<int> want;  // colour-list entries, in order
    };
    const std::string equal = R"({"Key":"A","P":"50"},{"Key":"C","P":"50"},{"Key":"E","P":"50"})";
    const std::vector<Case> cases = {
        {"one colour on the board", Items({Item("A", 0, 0), Item("A", 0, 1), Item("A", 1, 0)}), equal, {0, 0, 0, 0, 0}},
        // The view list is [A, C]; its last entry is never drawn, so A comes up every time.
        {"two colours", Items({Item("A", 3, 0), Item("C", 3, 1)}), equal, {0, 1, 0, 1, 0, 1}},
        // E lies above the view, C has no weight: a repeat of A turns into E.
        {"a weighted replacement", Items({Item("E", 0, 0), Item("A", 20, 0), Item("A", 20, 1), Item("C", 20, 2)}),
         R"({"Key":"A","P":"50"},{"Key":"C","P":"0"},{"Key":"E","P":"50"})", {0, 2, 0, 2, 0, 2}},
    };
    for (const Case& c : cases) {
        Build(c.bubbles, c.colours);
        std::vector<std::string> want;
        for (int i : c.want) want.push_back(Colour(i));
        EXPECT_EQ(Draws(static_cast<int>(want.size())), want) << c.what;
    }
}

TEST_F(LauncherColours, AnEmptyViewDrawsFromTheColourListButNeverItsLastEntry) {
    // Colourless bubbles at the bottom; the one colour bubble is far above the view.
    for (const std::string& bubbles : {Items({Item("A", 0, 0), Item("ST", 20, 0), Item("ST", 20, 1)}), std::string()}) {
        Build(bubbles);
        Spawner().readykey = "X";
        Spawner().readyindex = 5;
        std::set<std::string> seen;
        for (const std::string& k : Draws(60)) seen.insert(k);
        EXPECT_EQ(seen, (std::set<std::string>{Colour(0), Colour(1)}));
        EXPECT_TRUE(Spawner().gameBubbleShow1.empty());
        EXPECT_EQ(Spawner().readykey, "X") << "a draw from the list leaves the repeat memory alone";
        EXPECT_EQ(Spawner().readyindex, 5);
    }
}

TEST_F(LauncherColours, TheViewListsEachVisibleColourBubbleFromTheBottomUp) {
    Build(Items({Item("C", 20, 1), Item("A1", 20, 0), Item("EJ", 19, 0), Item("ST", 18, 3), Item("E", 15, 0),
                 Item("A", 9, 0), Item("C", 8, 0), Item("E", 0, 5)}));
    At(15, 0)->isFall = true;
    MapMoveSpawner::Instance->MoveMap(false);
    Spawner().GetBubbleShow1();
    // Rows 9 to 20 only; changing and elf bubbles count as their colour; falling and colourless ones not at all.
    EXPECT_EQ(Spawner().gameBubbleShow1, (std::vector<std::string>{Colour(0), Colour(1), Colour(2), Colour(0)}));

    // Colours on the board: each level colour once, in list order, whatever the kind's family.
    Spawner().GetBubbleShow();
    ASSERT_EQ(Spawner().gameBubbleShow.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Spawner().gameBubbleShow[i].key, Colour(i));
        EXPECT_EQ(Spawner().gameBubbleShow[i].P, 50);
        EXPECT_TRUE(Spawner().gameBubbleShow[i].show);
    }
    // Only falling bubbles of a colour: it is not on the board.
    for (GridPos p : {GridPos{19, 0}, GridPos{0, 5}}) At(p.row, p.col)->isFall = true;
    Spawner().GetBubbleShow();
    ASSERT_EQ(Spawner().gameBubbleShow.size(), 2u);
    EXPECT_EQ(Spawner().gameBubbleShow[1].key, Colour(1));
}

TEST_F(LauncherColours, AChangingBubbleTakesAnotherBoardColourWhileThereIsOne) {
    struct Case {
        std::string bubbles;
        int from;  // the bubble's colour, a colour-list entry
        std::set<int> want;
    };
    for (const Case& c : {Case{Items({Item("A", 0, 0), Item("C", 0, 1)}), 0, {1}},
                          Case{Items({Item("A", 0, 0), Item("C", 0, 1)}), 1, {0}},
                          Case{Items({Item("A", 0, 0), Item("C", 0, 1), Item("E", 0, 2)}), 0, {1, 2}},
                          Case{Item("A", 0, 0), 0, {0}}}) {  // the only colour: no way round it
        Build(c.bubbles);
        Spawner().GetBubbleShow();
        std::set<std::string> want, seen;
        for (int i : c.want) want.insert(Colour(i) + "1");
        for (int k = 0; k < 40; ++k) seen.insert(Spawner().GetBubbleRandomKeyStep2(Colour(c.from) + "1"));
        EXPECT_EQ(seen, want) << c.bubbles;
    }
}

TEST_F(LauncherColours, AfterAFallChangingBubblesAndLauncherBubblesOfGoneColoursRecolour) {
    Build(Items({Item("A1", 0, 0), Item("A1", 0, 1), Item("C", 0, 2)}));
    Fill(2, 20);
    Ready(1)->ChangeTo(Colour(2), false);  // a colour no longer on the board
    Ready(2)->ChangeTo(Colour(1), false);
    At(0, 1)->isCheck = true;  // changed already this turn
    Spawner().ChangeRandom(false);

    EXPECT_EQ(At(0, 0)->mBubbleData.key, Colour(1) + "1") << "the other colour on the board";
    EXPECT_EQ(At(0, 0)->mType, RequireInt(DataManager::Instance().dBubble, Colour(1), "type"));
    EXPECT_EQ(At(0, 1)->mBubbleData.key, Colour(0) + "1");
    const std::string front = Ready(1)->mBubbleData.key;
    EXPECT_TRUE(front == Colour(0) || front == Colour(1)) << front;
    EXPECT_EQ(Ready(2)->mBubbleData.key, Colour(1));

    // A launcher power keeps its kind whatever the board holds.
    Ready(1)->ChangeTo("HUO", false);
    Spawner().ChangeRandom(false);
    EXPECT_EQ(Ready(1)->mBubbleData.key, "HUO");
}

}  // namespace
