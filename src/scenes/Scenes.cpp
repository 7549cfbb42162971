/*
 * Prepares the program to show its first scene. RegisterScenes makes the art, registers the scenes
 * and templates, runs Boot and returns the name of the scene to begin with. The notice is shared
 * through g_notice, so SetStartupNotice must be called before RegisterScenes for its text to
 * appear.
 */
#include "Scenes.h"

#include "Effects.h"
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
#include "engine/Engine.h"
#include "engine/UI.h"
#include "level/LevelManager.h"

namespace {
std::string g_notice;
constexpr float kNoticeSeconds = 10.f;

// The start-up notice stays over whatever scene comes first, then goes.
void ShowStartupNotice() {
    if (g_notice.empty()) return;
    eng::Node* overlay = eng::Node::Create("StartupNotice");
    overlay->AddComponent<eng::Canvas>()->sortingOrder = 2000;
    eng::Node* box = eng::Node::Create("Box", overlay);
    box->SetLocalPosition({0, -560, 0});
    box->AddComponent<eng::RectTransform>()->sizeDelta = {700, 130};
    box->AddComponent<eng::Image>()->color = eng::Color(0, 0, 0, 0.7f);
    eng::Node* label = eng::Node::Create("Text", box);
    label->AddComponent<eng::RectTransform>()->sizeDelta = {680, 120};
    auto* text = label->AddComponent<eng::Text>();
    text->text = g_notice;
    text->fontSize = 20;
    // Without this the notice would go with the scene it was made in; the timed Destroy is what
    // ends it.
    eng::SceneManager::DontDestroyOnLoad(overlay);
    eng::Destroy(overlay, kNoticeSeconds);
}
}  // namespace

void SetStartupNotice(const std::string& text) { g_notice = text; }
const std::string& StartupNotice() { return g_notice; }

std::string RegisterScenes(const CommandLine& cl) {
    // Comes before the scenes are registered, as their builders load these sprites by path.
    art::GenerateArt({.colourSymbols = cl.colourSymbols, .cacheDir = cl.cacheDir});
    DataManager::Instance().bLiuhai = cl.notch;
    RegisterGameScene();
    RegisterLoginScene();
    RegisterLoadingScene();
    RegisterMapPlaceholderScene();
    RegisterMenuScene();
    RegisterResultTemplates();
    Boot::Execute();
    ShowStartupNotice();
    ScheduleSetOffs(cl);
    // A level above 0 on the command line skips the login and goes straight to the game scene.
    if (cl.level > 0) {
        LevelManager::Instance().iNowSelectLevelIndex = cl.level;
        DataManager::Instance().ChangeSceneType = static_cast<int>(EnumSceneType::GameScene);
        return "GameScene";
    }
    return "LoginScene";
}
