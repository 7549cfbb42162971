#pragma once
#include <functional>
#include <string>

#include "engine/Component.h"
#include "engine/Object.h"

// The game's bridge to the native side of the app, which calls its entry points
// with one text argument. On the desktop it stands in for that side: it reports
// the system clock as the network time when it starts, and the house adverts'
// video results.
class InitAndroid : public eng::Component {
public:
    static inline eng::Ref<InitAndroid> instance;
    bool InitOver = false;

    void Awake() override { instance = this; }
    void Start() override;

    // The native side's report of the current time (Unix seconds or milliseconds).
    void InitTimeChina(const std::string& str);

    // ---- Rewarded videos ------------------------------------------------------
    // A video for the context the caller set (DataManager's bAdRewardPlay,
    // bAdRewardLose or bAdRewardHome); with none ready, the operator's display.
    static void PlayVideoAd();
    static void PlayVideoAdOK();
    // The video was watched to the end: the prize. PLAY_FINISH3 also counts it.
    static void PLAY_FINISH(const std::string& sNull);
    static void PLAY_FINISH3(const std::string& sNull);
    // A video is ready / none is.
    static void CheckPlayVideoTrueVIDEO();
    static void CheckPlayVideoTrue();

    // The prize of a finished video; filled by the advert manager.
    struct Hooks {
        std::function<void(bool success)> AdReward;
    };
    static inline Hooks hooks;

private:
    static void Finished(bool counted);
};
