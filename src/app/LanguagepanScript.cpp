/*
 * Shows the current language's flag in the settings and opens the language choice on a tap. Start
 * draws the entry through ResLanguage and then attaches the tap handler. ResLanguage can be called
 * again after a language change, since it rebuilds the whole display.
 */
#include "app/LanguagepanScript.h"

#include "app/BaseUIAnimation.h"
#include "app/BtnAnimationBase.h"
#include "app/UI.h"
#include "app/UIManager.h"

namespace {

// The order must match Flags, because one index reads both.
constexpr const char* kFlagLanguages[LanguagepanScript::kFlagCount] = {"Korean", "Simplified_Chinese", "Traditional_Chinese", "English",
                                                                       "German", "Japanese",           "French"};

}  // namespace

const char* LanguagepanScript::LanguageOf(int i) { return i >= 0 && i < kFlagCount ? kFlagLanguages[i] : ""; }

void LanguagepanScript::Start() {
    action = this;
    ResLanguage();
    eng::Ref<LanguagepanScript> self(this);
    BtnAnimationBase::Add(node(), NewBtnType::NONE, [self] {
        if (self) self->ClickOpen();
    });
}

void LanguagepanScript::ResLanguage() {
    // Everything is switched off first, so a language without a flag here, such as Thai, shows
    // none instead of the previous one.
    for (eng::Ref<eng::Node>& flag : Flags)
        if (flag) flag->SetActive(false);
    BaseUIAnimation::SetLanguageFont("SettingsBtn5", Caption.get());
    for (int i = 0; i < kFlagCount; ++i)
        if (BaseUIAnimation::Language == kFlagLanguages[i] && Flags[static_cast<std::size_t>(i)])
            Flags[static_cast<std::size_t>(i)]->SetActive(true);
}

void LanguagepanScript::ClickOpen() {
    // The two choices belong to different window systems, each with its own type enum.
    if (BaseUIAnimation::hooks.bEnios)
        UIManager::Instance().OpenUI(EnumUIType::LanguageUI);
    else
        UI::Instance().OpenPanel(UIPanelType::yuyanPanel);
}
