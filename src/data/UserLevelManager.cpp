/*
 * Keeps a score that falls with each win and rises with repeated losses on one level, using the
 * factors in row "1" of the dDataUserLevel table. GameWin and Gamelose share a per-level loss
 * count and both change the score through SetUserLevelScore, which works from the stored value,
 * not the member.
 */
#include "UserLevelManager.h"

#include <algorithm>
#include <climits>
#include <string>

#include "DataManager.h"
#include "TestScript.h"
#include "Util.h"

namespace {

using DM = DataManager;

constexpr int kDefaultScore = 100;
constexpr int kDaySeconds = 86400;

// Widened so that adding a change near the int limits cannot overflow before the clamp.
long long StoredScore() { return TestScript::Instance().GetInt(DM::SDBNO + "UserLevelScore", kDefaultScore); }

}  // namespace

std::string UserLevelManager::LoseKey() const {
    return "UserLevelGamelose" + std::to_string(hooks.PlayedLevel ? hooks.PlayedLevel() : 1);
}

int UserLevelManager::GetUserLevelScore() {
    UserLevelScore = static_cast<int>(StoredScore());
    return UserLevelScore;
}

void UserLevelManager::SetUserLevelScore(int score) {
    UserLevelScore = static_cast<int>(std::clamp<long long>(StoredScore() + score, 0, INT_MAX));
    DM::SaveUserDate("UserLevelScore", UserLevelScore);
}

void UserLevelManager::GameWin() {
    DM::SaveUserDate(LoseKey(), 0);
    SetUserLevelScore(-RequireInt(DataManager::Instance().dDataUserLevel, "1", "SL"));
}

void UserLevelManager::Gamelose() {
    const std::string key = LoseKey();
    const int losses = DM::AddUserDataI(key, 1);

    const ConfigTable& table = DataManager::Instance().dDataUserLevel;
    const int S = RequireInt(table, "1", "S");
    // With S 3, Z 0.5 and SL 10, the third loss adds 0 and the fifth adds 0.5 x 2 x 10 = 10.
    if (losses < S) return;
    const float Z = RequireFloat(table, "1", "Z");
    const int SL = RequireInt(table, "1", "SL");
    // The product of table values and a saved count may leave the int range.
    const double change = static_cast<double>(Z) * (static_cast<double>(losses) - S) * SL;
    SetUserLevelScore(static_cast<int>(std::clamp(change, double(INT_MIN), double(INT_MAX))));
}

void UserLevelManager::UseAdded() { DM::AddUserDataI("UseAdded", 1); }

int UserLevelManager::GetAdded() const { return DM::GetUserDataI("UseAdded"); }

void UserLevelManager::LoginGame() {
    const long long now = Util::GetNowTime();
    const long long last = DM::GetUserDataT("LoginGameTime");
    // Full 24-hour spans, not calendar dates: 180000 seconds give 2. A first start, with nothing
    // stored, gives 0.
    day = last == 0 ? 0 : static_cast<int>((now - last) / kDaySeconds);
    DM::SaveUserDate("LoginGameTime", now);
}
