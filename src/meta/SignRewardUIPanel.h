#pragma once
#include <string>
#include <utility>
#include <vector>

#include "app/panels/GeneratedPanelBase.h"
#include "engine/Object.h"
#include "engine/Routine.h"

// The monthly calendar (panel type SignRewardUI): the month's days with the
// signed ones marked, today's prize for signing, and a missed day of this month
// signed afterwards for gold.
class SignRewardUIPanel : public GeneratedPanelBase {
public:
    static inline eng::Ref<SignRewardUIPanel> panel;
    static constexpr const char* kDayTemplate = "Prefabs/UI/SignRewardDay";
    static constexpr int kBuqianPrice = 30;  // gold for a missed day
    static constexpr float kCloseAfter = 1.2f;

    // Up to four prizes of a day of the month ("Signmap31Reward"); kind 0 is none.
    static std::vector<std::pair<int, int>> Prizes(int dayOfMonth);
    // The stamp "yyyyMMdd" of day d of today's month.
    static std::string DayOfThisMonth(int d);
    static bool Signed(const std::string& stamp);

    // Signs today: false when offline or taken already.
    bool SignToday();
    // Signs a missed day of this month for kBuqianPrice gold.
    bool BuyBuqian(int dayOfMonth);
    // A calendar that opened in place of the start panel hands over to it.
    void OnExit() override;

protected:
    void SetAllMemberValue() override;
    void InitUI() override;

private:
    void SignTodayButton();
    void Grant(int dayOfMonth, const std::string& stamp, eng::Node* at);
    void RefreshDay(int d);
    eng::Routine CloseSoon();
    std::vector<eng::Ref<eng::Node>> days_;
    eng::Ref<eng::Node> grid_;
    bool closing_ = false;
};
