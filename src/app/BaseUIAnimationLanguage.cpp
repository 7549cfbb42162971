/*
 * Turns caption keys into the words shown on screen and keeps the stored language choice. The
 * plain captions and GetLanguage read the English column whatever Language holds; only the
 * RichText overload passes Language on. Finding and styling the text is left to the captions
 * helpers, so what happens here is the choice of column and the guard against empty keys and null
 * controls.
 */
#include "app/BaseUIAnimation.h"
#include "data/Captions.h"
#include "engine/UIControls.h"

using DM = DataManager;

std::string BaseUIAnimation::LanguageText(const std::string& key, const std::string& LEVELID, bool isLoginData) {
    return captions::English(key, LEVELID, isLoginData);
}

void BaseUIAnimation::SetLanguageFont(const std::string& key, eng::Text* text, const std::string& LEVELID, bool isMaxFont,
                                      bool isLoginData) {
    if (key.empty() || !text) return;
    text->text = LanguageText(key, LEVELID, isLoginData);
    // The text has to be in place first, because the style also fits the caption's size to it.
    if (isMaxFont) captions::ApplyStyle(key, *text);
}

void BaseUIAnimation::SetLanguageFont(const std::string& key, eng::RichText* text, const std::string& LEVELID) {
    if (key.empty() || !text) return;
    captions::ApplyStyled(key, *text, Language, LEVELID);
}

std::string BaseUIAnimation::GetLanguage(const std::string& key) { return captions::Lookup(DM::Instance().dDataLanguage, key, "English", ""); }

void BaseUIAnimation::LoadLanguage() {
    Language = "English";
    DM::SaveUserDate("DB_Language", std::string("English"));
}

// The match is exact and case-sensitive. Only the two Chinese names carry a prefix: "French" gives
// Simplified_French, while "Simplified_French" gives nothing.
std::optional<LanguageType> BaseUIAnimation::LanguageTypeOf(const std::string& name) {
    static constexpr std::pair<const char*, LanguageType> kNames[] = {
        {"English", LanguageType::English},
        {"Simplified_Chinese", LanguageType::Simplified_Chinese},
        {"French", LanguageType::Simplified_French},
        {"German", LanguageType::Simplified_German},
        {"Japanese", LanguageType::Simplified_Japanese},
        {"Korean", LanguageType::Simplified_Korean},
        {"Spanish", LanguageType::Simplified_Spanish},
        {"Portuguese", LanguageType::Simplified_Portuguese},
        {"Russian", LanguageType::Simplified_Russian},
        {"Thai", LanguageType::Simplified_Thai},
        {"Traditional_Chinese", LanguageType::Traditional_Chinese},
    };
    for (const auto& [n, type] : kNames)
        if (name == n) return type;
    return std::nullopt;
}
