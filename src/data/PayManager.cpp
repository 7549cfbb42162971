#include "PayManager.h"

#include <algorithm>
#include <charconv>
#include <climits>

#include "DataManager.h"
#include "UserLevelManager.h"
#include "UserManager.h"
#include "Util.h"
#include "level/LevelManager.h"

namespace {

using DM = DataManager;

constexpr int kLivesSpending = 2;  // spending category of lives: no coin sound
constexpr int kGBSpending = 5;     // spending category of the second balance
constexpr int kDayBooster = 100;   // AddSkill counts that grant one timed booster
constexpr int kTwoHourBooster = 200;
constexpr int kDaySeconds = 86400;
constexpr int kTwoHourSeconds = 7200;

std::string CountKey(int iType) { return "DB_Skill_Count_" + std::to_string(iType); }
std::string TimeKey(int iType) { return "DB_Skill_Count_Time_" + std::to_string(iType); }

bool Valid(long long expiry, long long now) { return expiry - now > PayManager::kSkillTimeMargin; }

}  // namespace

// ---- Balances --------------------------------------------------------------------

void PayManager::AwardAddGold(int iGold, const std::string& /*sRemark*/) {
    DM::AddUserDataI("DB_GOLD", iGold);
}

void PayManager::ExpendGDP(int iMoney, int _GDPType, int iCount, int iSkillType, bool playmap3) {
    if (iMoney < 1) return;
    DM::AddUserDataI("DB_GOLD", -static_cast<long long>(iMoney));
    if (hooks.LogExpendGDP) hooks.LogExpendGDP(iMoney, _GDPType, iCount, iSkillType);
    UserManager::Instance().SetPassTask("Use_diamond", iMoney);
    if (_GDPType != kLivesSpending && playmap3 && hooks.playNow) hooks.playNow("ui_coin");
}

void PayManager::AddGB(int iGodl, int iGB) {
    DM::AddUserDataI("DB_GB", iGB);
    ExpendGDP(iGodl, kGBSpending, iGB, 0, true);
}

void PayManager::UseGB(int GB) {
    UserManager::Instance().SetPassTask("USE_GB", GB);
    DM::AddUserDataI("DB_GB", -static_cast<long long>(GB));
}

// ---- Boosters ----------------------------------------------------------------------

std::vector<long long> PayManager::SkillTimeList(int iType) {
    const std::string text = DM::GetUserDataS(TimeKey(iType));
    std::vector<long long> expiries;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        // Slots of three characters or fewer are leftovers of removed entries.
        if (end - start > 3) {
            long long expiry = 0;
            const auto [at, ec] = std::from_chars(text.data() + start, text.data() + end, expiry);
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
    const long long count = static_cast<long long>(DM::GetUserDataI(CountKey(iType))) + GetSkillTimeCount(iType);
    return static_cast<int>(std::clamp<long long>(count, INT_MIN, INT_MAX));
}

void PayManager::DeleteSkill(int iType) {
    const std::string t = std::to_string(iType);
    const bool basic = iType < 4;
    UserManager::Instance().SetPassTask1(basic ? "Use_gbdj" : "Use_zsdj", 1);
    const std::string firstUse = (basic ? "FirstUse_gbdj" : "FirstUse_zsdj") + t;
    if (DM::GetUserDataI(firstUse) == 0) DM::SaveUserDate(firstUse, 1);
    DM::AddUserDataI("DB_UseDaoju" + t, 1);

    // The timed booster that ends first goes first, so none runs out unused
    // while a longer one is spent.
    const long long now = Util::GetNowTime();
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

void PayManager::BuyLove(int iMoney, int iLove) {
    UserLevelManager::Instance().UseAdded();
    ExpendGDP(iMoney, kLivesSpending, iLove, 0, false);
    LevelManager::Instance().AddLove(iLove);
    if (hooks.RefreshMapLove) hooks.RefreshMapLove();
}
