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

int RunHeadless(const CommandLine& cl) {
    long long frame = 0;
    while (!eng::Application::quitRequested && !ReachedFrameLimit(cl, frame)) {
        eng::Engine::Get().Frame(kHeadlessFrame);
        eng::Input::BeginFrame();
        ++frame;
    }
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
    long long frame = 0;
    double last = platform.NowSeconds();
    int code = 0;
    while (!eng::Application::quitRequested && platform.PollEvents()) {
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
