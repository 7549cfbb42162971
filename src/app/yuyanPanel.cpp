/*
 * Captions the language panel's title and publishes the panel through a static reference, so a
 * language button can recaption it.
 */
#include "app/yuyanPanel.h"

#include "app/BaseUIAnimation.h"
#include "app/BtnAnimationBase.h"
#include "app/UI.h"

void yuyanPanel::Start() {
    panel = this;
    ResLanguage();
    if (eng::Node* close = CloseBtn.get()) BtnAnimationBase::Add(close, NewBtnType::NONE, [] { UI::Instance().ClosePanel(); });
}

void yuyanPanel::ResLanguage() { BaseUIAnimation::SetLanguageFont("SettingsBtn5", Title.get()); }
