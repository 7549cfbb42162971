#pragma once
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

// The game's bridge to the native side of the app, which calls its entry points
// with one text argument. On the desktop it stands in for that side and reports
// the system clock as the network time when it starts.
class InitAndroid : public eng::Component {
public:
    static inline eng::Ref<InitAndroid> instance;
    bool InitOver = false;

    void Awake() override { instance = this; }
    void Start() override;

    // The native side's report of the current time (Unix seconds or milliseconds).
    void InitTimeChina(const std::string& str);
};
