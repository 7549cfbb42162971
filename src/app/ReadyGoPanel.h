#pragma once
#include <functional>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/UIControls.h"

// The level intro ("Windows/ReadyGo"): the banner drops in, shows its two
// captions in turn and leaves; then the level has started. It runs by itself
// and removes itself.
class ReadyGoPanel : public eng::Component {
public:
    eng::Ref<eng::CanvasGroup> _panel;  // the whole banner
    eng::Ref<eng::CanvasGroup> Txt1, Txt2;

    // The boosters chosen before the level take effect; skipped while unset.
    struct Hooks {
        std::function<void()> InitUI;
    };
    static inline Hooks hooks;

    void Start() override;

private:
    eng::Routine StartCloseUI();
    eng::Routine StartSound();
    // One caption in and out again.
    static eng::Routine ShowCaption(eng::Ref<eng::CanvasGroup> caption);
};
