#pragma once
#include "app/BaseUI.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/UIControls.h"
#include "meta/DareUI.h"

// The dare run's win window (window type DareWinUI), opened after its fourth
// level: the run's score and levels, the runs left today and every reward of
// the run, granted as it opens; its button plays again or, after the day's
// last run, goes back to the map.
class DareWinUI : public BaseUI {
public:
    static inline eng::Ref<DareWinUI> action;

    DareUI::ResultView view;
    eng::Ref<eng::Text> ScoreText;

    EnumUIType GetUIType() const override { return EnumUIType::DareWinUI; }
    void OnStart() override;
};
