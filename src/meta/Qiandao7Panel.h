#pragma once
#include <string>
#include <utility>
#include <vector>

#include "app/panels/GeneratedPanelBase.h"
#include "engine/Object.h"
#include "engine/Routine.h"

// One day of the seven-day sign-in: its first prize, its number, and a done mark.
class qiandaobj : public eng::Component {
public:
    eng::Ref<eng::Image> Icon, Highlight;
    eng::Ref<eng::Text> DayText, CountText;
    eng::Ref<eng::Node> Done;
    int day = 0;

    void Initqiandao(int index);
    void ShowDone();
};

// The seven-day sign-in (panel type Qiandao7Panel): one prize a day on which
// the player signs, seven in all; days without a claim do not break the run.
class Qiandao7Panel : public GeneratedPanelBase {
public:
    static inline eng::Ref<Qiandao7Panel> panel;
    static constexpr const char* kDayTemplate = "Prefabs/UI/qiandaobj";
    static constexpr float kCloseAfter = 1.2f;  // the claimed prize shows, then the panel goes

    // The prizes of a "Signmap7" row: kind and amount, in cell order.
    static std::vector<std::pair<int, int>> Prizes(int day);

    // Claims today's day of the run, granting its prizes; the prizes granted,
    // none when today's day is claimed already or all seven are.
    static std::vector<std::pair<int, int>> Claim();
    void OnBtn1();
    void OnExit() override;

protected:
    void SetAllMemberValue() override;
    void InitUI() override;

private:
    // Shows what day c gave, then the panel goes.
    void Reward(int c, const std::vector<std::pair<int, int>>& prizes);
    eng::Routine CloseSoon();
    void SetClaimable(bool on);
    std::vector<eng::Ref<qiandaobj>> days_;
    eng::Ref<eng::Text> title_, remark_, claimText_;
    eng::Ref<eng::Node> claim_, days;
    bool claimed_ = false;
};
