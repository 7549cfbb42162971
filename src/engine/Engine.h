#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Component.h"
#include "Node.h"
#include "Routine.h"

namespace eng {

// Frame clock. Scaled values follow timeScale; unscaled ones do not.
struct Time {
    static inline double time = 0;
    static inline double unscaledTime = 0;
    static inline double fixedTime = 0;
    static inline float deltaTime = 0;
    static inline float unscaledDeltaTime = 0;
    static inline float fixedDeltaTime = 0.02f;
    static inline float timeScale = 1;
    static inline float maximumDeltaTime = 1.f / 3.f;
    static inline std::int64_t frameCount = 0;
    static inline bool inFixedStep = false;
};

// The language the device is set to, as a phone reports it.
enum class SystemLanguage {
    Afrikaans, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch, English, Estonian,
    Faroese, Finnish, French, German, Greek, Hebrew, Icelandic, Indonesian, Italian, Japanese, Korean, Latvian,
    Lithuanian, Norwegian, Polish, Portuguese, Romanian, Russian, SerboCroatian, Slovak, Slovenian, Spanish,
    Swedish, Thai, Turkish, Ukrainian, Vietnamese, ChineseSimplified, ChineseTraditional, Hungarian, Unknown
};

// A locale name ("de_DE.UTF-8", "zh-Hant-TW", "pt-BR") as its language.
SystemLanguage SystemLanguageFromLocale(const std::string& locale);

// The game asks to end the process (the frame loop stops after this frame).
struct Application {
    // Set by the platform at start-up.
    static inline SystemLanguage systemLanguage = SystemLanguage::Unknown;
    static inline bool quitRequested = false;
    static inline int exitCode = 0;
    static void Quit(int code = 0) {
        quitRequested = true;
        exitCode = code;
    }
};

class Scene {
public:
    explicit Scene(std::string n);
    ~Scene();
    const std::string& name() const { return name_; }
    Node* root() const { return root_.get(); }
    int RootCount() const { return root_->ChildCount(); }
    Node* Root(int i) const { return root_->Child(i); }

private:
    std::string name_;
    std::unique_ptr<Node> root_;
};

class AsyncOperation {
public:
    float progress = 0;
    bool isDone = false;
    bool allowSceneActivation = true;

private:
    friend class SceneManager;
    friend class Engine;
    std::string scene;
    int framesLoading = 0;
};

using SceneBuilder = std::function<void(Scene&)>;

class SceneManager {
public:
    static void RegisterScene(const std::string& name, SceneBuilder builder);
    static bool HasScene(const std::string& name);
    // Replaces the active scene at the end of this frame.
    static void LoadScene(const std::string& name);
    // Loads over a few frames; progress stops at 0.9 until activation is allowed.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    static Scene* GetActiveScene();
    static Scene* PersistentScene();
    static void DontDestroyOnLoad(Node* node);
};

// Deferred destruction: the node leaves the tree at the end of the frame
// (or the first frame end at least `delay` seconds later).
void Destroy(Node* node, float delay = 0);
void Destroy(Component* c);
void DestroyImmediate(Node* node);

// Holds the frame loop and the per-object registries.
class Engine {
public:
    static Engine& Get();
    // Tears everything down and starts from an empty world (tests, restarts).
    static void Reset();

    // One whole frame: fixed steps, Update, routines, tweens, LateUpdate,
    // deferred destroys, scene switches, preference save.
    void Frame(float dt);
    void Shutdown();

    // Awake/OnEnable of components added while building a template or scene
    // wait until the whole tree exists, as a prefab instantiation would.
    struct BuildScope {
        BuildScope();
        ~BuildScope();
    };

    // internal hooks
    void OnComponentAttached(Component* c);
    void OnComponentDetaching(Component* c);
    void ActivateComponent(Component* c);
    void DeactivateComponent(Component* c);
    void ScheduleDestroy(Node* n, float delay);
    void ScheduleDestroy(Component* c);
    void DestroyNodeNow(Node* n);
    void DestroyComponentNow(Component* c);

    // routines
    RoutineId StartRoutine(Component* host, Routine r);
    void StopRoutine(RoutineId id);
    void StopRoutinesOf(const Component* host);
    std::size_t RoutineCount() const;
    RoutineTask* CurrentTask() const { return currentTask_; }

    // Runs at the end of every frame, after destroys and scene switches.
    using Hook = std::function<void()>;
    void AddEndOfFrameHook(Hook h) { endOfFrame_.push_back(std::move(h)); }

    std::size_t ComponentCount() const;

private:
    friend class SceneManager;
    friend class Component;
    Engine();
    void RunStarts();
    void ResumeRoutines(bool fixedPhase);
    void RunDeferredDestroys();
    void RunSceneSwitch();
    void FlushPendingAwakes();
    void Compact();

    // Components in the order they were added: those awaiting Start, and those
    // whose FixedUpdate, Update or LateUpdate may do anything. A component
    // leaves a list once it is done there; null slots are compacted each frame.
    enum ComponentList { kAwaitingStart, kFixedUpdaters, kUpdaters, kLateUpdaters, kListCount };
    std::array<std::vector<Component*>, kListCount> lists_;
    void Unlist(ComponentList list, std::size_t i);
    template <class Call>
    void RunHook(ComponentList list, std::uint8_t absent, Call call);
    std::size_t componentCount_ = 0;
    // Bumped whenever a component may have become ready to start (woken, activated,
    // enabled): a frame with no such change skips the walk of those awaiting Start,
    // most of which sit in inactive templates.
    std::uint64_t startChanges_ = 0, startChangesSeen_ = ~std::uint64_t{0};
    bool needsCompact_ = false;
    std::vector<Component*> pendingAwake_;
    int buildDepth_ = 0;

    struct DelayedDestroy {
        Ref<Node> node;
        Ref<Component> comp;
        double at;
    };
    std::vector<DelayedDestroy> destroyQueue_;

    std::vector<std::unique_ptr<RoutineTask>> tasks_;
    RoutineTask* currentTask_ = nullptr;
    RoutineId nextRoutineId_ = 1;

    std::map<std::string, SceneBuilder> sceneBuilders_;
    std::unique_ptr<Scene> activeScene_;
    std::unique_ptr<Scene> persistentScene_;
    std::string pendingScene_;
    std::vector<std::shared_ptr<AsyncOperation>> asyncLoads_;

    std::vector<Hook> endOfFrame_;
    double fixedAccumulator_ = 0;
};

struct RoutineTask {
    RoutineId id = 0;
    Routine::Handle root;
    std::coroutine_handle<> leaf;
    Ref<Component> host;
    WaitKind kind = WaitKind::None;
    double until = 0;
    std::int64_t setFrame = 0;
    std::function<bool()> pred;
    bool done = false;
};

}  // namespace eng
