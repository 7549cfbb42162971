#include "Lives.h"

#include <algorithm>
#include <climits>

#include "DataManager.h"
#include "UserManager.h"
#include "Util.h"

namespace {

using DM = DataManager;

// Held to what the lives can take: a damaged count or moment never makes the arithmetic overflow.
constexpr int kMostLives = 1'000'000;
int LoveCount() { return std::clamp(DM::GetUserDataI("DB_LoveCount"), -kMostLives, kMostLives); }
long long FullLoveTime() { return DM::GetUserDataT("DB_FullLoveTime"); }

}  // namespace

void Lives::FollowClock() {
    const long long now = Util::GetNowTime();
    const long long seen = DM::GetUserDataT("DB_LoveClock");
    if (seen > now) {
        const long long back = seen - now;
        if (const long long full = FullLoveTime(); full > 0) DM::SaveUserDate("DB_FullLoveTime", full - back);
        if (const long long end = DM::GetUserDataT("DB_LoveInfinite"); end > 0) DM::SaveUserDate("DB_LoveInfinite", end - back);
    }
    // Noted once a minute, not every second: a clock set back by less goes unseen, and costs nothing.
    if (seen > now || now - seen >= kClockNote) DM::SaveUserDate("DB_LoveClock", now);
}

void Lives::CutLove() {
    if (UserManager::Instance().getLoveInfinite() > 0) return;
    const int held = LoveCount();
    // Nothing to spend. A count below 0 would read as a new player's at the
    // next start and be refilled.
    if (held < 1) return;
    DM::SaveUserDate("DB_LoveCount", held - 1);
    if (held - 1 >= DataManager::Instance().iLoveMaxAll) return;

    // Each missing life stands for one refill interval before the full moment.
    const long long now = Util::GetNowTime();
    const long long full = std::max(FullLoveTime(), now);
    DM::SaveUserDate("DB_FullLoveTime", full + ResTime);
}

int Lives::EffectiveLove() const {
    return UserManager::Instance().getLoveInfinite() > 0 ? DataManager::Instance().iLoveMaxAll : LoveCount();
}

void Lives::AddLove(int iCount) {
    if (iCount < 1) return;
    FollowClock();
    const int max = DataManager::Instance().iLoveMaxAll;
    const int held = LoveCount();
    if (held < max) {
        const long long refilled = std::min(iCount, max - held);
        DM::SaveUserDate("DB_FullLoveTime", std::max(FullLoveTime() - ResTime * refilled, 0LL));
    }
    DM::SaveUserDate("DB_LoveCount", static_cast<int>(std::min<long long>(static_cast<long long>(held) + iCount, INT_MAX)));
}

int Lives::CalcLoveTime() {
    FollowClock();
    const int max = DataManager::Instance().iLoveMaxAll;
    if (LoveCount() >= max) {
        DM::SaveUserDate("DB_FullLoveTime", 0);
        return 0;
    }
    const long long now = Util::GetNowTime();
    long long full = FullLoveTime();
    if (full < now) {
        DM::SaveUserDate("DB_LoveCount", max);
        DM::SaveUserDate("DB_FullLoveTime", 0);
        return 0;
    }
    // A device clock set back can leave the full moment further ahead than
    // refilling every life takes; it is pulled in so the count never drops below 0.
    if (full - now > static_cast<long long>(max) * ResTime) {
        full = now + static_cast<long long>(max) * ResTime;
        DM::SaveUserDate("DB_FullLoveTime", full);
    }
    int left = static_cast<int>(full - now);
    int lives = max - 1;
    while (left > ResTime) {
        left -= ResTime;
        --lives;
    }
    DM::SaveUserDate("DB_LoveCount", lives);
    return left;
}
