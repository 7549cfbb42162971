/*
 * Maps scene kinds to names and carries out scene changes. ChangeScene does not load its target:
 * it stores the kind in DataManager's ChangeSceneType, closes the open UI and loads
 * "LoadingScene". GetGameScene reads that same integer, so ChangeScene must ask it before storing
 * the new target.
 */
#include "app/SceneManagers.h"

#include "app/BaseUIAnimation.h"
#include "app/LoadingSceneUI.h"
#include "app/UIManager.h"
#include "data/DataManager.h"
#include "data/UserManager.h"
#include "engine/Engine.h"
#include "level/flow/LevelManager.h"

namespace {

constexpr int kFirstSpecialLevel = 80000;  // boss levels, entered from the flower game

}  // namespace

void SceneManagers::InitSceneInfo() {
    RegisterScene(EnumSceneType::LoginScene, "LoginScene", EnumSceneType::LoginScene);
    RegisterScene(EnumSceneType::MapScene, "MapScene", EnumSceneType::MapScene);
    RegisterScene(EnumSceneType::GameScene, "GameScene", EnumSceneType::GameScene);
    RegisterScene(EnumSceneType::InitGame, "InitGame", EnumSceneType::InitGame);
    // A special level left from the level scene returns to the flower game, which needs a name.
    if (eng::SceneManager::HasScene("HuaScene")) RegisterScene(EnumSceneType::HuaScene, "HuaScene", EnumSceneType::HuaScene);
}

void SceneManagers::RegisterScene(EnumSceneType sceneID, const std::string& sceneName, EnumSceneType sceneType,
                                  const std::vector<std::any>& params) {
    // The first registration wins, so calling InitSceneInfo again changes nothing already present.
    if (dicSceneInfos.contains(sceneID)) return;
    dicSceneInfos[sceneID] = {sceneName, {sceneType, params}};
}

std::optional<std::string> SceneManagers::GetSceneName(EnumSceneType id) const {
    auto it = dicSceneInfos.find(id);
    if (it == dicSceneInfos.end()) return std::nullopt;
    return it->second.SceneName;
}

bool SceneManagers::GetGameScene() const {
    return DataManager::Instance().ChangeSceneType == static_cast<int>(EnumSceneType::GameScene);
}

void SceneManagers::ChangeScene(EnumSceneType sceneType) {
    DataManager& dm = DataManager::Instance();
    LevelManager& level = LevelManager::Instance();
    // Going to the map from a special level first puts the selected level back to a normal one:
    // from 80003 with iNowPassLevelID 57 it becomes 57, and with 0 it becomes 1. The target turns
    // into the flower scene only if the scene being left is the level scene.
    if (sceneType == EnumSceneType::MapScene && level.iNowSelectLevelIndex >= kFirstSpecialLevel) {
        UserManager& user = UserManager::Instance();
        user.LoadNowPassLevelNumber();
        level.iNowSelectLevelIndex = user.iNowPassLevelID > 0 ? user.iNowPassLevelID : 1;
        // Without a flower scene in the build the player goes to the map.
        if (GetGameScene() && GetSceneName(EnumSceneType::HuaScene)) sceneType = EnumSceneType::HuaScene;
    }
    // From here on GetGameScene answers for the new target.
    dm.ChangeSceneType = static_cast<int>(sceneType);
    dm.bPayState = false;
    if (LoadingSceneUI* loading = LoadingSceneUI::action.get()) loading->ShowLoadingSceneUI();
    UIManager::Instance().CloseUIAll();
    dm.bUiIsOpen = false;
    if (BaseUIAnimation::hooks.ResInvitationObj) BaseUIAnimation::hooks.ResInvitationObj();
    eng::SceneManager::LoadScene("LoadingScene");
}

// Static, so the waiting routine holds no object; the manager is fetched after the delay.
eng::Routine SceneManagers::IEChangeScene(EnumSceneType sceneType) {
    co_await eng::WaitForSeconds(0.1f);
    Instance().ChangeScene(sceneType);
}
