/*
 * Checks how a single bubble changes kind, gathers powers, shows effects and returns to its cell.
 * SetUp() builds a board of three bubbles, which tests fetch with At(), while Ready() makes
 * launcher bubbles that have no cell yet. Most tests then call ChangeTo() and look at the outcome
 * in two places: lasting marks hang under the bubble's own node, one-off effects under the
 * spawner's FXParent. Destroyed nodes are gone only once the frame has ended, so counts of removed
 * marks come after EndFrame() or some frames.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "level/board/BoardFixture.h"
#include "engine/Render.h"
#include "engine/SkeletonAnimation.h"
#include "engine/Tween.h"

using eng::Node;
using eng::Vec3;

namespace {

class BubbleObjTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        // Gang2 and Gang5 are the barrels switched on; the fill bubble TC lists them in ganList as
        // 2 and 4.
        BuildLevel(Level(Item("A", 0, 0) + "," + Item("MIR", 0, 1) + "," + Item("TC", 0, 2),
                         "", R"(,"Gang":{"Gang1":0,"Gang2":1,"Gang3":0,"Gang4":0,"Gang5":1})"));
        harness_->RunSeconds(1.2f);  // the fill bubble's first colour change plays out
    }

    // A launcher bubble of the given kind.
    BubbleObj* Ready(const std::string& key) {
        Node* n = Spawner().createReadyBall({0, -4, 0});
        auto* b = n->GetComponent<BubbleObj>();
        // Row and column -1 stand for no cell. The first flag makes it a launcher bubble: with
        // false, as in the board power test, a HUO bubble gets its mark but not skillhuo.
        b->InitData({key, -1, -1, 1, 0}, true, false);
        return b;
    }

    // Lets the frame end, so destroyed nodes are gone.
    void EndFrame() { harness_->Step(); }

    // Counts direct children only, so a mark created twice shows up as 2, which a lookup by name
    // would miss.
    static int Named(const Node* n, const std::string& name) {
        int k = 0;
        for (int i = 0; i < n->ChildCount(); ++i) k += n->Child(i)->name == name;
        return k;
    }
    int FxPlaying(const std::string& name) { return Named(Spawner().FXParent.get(), name); }
};

TEST_F(BubbleObjTest, ChangeToTheSameKindChangesNothing) {
    BubbleObj* b = At(0, 0);
    const std::string key = b->mBubbleData.key;
    const int children = b->node()->ChildCount();
    b->ChangeTo(key, true);
    // A few frames pass so that an effect started late would still be noticed.
    harness_->RunFrames(5);
    EXPECT_FALSE(b->isCheck);
    EXPECT_EQ(b->node()->ChildCount(), children);
    EXPECT_EQ(Spawner().FXParent->ChildCount(), 0);
}

TEST_F(BubbleObjTest, ThreePowersShowOneTripleEffectAndTheFourthTheQuadruple) {
    BubbleObj* b = Ready("A");
    // With false as second argument the new power joins those already held; true drops them, as
    // the last change here shows.
    b->ChangeTo("HUO", false);
    b->ChangeTo("BING", false);
    EndFrame();
    EXPECT_TRUE(b->fx_skillhuo);
    EXPECT_TRUE(b->fx_skillbing);
    EXPECT_FALSE(b->fx_skill_3skill) << "two powers keep their own marks";
    EXPECT_EQ(Spawner().skillBingCount, 1) << "turning into ice arms the ice booster";

    b->ChangeTo("MU", false);
    EndFrame();
    EXPECT_TRUE(b->skillhuo && b->skillbing && b->skillmu);
    EXPECT_TRUE(b->fx_skill_3skill);
    // Counting by name also catches a single mark that was left under the bubble after its slot
    // had been emptied.
    for (const char* single : {"fx_skill_fire", "fx_skill_ice", "fx_skill_wood", "fx_skill_zap"}) EXPECT_EQ(Named(b->node(), single), 0) << single;
    EXPECT_EQ(Named(b->node(), "fx_skill_3"), 1);
    EXPECT_FLOAT_EQ(b->fx_skill_3skill->position().z, b->node()->position().z - 2);

    b->ChangeTo("DIAN", false);
    EndFrame();
    EXPECT_TRUE(b->skilldian);
    EXPECT_FALSE(b->fx_skill_3skill);
    EXPECT_EQ(Named(b->node(), "fx_skill_3"), 0);
    EXPECT_EQ(Named(b->node(), "fx_skill_4"), 1);
    EXPECT_EQ(Named(b->node(), "fx_skill_zap"), 0);

    // A clearing change takes every power away.
    b->ChangeTo("A", true);
    EndFrame();
    EXPECT_FALSE(b->skillhuo || b->skillbing || b->skillmu || b->skilldian);
}

TEST_F(BubbleObjTest, PowersSitInFrontOfTheBubbleAtTheirOwnDepths) {
    struct Case {
        const char* key;
        float inFront;
        // A member pointer, so that each row can name the slot its power must fill.
        eng::Ref<Node> BubbleObj::*slot;
    };
    for (const Case& c : {Case{"HUO", 3, &BubbleObj::fx_skillhuo}, Case{"DIAN", 5, &BubbleObj::fx_skilldian},
                          Case{"BING", 2, &BubbleObj::fx_skillbing}, Case{"MU", 4, &BubbleObj::fx_skillmu}}) {
        BubbleObj* b = Ready("A");
        b->ChangeTo(c.key, false);
        Node* fx = (b->*c.slot).get();
        ASSERT_NE(fx, nullptr) << c.key;
        EXPECT_EQ(fx->parent(), b->node());
        // A smaller z is further in front: on a bubble at z 0, BING would sit at -2 and DIAN at
        // -5, so no two marks share a depth.
        EXPECT_FLOAT_EQ(fx->position().z, b->node()->position().z - c.inFront) << c.key;
    }
}

TEST_F(BubbleObjTest, ABoardPowerBubbleWearsItsMarkWithoutTheLauncherPower) {
    BubbleObj* b = At(0, 0);
    b->InitData({"HUO", 0, 0, 1, 0}, false, false);
    EXPECT_TRUE(b->fx_skillhuo);
    EXPECT_FALSE(b->skillhuo);
}

TEST_F(BubbleObjTest, AMirrorBreaksWhenItsBubbleChangesKind) {
    BubbleObj* b = At(0, 1);
    ASSERT_TRUE(b->fx_skilljingxiang);
    ASSERT_TRUE(b->obj_fx_jingxiang_remove);
    // The breaking effect exists before the change but is inactive; changing the kind switches it
    // on and plays "add".
    EXPECT_FALSE(b->obj_fx_jingxiang_remove->activeSelf());
    b->ChangeTo("C", true);
    EndFrame();
    EXPECT_TRUE(b->obj_fx_jingxiang_remove->activeSelf());
    EXPECT_EQ(b->obj_fx_jingxiang_remove->GetComponent<eng::SkeletonAnimation>()->CurrentAnimation(0), "add");
    EXPECT_FALSE(b->fx_skilljingxiang);
    EXPECT_EQ(Named(b->node(), "fx_jingxian"), 0);
    EXPECT_EQ(b->mBubbleData.key, "C");
    EXPECT_TRUE(b->isCheck);
}

TEST_F(BubbleObjTest, BoosterKindsPlayTheirOneOffEffect) {
    BubbleObj* bomb = Ready("A");
    const float y = bomb->render->localPosition().y;
    bomb->ChangeTo("BB", false);
    EXPECT_FLOAT_EQ(bomb->render->localPosition().y, y + 0.05f);
    EXPECT_TRUE(bomb->skillzhadan);
    ASSERT_TRUE(bomb->fx_zd);
    EXPECT_FLOAT_EQ(bomb->fx_zd->localScale().x, 0.64f);
    EXPECT_TRUE(bomb->G_fx_mofa_light);

    BubbleObj* elf = Ready("A");
    elf->ChangeTo("JL", false);
    EXPECT_FALSE(elf->render->activeSelf());
    EXPECT_TRUE(elf->skilljingling);

    harness_->RunFrames(3);
    EXPECT_EQ(FxPlaying("fx_prop4"), 1);
    EXPECT_EQ(FxPlaying("fx_prop6"), 1);
    EXPECT_EQ(FxPlaying("fx_prop5"), 0);
    harness_->RunSeconds(2);
    EXPECT_EQ(FxPlaying("fx_prop4"), 0) << "the effect ends on its own";
    EXPECT_TRUE(bomb->node()) << "the bubble stays";
}

TEST_F(BubbleObjTest, FillBubbleDrawsEvenlyAmongTheLevelsBarrels) {
    BubbleObj* b = At(0, 2);
    ASSERT_EQ(b->ganList, (std::vector<int>{2, 4}));
    std::map<int, int> seen;
    // An even draw gives about 200 each with a standard deviation of 10, so the bound of 150 lies
    // five deviations away and chance alone hardly ever fails it.
    for (int k = 0; k < 400; ++k) {
        b->tianchongRandom();
        ++seen[b->iTianChongIndex];
        EXPECT_EQ(b->fx_tianchong_obj->GetComponent<eng::SkeletonAnimation>()->skin(), std::to_string(b->iTianChongIndex));
    }
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_GT(seen[2], 150);
    EXPECT_GT(seen[4], 150);
}

TEST_F(BubbleObjTest, ChangingColourAndLauncherRecolourRespectPowers) {
    BubbleObj* fire = Ready("A");
    fire->ChangeTo("HUO", false);
    fire->ReadyBubbleChange();
    EXPECT_EQ(fire->mBubbleData.key, "HUO") << "launcher powers keep their kind";

    BubbleObj* b = At(0, 0);
    // Cleared first, so that the true below can only come from this change.
    b->isCheck = false;
    b->ChangeToRandom();
    EXPECT_TRUE(b->isCheck) << "a changed bubble is not changed again in the same pass";
    const ConfigTable& kinds = DataManager::Instance().dBubble;
    EXPECT_EQ(b->mType, RequireInt(kinds, b->mBubbleData.key, "type")) << "the kind follows the new key";
    // The img column counts from 1 and the sprite list from 0: kind A has img 1 and uses sprite 0.
    EXPECT_EQ(b->render->GetComponent<eng::SpriteRenderer>()->sprite,
              Spawner().BubbleSprite[RequireInt(kinds, b->mBubbleData.key, "img") - 1]);
    harness_->RunFrames(3);
    EXPECT_EQ(FxPlaying("fx_bianse"), 1);
}

TEST_F(BubbleObjTest, SetBubbleFilesTheNodeAndResetPosPutsItBack) {
    BubbleObj* b = Ready("A");
    b->SetBubble(4, 6);
    EXPECT_EQ(At(4, 6), b);
    EXPECT_EQ(b->mBubbleData.row, 4);
    EXPECT_EQ(b->mBubbleData.col, 6);

    // The move lasts a second and is cut off after ten frames. The frames after ResetPos() would
    // carry the bubble away from its cell again if the tween were still running.
    eng::DOMove(b->node(), {2, 2, -20}, 1.0f);
    harness_->RunFrames(10);
    b->ResetPos();
    const Vec3 anchor = Spawner().GetSquare(4, 6)->position();
    harness_->RunFrames(10);
    EXPECT_NEAR(b->node()->position().x, anchor.x, 1e-5) << "the move was stopped";
    EXPECT_NEAR(b->node()->position().y, anchor.y, 1e-5);
    EXPECT_FLOAT_EQ(b->node()->position().z, -20) << "only x and y go back";
}

TEST_F(BubbleObjTest, CreatefxRestoresMissingPowerMarks) {
    BubbleObj* b = Ready("A");
    // The flags are set without ChangeTo(), so the powers are held but have no marks until
    // createfx() adds them.
    b->skillhuo = b->skillbing = true;
    b->createfx();
    ASSERT_TRUE(b->fx_skillhuo);
    ASSERT_TRUE(b->fx_skillbing);
    EXPECT_FALSE(b->fx_skillmu);
    EXPECT_FLOAT_EQ(b->fx_skillhuo->position().z, b->node()->position().z - 3);
    Node* fire = b->fx_skillhuo.get();
    b->createfx();
    EXPECT_EQ(b->fx_skillhuo.get(), fire) << "a mark that is there stays";
}

TEST_F(BubbleObjTest, AnEffectThatRemovesTakesTheBubbleWithIt) {
    BubbleObj* b = At(0, 0);
    // The Ref turns null when the node is destroyed, whereas the plain pointer b must not be used
    // after that.
    eng::Ref<Node> node = b->node();
    b->PlayFX(b->fx_pop, 0.6f, true);
    harness_->RunFrames(6);
    EXPECT_FALSE(node);
    // The effect hangs under FXParent, not under the bubble, and so outlives it until its 0.6
    // seconds are over.
    EXPECT_EQ(FxPlaying("fx_pop"), 1);
    const Vec3 at = Spawner().FXParent->Find("fx_pop")->position();
    EXPECT_EQ(at, Spawner().GetSquare(0, 0)->position()) << "a board bubble's effect plays at its cell";
    harness_->RunSeconds(0.7f);
    EXPECT_EQ(FxPlaying("fx_pop"), 0);
}

}  // namespace
