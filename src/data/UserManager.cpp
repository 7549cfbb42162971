#include "UserManager.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <random>

#include "DataManager.h"
#include "Lives.h"
#include "PayManager.h"
#include "TestScript.h"
#include "Util.h"

namespace {

using DM = DataManager;

constexpr int kFirstSkill = 1;  // the purchasable booster types
constexpr int kLastSkill = 6;
constexpr int kRepairStars = 3;
constexpr int kRepairScore = 88888;
constexpr int kNewTaskDays = 863999;  // ten days less one second
constexpr int kHalfHour = 1800;

// Today's counter under the network day stamp.
std::string DailyTaskKey(const std::string& sType) { return "DB_TaskCount" + sType + Util::getInterNetTime(); }

}  // namespace

// ---- Levels and maps -----------------------------------------------------------

void UserManager::LoadNowPassLevelNumber() {
    iNowPassLevelID = DM::GetUserDataI("DB_iNowPassLevelID");
    iNowMapID = DM::GetUserDataI("DB_iNowMapID");
}

int UserManager::GetLevelStar(int iNumber) const {
    return iNumber > iNowPassLevelID ? 0 : DM::GetUserDataI("DB_LevelStar_" + std::to_string(iNumber));
}

int UserManager::GetMapStar(int indexMap) const {
    const DataManager& dm = DataManager::Instance();
    const int map = std::max(indexMap, 0);
    if (map >= iMapCount) return 0;
    const int first = 1 + dm.LMapStarBtnID.at(map);
    const int last = first + dm.LMapBtnCount.at(map) - 1;
    // Stars are 0 to 3 a level; a damaged save cannot push a page's sum out of range.
    int stars = 0;
    for (int level = first; level <= last; ++level)
        stars += std::clamp(DM::GetUserDataI("DB_LevelStar_" + std::to_string(level)), 0, 3);
    return stars;
}

int UserManager::GetMapForLevelID(int indexLevel) const { return DataManager::Instance().GetMapForLevelID(indexLevel); }

void UserManager::SetLevelStarAndScore(int iPassLevelID, int iStar, int iScore) {
    if (iStar > 2) SetPassTask("PassStar3", 1);
    SetPassTask("starCount" + std::to_string(iStar), 1);

    // Dare and boss levels keep no record.
    if (iPassLevelID > DM::iMaxLevelID) {
        ++iPassLevelCount;
        SetPassTask("PassLevelCount", iPassLevelCount);
        return;
    }

    // Stars go with the best score: more stars at a lower score keep the old record.
    const std::string level = std::to_string(iPassLevelID);
    if (DM::GetUserDataI("DB_LevelScore_" + level) < iScore) {
        DM::SaveUserDate("DB_LevelStar_" + level, iStar);
        DM::SaveUserDate("DB_LevelScore_" + level, iScore);
    }

    // The mirrors can lag behind the store (a level started without the map
    // screen, the start-up map fix-up); a stale one would write progress back.
    LoadNowPassLevelNumber();
    if (iPassLevelID <= iNowPassLevelID) {
        iPassLevelCount = 0;
        return;
    }
    ++iPassLevelCount;
    SetPassTask("PassLevelCount", iPassLevelCount);
    if (iPassLevelID != DM::iMaxLevelID && hooks.OpenNewLevel) hooks.OpenNewLevel();
    iNowPassLevelID = iPassLevelID;
    if (iPassLevelID == 1 || iPassLevelID == 2) {
        DM::iFirstLoginGameLoadCloud = 1;
        DM::SaveUserDate("DB_FirstLoginGameLoadCloud", 1);
    }
    DM::SaveUserDate("DB_iNowPassLevelID", iNowPassLevelID);
    for (int end : DataManager::Instance().LMapEndBtnID)
        if (end == iNowPassLevelID) GoNextMap();
}

bool UserManager::UpdateScore(int iPassLevelID) const {
    const std::string level = std::to_string(iPassLevelID);
    return DM::GetUserDataI("DB_LevelScore_" + level) > 100 && DM::GetUserDataI("DB_LevelStar_" + level) > 0;
}

void UserManager::GoNextMap() {
    // The last map has no next one to scroll to.
    if (iNowMapID + 1 >= iMapCount || DM::GetUserDataI("DB_iNowPassLevelID") == DM::iMaxLevelID) return;
    SetNowMapID(iNowMapID + 1);
    if (hooks.GoNextMap) hooks.GoNextMap();
}

void UserManager::SetNowMapID(int iNowMapid) {
    if (iNowMapid >= iMapCount) return;
    iNowMapID = iNowMapid;
    DM::SaveUserDate("DB_iNowMapID", iNowMapID);
}

// ---- Task counters ---------------------------------------------------------------

void UserManager::SetPassTask(const std::string& sType, int iCount) {
    const std::string key = DailyTaskKey(sType);
    const int stored = DM::GetUserDataI(key);
    if (sType == "PassLevelCount") {
        if (iCount > stored) DM::SaveUserDate(key, iCount);
    } else {
        DM::AddUserDataI(key, iCount);
    }
}

int UserManager::GetTaskCount(const std::string& sType) const { return DM::GetUserDataI(DailyTaskKey(sType)); }

void UserManager::SetPassTask1(const std::string& sType, int iCount) {
    DM::AddUserDataI("DB_TaskCount1" + sType, iCount);
}

int UserManager::GetTaskCount1(const std::string& sType) const { return DM::GetUserDataI("DB_TaskCount1" + sType); }

// ---- Boosters ---------------------------------------------------------------------

int UserManager::iSKillCount() const {
    const PayManager& pay = PayManager::Instance();
    long long count = 0;  // six saved counts may add up past the int range
    for (int t = kFirstSkill; t <= kLastSkill; ++t)
        count += std::max(DM::GetUserDataI("DB_Skill_Count_" + std::to_string(t)), 0) + pay.GetSkillTimeCount(t);
    return static_cast<int>(std::min<long long>(count, INT_MAX));
}

void UserManager::ClearBackSkill() {
    const long long now = Util::GetNowTime();
    for (int t = kFirstSkill; t <= kLastSkill; ++t) {
        std::vector<long long> expiries = PayManager::SkillTimeList(t);
        const auto ended = std::find_if(expiries.begin(), expiries.end(), [&](long long e) { return e - now < 1; });
        if (ended == expiries.end()) continue;
        expiries.erase(ended);
        PayManager::SaveSkillTimeList(t, expiries);
    }
}

// ---- Player identifier and flower currency ------------------------------------------

std::string UserManager::initUserID() {
    if (sUserID.empty()) sUserID = DM::GetUserDataS("sRandomUserID");
    if (sUserID.empty()) {
        sUserID = GenerateRandomNumber(32);
        DM::SaveUserDate("sRandomUserID", sUserID);
    }
    return sUserID;
}

// Drawn from the device's entropy, not the game's seeded stream: a seed that
// replays a game must not give every player the same identifier.
std::string UserManager::GenerateRandomNumber(int length) {
    std::random_device device;
    std::mt19937 rng(device());
    std::uniform_int_distribution<size_t> pick(0, constant.size() - 1);
    std::string id;
    for (int i = 0; i < length; ++i) id += constant[pick(rng)];
    return id;
}

void UserManager::AddHuaBi(int ibi) {
    DM::AddUserDataI("DB_HuaBiCount", ibi);
    if (hooks.RefreshHuaBi) hooks.RefreshHuaBi();
}

int UserManager::GetHuaBi() const { return DM::GetUserDataI("DB_HuaBiCount"); }

void UserManager::AddFeiliaoDouble(int count) {
    if (count > 0) DM::SaveUserDate("iFeiliaoDoubleiTime", DM::GetUserDataI("iFeiliaoDoubleiTime") + count);
}

// ---- Unlimited lives ------------------------------------------------------------------

int UserManager::getLoveInfinite() {
    Lives::Instance().FollowClock();
    const long long end = DM::GetUserDataT("DB_LoveInfinite");
    const long long left = end - Util::GetNowTime();
    // No reward grants more than a few days; a moment further off is a damaged save.
    if (end > 0 && left > 0) return static_cast<int>(std::min<long long>(left, INT_MAX));
    DM::SaveUserDate("DB_LoveInfinite", 0);
    return 0;
}

void UserManager::AddLoveInfinite(float iH) {
    // Whole half hours, so three half-hour rewards give an hour and a half.
    const int halfHours = static_cast<int>(std::floor(iH * 2.f));
    if (halfHours < 1) return;
    const long long left = getLoveInfinite();
    DM::SaveUserDate("DB_LoveInfinite", Util::GetNowTime() + left + static_cast<long long>(halfHours) * kHalfHour);
}

// ---- Start-up repairs ---------------------------------------------------------------------

void UserManager::InitData() {
    DataManager& dm = DataManager::Instance();
    // A new player starts with full lives; a count below 0 marks none stored.
    if (TestScript::Instance().GetInt(DM::SDBNO + "DB_LoveCount", -1) < 0)
        DM::SaveUserDate("DB_LoveCount", dm.iLoveMaxAll);
    DM::SaveUserDate("DB_HideSettingBtnUI", 0);
    DM::SaveUserDate("DB_FacebookLogin", 0);

    const long long now = Util::GetNowTime();
    if (DM::GetUserDataT("DB_24hRewardTime") < 1) DM::SaveUserDate("DB_24hRewardTime", now);
    XiuzhengData();
    if (DM::GetUserDataI("DB_newUser1218") == 0) DM::SaveUserDate("DB_newUser1218", 1);
    DM::SaveUserDate("DB_Sign7State", DM::GetUserDataI("DB_Sign7") > 7 ? 1 : 0);
    // The new-player task window retires ten days after the first start.
    DM::SaveUserDate("DB_NewTask1UIObjState", now - DM::GetUserDataT("DB_InitFistLoginGameDay") > kNewTaskDays ? 1 : 0);

    SetGameAward();
}

void UserManager::XiuzhengData() {
    // Only levels with no record at all: a real win with no stars keeps its score.
    // The map ends at iMaxLevelID, so a larger saved number repairs nothing more.
    const int passed = std::min(DM::GetUserDataI("DB_iNowPassLevelID"), DM::iMaxLevelID + 1);
    for (int level = 1; level < passed; ++level) {
        const std::string n = std::to_string(level);
        if (DM::GetUserDataI("DB_LevelStar_" + n) != 0 || DM::GetUserDataI("DB_LevelScore_" + n) != 0) continue;
        DM::SaveUserDate("DB_LevelStar_" + n, kRepairStars);
        DM::SaveUserDate("DB_LevelScore_" + n, kRepairScore);
    }
}

void UserManager::SetGameAward() {
    if (DM::GetUserDataI("DB_NewUser50") == 0) DM::SaveUserDate("DB_NewUser50", 1);
}
