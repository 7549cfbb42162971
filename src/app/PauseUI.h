#pragma once
#include "app/BaseUI.h"
#include "engine/Node.h"
#include "engine/Object.h"

// The pause window of a level (window type PauseUI): Resume, Restart and Home. While
// it shows the shot gate holds (bPause). Restart and Home ask first, through the quit
// panel, since leaving costs the life the level took. The panel has room below the
// buttons for a row of switches.
class PauseUI : public BaseUI {
public:
    static inline eng::Ref<PauseUI> action;
    static inline bool bPause = false;

    eng::Ref<eng::Node> ResumeBtn, RestartBtn, HomeBtn;
    eng::Ref<eng::Node> SwitchRow;  // where the sound and music switches go

    EnumUIType GetUIType() const override { return EnumUIType::PauseUI; }
    void OnStart() override;
    void OnDestroy() override;

    // Closes the window; the shot gate opens once it has gone.
    void Resume();

private:
    bool closing_ = false;
};
