#include "Scenes.h"

#include "DemoScene.h"
#include "GameScene.h"
#include "app/CommandLine.h"
#include "art/Art.h"
#include "level/LevelManager.h"

namespace {
std::string g_notice;
}

void SetStartupNotice(const std::string& text) { g_notice = text; }
const std::string& StartupNotice() { return g_notice; }

std::string RegisterScenes(const CommandLine& cl) {
    art::GenerateArt({.colourSymbols = cl.colourSymbols});
    RegisterDemoScene();
    RegisterGameScene();
    if (cl.level > 0) {
        LevelManager::Instance().iNowSelectLevelIndex = cl.level;
        return "GameScene";
    }
    return "DemoScene";
}
