#pragma once
#include <array>
#include <memory>

#include "engine/Audio.h"
#include "engine/Component.h"
#include "engine/Object.h"

// The music player: one for the whole run (a later one removes itself), kept across
// scene loads. It loops one of five tracks and follows play from the map to a level,
// a combo streak and the result screens.
class MusicController : public eng::Component {
public:
    static inline eng::Ref<MusicController> instance;
    static inline bool MusicSwitch = true;  // music on

    // By index: the map, a level, a combo, a dare level, a dare-level combo. Without
    // all five every change does nothing.
    static constexpr std::array<const char*, 5> kTrackPaths{"Audio/Music/bg_map", "Audio/Music/bg_level", "Audio/Music/bg_combo",
                                                             "Audio/Music/bg_dare", "Audio/Music/bg_dare_combo"};
    std::array<std::shared_ptr<eng::AudioClip>, 5> MusicClips;
    eng::Ref<eng::AudioSource> audiosource;
    bool bPlay = false;   // the level track is playing
    bool bCombo = false;  // the combo track is playing, or the result music is on
    bool InitOver = false;

    void Awake() override;
    // Applies the stored switch, then the map music.
    void Start() override;

    void BG_menu();
    void BG_play();   // once until the next BG_menu, BG_Combo or BG_Over
    void BG_Combo();  // once until the next BG_play
    void BG_Over();   // the current track, quieter
    void StopMusic();  // the current track stops (a result screen opens)

    void MusicON();
    void MusicOFF();
    void PlayAdCloseMp3();   // an advert starts: quiet while the switch is on
    void AdReturnOpenMp3();  // back from the advert: music again while the switch is on
    void LoadingOFF();       // the loading screen shows: quiet whatever the switch

    // The track playing (its index in MusicClips), or -1.
    int Track() const;

private:
    bool HasClips() const;
    void Unmute();
    void PlayTrack(int track, float volume);
};
