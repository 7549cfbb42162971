/*
 * Animates values over time: tweens change one value, sequences place tweens and callbacks on a
 * timeline. TweenWorld owns the top-level tweens and advances them once per frame; Advance moves a
 * tween's clock through Seek, which captures the start value when the tween first gets past its
 * delay, turns the time into a loop number and an eased fraction, and hands both to Render. A
 * sequence takes ownership of its members and drives them with Seek from its own Render. Callbacks
 * may end tweens at almost any point, so ending only clears active_, the code checks Alive after
 * running them, and the per-frame update frees ended tweens after its walk.
 */
#include "Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

#include "Engine.h"
#include "EngineHooks.h"
#include "Log.h"
#include "Node.h"
#include "Render.h"
#include "UIControls.h"

namespace eng {

namespace {

// Same tolerance as the routine waits, so both end on the same frame.
constexpr double kEps = 1e-5;
// Must not be zero: the shifts and xors in Noise would then give zero forever.
constexpr std::uint32_t kNoiseSeed = 0x9e3779b9u;

// Arithmetic the value tweens need, for every value kind they animate.
float Add(float a, float b) { return a + b; }
Vec3 Add(Vec3 a, Vec3 b) { return a + b; }
// The parts are not clamped, since these also work on differences, which may be negative.
Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
float Sub(float a, float b) { return a - b; }
Vec3 Sub(Vec3 a, Vec3 b) { return a - b; }
Color Sub(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
float Scale(float a, float k) { return a * k; }
Vec3 Scale(Vec3 a, float k) { return a * k; }
Color Scale(Color a, float k) { return {a.r * k, a.g * k, a.b * k, a.a * k}; }

// Exact at both ends, whatever rounding the difference brings.
template <class T>
T Mix(T a, T b, double t) {
    if (t == 0) return a;
    if (t == 1) return b;
    return Add(a, Scale(Sub(b, a), static_cast<float>(t)));
}

// The getter and setter pair that hides from a tween what it animates, be it a node property, one
// axis of it or a caller's own variable.
template <class T>
struct Access {
    std::function<T()> get;
    std::function<void(T)> set;
};

// Reads and writes one property of `o` for as long as it lives.
template <class T, class O, class Get, class Set>
Access<T> Prop(O* o, Get get, Set set) {
    // A weak reference: after the object is destroyed, reads give a default value and writes do
    // nothing, so a late Render does no harm.
    Ref<O> r(o);
    return {[r, get]() -> T {
                O* p = r.get();
                return p ? get(*p) : T{};
            },
            [r, set](T v) {
                if (O* p = r.get()) set(*p, v);
            }};
}

// Goes from the value found at the start to a given end, for floats, vectors and colours. With
// angles set, an absolute end is reached by the shorter turn on each axis.
template <class T>
class ValueTween final : public Tween {
public:
    ValueTween(Access<T> access, T end, float duration, bool angles = false)
        : access_(std::move(access)), endArg_(end), angles_(angles) {
        duration_ = std::max(0.f, duration);
    }

protected:
    // Runs when the delay is over, not at creation, so the tween starts from wherever the value is
    // by then.
    void Capture() override {
        start_ = access_.get();
        end_ = relative() ? Add(start_, endArg_) : endArg_;
        // From 350 to 10 the difference of -340 becomes 20, so end_ is 370 and the value climbs
        // through 360. A relative turn is left alone, so adding 720 really makes two turns.
        if constexpr (std::is_same_v<T, Vec3>) {
            // Each axis takes the short way round, as a turn of 350 degrees to 10 should.
            if (angles_ && !relative())
                end_ = {start_.x + std::remainder(end_.x - start_.x, 360.f), start_.y + std::remainder(end_.y - start_.y, 360.f),
                        start_.z + std::remainder(end_.z - start_.z, 360.f)};
        }
        change_ = Sub(end_, start_);
    }
    void Render(double t, int loop) override {
        // Each incremental loop starts where the one before ended: from 0 with a change of 5, loop
        // 2 runs from 10 to 15.
        if (Incremental() && loop > 0) {
            T from = Add(start_, Scale(change_, static_cast<float>(loop)));
            access_.set(Mix(from, Add(from, change_), t));
        } else {
            // A turn the short way lands on the angle asked for, not on one a turn away.
            access_.set(t == 1 && angles_ && !relative() ? endArg_ : Mix(start_, end_, t));
        }
    }

private:
    Access<T> access_;
    // endArg_ is the end as the caller gave it; the other three are worked out from it by Capture.
    T endArg_, start_{}, end_{}, change_{};
    bool angles_;
};

// Swings the value along punch and back to its start, vibrato full waves in all, while the swing
// fades evenly.
class PunchTween final : public Tween {
public:
    PunchTween(Access<Vec3> access, Vec3 punch, float duration, int vibrato, float elasticity)
        : access_(std::move(access)), punch_(punch), vibrato_(std::max(1, vibrato)), elasticity_(Clamp01(elasticity)) {
        duration_ = std::max(0.f, duration);
    }

protected:
    void Capture() override { start_ = access_.get(); }
    void Render(double t, int) override {
        float x = static_cast<float>(t);
        float wave = std::sin(2 * kPi * vibrato_ * x);
        // Only the backward half of a wave is scaled, so elasticity 0 never passes behind the
        // start and 1 swings equally both ways. With one wave, x = 0.25 gives 1 * 0.75 of the
        // punch, and x = 0.75 gives -0.25 of it times elasticity.
        if (wave < 0) wave *= elasticity_;
        // The swing decays to exactly nothing at x = 1.
        access_.set(start_ + punch_ * (wave * (1 - x)));
    }

private:
    Access<Vec3> access_;
    Vec3 punch_, start_;
    int vibrato_;
    float elasticity_;
};

// Moves the value through random offsets around its start. The offsets are drawn once, in the
// constructor, so each loop and any run backwards passes through the same ones.
class ShakeTween final : public Tween {
public:
    ShakeTween(Access<Vec3> access, Vec3 strength, float duration, int vibrato, const std::function<float()>& noise)
        : access_(std::move(access)) {
        duration_ = std::max(0.f, duration);
        // Vibrato counts steps per second: 10 over 0.5 seconds gives 5 steps, so 6 offsets, of
        // which the first and last are zero. The minimum of 2 leaves at least one real offset
        // between them.
        int steps = std::max(2, static_cast<int>(std::lround(std::max(1, vibrato) * duration_)));
        offsets_.reserve(steps + 1);
        offsets_.push_back({});
        float angle = noise() * kPi;
        for (int k = 1; k < steps; ++k) {
            // Somewhere in the half turn opposite the last, so it reads as a shake, not a drift.
            angle += kPi + noise() * kPi / 2;
            // With 5 steps the offsets shrink to 0.8, 0.6, 0.4 and 0.2 of the strength, leading
            // into the final zero.
            float fade = 1 - static_cast<float>(k) / steps;
            offsets_.push_back(Vec3{std::cos(angle) * strength.x, std::sin(angle) * strength.y, noise() * strength.z} * fade);
        }
        offsets_.push_back({});
    }

protected:
    void Capture() override { start_ = access_.get(); }
    void Render(double t, int) override {
        // Both ends write the captured start itself, so the value comes back without rounding
        // error.
        if (t <= 0 || t >= 1) {
            access_.set(start_);
            return;
        }
        int last = static_cast<int>(offsets_.size()) - 1;
        float x = static_cast<float>(t) * last;
        // A t just below 1 can round to 1 as a float, making x equal to last; the cap keeps k + 1
        // inside the list.
        int k = std::min(static_cast<int>(x), last - 1);
        access_.set(start_ + Vec3::Lerp(offsets_[k], offsets_[k + 1], x - k));
    }

private:
    Access<Vec3> access_;
    std::vector<Vec3> offsets_;
    Vec3 start_;
};

// A curve from p1 at u = 0 to p2 at u = 1; p0 and p3 only shape the direction in which it leaves
// and arrives.
Vec3 CatmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float u) {
    float u2 = u * u, u3 = u2 * u;
    return (p1 * 2 + (p2 - p0) * u + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * u2 + (p1 * 3 - p0 - p2 * 3 + p3) * u3) * 0.5f;
}

// Follows a line of samples laid through the waypoints. Position is looked up by distance
// travelled, so with a linear ease the speed is even however unevenly the waypoints are spaced.
class PathTween final : public Tween {
public:
    PathTween(Access<Vec3> access, std::vector<Vec3> waypoints, float duration, PathType type, PathMode mode, int resolution)
        : access_(std::move(access)), waypoints_(std::move(waypoints)), type_(type), mode_(mode), resolution_(std::max(1, resolution)) {
        duration_ = std::max(0.f, duration);
    }

protected:
    void Capture() override {
        Vec3 start = access_.get();
        std::vector<Vec3> pts;
        pts.reserve(waypoints_.size() + 1);
        pts.push_back(start);
        for (Vec3 w : waypoints_) {
            // Relative waypoints are offsets from the start, not from each other. The planar step
            // must come second, or the start's z would be added on top of itself.
            if (relative()) w += start;
            if (mode_ == PathMode::Planar) w.z = start.z;
            pts.push_back(w);
        }
        samples_.assign(1, start);
        int n = static_cast<int>(pts.size());
        for (int i = 0; i + 1 < n; ++i) {
            if (type_ == PathType::CatmullRom) {
                // Mirrored end points stand in for the missing neighbours.
                Vec3 p0 = i > 0 ? pts[i - 1] : pts[0] * 2 - pts[1];
                Vec3 p3 = i + 2 < n ? pts[i + 2] : pts[i + 1] * 2 - pts[i];
                // Stops short of resolution_, since the segment's end is added below. Three curved
                // waypoints at resolution 10 give 1 + 3 * 10 = 31 samples.
                for (int j = 1; j < resolution_; ++j)
                    samples_.push_back(CatmullRom(p0, pts[i], pts[i + 1], p3, static_cast<float>(j) / resolution_));
            }
            samples_.push_back(pts[i + 1]);  // every waypoint is a sample, exactly
        }
        lengths_.assign(1, 0.f);
        for (std::size_t k = 1; k < samples_.size(); ++k)
            lengths_.push_back(lengths_.back() + Vec3::Distance(samples_[k - 1], samples_[k]));
    }
    void Render(double t, int loop) override {
        // The last sample serves for t at or past 1 and for a path of no length, such as one
        // without waypoints.
        Vec3 at = samples_.back();
        float total = lengths_.back();
        if (t <= 0) {
            at = samples_.front();
        } else if (t < 1 && total > 0) {
            float d = static_cast<float>(t) * total;
            // Finds the first sample beyond d. As lengths_ starts with 0, k is at least 1 and k -
            // 1 is valid; the cap covers a d that rounds up to the total. With lengths 0, 3, 4 and
            // t = 0.5, d is 2, so k is 1 and the point lies two thirds along the first segment.
            auto it = std::upper_bound(lengths_.begin(), lengths_.end(), d);
            std::size_t k = std::min<std::size_t>(it - lengths_.begin(), samples_.size() - 1);
            float seg = lengths_[k] - lengths_[k - 1];
            at = seg > 0 ? Vec3::Lerp(samples_[k - 1], samples_[k], (d - lengths_[k - 1]) / seg) : samples_[k];
        }
        // Each finished incremental loop moves the whole path on by the distance from its start to
        // its end.
        if (Incremental() && loop > 0) at += (samples_.back() - samples_.front()) * static_cast<float>(loop);
        access_.set(at);
    }

private:
    Access<Vec3> access_;
    std::vector<Vec3> waypoints_;
    PathType type_;
    PathMode mode_;
    int resolution_;
    std::vector<Vec3> samples_;
    std::vector<float> lengths_;  // path length up to each sample
};

// A tween with nothing to animate: only its timing and callbacks.
class Timer final : public Tween {
protected:
    void Render(double, int) override {}
};

}  // namespace

// ---------------------------------------------------------------- the module's tweens

struct TweenWorld {
    std::vector<std::unique_ptr<Tween>> tweens;  // top-level only; sequences own their members
    // True while Update walks the list; Reset must not free tweens then, since one of them may be
    // running the callback that asked for it.
    bool updating = false;
    std::uint32_t noise = kNoiseSeed;

    static TweenWorld& Get() {
        static TweenWorld w;
        return w;
    }

    template <class T, class... A>
    T* Spawn(A&&... args) {
        std::unique_ptr<T> owned(new T(std::forward<A>(args)...));
        T* raw = owned.get();
        // Update skips a tween in the frame that made it, so it is not charged for time that
        // passed before it existed.
        static_cast<Tween*>(raw)->createdFrame_ = Time::frameCount;
        tweens.push_back(std::move(owned));
        return raw;
    }

    template <class T, class... A>
    Tween* SpawnOn(const Object* target, A&&... args) {
        Tween* t = Spawn<T>(std::forward<A>(args)...);
        // Bind, unlike SetTarget, counts a null target as lost, so a tween made on nothing ends at
        // the next update.
        t->Bind(target);
        return t;
    }

    // Takes a top-level tween out for a sequence. The slot is left empty rather than
    // erased, so a walk over the list in progress keeps its place.
    std::unique_ptr<Tween> Adopt(Tween* t) {
        // The search starts at the newest, so a tween just made is found at once. Null means the
        // tween is not in the top-level list, because it was freed or already belongs to a
        // sequence.
        for (std::size_t i = tweens.size(); i-- > 0;)
            if (tweens[i].get() == t) return std::move(tweens[i]);
        return nullptr;
    }

    // Deterministic jitter in [-1, 1] for shakes, apart from the game's random stream.
    float Noise() {
        noise ^= noise << 13;
        noise ^= noise >> 17;
        noise ^= noise << 5;
        return static_cast<float>(noise) / 4294967296.f * 2 - 1;  // 2^32, as the largest uint32 rounds to in a float
    }

    // Walks the tweens that exist now; callbacks may add more or end any.
    template <class F>
    int ForEachActive(F f) {
        int n = 0;
        // The count is fixed beforehand, so a tween started by a callback of KillAll survives that
        // KillAll.
        std::size_t count = tweens.size();
        for (std::size_t i = 0; i < count; ++i) {
            Tween* t = tweens[i].get();
            if (t && t->active_ && f(t)) ++n;
        }
        return n;
    }

    void Update() {
        updating = true;
        // The size is read afresh and slots are reached by index, because a callback that starts a
        // tween may make the vector move its storage.
        for (std::size_t i = 0; i < tweens.size(); ++i) {
            Tween* t = tweens[i].get();
            if (!t || !t->active_) continue;
            // Checked before the pause, so even a paused tween ends with its target. No callback
            // runs, as it could well use the object that is gone.
            if (t->TargetLost()) {
                t->End(false);
                continue;
            }
            if (!t->playing_ || t->createdFrame_ == Time::frameCount) continue;
            t->Advance(t->unscaled_ ? Time::unscaledDeltaTime : Time::deltaTime);
        }
        updating = false;
        // The one place ended tweens are erased during play. Doing it after the walk lets a tween
        // end itself in a callback and still return into its own code.
        std::erase_if(tweens, [](const std::unique_ptr<Tween>& t) { return !t || !t->active_; });
    }

    void Reset() {
        noise = kNoiseSeed;
        // Outside an update everything is freed now; during one, tweens are only marked and the
        // erase at the end of Update frees them. OnKill is not run either way.
        if (!updating) {
            tweens.clear();
            return;
        }
        for (auto& t : tweens)
            if (t) t->active_ = false;
    }
};

// ---------------------------------------------------------------- Tween

Tween::Tween() = default;
Tween::~Tween() = default;

Tween* Tween::SetEase(Ease ease) {
    ease_ = ease;
    return this;
}
Tween* Tween::SetDelay(float seconds) {
    delay_ = std::max(0.f, seconds);
    return this;
}
Tween* Tween::SetLoops(int loops, LoopType type) {
    // Any negative count means endless, and 0 is taken as one pass.
    loops_ = loops < 0 ? -1 : std::max(1, loops);
    loopType_ = type;
    return this;
}
Tween* Tween::SetUpdate(bool unscaledTime) {
    unscaled_ = unscaledTime;
    return this;
}
Tween* Tween::SetTarget(const Object* target) {
    target_ = Ref<const Object>(target);
    // Passing null here unties the tween from any target, so it no longer ends with one.
    hasTarget_ = target != nullptr;
    return this;
}
Tween* Tween::SetId(std::string id) {
    id_ = std::move(id);
    return this;
}
Tween* Tween::SetRelative(bool relative) {
    // Capture works out the end from this flag, so it has to be set before the tween starts.
    relative_ = relative;
    return this;
}
Tween* Tween::OnStart(Callback f) {
    onStart_ = std::move(f);
    return this;
}
Tween* Tween::OnUpdate(Callback f) {
    onUpdate_ = std::move(f);
    return this;
}
Tween* Tween::OnComplete(Callback f) {
    onComplete_ = std::move(f);
    return this;
}
Tween* Tween::OnKill(Callback f) {
    onKill_ = std::move(f);
    return this;
}

Tween* Tween::SetCadence(float seconds) {
    // A cadence set here is never negative, so it takes precedence over Tweens::loopCadence; 0
    // shows this tween on every frame.
    cadence_ = std::max(0.f, seconds);
    return this;
}

void Tween::Bind(const Object* target) {
    target_ = Ref<const Object>(target);
    hasTarget_ = true;  // even when null: a tween on nothing dies at once
}

bool Tween::TargetLost() const { return hasTarget_ && !target_; }
bool Tween::Animates(const Object* target) const { return hasTarget_ && target && target_.get() == target; }

double Tween::PlayLength() const {
    // A zero duration has zero length even when endless. Seek then counts it as done at once and
    // never divides by the duration.
    if (duration_ <= 0) return 0;
    return loops_ < 0 ? std::numeric_limits<double>::infinity() : duration_ * loops_;
}
// The delay counts once, not per loop: delay 1, duration 0.5 and 3 loops span 2.5 seconds.
double Tween::FullSpan() const { return delay_ + PlayLength(); }

// A member of a sequence is alive only while every sequence around it is, so one check after a
// callback covers a kill at any level.
bool Tween::Alive() const { return active_ && (!parent_ || parent_->Alive()); }

Tween* Tween::Root() {
    Tween* r = this;
    while (r->parent_) r = r->parent_;
    return r;
}

float Tween::Duration(bool includeLoops) const { return static_cast<float>(includeLoops ? PlayLength() : duration_); }

float Tween::Elapsed(bool includeLoops) const {
    double pos = std::clamp(time_ - delay_, 0.0, PlayLength());
    // A completed tween reports its full duration, since the remainder of 6 seconds by a duration
    // of 2 would read as 0.
    if (!includeLoops && duration_ > 0) pos = completed_ ? duration_ : std::fmod(pos, duration_);
    return static_cast<float>(pos);
}

void Tween::End(bool runOnKill) {
    if (!active_) return;
    // Cleared before OnKill runs, so a Kill from inside that callback returns at once instead of
    // calling it again.
    active_ = false;
    if (runOnKill && onKill_) onKill_();
}

void Tween::Kill(bool complete) {
    // A member of a sequence cannot jump to its end by itself; it just ends, and its sequence
    // passes over it from then on.
    if (complete && !parent_)
        Complete();
    else
        End(true);
}

void Tween::Complete() {
    if (!active_ || parent_ || completing_) return;  // a callback of this very jump may ask again
    completing_ = true;
    if (TargetLost()) {
        End(false);
        return;
    }
    // An endless tween is given an end at the close of the loop under way: after 5 seconds of
    // 2-second loops it gets 2 + 1 = 3 loops and jumps to 6.
    if (loops_ < 0) loops_ = duration_ > 0 ? static_cast<int>(std::max(0.0, time_ - delay_) / duration_) + 1 : 1;
    // The jump goes through Seek, so a tween still waiting captures its start and runs OnStart
    // here, then OnUpdate and OnComplete.
    Seek(FullSpan());
    End(true);
}

// Only Update looks at playing_. A sequence seeks its members regardless, so pausing one of them
// does not hold it back.
void Tween::Pause() { playing_ = false; }
void Tween::Play() { playing_ = true; }

void Tween::Restart() {
    if (!active_ || parent_) return;
    time_ = 0;
    // Clearing this lets a tween restart itself from its OnComplete: Advance then finds it not
    // completed and leaves it alive. The delay is waited out again.
    completed_ = false;
    if (started_) Rewind();
    playing_ = true;
}

double Tweens::loopCadence = 0;

// Numbers the steps on the shared game clock rather than on each tween's own, so loops of one
// cadence change in the same frames. The tolerance makes 0.3 / 0.1, which comes out just under 3,
// count as step 3.
std::int64_t Tweens::CadenceStep(double cadence, bool unscaled) {
    const double clock = unscaled ? Time::unscaledTime : Time::time;
    return cadence > 0 ? static_cast<std::int64_t>(std::floor(clock / cadence + kEps)) : 0;
}

double Tweens::CadencePhase(double cadence, bool unscaled) {
    const double clock = unscaled ? Time::unscaledTime : Time::time;
    // Time since the current step began: at 0.37 with a cadence of 0.1 it is 0.07. The tolerance
    // can name a step a hair early, and max turns that small negative into 0.
    return cadence > 0 ? std::max(0.0, clock - static_cast<double>(CadenceStep(cadence, unscaled)) * cadence) : 0;
}

void Tween::Advance(double dt) {
    const double next = time_ + dt;
    const double cadence = cadence_ >= 0 ? cadence_ : Tweens::loopCadence;
    // Only endless loops past their delay are stepped; anything finite is shown every frame and so
    // ends on time.
    if (loops_ < 0 && cadence > 0 && next + kEps >= delay_) {
        // The clock runs on exactly; only what is shown waits for the next step.
        const std::int64_t step = Tweens::CadenceStep(cadence, unscaled_);
        // Still in the step already shown: the clock moves, but nothing is rendered and OnUpdate
        // does not run.
        if (started_ && step == shownStep_) {
            time_ = next;
            return;
        }
        shownStep_ = step;
        // Shows the moment the step began: a next of 1.27 with a phase of 0.07 is drawn as 1.2,
        // though never earlier than the end of the delay.
        const double shown = std::max(delay_, next - Tweens::CadencePhase(cadence, unscaled_));
        Seek(shown);
        if (active_ && time_ == shown) time_ = next;  // unless a callback moved the clock itself
    } else {
        Seek(next);
    }
    // OnComplete has already run inside Seek, so OnKill follows it.
    if (active_ && completed_) End(true);
}

void Tween::Seek(double time) {
    time_ = time;
    // A sequence running backwards can bring a member back into its delay, where its effect has to
    // be undone.
    if (time + kEps < delay_) {
        if (started_) Rewind();
        completed_ = false;
        return;
    }
    if (!started_) {
        started_ = true;
        // Before OnStart, so a change that callback makes to the animated value does not alter the
        // start.
        Capture();
        if (onStart_) {
            onStart_();
            if (!Alive()) return;
        }
    }
    double pos = std::max(0.0, time - delay_);
    bool done = pos + kEps >= PlayLength();
    // When done, the last loop is shown at its end. For unfinished time, 5 seconds at a duration
    // of 2 is 2.5 passes: loop 2, local 0.5.
    int loop = loops_ > 0 ? loops_ - 1 : 0;
    double local = 1;
    if (!done) {
        double loops = pos / duration_;
        loop = static_cast<int>(loops);
        local = loops - loop;
    }
    // Odd yoyo passes run backwards, so two loops finish back at the start value. Turning the time
    // round before easing makes the way back retrace the same curve.
    if (loopType_ == LoopType::Yoyo && loop % 2 == 1) local = 1 - local;
    // Linear skips the ease function, which takes a float, and so keeps double precision;
    // sequences depend on this for their times.
    Render(ease_ == Ease::Linear ? local : EaseEvaluate(ease_, static_cast<float>(local)), loop);
    if (!Alive()) return;
    if (onUpdate_) {
        onUpdate_();
        if (!Alive()) return;
    }
    if (!done) {
        // Moving back from the end re-arms OnComplete, which otherwise runs only once however
        // often the end is sought.
        completed_ = false;
    } else if (!completed_) {
        completed_ = true;
        if (onComplete_) onComplete_();
    }
}

// ---------------------------------------------------------------- Sequence

Sequence::Sequence() { ease_ = Ease::Linear; }
Sequence::~Sequence() = default;

// Moves a free tween from the world's list into this sequence at a given time. The sequence then
// owns it, and the world no longer advances it.
void Sequence::Add(double at, Tween* t, bool prepend) {
    bool nested = false;
    // Starts at this sequence itself and climbs, so neither it nor one that contains it can become
    // its own member.
    for (const Tween* p = this; p; p = p->parent_) nested |= p == t;
    if (!t || nested || t->parent_ || started_ || parent_) {
        Log::Warn("a sequence takes only free tweens, and only before it starts");
        return;
    }
    std::unique_ptr<Tween> owned = TweenWorld::Get().Adopt(t);
    if (!owned) {
        Log::Warn("a sequence cannot take a tween that has ended");
        return;
    }
    // An endless member would leave the sequence without a finite length, so it plays once.
    if (t->loops_ < 0) t->loops_ = 1;
    t->parent_ = this;
    // Measured now and kept, so a member's delay, duration and loops must be set before it is
    // added.
    double span = t->FullSpan();
    if (prepend) {
        Shift(span);
        at = 0;
    }
    // Keeps items sorted by start, with equal starts in the order they were added; the steps rely
    // on this order.
    auto pos = std::upper_bound(items_.begin(), items_.end(), at, [](double a, const Item& it) { return a < it.at; });
    items_.insert(pos, Item{at, span, std::move(owned), {}});
    duration_ = std::max(duration_, at + span);
    // Where Join will place the next tween.
    lastAt_ = at;
}

// Leaves lastAt_ alone; both callers set it to 0 afterwards.
void Sequence::Shift(double by) {
    for (auto& it : items_) it.at += by;
    duration_ += by;
}

Sequence* Sequence::Append(Tween* t) {
    // The end of the whole timeline, not of the last tween added: after a joined tween that runs
    // longer, it waits for that one.
    Add(duration_, t);
    return this;
}
Sequence* Sequence::Join(Tween* t) {
    Add(lastAt_, t);
    return this;
}
Sequence* Sequence::Insert(float atTime, Tween* t) {
    Add(std::max(0.f, atTime), t);
    return this;
}
Sequence* Sequence::Prepend(Tween* t) {
    Add(0, t, true);
    return this;
}
Sequence* Sequence::AppendInterval(float seconds) {
    if (!started_) {
        // The interval counts as the last item, so a Join after it starts together with the gap,
        // not after it.
        lastAt_ = duration_;
        duration_ += std::max(0.f, seconds);
    }
    return this;
}
Sequence* Sequence::PrependInterval(float seconds) {
    if (!started_) {
        Shift(std::max(0.f, seconds));
        lastAt_ = 0;
    }
    return this;
}
Sequence* Sequence::AppendCallback(Callback f) { return InsertCallback(static_cast<float>(duration_), std::move(f)); }

Sequence* Sequence::InsertCallback(float atTime, Callback f) {
    // Once the sequence has started, the callback is dropped without a warning.
    if (started_ || !f) return this;
    double at = std::max(0.f, atTime);
    auto pos = std::upper_bound(items_.begin(), items_.end(), at, [](double a, const Item& it) { return a < it.at; });
    items_.insert(pos, Item{at, 0, nullptr, std::move(f)});
    // A callback placed past the end stretches the sequence so that its time is reached.
    duration_ = std::max(duration_, at);
    lastAt_ = at;
    return this;
}

// One lost member target loses the whole sequence. Members that have finished stay active within
// it, so their targets still count.
bool Sequence::TargetLost() const {
    if (Tween::TargetLost()) return true;
    for (auto& it : items_)
        if (it.tween && it.tween->active_ && it.tween->TargetLost()) return true;
    return false;
}

// A member's target counts as the sequence's own, so killing by that target ends the whole
// sequence and not just the member.
bool Sequence::Animates(const Object* target) const {
    if (Tween::Animates(target)) return true;
    for (auto& it : items_)
        if (it.tween && it.tween->Animates(target)) return true;
    return false;
}

void Sequence::Render(double t, int loop) {
    double s = std::clamp(t, 0.0, 1.0) * duration_;
    if (loop != loop_) {
        bool yoyo = loopType_ == LoopType::Yoyo;
        // A long frame may have left the old pass unfinished: it is played to its end, which is 0
        // for a backward yoyo pass, so no member or callback in it is missed.
        SeekTo(yoyo && loop_ % 2 == 1 ? 0 : duration_);  // finish the pass in progress
        if (!Alive()) return;
        loop_ = loop;
        if (!yoyo || loop % 2 == 0) {
            // A restarting loop winds its members back to their starts. A yoyo has just come back
            // to 0 by itself.
            if (!yoyo) SeekTo(0);
            cursor_ = -1;  // a forward pass runs the callbacks at 0 again
        }
    }
    SeekTo(s);
}

void Sequence::Rewind() {
    if (cursor_ > 0) SeekTo(0);
    // Below zero rather than 0, because a callback fires only when the timeline moves onto it from
    // before; one at time 0 would be missed.
    cursor_ = -1;
    loop_ = 0;
}

// Moves the timeline to `target` in steps that stop at every member's start and end,
// so members and callbacks run in time order even within one long frame.
void Sequence::SeekTo(double target) {
    // With members at 0 and 1, each 1 second long, a move from 0.9 to 1.3 stops at 1. The first is
    // finished there before the second is carried on to 1.3.
    while (cursor_ < target && Alive()) {
        double next = target;
        for (auto& it : items_) {
            if (it.at > cursor_ && it.at < next) next = it.at;
            double end = it.at + it.span;
            if (it.tween && end > cursor_ && end < next) next = end;
        }
        double from = cursor_;
        // Set before the step, so a Rewind made by a callback is not overwritten afterwards.
        cursor_ = next;
        StepForward(from, next);
    }
    // The same walk downwards, stopping at the nearest start or end below the cursor.
    while (cursor_ > target && Alive()) {
        double next = target;
        for (auto& it : items_) {
            if (it.at < cursor_ && it.at > next) next = it.at;
            double end = it.at + it.span;
            if (it.tween && end < cursor_ && end > next) next = end;
        }
        double from = cursor_;
        cursor_ = next;
        StepBackward(from, next);
    }
}

void Sequence::StepForward(double from, double to) {
    for (std::size_t i = 0; i < items_.size(); ++i) {
        Item& it = items_[i];
        if (Tween* t = it.tween.get()) {
            // Passes over members that have ended, have not begun, or were already finished when
            // the step began. The last test keeps a completed member from writing its end value
            // over later ones.
            if (!t->active_ || to + kEps < it.at || from + kEps >= it.at + it.span) continue;
            if (t->TargetLost()) {
                // The outermost sequence ends as a whole, without OnKill, just as when Update
                // finds a lost target.
                Root()->End(false);
                return;
            }
            // The member gets time since its own start and works out its delay and loops itself.
            t->Seek(to - it.at);
        } else if (from + kEps < it.at && to + kEps >= it.at) {
            it.callback();
        }
        if (!Alive()) return;
    }
}

void Sequence::StepBackward(double from, double to) {
    // Last to first, so where several members move one property, the earliest writes last and its
    // value stands.
    for (std::size_t i = items_.size(); i-- > 0;) {
        Item& it = items_[i];
        Tween* t = it.tween.get();
        // Callbacks have no tween and are passed over: they run only on the way forward.
        if (!t || !t->active_ || from + kEps < it.at || to >= it.at + it.span) continue;
        if (t->TargetLost()) {
            Root()->End(false);
            return;
        }
        // Stepping to before the member's start gives a negative time, which Seek treats as before
        // the delay and rewinds.
        t->Seek(to - it.at);
        if (!Alive()) return;
    }
}

// ---------------------------------------------------------------- module operations

Sequence* Tweens::NewSequence() { return TweenWorld::Get().Spawn<Sequence>(); }

// These three tie the tween to no object: whatever get and set refer to must outlive it, unless
// SetTarget names an object to end with.
Tween* Tweens::To(std::function<float()> get, std::function<void(float)> set, float end, float duration) {
    return TweenWorld::Get().Spawn<ValueTween<float>>(Access<float>{std::move(get), std::move(set)}, end, duration);
}
Tween* Tweens::To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration) {
    return TweenWorld::Get().Spawn<ValueTween<Vec3>>(Access<Vec3>{std::move(get), std::move(set)}, end, duration);
}
Tween* Tweens::To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration) {
    return TweenWorld::Get().Spawn<ValueTween<Color>>(Access<Color>{std::move(get), std::move(set)}, end, duration);
}

Tween* Tweens::DelayedCall(float delay, Tween::Callback f) {
    // The wait is the tween's delay, so a kill before it is over drops f, while a kill that
    // completes runs f at once.
    return TweenWorld::Get().Spawn<Timer>()->SetDelay(delay)->OnComplete(std::move(f));
}

int Tweens::Kill(const Object* target, bool complete) {
    // Null matches nothing, so tweens without a target are not swept up. The result counts
    // top-level tweens, a sequence as one.
    if (!target) return 0;
    return TweenWorld::Get().ForEachActive([&](Tween* t) {
        if (!t->Animates(target)) return false;
        t->Kill(complete);
        return true;
    });
}

int Tweens::Kill(std::string_view id, bool complete) {
    return TweenWorld::Get().ForEachActive([&](Tween* t) {
        // Only ids of top-level tweens are compared; an id on a sequence's member is not found
        // here.
        if (t->Id() != id) return false;
        t->Kill(complete);
        return true;
    });
}

int Tweens::KillAll(bool complete) {
    return TweenWorld::Get().ForEachActive([&](Tween* t) {
        t->Kill(complete);
        return true;
    });
}

bool Tweens::IsTweening(const Object* target) {
    return target && TweenWorld::Get().ForEachActive([&](Tween* t) { return t->Animates(target); }) > 0;
}

// Includes paused tweens and those made this frame.
int Tweens::ActiveCount() {
    return TweenWorld::Get().ForEachActive([](Tween*) { return true; });
}

// ---------------------------------------------------------------- shortcuts

namespace {

template <class T, class O>
Tween* Animate(O* o, Access<T> access, T end, float duration, bool angles = false) {
    return TweenWorld::Get().SpawnOn<ValueTween<T>>(o, std::move(access), end, duration, angles);
}

Access<Vec3> WorldPosition(Node* n) {
    return Prop<Vec3>(n, [](const Node& p) { return p.position(); }, [](Node& p, Vec3 v) { p.SetPosition(v); });
}
Access<Vec3> LocalPosition(Node* n) {
    return Prop<Vec3>(n, [](const Node& p) { return p.localPosition(); }, [](Node& p, Vec3 v) { p.SetLocalPosition(v); });
}
Access<Vec3> LocalScale(Node* n) {
    return Prop<Vec3>(n, [](const Node& p) { return p.localScale(); }, [](Node& p, Vec3 v) { p.SetLocalScale(v); });
}
Access<Vec3> LocalEuler(Node* n) {
    return Prop<Vec3>(n, [](const Node& p) { return p.localEulerAngles(); }, [](Node& p, Vec3 v) { p.SetLocalEulerAngles(v); });
}

// One axis of a Vec3 property, leaving the other axes to whatever else moves them.
template <float Vec3::*Axis>
Access<float> AxisOf(Access<Vec3> whole) {
    return {[get = whole.get] { return get().*Axis; },
            [get = whole.get, set = whole.set](float v) {
                // Read afresh at each write, so that a DOMoveX and a DOMoveY on one node can run
                // together; a vector kept from the start would undo the other's movement.
                Vec3 p = get();
                p.*Axis = v;
                set(p);
            }};
}

}  // namespace

Tween* DOMove(Node* n, Vec3 world, float duration) { return Animate(n, WorldPosition(n), world, duration); }
Tween* DOMoveX(Node* n, float x, float duration) { return Animate(n, AxisOf<&Vec3::x>(WorldPosition(n)), x, duration); }
Tween* DOMoveY(Node* n, float y, float duration) { return Animate(n, AxisOf<&Vec3::y>(WorldPosition(n)), y, duration); }
Tween* DOLocalMove(Node* n, Vec3 local, float duration) { return Animate(n, LocalPosition(n), local, duration); }
Tween* DOLocalMoveX(Node* n, float x, float duration) { return Animate(n, AxisOf<&Vec3::x>(LocalPosition(n)), x, duration); }
Tween* DOLocalMoveY(Node* n, float y, float duration) { return Animate(n, AxisOf<&Vec3::y>(LocalPosition(n)), y, duration); }
Tween* DOLocalMoveZ(Node* n, float z, float duration) { return Animate(n, AxisOf<&Vec3::z>(LocalPosition(n)), z, duration); }
Tween* DOScale(Node* n, Vec3 scale, float duration) { return Animate(n, LocalScale(n), scale, duration); }
Tween* DOScale(Node* n, float scale, float duration) { return DOScale(n, Vec3{scale, scale, scale}, duration); }
Tween* DOScaleX(Node* n, float x, float duration) { return Animate(n, AxisOf<&Vec3::x>(LocalScale(n)), x, duration); }
Tween* DOScaleY(Node* n, float y, float duration) { return Animate(n, AxisOf<&Vec3::y>(LocalScale(n)), y, duration); }

Tween* DORotate(Node* n, Vec3 worldEuler, float duration) {
    auto world = Prop<Vec3>(n, [](const Node& p) { return p.eulerAngles(); }, [](Node& p, Vec3 v) { p.SetEulerAngles(v); });
    // The last argument asks for the short way round. It is the only difference from a position
    // tween.
    return Animate(n, std::move(world), worldEuler, duration, true);
}
Tween* DOLocalRotate(Node* n, Vec3 localEuler, float duration) { return Animate(n, LocalEuler(n), localEuler, duration, true); }

Tween* DOPunchPosition(Node* n, Vec3 punch, float duration, int vibrato, float elasticity) {
    return TweenWorld::Get().SpawnOn<PunchTween>(n, LocalPosition(n), punch, duration, vibrato, elasticity);
}
Tween* DOPunchScale(Node* n, Vec3 punch, float duration, int vibrato, float elasticity) {
    return TweenWorld::Get().SpawnOn<PunchTween>(n, LocalScale(n), punch, duration, vibrato, elasticity);
}
Tween* DOPunchRotation(Node* n, Vec3 punch, float duration, int vibrato, float elasticity) {
    return TweenWorld::Get().SpawnOn<PunchTween>(n, LocalEuler(n), punch, duration, vibrato, elasticity);
}

Tween* DOShakePosition(Node* n, float duration, float strength, int vibrato) {
    // A single strength shakes in x and y only and leaves z as it is.
    return DOShakePosition(n, duration, Vec3{strength, strength, 0}, vibrato);
}
Tween* DOShakePosition(Node* n, float duration, Vec3 strength, int vibrato) {
    auto& w = TweenWorld::Get();
    // The noise is used up in the tween's constructor, so each new shake moves the shared sequence
    // on and differs from the last.
    return w.SpawnOn<ShakeTween>(n, LocalPosition(n), strength, duration, vibrato, [&w] { return w.Noise(); });
}

Tween* DOPath(Node* n, std::vector<Vec3> waypoints, float duration, PathType type, PathMode mode, int resolution) {
    return TweenWorld::Get().SpawnOn<PathTween>(n, WorldPosition(n), std::move(waypoints), duration, type, mode, resolution);
}
Tween* DOLocalPath(Node* n, std::vector<Vec3> waypoints, float duration, PathType type, PathMode mode, int resolution) {
    return TweenWorld::Get().SpawnOn<PathTween>(n, LocalPosition(n), std::move(waypoints), duration, type, mode, resolution);
}

Tween* DOFade(Graphic* g, float alpha, float duration) {
    return Animate(g, Prop<float>(g, [](const Graphic& c) { return c.color.a; }, [](Graphic& c, float v) { c.color.a = v; }), alpha, duration);
}
Tween* DOFade(SpriteRenderer* s, float alpha, float duration) {
    return Animate(s, Prop<float>(s, [](const SpriteRenderer& c) { return c.color.a; }, [](SpriteRenderer& c, float v) { c.color.a = v; }),
                   alpha, duration);
}
Tween* DOFade(CanvasGroup* g, float alpha, float duration) {
    return Animate(g, Prop<float>(g, [](const CanvasGroup& c) { return c.alpha; }, [](CanvasGroup& c, float v) { c.alpha = v; }), alpha, duration);
}
Tween* DOColor(Graphic* g, Color color, float duration) {
    // Writes all four parts, alpha included, so a DOFade on the same graphic would compete with
    // this for the alpha.
    return Animate(g, Prop<Color>(g, [](const Graphic& c) { return c.color; }, [](Graphic& c, Color v) { c.color = v; }), color, duration);
}
Tween* DOColor(SpriteRenderer* s, Color color, float duration) {
    return Animate(s, Prop<Color>(s, [](const SpriteRenderer& c) { return c.color; }, [](SpriteRenderer& c, Color v) { c.color = v; }), color,
                   duration);
}
Tween* DOFillAmount(Image* image, float amount, float duration) {
    return Animate(image, Prop<float>(image, [](const Image& c) { return c.fillAmount; }, [](Image& c, float v) { c.fillAmount = v; }),
                   amount, duration);
}
Tween* DOCounter(Text* text, int from, int to, float duration) {
    // The getter gives from and ignores what the text shows, so counting starts there whatever was
    // written before. Values are rounded to the nearest whole number: 2.6 is written as 3.
    auto write = Prop<float>(text, [from](const Text&) { return static_cast<float>(from); },
                             [](Text& c, float v) { c.text = std::to_string(std::lround(v)); });
    return Animate(text, std::move(write), static_cast<float>(to), duration);
}

// ---------------------------------------------------------------- frame loop hooks

namespace detail {
// Meant for one call per frame, since each call moves the tweens by the frame's full time.
void UpdateTweens() { TweenWorld::Get().Update(); }
void ResetTweens() {
    TweenWorld::Get().Reset();
    // The cadence is shared state too; left set, it would go on stepping endless loops made after
    // the reset.
    Tweens::loopCadence = 0;
}
}  // namespace detail

}  // namespace eng
