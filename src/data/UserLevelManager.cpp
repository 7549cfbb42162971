#include "UserLevelManager.h"

#include <algorithm>
#include <string>

#include "DataManager.h"
#include "TestScript.h"
#include "Util.h"

namespace {

using DM = DataManager;

constexpr int kDefaultScore = 100;
constexpr int kDaySeconds = 86400;

int StoredScore() { return TestScript::Instance().GetInt(DM::SDBNO + "UserLevelScore", kDefaultScore); }

}  // namespace

std::string UserLevelManager::LoseKey() const {
    return "UserLevelGamelose" + std::to_string(hooks.PlayedLevel ? hooks.PlayedLevel() : 1);
}

int UserLevelManager::GetUserLevelScore() {
    UserLevelScore = StoredScore();
    return UserLevelScore;
}

void UserLevelManager::SetUserLevelScore(int score) {
    UserLevelScore = std::max(StoredScore() + score, 0);
    DM::SaveUserDate("UserLevelScore", UserLevelScore);
}

void UserLevelManager::GameWin() {
    DM::SaveUserDate(LoseKey(), 0);
    SetUserLevelScore(-RequireInt(DataManager::Instance().dDataUserLevel, "1", "SL"));
}

void UserLevelManager::Gamelose() {
    const std::string key = LoseKey();
    const int losses = DM::GetUserDataI(key) + 1;
    DM::SaveUserDate(key, losses);

    const ConfigTable& table = DataManager::Instance().dDataUserLevel;
    const int S = RequireInt(table, "1", "S");
    if (losses < S) return;
    const float Z = RequireFloat(table, "1", "Z");
    const int SL = RequireInt(table, "1", "SL");
    SetUserLevelScore(static_cast<int>(Z * static_cast<float>(losses - S) * static_cast<float>(SL)));
}

void UserLevelManager::UseAdded() { DM::SaveUserDate("UseAdded", GetAdded() + 1); }

int UserLevelManager::GetAdded() const { return DM::GetUserDataI("UseAdded"); }

void UserLevelManager::LoginGame() {
    const int now = Util::GetNowTime();
    const int last = TestScript::Instance().GetInt(DM::SDBNO + "LoginGameTime", now);
    day = (now - last) / kDaySeconds;
    DM::SaveUserDate("LoginGameTime", now);
}
