#pragma once
#include "app/UIPanelType.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Routine.h"

namespace eng {
class CanvasGroup;
}

// How a panel shows: POP slides in from above and out below, STATIC sits at the
// canvas centre, DOWN stays where its template puts it.
enum class UIType { POP = 0, STATIC = 1, DOWN = 2 };

// A panel of the panel stack: the component on the root of a panel template.
// The stack enters, pauses, resumes and exits it; only the top one is active.
class BasePanel : public eng::Component {
public:
    virtual UIType GetUIType() const { return UIType::POP; }
    virtual UIPanelType GetUIPanelType() const { return uiType; }
    virtual void OnEnterBase(UIPanelType type);
    virtual void OnPauseBase();
    virtual void OnPause() {}
    virtual void OnResumeBase();
    virtual void OnResume() {}
    virtual void OnExit() {}
    // Every frame; whatever it throws is dropped.
    virtual void OnUpdate() {}

    eng::Routine OnEnter();
    void OnExitBase(bool isShowExit, bool closeMsk);
    void OnExitBase1(bool closeMsk);

    void Update() override;

protected:
    eng::Ref<eng::CanvasGroup> canvasGroup;
    UIPanelType uiType = UIPanelType::NONE;

private:
    eng::CanvasGroup& Group();
    // A new slide replaces the one still running.
    void StopSlide();
    eng::RoutineId enterRoutine_ = 0;
    eng::Vec3 placeBeforePause_{};  // where a DOWN panel returns to
};
