#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "level/AutoPlayer.h"
#include "level/LevelManager.h"
#include "platform/sdl/SdlPlatform.h"
#include "scenes/Scenes.h"

namespace {

constexpr float kHeadlessFrame = 1.f / 60.f;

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
    const auto& o = LevelManager::Instance().outcome;
    int shots = o.finished ? o.shots : (bot ? bot->shots() : 0);
    std::printf("result: level=%d outcome=%s stars=%d score=%d shots=%d frames=%lld\n", cl.level, outcome, o.stars,
                o.finished ? o.score : LevelManager::Instance().iNowScore, shots, frames);
    std::fflush(stdout);
}

int RunHeadless(const CommandLine& cl) {
    long long frame = 0;
    AutoPlayer bot;
    const bool playing = cl.level > 0;
    const char* outcome = nullptr;
    while (!eng::Application::quitRequested && !ReachedFrameLimit(cl, frame)) {
        if (cl.autoplay) bot.BeforeFrame();
        eng::Engine::Get().Frame(kHeadlessFrame);
        eng::Input::BeginFrame();
        ++frame;
        if (!playing) continue;
        if (const std::string& why = LevelManager::Instance().sLoadError; !why.empty()) {
            std::fprintf(stderr, "bubblegrove: level %d could not be loaded: %s\n", cl.level, why.c_str());
            return 1;
        }
        const auto& o = LevelManager::Instance().outcome;
        if (o.finished && o.level == cl.level) {
            outcome = o.win ? "win" : "lose";
            break;
        }
        if (cl.autoplay && bot.Stuck()) {
            outcome = "stuck";
            break;
        }
    }
    if (playing && (outcome || cl.autoplay)) PrintResult(cl, outcome ? outcome : "stuck", frame, cl.autoplay ? &bot : nullptr);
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
    const plat::Backend backend = cl.renderer == "tiles" ? plat::Backend::Tiles : cl.renderer == "sdl" ? plat::Backend::Sdl : plat::Backend::Auto;
    if (!platform.Init({.windowed = true, .backend = backend, .choiceFile = cl.cacheDir.empty() ? "" : cl.cacheDir + "/renderer"})) {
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

    std::error_code ec;
    std::filesystem::create_directories(cl->dataDir, ec);
    if (auto warning = eng::PlayerPrefs::Open(cl->dataDir + "/prefs.json")) {
        std::fprintf(stderr, "bubblegrove: %s\n", warning->c_str());
        SetStartupNotice(*warning);
    }

    eng::SceneManager::LoadScene(RegisterScenes(*cl));
    int code = cl->headless ? RunHeadless(*cl) : RunWindowed(*cl);
    eng::PlayerPrefs::Save();
    eng::Engine::Get().Shutdown();
    return code;
}
