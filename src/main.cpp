#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/CommandLine.h"
#include "app/InitGame.h"
#include "app/SoundController.h"
#include "data/Util.h"
#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/InputRecording.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "level/bot/AutoPlayer.h"
#include "level/flow/LevelManager.h"
#include "platform/Desktop.h"
#include "platform/posix/PosixFiles.h"
#include "platform/posix/PosixSystem.h"
#include "scenes/builders/Scenes.h"

namespace {

constexpr float kHeadlessFrame = 1.f / 60.f;
constexpr long long kSoundTailFrames = 150;
constexpr long long kDay = 86400;

constexpr const char* kDesktopModuleFile = "bubblegrove-sdl.so";

// The window platform, loaded the first time a run needs it; null when it cannot be.
const plat::DesktopModule* Desktop() {
    static const plat::DesktopModule* module = [] {
        std::string error;
        void* entry = plat::LoadModuleSymbol(kDesktopModuleFile, plat::kDesktopModuleEntry, error);
        if (!entry) {
            std::fprintf(stderr, "bubblegrove: the window platform cannot be loaded: %s\n", error.c_str());
            return static_cast<const plat::DesktopModule*>(nullptr);
        }
        return reinterpret_cast<plat::DesktopModuleEntry>(entry)();
    }();
    return module;
}

void InstallAudio() {
    if (const plat::DesktopModule* desktop = Desktop()) desktop->installAudio();
}

bool WriteScreenshot(plat::Desktop& platform, const std::string& path) {
    if (!platform.SaveScreenshot(path)) {
        eng::Log::Error("could not write the screenshot to ", path);
        return false;
    }
    eng::Log::Info("screenshot written to ", path);
    return true;
}

// Prints one line for scripts, the level tuner and the soak each time a level ends:
// `result: level=.. outcome=win|lose|stuck ...`.
class ResultWatch {
public:
    explicit ResultWatch(const CommandLine& cl) : cl_(cl) {}

    // After every frame; true when the run should stop.
    bool AfterFrame(long long frame) {
        LevelManager& lm = LevelManager::Instance();
        // Without the bot nobody answers the lose panel's offer: out of moves is the end.
        if ((cl_.level > 0 || cl_.dare) && !cl_.autoplay && lm.bLoseGame && !lm.outcome.finished) lm.RecordOutcome(false);
        const auto& o = lm.outcome;
        // A boss entry number plays the boss drawn for it, once its file is loaded.
        const bool finished = o.finished && (cl_.level == 0 || (lm.bLoadOver && o.level == lm.iNowSelectLevelIndex));
        if (finished && !printed_) {
            Print(o.win ? "win" : "lose", frame);
            ++results_;
        }
        printed_ = finished;
        // A dare run records one outcome: its first loss or its fourth win.
        if (cl_.dare) return finished;
        if (cl_.levels > 0) return results_ >= cl_.levels;
        return cl_.level > 0 && finished;
    }
    // A run that ended before its level did: "stuck", or "frames-out" when --frames ran out.
    void PrintUnfinished(const char* outcome, long long frame) { Print(outcome, frame); }
    int results() const { return results_; }

private:
    void Print(const char* outcome, long long frame) const {
        const LevelManager& lm = LevelManager::Instance();
        const auto& o = lm.outcome;
        // A run of several levels names each one it plays, from wherever it started.
        const int level = cl_.level > 0 && cl_.levels == 0 ? cl_.level : o.finished ? o.level : lm.iNowSelectLevelIndex;
        std::printf("result: level=%d outcome=%s stars=%d score=%d shots=%d frames=%lld", level, outcome, o.finished ? o.stars : 0,
                    o.finished ? o.score : lm.iNowScore, o.finished ? o.shots : lm.RBubbleSum, frame);
        if (lm.bLoadOver && cl_.level > 0 && lm.iNowSelectLevelIndex != cl_.level) std::printf(" played=%d", lm.iNowSelectLevelIndex);
        if (cl_.dare) {
            std::printf(" dare=%d/%zu levels=", lm.dareIndex, lm.dareLevels.size());
            for (std::size_t k = 0; k < lm.dareLevels.size(); ++k) std::printf("%s%d", k ? "," : "", lm.dareLevels[k] + 10000);
        }
        std::printf("\n");
        std::fflush(stdout);
    }
    const CommandLine& cl_;
    bool printed_ = false;
    int results_ = 0;
};

// Where the input of a run comes from (the platform and the bot, or a replay) and where it is kept.
struct RunInput {
    eng::InputRecording recording;
    bool replaying = false;
    bool recordingOn = false;
    AutoPlayer bot;

    // Before frame `frame`; returns the step to run it with.
    float Before(const CommandLine& cl, long long frame, float step) {
        if (replaying) return recording.Play(frame);
        if (cl.autoplay) bot.BeforeFrame();
        return step;
    }
    void After(float step) {
        if (recordingOn) recording.FrameDone(step);
    }
};

// A limit of 0 or less means no limit.
bool ReachedFrameLimit(const CommandLine& cl, long long frame) { return cl.frames > 0 && frame >= cl.frames; }

// With --sound: each frame waits for its moment on the sound device's clock, so
// what frame f asks for is heard 1/60 s times f into the sound.
void KeepTimeWithSound(long long frame) {
    const double due = static_cast<double>(frame) * kHeadlessFrame;
    double heard;
    while ((heard = eng::Audio::Backend().DeviceSeconds()) >= 0 && heard < due) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

int RunHeadless(const CommandLine& cl, RunInput& in, ResultWatch& results, bool& stuck) {
    static long long frame;
    frame = 0;
    if (cl.sound) {
        InstallAudio();
        // The frame, and how much sound the device had taken when the effect was asked for.
        SoundController::onPlayed = [](const std::string& key) {
            std::printf("sound: frame=%lld device=%.6f key=%s\n", frame, eng::Audio::Backend().DeviceSeconds(), key.c_str());
        };
    }
    long long endFrame = -1;
    while (!eng::Application::quitRequested && !ReachedFrameLimit(cl, frame)) {
        if (cl.sound) KeepTimeWithSound(frame);
        const float step = in.Before(cl, frame, kHeadlessFrame);
        eng::Engine::Get().Frame(step);
        eng::Input::BeginFrame();
        in.After(step);
        ++frame;
        if (const InitGame::StartFailure& why = InitGame::startFailure; !why.empty()) {
            std::fprintf(stderr, "bubblegrove: the game cannot start: %s: %s\n", why.file.c_str(), why.problem.c_str());
            return 1;
        }
        if (const std::string& why = LevelManager::Instance().sLoadError; cl.level > 0 && !why.empty()) {
            std::fprintf(stderr, "bubblegrove: level %d could not be loaded: %s\n", cl.level, why.c_str());
            return 1;
        }
        // A replay runs to its last frame, as the recorded run did; with sound, the result's
        // jingle is heard out before the run ends.
        if (results.AfterFrame(frame) && !in.replaying && endFrame < 0) endFrame = frame;
        if (endFrame >= 0 && frame - endFrame >= (cl.sound ? kSoundTailFrames : 0)) break;
        if (endFrame < 0 && cl.autoplay && !in.replaying && in.bot.Stuck()) break;
    }
    if (cl.sound) {
        SoundController::onPlayed = nullptr;
        eng::Audio::SetBackend(nullptr);  // closes the device, so the sound file is whole
    }
    // A run that did not get to the end it was asked for got stuck, or ran out of frames.
    const bool unfinished = cl.dare            ? results.results() == 0
                            : cl.levels > 0        ? results.results() < cl.levels
                                                   : cl.level == 0 || results.results() == 0;
    const bool framesOut = !in.replaying && ReachedFrameLimit(cl, frame);
    if (unfinished && (cl.autoplay || cl.level > 0 || cl.dare)) {
        if (framesOut) {
            results.PrintUnfinished("frames-out", frame);
        } else if (cl.autoplay) {
            results.PrintUnfinished("stuck", frame);
            stuck = !in.replaying;
        }
    }
    int code = eng::Application::exitCode;
    if (!cl.screenshot.empty()) {
        const plat::DesktopModule* desktop = Desktop();
        if (!desktop) return 1;
        const std::unique_ptr<plat::Desktop> offscreen = desktop->create();
        if (!offscreen->Init({.windowed = false})) return 1;
        offscreen->Render();
        if (!WriteScreenshot(*offscreen, cl.screenshot)) code = 1;
        offscreen->Shutdown();
    }
    return code;
}

int RunWindowed(const CommandLine& cl, RunInput& in, ResultWatch& results) {
    const plat::DesktopModule* desktop = Desktop();
    const std::unique_ptr<plat::Desktop> window = desktop ? desktop->create() : nullptr;
    const plat::Backend backend = cl.renderer == "tiles" ? plat::Backend::Tiles : cl.renderer == "sdl" ? plat::Backend::Sdl : plat::Backend::Auto;
    if (!window || !window->Init({.windowed = true, .backend = backend, .choiceFile = cl.cacheDir.empty() ? "" : cl.cacheDir + "/renderer"})) {
        std::fprintf(stderr, "The game window could not be opened. To play without a window, use --headless.\n");
        return 1;
    }
    plat::Desktop& platform = *window;
    desktop->installAudio();
    // A replay in a window is watched, not played: the mouse and keys do not reach the game.
    eng::Input::driversMuted = in.replaying;
    long long frame = 0;
    double last = platform.NowSeconds();
    int code = 0;
    while (!eng::Application::quitRequested && platform.PollEvents()) {
        double now = platform.NowSeconds();
        const float step = in.Before(cl, frame, static_cast<float>(now - last));
        last = now;
        eng::Engine::Get().Frame(step);
        in.After(step);
        platform.Render();
        ++frame;
        results.AfterFrame(frame);
        if (ReachedFrameLimit(cl, frame)) {
            if (!cl.screenshot.empty() && !WriteScreenshot(platform, cl.screenshot)) code = 1;
            break;
        }
        platform.Present();
    }
    if (eng::Application::quitRequested) code = eng::Application::exitCode;
    eng::Input::driversMuted = false;
    platform.Shutdown();
    return code;
}

std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Turns a replay into the run it recorded: its options, seed and saved state at the start.
// Returns false (with the reason) when the replay cannot be played.
bool PrepareReplay(CommandLine& cl, RunInput& in, std::string& error) {
    auto recording = eng::InputRecording::Load(cl.replay, error);
    if (!recording) return false;
    auto recorded = CommandLine::Parse(recording->options, error);
    if (!recorded) {
        error = cl.replay + ": its options do not parse: " + error;
        return false;
    }
    const std::string prefs = cl.dataDir + "/prefs.json";
    std::error_code ec;
    if (cl.dataDirGiven && std::filesystem::exists(prefs, ec)) {
        error = "a replay starts from its own saved state and does not overwrite " + prefs + "; name an empty data folder";
        return false;
    }
    std::filesystem::create_directories(cl.dataDir, ec);
    std::filesystem::remove(prefs, ec);
    if (recording->prefs) {
        std::ofstream out(prefs, std::ios::binary | std::ios::trunc);
        out << *recording->prefs;
        if (!out.flush()) {
            error = "could not write " + prefs;
            return false;
        }
    }
    recorded->headless = cl.headless;
    recorded->screenshot = cl.screenshot;
    recorded->dataDir = cl.dataDir;
    recorded->replay = cl.replay;
    recorded->frames = recording->endFrame;
    recorded->seed = recording->seed;
    cl = *recorded;
    in.recording = std::move(*recording);
    in.replaying = true;
    return true;
}

// A stuck run leaves its replay beside the data folder, so the fault can be played again.
void KeepStuckReplay(const CommandLine& cl, const RunInput& in) {
    std::string dir = cl.dataDir;
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    const std::string path = dir + ".stuck.replay";
    std::string error;
    if (in.recording.Save(path, error))
        std::fprintf(stderr, "bubblegrove: the run got stuck; replay it with --replay %s\n", path.c_str());
    else
        std::fprintf(stderr, "bubblegrove: the run got stuck and its replay could not be kept: %s\n", error.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto parsed = CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!parsed) {
        std::fprintf(stderr, "bubblegrove: %s\n\n%s", error.c_str(), CommandLine::Usage());
        return 2;
    }
    CommandLine cl = *parsed;
    if (cl.help) {
        std::fputs(CommandLine::Usage(), stdout);
        return 0;
    }

    RunInput in;
    if (!cl.replay.empty() && !PrepareReplay(cl, in, error)) {
        std::fprintf(stderr, "bubblegrove: %s\n", error.c_str());
        return 2;
    }
    if (const plat::DesktopModule* desktop = cl.dataDir.empty() ? Desktop() : nullptr) cl.dataDir = desktop->prefPath("bubblegrove");
    if (cl.dataDir.empty()) cl.dataDir = "bubblegrove-data";  // a platform without a user folder
    cl.cacheDir = CommandLine::DefaultCacheDir(cl.dataDir);
    eng::DurableFiles::Install(&plat::PosixFiles::Instance());
    std::error_code ec;
    std::filesystem::create_directories(cl.dataDir, ec);
    const std::string prefsPath = cl.dataDir + "/prefs.json";

    if (!in.replaying) {
        in.recording.seed =
            cl.seed.value_or(static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()));
        in.recording.clockStart =
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count() +
            kDay * cl.daysAhead;
        in.recording.options = cl.GameOptions();
        in.recording.prefs = ReadFile(prefsPath);
        // Headless runs always keep their input, so that a stuck one can be replayed.
        in.recordingOn = cl.headless || !cl.record.empty();
        if (in.recordingOn) in.recording.Record();
    }
    eng::Random::InitState(in.recording.seed);
    // Recorded and headless runs tell the time by their frames, so a replay sees the same days and lives.
    if (in.recordingOn || in.replaying) {
        const double start = static_cast<double>(in.recording.clockStart);
        Util::SetClock([start] { return start + eng::Time::unscaledTime; });
        InitGame::deviceIdSeed = in.recording.seed;
    } else if (cl.daysAhead > 0) {
        const double ahead = static_cast<double>(kDay * cl.daysAhead);
        Util::SetClock([ahead] {
            using namespace std::chrono;
            return duration<double>(system_clock::now().time_since_epoch()).count() + ahead;
        });
    }

    if (auto warning = eng::PlayerPrefs::Open(prefsPath)) {
        std::fprintf(stderr, "bubblegrove: %s\n", warning->c_str());
        SetStartupNotice(*warning);
    }

    eng::Application::systemLanguage = eng::SystemLanguageFromLocale(plat::PreferredLocale());
    eng::SceneManager::LoadScene(RegisterScenes(cl));
    ResultWatch results(cl);
    bool stuck = false;
    int code = cl.headless ? RunHeadless(cl, in, results, stuck) : RunWindowed(cl, in, results);
    eng::PlayerPrefs::Save();
    if (!cl.record.empty()) {
        if (!in.recording.Save(cl.record, error)) {
            std::fprintf(stderr, "bubblegrove: %s\n", error.c_str());
            code = 1;
        } else {
            std::fprintf(stderr, "bubblegrove: replay written to %s\n", cl.record.c_str());
        }
    }
    if (stuck) KeepStuckReplay(cl, in);
    eng::Engine::Get().Shutdown();
    return code;
}
