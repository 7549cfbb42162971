#include "Scenes.h"

#include "DemoScene.h"
#include "GameScene.h"
#include "LoadingScene.h"
#include "LoginScene.h"
#include "MapPlaceholderScene.h"
#include "ResultTemplates.h"
#include "app/Boot.h"
#include "app/CommandLine.h"
#include "app/SceneManagers.h"
#include "art/Art.h"
#include "data/DataManager.h"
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
    RegisterLoginScene();
    RegisterLoadingScene();
    RegisterMapPlaceholderScene();
    RegisterMenuScene();
    RegisterResultTemplates();
    Boot::Execute();
    if (cl.level > 0) {
        LevelManager::Instance().iNowSelectLevelIndex = cl.level;
        DataManager::Instance().ChangeSceneType = static_cast<int>(EnumSceneType::GameScene);
        return "GameScene";
    }
    return "LoginScene";
}
