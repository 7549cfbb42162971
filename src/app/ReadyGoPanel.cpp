/*
 * Plays the level intro with two coroutines started together, one for the banner and captions, one
 * for the start sound. The level counts as started only once the banner has left, after which the
 * node is destroyed.
 */
#include "app/ReadyGoPanel.h"

#include "app/BaseUIAnimation.h"
#include "data/DataManager.h"
#include "engine/Engine.h"
#include "engine/Render.h"
#include "engine/Tween.h"
#include "level/flow/PassLevel.h"

namespace {

// With both captions set, the second one runs from about 1.3 s to 2.2 s, so the sound falls into
// its fade-out, before the banner goes at about 2.6 s.
constexpr float kSoundDelay = 2;

}  // namespace

void ReadyGoPanel::Start() {
    DataManager::Instance().bAutoOpen = true;
    if (hooks.InitUI) hooks.InitUI();
    StartCoroutine(StartCloseUI());
    StartCoroutine(StartSound());
}

eng::Routine ReadyGoPanel::StartSound() {
    co_await eng::WaitForSeconds(kSoundDelay);
    BaseUIAnimation::PlaySound("ui_game_start");
}

eng::Routine ReadyGoPanel::ShowCaption(eng::Ref<eng::CanvasGroup> caption) {
    if (!caption) co_return;
    eng::Node* n = caption->node();
    eng::DOFade(caption.get(), 1, 0.3f);
    eng::DOScale(n, 1, 0.3f);
    // The tweens run side by side: 0.3 s to appear, then 0.3 s to be read.
    co_await eng::WaitForSeconds(0.3f + 0.3f);
    // The caption may have been destroyed during the wait, so it is tested again before use.
    if (!caption) co_return;
    eng::DOFade(caption.get(), 0, 0.3f);
    eng::DOScale(n, 0, 0.3f);
    co_await eng::WaitForSeconds(0.3f);
}

eng::Routine ReadyGoPanel::StartCloseUI() {
    eng::Node* banner = _panel ? _panel->node() : node();
    const float startY = banner->position().y;
    if (_panel) eng::DOFade(_panel.get(), 1, 0.5f);
    eng::DOMoveY(banner, eng::Screen::height * 0.5f, 0.4f)->SetEase(eng::Ease::OutBack);
    co_await eng::WaitForSeconds(0.4f);
    co_await ShowCaption(Txt1);
    co_await ShowCaption(Txt2);
    eng::DOMoveY(banner, startY, 0.4f)->SetEase(eng::Ease::InBack);
    co_await eng::WaitForSeconds(0.4f);

    if (PassLevel* pass = PassLevel::instance.get()) pass->bGameStart = true;
    const UIHooks& ui = BaseUIAnimation::hooks;
    if (ui.InitUserSkillAni) ui.InitUserSkillAni();
    if (ui.initGuide) ui.initGuide();
    eng::Destroy(node());
}
