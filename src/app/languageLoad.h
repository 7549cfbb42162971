#pragma once
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/UIControls.h"

// A language button of the settings language panel.
class languageLoad : public eng::Component {
public:
    int LangType = 4;  // 1 Korean .. 7 French, in the order of the settings flag row
    eng::Ref<eng::Image> Flag;
    eng::Ref<eng::Text> Name;

    void Start() override;
    // Makes the button's language current for this run and re-captions the open screens.
    void ClickChange();
};
