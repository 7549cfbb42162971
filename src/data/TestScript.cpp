/*
 * Forwards typed reads and writes straight to PlayerPrefs and keeps no state. Keys pass unchanged,
 * without the prefix that DataManager's wrappers put before theirs, so the same key names a
 * different entry here than it does there.
 */
#include "TestScript.h"

#include "engine/PlayerPrefs.h"

using eng::PlayerPrefs;

int TestScript::GetInt(const std::string& key, int defaultValue) const { return PlayerPrefs::GetInt(key, defaultValue); }
float TestScript::GetFloat(const std::string& key, float defaultValue) const {
    return PlayerPrefs::GetFloat(key, defaultValue);
}
std::string TestScript::GetString(const std::string& key, const std::string& defaultValue) const {
    return PlayerPrefs::GetString(key, defaultValue);
}
void TestScript::SetInt(const std::string& key, int value) { PlayerPrefs::SetInt(key, value); }
void TestScript::SetFloat(const std::string& key, float value) { PlayerPrefs::SetFloat(key, value); }
void TestScript::SetString(const std::string& key, const std::string& value) { PlayerPrefs::SetString(key, value); }
