/*
 * Checks how CommandLine::Parse turns arguments into options, and which of them a replay gets
 * back. The first two tests feed it --set-off values and compare the resulting setOffs list, or
 * the error text when parsing fails. The last test parses a full set of options, passes
 * GameOptions() back into Parse, and checks that the options that shape the game survive while
 * those for display and length fall back to their defaults. It also covers the data folder derived
 * from a replay's path.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {

// One argument and what it should parse to. With ok false the remaining fields are placeholders
// that no check reads.
struct SetOffCase {
    const char* arg;
    bool ok;
    long long frame;
    int row, col;
    const char* marks;
};

TEST(CommandLineSetOff, ReadsFrameCellAndMarksAndRefusesAnythingElse) {
    for (const SetOffCase& c : {SetOffCase{"240:4:5", true, 240, 4, 5, ""},
                                {"1:0:0:fwli", true, 1, 0, 0, "fwli"},
                                {"30:8:5:l", true, 30, 8, 5, "l"},
                                {"0:4:5", false, 0, 0, 0, ""},  // frames count from 1
                                {"240:-1:5", false, 0, 0, 0, ""},
                                {"240:4", false, 0, 0, 0, ""},
                                {"240:4:5:", false, 0, 0, 0, ""},  // a mark list, if given, is not empty
                                {"240:4:5:fx", false, 0, 0, 0, ""},  // x is no power
                                {"240:4:5:f:w", false, 0, 0, 0, ""},
                                {"2a0:4:5", false, 0, 0, 0, ""},
                                {"", false, 0, 0, 0, ""}}) {
        std::string error;
        const auto cl = CommandLine::Parse({"--set-off", c.arg}, error);
        ASSERT_EQ(cl.has_value(), c.ok) << c.arg << ": " << error;
        if (!c.ok) {
            // A refused value leaves no options to look into, so the case ends here once the
            // message is seen to name the option at fault.
            EXPECT_NE(error.find("--set-off"), std::string::npos) << c.arg;
            continue;
        }
        ASSERT_EQ(cl->setOffs.size(), 1u);
        const CommandLine::SetOff& s = cl->setOffs[0];
        EXPECT_EQ(s.frame, c.frame) << c.arg;
        EXPECT_EQ(s.row, c.row) << c.arg;
        EXPECT_EQ(s.col, c.col) << c.arg;
        EXPECT_EQ(s.marks, c.marks) << c.arg;
    }
}

TEST(CommandLineSetOff, KeepsEverySetOffInOrderAndNeedsAValue) {
    std::string error;
    // An unrelated option sits between the two set-offs to show that they need not be adjacent to
    // be gathered into one list.
    const auto cl = CommandLine::Parse({"--set-off", "10:1:1", "--level", "3", "--set-off", "20:2:2:fw"}, error);
    ASSERT_TRUE(cl) << error;
    ASSERT_EQ(cl->setOffs.size(), 2u);
    EXPECT_EQ(cl->setOffs[0].frame, 10);
    EXPECT_EQ(cl->setOffs[1].marks, "fw");
    // As the last argument, the option has nothing after it to take as its value.
    EXPECT_FALSE(CommandLine::Parse({"--set-off"}, error));
}

// What a replay keeps of the options must bring the same game back, and a replay never plays
// into the player's own save.
TEST(CommandLineReplay, TheGameOptionsParseBackAndAReplayHasADataFolderOfItsOwn) {
    std::string error;
    auto run = CommandLine::Parse({"--headless", "--level", "12", "--autoplay", "--notch", "--colour-symbols", "--set-off", "30:8:5:l",
                                   "--data-dir", "/tmp/x", "--record", "r.replay", "--frames", "900"},
                                  error);
    ASSERT_TRUE(run) << error;
    auto back = CommandLine::Parse(run->GameOptions(), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->level, 12);
    EXPECT_TRUE(back->autoplay && back->notch && back->colourSymbols);
    ASSERT_EQ(back->setOffs.size(), 1u);
    EXPECT_EQ(back->setOffs[0].marks, "l");
    EXPECT_FALSE(back->headless) << "how it is shown is the replayer's choice";
    EXPECT_EQ(back->frames, 0) << "a replay lasts as long as its recording";

    auto dare = CommandLine::Parse({"--headless", "--dare", "--autoplay"}, error);
    ASSERT_TRUE(dare) << error;
    auto dareBack = CommandLine::Parse(dare->GameOptions(), error);
    ASSERT_TRUE(dareBack) << error;
    EXPECT_TRUE(dareBack->dare && dareBack->autoplay) << "a dare run replays as a dare run";

    auto replay = CommandLine::Parse({"--replay", "runs/a.replay"}, error);
    ASSERT_TRUE(replay) << error;
    // The folder is the replay's path with ".data" appended. It counts as not given, because
    // dataDirGiven reports only a folder named by the user.
    EXPECT_EQ(replay->dataDir, "runs/a.replay.data");
    EXPECT_FALSE(replay->dataDirGiven);

    // Each list fails for its own reason: recording and replaying together, a level count of zero,
    // a missing path, and a dare combined with a chosen level.
    for (const std::vector<std::string>& bad : {std::vector<std::string>{"--record", "a", "--replay", "b"}, {"--levels", "0"}, {"--replay"}, {"--dare", "--level", "3"}})
        EXPECT_FALSE(CommandLine::Parse(bad, error)) << bad[0];
}

}  // namespace
