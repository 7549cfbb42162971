// A level file through the game scene: the board is built from it and the bot
// plays a few shots' worth of frames, or the level is refused on screen.
#include <cstdint>
#include <string_view>

#include "FuzzSetup.h"
#include "app/CommandLine.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Random.h"
#include "level/bot/AutoPlayer.h"
#include "level/flow/LevelManager.h"
#include "scenes/builders/Scenes.h"

namespace {
constexpr int kFrames = 240;  // the opening scroll, the banner and the first shots
constexpr float kFrame = 1.f / 60.f;
}  // namespace

// The art is painted once, before the clock of the first input starts.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::ScratchAssets();
    CommandLine cl;
    cl.headless = true;
    cl.level = 1;
    RegisterScenes(cl);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::WriteLevel(1, std::string_view(reinterpret_cast<const char*>(data), size));
    eng::Random::InitState(1);
    LevelManager& lm = LevelManager::Instance();
    lm.iNowSelectLevelIndex = 1;
    lm.outcome = {};
    eng::SceneManager::LoadScene("GameScene");
    AutoPlayer bot;
    for (int frame = 0; frame < kFrames && lm.sLoadError.empty(); ++frame) {
        bot.BeforeFrame();
        eng::Engine::Get().Frame(kFrame);
        eng::Input::BeginFrame();
    }
    return 0;
}
