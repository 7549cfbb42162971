/*
 * Checks that recorded input, written as text and read back, gives a game the same input and frame
 * steps again, and that damaged text is refused. RecordRun plays a short scripted run and yields
 * both the recording and a log of what was visible on each frame; one test replays against that
 * log, the other damages the text. Input and its observer are global, so each test has to detach
 * the recorder when it is done.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/InputRecording.h"

namespace {

// What the game sees of the input before one frame.
struct Seen {
    bool down, held, up, back;
    float x, y;
    // Coordinates are compared exactly, so the text form must bring floats back without loss.
    bool operator==(const Seen&) const = default;
};

Seen Look() {
    const eng::Vec3 p = eng::Input::mousePosition();
    return {eng::Input::GetMouseButtonDown(0), eng::Input::GetMouseButton(0), eng::Input::GetMouseButtonUp(0), eng::Input::BackKeyDown(), p.x, p.y};
}

// Five frames of a run: a drag released on frame 2, the back key on frame 4, and the step
// changing on frame 3 (a window's frames are not all alike).
eng::InputRecording RecordRun(std::vector<Seen>& seen) {
    eng::Input::Reset();
    eng::InputRecording r;
    r.seed = 42;
    r.clockStart = 1'800'000'000;
    r.options = {"--level", "12", "--autoplay"};
    // Spaces, quotes and line breaks, the last one included, would be lost if this were read back
    // by words or lines.
    r.prefs = "{\n  \"int\": {\"a b\": 1}\n}\n";
    r.Record();
    const float steps[] = {1.f / 60, 1.f / 60, 1.f / 60, 0.021f, 0.021f};
    // Each frame goes in this order: events, the look at them, BeginFrame to move the input on,
    // then FrameDone with the step. Frame 3 has no event, so playback must also reproduce a quiet
    // frame.
    for (int frame = 0; frame < 5; ++frame) {
        if (frame == 0) eng::Input::PointerDown({100.25f, 200.5f});
        if (frame == 1) eng::Input::PointerMove({120.125f, 260.75f});
        // 130/3 has no finite decimal or binary form, which tests the precision of the written
        // number; the other coordinates are exact in binary.
        if (frame == 2) eng::Input::PointerUp({130.f / 3, 270.f});
        if (frame == 4) eng::Input::BackKey();
        seen.push_back(Look());
        eng::Input::BeginFrame();
        r.FrameDone(steps[frame]);
    }
    return r;
}

TEST(InputRecording, AReadBackRecordingDeliversTheSameInputAndStepsFrameForFrame) {
    std::vector<Seen> live;
    const eng::InputRecording recorded = RecordRun(live);
    // Detaches the recorder, so that the input delivered during playback does not reach it.
    eng::Input::observer = nullptr;
    std::string error;
    auto back = eng::InputRecording::FromText(recorded.Text(), error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->seed, 42u);
    EXPECT_EQ(back->clockStart, 1'800'000'000);
    EXPECT_EQ(back->options, recorded.options);
    EXPECT_EQ(back->prefs, recorded.prefs) << "the saved state comes back byte for byte";
    // The number of frames done, one past the last frame index, 4.
    EXPECT_EQ(back->endFrame, 5);
    EXPECT_EQ(back->Text(), recorded.Text());

    eng::Input::Reset();
    // Silences live input while Play can still deliver its own events.
    eng::Input::driversMuted = true;
    std::vector<float> steps;
    for (int frame = 0; frame < 5; ++frame) {
        // Delivers the events of this frame and returns its step, so it has to come before the
        // look.
        steps.push_back(back->Play(frame));
        eng::Input::PointerDown({1, 1});  // a driver's event is not the recording's
        EXPECT_EQ(Look(), live[static_cast<std::size_t>(frame)]) << "frame " << frame;
        eng::Input::BeginFrame();
    }
    // The flag is global and would mute input in later tests.
    eng::Input::driversMuted = false;
    EXPECT_EQ(steps, (std::vector<float>{1.f / 60, 1.f / 60, 1.f / 60, 0.021f, 0.021f}));
}

TEST(InputRecording, ABrokenOrCutFileIsRefusedWithItsLine) {
    std::vector<Seen> live;
    const std::string good = RecordRun(live).Text();
    eng::Input::observer = nullptr;
    struct Case {
        const char* what;
        std::string text;
        const char* says;
    };
    // The last "end " marks the closing line: cutting there loses it, inserting there puts a line
    // after the event of frame 4, so one for frame 1 runs backwards. The last case announces 999
    // bytes of prefs where far fewer follow.
    const std::vector<Case> cases = {
        {"not a replay", "hello\n", "not a replay file"},
        {"cut short", good.substr(0, good.rfind("end ")), "no \"end\" line"},
        {"unknown event", std::string(good).insert(good.rfind("end "), "e 3 x 1 2\n"), "is not understood"},
        {"frames out of order", std::string(good).insert(good.rfind("end "), "e 1 d 1 2\n"), "is not understood"},
        {"prefs longer than the file", "bubblegrove replay 1\nprefs 999\n{}\nend 1\n", "is not understood"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(eng::InputRecording::FromText(c.text, error)) << c.what;
        // Looks for a part of the message, which leaves room for details such as a position.
        EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << error;
    }
}

}  // namespace
