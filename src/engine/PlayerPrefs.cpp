#include "PlayerPrefs.h"

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>

#if defined(_WIN32)
#include <io.h>
#else
#include <unistd.h>
#endif

#include "EngineHooks.h"
#include "Log.h"

namespace eng {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

struct Store {
    std::map<std::string, int> ints;
    std::map<std::string, float> floats;
    std::map<std::string, std::string> strings;
    std::string path;  // empty: in memory only
    bool dirty = false;
    // The file exists but could not be read: writing would destroy what the player has.
    bool blocked = false;
    std::string lastError;  // last write failure logged, so a failing disk does not flood the log
};

Store& S() {
    static Store s;
    return s;
}

// JSON has no NaN or infinity; they are kept as these strings.
constexpr const char* kNaN = "nan";
constexpr const char* kInf = "inf";
constexpr const char* kNegInf = "-inf";

// The shortest decimal that reads back as the same float, as a double, so the
// file says 0.1 and not 0.10000000149011612.
json FloatToJson(float v) {
    if (std::isnan(v)) return kNaN;
    if (std::isinf(v)) return v > 0 ? kInf : kNegInf;
    char buf[64];
    auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
    double d = 0;
    std::from_chars(buf, end, d);
    return d;
}

std::optional<float> FloatFromJson(const json& j) {
    if (j.is_number()) {
        double d = j.get<double>();
        // Halfway between the largest float and 2^128 rounds to infinity, which is written as a word.
        if (std::fabs(d) >= 0x1.ffffffp127) return std::nullopt;
        return static_cast<float>(d);
    }
    if (!j.is_string()) return std::nullopt;
    const auto& s = j.get_ref<const std::string&>();
    if (s == kNaN) return std::numeric_limits<float>::quiet_NaN();
    if (s == kInf) return std::numeric_limits<float>::infinity();
    if (s == kNegInf) return -std::numeric_limits<float>::infinity();
    return std::nullopt;
}

// Fills the store from the file's text; false when the text is not a valid preferences object.
bool Parse(const std::string& text, Store& s) {
    json j = json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return false;
    for (const char* section : {"int", "float", "string"})
        if (j.contains(section) && !j[section].is_object()) return false;
    if (j.contains("int"))
        for (auto& [k, v] : j["int"].items()) {
            if (!v.is_number_integer()) return false;
            constexpr int lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
            bool fits = v.is_number_unsigned() ? v.get<std::uint64_t>() <= static_cast<std::uint64_t>(hi)
                                               : v.get<std::int64_t>() >= lo && v.get<std::int64_t>() <= hi;
            if (!fits) return false;
            s.ints[k] = v.get<int>();
        }
    if (j.contains("float"))
        for (auto& [k, v] : j["float"].items()) {
            auto f = FloatFromJson(v);
            if (!f) return false;
            s.floats[k] = *f;
        }
    if (j.contains("string"))
        for (auto& [k, v] : j["string"].items()) {
            if (!v.is_string()) return false;
            s.strings[k] = v.get<std::string>();
        }
    // A key holds one type; a hand-edited file listing it twice keeps the last section's value.
    for (auto& [k, v] : s.strings) {
        s.ints.erase(k);
        s.floats.erase(k);
    }
    for (auto& [k, v] : s.floats) s.ints.erase(k);
    return true;
}

// Whole file, or the reason it could not be read.
std::optional<std::string> ReadFile(const std::string& path, std::string& error) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        error = std::strerror(errno);
        return std::nullopt;
    }
    std::string text;
    char buf[4096];
    std::size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
    if (std::ferror(f)) {
        error = std::strerror(errno);
        std::fclose(f);
        return std::nullopt;
    }
    std::fclose(f);
    return text;
}

std::string TimeStamp() {
    std::time_t now = std::time(nullptr);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", std::localtime(&now));
    return buf;
}

// "<file>.corrupt-<stamp>", with a counter when that name is taken.
std::string AsideName(const std::string& path) {
    std::string base = path + ".corrupt-" + TimeStamp();
    std::string name = base;
    std::error_code ec;
    for (int i = 2; fs::exists(name, ec); ++i) name = base + "-" + std::to_string(i);
    return name;
}

bool WriteDurably(const std::string& path, const std::string& text, std::string& error) {
    std::error_code ec;
    fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    std::string tmp = path + ".tmp";
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) {
        error = "cannot create " + tmp + ": " + std::strerror(errno);
        return false;
    }
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size() && std::fflush(f) == 0;
#if defined(_WIN32)
    ok = ok && _commit(_fileno(f)) == 0;
#else
    ok = ok && fsync(fileno(f)) == 0;
#endif
    if (!ok) error = "cannot write " + tmp + ": " + std::strerror(errno);
    if (std::fclose(f) != 0 && ok) {
        ok = false;
        error = "cannot write " + tmp + ": " + std::strerror(errno);
    }
    if (ok) {
        fs::rename(tmp, path, ec);
        if (ec) {
            ok = false;
            error = "cannot replace " + path + ": " + ec.message();
        }
    }
    if (!ok) fs::remove(tmp, ec);
    return ok;
}

void MarkDirty() { S().dirty = true; }

}  // namespace

std::optional<std::string> PlayerPrefs::Open(const std::string& filePath) {
    Store& s = S();
    if (s.dirty) Save();
    s = Store{};
    s.path = filePath;

    std::error_code ec;
    // A crash between writing the temporary file and renaming it leaves the old file intact.
    fs::remove(filePath + ".tmp", ec);
    // Refuses to write over a file we could not look at, so nothing the player has is lost.
    auto keepAsItIs = [&](const std::string& why) {
        s.blocked = true;
        std::string msg = "The saved data in " + filePath + " " + why +
                          ". The file was left as it is and nothing will be saved over it this session.";
        Log::Warn(msg);
        return msg;
    };
    bool present = fs::exists(filePath, ec);
    if (ec) return keepAsItIs("could not be read (" + ec.message() + ")");
    if (!present) return std::nullopt;

    std::string error;
    auto text = ReadFile(filePath, error);
    if (!text) return keepAsItIs("could not be read (" + error + ")");
    if (Parse(*text, s)) return std::nullopt;

    s.ints.clear();
    s.floats.clear();
    s.strings.clear();
    std::string aside = AsideName(filePath);
    fs::rename(filePath, aside, ec);
    if (ec) return keepAsItIs("was damaged and could not be moved aside (" + ec.message() + ")");
    std::string msg = "The saved data in " + filePath + " was damaged and could not be read. The file was moved to " +
                      aside + " and the game starts afresh.";
    Log::Warn(msg);
    return msg;
}

void PlayerPrefs::OpenInMemory() {
    Store& s = S();
    if (s.dirty) Save();
    s = Store{};
}

const std::string& PlayerPrefs::FilePath() { return S().path; }

int PlayerPrefs::GetInt(const std::string& key, int def) {
    auto it = S().ints.find(key);
    return it != S().ints.end() ? it->second : def;
}

float PlayerPrefs::GetFloat(const std::string& key, float def) {
    auto it = S().floats.find(key);
    return it != S().floats.end() ? it->second : def;
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& def) {
    auto it = S().strings.find(key);
    return it != S().strings.end() ? it->second : def;
}

namespace {
// Stores v under key in `mine` and drops the key from the other two maps; marks
// the store dirty only when something changed, so re-setting a value costs no write.
template <class M, class V, class A, class B>
void Put(M& mine, A& other1, B& other2, const std::string& key, const V& v) {
    bool changed = other1.erase(key) + other2.erase(key) > 0;
    auto [it, inserted] = mine.try_emplace(key, v);
    if (inserted) {
        changed = true;
    } else if (!(it->second == v)) {
        it->second = v;
        changed = true;
    }
    if (changed) MarkDirty();
}
}  // namespace

void PlayerPrefs::SetInt(const std::string& key, int v) { Put(S().ints, S().floats, S().strings, key, v); }
void PlayerPrefs::SetFloat(const std::string& key, float v) { Put(S().floats, S().ints, S().strings, key, v); }
void PlayerPrefs::SetString(const std::string& key, const std::string& v) { Put(S().strings, S().ints, S().floats, key, v); }

bool PlayerPrefs::HasKey(const std::string& key) {
    return S().ints.count(key) || S().floats.count(key) || S().strings.count(key);
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    if (S().ints.erase(key) + S().floats.erase(key) + S().strings.erase(key) > 0) MarkDirty();
}

void PlayerPrefs::DeleteAll() {
    Store& s = S();
    if (s.ints.empty() && s.floats.empty() && s.strings.empty()) return;
    s.ints.clear();
    s.floats.clear();
    s.strings.clear();
    MarkDirty();
}

bool PlayerPrefs::Dirty() { return S().dirty; }

bool PlayerPrefs::Save() {
    Store& s = S();
    if (!s.dirty) return true;
    if (s.path.empty()) {
        s.dirty = false;
        return true;
    }
    if (s.blocked) {
        Log::Error("preferences not saved: ", s.path, " could not be read at start and is kept as it was");
        return false;
    }
    json j = {{"int", json::object()}, {"float", json::object()}, {"string", json::object()}};
    for (auto& [k, v] : s.ints) j["int"][k] = v;
    for (auto& [k, v] : s.floats) j["float"][k] = FloatToJson(v);
    for (auto& [k, v] : s.strings) j["string"][k] = v;
    // Bytes that are not UTF-8 become U+FFFD instead of throwing.
    std::string text = j.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
    std::string error;
    if (!WriteDurably(s.path, text, error)) {
        if (error != s.lastError) Log::Error("preferences not saved: ", error);
        s.lastError = error;
        return false;
    }
    s.lastError.clear();
    s.dirty = false;
    return true;
}

namespace detail {
void SavePrefsIfDirty() {
    // A blocked store would only repeat its refusal every frame.
    if (PlayerPrefs::Dirty() && !S().blocked) PlayerPrefs::Save();
}
}  // namespace detail

}  // namespace eng
