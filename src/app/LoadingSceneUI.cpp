/*
 * Keeps one loading screen across scene loads and switches it on and off. OnAwake settles which
 * instance stays; showing and hiding toggle loadingObj instead of the component itself, so action
 * can still be reached while the screen is hidden.
 */
#include "app/LoadingSceneUI.h"

#include "app/BaseUIAnimation.h"
#include "engine/Engine.h"
#include "engine/Render.h"
#include "engine/UIControls.h"

void LoadingSceneUI::OnAwake() {
    BaseUI::OnAwake();
    if (action && action.get() != this) {
        eng::Destroy(node());
        // Returning here keeps action on the first instance.
        return;
    }
    action = this;
    eng::SceneManager::DontDestroyOnLoad(node());
}

void LoadingSceneUI::ShowLoadingSceneUI() {
    if (hooks.HideMapAndSettings) hooks.HideMapAndSettings();
    // Set before the screen is switched on, so it appears with its caption in place.
    BaseUIAnimation::SetLanguageFont("Loading", loadingText.get());
    if (eng::Node* screen = loadingObj.get()) screen->SetActive(true);
    if (hooks.LoadingOFF) hooks.LoadingOFF();
}

void LoadingSceneUI::HideLoadingSceneUI() {
    if (eng::Node* screen = loadingObj.get()) screen->SetActive(false);
}

void LoadingSceneUI::BindCamera(eng::Camera* camera) {
    if (auto* canvas = node()->GetComponent<eng::Canvas>()) canvas->worldCamera = eng::Ref<eng::Camera>(camera);
}
