#pragma once
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Component.h"

namespace eng {

// One animation playing, or waiting its turn, on a track. The pointer handed out
// stays valid until the entry ends (End has fired); do not keep it longer.
struct TrackEntry {
    std::string animation;
    bool loop = false;
    float trackTime = 0;  // seconds played so far (not wrapped for loops)
    float length = 0;     // seconds of one run through the animation
    // Each time the animation reaches its end: once, or at every loop.
    std::function<void(TrackEntry&)> Complete;
    // When the entry leaves its track (replaced, cleared, or followed by a queued one).
    std::function<void(TrackEntry&)> End;

private:
    friend class SkeletonAnimation;
    double time_ = 0;      // trackTime without float drift over long loops
    int completions_ = 0;  // ends reached so far
    double wait_ = 0;      // a first entry added with a delay: seconds before it starts
    double startsAt_ = 0;  // a queued entry: the previous entry's time at which this one takes over
};

// Named animations with lengths on tracks, and a skin, for a figure drawn by
// procedural effects: the figure's drawer follows `pose` (or reads the tracks)
// and moves its child nodes. Advances in Update by the scaled frame time.
// Callbacks run after the frame's advance, in the order things happened, and may
// call any of these operations again.
class SkeletonAnimation : public Component {
public:
    using Listener = std::function<void(TrackEntry&)>;

    // Declares an animation the figure has (again: changes its length).
    void Define(const std::string& name, float lengthSeconds);
    bool HasAnimation(const std::string& name) const;
    // Declares a skin the figure has.
    void DefineSkin(const std::string& name);

    // Replaces what the track plays (the old entry ends; queued ones are dropped).
    // Unknown name or negative track: a warning, nothing changes, null.
    TrackEntry* SetAnimation(int track, const std::string& name, bool loop);
    // Queues after the last entry of the track: it starts `delay` seconds after that
    // one ends (a looped one ends with the loop under way when it comes to its turn).
    // On an empty track it becomes current and starts after `delay`.
    TrackEntry* AddAnimation(int track, const std::string& name, bool loop, float delay = 0);
    void ClearTrack(int track);
    void ClearTracks();
    // Back to a fresh figure: tracks and the component-wide Complete dropped
    // without events; definitions, skin and timeScale stay.
    void Initialize();

    TrackEntry* GetCurrent(int track) const;
    // Name of the track's current animation, or "" when it is empty.
    std::string CurrentAnimation(int track) const;

    // "" is the default skin; an undeclared name is refused with a warning.
    bool SetSkin(const std::string& name);
    const std::string& skin() const { return skin_; }

    float timeScale = 1;
    // Fired, after the entry's own Complete, whenever any entry reaches its end.
    Listener Complete;
    // Every frame, for each track with an entry: the animation, its time within
    // one run (wrapped for loops, held at the end once finished) and its length.
    std::function<void(SkeletonAnimation&, const std::string& anim, float t, float length)> pose;
    // The figure's gentle looped animation (an idle breath), posed at the endless loops'
    // cadence (Tweens::loopCadence) rather than every frame; the others stay smooth.
    std::string steppedLoop;

    void Update() override;
    void OnDestroy() override;

private:
    using EntryPtr = std::shared_ptr<TrackEntry>;
    struct Track {
        EntryPtr current;
        std::deque<EntryPtr> queue;
    };
    enum class EventKind { Complete, End };
    struct Event {
        EntryPtr entry;
        EventKind kind;
    };

    EntryPtr MakeEntry(int track, const std::string& name, bool loop);
    void Advance(std::size_t track, double dt);
    void EndEntry(const EntryPtr& e);
    void Drain();

    std::map<std::string, float> animations_;
    std::set<std::string> skins_;
    std::string skin_;
    std::vector<Track> tracks_;
    std::deque<Event> events_;
    bool draining_ = false;
};

}  // namespace eng
