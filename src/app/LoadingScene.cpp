/*
 * Forwards to the scene kind left in ChangeSceneType. Panels and the loading screen are cleared
 * first and the load comes last; a kind with no registered name is logged and this scene stays.
 */
#include "app/LoadingScene.h"

#include "app/LoadingSceneUI.h"
#include "app/SceneManagers.h"
#include "app/UI.h"
#include "data/DataManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"

void LoadingScene::Start() {
    UI::Instance().ClearUI();
    if (LoadingSceneUI* loading = LoadingSceneUI::action.get()) loading->HideLoadingSceneUI();
    DataManager& dm = DataManager::Instance();
    dm.isUpdateWinData = false;
    const auto target = static_cast<EnumSceneType>(dm.ChangeSceneType);
    if (auto name = SceneManagers::Instance().GetSceneName(target)) {
        eng::SceneManager::LoadScene(*name);
        return;
    }
    eng::Log::Error("no scene is registered for scene kind ", dm.ChangeSceneType);
}
