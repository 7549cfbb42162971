#pragma once
#include <functional>
#include <optional>
#include <string>

namespace eng {

// The preference store: typed values by key, kept in memory and written to
// one JSON file ({"int": {...}, "float": {...}, "string": {...}}) at the end
// of every frame that changed a value, and at exit. Writes go to a temporary
// file that is flushed and renamed over the old one. A file that cannot be
// read is moved aside (never overwritten) and reported. One process writes a
// folder: Open takes the folder's lock, and a second process reads the file
// but saves nothing.
class PlayerPrefs {
public:
    // Binds the store to a file and loads it (pending changes of the previous
    // file are saved first). Returns the warning to show the player when the
    // file was damaged and moved aside to "<file>.corrupt-<date>-<time>", or
    // could not be read at all (it is then left alone and never written over
    // this session), or when another process holds the folder (nothing is
    // saved this session either), else nothing. Stale temporary files are removed.
    static std::optional<std::string> Open(const std::string& filePath);
    // In-memory only (tests, benchmarks; also the state before any Open): nothing is read or written.
    static void OpenInMemory();
    static const std::string& FilePath();

    // Integers are kept in 64 bits; GetInt gives a stored value beyond 32 bits
    // as the nearest 32-bit one.
    static int GetInt(const std::string& key, int def = 0);
    static long long GetLong(const std::string& key, long long def = 0);
    static float GetFloat(const std::string& key, float def = 0);
    static std::string GetString(const std::string& key, const std::string& def = "");
    // Setting a key replaces a value of another type under the same key.
    static void SetInt(const std::string& key, int v);
    static void SetLong(const std::string& key, long long v);
    static void SetFloat(const std::string& key, float v);
    static void SetString(const std::string& key, const std::string& v);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    static bool Dirty();
    // Writes now when anything changed; returns false (and logs) when the write failed.
    static bool Save();
    // Called with the reason when a save fails after the last one worked (or
    // at the first failure), so the player hears of it once. After a failure
    // the end-of-frame save waits for the next change before it tries again.
    static void OnSaveFailed(std::function<void(const std::string&)> tell);
};

}  // namespace eng
