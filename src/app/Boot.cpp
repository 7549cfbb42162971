#include "app/Boot.h"

#include <filesystem>
#include <string>

#include "app/BackKey.h"
#include "app/BaseUIAnimation.h"
#include "app/PauseUI.h"
#include "app/InitGame.h"
#include "app/RoutineHost.h"
#include "app/SceneManagers.h"
#include "app/SoundController.h"
#include "app/UIPathDefines.h"
#include "app/WinPanmove.h"
#include "data/Util.h"
#include "engine/Engine.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "level/GameUI.h"
#include "level/LevelManager.h"
#include "level/MuTong.h"
#include "level/PassLevel.h"
#include "level/ReadyBubble.h"
#include "meta/InitAndroid.h"

namespace {

// Built only when the build has its template; it then lives for the whole run.
void KeepFromTemplate(const std::string& path) {
    if (!eng::Resources::HasTemplate(path)) return;
    if (eng::Node* n = eng::Resources::Instantiate(path)) eng::SceneManager::DontDestroyOnLoad(n);
}

// The persistent start-up node. Its bridge stays off until start-up switches it on.
void BuildStartupNode() {
    eng::Node* root = eng::Node::Create("InitGame");
    auto* init = root->AddComponent<InitGame>();
    eng::Node* bridge = eng::Node::Create("InitAndroid", root);
    bridge->SetActive(false);
    bridge->AddComponent<InitAndroid>();
    init->InitAndroidObj = bridge;
    eng::Node::Create("SoundController", root)->AddComponent<SoundController>();
    root->AddComponent<BackKey>();
}

void ConnectScreens() {
    UIHooks& ui = BaseUIAnimation::hooks;
    ui.ChangeScene = [](int sceneType) { SceneManagers::Instance().ChangeScene(static_cast<EnumSceneType>(sceneType)); };
    ui.GameUIExists = [] { return static_cast<bool>(GameUI::instance); };
    ui.AddFailure = [] { LevelManager::Instance().iFailure += 1; };
    // The level waits for its intro before the player may shoot or use a barrel.
    auto started = [] {
        const PassLevel* pass = PassLevel::instance.get();
        return !pass || pass->bGameStart || !eng::Resources::HasTemplate("Windows/ReadyGo");
    };
    ReadyBubble::hooks.GameStarted = started;
    ReadyBubble::hooks.Paused = [] { return PauseUI::bPause; };
    ReadyBubble::hooks.HudWindowOpen = [] { return Util::GetNowOpenUI(); };
    MuTong::hooks.bGameStart = started;
    if (eng::Resources::HasTemplate(WinPanmove::kTemplate)) PassLevel::hooks.movepanel = [] { WinPanmove::Open(); };
    LevelManager::Instance().routineHost = eng::Ref<eng::Component>(&RoutineHost::Instance());
    // The development source of level files is the player's data folder.
    if (const std::string& prefs = eng::PlayerPrefs::FilePath(); !prefs.empty())
        LevelManager::Net_Address = "file://" + std::filesystem::path(prefs).parent_path().string();
}

}  // namespace

void Boot::Execute() {
    KeepFromTemplate("AdManager");
    BuildStartupNode();
    KeepFromTemplate(UIPathDefines::GetPrefabPathByType(EnumUIType::LoadingSceneUI));
    ConnectScreens();
}
