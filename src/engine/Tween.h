#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Ease.h"
#include "Math.h"
#include "Object.h"

namespace eng {

class Node;
class Graphic;
class SpriteRenderer;
class CanvasGroup;
class Image;
class Text;
class Sequence;
struct TweenWorld;

// Restart jumps back to the start each loop, Yoyo plays forwards then backwards,
// Incremental adds the change again each loop (a move by 1 twice ends 2 away).
enum class LoopType { Restart, Yoyo, Incremental };
enum class PathType { Linear, CatmullRom };
// Planar (TopDown2D) paths move in x and y only and keep the node's depth.
enum class PathMode { Full3D, TopDown2D, Planar = TopDown2D };

// An animation of some value over time, owned by the tween module.
//
// Factories hand out a raw Tween* for chaining in the same statement; it stays valid
// until the tween ends. To keep one across frames, store a TweenHandle: it reads null
// once the tween has been freed (and IsActive() is false as soon as it has ended).
//
// Timing: a tween does not move in the frame it is created; it counts scaled time
// (or unscaled, with SetUpdate(true)) from the next frame's tween phase, so it ends on
// the same frame as WaitForSeconds(delay + duration) started alongside it. Start values
// are read when it actually starts: after its delay, or when its sequence reaches it.
// A tween whose target (or the node of its target component) is destroyed dies quietly.
class Tween : public Object {
public:
    using Callback = std::function<void()>;
    ~Tween() override;

    // --- settings: chain them when creating the tween ---
    Tween* SetEase(Ease ease);                     // default OutQuad; Linear for sequences
    Tween* SetDelay(float seconds);
    Tween* SetLoops(int loops, LoopType type = LoopType::Restart);  // -1 loops forever
    Tween* SetUpdate(bool unscaledTime);
    Tween* SetTarget(const Object* target);        // Tweens::Kill(target) finds it; dies with it
    Tween* SetId(std::string id);
    Tween* SetRelative(bool relative = true);      // the end value is an offset from the start
    Tween* OnStart(Callback f);                    // once, when the delay is over
    Tween* OnUpdate(Callback f);                   // every frame it moves
    Tween* OnComplete(Callback f);                 // on reaching the end (each pass in a looping sequence)
    Tween* OnKill(Callback f);                     // when it ends for any reason but a lost target
    Tween* SetCadence(float seconds);              // an endless loop's own Tweens::loopCadence

    // --- control ---
    // Stops the tween; with complete it first jumps to the end and runs OnComplete.
    void Kill(bool complete = false);
    // Jumps to the end (an endless tween: the end of its current loop) and ends.
    void Complete();
    void Pause();
    void Play();
    // Back to the start values and the start of the delay, then plays.
    void Restart();

    bool IsActive() const { return active_; }
    bool IsPlaying() const { return active_ && playing_; }
    // Without the delay; infinity for endless loops.
    float Duration(bool includeLoops = true) const;
    // Time played since the delay ended (within the current loop when !includeLoops).
    float Elapsed(bool includeLoops = true) const;
    const std::string& Id() const { return id_; }
    const Object* Target() const { return target_.get(); }

protected:
    Tween();
    // Reads the start values; runs once, when the tween first starts.
    virtual void Capture() {}
    // Shows the state at eased progress t (0..1, beyond for Back/Elastic) of loop `loop`.
    virtual void Render(double t, int loop) = 0;
    // Shows the state before the start (a restart, or a sequence playing backwards).
    virtual void Rewind() { Render(0, 0); }
    // True when something this tween writes to is gone.
    virtual bool TargetLost() const;
    // True when this tween (or a tween it drives) has `target` as its target.
    virtual bool Animates(const Object* target) const;
    // Names the object written to: the tween dies when it goes, and Kill(target) finds it.
    void Bind(const Object* target);
    bool Incremental() const { return loopType_ == LoopType::Incremental; }
    bool relative() const { return relative_; }

    double duration_ = 0;
    Ease ease_ = Ease::OutQuad;

private:
    friend class Sequence;
    friend struct TweenWorld;
    friend struct Tweens;

    double FullSpan() const;      // delay + all loops
    double PlayLength() const;    // all loops, infinity when endless
    bool Alive() const;           // neither this nor a sequence driving it has ended
    Tween* Root();
    void Advance(double dt);
    void Seek(double time);
    void End(bool runOnKill);

    Ref<const Object> target_;
    bool hasTarget_ = false;
    std::string id_;
    Callback onStart_, onUpdate_, onComplete_, onKill_;
    Sequence* parent_ = nullptr;
    double delay_ = 0;
    double time_ = 0;             // since creation, delay included
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    std::int64_t createdFrame_ = 0;
    std::int64_t shownStep_ = -1;  // the cadence step an endless loop shows
    double cadence_ = -1;          // below 0: Tweens::loopCadence
    bool relative_ = false;
    bool unscaled_ = false;
    bool active_ = true;
    bool playing_ = true;
    bool started_ = false;
    bool completed_ = false;
    bool completing_ = false;
};

using TweenHandle = Ref<Tween>;

// A timeline of tweens and callbacks. Set a tween up before adding it: from then on
// the sequence alone drives it (its own Pause, Play, Restart, Complete and SetUpdate
// do nothing; Kill stops it). Callbacks run when playing forwards passes their time;
// endless loops of a member count once. Add everything before the sequence starts.
class Sequence : public Tween {
public:
    ~Sequence() override;
    Sequence* Append(Tween* t);                   // after everything so far
    Sequence* Join(Tween* t);                     // with the last thing added
    Sequence* Insert(float atTime, Tween* t);
    Sequence* Prepend(Tween* t);                  // before everything, shifting it later
    Sequence* AppendInterval(float seconds);
    Sequence* PrependInterval(float seconds);
    Sequence* AppendCallback(Callback f);
    Sequence* InsertCallback(float atTime, Callback f);

protected:
    void Render(double t, int loop) override;
    void Rewind() override;
    bool TargetLost() const override;
    bool Animates(const Object* target) const override;

private:
    friend struct TweenWorld;
    Sequence();

    struct Item {
        double at = 0;
        double span = 0;
        std::unique_ptr<Tween> tween;  // or else a callback
        Callback callback;
    };
    void Add(double at, Tween* t, bool prepend = false);
    void Shift(double by);
    void SeekTo(double target);
    void StepForward(double from, double to);
    void StepBackward(double from, double to);

    std::vector<Item> items_;
    double lastAt_ = 0;    // where the last addition went, for Join
    double cursor_ = -1;   // timeline position shown; below 0 before the first start
    int loop_ = 0;
};

// Module-wide tween operations.
struct Tweens {
    static Sequence* NewSequence();
    static Tween* To(std::function<float()> get, std::function<void(float)> set, float end, float duration);
    static Tween* To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration);
    static Tween* To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration);
    // Runs `f` once after `delay` seconds (counted as a tween delay).
    static Tween* DelayedCall(float delay, Tween::Callback f);

    // Ends every tween on `target`, and every sequence with a member on it; returns how many.
    static int Kill(const Object* target, bool complete = false);
    static int Kill(std::string_view id, bool complete = false);
    static int KillAll(bool complete = false);
    static bool IsTweening(const Object* target);
    static int ActiveCount();  // top-level tweens and sequences not yet ended (paused ones too)

    // Seconds between the pictures of endless loops (0: every frame). Such loops only
    // decorate a screen that otherwise stands still, and each of their pictures is a
    // redraw; their clocks, callbacks and a Complete() stay exact.
    static double loopCadence;
    // Steps fall on the game clock's multiples of the cadence, whenever a loop began, so
    // every loop's picture changes on the same frames and the frames between stay still.
    // The step under way as a number, and how long ago it began.
    static std::int64_t CadenceStep(double cadence, bool unscaled = false);
    static double CadencePhase(double cadence, bool unscaled = false);
};

// --- shortcuts: each targets the node or component it animates ---
Tween* DOMove(Node* n, Vec3 world, float duration);
Tween* DOMoveX(Node* n, float x, float duration);
Tween* DOMoveY(Node* n, float y, float duration);
Tween* DOLocalMove(Node* n, Vec3 local, float duration);
Tween* DOLocalMoveX(Node* n, float x, float duration);
Tween* DOLocalMoveY(Node* n, float y, float duration);
Tween* DOLocalMoveZ(Node* n, float z, float duration);
Tween* DOScale(Node* n, Vec3 scale, float duration);
Tween* DOScale(Node* n, float scale, float duration);
Tween* DOScaleX(Node* n, float x, float duration);
Tween* DOScaleY(Node* n, float y, float duration);
// Rotations take the short way round each axis unless relative.
Tween* DORotate(Node* n, Vec3 worldEuler, float duration);
Tween* DOLocalRotate(Node* n, Vec3 localEuler, float duration);

// Swings the local value out by `punch` and back, `vibrato` times, decaying to rest
// exactly at the start. elasticity 0..1 scales the swings back past the start.
Tween* DOPunchPosition(Node* n, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween* DOPunchScale(Node* n, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween* DOPunchRotation(Node* n, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
// Jitters the local position about `vibrato` times a second with a fading strength and
// ends where it began; the float form shakes in the plane. Also the camera shake.
Tween* DOShakePosition(Node* n, float duration, float strength, int vibrato = 10);
Tween* DOShakePosition(Node* n, float duration, Vec3 strength, int vibrato = 10);

// Moves from the node's position at the start through `waypoints` at constant speed
// along the sampled path (`resolution` samples per curved segment).
Tween* DOPath(Node* n, std::vector<Vec3> waypoints, float duration, PathType type = PathType::Linear,
              PathMode mode = PathMode::Full3D, int resolution = 10);
Tween* DOLocalPath(Node* n, std::vector<Vec3> waypoints, float duration, PathType type = PathType::Linear,
                   PathMode mode = PathMode::Full3D, int resolution = 10);

// UI and sprites (Image and Text are Graphics).
Tween* DOFade(Graphic* g, float alpha, float duration);
Tween* DOFade(SpriteRenderer* s, float alpha, float duration);
Tween* DOFade(CanvasGroup* g, float alpha, float duration);
Tween* DOColor(Graphic* g, Color color, float duration);
Tween* DOColor(SpriteRenderer* s, Color color, float duration);
Tween* DOFillAmount(Image* image, float amount, float duration);
// Writes the rounded count into the text every frame.
Tween* DOCounter(Text* text, int from, int to, float duration);

}  // namespace eng
