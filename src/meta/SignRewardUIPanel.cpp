/*
 * Shows the current month as a calendar, signs today for its prizes and sells the days missed.
 * InitUI makes a cell per day, and RefreshDay draws its state from the stored marks. SignToday and
 * BuyBuqian each make their own checks and then share Grant, which saves the day's mark, gives the
 * prizes and redraws the cell. Signing today also closes the panel after a pause, while buying a
 * missed day leaves it open. Dates are handled as "yyyyMMdd" strings from Util.
 */
#include "meta/SignRewardUIPanel.h"

#include <ctime>

#include "app/BaseUIAnimation.h"
#include "app/UI.h"
#include "data/DataManager.h"
#include "data/PayManager.h"
#include "data/Util.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/UIControls.h"
#include "level/hud/GameUI.h"
#include "meta/ChinaPay.h"
#include "meta/MapUI.h"

namespace {

using DM = DataManager;

// Takes the last two digits of "yyyyMMdd": "20240309" gives 9.
int Today() { return std::stoi(Util::GetNowTime_Day().substr(6, 2)); }

int DaysInThisMonth() {
    const std::string day = Util::GetNowTime_Day();
    const int y = std::stoi(day.substr(0, 4)), m = std::stoi(day.substr(4, 2));
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Century years are leap only when 400 divides them: 2000 has 29 days in February, 1900 has
    // 28.
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m == 2 && leap ? 29 : kDays[(m - 1) % 12];
}

void SetTextOf(eng::Node* n, const char* path, const std::string& s) {
    if (eng::Node* c = n ? n->Find(path) : nullptr)
        if (auto* t = c->GetComponent<eng::Text>()) t->text = s;
}

}  // namespace

std::vector<std::pair<int, int>> SignRewardUIPanel::Prizes(int dayOfMonth) {
    const ConfigTable& t = DataManager::Instance().dDataSignmap31Reward;
    const std::string row = std::to_string(dayOfMonth);
    std::vector<std::pair<int, int>> out;
    for (int k = 1; k <= 4; ++k) {
        const int kind = ::CellInt(t, row, "reward" + std::to_string(k));
        const int num = ::CellInt(t, row, "count" + std::to_string(k));
        // A slot needs both a kind and a count. An empty slot is skipped without ending the
        // search, so slots 1 and 3 alone still give two prizes.
        if (kind > 0 && num > 0) out.emplace_back(kind, num);
    }
    return out;
}

std::string SignRewardUIPanel::DayOfThisMonth(int d) {
    char dd[4];
    // The padding makes day 7 "07", so the stamp equals the one Util gives on that day, and a mark
    // saved by SignToday is found again here.
    std::snprintf(dd, sizeof dd, "%02d", d);
    return Util::GetNowTime_Day().substr(0, 6) + dd;
}

// Compared as a string because Grant saves the mark as the string "1", not as a number.
bool SignRewardUIPanel::Signed(const std::string& stamp) { return DM::GetUserDataS("DB_Sign31" + stamp) == "1"; }

void SignRewardUIPanel::SetAllMemberValue() {
    if (eng::Node* n = node()->Find("bg/Days")) grid_ = eng::Ref<eng::Node>(n);
    BindButton("bg/OpenBtn", &SignRewardUIPanel::SignTodayButton);
    BindButton("bg/CloseButton", &SignRewardUIPanel::OnCloseButton);
}

void SignRewardUIPanel::SignTodayButton() { SignToday(); }

void SignRewardUIPanel::InitUI() {
    panel = eng::Ref<SignRewardUIPanel>(this);
    SetTextOf(node(), "bg/Title", GameUI::Caption("SignRewardUI0"));
    SetTextOf(node(), "bg/OpenBtn/Label", GameUI::Caption("SignRewardUI1"));
    SetTextOf(node(), "bg/Remark", GameUI::Caption("SignRewardRemark", std::to_string(kBuqianPrice)));
    days_.clear();
    eng::Node* grid = grid_.get();
    const ConfigTable& layout = DataManager::Instance().dDataSignmap31;
    for (int d = 1; grid && d <= DaysInThisMonth(); ++d) {
        eng::Node* n = eng::Resources::Instantiate(kDayTemplate, grid);
        // Leaving the loop keeps days_[d - 1] the cell of day d; a skipped day would shift the
        // ones after it.
        if (!n) break;
        n->name = "Day" + std::to_string(d);
        n->SetActive(true);
        // The layout's cells stand in a 700 x 700 square from its top left.
        const float x = ::CellFloat(layout, std::to_string(d), "x", 60.f + 100.f * ((d - 1) % 7));
        const float y = ::CellFloat(layout, std::to_string(d), "y", 620.f - 110.f * ((d - 1) / 7));
        // By the formulas above, day 10 has column 2 and row 1, so x is 260 and y 510. Measured
        // from the square's middle at 350 and scaled by 0.8, that is (-72, 128).
        n->SetLocalPosition({(x - 350.f) * 0.8f, (y - 350.f) * 0.8f, 0});
        SetTextOf(n, "Number", std::to_string(d));
        if (auto* b = n->GetComponent<eng::Button>()) {
            // The handler holds a Ref and tests it, so a click that arrives after the panel is
            // gone does nothing.
            const eng::Ref<SignRewardUIPanel> self(this);
            b->onClick = [self, d] {
                // Today is asked at the click, not when the cell is made. Today's and later cells
                // do not react; today is signed with the main button.
                if (self && d < Today()) self->BuyBuqian(d);
            };
        }
        // Added before RefreshDay, which looks the cell up in days_ and returns at once for a day
        // beyond its end.
        days_.emplace_back(n);
        RefreshDay(d);
    }
}

void SignRewardUIPanel::RefreshDay(int d) {
    if (d < 1 || d > static_cast<int>(days_.size())) return;
    eng::Node* n = days_[static_cast<size_t>(d - 1)].get();
    if (!n) return;
    const bool done = Signed(DayOfThisMonth(d));
    const auto prizes = Prizes(d);
    if (eng::Node* i = n->Find("Icon"))
        if (auto* img = i->GetComponent<eng::Image>(); img && !prizes.empty())
            img->sprite = eng::Resources::LoadSprite(ChinaPay::IconOf(prizes[0].first));
    if (eng::Node* tick = n->Find("Done")) tick->SetActive(done);
    // Missed needs an unsigned day before today: on the 10th, an unsigned 9 shows it, while 10 and
    // 11 do not.
    if (eng::Node* missed = n->Find("Missed")) missed->SetActive(!done && d < Today());
    if (eng::Node* today = n->Find("Today")) today->SetActive(d == Today());
}

// Does no checking of its own: the callers must have made sure that the day is still open and, for
// a missed day, paid for. A null `at` shows the prizes at the panel's node.
void SignRewardUIPanel::Grant(int dayOfMonth, const std::string& stamp, eng::Node* at) {
    // Marked in the same store write as the prizes, so neither goes without the other.
    DM::SaveUserDate("DB_Sign31" + stamp, std::string("1"));
    const auto prizes = Prizes(dayOfMonth);
    for (const auto& [kind, num] : prizes) ChinaPay::addRewardAll(kind, num, at, false, "free", "signreward", "0");
    BaseUIAnimation::ShowProps(at ? at : node(), prizes);
    // Comes after the mark is saved, since RefreshDay reads the mark back to draw the tick.
    RefreshDay(dayOfMonth);
    if (MapUI* map = MapUI::action.get()) {
        map->LoadGold(true);
        map->LoadLove();
    }
}

bool SignRewardUIPanel::SignToday() {
    // closing_ drops further presses while the panel waits to close.
    if (!Util::CheckOnline() || closing_) return false;
    const std::string today = Util::GetNowTime_Day();
    // This key is separate from the "DB_Sign31" marks that draw the calendar. When it is already
    // set, the press simply closes the panel.
    if (DM::GetUserDataI("DB_SignRewardDay31" + today) == 1) {
        closing_ = true;
        if (UI* ui = UI::TryInstance()) ui->ClosePanel(true, false);
        return false;
    }
    DM::SaveUserDate("DB_SignRewardDay31" + today, 1);
    const int d = Today();
    // If the cells were not all made, today has none and Grant gets null.
    Grant(d, today, d <= static_cast<int>(days_.size()) ? days_[static_cast<size_t>(d - 1)].get() : nullptr);
    closing_ = true;
    StartCoroutine(CloseSoon());
    return true;
}

bool SignRewardUIPanel::BuyBuqian(int dayOfMonth) {
    const std::string stamp = DayOfThisMonth(dayOfMonth);
    // Everything that can refuse the day is tested before the payment, so gold is not taken for a
    // future day, today or a day already signed. On the 10th, days 1 to 9 pass the range test.
    if (!Util::CheckOnline() || dayOfMonth < 1 || dayOfMonth >= Today() || Signed(stamp)) return false;
    // The grant follows only a payment that succeeded.
    if (!PayManager::Instance().BuyBuqian(kBuqianPrice)) return false;
    Grant(dayOfMonth, stamp, dayOfMonth <= static_cast<int>(days_.size()) ? days_[static_cast<size_t>(dayOfMonth - 1)].get() : nullptr);
    return true;
}

eng::Routine SignRewardUIPanel::CloseSoon() {
    co_await eng::WaitForSeconds(kCloseAfter);
    // The player may have closed the calendar or opened something over it during the wait, so it
    // closes only if it is still on top.
    if (UI* ui = UI::TryInstance(); ui && ui->GetTopPanelType() == UIPanelType::SignRewardUI) ui->ClosePanel(true, false);
}

void SignRewardUIPanel::OnExit() {
    DataManager& dm = DataManager::Instance();
    dm.bAutoOpenSigninUI = false;
    if (!dm.bOpenPlayforSign) return;
    // The request is used up here even if another panel is still open and Play is not shown.
    dm.bOpenPlayforSign = false;
    if (UI* ui = UI::TryInstance(); ui && ui->GetPanelCount() == 0) ui->OpenPanel(UIPanelType::Play);
}
