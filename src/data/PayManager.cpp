/*
 * Keeps the player's gold, second balance and boosters in DataManager's store and reads them back
 * on each use, so no copy here can go stale. Gold is spent through ExpendGDP and the second
 * balance through UseGB; both refuse what the balance cannot cover, then write the new balance,
 * feed the task counters and redraw through LoadGold. Boosters live under two keys per type, a
 * plain count and a list of expiry moments, which AddSkill fills and DeleteSkill drains. The
 * sign-in part marks a panel as shown for today before opening it. Hooks are optional, so the
 * rules run the same without screens.
 */
#include "PayManager.h"

#include <algorithm>
#include <charconv>
#include <climits>

#include "DataManager.h"
#include "Lives.h"
#include "UserLevelManager.h"
#include "UserManager.h"
#include "Util.h"

namespace {

using DM = DataManager;

// These two counts are reserved: AddSkill can never add exactly 100 or 200 plain boosters in one
// call.
constexpr int kDayBooster = 100;   // AddSkill counts that grant one timed booster
constexpr int kTwoHourBooster = 200;
constexpr int kDaySeconds = 86400;
constexpr int kTwoHourSeconds = 7200;

// UserManager::iSKillCount builds this same key by hand, so the prefix must change in both places.
std::string CountKey(int iType) { return "DB_Skill_Count_" + std::to_string(iType); }
std::string TimeKey(int iType) { return "DB_Skill_Count_Time_" + std::to_string(iType); }

// The comparison is strict: with a margin of 60, an expiry 61 seconds ahead counts and one 60
// seconds ahead does not.
bool Valid(long long expiry, long long now) { return expiry - now > PayManager::kSkillTimeMargin; }

}  // namespace

// ---- Balances --------------------------------------------------------------------

int PayManager::Gold() { return DM::GetUserDataI("DB_GOLD"); }
int PayManager::GB() { return DM::GetUserDataI("DB_GB"); }

void PayManager::AwardAddGold(int iGold, const std::string& /*sRemark*/) {
    // A saturating sum: a huge award never wraps, and no award leaves the balance below 0.
    if (DM::AddUserDataI("DB_GOLD", iGold) < 0) DM::SaveUserDate("DB_GOLD", 0);
    LoadGold(false);
}

bool PayManager::ExpendGDP(int iMoney, int _GDPType, int iCount, int iSkillType, bool playmap3) {
    // A price below 1 succeeds without touching the store, the records or the screens, so a
    // negative price cannot add gold.
    if (iMoney < 1) return true;
    if (iMoney > Gold()) return false;
    DM::SaveUserDate("DB_GOLD", Gold() - iMoney);
    if (hooks.LogExpendGDP) hooks.LogExpendGDP(iMoney, _GDPType, iCount, iSkillType);
    // The daily counter rises by the gold spent, not by one per purchase.
    UserManager::Instance().SetPassTask("Use_diamond", iMoney);
    if (_GDPType != kLivesSpending && playmap3 && hooks.playNow) hooks.playNow("ui_coin");
    LoadGold(false);
    return true;
}

bool PayManager::AddGB(int iGodl, int iGB) {
    // Tested here because the second balance is credited before ExpendGDP runs and its result is
    // not looked at; a refusal must come before either balance changes.
    if (iGodl > Gold()) return false;
    if (DM::AddUserDataI("DB_GB", iGB) < 0) DM::SaveUserDate("DB_GB", 0);
    ExpendGDP(iGodl, kGBSpending, iGB, 0, true);
    LoadGold(false);
    return true;
}

bool PayManager::UseGB(int GB) {
    if (GB > PayManager::GB()) return false;
    UserManager::Instance().SetPassTask("USE_GB", GB);
    DM::SaveUserDate("DB_GB", PayManager::GB() - GB);
    LoadGold(false);
    return true;
}

void PayManager::LoadGold(bool /*bType*/) {
    // A view may take itself off while it redraws; walk a copy.
    const auto views = balanceViews_;
    // A view removed during the walk still runs in this round, so whatever it captures must
    // outlive the walk; one added during it first runs at the next call.
    for (const auto& [id, view] : views) view();
}

int PayManager::AddBalanceView(std::function<void()> view) {
    // The view is stored under the same number that is returned; numbers only count up, so an old
    // id cannot remove a newer view.
    balanceViews_.emplace_back(nextViewId_, std::move(view));
    return nextViewId_++;
}

void PayManager::RemoveBalanceView(int id) {
    std::erase_if(balanceViews_, [id](const auto& v) { return v.first == id; });
}

// ---- What gold buys ----------------------------------------------------------------

bool PayManager::BuyDaoju(int iGodl) { return ExpendGDP(iGodl, kDaojuSpending, 1, 0, true); }

bool PayManager::BuySkill(int iSkillType, int iMoney, int GB, int iNunb) {
    // The two prices are alternatives: with GB at 1 or more, iMoney is ignored and no gold
    // spending is recorded.
    const bool paid = GB >= 1 ? UseGB(GB) : ExpendGDP(iMoney, kSkillSpending, iNunb, iSkillType, true);
    if (!paid) return false;
    AddSkill(iSkillType, iNunb, "BuySkill");
    LoadGold(false);
    // Runs after AddSkill so that a screen reading the count sees the new one.
    if (hooks.LoadSkill) hooks.LoadSkill(iSkillType);
    return true;
}

bool PayManager::BuyGang(int iGangType, int iMoney, int iNunb) {
    if (!ExpendGDP(iMoney, kGangSpending, iNunb, iGangType, true)) return false;
    if (hooks.ChargeGang) hooks.ChargeGang();
    return true;
}

bool PayManager::BuyBubble(int iMoney, int iBubble) {
    // Checked ahead of ExpendGDP so that a refused purchase does not raise the UseAdded counter.
    if (iMoney > Gold()) return false;
    UserLevelManager::Instance().UseAdded();
    return ExpendGDP(iMoney, kBubbleSpending, iBubble, 0, true);
}

bool PayManager::BuyBuqian(int iMoney) {
    const bool paid = ExpendGDP(iMoney, kBuqianSpending, 1, 1, true);
    LoadGold(false);
    return paid;
}

bool PayManager::DarePay(int iMoney) { return ExpendGDP(iMoney, kDareSpending, 1, 0, true); }

bool PayManager::PayZhuanpan(int iMoney, int GB, int iNunb) {
    // Spins paid in gold are recorded under the category DarePay uses.
    const bool paid = GB >= 1 ? UseGB(GB) : ExpendGDP(iMoney, kDareSpending, iNunb, 0, false);
    LoadGold(false);
    return paid;
}

// ---- Boosters ----------------------------------------------------------------------

std::vector<long long> PayManager::SkillTimeList(int iType) {
    const std::string text = DM::GetUserDataS(TimeKey(iType));
    std::vector<long long> expiries;
    size_t start = 0;
    // Empty text makes one pass over an empty slot and ends, since start then becomes 1 and
    // exceeds the size 0.
    while (start <= text.size()) {
        size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        // Slots of three characters or fewer are leftovers of removed entries.
        if (end - start > 3) {
            long long expiry = 0;
            const auto [at, ec] = std::from_chars(text.data() + start, text.data() + end, expiry);
            // The number must fill the whole slot; one with stray characters or out of range is
            // dropped, and disappears from the store at the next save.
            if (ec == std::errc() && at == text.data() + end) expiries.push_back(expiry);
        }
        start = end + 1;
    }
    return expiries;
}

void PayManager::SaveSkillTimeList(int iType, const std::vector<long long>& expiries) {
    std::string text;
    for (long long e : expiries) {
        if (!text.empty()) text += ',';
        text += std::to_string(e);
    }
    DM::SaveUserDate(TimeKey(iType), text);
}

void PayManager::AddSkill(int iType, int iCount, const std::string& /*remark*/) {
    if (iCount == kDayBooster || iCount == kTwoHourBooster) {
        std::vector<long long> expiries = SkillTimeList(iType);
        // Each grant is its own entry and does not extend an earlier one: at moment 1000000, count
        // 100 stores 1086400 and count 200 stores 1007200.
        expiries.push_back(Util::GetNowTime() + (iCount == kDayBooster ? kDaySeconds : kTwoHourSeconds));
        SaveSkillTimeList(iType, expiries);
        return;
    }
    DM::AddUserDataI(CountKey(iType), iCount);
}

int PayManager::GetSkillTimeCount(int iType) const {
    const long long now = Util::GetNowTime();
    const std::vector<long long> expiries = SkillTimeList(iType);
    return static_cast<int>(std::count_if(expiries.begin(), expiries.end(), [&](long long e) { return Valid(e, now); }));
}

int PayManager::GetSkillCount(int iType) const {
    // Added in the wider type, because a stored count near the int limit plus the timed boosters
    // would overflow.
    const long long count = static_cast<long long>(DM::GetUserDataI(CountKey(iType))) + GetSkillTimeCount(iType);
    return static_cast<int>(std::clamp<long long>(count, INT_MIN, INT_MAX));
}

void PayManager::DeleteSkill(int iType) {
    const std::string t = std::to_string(iType);
    const bool basic = iType < 4;
    UserManager::Instance().SetPassTask1(basic ? "Use_gbdj" : "Use_zsdj", 1);
    UserManager::Instance().SetPassTask("SKILL", 1);
    const std::string firstUse = (basic ? "FirstUse_gbdj" : "FirstUse_zsdj") + t;
    if (DM::GetUserDataI(firstUse) == 0) DM::SaveUserDate(firstUse, 1);
    DM::AddUserDataI("DB_UseDaoju" + t, 1);

    // The timed booster that ends first goes first, so none runs out unused
    // while a longer one is spent.
    const long long now = Util::GetNowTime();
    // With now at 1000 and expiries 1050, 9000 and 5000, the first has only 50 seconds left and is
    // passed over, 5000 beats 9000, and "1050,9000" is saved. The plain count is then left alone.
    std::vector<long long> expiries = SkillTimeList(iType);
    auto soonest = expiries.end();
    for (auto it = expiries.begin(); it != expiries.end(); ++it)
        if (Valid(*it, now) && (soonest == expiries.end() || *it < *soonest)) soonest = it;
    if (soonest != expiries.end()) {
        expiries.erase(soonest);
        SaveSkillTimeList(iType, expiries);
        return;
    }
    const int plain = DM::GetUserDataI(CountKey(iType));
    if (plain - 1 >= 0) DM::SaveUserDate(CountKey(iType), plain - 1);
}

// ---- Lives -----------------------------------------------------------------------------

bool PayManager::BuyLove(int iMoney, int iLove) {
    if (iMoney > Gold()) return false;
    UserLevelManager::Instance().UseAdded();
    ExpendGDP(iMoney, kLivesSpending, iLove, 0, false);
    Lives::Instance().AddLove(iLove);
    if (hooks.RefreshMapLove) hooks.RefreshMapLove();
    return true;
}

int PayManager::SignDay7() { return DM::GetUserDataI("DB_iqiandao7Count", 1); }

// True means a panel was due and today's mark is written, even when the OpenPanel hook is unset.
bool PayManager::CheckOpenSign() {
    if (DM::GetUserDataI("DB_iNowPassLevelID") < 11) return false;
    const std::string today = Util::GetNowTime_Day();
    auto open = [this](const char* panel) {
        if (hooks.OpenPanel) hooks.OpenPanel(panel);
        return true;
    };
    if (SignDay7() <= 7) {
        // Either mark closes the day; both keys carry the date, so a new day starts unmarked
        // without any reset.
        if (DM::GetUserDataI("DB_SignOK7" + today) == 1 || DM::GetUserDataI("DB_SignOKDay1" + today) == 1) return false;
        DM::SaveUserDate("DB_SignOKDay1" + today, 1);
        return open("Qiandao7Panel");
    }
    // The calendar takes over from the seven days unless the player switched it off.
    if (DM::GetUserDataI("ToDayAutoSingnin", 1) != 1 || !Util::CheckOnline()) return false;
    if (DM::GetUserDataI("DB_SignRewardDay31" + today) == 1 || DM::GetUserDataI("DB_SignOK32Day1" + today) == 1) return false;
    DM::SaveUserDate("DB_SignOK32Day1" + today, 1);
    DataManager::Instance().bAutoOpenSigninUI = true;
    return open("SignRewardUI");
}

void PayManager::OpenSignOrPlay() {
    // Must be asked first: a true answer has already opened the sign-in, and the flag remembers
    // that the start panel is still to follow.
    if (CheckOpenSign()) {
        DataManager::Instance().bOpenPlayforSign = true;
        return;
    }
    if (hooks.AnyPanelOpen && hooks.AnyPanelOpen()) return;
    if (hooks.OpenPanel) hooks.OpenPanel("Play");
}
