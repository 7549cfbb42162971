#pragma once
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/BasePanel.h"
#include "app/BaseUI.h"
#include "app/BaseUIAnimation.h"
#include "app/UI.h"
#include "app/UIManager.h"
#include "app/UIPathDefines.h"
#include "data/DataManager.h"
#include "data/Util.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "level/flow/LevelManager.h"
#include "platform/headless/GameHarness.h"

namespace uitest {

// Deriving lets ResetShared build a DataManager of its own with default values; its base part is
// then assigned over the singleton.
struct FreshDataManager : DataManager {};

// A window of any type; remembers its state changes.
class TestWindow : public BaseUI {
public:
    TestWindow(EnumUIType type, bool loadsData) : type_(type), loadsData_(loadsData) {
        // Subscribing in the constructor catches the changes from Initial onwards, before the
        // manager has finished opening the window.
        StateChanged.Add([this](BaseUI*, EnumObjectState s, EnumObjectState) { states.push_back(s); });
    }
    EnumUIType GetUIType() const override { return type_; }
    void OnStart() override {
        // Without this coroutine the window stays in Loading and gets no updates, which lets a
        // test compare a window that becomes ready with one that does not.
        if (loadsData_) StartCoroutine(AsyncOnLoadData());
    }
    void OnLoadData() override { ++loads; }
    void OnUpdate(float) override { ++updates; }

    std::vector<EnumObjectState> states;
    int loads = 0;
    int updates = 0;

private:
    EnumUIType type_;
    bool loadsData_;
};

// A panel of any presentation; counts its hooks and can be told to fail.
class TestPanel : public BasePanel {
public:
    explicit TestPanel(UIType kind) : kind_(kind) {}
    UIType GetUIType() const override { return kind_; }
    void OnPause() override { ++pauses; }
    void OnResume() override { ++resumes; }
    void OnExit() override {
        // Counted before the throw, so a hook that fails still shows that it was called.
        ++exits;
        if (failOnExit) throw std::runtime_error("exit failed");
    }
    void OnUpdate() override {
        ++updates;
        if (failOnUpdate) throw std::runtime_error("update failed");
    }

    int pauses = 0, resumes = 0, exits = 0, updates = 0;
    bool failOnExit = false;
    bool failOnUpdate = false;

private:
    UIType kind_;
};

// A fresh engine, fresh run-time flags and an empty window and panel book for every test.
// Every sound and every outside call the framework makes is written to `calls`.
class UIFixture : public ::testing::Test {
protected:
    void SetUp() override {
        harness = std::make_unique<plat::GameHarness>(3);
        eng::Resources::Clear();
        // The reset has to come before the hooks are set, because it replaces the whole hook table
        // with an empty one.
        ResetShared();
        UIHooks& h = BaseUIAnimation::hooks;
        h.playNow = [this](const std::string& key) { sounds.push_back(key); };
        // Builds a callback that logs a fixed name. The names are string literals, so keeping only
        // the pointer is enough.
        auto record = [this](const char* name) { return [this, name] { calls.push_back(name); }; };
        h.WinFallBubble = record("WinFallBubble");
        h.UnlockRightPanel = record("UnlockRightPanel");
        h.InitUserSkillAni = record("InitUserSkillAni");
        h.initGuide = record("initGuide");
        h.nextGuide = record("nextGuide");
        h.AddFailure = record("AddFailure");
        h.BossReward = record("BossReward");
        h.ResSev7Login = record("ResSev7Login");
        h.AddJianKangDu = [this](int n) { calls.push_back("AddJianKangDu:" + std::to_string(n)); };
        h.ChangeScene = [this](int scene) { calls.push_back("ChangeScene:" + std::to_string(scene)); };
    }
    void TearDown() override {
        // The hooks capture this fixture, so they are dropped here while it still exists. The
        // windows and panels are cleared before the harness is released.
        ResetShared();
        harness.reset();
    }

    static void ResetShared() {
        const FreshDataManager fresh;
        // Assigning the whole object resets its ordinary members at once; sale_adKey is static, is
        // not part of that copy and needs its own line.
        DataManager::Instance() = fresh;
        DataManager::sale_adKey.clear();
        LevelManager& lm = LevelManager::Instance();
        lm.bBossHuang = lm.bBossHuangReward = lm.bRstart = false;
        lm.iNowStar = 0;
        lm.iNowSelectLevelIndex = 1;
        UIManager& m = UIManager::Instance();
        m.dicOpenUIs.clear();
        m.stackOpenUIs.clear();
        m.OtherOpenUI = EnumUIType::None;
        UIManager::oldUI = {};
        UI::Instance().ClearUI();
        BaseUIAnimation::hooks = {};
        BaseUIAnimation::bClickButton = true;
        BaseUIAnimation::bbtnDown = false;
        Util::bInitDevConfig1 = false;
    }

    // A window template at the type's path: a root named `name` (the type's
    // name by default) with the children "Panel" and "mask" (hidden).
    void RegisterWindow(EnumUIType type, bool loadsData = false, std::string name = {}) {
        if (name.empty()) name = std::string(EnumUITypeName(type));
        eng::Resources::RegisterTemplate(UIPathDefines::GetPrefabPathByType(type),
                                         [this, type, loadsData, name](eng::Node* parent) {
                                             // Counts builds, not live windows: a type that was
                                             // closed and opened again stands at 2.
                                             ++built[type];
                                             eng::Node* root = eng::Node::Create(name, parent);
                                             eng::Node::Create("Panel", root);
                                             eng::Node::Create("mask", root)->SetActive(false);
                                             // The window is attached last, so "Panel" and "mask"
                                             // already exist when it begins to work.
                                             root->AddComponent<TestWindow>(type, loadsData);
                                             return root;
                                         });
    }
    void RegisterWindows(const std::vector<EnumUIType>& types) {
        for (EnumUIType t : types) RegisterWindow(t);
    }

    // A panel template at the path the panel path file gives the type.
    void RegisterPanel(UIPanelType type, UIType kind = UIType::POP) {
        // at() throws for a type the path file does not list, so a missing entry shows up at
        // registration.
        eng::Resources::RegisterTemplate(UI::Instance().PanelPaths().at(type), [this, type, kind](eng::Node* parent) {
            ++builtPanels[type];
            eng::Node* root = eng::Node::Create(std::string(UIPanelTypeName(type)), parent);
            root->AddComponent<TestPanel>(kind);
            return root;
        });
    }

    // Gives null when no window of the type is live, and also when the live one is not a
    // TestWindow.
    static TestWindow* Window(EnumUIType type) { return dynamic_cast<TestWindow*>(BaseUI::Live(type)); }
    static bool IsLive(EnumUIType type) { return BaseUI::Live(type) != nullptr; }
    // Booked and live are separate questions. A closed window leaves the book first and its node
    // goes with a later step, while CloseUIAll leaves the loading window live but no longer
    // booked.
    static bool IsOpen(EnumUIType type) { return UIManager::Instance().dicOpenUIs.contains(type); }
    static TestPanel* Panel(UIPanelType type) { return dynamic_cast<TestPanel*>(UI::Instance().GetLivePanel(type)); }

    std::unique_ptr<plat::GameHarness> harness;
    std::map<EnumUIType, int> built;
    std::map<UIPanelType, int> builtPanels;
    std::vector<std::string> sounds;
    std::vector<std::string> calls;
};

}  // namespace uitest
