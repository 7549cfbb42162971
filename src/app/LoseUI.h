#pragma once
#include <array>

#include "app/BaseUI.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/UIControls.h"

// The lose window of the map-scene flow: it records the loss as the lose panel
// does and goes back to the map, asking for a replay with Restart.
class LoseUI : public BaseUI {
public:
    static inline eng::Ref<LoseUI> action;

    eng::Ref<eng::RichText> LoseUILevelTitle;  // styled: a boss level shows its own title there
    eng::Ref<eng::Text> LoseUILevelFailedText, LoseUILevelRestartText, LoseLevelText1;
    eng::Ref<eng::Text> LivesText;  // the lives held
    std::array<eng::Ref<eng::Node>, 3> Stars;
    eng::Ref<eng::Node> RestartBtn, CloseBtn;

    EnumUIType GetUIType() const override { return EnumUIType::LoseUI; }
    void OnStart() override;

private:
    void OnRestart();
    void OnClose();
    bool bLoad_ = false;  // ready for input; cleared by the first way out
};
