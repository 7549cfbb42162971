#pragma once
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Input.h"

namespace eng {

// A run as the platform delivered it, to play back frame for frame: the seed, the clock
// at the start, the options, the saved state at the start, every input event with the
// frame it came before, and the frames' time steps. Kept as a small text file.
class InputRecording {
public:
    unsigned seed = 0;
    long long clockStart = 0;          // Unix seconds when the run began
    std::vector<std::string> options;  // what the run was asked to do, as command-line words
    std::optional<std::string> prefs;  // the preference file's text at the start; none: no file
    long long endFrame = 0;            // frames the run lasted

    // Keeps every event delivered from now on, tagged with the frame it comes before.
    void Record();
    // Call after each frame of a recorded run, with the step the frame ran.
    void FrameDone(float dt);

    // Playback: delivers the events recorded before `frame` and returns that frame's step.
    float Play(long long frame);

    std::string Text() const;
    static std::optional<InputRecording> FromText(const std::string& text, std::string& error);
    bool Save(const std::string& path, std::string& error) const;
    static std::optional<InputRecording> Load(const std::string& path, std::string& error);

    ~InputRecording();

private:
    static void Observe(const InputEvent& e);
    struct Event {
        long long frame = 0;
        InputEvent e;
    };
    std::vector<Event> events_;
    std::vector<std::pair<long long, float>> steps_;  // (first frame, step) where the step changed
    std::size_t eventCursor_ = 0, stepCursor_ = 0;
    float step_ = 0;
    static inline InputRecording* recording_ = nullptr;
};

}  // namespace eng
