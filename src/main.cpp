#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/CommandLine.h"
#include "app/InitGame.h"
#include "data/Util.h"
#include "app/SoundController.h"
#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "level/bot/AutoPlayer.h"
#include "level/flow/LevelManager.h"
#include "platform/posix/PosixFiles.h"
#include "platform/sdl/SdlPlatform.h"
#include "scenes/builders/Scenes.h"

namespace {

constexpr float kHeadlessFrame = 1.f / 60.f;
constexpr long long kSoundTailFrames = 150;

bool ReachedFrameLimit(const CommandLine& cl, long long frame) { return cl.frames > 0 && frame >= cl.frames; }

bool WriteScreenshot(plat::SdlPlatform& platform, const std::string& path) {
    if (!platform.SaveScreenshot(path)) {
        eng::Log::Error("could not write the screenshot to ", path);
        return false;
    }
    eng::Log::Info("screenshot written to ", path);
    return true;
}

// One line for scripts and the level tuner: how a headless level run ended.
void PrintResult(const CommandLine& cl, const char* outcome, long long frames, const AutoPlayer* bot) {
    const LevelManager& lm = LevelManager::Instance();
    const auto& o = lm.outcome;
    int shots = o.finished ? o.shots : (bot ? bot->shots() : 0);
    std::printf("result: level=%d outcome=%s stars=%d score=%d shots=%d frames=%lld", cl.level, outcome, o.stars,
                o.finished ? o.score : lm.iNowScore, shots, frames);
    // A boss entry number plays the boss drawn for it.
    if (lm.bLoadOver && lm.iNowSelectLevelIndex != cl.level) std::printf(" played=%d", lm.iNowSelectLevelIndex);
    std::printf("\n");
    std::fflush(stdout);
}

// With --sound: each frame waits for its moment on the sound device's clock, so
// what frame f asks for is heard 1/60 s times f into the sound.
void KeepTimeWithSound(long long frame) {
    const double due = static_cast<double>(frame) * kHeadlessFrame;
    double heard;
    while ((heard = eng::Audio::Backend().DeviceSeconds()) >= 0 && heard < due) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

int RunHeadless(const CommandLine& cl) {
    // The game's clock runs with its own frames from the real time at start, so
    // a long bot run sees lives come back as a player would, however fast it plays.
    const double start = static_cast<double>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::system_clock::now().time_since_epoch()).count()) / 1000.0;
    static long long frame;
    frame = 0;
    Util::SetClock([start] { return start + static_cast<double>(frame) * kHeadlessFrame; });
    AutoPlayer bot;
    const bool playing = cl.level > 0;
    const char* outcome = nullptr;
    long long endFrame = 0;
    if (cl.sound) {
        plat::SdlPlatform::InstallAudio();
        // The frame, and how much sound the device had taken when the effect was asked for.
        SoundController::onPlayed = [](const std::string& key) {
            std::printf("sound: frame=%lld device=%.6f key=%s\n", frame, eng::Audio::Backend().DeviceSeconds(), key.c_str());
        };
    }
    while (!eng::Application::quitRequested && !ReachedFrameLimit(cl, frame)) {
        if (cl.sound) KeepTimeWithSound(frame);
        if (cl.autoplay) bot.BeforeFrame();
        eng::Engine::Get().Frame(kHeadlessFrame);
        eng::Input::BeginFrame();
        ++frame;
        if (const InitGame::StartFailure& why = InitGame::startFailure; !why.empty()) {
            std::fprintf(stderr, "bubblegrove: the game cannot start: %s: %s\n", why.file.c_str(), why.problem.c_str());
            return 1;
        }
        if (!playing) continue;
        if (const std::string& why = LevelManager::Instance().sLoadError; !why.empty()) {
            std::fprintf(stderr, "bubblegrove: level %d could not be loaded: %s\n", cl.level, why.c_str());
            return 1;
        }
        LevelManager& level = LevelManager::Instance();
        // Without the bot nobody answers the lose panel's offer: out of moves is the end.
        if (!cl.autoplay && level.bLoseGame && !level.outcome.finished) level.RecordOutcome(false);
        // The level being played: the boss drawn for an entry number, once the file is loaded.
        const auto& o = level.outcome;
        if (o.finished && level.bLoadOver && o.level == level.iNowSelectLevelIndex && !outcome) {
            outcome = o.win ? "win" : "lose";
            endFrame = frame;
            PrintResult(cl, outcome, frame, cl.autoplay ? &bot : nullptr);
        }
        // With sound, the result's jingle is heard out before the run ends.
        if (outcome && frame - endFrame >= (cl.sound ? kSoundTailFrames : 0)) break;
        if (!outcome && cl.autoplay && bot.Stuck()) {
            outcome = "stuck";
            break;
        }
    }
    if (cl.sound) {
        SoundController::onPlayed = nullptr;
        eng::Audio::SetBackend(nullptr);  // closes the device, so the sound file is whole
    }
    // Frames that ran out before the end are not a stuck bot.
    if (playing && !outcome && ReachedFrameLimit(cl, frame)) outcome = "frames-out";
    if (playing && !endFrame && (outcome || cl.autoplay)) PrintResult(cl, outcome ? outcome : "stuck", frame, cl.autoplay ? &bot : nullptr);
    int code = eng::Application::exitCode;
    if (!cl.screenshot.empty()) {
        plat::SdlPlatform offscreen;
        if (!offscreen.Init({.windowed = false})) return 1;
        offscreen.Render();
        if (!WriteScreenshot(offscreen, cl.screenshot)) code = 1;
        offscreen.Shutdown();
    }
    return code;
}

int RunWindowed(const CommandLine& cl) {
    plat::SdlPlatform platform;
    if (!platform.Init({.windowed = true})) {
        std::fprintf(stderr, "The game window could not be opened. To play without a window, use --headless.\n");
        return 1;
    }
    plat::SdlPlatform::InstallAudio();
    AutoPlayer bot;
    long long frame = 0;
    double last = platform.NowSeconds();
    int code = 0;
    while (!eng::Application::quitRequested && platform.PollEvents()) {
        if (cl.autoplay) bot.BeforeFrame();
        double now = platform.NowSeconds();
        float dt = static_cast<float>(now - last);
        last = now;
        eng::Engine::Get().Frame(dt);
        platform.Render();
        ++frame;
        if (ReachedFrameLimit(cl, frame)) {
            if (!cl.screenshot.empty() && !WriteScreenshot(platform, cl.screenshot)) code = 1;
            break;
        }
        platform.Present();
    }
    if (eng::Application::quitRequested) code = eng::Application::exitCode;
    platform.Shutdown();
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto cl = CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!cl) {
        std::fprintf(stderr, "bubblegrove: %s\n\n%s", error.c_str(), CommandLine::Usage());
        return 2;
    }
    if (cl->help) {
        std::fputs(CommandLine::Usage(), stdout);
        return 0;
    }

    auto seed = cl->seed.value_or(static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()));
    eng::Random::InitState(seed);

    if (cl->dataDir.empty()) cl->dataDir = plat::SdlPlatform::PrefPath("bubblegrove");
    if (cl->dataDir.empty()) cl->dataDir = "bubblegrove-data";  // a platform without a user folder
    eng::DurableFiles::Install(&plat::PosixFiles::Instance());
    std::error_code ec;
    std::filesystem::create_directories(cl->dataDir, ec);
    if (auto warning = eng::PlayerPrefs::Open(cl->dataDir + "/prefs.json")) {
        std::fprintf(stderr, "bubblegrove: %s\n", warning->c_str());
        SetStartupNotice(*warning);
    }

    eng::Application::systemLanguage = eng::SystemLanguageFromLocale(plat::SdlPlatform::PreferredLocale());
    eng::SceneManager::LoadScene(RegisterScenes(*cl));
    int code = cl->headless ? RunHeadless(*cl) : RunWindowed(*cl);
    eng::PlayerPrefs::Save();
    eng::Engine::Get().Shutdown();
    return code;
}
