#include "app/Boot.h"

#include <filesystem>
#include <string>

#include "app/BackKey.h"
#include "app/BaseUIAnimation.h"
#include "app/PauseUI.h"
#include "app/InitGame.h"
#include "app/LoadingSceneUI.h"
#include "app/MusicController.h"
#include "app/RoutineHost.h"
#include "app/SceneManagers.h"
#include "app/SoundController.h"
#include "app/UIPathDefines.h"
#include "app/WinPanmove.h"
#include "data/PayManager.h"
#include "app/UtilUI.h"
#include "engine/Engine.h"
#include "engine/PlayerPrefs.h"
#include "engine/Tween.h"
#include "engine/Resources.h"
#include "level/hud/GameUI.h"
#include "level/flow/LevelManager.h"
#include "level/powers/MuTong.h"
#include "level/flow/PassLevel.h"
#include "level/shot/ReadyBubble.h"
#include "app/InitAndroid.h"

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
    eng::Node::Create("SoundFireController", root)->AddComponent<SoundFireController>();
    auto* music = eng::Node::Create("MusicController", root)->AddComponent<MusicController>();
    for (std::size_t i = 0; i < music->MusicClips.size(); ++i) music->MusicClips[i] = eng::Resources::LoadClip(MusicController::kTrackPaths[i]);
    root->AddComponent<BackKey>();
}

template <void (MusicController::*Change)()>
void Music() {
    if (MusicController* m = MusicController::instance.get()) (m->*Change)();
}

// Every sound the screens, the store and level play ask for reaches the two players.
void ConnectSound() {
    BaseUIAnimation::hooks.playNow = [](const std::string& key) { SoundController::Request(key, false, 300); };
    PayManager::Instance().hooks.playNow = [](const std::string& key) { SoundController::Request(key, false, 300); };
    InitGame::hooks.BG_menu = Music<&MusicController::BG_menu>;
    InitGame::hooks.BG_play = Music<&MusicController::BG_play>;
    InitGame::hooks.BG_Over = Music<&MusicController::BG_Over>;
    InitGame::hooks.StopMusic = Music<&MusicController::StopMusic>;
    GameUI::hooks.BG_play = Music<&MusicController::BG_play>;
    GameUI::hooks.BG_Combo = Music<&MusicController::BG_Combo>;
    LoadingSceneUI::hooks.LoadingOFF = Music<&MusicController::LoadingOFF>;
    MuTong::hooks.SoundFirePlay = [] {
        if (SoundFireController* fire = SoundFireController::action.get()) fire->play();
    };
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
    ReadyBubble::hooks.HudWindowOpen = [] { return UtilUI::GetNowOpenUI(); };
    MuTong::hooks.bGameStart = started;
    if (eng::Resources::HasTemplate(WinPanmove::kTemplate)) PassLevel::hooks.movepanel = [] { WinPanmove::Open(); };
    LevelManager::Instance().routineHost = eng::Ref<eng::Component>(&RoutineHost::Instance());
    // The development source of level files is the player's data folder.
    if (const std::string& prefs = eng::PlayerPrefs::FilePath(); !prefs.empty())
        LevelManager::Net_Address = "file://" + std::filesystem::path(prefs).parent_path().string();
}

}  // namespace

void Boot::Execute() {
    // The game's endless loops are glows, bobs and pulses: twenty pictures a second
    // look the same and let the screen between them stand still.
    eng::Tweens::loopCadence = 1.0 / 20;
    KeepFromTemplate("AdManager");
    BuildStartupNode();
    KeepFromTemplate(UIPathDefines::GetPrefabPathByType(EnumUIType::LoadingSceneUI));
    ConnectScreens();
    ConnectSound();
}
