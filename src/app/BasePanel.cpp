/*
 * Takes a panel through entering, pausing, resuming and leaving by moving its root node
 * vertically. Each step stops the slide in progress, sets the canvas group's alpha or raycast
 * blocking as needed, and then either places the node at once or starts a 0.2 second tween. Where
 * a tween is used for pausing, resuming or leaving, the subclass hook waits for its completion.
 * Those completions hold a Ref and test it, because the panel may be gone by then.
 */
#include "app/BasePanel.h"

#include <exception>

#include "app/BaseUIAnimation.h"
#include "app/UI.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Render.h"
#include "engine/Tween.h"
#include "engine/UIControls.h"

namespace {

float ScreenHeight() { return static_cast<float>(eng::Screen::height); }

// Hooks that run from a finished slide have no caller to report to.
template <class F>
void Dropping(eng::Node* n, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        eng::Log::Error("panel \"", n->name, "\" failed: ", e.what());
    }
}

}  // namespace

eng::CanvasGroup& BasePanel::Group() {
    // Looked up once and kept; a template without a CanvasGroup gets one added.
    if (!canvasGroup) {
        auto* g = node()->GetComponent<eng::CanvasGroup>();
        canvasGroup = eng::Ref<eng::CanvasGroup>(g ? g : node()->AddComponent<eng::CanvasGroup>());
    }
    return *canvasGroup;
}

void BasePanel::StopSlide() {
    eng::Tweens::Kill(node());
    // Killing tweens is not enough: OnEnter waits 0.1 seconds before it creates its tween, so a
    // routine still waiting would start the entry slide later.
    if (enterRoutine_) StopCoroutine(enterRoutine_);
    enterRoutine_ = 0;
}

void BasePanel::OnEnterBase(UIPanelType type) {
    StopSlide();
    Group().alpha = 1;
    Group().blocksRaycasts = true;
    eng::Node* n = node();
    // Kept inactive until uiType and the starting place are set.
    n->SetActive(false);
    const UIType kind = GetUIType();
    if (kind == UIType::STATIC || kind == UIType::DOWN) {
        uiType = type;
        if (kind == UIType::STATIC) n->SetLocalPosition({0, 0, 0});
        n->SetActive(true);
        return;
    }
    eng::Vec3 p = n->localPosition();
    // Starts one screen height above the centre; OnEnter brings y down to 0, about 0.3 seconds
    // later with its delay included.
    n->SetLocalPosition({p.x, ScreenHeight(), p.z});
    uiType = type;
    n->SetActive(true);
    enterRoutine_ = StartCoroutine(OnEnter());
}

eng::Routine BasePanel::OnEnter() {
    BaseUIAnimation::PlaySound("ButtonClick");
    co_await eng::WaitForSeconds(0.1f);
    eng::DOLocalMoveY(node(), 0, 0.2f)->SetEase(eng::Ease::InOutSine);
}

void BasePanel::OnPauseBase() {
    StopSlide();
    Group().blocksRaycasts = false;
    // Must be read before the tween moves the node. OnResumeBase uses it for DOWN panels only.
    placeBeforePause_ = node()->localPosition();
    eng::Ref<BasePanel> self(this);
    eng::DOLocalMoveY(node(), -ScreenHeight(), 0.2f)->SetEase(eng::Ease::InSine)->OnComplete([self] {
        if (!self) return;
        Dropping(self->node(), [&] { self->OnPause(); });
        // Still reached when OnPause throws a std::exception, since Dropping catches it.
        self->Group().alpha = 0;
    });
}

void BasePanel::OnResumeBase() {
    StopSlide();
    Group().blocksRaycasts = true;
    Group().alpha = 1;
    eng::Node* n = node();
    switch (GetUIType()) {
        case UIType::POP: {
            eng::Vec3 p = n->localPosition();
            // The pause left the panel below the screen, but it comes back from above, as on
            // entering.
            n->SetLocalPosition({p.x, ScreenHeight(), p.z});
            eng::Ref<BasePanel> self(this);
            eng::DOLocalMoveY(n, 0, 0.2f)->SetEase(eng::Ease::InOutSine)->OnComplete([self] {
                if (self) Dropping(self->node(), [&] { self->OnResume(); });
            });
            return;
        }
        case UIType::STATIC: n->SetLocalPosition({0, 0, 0}); break;
        // Back from below the screen to where it showed before the pause.
        case UIType::DOWN: n->SetLocalPosition(placeBeforePause_); break;
    }
    // STATIC and DOWN panels get their hook at once, and an exception from it reaches the caller.
    // POP has returned above and runs the hook when its slide ends.
    OnResume();
}

void BasePanel::OnExitBase(bool isShowExit, bool closeMsk) {
    StopSlide();
    // Other kinds, and a POP closed with isShowExit false, skip the slide and are removed
    // directly.
    if (GetUIType() == UIType::POP && isShowExit) {
        eng::Ref<BasePanel> self(this);
        eng::DOLocalMoveY(node(), -ScreenHeight(), 0.2f)->SetEase(eng::Ease::InSine)->OnComplete([self, closeMsk] {
            if (self) Dropping(self->node(), [&] { self->OnExitBase1(closeMsk); });
        });
        return;
    }
    OnExitBase1(closeMsk);
}

void BasePanel::OnExitBase1(bool closeMsk) {
    if (closeMsk)
        if (eng::Node* mask = UI::Instance().MaskTransform()) mask->SetActive(false);
    Group().blocksRaycasts = false;
    // Destroyed first (it goes at the end of the frame), so a failing hook cannot leave it behind.
    eng::Destroy(node());
    OnExit();
}

void BasePanel::Update() {
    try {
        OnUpdate();
    } catch (...) {
        // A panel keeps running whatever one frame of it throws.
    }
}
