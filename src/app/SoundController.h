#pragma once
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

// The effects player: one for the whole run (a later one removes itself), kept
// across scene loads. Every effect of the game is asked for here by its key, and
// all of them sound through one output, mixed, each key with its own replay gap.
class SoundController : public eng::Component {
public:
    static inline eng::Ref<SoundController> action;
    static inline bool SoundSwitch = true;  // effects on
    // Told of every clip that starts, with its key (runs that check what was heard).
    static inline std::function<void(const std::string& key)> onPlayed;

    std::unordered_map<std::string, std::shared_ptr<eng::AudioClip>> dClips;
    std::unordered_map<std::string, long long> dPlayeTime;  // ms of unscaled time a key last played
    eng::Ref<eng::AudioSource> audiosource;
    bool InitOver = false;

    void Awake() override;
    // Loads the "Audio" table, a clip per key (each arrives a frame later) and the stored switch.
    void Start() override;

    // NowPlay, or a key naming the heroine ("role_girl"), plays at once; anything else
    // only when more than idPlayeTime ms have passed since the key last played.
    void playNow(const std::string& key, bool NowPlay = false, int idPlayeTime = 300);
    void play(const std::string& key, int idPlayeTime = 300);
    // playNow on the live player, when there is one: the form the game's hooks take.
    static void Request(const std::string& key, bool NowPlay, int idPlayeTime);

    void SoundON();
    void SoundOFF();
    void PlayAdCloseMp3();   // an advert starts: quiet while the switch is on
    void AdReturnOpenMp3();  // back from the advert: sound again while the switch is on
    void LoadingOFF();       // the loading screen shows: quiet whatever the switch

private:
    eng::Routine LoadClip(std::string key, std::string name);
    void PlayClip(const std::string& key);
};

// A player's on/off switch, stored at once under `key` (1 on, 0 off) and applied to its output.
void SetPlayerSwitch(const char* key, bool on, eng::AudioSource* out);

// The charged-barrel fire loop: it holds its clip and output, but the game keeps it quiet.
class SoundFireController : public eng::Component {
public:
    static inline eng::Ref<SoundFireController> action;
    std::shared_ptr<eng::AudioClip> clip;
    eng::Ref<eng::AudioSource> audiosource;

    void Awake() override;
    void play() {}
    void stop() {}
};
