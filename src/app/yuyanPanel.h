#pragma once
#include "app/BasePanel.h"
#include "engine/Object.h"
#include "engine/UIControls.h"

// The settings language panel: seven languages, each a languageLoad button.
class yuyanPanel : public BasePanel {
public:
    static inline eng::Ref<yuyanPanel> panel;

    eng::Ref<eng::RichText> Title;
    eng::Ref<eng::Node> CloseBtn;

    void Start() override;
    void ResLanguage();
};
