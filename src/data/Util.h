#pragma once
#include <ctime>
#include <functional>
#include <string>

// The game's clock: Unix seconds, local day stamps "yyyyMMdd" and the network
// date. Every time read of the progress, lives and task code goes through the
// clock source here, so a test can move time by setting its own.
class Util {
public:
    // The clock source returns Unix seconds (UTC), fractions allowed. An empty
    // function restores the system clock.
    static void SetClock(std::function<double()> unixSeconds);

    // Unix seconds rounded to the nearest second, as decimal text.
    static std::string GetTimeStamp();
    // The same as a 64-bit integer.
    static long long GetNowTime();
    // Local minutes, seconds and milliseconds read as one number "mmssfff"
    // (1234567 at 12:34.567); only good for intervals within one hour.
    static int GetNowTime_FF();
    // Today's local date "yyyyMMdd", or sNetTime when that is set.
    static std::string GetNowTime_Day();
    static std::string GetLast_Day();  // yesterday, local
    static std::string GetAdd1_Day();  // tomorrow, local
    // Unix seconds of local midnight of the day "yyyyMMdd";
    // std::invalid_argument when the text is not such a day.
    static long long StringToIntTime(const std::string& stime);
    // Seconds left until the next local midnight.
    static int getAdd1Time();
    // Local date-time of the Unix seconds in the text;
    // std::invalid_argument when the text is not a whole number.
    static std::tm StampToDateTime(const std::string& timeStamp);

    // The day stamp of the network date the daily counters are kept under:
    // "0" until the time is reported, then the reported time moved on with the
    // clock, so a day that turns while the game runs is seen at the next ask.
    static std::string getInterNetTime();
    // Whether the date can be trusted for the once-a-day features.
    static bool CheckOnline();

    // The platform layer reports the current time once per start, as Unix
    // seconds or milliseconds in text. Ten digits or more give the network
    // date; anything shorter falls back to the device date.
    static void InitTimeChina(const std::string& str);

    // ---- Network date state -------------------------------------------------
    static inline std::string netTime = "0";  // "yyyyMMdd"; "0" until reported
    static inline long resultTime = 0;        // 1 once a usable time was reported
    static inline long long netOffset = 0;    // reported time less the clock at the report
    static inline std::string sNetTime;       // a trusted day stamp; nothing fills it yet

    // Development switch: the clock counts as online everywhere.
    static inline bool bInitDevConfig1 = false;
};
