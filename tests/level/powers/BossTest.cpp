// The boss: hits from group removals next to its body and from powers, the
// transformation every third shot (the layout regrows and changes colour, the
// player's bubbles are swept away) and the win when its health runs out.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "level/match/MatchFixture.h"
#include "level/flow/PassLevel.h"
#include "level/hud/GameUI.h"

namespace {

class Boss : public MatchFixture {
protected:
    void TearDown() override {
        LevelManager& lm = LevelManager::Instance();
        lm.bBossHuang = false;
        lm.bBossHuang3Change = 0;
        lm.LTbubbleBoss.clear();
        MatchFixture::TearDown();
    }

    // Rows 0 and 1 full of two colours, row 2 of the first one round the body cells.
    static std::string Ceiling(const std::vector<int>& bodyCols) {
        std::string items = Row("C", 0, 11);
        Add(items, Row("D", 1, 10));
        for (int c = 0; c < 11; ++c)
            Add(items, Item(std::find(bodyCols.begin(), bodyCols.end(), c) != bodyCols.end() ? "HBoss" : "C", 2, c));
        return items;
    }

    // What a boss level's load does: the layout is the boss's own and is kept for the regrowth.
    void MakeBossLevel() {
        LevelManager& lm = LevelManager::Instance();
        lm.bBossHuang = true;
        lm.LTbubbleBoss = lm.LTbubble;
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 11; ++c)
                if (BubbleObj* b = At(r, c)) b->BbossInit = true;
    }

    int Hits(int hp) const { return static_cast<int>(std::count(calls.hp.begin(), calls.hp.end(), hp)); }
};

TEST_F(Boss, EveryRemovedBubbleNextToTheBodyTakesTwoAndAPowerHitsItOnceForFive) {
    // A group of five under the body, two of them touching it.
    std::string bubbles = Ceiling({5});
    for (int c = 2; c <= 5; ++c) Add(bubbles, Item("A", 3, c));
    Build(bubbles);
    Land(Rot("A"), 3, 1);
    harness_->RunSeconds(1.5f);
    EXPECT_EQ(calls.hp, (std::vector<int>{2, 2}));
    ASSERT_TRUE(At(2, 5));
    EXPECT_EQ(At(2, 5)->mBubbleData.key, "HBoss") << "the body stays";

    // Fire under three body cells: one direct hit, and the cleared bubbles round the body splash.
    std::string fire = Ceiling({4, 5, 6});
    Add(fire, Item("HUO", 3, 5));
    Build(fire);
    At(3, 5)->RemoveBubble(false, 0, false, true);
    harness_->RunSeconds(2.0f);
    EXPECT_EQ(Hits(5), 1);
    EXPECT_GE(Hits(2), 1);
    for (int c = 4; c <= 6; ++c) EXPECT_TRUE(At(2, c)) << "body cell " << c << " stays";

    // After the win a bubble next to the body hurts it no more.
    std::string won = Ceiling({5});
    Add(won, Item("A", 3, 4));
    Build(won);
    calls.won = true;
    At(3, 4)->RemoveBubble(false, 0, false, true);
    harness_->RunSeconds(1.0f);
    EXPECT_TRUE(calls.hp.empty());
}

TEST_F(Boss, TheThirdShotRegrowsTheLayoutRecoloursItAndSweepsAwayThePlayersBubbles) {
    Build(Ceiling({5}));
    MakeBossLevel();
    std::map<int, std::string> before;
    for (int c = 0; c < 10; ++c) before[c] = At(1, c)->mBubbleData.key;
    At(2, 0)->RemoveBubble(true, 0, false, true);  // a cleared part of the layout
    harness_->Step();
    ASSERT_FALSE(At(2, 0));
    LevelManager::Instance().bBossHuang3Change = 2;

    // A shot that sticks without a match: the player's bubble.
    BubbleObj* shot = Land(Rot("E"), 3, 0);
    eng::Ref<eng::Node> shotNode(shot->node());
    harness_->Step();
    EXPECT_EQ(LevelManager::Instance().bBossHuang3Change, 3);
    EXPECT_TRUE(Controller().bBoss3Change) << "the shooter waits from the third shot on";
    harness_->RunSeconds(0.8f);
    EXPECT_TRUE(shotNode && !shot->isRemove) << "the boss first shows its skill";
    EXPECT_FALSE(At(2, 0));

    ASSERT_TRUE(harness_->RunUntil([&] { return !Controller().bBoss3Change; }, 4));
    harness_->RunSeconds(1.0f);
    EXPECT_TRUE(!shotNode || shot->isRemove) << "the player's bubble is swept away";
    EXPECT_FALSE(At(3, 0));
    ASSERT_TRUE(At(2, 0)) << "the layout regrows";
    EXPECT_TRUE(At(2, 0)->BbossInit);
    const int type = At(2, 0)->mType;
    EXPECT_TRUE(type >= 1 && type <= 5) << "a colour of its family";
    for (int c = 0; c < 10; ++c) {
        ASSERT_TRUE(At(1, c));
        EXPECT_NE(At(1, c)->mBubbleData.key, before[c]) << "the survivor at (1, " << c << ") changes colour";
        EXPECT_TRUE(At(1, c)->BbossInit);
    }
    EXPECT_EQ(At(2, 5)->mBubbleData.key, "HBoss");
    EXPECT_EQ(Played("sfx_snails_shield"), 1);
}

TEST_F(Boss, ATransformationIsNotStartedOnceTheLevelIsWon) {
    Build(Ceiling({5}));
    MakeBossLevel();
    LevelManager::Instance().bBossHuang3Change = 2;
    calls.won = true;
    Land(Rot("E"), 3, 0);
    harness_->RunSeconds(2.5f);
    EXPECT_FALSE(Controller().bBoss3Change);
    EXPECT_EQ(Played("sfx_snails_shield"), 0);
}

TEST_F(Boss, TheLevelIsWonWhenTheHealthReachesZero) {
    Build(Ceiling({5}));
    GameUI* hud = GameUI::instance.get();
    ASSERT_TRUE(hud && PassLevel::instance);
    hud->iBossHp = 4;
    hud->CutHp(2);
    EXPECT_EQ(hud->iBossHp, 2);
    EXPECT_FALSE(PassLevel::bWin);
    hud->CutHp(2);
    EXPECT_TRUE(PassLevel::bWin);
    EXPECT_TRUE(PassLevel::instance->bWinStarted) << "the win sequence starts";
}

}  // namespace
