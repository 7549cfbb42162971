/*
 * Dresses one language button and answers its tap. Init turns the index into a language name, and
 * that name selects the flag sprite, the caption key and, compared with DB_Language, the in-use
 * marks. A tap turns the same index into LanguageTp through a second table, so both tables must
 * keep the same order.
 */
#include "app/LanguageSelectUI.h"

#include "app/BaseUIAnimation.h"
#include "app/BtnAnimationBase.h"
#include "data/DataManager.h"
#include "engine/Resources.h"

namespace {

constexpr const char* kLanguages[LanguageSelectUI::kCount] = {"Simplified_Chinese", "English",  "French",     "Korean",  "German",
                                                              "Japanese",           "Spanish",  "Portuguese", "Russian", "Thai"};

}  // namespace

// An index outside 0 to 9 gives an empty text instead of reading past the table.
const char* LanguageSelectUI::LanguageOf(int i) { return i >= 0 && i < kCount ? kLanguages[i] : ""; }

void LanguageSelectUI::Init(int buttonIndex) {
    index = buttonIndex;
    const std::string language = LanguageOf(index);
    // Index 1, for example, loads "Art/flags/English" and captions the button with the key
    // "LanguageName_English".
    if (eng::Image* flag = LImgSelect.get()) flag->sprite = eng::Resources::LoadSprite("Art/flags/" + language);
    BaseUIAnimation::SetLanguageFont("LanguageName_" + language, LanguageName.get());
    const bool inUse = DataManager::GetUserDataS("DB_Language") == language;
    if (eng::Node* n = LImgSelectUse.get()) n->SetActive(inUse);
    if (eng::Node* n = UseBg.get()) n->SetActive(inUse);
    // The tap handler tests this reference first, so it does nothing once the component is gone.
    eng::Ref<LanguageSelectUI> self(this);
    BtnAnimationBase::Add(node(), NewBtnType::NONE, [self] {
        if (self) self->ClickSelectLanguage();
    });
}

void LanguageSelectUI::ClickSelectLanguage() {
    using T = LanguageType;
    // Only six of the ten entries are given. The rest are zero-initialised and name no language of
    // their own, which is why the lookup stops at index 5.
    static constexpr T kTypes[kCount] = {T::Simplified_Chinese, T::English, T::Simplified_French, T::Simplified_Korean,
                                         T::Simplified_German, T::Simplified_Japanese};
    // Spanish, Portuguese, Russian and Thai leave the type as it is.
    if (index >= 0 && index < 6) BaseUIAnimation::LanguageTp = kTypes[index];
    // Comes after the lookup so that it wins: with bEnios set, index 4 first selects German and
    // then ends as English.
    if (BaseUIAnimation::hooks.bEnios) BaseUIAnimation::LanguageTp = T::English;
}
