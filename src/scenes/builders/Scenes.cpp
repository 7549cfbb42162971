#include "scenes/builders/Scenes.h"

#include "scenes/effects/Effects.h"
#include "scenes/builders/GameScene.h"
#include "scenes/builders/LoadingSceneBuilder.h"
#include "scenes/builders/LoginSceneBuilder.h"
#include "scenes/builders/MapPlaceholderScene.h"
#include "scenes/templates/LanguageTemplates.h"
#include "scenes/templates/GuideTemplates.h"
#include "scenes/templates/ResultTemplates.h"
#include "app/Boot.h"
#include "app/CommandLine.h"
#include "app/SceneManagers.h"
#include "scenes/art/Art.h"
#include "data/DataManager.h"
#include "engine/Engine.h"
#include "engine/UI.h"
#include "level/flow/LevelManager.h"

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
    eng::SceneManager::DontDestroyOnLoad(overlay);
    eng::Destroy(overlay, kNoticeSeconds);
}
}  // namespace

void SetStartupNotice(const std::string& text) { g_notice = text; }
const std::string& StartupNotice() { return g_notice; }

std::string RegisterScenes(const CommandLine& cl) {
    art::GenerateArt({.colourSymbols = cl.colourSymbols});
    DataManager::Instance().bLiuhai = cl.notch;
    RegisterGameScene();
    RegisterLoginScene();
    RegisterLoadingScene();
    RegisterMapPlaceholderScene();
    RegisterMenuScene();
    RegisterResultTemplates();
    RegisterGuideTemplates();
    RegisterLanguageTemplates();
    Boot::Execute();
    ShowStartupNotice();
    ScheduleSetOffs(cl);
    if (cl.level > 0) {
        LevelManager::Instance().iNowSelectLevelIndex = cl.level;
        DataManager::Instance().ChangeSceneType = static_cast<int>(EnumSceneType::GameScene);
        return "GameScene";
    }
    return "LoginScene";
}
