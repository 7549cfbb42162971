/*
 * Drives a button's feel from the four pointer callbacks that Awake takes over. A press sets two
 * flags and, for kind NONE, plays the squash; the release settles the scale back to 1 and then
 * starts the endless breathing. A click runs the action only after its own settle tween, and a
 * twin tween clears the flags so that the next press is accepted. SetType picks the settle time
 * that both release and click use.
 */
#include "app/BtnAnimationBase.h"

#include <exception>

#include "app/BaseUIAnimation.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Tween.h"
#include "engine/UIControls.h"

BtnAnimationBase* BtnAnimationBase::Add(eng::Node* button, NewBtnType kind, std::function<void()> onClick) {
    auto* b = button->AddComponent<BtnAnimationBase>();
    b->SetType(kind);
    b->action = std::move(onClick);
    return b;
}

// The steps add up to 0.1 + 0.1167 + 0.1167 + 0.083 + 0.083, about 0.5 s. The last one leaves the
// button at 0.8, not 1, so the caller has to bring it back to full size, as OnPointerUp does.
eng::Sequence* BtnAnimationBase::PressBounce(eng::Node* button) {
    eng::Sequence* s = eng::Tweens::NewSequence();
    s->Append(eng::DOScale(button, eng::Vec3{0.7f, 0.7f, 1}, 0.1f));
    s->Append(eng::DOScale(button, eng::Vec3{0.7f, 0.95f, 1}, 0.1167f));
    s->Append(eng::DOScale(button, eng::Vec3{0.8f, 0.7f, 1}, 0.1167f));
    s->Append(eng::DOScale(button, eng::Vec3{0.75f, 0.85f, 1}, 0.083f));
    s->Append(eng::DOScale(button, eng::Vec3{0.8f, 0.8f, 1}, 0.083f));
    return s;
}

void BtnAnimationBase::Awake() {
    auto* button = node()->GetComponent<eng::Button>();
    if (!button) button = node()->AddComponent<eng::Button>();
    // Each callback tests this reference before use, so an event that comes after the component is
    // gone does nothing.
    eng::Ref<BtnAnimationBase> self(this);
    button->onPointerDown = [self] {
        if (self) self->OnPointerDown();
    };
    button->onPointerUp = [self] {
        if (self) self->OnPointerUp();
    };
    button->onPointerExit = [self] {
        if (self) self->OnPointerExit();
    };
    button->onClick = [self] {
        if (self) self->OnPointerClick();
    };
}

void BtnAnimationBase::SetType(NewBtnType kind) {
    btnType = kind;
    if (kind == NewBtnType::NONE) {
        UpBtnTime = 0.2f;
        eng::DOScale(node(), 1, 0.05f);
    } else {
        UpBtnTime = 0.01f;
    }
}

void BtnAnimationBase::OnPointerDown() {
    // The release clears only isPointDown. isPointDownCheck stays set until the click has settled
    // or the pointer leaves, so a second press in between is ignored.
    if (isPointDown || isPointDownCheck) return;
    if (m_OnLongpress) m_OnLongpress();
    isPointDown = isPointDownCheck = true;
    lastInvokeTime = static_cast<float>(eng::Time::time);
    if (btnType == NewBtnType::NONE) {
        // Stops the breathing, which loops without end and would pull the scale against the
        // squash.
        eng::Tweens::Kill(node());
        PressBounce(node());
    }
}

void BtnAnimationBase::OnPointerUp() {
    isPointDown = false;
    // The squash may still be playing: it would fight the settle.
    if (btnType == NewBtnType::NONE) eng::Tweens::Kill(node());
    eng::Tween* settle = eng::DOScale(node(), 1, UpBtnTime);
    if (btnType == NewBtnType::NONE) {
        eng::Ref<BtnAnimationBase> self(this);
        settle->OnComplete([self] {
            if (self) self->Breathe();
        });
    }
}

void BtnAnimationBase::OnPointerExit() {
    isPointDown = isPointDownCheck = false;
    isPointExit = true;
}

void BtnAnimationBase::OnPointerClick() {
    BaseUIAnimation::PlaySound("ButtonClick");
    eng::Ref<BtnAnimationBase> self(this);
    // The action waits for this tween: 0.2 s for kind NONE, 0.01 s for STATIC. The component may
    // have gone by then, hence the test of self.
    eng::DOScale(node(), 1, UpBtnTime)->OnComplete([self] {
        if (!self || !self->action) return;
        // A failing handler must not take the frame down with it.
        try {
            self->action();
        } catch (const std::exception& e) {
            eng::Log::Error("button \"", self->node()->name, "\" failed: ", e.what());
        }
    });
    // Clearing the flags hangs on a tween of its own, so it happens with no action set or with one
    // that throws.
    eng::DOLocalRotate(node(), {0, 0, 0}, UpBtnTime)->OnComplete([self] {
        if (self) self->isPointDown = self->isPointDownCheck = false;
    });
}

// One round lasts 2.2 s: wide and low during the first second, then narrow and tall from 1 s for
// 1.2 s. It has no end of its own; the next press or release kills it.
void BtnAnimationBase::Breathe() {
    eng::Sequence* s = eng::Tweens::NewSequence();
    s->Append(eng::DOScale(node(), eng::Vec3{1.04f, 0.95f, 1}, 1)->SetEase(eng::Ease::InOutSine));
    s->Insert(1, eng::DOScale(node(), eng::Vec3{0.95f, 1.04f, 1}, 1.2f)->SetEase(eng::Ease::InOutSine));
    s->SetLoops(-1);
}
