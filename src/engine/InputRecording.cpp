/*
 * Records input events and frame steps as they happen, writes them as line-based text, and reads
 * them back for playback. While recording, Input's observer adds events tagged with the number of
 * frames done so far, and FrameDone moves that number on, so it must be called after each frame.
 * Playback walks the same two lists with cursors that only go forward, so frames must be asked for
 * in rising order.
 */
#include "InputRecording.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace eng {

namespace {
constexpr const char* kMagic = "bubblegrove replay 1";

std::string Number(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));  // nine digits bring a float back exactly
    return buf;
}
}  // namespace

// Input's observer is static and would go on writing to a dead object. Only the recording that is
// current detaches it, so destroying another one, such as a copy, does not stop it.
InputRecording::~InputRecording() {
    if (recording_ == this) {
        recording_ = nullptr;
        Input::observer = nullptr;
    }
}

// One recording runs at a time: a later call on another object takes over the events.
void InputRecording::Record() {
    recording_ = this;
    Input::observer = &InputRecording::Observe;
}

void InputRecording::Observe(const InputEvent& e) {
    if (recording_) recording_->events_.push_back({recording_->endFrame, e});
}

void InputRecording::FrameDone(float dt) {
    // A step is stored only where it changes: steps of 0.02, 0.02 and 0.04 are kept as (0, 0.02)
    // and (2, 0.04).
    if (steps_.empty() || steps_.back().second != dt) steps_.emplace_back(endFrame, dt);
    ++endFrame;
}

// Also delivers events of earlier frames not yet played. The last step found stays in force, so
// with (0, 0.02) and (2, 0.04) frame 1 returns 0.02.
float InputRecording::Play(long long frame) {
    while (eventCursor_ < events_.size() && events_[eventCursor_].frame <= frame) Input::Deliver(events_[eventCursor_++].e);
    while (stepCursor_ < steps_.size() && steps_[stepCursor_].first <= frame) step_ = steps_[stepCursor_++].second;
    return step_;
}

std::string InputRecording::Text() const {
    std::ostringstream out;
    out << kMagic << "\nseed " << seed << "\nclock " << clockStart << "\n";
    for (const std::string& o : options) out << "option " << o << "\n";
    // The length goes first because the text may hold line breaks, or lines that look like other
    // entries.
    if (prefs) out << "prefs " << prefs->size() << "\n" << *prefs << "\n";
    for (const auto& [frame, dt] : steps_) out << "step " << frame << " " << Number(dt) << "\n";
    for (const Event& e : events_)
        out << "e " << e.frame << " " << static_cast<char>(e.e.kind) << " " << Number(e.e.pos.x) << " " << Number(e.e.pos.y) << "\n";
    out << "end " << endFrame << "\n";
    return out.str();
}

std::optional<InputRecording> InputRecording::FromText(const std::string& text, std::string& error) {
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line) || line != kMagic) {
        error = "not a replay file (the first line must read \"" + std::string(kMagic) + "\")";
        return std::nullopt;
    }
    InputRecording r;
    bool ended = false;
    // Starts at 2 because the first line has been read; it serves the error message.
    for (int number = 2; std::getline(in, line); ++number) {
        std::istringstream words(line);
        std::string word;
        words >> word;
        bool ok = true;
        if (word == "seed") {
            ok = static_cast<bool>(words >> r.seed);
        } else if (word == "clock") {
            ok = static_cast<bool>(words >> r.clockStart);
        } else if (word == "option") {
            // Takes everything after the seven characters of "option ", so spaces inside an option
            // survive.
            r.options.push_back(line.size() > 7 ? line.substr(7) : std::string());
        } else if (word == "prefs") {
            std::size_t size = 0;
            ok = static_cast<bool>(words >> size);
            std::string body(size, '\0');
            ok = ok && in.read(body.data(), static_cast<std::streamsize>(size)) && in.get() == '\n';
            // Counts the lines the body took: "a\nb" holds one break and fills two lines.
            number += static_cast<int>(std::count(body.begin(), body.end(), '\n')) + 1;
            if (ok) r.prefs = std::move(body);
        } else if (word == "step") {
            // Step frames must strictly rise, since a frame has one step; events may share a frame
            // but not go back.
            std::pair<long long, float> s;
            ok = static_cast<bool>(words >> s.first >> s.second) && s.second >= 0 &&
                 (r.steps_.empty() || s.first > r.steps_.back().first);
            if (ok) r.steps_.push_back(s);
        } else if (word == "e") {
            Event e;
            char kind = 0;
            ok = static_cast<bool>(words >> e.frame >> kind >> e.e.pos.x >> e.e.pos.y) &&
                 (kind == InputEvent::Move || kind == InputEvent::Down || kind == InputEvent::Up || kind == InputEvent::Back ||
                  kind == InputEvent::Wheel) &&
                 (r.events_.empty() || e.frame >= r.events_.back().frame);
            e.e.kind = static_cast<InputEvent::Kind>(kind);
            if (ok) r.events_.push_back(e);
        } else if (word == "end") {
            ok = static_cast<bool>(words >> r.endFrame) && r.endFrame >= 0;
            ended = ok;
        } else {
            // Blank lines pass; an unknown word is an error.
            ok = word.empty();
        }
        if (!ok) {
            error = "line " + std::to_string(number) + " is not understood: \"" + line.substr(0, 60) + "\"";
            return std::nullopt;
        }
    }
    if (!ended) {
        error = "the replay has no \"end\" line (it was cut short)";
        return std::nullopt;
    }
    return r;
}

bool InputRecording::Save(const std::string& path, std::string& error) const {
    // Written beside the target and then renamed, so a failed write leaves an existing file at the
    // path as it was. The inner block closes the stream before the rename.
    const std::string tmp = path + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out << Text();
        out.flush();
        if (!out) {
            error = "could not write " + tmp;
            return false;
        }
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        error = "could not move " + tmp + " to " + path;
        return false;
    }
    return true;
}

std::optional<InputRecording> InputRecording::Load(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "could not open " + path;
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    auto r = FromText(text.str(), error);
    if (!r) error = path + ": " + error;
    return r;
}

}  // namespace eng
