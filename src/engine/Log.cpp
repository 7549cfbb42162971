/*
 * Holds one threshold and one optional sink for the whole process; a message goes to the sink when
 * one is set, otherwise to stderr with its tag.
 */
#include "Log.h"

#include <cstdio>

namespace eng {
namespace {
LogLevel g_level = LogLevel::Info;
std::function<void(LogLevel, const std::string&)> g_sink;
}  // namespace

void Log::SetLevel(LogLevel l) { g_level = l; }
LogLevel Log::Level() { return g_level; }
void Log::SetSink(std::function<void(LogLevel, const std::string&)> sink) { g_sink = std::move(sink); }

void Log::Write(LogLevel l, const std::string& msg) {
    if (g_sink) {
        g_sink(l, msg);
        return;
    }
    // Indexed by the numeric value of LogLevel, so the entries have to stay in the enum's order.
    static const char* tags[] = {"debug", "info", "warning", "error", ""};
    std::fprintf(stderr, "[%s] %s\n", tags[static_cast<int>(l)], msg.c_str());
}

}  // namespace eng
