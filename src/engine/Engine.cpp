/*
 * Runs the world frame by frame: it starts components, calls their hooks, steps physics in fixed
 * slices, resumes coroutines, and leaves queued destruction and scene changes to the end of the
 * frame. Components sit in per-hook lists whose slots are nulled when one leaves and closed up
 * only after the frame's walks, so a hook can add or destroy components while a walk is under way.
 * Coroutines are tasks that remember their innermost suspended frame; the awaiters write a wake
 * condition into the current task, and the resume phase tests it. One global instance holds this
 * state.
 */
#include "Engine.h"

#include <algorithm>
#include <cassert>
#include <cctype>
#include <limits>
#include <utility>

#include "Audio.h"
#include "EngineHooks.h"
#include "Log.h"

namespace eng {

namespace {
std::unique_ptr<Engine> g_engine;
// Slack for comparing clocks that are summed from float steps, so a deadline is not missed by a
// frame through rounding.
constexpr double kTimeEpsilon = 1e-5;
}  // namespace

// ---------------------------------------------------------------- Scene

Scene::Scene(std::string n) : name_(std::move(n)), root_(std::make_unique<Node>("<root>")) { root_->scene_ = this; }
Scene::~Scene() = default;

// ---------------------------------------------------------------- Engine

Engine::Engine() : activeScene_(std::make_unique<Scene>("Untitled")), persistentScene_(std::make_unique<Scene>("DontDestroyOnLoad")) {}

Engine& Engine::Get() {
    if (!g_engine) g_engine.reset(new Engine());
    return *g_engine;
}

// Lower-cases the name, cuts the encoding or modifier, then splits off the first part.
// "zh_Hant_TW.UTF-8" becomes "zh-hant-tw", giving lang "zh" and rest "-hant-tw-". A name whose
// first part is not in the table, such as "C", yields Unknown.
SystemLanguage SystemLanguageFromLocale(const std::string& locale) {
    std::string code;  // lower case, '_' and '.' and '@' end parts
    for (char c : locale) code += c == '_' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    code = code.substr(0, code.find_first_of(".@"));
    const std::string lang = code.substr(0, code.find('-'));
    // The added trailing dash puts a dash on both sides of every part, so the searches below match
    // whole parts and not fragments of longer ones.
    const std::string rest = lang.size() < code.size() ? code.substr(lang.size()) + '-' : "";
    using L = SystemLanguage;
    if (lang == "zh") {
        if (rest.find("-hant-") != std::string::npos || rest.find("-tw-") != std::string::npos ||
            rest.find("-hk-") != std::string::npos || rest.find("-mo-") != std::string::npos)
            return L::ChineseTraditional;
        if (rest.find("-hans-") != std::string::npos || rest.find("-cn-") != std::string::npos || rest.find("-sg-") != std::string::npos)
            return L::ChineseSimplified;
        return L::Chinese;
    }
    static const std::pair<const char*, SystemLanguage> kCodes[] = {
        {"af", L::Afrikaans}, {"ar", L::Arabic}, {"eu", L::Basque}, {"be", L::Belarusian}, {"bg", L::Bulgarian},
        {"ca", L::Catalan}, {"cs", L::Czech}, {"da", L::Danish}, {"nl", L::Dutch}, {"en", L::English},
        {"et", L::Estonian}, {"fo", L::Faroese}, {"fi", L::Finnish}, {"fr", L::French}, {"de", L::German},
        {"el", L::Greek}, {"he", L::Hebrew}, {"iw", L::Hebrew}, {"is", L::Icelandic}, {"id", L::Indonesian},
        {"in", L::Indonesian}, {"it", L::Italian}, {"ja", L::Japanese}, {"ko", L::Korean}, {"lv", L::Latvian},
        {"lt", L::Lithuanian}, {"no", L::Norwegian}, {"nb", L::Norwegian}, {"nn", L::Norwegian}, {"pl", L::Polish},
        {"pt", L::Portuguese}, {"ro", L::Romanian}, {"ru", L::Russian}, {"sr", L::SerboCroatian},
        {"hr", L::SerboCroatian}, {"bs", L::SerboCroatian}, {"sh", L::SerboCroatian}, {"sk", L::Slovak},
        {"sl", L::Slovenian}, {"es", L::Spanish}, {"sv", L::Swedish}, {"th", L::Thai}, {"tr", L::Turkish},
        {"uk", L::Ukrainian}, {"vi", L::Vietnamese}, {"hu", L::Hungarian},
    };
    for (const auto& [c, language] : kCodes)
        if (lang == c) return language;
    return L::Unknown;
}

// Shutdown runs while the global pointer is still set, because the hooks it triggers reach the
// engine through Get(). Registered scenes, queued destroys and end-of-frame hooks belong to the
// old instance and go with it.
void Engine::Reset() {
    if (g_engine) g_engine->Shutdown();
    g_engine.reset();
    detail::ResetTweens();
    detail::ResetPhysics();
    Time::time = Time::unscaledTime = Time::fixedTime = 0;
    Time::deltaTime = Time::unscaledDeltaTime = 0;
    Time::fixedDeltaTime = 0.02f;
    Time::timeScale = 1;
    Time::frameCount = 0;
    Time::inFixedStep = false;
    Application::quitRequested = false;
    Application::exitCode = 0;
    Get();
}

// Coroutine frames are freed before the nodes. Roots are then destroyed from the back until none
// is left, so a root that an OnDestroy adds is destroyed too. Afterwards there is no active or
// persistent scene.
void Engine::Shutdown() {
    for (auto& t : tasks_)
        if (t->root) {
            t->root.destroy();
            t->root = {};
        }
    tasks_.clear();
    for (Scene* s : {activeScene_.get(), persistentScene_.get()}) {
        if (!s) continue;
        while (s->RootCount() > 0) DestroyNodeNow(s->Root(s->RootCount() - 1));
    }
    activeScene_.reset();
    persistentScene_.reset();
    endOfFrame_.clear();
}

std::size_t Engine::ComponentCount() const {
    return componentCount_;
}

Engine::BuildScope::BuildScope() { ++Engine::Get().buildDepth_; }
// Only the outermost scope flushes. The depth is already 0 by then, so the flush runs the hooks
// instead of queueing the components again.
Engine::BuildScope::~BuildScope() {
    auto& e = Engine::Get();
    if (--e.buildDepth_ == 0) e.FlushPendingAwakes();
}

// Puts the component on every list without knowing which hooks it overrides; RunHook drops it from
// a list after the base version has run once. The stored index lets it be unlisted later without a
// search.
void Engine::OnComponentAttached(Component* c) {
    c->counted_ = true;
    ++componentCount_;
    for (std::size_t l = 0; l < kListCount; ++l) {
        c->listIndex_[l] = lists_[l].size();
        lists_[l].push_back(c);
    }
    if (c->node()->activeInHierarchy()) ActivateComponent(c);
}

// Can run twice for one component, first from an explicit destroy and again from the destructor,
// so each step must tolerate a repeat.
void Engine::OnComponentDetaching(Component* c) {
    if (std::exchange(c->counted_, false)) --componentCount_;
    // The stored index may be stale or never set, so the slot must still hold this component
    // before it is cleared; otherwise another component would lose its place.
    for (std::size_t l = 0; l < kListCount; ++l)
        if (c->listIndex_[l] < lists_[l].size() && lists_[l][c->listIndex_[l]] == c) Unlist(static_cast<ComponentList>(l), c->listIndex_[l]);
    auto it = std::find(pendingAwake_.begin(), pendingAwake_.end(), c);
    // Nulled rather than erased, because FlushPendingAwakes may be walking this vector by index.
    if (it != pendingAwake_.end()) *it = nullptr;
    StopRoutinesOf(c);
}

void Engine::ActivateComponent(Component* c) {
    // Counted even when the hooks are postponed or already done, so that RunStarts looks at the
    // waiting components again.
    ++startChanges_;
    if (c->destroyed_) return;
    if (buildDepth_ > 0) {
        if (std::find(pendingAwake_.begin(), pendingAwake_.end(), c) == pendingAwake_.end()) pendingAwake_.push_back(c);
        return;
    }
    if (!c->awoken_) {
        // The flag is set before the call, so an activation triggered from inside Awake does not
        // run Awake a second time. The same holds for enableCalled_ below.
        c->awoken_ = true;
        c->Awake();
    }
    // Awake may have deactivated the node or disabled the component.
    if (c->enabled_ && !c->enableCalled_ && !c->destroyed_ && c->node()->activeInHierarchy()) {
        c->enableCalled_ = true;
        c->OnEnable();
    }
}

// OnDisable runs only if OnEnable was delivered, which keeps the two paired. Routines are stopped
// either way, since a disabled component may still have some waiting.
void Engine::DeactivateComponent(Component* c) {
    if (c->enableCalled_) {
        c->enableCalled_ = false;
        c->OnDisable();
    }
    StopRoutinesOf(c);
}

// A build scope opened inside an Awake flushes this same list from the start and clears it, which
// ends the outer walk. Entries already woken are not woken again, as their flags are set.
void Engine::FlushPendingAwakes() {
    // Index walk: Awake may add further components.
    for (std::size_t i = 0; i < pendingAwake_.size(); ++i) {
        Component* c = pendingAwake_[i];
        if (c && c->node()->activeInHierarchy()) ActivateComponent(c);
    }
    pendingAwake_.clear();
}

void Engine::ScheduleDestroy(Node* n, float delay) {
    if (!n) return;
    // The delay counts in scaled time, so a time scale of 0 holds it back. Zero or negative delays
    // become minus infinity, which is due whatever the clock reads.
    double at = delay > 0 ? Time::time + delay : -std::numeric_limits<double>::infinity();
    destroyQueue_.push_back({Ref<Node>(n), {}, at});
}

void Engine::ScheduleDestroy(Component* c) {
    if (!c) return;
    destroyQueue_.push_back({{}, Ref<Component>(c), -std::numeric_limits<double>::infinity()});
}

namespace {
// Parents come before their children, which sets the order of OnDisable and OnDestroy. The list is
// gathered up front because those hooks may change the tree being walked.
void CollectDestroyHooks(Node* n, std::vector<Component*>& out) {
    for (auto& c : n->components()) out.push_back(c.get());
    for (int i = 0; i < n->ChildCount(); ++i) CollectDestroyHooks(n->Child(i), out);
}
}  // namespace

// Works in two passes, so the whole subtree has had OnDisable before the first OnDestroy runs. The
// pending mark comes first and makes a repeated call for the same node return at once. A node
// without a parent gets its hooks but is not freed here.
void Engine::DestroyNodeNow(Node* n) {
    if (!n || n->destroyPending_) return;
    n->MarkDestroyPending();
    std::vector<Component*> comps;
    CollectDestroyHooks(n, comps);
    // A hook may destroy other components of the subtree, so each is held by reference and looked
    // up again before use.
    std::vector<Ref<Component>> refs(comps.begin(), comps.end());
    for (auto& r : refs)
        if (Component* c = r.get()) DeactivateComponent(c);
    for (auto& r : refs) {
        Component* c = r.get();
        if (!c || c->destroyed_) continue;
        // Set before OnDestroy so that a destroy requested from within the hook does nothing. A
        // component that never woke gets no OnDestroy.
        c->destroyed_ = true;
        if (c->awoken_) c->OnDestroy();
        OnComponentDetaching(c);
    }
    if (Node* p = n->parent_) {
        auto owned = p->DetachChild(n);  // frees the subtree
    }
}

void Engine::DestroyComponentNow(Component* c) {
    if (!c || c->destroyed_) return;
    DeactivateComponent(c);
    c->destroyed_ = true;
    if (c->awoken_) c->OnDestroy();
    OnComponentDetaching(c);
    Node* n = c->node();
    auto& v = n->components_;
    // Searched only now, because the hooks above may have changed the vector and invalidated an
    // earlier iterator.
    auto it = std::find_if(v.begin(), v.end(), [&](auto& p) { return p.get() == c; });
    if (it != v.end()) v.erase(it);
}

void Engine::RunDeferredDestroys() {
    // Most frames have only later destroys waiting; leave the queue as it is.
    const auto due = [](const DelayedDestroy& d) { return !(d.at > Time::time + kTimeEpsilon); };
    // With a delayed destroy set for 1.0, a clock of 0.999995 already counts as due, since the
    // slack is 0.00001.
    if (std::none_of(destroyQueue_.begin(), destroyQueue_.end(), due)) return;
    // The waiting ones close up in place, in their order.
    std::size_t kept = 0;
    // The size is read afresh each round, so an immediate destroy queued by a hook during this
    // walk is carried out in the same pass.
    for (std::size_t i = 0; i < destroyQueue_.size(); ++i) {
        auto d = destroyQueue_[i];  // copy: destroying may queue more
        if (!due(d)) {
            // kept never passes i, so only slots already copied out are overwritten. The queue
            // due, waiting, due, waiting ends with its two waiting entries in slots 0 and 1.
            destroyQueue_[kept++] = std::move(d);
            continue;
        }
        // Both lookups come back empty if the target has gone since it was queued; the entry is
        // then simply dropped.
        if (Node* n = d.node.get())
            DestroyNodeNow(n);
        else if (Component* c = d.comp.get())
            DestroyComponentNow(c);
    }
    destroyQueue_.erase(destroyQueue_.begin() + static_cast<std::ptrdiff_t>(kept), destroyQueue_.end());
}

void Engine::Unlist(ComponentList list, std::size_t i) {
    // Leaves a hole instead of erasing, so that the indices of a walk in progress and those stored
    // in other components stay right.
    lists_[list][i] = nullptr;
    needsCompact_ = true;
}

// Must not run during a walk of the lists, since it shifts entries; Frame calls it last. Order is
// kept: A, null, B becomes A, B, and the index stored in B goes from 2 to 1.
void Engine::Compact() {
    if (!needsCompact_) return;
    for (std::size_t l = 0; l < kListCount; ++l) {
        auto& list = lists_[l];
        std::size_t w = 0;
        for (std::size_t r = 0; r < list.size(); ++r) {
            if (Component* c = list[r]) {
                c->listIndex_[l] = w;
                list[w++] = c;
            }
        }
        list.resize(w);
    }
    needsCompact_ = false;
}

void Engine::RunStarts() {
    // The seen count starts at the largest value, so the first frame always walks.
    if (startChangesSeen_ == startChanges_) return;
    startChangesSeen_ = startChanges_;  // a change during the walk brings the next frame's walk
    // Index walk over the live list: a Start may add components, which start in this same pass.
    auto& list = lists_[kAwaitingStart];
    for (std::size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i];
        if (c && !c->started_ && c->awoken_ && c->isActiveAndEnabled()) {
            // Unlisted and marked before the call, because Start may destroy the component, after
            // which c must not be touched. Components not yet ready keep their slot for a later
            // walk.
            Unlist(kAwaitingStart, i);
            c->started_ = true;
            c->Start();
        }
    }
}

// Components added during the walk wait for the next one, as do their hooks.
template <class Call>
void Engine::RunHook(ComponentList list, std::uint8_t absent, Call call) {
    // The count is fixed here, yet the list is indexed anew on each access because a hook that
    // adds components can reallocate the vector. The list does not shrink meanwhile, as leaving it
    // only nulls a slot.
    const std::size_t n = lists_[list].size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = lists_[list][i];
        if (!c || !c->started_ || !c->isActiveAndEnabled()) continue;
        call(c);
        // Still listed means still alive; the base hook has marked itself absent.
        if (lists_[list][i] == c && (c->missingHooks_ & absent)) Unlist(list, i);
    }
}

// The order is a contract for game code: Update sees finished physics steps, routines resume after
// Update, and LateUpdate sees tweened values. Destroys come before the scene switch, and
// compaction closes the frame.
void Engine::Frame(float dt) {
    Time::unscaledDeltaTime = dt;
    Time::unscaledTime += dt;
    // Caps one long frame so it cannot demand an unbounded number of fixed steps: at the default
    // limits, dt = 1 counts as 1/3 second, or 16 steps from an empty accumulator. Unscaled time
    // still takes the full second.
    float scaled = std::min(dt, Time::maximumDeltaTime) * std::max(0.f, Time::timeScale);
    Time::deltaTime = scaled;
    Time::time += scaled;
    ++Time::frameCount;

    RunStarts();
    detail::ProcessUIEvents();

    fixedAccumulator_ += scaled;
    // The remainder carries over: from an empty accumulator, 0.05 with a step of 0.02 runs two
    // steps and leaves about 0.01. The small tolerance lets a frame of exactly one step through
    // despite rounding, and a step of 0 skips the loop, which would otherwise never end.
    while (fixedAccumulator_ + 1e-7 >= Time::fixedDeltaTime && Time::fixedDeltaTime > 0) {
        fixedAccumulator_ -= Time::fixedDeltaTime;
        Time::fixedTime += Time::fixedDeltaTime;
        Time::inFixedStep = true;
        // Fixed hooks read the step length from deltaTime; the frame's own value is put back after
        // each step for Update and later phases.
        Time::deltaTime = Time::fixedDeltaTime;
        RunHook(kFixedUpdaters, Component::kNoFixedUpdate, [](Component* c) { c->FixedUpdate(); });
        detail::StepPhysics();
        ResumeRoutines(true);
        Time::inFixedStep = false;
        Time::deltaTime = scaled;
    }

    RunHook(kUpdaters, Component::kNoUpdate, [](Component* c) { c->Update(); });
    ResumeRoutines(false);
    detail::UpdateTweens();
    RunHook(kLateUpdaters, Component::kNoLateUpdate, [](Component* c) { c->LateUpdate(); });
    Audio::Backend().Update();
    RunDeferredDestroys();
    RunSceneSwitch();
    for (auto& h : endOfFrame_) h();
    detail::SavePrefsIfDirty();
    Compact();
}

// ---------------------------------------------------------------- routines

namespace {
void LogRoutineError(const std::exception_ptr& e) {
    try {
        // Rethrowing is how the stored exception's type and message are recovered.
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        Log::Error("routine failed: ", ex.what());
    } catch (...) {
        Log::Error("routine failed with an unknown exception");
    }
}
}  // namespace

// Takes over the coroutine frame, so a refusal has to destroy it here. The id is returned even if
// the routine already finished in its first run; its task is then removed by the next
// ResumeRoutines.
RoutineId Engine::StartRoutine(Component* host, Routine r) {
    Routine::Handle h = r.Release();
    if (!h) return 0;
    if (!host || !host->node() || !host->node()->activeInHierarchy() || host->destroyed_) {
        Log::Warn("a routine cannot start on an inactive or destroyed host");
        h.destroy();
        return 0;
    }
    host->startedRoutines_ = true;
    auto task = std::make_unique<RoutineTask>();
    RoutineTask* t = task.get();
    t->id = nextRoutineId_++;
    t->root = h;
    t->leaf = h;
    t->host = Ref<Component>(host);
    h.promise().task = t;
    // Registered before the first resume, because the body may wait or start further routines at
    // once. The task lives on the heap, so t stays valid when the vector grows.
    tasks_.push_back(std::move(task));
    // Restoring the previous task lets a routine start another one and then set its own waits
    // correctly.
    RoutineTask* prev = currentTask_;
    currentTask_ = t;
    h.resume();
    currentTask_ = prev;
    if (h.done()) {
        t->done = true;
        if (h.promise().error) LogRoutineError(h.promise().error);
    }
    return t->id;
}

namespace {
// Frees a task's frames unless it is running right now (it is then freed
// when it next yields back to the scheduler).
void KillTask(RoutineTask& t, RoutineTask* running) {
    t.done = true;
    if (&t != running && t.root) {
        t.root.destroy();
        // Cleared so that the later sweep does not destroy the same frame twice.
        t.root = {};
    }
}
}  // namespace

void Engine::StopRoutine(RoutineId id) {
    for (auto& t : tasks_)
        if (t->id == id && !t->done) KillTask(*t, currentTask_);
}

void Engine::StopRoutinesOf(const Component* host) {
    if (!host->startedRoutines_) return;
    for (auto& t : tasks_)
        if (!t->done && t->host.get() == host) KillTask(*t, currentTask_);
}

std::size_t Engine::RoutineCount() const {
    return std::count_if(tasks_.begin(), tasks_.end(), [](auto& t) { return !t->done; });
}

// Runs once per fixed step with fixedPhase set and once per frame after Update without it. Only
// fixed-step waits resume in the first case and only the others in the second.
void Engine::ResumeRoutines(bool fixedPhase) {
    // Walks by index since a resumed routine can start others. The walk reaches those too, but
    // their frame-based waits hold until a later frame.
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
        RoutineTask* t = tasks_[i].get();
        if (t->done) continue;
        Component* host = t->host.get();
        if (!host || host->destroyed_ || !host->node()->activeInHierarchy()) {
            KillTask(*t, currentTask_);
            continue;
        }
        bool ready = false;
        // A wait from this frame cannot end in it, so even a wait of 0 seconds lasts until the
        // next frame. A 0.5 second wait begun at time 2.0 ends in the first later frame at about
        // 2.5 or beyond.
        bool later = Time::frameCount > t->setFrame;
        switch (t->kind) {
            case WaitKind::None:
            case WaitKind::Frame: ready = !fixedPhase && later; break;
            case WaitKind::Seconds: ready = !fixedPhase && later && Time::time + kTimeEpsilon >= t->until; break;
            case WaitKind::Realtime: ready = !fixedPhase && later && Time::unscaledTime + kTimeEpsilon >= t->until; break;
            case WaitKind::Until: ready = !fixedPhase && later && t->pred && t->pred(); break;
            case WaitKind::FixedStep: ready = fixedPhase; break;
        }
        if (!ready) continue;
        // Cleared before resuming, because the routine sets its next wait during the resume;
        // clearing afterwards would erase it.
        t->kind = WaitKind::None;
        t->pred = nullptr;
        RoutineTask* prev = currentTask_;
        currentTask_ = t;
        // Resumes the innermost waiting coroutine, while completion is judged by the root, since a
        // nested routine may end long before its caller does.
        t->leaf.resume();
        currentTask_ = prev;
        if (t->root && t->root.done()) {
            t->done = true;
            if (t->root.promise().error) LogRoutineError(t->root.promise().error);
        }
    }
    // Free finished tasks; the vector may have grown during the walk.
    std::erase_if(tasks_, [this](auto& t) {
        if (!t->done || t.get() == currentTask_) return false;
        // Covers routines that ran to their end and those that stopped themselves while running,
        // whose frames KillTask had to leave alone.
        if (t->root) t->root.destroy();
        return true;
    });
}

// When a nested routine ends, its caller becomes the leaf and continues at once, within the same
// resume. A root has no caller, so control returns to the scheduler, which finds the root done.
std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& p = h.promise();
    if (p.continuation) {
        if (p.task) p.task->leaf = p.continuation;
        return p.continuation;
    }
    return std::noop_coroutine();
}

// Awaiting a routine runs it immediately as part of the caller's task. Making it the leaf directs
// later resumes to it until its final step hands control back.
std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<> parent) noexcept {
    RoutineTask* t = Engine::Get().CurrentTask();
    h_.promise().continuation = parent;
    h_.promise().task = t;
    if (t) t->leaf = h_;
    return h_;
}

void Routine::await_resume() {
    // Passes a nested failure on to the awaiting routine, which may catch it; one that nobody
    // catches ends up in the root's promise and is logged.
    if (h_ && h_.promise().error) std::rethrow_exception(h_.promise().error);
}

namespace {
// Shared by the waits below: records which coroutine to wake and the frame in which the wait
// began. The caller then sets the kind and its condition.
RoutineTask& Current(std::coroutine_handle<> h) {
    RoutineTask* t = Engine::Get().CurrentTask();
    assert(t && "waits only work inside a routine started with StartCoroutine");
    t->leaf = h;
    t->setFrame = Time::frameCount;
    return *t;
}
}  // namespace

void WaitForSeconds::await_suspend(std::coroutine_handle<> h) const noexcept {
    auto& t = Current(h);
    t.kind = WaitKind::Seconds;
    // Measured on the scaled clock, so a time scale of 0 stalls this wait, unlike the realtime one
    // below.
    t.until = Time::time + seconds;
}

void WaitForSecondsRealtime::await_suspend(std::coroutine_handle<> h) const noexcept {
    auto& t = Current(h);
    t.kind = WaitKind::Realtime;
    t.until = Time::unscaledTime + seconds;
}

void NextFrame::await_suspend(std::coroutine_handle<> h) const noexcept { Current(h).kind = WaitKind::Frame; }

void WaitForFixedUpdate::await_suspend(std::coroutine_handle<> h) const noexcept { Current(h).kind = WaitKind::FixedStep; }

void WaitUntil::await_suspend(std::coroutine_handle<> h) noexcept {
    auto& t = Current(h);
    t.kind = WaitKind::Until;
    t.pred = std::move(pred);
}

// ---------------------------------------------------------------- components

Component::~Component() {
    // Tests the pointer instead of calling Get(), which would create a new engine if a component
    // is freed when none exists.
    if (g_engine) g_engine->OnComponentDetaching(this);
}

void Component::Update() { missingHooks_ |= kNoUpdate; }
void Component::FixedUpdate() { missingHooks_ |= kNoFixedUpdate; }
void Component::LateUpdate() { missingHooks_ |= kNoLateUpdate; }
void Component::OnCollisionEnter2D(const Collision2D&) { missingHooks_ |= kNoCollisionEnter; }
void Component::OnCollisionExit2D(const Collision2D&) { missingHooks_ |= kNoCollisionExit; }
void Component::OnTriggerEnter2D(Collider2D*) { missingHooks_ |= kNoTriggerEnter; }
void Component::OnTriggerExit2D(Collider2D*) { missingHooks_ |= kNoTriggerExit; }

// Hooks run only for a woken component in an active hierarchy; for others just the flag changes,
// and ActivateComponent delivers OnEnable later. Disabling does not stop routines, whereas
// deactivating the node does.
void Component::SetEnabled(bool e) {
    if (e == enabled_) return;
    enabled_ = e;
    if (e) ++Engine::Get().startChanges_;
    if (!node_ || !node_->activeInHierarchy() || !awoken_) return;
    if (e && !enableCalled_) {
        enableCalled_ = true;
        OnEnable();
    } else if (!e && enableCalled_) {
        enableCalled_ = false;
        OnDisable();
    }
}

RoutineId Component::StartCoroutine(Routine r) { return Engine::Get().StartRoutine(this, std::move(r)); }
void Component::StopCoroutine(RoutineId id) { Engine::Get().StopRoutine(id); }
void Component::StopAllCoroutines() { Engine::Get().StopRoutinesOf(this); }

// ---------------------------------------------------------------- scenes

void Engine::RunSceneSwitch() {
    for (auto& op : asyncLoads_) {
        if (op->isDone) continue;
        ++op->framesLoading;
        // Progress grows by 0.15 per frame and so reaches the 0.9 cap on the sixth.
        op->progress = std::min(0.9f, op->framesLoading * 0.15f);
        // Only one load can claim the switch in a frame. A scene already requested goes first, and
        // other finished loads wait for a later frame.
        if (op->progress >= 0.9f && op->allowSceneActivation && pendingScene_.empty()) {
            pendingScene_ = op->scene;
            op->progress = 1;
            op->isDone = true;
        }
    }
    std::erase_if(asyncLoads_, [](auto& op) { return op->isDone; });
    if (pendingScene_.empty()) return;
    // Emptied before any hook or builder runs, so a load requested by one of them is kept for the
    // next frame's switch.
    std::string name = std::exchange(pendingScene_, {});
    auto it = sceneBuilders_.find(name);
    // An unknown name leaves the current scene in place.
    if (it == sceneBuilders_.end()) {
        Log::Error("no scene is registered as \"", name, "\"");
        return;
    }
    if (activeScene_)
        while (activeScene_->RootCount() > 0) DestroyNodeNow(activeScene_->Root(activeScene_->RootCount() - 1));
    activeScene_ = std::make_unique<Scene>(name);
    // Declared after the new scene is installed and closed after the builder returns, so Awake
    // hooks find the complete tree and the new active scene.
    BuildScope scope;
    it->second(*activeScene_);
}

void SceneManager::RegisterScene(const std::string& name, SceneBuilder builder) { Engine::Get().sceneBuilders_[name] = std::move(builder); }
bool SceneManager::HasScene(const std::string& name) { return Engine::Get().sceneBuilders_.count(name) > 0; }
// Nothing is checked here: the last name set before the switch wins, and an unregistered one is
// reported only then.
void SceneManager::LoadScene(const std::string& name) { Engine::Get().pendingScene_ = name; }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    op->scene = name;
    Engine::Get().asyncLoads_.push_back(op);
    return op;
}

Scene* SceneManager::GetActiveScene() { return Engine::Get().activeScene_.get(); }
Scene* SceneManager::PersistentScene() { return Engine::Get().persistentScene_.get(); }

// Moves the whole top-level tree that holds the node, not just the node. The climb stops one below
// the scene's hidden root, which has no parent. The node must already hang in a tree.
void SceneManager::DontDestroyOnLoad(Node* node) {
    if (!node) return;
    Node* root = node;
    while (root->parent() && root->parent()->parent()) root = root->parent();
    Scene* ps = PersistentScene();
    if (root->scene() == ps) return;
    // Holds ownership between the two parents; without it the detached tree would be freed here.
    auto owned = root->parent()->DetachChild(root);  // counts the move and the new parent
    root->parent_ = ps->root();
    ps->root()->children_.push_back(std::move(owned));
    root->RefreshActiveInHierarchy();
}

void Destroy(Node* node, float delay) { Engine::Get().ScheduleDestroy(node, delay); }
void Destroy(Component* c) { Engine::Get().ScheduleDestroy(c); }
// Runs the hooks and frees the node within this call, so pointers into its subtree are dead
// afterwards.
void DestroyImmediate(Node* node) { Engine::Get().DestroyNodeNow(node); }

}  // namespace eng
