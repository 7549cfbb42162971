/*
 * Covers a scene switch with an overlay that outlives it. Open builds the overlay and show starts
 * Loading, which fades in, begins the load with activation held back, waits for the counter, lets
 * the scene in, then fades out and destroys the node. Two gates control the path:
 * loadingIsComplet, raised by the counter tween, and the load's own isDone. The waits alone add up
 * to 4.5 seconds: 0.5, 3, 0.5 and 0.5.
 */
#include "app/LoadingManager.h"

#include <cmath>

#include "app/BaseUIAnimation.h"
#include "app/UI.h"
#include "app/UIManager.h"
#include "data/DataManager.h"
#include "engine/Resources.h"
#include "engine/Tween.h"

namespace {

constexpr float kSlideTime = 0.3f;
constexpr float kFadeInTime = 0.5f;
constexpr float kCountTime = 3;
constexpr float kLingerTime = 0.5f;
constexpr float kFadeOutTime = 0.5f;

}  // namespace

LoadingManager* LoadingManager::Open(const std::string& sceneName) {
    // Without the template no load is started either, so a caller that gets null has to switch
    // scenes itself.
    if (!eng::Resources::HasTemplate(kTemplate)) return nullptr;
    eng::Node* n = eng::Resources::Instantiate(kTemplate);
    LoadingManager* overlay = n ? n->GetComponent<LoadingManager>() : nullptr;
    if (overlay) overlay->show(sceneName);
    return overlay;
}

void LoadingManager::show(const std::string& name) {
    sceneName = name;
    // The coroutine belongs to this component; if the node went with the old scene, the fade-out
    // and the clean-up would never run.
    eng::SceneManager::DontDestroyOnLoad(node());
    StartCoroutine(Loading());
}

eng::Routine LoadingManager::Loading() {
    if (cv) {
        eng::DOLocalMoveY(cv->node(), 0, kSlideTime);
        eng::DOFade(cv.get(), 1, kFadeInTime);
    }
    // Slide and fade run together, and this waits for the longer one, so the load starts behind a
    // fully faded-in overlay.
    co_await eng::WaitForSeconds(kFadeInTime);

    SceneToLoad = eng::SceneManager::LoadSceneAsync(sceneName);
    // Keeps the new scene from opening before the count is over, however fast it loads.
    SceneToLoad->allowSceneActivation = false;
    eng::Ref<LoadingManager> self(this);
    // The figure follows the clock, not the load: halfway through the three seconds it reads 50%.
    // The tween's callbacks test self because they may fire after the overlay is gone.
    auto count = eng::Tweens::To([] { return 0.f; },
                                 [self](float v) {
                                     if (self && self->loadingCounter) self->loadingCounter->text = std::to_string(std::lround(v)) + "%";
                                 },
                                 100, kCountTime);
    count->SetEase(eng::Ease::Linear)->SetTarget(node())->OnComplete([self] {
        if (self) self->loadingIsComplet = true;
    });
    if (Fill) eng::DOFillAmount(Fill.get(), 1, kCountTime)->SetEase(eng::Ease::Linear);

    // The dots follow the caption, so they read as an ellipsis rather than as loose squares.
    const std::string caption = BaseUIAnimation::LanguageText("Loading");
    // Runs through 1, 2, 3 and 4 dots, one step a frame, then starts again, as 4 % 4 + 1 is 1.
    for (int dots = 1; !loadingIsComplet; dots = dots % 4 + 1) {
        if (loadingTxt) loadingTxt->text = caption + std::string(static_cast<std::size_t>(dots), '.');
        co_await eng::NextFrame();
    }
    while (!SceneToLoad->isDone) {
        // A progress of 0.9 is taken as loaded. Testing allowSceneActivation as well makes the
        // clean-up run once, although the loop goes on until isDone.
        if (SceneToLoad->progress >= 0.9f && !SceneToLoad->allowSceneActivation) {
            // What the scene being left had open goes with it, as on every scene switch: a
            // window still listed as open would refuse every window of the next scene.
            UIManager::Instance().CloseUIAll();
            DataManager::Instance().bUiIsOpen = false;
            if (UI* panels = UI::TryInstance()) panels->ClearUI();
            SceneToLoad->allowSceneActivation = true;
        }
        co_await eng::NextFrame();
    }
    co_await eng::WaitForSeconds(kLingerTime);
    if (cv) eng::DOFade(cv.get(), 0, kFadeOutTime);
    co_await eng::WaitForSeconds(kFadeOutTime);
    // Last of all, since destroying the node also ends this component.
    eng::Destroy(node());
}
