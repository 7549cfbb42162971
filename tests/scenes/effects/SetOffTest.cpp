/*
 * Schedules set-offs on small built boards, each naming a cell, marks and a frame, then runs the
 * harness and checks the sounds played or the bubble's isRemove flag. The target frame counts from
 * eng::Time::frameCount at scheduling, so every frame run after that uses up the delay.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "engine/Engine.h"
#include "level/match/MatchFixture.h"
#include "scenes/effects/Effects.h"

namespace {

class SetOff : public MatchFixture {
protected:
    // Schedules one set-off `inFrames` frames from now.
    void Schedule(int row, int col, const std::string& marks, int inFrames) {
        CommandLine cl;
        cl.setOffs.push_back({eng::Time::frameCount + inFrames, row, col, marks});
        ScheduleSetOffs(cl);
    }

    // Every cell of rows `from` to `to` of key, but the cell `except`.
    static std::string FullRows(const std::string& key, int from, int to, GridPos except = {-1, -1}) {
        std::string items;
        for (int r = from; r <= to; ++r)
            for (int c = 0; c < (r % 2 ? 10 : 11); ++c) {
                // Odd rows hold 10 cells and even rows 11, so rows 1 to 3 without {2, 4} give 10 +
                // 10 + 10 items. The default {-1, -1} matches no cell.
                if (GridPos{r, c} == except) continue;
                if (!items.empty()) items += ',';
                items += Item(key, r, c);
            }
        return items;
    }
};

TEST_F(SetOff, ThePowerGoesAtItsFrameAndNotBefore) {
    Build(Item("HUO", 2, 4) + "," + FullRows("C", 1, 3, {2, 4}));
    // Taken before the set-off, so the last check follows this node and not whatever the cell
    // holds by then.
    const eng::Ref<eng::Node> power = Spawner().BubbleArray[2][4];
    Schedule(2, 4, "", 3);
    harness_->RunFrames(2);
    EXPECT_FALSE(At(2, 4)->isRemove) << "two frames early";
    harness_->RunFrames(1);
    ASSERT_TRUE(power);
    EXPECT_TRUE(power->GetComponent<BubbleObj>()->isRemove);
    harness_->RunSeconds(0.2f);
    EXPECT_EQ(Played("b_fire"), 1);
}

TEST_F(SetOff, MarksMakeAPlainBubbleThePowerTheyName) {
    Build(FullRows("C", 0, 1));
    Schedule(1, 4, "fwli", 1);
    harness_->RunSeconds(0.2f);
    EXPECT_EQ(Played("skill_super_2"), 1) << "four marks: the sweep";
}

TEST_F(SetOff, AnEmptyCellIsPassedOverAndTheOthersStillGo) {
    Build(Item("HUO", 2, 4) + "," + FullRows("C", 1, 1));
    CommandLine cl;
    // The empty cell comes due one frame before the power, so giving up there would leave b_fire
    // unplayed.
    cl.setOffs.push_back({eng::Time::frameCount + 1, 5, 5, ""});
    cl.setOffs.push_back({eng::Time::frameCount + 2, 2, 4, ""});
    ScheduleSetOffs(cl);
    harness_->RunSeconds(0.2f);
    EXPECT_EQ(Played("b_fire"), 1);
    EXPECT_FALSE(eng::Node::FindGlobal("SetOffs")) << "done, it goes";
}

}  // namespace
