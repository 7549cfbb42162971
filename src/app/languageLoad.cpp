/*
 * Sets up one language button and carries out its click. Start fills in the flag, the name and the
 * click handler; ClickChange switches the language shared through BaseUIAnimation, then asks the
 * panel, the hooked screens and the flag row to caption themselves again.
 */
#include "app/languageLoad.h"

#include "app/BaseUIAnimation.h"
#include "app/BtnAnimationBase.h"
#include "app/LanguagepanScript.h"
#include "app/yuyanPanel.h"
#include "engine/Resources.h"

void languageLoad::Start() {
    BaseUIAnimation::Language = "English";
    // LangType counts from 1, so the default 4 asks for index 3.
    const std::string language = LanguagepanScript::LanguageOf(LangType - 1);
    if (eng::Image* flag = Flag.get()) flag->sprite = eng::Resources::LoadSprite("Art/flags/" + language);
    BaseUIAnimation::SetLanguageFont("LanguageName_" + language, Name.get());
    eng::Ref<languageLoad> self(this);
    BtnAnimationBase::Add(node(), NewBtnType::NONE, [self] {
        if (self) self->ClickChange();
    });
}

void languageLoad::ClickChange() {
    // The buttons follow the flag row; the Simplified Chinese one names its own column
    // ("Simplified_Chinese"), so the captions of that language are found.
    const std::string language = LanguagepanScript::LanguageOf(LangType - 1);
    const auto type = BaseUIAnimation::LanguageTypeOf(language);
    if (!type) return;
    // Both shared values change before any refresh below, because the refresh calls carry no
    // language of their own.
    BaseUIAnimation::LanguageTp = *type;
    BaseUIAnimation::Language = language;
    const UIHooks& hooks = BaseUIAnimation::hooks;
    if (hooks.ClearSettingPanelUIOpen) hooks.ClearSettingPanelUIOpen();
    yuyanPanel* panel = yuyanPanel::panel.get();
    // Without a language panel the new language still stands, but the refreshes below are skipped.
    if (!panel) return;
    panel->ResLanguage();
    if (hooks.ResMapLanguage) hooks.ResMapLanguage();
    if (hooks.ResSettingsLanguage) hooks.ResSettingsLanguage();
    if (LanguagepanScript* row = LanguagepanScript::action.get()) row->ResLanguage();
    if (hooks.ResLevelButtonsLanguage) hooks.ResLevelButtonsLanguage();
}
