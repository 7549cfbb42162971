/*
 * Joins variadic arguments into one string and hands it to a writer. The level helpers all go
 * through Fmt, which compares against the threshold before any text is built.
 */
#pragma once
#include <functional>
#include <sstream>
#include <string>

namespace eng {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };

// A small logger: lines go to stderr (or a sink set by tests) with a level tag.
class Log {
public:
    static void SetLevel(LogLevel l);
    static LogLevel Level();
    static void SetSink(std::function<void(LogLevel, const std::string&)> sink);
    // Does no level check of its own: a direct call is written whatever the threshold.
    static void Write(LogLevel l, const std::string& msg);

    template <class... A>
    static void Debug(const A&... a) { Fmt(LogLevel::Debug, a...); }
    template <class... A>
    static void Info(const A&... a) { Fmt(LogLevel::Info, a...); }
    template <class... A>
    static void Warn(const A&... a) { Fmt(LogLevel::Warning, a...); }
    template <class... A>
    static void Error(const A&... a) { Fmt(LogLevel::Error, a...); }

private:
    template <class... A>
    static void Fmt(LogLevel l, const A&... a) {
        // With the level at Warning, an Info call (1 < 2) ends here, before the cost of a stream.
        if (l < Level()) return;
        std::ostringstream os;
        (os << ... << a);
        Write(l, os.str());
    }
};

}  // namespace eng
