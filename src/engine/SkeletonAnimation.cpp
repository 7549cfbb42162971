/*
 * Plays named animations on numbered tracks by moving clocks only; drawing is left to the pose
 * function, which gets a name, a time and a length. Update first advances the tracks, queueing
 * Complete and End events as it goes, then Drain runs the listeners, and pose is called last, so
 * it sees whatever the listeners changed. SetAnimation and the Clear methods queue events the same
 * way and drain them before returning, unless a drain is already running. Entries are shared
 * between their track and the queued events, which keeps an entry alive until its last event has
 * been delivered.
 */
#include "SkeletonAnimation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Engine.h"
#include "Log.h"
#include "Tween.h"

namespace eng {

namespace {
constexpr double kInf = std::numeric_limits<double>::infinity();
// Frame times are floats: an end reached to within this counts as reached.
constexpr double kEpsilon = 1e-5;

// Track time of the entry's next end, or infinity when it will not end again.
double NextEnd(double length, bool loop, int completions) {
    // An animation without length ends once, at time 0, even when looped; otherwise Advance would
    // find ends at the same instant forever.
    if (length <= 0) return completions == 0 ? 0 : kInf;
    // Ends are counted, not accumulated: with length 2 and two ends reached, the next is at 3 * 2
    // = 6.
    if (loop) return (completions + 1) * length;
    return completions == 0 ? length : kInf;
}
}  // namespace

// A negative length becomes 0. Entries copy the length when made, so a redefinition leaves those
// already on a track as they are.
void SkeletonAnimation::Define(const std::string& name, float lengthSeconds) { animations_[name] = std::max(0.f, lengthSeconds); }

bool SkeletonAnimation::HasAnimation(const std::string& name) const { return animations_.count(name) > 0; }

void SkeletonAnimation::DefineSkin(const std::string& name) { skins_.insert(name); }

// Both checks come before the resize, so a refused call leaves the tracks untouched. The resize
// may move the Track objects, so callers take their Track reference only after this returns.
SkeletonAnimation::EntryPtr SkeletonAnimation::MakeEntry(int track, const std::string& name, bool loop) {
    auto it = animations_.find(name);
    const char* who = node() ? node()->name.c_str() : "";
    if (it == animations_.end()) {
        Log::Warn("\"", who, "\" has no animation \"", name, "\"");
        return nullptr;
    }
    if (track < 0) {
        Log::Warn("\"", who, "\": animation track ", track, " does not exist");
        return nullptr;
    }
    if (static_cast<std::size_t>(track) >= tracks_.size()) tracks_.resize(track + 1);
    auto e = std::make_shared<TrackEntry>();
    e->animation = name;
    e->loop = loop;
    e->length = it->second;
    return e;
}

TrackEntry* SkeletonAnimation::SetAnimation(int track, const std::string& name, bool loop) {
    EntryPtr e = MakeEntry(track, name, loop);
    if (!e) return nullptr;
    Track& t = tracks_[track];
    // Queued entries never became current, so they go without an End event.
    t.queue.clear();
    if (t.current) EndEntry(t.current);
    t.current = e;
    Drain();
    return e.get();
}

TrackEntry* SkeletonAnimation::AddAnimation(int track, const std::string& name, bool loop, float delay) {
    EntryPtr e = MakeEntry(track, name, loop);
    if (!e) return nullptr;
    delay = std::max(0.f, delay);
    Track& t = tracks_[track];
    if (!t.current) {
        e->wait_ = delay;
        t.current = e;
        return e.get();
    }
    // startsAt_ is measured on the clock of the entry just ahead. Behind a loop of length 2 with
    // one end reached, the next end is 4, so a delay of 0.5 gives 4.5.
    const TrackEntry& last = t.queue.empty() ? *t.current : *t.queue.back();
    double end = NextEnd(last.length, last.loop, last.completions_);
    // A finished once animation holding its last pose ends now.
    e->startsAt_ = (end == kInf ? last.time_ : end) + delay;
    t.queue.push_back(e);
    return e.get();
}

void SkeletonAnimation::ClearTrack(int track) {
    if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size()) return;
    Track& t = tracks_[track];
    t.queue.clear();
    // The entry is moved out, so an End listener already finds the track empty and may start
    // something new on it.
    if (EntryPtr cur = std::move(t.current)) EndEntry(cur);
    Drain();
}

void SkeletonAnimation::ClearTracks() {
    for (std::size_t i = 0; i < tracks_.size(); ++i) {
        Track& t = tracks_[i];
        t.queue.clear();
        if (EntryPtr cur = std::move(t.current)) EndEntry(cur);
    }
    // Listeners run only once every track is empty, so an animation started by one of them is not
    // cleared by the loop above.
    Drain();
}

void SkeletonAnimation::Initialize() {
    tracks_.clear();
    // Dropping the pending events also stops a drain in progress, when a listener is what called
    // this.
    events_.clear();
    Complete = nullptr;
}

TrackEntry* SkeletonAnimation::GetCurrent(int track) const {
    if (track < 0 || static_cast<std::size_t>(track) >= tracks_.size()) return nullptr;
    return tracks_[track].current.get();
}

std::string SkeletonAnimation::CurrentAnimation(int track) const {
    TrackEntry* e = GetCurrent(track);
    return e ? e->animation : std::string();
}

bool SkeletonAnimation::SetSkin(const std::string& name) {
    if (!name.empty() && !skins_.count(name)) {
        Log::Warn("\"", node() ? node()->name : std::string(), "\" has no skin \"", name, "\"");
        return false;
    }
    skin_ = name;
    return true;
}

void SkeletonAnimation::Update() {
    // A negative timeScale counts as 0: the tracks stand still and never run backwards.
    double dt = static_cast<double>(Time::deltaTime) * std::max(0.f, timeScale);
    for (std::size_t i = 0; i < tracks_.size(); ++i) Advance(i, dt);
    Drain();
    if (!pose) return;
    // By index and by value: the drawer may change the tracks.
    for (std::size_t i = 0; i < tracks_.size(); ++i) {
        EntryPtr e = tracks_[i].current;
        if (!e) continue;
        double t = e->time_;
        // Taking off the time since the last cadence step holds the pose between steps: at 5.03
        // with a phase of 0.03 it is drawn as at 5.0. Only the drawn time changes, not the entry's
        // clock.
        if (e->loop && !steppedLoop.empty() && e->animation == steppedLoop) t = std::max(0.0, t - Tweens::CadencePhase(Tweens::loopCadence));
        if (e->length > 0) t = e->loop ? std::fmod(t, e->length) : std::min(t, static_cast<double>(e->length));
        auto drawer = pose;
        drawer(*this, e->animation, static_cast<float>(t), e->length);
    }
}

void SkeletonAnimation::Advance(std::size_t track, double dt) {
    Track& t = tracks_[track];
    EntryPtr e = t.current;
    if (!e) return;
    if (e->wait_ > 0) {
        // A wait that runs out mid-frame passes on the rest: wait 0.5 and dt 0.7 leave 0.2 to
        // play.
        double used = std::min(e->wait_, dt);
        e->wait_ -= used;
        dt -= used;
        if (e->wait_ > kEpsilon) return;
        e->wait_ = 0;
    }
    double target = e->time_ + dt;
    // Ends and hand-overs in time order; a hand-over carries the time left over.
    for (;;) {
        double end = NextEnd(e->length, e->loop, e->completions_);
        double next = t.queue.empty() ? kInf : t.queue.front()->startsAt_;
        if (std::min(end, next) > target + kEpsilon) break;
        // On a tie the end goes first, so Complete precedes End. With length 1, a follower at 1
        // and a target of 1.2, the entry completes at 1, hands over at 1, and the follower starts
        // with 0.2 already played.
        if (end <= next) {
            e->time_ = end;
            ++e->completions_;
            events_.push_back({e, EventKind::Complete});
            continue;
        }
        double left = std::max(0.0, target - next);
        e->time_ = next;
        e->trackTime = static_cast<float>(next);
        EndEntry(e);
        e = t.queue.front();
        t.queue.pop_front();
        t.current = e;
        target = left;
    }
    // The tolerance may have put time_ slightly past target; max keeps the clock from stepping
    // back.
    e->time_ = std::max(e->time_, target);
    e->trackTime = static_cast<float>(e->time_);
}

void SkeletonAnimation::EndEntry(const EntryPtr& e) { events_.push_back({e, EventKind::End}); }

void SkeletonAnimation::Drain() {
    if (draining_) return;  // the outer drain reaches events queued by a callback
    draining_ = true;
    // Callbacks may queue more events or clear the queue; each listener is copied
    // first so that it may replace or drop itself while it runs.
    while (!events_.empty()) {
        Event ev = std::move(events_.front());
        events_.pop_front();
        TrackEntry& e = *ev.entry;
        if (ev.kind == EventKind::End) {
            auto fn = e.End;
            if (fn) fn(e);
            continue;
        }
        auto own = e.Complete;
        if (own) own(e);
        auto all = Complete;
        if (all) all(e);
    }
    draining_ = false;
}

void SkeletonAnimation::OnDestroy() { Initialize(); }

}  // namespace eng
