/*
 * Derives the game's times and dates from one clock. NowMillis reads the installed function, or
 * the system clock when there is none, and the current-time functions build on it, so replacing
 * that function moves them together. Stamps are made by way of local calendar time, while the two
 * parsing functions turn text back into seconds or a calendar date. InitTimeChina keeps the
 * reported time as an offset from this clock, and getInterNetTime adds that offset again at each
 * call.
 */
#include "Util.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <stdexcept>

#include "DataManager.h"

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif
#if defined(__ANDROID__) || (defined(TARGET_OS_IPHONE) && TARGET_OS_IPHONE)
#define BG_PHONE 1
#endif

namespace {

// A static inside the function exists from the first call on, so the order in which source files
// initialise their globals does not matter.
std::function<double()>& Clock() {
    static std::function<double()> clock;
    return clock;
}

long long NowMillis() {
    const auto& clock = Clock();
    if (clock) return std::llround(clock() * 1000.0);
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Rounds towards minus infinity, where plain division rounds towards zero: -1500 / 1000 gives -2
// here, not -1. This keeps the millisecond rest in GetNowTime_FF between 0 and 999 even before
// 1970.
long long FloorDiv(long long a, long long b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); }

std::tm LocalTime(long long unixSeconds) {
    const std::time_t t = static_cast<std::time_t>(unixSeconds);
    // The library returns a pointer to storage it may reuse, so the value is copied out at once. A
    // time it cannot convert gives an all-zero date.
    const std::tm* local = std::localtime(&t);
    return local ? *local : std::tm{};
}

std::tm LocalNow() { return LocalTime(FloorDiv(NowMillis(), 1000)); }

std::string DayStamp(const std::tm& tm) {
    char buf[16];
    std::strftime(buf, sizeof buf, "%Y%m%d", &tm);
    return buf;
}

// The local day `offset` days from today. Noon keeps a daylight-saving
// change from moving the result into another day.
std::string LocalDay(int offset) {
    std::tm tm = LocalNow();
    tm.tm_hour = 12;
    tm.tm_min = tm.tm_sec = 0;
    // The day may leave the month's range, since mktime normalises it: day 0 of March becomes the
    // last day of February.
    tm.tm_mday += offset;
    tm.tm_isdst = -1;
    return DayStamp(LocalTime(std::mktime(&tm)));
}

bool AllDigits(const std::string& s) {
    if (s.empty()) return false;
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

int DigitsValue(const std::string& s, size_t from, size_t count) { return std::stoi(s.substr(from, count)); }

}  // namespace

void Util::SetClock(std::function<double()> unixSeconds) { Clock() = std::move(unixSeconds); }

std::string Util::GetTimeStamp() { return std::to_string(GetNowTime()); }

// Adding half a second before the floor rounds to nearest: 1000400 ms gives 1000, 1000500 ms gives
// 1001.
long long Util::GetNowTime() { return FloorDiv(NowMillis() + 500, 1000); }

int Util::GetNowTime_FF() {
    const long long ms = NowMillis();
    const std::tm tm = LocalTime(FloorDiv(ms, 1000));
    return tm.tm_min * 100000 + tm.tm_sec * 1000 + static_cast<int>(ms - FloorDiv(ms, 1000) * 1000);
}

std::string Util::GetNowTime_Day() {
    if (!bInitDevConfig1 && !sNetTime.empty()) return sNetTime;
    return LocalDay(0);
}

std::string Util::GetLast_Day() { return LocalDay(-1); }

std::string Util::GetAdd1_Day() { return LocalDay(1); }

long long Util::StringToIntTime(const std::string& stime) {
    if (stime.size() != 8 || !AllDigits(stime)) throw std::invalid_argument("not a day stamp: \"" + stime + "\"");
    std::tm tm{};
    tm.tm_year = DigitsValue(stime, 0, 4) - 1900;
    tm.tm_mon = DigitsValue(stime, 4, 2) - 1;
    tm.tm_mday = DigitsValue(stime, 6, 2);
    tm.tm_isdst = -1;
    // Without this check mktime would quietly roll month 13 over into January of the next year.
    if (tm.tm_mon < 0 || tm.tm_mon > 11 || tm.tm_mday < 1 || tm.tm_mday > 31)
        throw std::invalid_argument("not a day stamp: \"" + stime + "\"");
    return static_cast<long long>(std::mktime(&tm));
}

// Measured to the real local midnight, so a day with a daylight-saving change counts its 23 or 25
// hours.
int Util::getAdd1Time() { return static_cast<int>(StringToIntTime(GetAdd1_Day()) - GetNowTime()); }

std::tm Util::StampToDateTime(const std::string& timeStamp) {
    long long seconds = 0;
    const char* end = timeStamp.data() + timeStamp.size();
    const auto [at, ec] = std::from_chars(timeStamp.data(), end, seconds);
    // from_chars stops at the first character that does not fit, so the end check is what refuses
    // text such as "12ab".
    if (timeStamp.empty() || ec != std::errc() || at != end)
        throw std::invalid_argument("not a time stamp: \"" + timeStamp + "\"");
    return LocalTime(seconds);
}

bool Util::CheckOnline() {
    if (DataManager::Instance().bisTestPack || bInitDevConfig1) return true;
#ifdef BG_PHONE
    return resultTime != 0 && sNetTime == LocalDay(0);
#else
    return true;
#endif
}

void Util::InitTimeChina(const std::string& str) {
    // Milliseconds carry three more digits; the first ten are the seconds either way.
    const std::string seconds = str.size() > 9 ? str.substr(0, 10) : std::string();
    // Text under ten characters became an empty string above, which AllDigits refuses, so it takes
    // the fallback branch with offset 0.
    if (AllDigits(seconds)) {
        resultTime = 1;
        netOffset = std::stoll(seconds) - GetNowTime();
    } else {
        resultTime = 0;
        netOffset = 0;
    }
    netTime = DayStamp(LocalTime(GetNowTime() + netOffset));
}

std::string Util::getInterNetTime() {
    if (netTime != "0") netTime = DayStamp(LocalTime(GetNowTime() + netOffset));
    return netTime;
}
