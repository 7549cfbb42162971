#pragma once
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/BasePanel.h"
#include "app/BaseUIAnimation.h"
#include "app/Boot.h"
#include "app/InitGame.h"
#include "app/LoginScene.h"
#include "app/SceneManagers.h"
#include "app/UI.h"
#include "app/UIManager.h"
#include "data/DataManager.h"
#include "data/TestScript.h"
#include "data/UserManager.h"
#include "data/Util.h"
#include "engine/Engine.h"
#include "engine/PlayerPrefs.h"
#include "engine/Resources.h"
#include "level/flow/LevelManager.h"
#include "level/powers/MuTong.h"
#include "level/flow/PassLevel.h"
#include "level/shot/ReadyBubble.h"
#include "platform/headless/GameHarness.h"
#include "scenes/templates/LanguageTemplates.h"
#include "scenes/builders/LoadingSceneBuilder.h"
#include "scenes/builders/LoginSceneBuilder.h"
#include "scenes/builders/MapScene.h"
#include "scenes/builders/MenuScene.h"
#include "scenes/templates/ResultTemplates.h"
#include "scenes/builders/StartFailureScene.h"

namespace shelltest {

struct FreshDataManager : DataManager {};

// A fresh engine and store with the shell's scenes and templates registered
// (without the art: pictures read as none), the run-time state back at its
// start, and every sound and later-feature call the shell makes recorded.
// "GameScene" is a stand-in, so a switch to a level is seen without playing it.
// The class-wide slots the shell fills are put back afterwards.
class ShellFixture : public ::testing::Test {
protected:
    void SetUp() override {
        savedUi = BaseUIAnimation::hooks;
        savedPass = PassLevel::hooks;
        savedShot = ReadyBubble::hooks;
        savedBarrels = MuTong::hooks;
        savedInit = InitGame::hooks;
        harness = std::make_unique<plat::GameHarness>(5);
        eng::Resources::Clear();
        ResetShared();
        Util::SetClock([this] { return now; });
        RegisterScenes();
        RegisterResultTemplates();
        RegisterLanguageTemplates();
    }

    // Scenes belong to the engine: a restart registers them again.
    static void RegisterScenes() {
        RegisterLoginScene();
        RegisterLoadingScene();
        RegisterMapScene();
        RegisterMenuScene();
        RegisterStartFailureScene();
        eng::SceneManager::RegisterScene("GameScene", [](eng::Scene&) { eng::Node::Create("StandInLevel"); });
    }

    void TearDown() override {
        harness.reset();
        ResetShared();
        Util::SetClock(nullptr);
        BaseUIAnimation::hooks = savedUi;
        PassLevel::hooks = savedPass;
        ReadyBubble::hooks = savedShot;
        MuTong::hooks = savedBarrels;
        InitGame::hooks = savedInit;
    }

    void ResetShared() {
        const FreshDataManager fresh;
        DataManager::Instance() = fresh;
        LevelManager& lm = LevelManager::Instance();
        lm.iNowSelectLevelIndex = 1;
        lm.iNowStar = lm.iNowScore = 0;
        lm.iFailure = lm.iLastFailureLevelID = lm.iFailureAll = 0;
        lm.bRstart = lm.bLastWin = lm.bLoseGame = lm.bBossHuang = lm.bBossHuangReward = false;
        lm.outcome = {};
        UserManager::Instance().iNowPassLevelID = UserManager::Instance().iPassLevelCount = 0;
        UIManager& m = UIManager::Instance();
        m.dicOpenUIs.clear();
        m.stackOpenUIs.clear();
        UIManager::oldUI = {};
        UI::Instance().ClearUI();
        SceneManagers::Instance().dicSceneInfos.clear();
        InitGame::bStartFlag = false;
        InitGame::startFailure = {};
        InitGame::Logstrwww.clear();
        InitGame::hooks = {};
        LoginScene::ICdkey = 0;
        BaseUIAnimation::hooks = {};
        BaseUIAnimation::bClickButton = true;
        BaseUIAnimation::Language = "English";
        BaseUIAnimation::LanguageTp = LanguageType::English;
        eng::Application::systemLanguage = eng::SystemLanguage::Unknown;
        Record();
        eng::Time::timeScale = 1;
    }

    // The sounds and music the shell asks for go to the lists, not to the players.
    void Record() {
        BaseUIAnimation::hooks.playNow = [this](const std::string& key) { sounds.push_back(key); };
        auto record = [this](const char* name) { return [this, name] { calls.push_back(name); }; };
        InitGame::hooks.ShowInt = record("ShowInt");
        InitGame::hooks.StopMusic = record("StopMusic");
        InitGame::hooks.BG_menu = record("BG_menu");
    }

    // The start-up of a process: the persistent objects, then the first scene.
    void StartGame(const std::string& firstScene = "LoginScene") {
        Boot::Execute();
        Record();
        harness->LoadScene(firstScene);
    }

    // A started game (through the stand-in level), then `scene`, as a player reaches it.
    void StartAt(const std::string& scene) {
        StartGame("GameScene");
        ASSERT_TRUE(harness->RunUntil([] { return InitGame::bStartFlag; }, 2));
        harness->LoadScene(scene);
    }

    // A restart of the game on the same saved data.
    void Restart() {
        eng::Engine::Reset();
        ResetShared();
        RegisterScenes();
        StartGame();
    }

    static std::string ActiveScene() { return eng::SceneManager::GetActiveScene()->name(); }
    bool RunUntilScene(const std::string& name, float seconds = 10) {
        return harness->RunUntil([&] { return ActiveScene() == name; }, seconds);
    }
    static int Stored(const std::string& key) { return DataManager::GetUserDataI(key); }
    static eng::Node* Find(const std::string& name) {
        for (eng::Scene* s : {eng::SceneManager::GetActiveScene(), eng::SceneManager::PersistentScene()})
            if (eng::Node* n = s->root()->FindDeep(name)) return n;
        return nullptr;
    }
    // Taps a UI node of an overlay canvas, whose world position is its screen position.
    void TapNode(const eng::Node* n) {
        ASSERT_NE(n, nullptr);
        const eng::Vec3 p = n->position();
        harness->Tap(p.x, p.y);
    }

    static UIPanelType Top() { return UI::Instance().GetTopPanelType(); }
    static BasePanel* TopPanel() { return UI::Instance().GetLivePanel(Top()); }
    // Taps a control of the panel on top, then waits out the shared button debounce.
    void TapPanel(const std::string& path) {
        BasePanel* top = TopPanel();
        ASSERT_NE(top, nullptr);
        eng::Node* n = top->node()->Find(path);
        ASSERT_NE(n, nullptr) << path;
        TapNode(n);
        harness->RunSeconds(0.6f);
    }

    // A map level button opens the level start panel; its Play starts the level.
    void PlayFromStartScreen() {
        ASSERT_TRUE(harness->RunUntil([] { return Find("PlayPanel") != nullptr; }, 2)) << "no level start panel";
        harness->RunSeconds(0.6f);  // it has slid into place
        TapNode(Find("PlayPanel")->FindDeep("PlayBtn"));
    }

    std::unique_ptr<plat::GameHarness> harness;
    double now = 1'800'000'000;  // a January 2027 moment
    std::vector<std::string> sounds;
    std::vector<std::string> calls;

private:
    UIHooks savedUi;
    PassLevel::Hooks savedPass;
    ReadyBubble::Hooks savedShot;
    MuTong::Hooks savedBarrels;
    InitGame::Hooks savedInit;
};

}  // namespace shelltest
