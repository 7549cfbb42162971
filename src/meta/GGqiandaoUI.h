#pragma once
#include <vector>

#include "app/BaseUI.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/UIControls.h"

// The store sign-in (window type GGqiandaoUI): seven day buttons from
// "signinGG"; each day of play claims the day after the last one claimed,
// once a day, and the seventh starts a new week.
class GGqiandaoUI : public BaseUI {
public:
    static inline eng::Ref<GGqiandaoUI> action;
    static constexpr int kDays = 7;

    eng::Ref<eng::Text> Title;
    eng::Ref<eng::Node> Days, CloseBtn;

    EnumUIType GetUIType() const override { return EnumUIType::GGqiandaoUI; }
    void OnStart() override;
    void Close();

    // Whether the store sign-in can be claimed today.
    static bool CanClaimToday();
    // Claims day `day` when it is the one due today; the kind and amount granted, or {0, 0}.
    static std::pair<int, int> RewardID(int day);
    void ClickDay(int day);

private:
    void Refresh();
};
