#include "PlayerPrefs.h"

#include <algorithm>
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

#include "DurableFiles.h"
#include "EngineHooks.h"
#include "Log.h"

namespace eng {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

struct Store {
    std::map<std::string, long long> ints;
    std::map<std::string, float> floats;
    std::map<std::string, std::string> strings;
    std::string path;  // empty: in memory only
    bool dirty = false;
    // The file exists but could not be read: writing would destroy what the player has.
    bool blocked = false;
    std::string lastError;  // last write failure logged, so a failing disk does not flood the log
    bool failed = false;    // the last write failed: the next try waits for a change
};

std::function<void(const std::string&)>& SaveFailedHook() {
    static std::function<void(const std::string&)> hook;
    return hook;
}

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
            constexpr auto hi = static_cast<std::uint64_t>(std::numeric_limits<long long>::max());
            if (v.is_number_unsigned() && v.get<std::uint64_t>() > hi) return false;
            s.ints[k] = v.get<long long>();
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

// Each process writes its own temporary file, so two writers never mix their bytes.
std::string TempName(const std::string& path) { return path + ".tmp-" + DurableFiles::Get().ProcessTag(); }

// Temporary files that a killed run left behind ("<file>.tmp" and "<file>.tmp-<tag>").
void RemoveStaleTemps(const std::string& path) {
    std::error_code ec;
    const fs::path file(path);
    const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
    const std::string prefix = file.filename().string() + ".tmp";
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.starts_with(prefix) && (name.size() == prefix.size() || name[prefix.size()] == '-'))
            fs::remove(it->path(), ec);
    }
}

bool WriteDurably(const std::string& path, const std::string& text, std::string& error) {
    std::error_code ec;
    fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    std::string tmp = TempName(path);
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) {
        error = "cannot create " + tmp + ": " + std::strerror(errno);
        return false;
    }
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size() && DurableFiles::Get().SyncFile(f);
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
        } else if (!DurableFiles::Get().SyncDirectory(parent.string())) {
            // The new file is in place; only its survival of a power cut is in doubt.
            Log::Warn("could not sync the folder of ", path);
        }
    }
    if (!ok) fs::remove(tmp, ec);
    return ok;
}

void MarkDirty() {
    S().dirty = true;
    S().failed = false;
}

}  // namespace

std::optional<std::string> PlayerPrefs::Open(const std::string& filePath) {
    Store& s = S();
    if (s.dirty) Save();
    s = Store{};
    s.path = filePath;

    std::error_code ec;
    const fs::path folder = fs::path(filePath).parent_path();
    if (!folder.empty()) fs::create_directories(folder, ec);  // the lock lives in the folder
    if (auto busy = DurableFiles::Get().LockFolder(folder.string())) {
        // Another copy owns the folder: its writes would race ours. Read, never write.
        s.blocked = true;
        std::string msg = "The saved data in " + filePath + " cannot be saved this session: " + *busy +
                          ". Progress shown is as it was at start; close the other copy to keep playing with saves.";
        Log::Warn(msg);
        std::string error;
        if (auto text = ReadFile(filePath, error); text && !Parse(*text, s)) s.ints.clear(), s.floats.clear(), s.strings.clear();
        return msg;
    }
    // A crash between writing a temporary file and renaming it leaves the old file intact.
    RemoveStaleTemps(filePath);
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
    if (it == S().ints.end()) return def;
    return static_cast<int>(std::clamp<long long>(it->second, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

long long PlayerPrefs::GetLong(const std::string& key, long long def) {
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

void PlayerPrefs::SetInt(const std::string& key, int v) { Put(S().ints, S().floats, S().strings, key, static_cast<long long>(v)); }
void PlayerPrefs::SetLong(const std::string& key, long long v) { Put(S().ints, S().floats, S().strings, key, v); }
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
        Log::Error("preferences not saved: ", s.path, " is kept as it was at start");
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
        const bool firstFailure = s.lastError.empty();
        s.lastError = error;
        s.failed = true;
        if (firstFailure && SaveFailedHook()) SaveFailedHook()(error);
        return false;
    }
    s.lastError.clear();
    s.dirty = false;
    s.failed = false;
    return true;
}

void PlayerPrefs::OnSaveFailed(std::function<void(const std::string&)> tell) { SaveFailedHook() = std::move(tell); }

namespace detail {
void SavePrefsIfDirty() {
    // A blocked store would only repeat its refusal every frame, and a failing
    // disk its failure: the next try waits for the next change.
    if (PlayerPrefs::Dirty() && !S().blocked && !S().failed) PlayerPrefs::Save();
}
}  // namespace detail

}  // namespace eng
