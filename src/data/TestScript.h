#pragma once
#include <string>

#include "engine/Singleton.h"

// Direct access to the preference store: the key is used exactly as given,
// so callers put DataManager::SDBNO in front themselves.
class TestScript : public eng::Singleton<TestScript> {
    friend class eng::Singleton<TestScript>;

public:
    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);

private:
    TestScript() = default;
};
