#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/UIControls.h"

// One language of the language window: its flag and name, and the in-use look
// on the language that is stored.
class LanguageSelectUI : public eng::Component {
public:
    static constexpr const char* kTemplate = "Prefabs/UI/LanguageSelectUI";
    static constexpr int kCount = 10;

    int index = 0;
    eng::Ref<eng::Image> LImgSelect;     // the flag
    eng::Ref<eng::Node> LImgSelectUse;   // the tick of the language in use
    eng::Ref<eng::Node> UseBg;           // the highlight behind it
    eng::Ref<eng::Text> LanguageName;

    // The language name of button `index`.
    static const char* LanguageOf(int index);
    // Shows the button for its index.
    void Init(int buttonIndex);
    // A tap: the language type for the button, back to English on the English iOS edition.
    void ClickSelectLanguage();
};
