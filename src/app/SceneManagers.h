#pragma once
#include <any>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/Routine.h"
#include "engine/Singleton.h"

// The game's scenes by kind; run-time flags hold them as these integers.
enum class EnumSceneType : int { None = 0, InitGame = 1, LoginScene = 2, MapScene = 3, GameScene = 4, LevelEditor = 5, HuaScene = 6 };

struct SceneInfoData {
    std::string SceneName;
    std::vector<std::any> Params;  // the scene kind, then the parameter array
};

// The scene registry and the one way the game changes scene: through the
// intermediate "LoadingScene", which then loads the scene of ChangeSceneType.
class SceneManagers : public eng::Singleton<SceneManagers> {
    friend class eng::Singleton<SceneManagers>;

public:
    // Registers the login, map, game and start-up scenes (the flower scene too when
    // the build has one); an id already present is kept.
    void InitSceneInfo();
    void RegisterScene(EnumSceneType sceneID, const std::string& sceneName, EnumSceneType sceneType,
                       const std::vector<std::any>& params = {});
    std::optional<std::string> GetSceneName(EnumSceneType id) const;
    // The scene being gone to (or played) is the level scene.
    bool GetGameScene() const;
    void ChangeScene(EnumSceneType sceneType);
    // ChangeScene 0.1 s later; run it on a host that outlives the scene (RoutineHost).
    static eng::Routine IEChangeScene(EnumSceneType sceneType);

    std::map<EnumSceneType, SceneInfoData> dicSceneInfos;

private:
    SceneManagers() = default;
};
