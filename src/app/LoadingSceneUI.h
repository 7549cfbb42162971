#pragma once
#include "app/BaseUI.h"
#include "engine/Object.h"
#include "engine/UIControls.h"

namespace eng {
class Camera;
}

// The loading screen shown while the game goes through "LoadingScene": one
// instance for the whole run (a second one removes itself), kept across scene
// loads and left open by UIManager::CloseUIAll.
class LoadingSceneUI : public BaseUI {
public:
    static inline eng::Ref<LoadingSceneUI> action;

    // Screens hidden while loading: the map screen and the settings screen.
    struct Hooks {
        std::function<void()> HideMapAndSettings;
        std::function<void()> LoadingOFF;  // the music's loading state
    };
    static inline Hooks hooks;

    EnumUIType GetUIType() const override { return EnumUIType::LoadingSceneUI; }
    void OnAwake() override;

    void ShowLoadingSceneUI();
    void HideLoadingSceneUI();
    // Draws the screen through this camera (the login scene's).
    void BindCamera(eng::Camera* camera);

    eng::Ref<eng::Node> loadingObj;  // the screen itself
    eng::Ref<eng::Text> loadingText;  // captioned as it shows: the texts load after this screen is made
};
