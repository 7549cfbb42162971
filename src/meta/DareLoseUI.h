#pragma once
#include "app/BaseUI.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/UIControls.h"
#include "meta/DareUI.h"

// The dare run's loss window (window type DareLoseUI), opened when a level of
// the run is given up, or on the map for a run left half-way: the runs left
// today and what the levels won pay, granted as it opens; its button plays
// again for gold or, after the day's last run, goes back to the map.
class DareLoseUI : public BaseUI {
public:
    static inline eng::Ref<DareLoseUI> action;

    DareUI::ResultView view;

    EnumUIType GetUIType() const override { return EnumUIType::DareLoseUI; }
    void OnStart() override;
};
