#pragma once
#include <array>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/UIControls.h"

// The language entry of the settings panel: the caption "Language" and the flag
// of the current language; a tap opens the language choice. The settings panel
// holds it by instantiating kTemplate under its content.
class LanguagepanScript : public eng::Component {
public:
    static constexpr const char* kTemplate = "Prefabs/UI/LanguagepanScript";
    static constexpr int kFlagCount = 7;
    static inline eng::Ref<LanguagepanScript> action;

    eng::Ref<eng::Text> Caption;
    std::array<eng::Ref<eng::Node>, kFlagCount> Flags;  // Korean, Simplified and Traditional Chinese, English, German, Japanese, French

    // The language shown by flag `i`.
    static const char* LanguageOf(int i);

    void Start() override;
    void ResLanguage();
    // The English iOS edition offers the language window, the others the settings language panel.
    void ClickOpen();
};
