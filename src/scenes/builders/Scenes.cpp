/*
 * Carries out start-up in a fixed order and picks the first scene. The art is generated first,
 * then scenes and templates are registered, the purchase and ad services are set, and Boot runs
 * with all of that in place. A ContentError from the templates does not end the process: it is
 * passed to InitGame, and the failure it leaves there decides the scene returned. Notices are
 * drawn on an overlay of their own, which outlives scene changes.
 */
#include "scenes/builders/Scenes.h"

#include "scenes/effects/Effects.h"
#include "scenes/builders/GameScene.h"
#include "scenes/builders/LoadingSceneBuilder.h"
#include "scenes/builders/LoginSceneBuilder.h"
#include "scenes/builders/MapScene.h"
#include "scenes/builders/MenuScene.h"
#include "scenes/builders/StartFailureScene.h"
#include "scenes/templates/DareTemplates.h"
#include "scenes/templates/LanguageTemplates.h"
#include "scenes/templates/GuideTemplates.h"
#include "scenes/templates/ResultTemplates.h"
#include "scenes/templates/StoreTemplates.h"
#include "scenes/templates/DailyTemplates.h"
#include "app/InitGame.h"
#include "data/ContentError.h"
#include "app/AdService.h"
#include "app/Boot.h"
#include "app/CommandLine.h"
#include "app/SceneManagers.h"
#include "scenes/art/Art.h"
#include "data/DataManager.h"
#include "engine/Engine.h"
#include "engine/PlayerPrefs.h"
#include "engine/UIControls.h"
#include "level/flow/LevelManager.h"
#include "meta/DareUI.h"
#include "meta/PurchaseService.h"

namespace {
// Read once, inside RegisterScenes, so a text set after that call is not shown; empty means no
// notice.
std::string g_notice;
constexpr float kNoticeSeconds = 10.f;

// A notice stays over whatever scene is showing, then goes.
void ShowNotice(const char* name, const std::string& message) {
    eng::Node* overlay = eng::Node::Create(name);
    overlay->AddComponent<eng::Canvas>()->sortingOrder = 2000;
    eng::Node* box = eng::Node::Create("Box", overlay);
    box->SetLocalPosition({0, -560, 0});
    box->AddComponent<eng::RectTransform>()->sizeDelta = {700, 130};
    box->AddComponent<eng::Image>()->color = eng::Color(0, 0, 0, 0.7f);
    eng::Node* label = eng::Node::Create("Text", box);
    label->AddComponent<eng::RectTransform>()->sizeDelta = {680, 120};
    auto* text = label->AddComponent<eng::Text>();
    text->text = message;
    text->fontSize = 20;
    // Without this the overlay would go with the scene it was created in, and a start-up notice is
    // created before the first scene is even chosen.
    eng::SceneManager::DontDestroyOnLoad(overlay);
    eng::Destroy(overlay, kNoticeSeconds);
}
}  // namespace

void SetStartupNotice(const std::string& text) { g_notice = text; }
const std::string& StartupNotice() { return g_notice; }

std::string RegisterScenes(const CommandLine& cl) {
    // Symbols are drawn when either the command line or the saved setting asks for them, so the
    // switch can turn them on but not off.
    art::GenerateArt({.colourSymbols = cl.colourSymbols || DataManager::GetUserDataI("DB_ColourSymbols") != 0, .cacheDir = cl.cacheDir});
    DataManager::Instance().bLiuhai = cl.notch;
    RegisterGameScene();
    RegisterLoginScene();
    RegisterLoadingScene();
    RegisterMapScene();
    RegisterMenuScene();
    RegisterStartFailureScene();
    // The first template that throws skips the ones after it. The scenes are registered before
    // this block, so the failure scene is there to be shown.
    try {
        RegisterResultTemplates();
        RegisterGuideTemplates();
        RegisterLanguageTemplates();
        RegisterStoreTemplates();
        RegisterDailyTemplates();
        RegisterDareTemplates();
    } catch (const ContentError& e) {
        InitGame::StopStartUp(e);
    }
    // Both services are set before Boot::Execute, so code run from there already finds them.
    PurchaseService::Set(std::make_unique<DesktopPurchaseService>(cl.sandboxPurchases));
    AdService::Set(std::make_unique<HouseAdService>(cl.noVideo));
    Boot::Execute();
    if (!g_notice.empty()) ShowNotice("StartupNotice", g_notice);
    // Told once per run of failures; the store tries again at the next change.
    eng::PlayerPrefs::OnSaveFailed([](const std::string& why) {
        ShowNotice("SaveFailedNotice", "Your progress could not be saved (" + why +
                                           "). The game will try again at the next change.");
    });
    ScheduleSetOffs(cl);
    // Checked before the dare and level options, so a broken file wins over a request to go
    // straight into a level.
    if (!InitGame::startFailure.empty()) return InitGame::kFailureScene;
    // When both a dare and a level are given, the dare wins. The scene type is set by hand here
    // and below to match the returned scene name.
    if (cl.dare) {
        DareUI::BeginRun();
        DataManager::Instance().ChangeSceneType = static_cast<int>(EnumSceneType::GameScene);
        return "GameScene";
    }
    // Zero or a negative number counts as no level chosen and leads to the login scene.
    if (cl.level > 0) {
        LevelManager::Instance().iNowSelectLevelIndex = cl.level;
        DataManager::Instance().ChangeSceneType = static_cast<int>(EnumSceneType::GameScene);
        return "GameScene";
    }
    return "LoginScene";
}
