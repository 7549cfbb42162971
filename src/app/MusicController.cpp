/*
 * Keeps one audio source alive across scenes and switches its looping track as play changes. The
 * `BG_` methods are the entry points: each checks HasClips, lifts the mute if music is on, and
 * sets `bPlay` and `bCombo`, which keep a running track from being restarted. Awake must create
 * the source before Start applies the stored switch.
 */
#include "app/MusicController.h"

#include "app/SoundController.h"
#include "data/DataManager.h"
#include "engine/Engine.h"
#include "level/flow/LevelManager.h"

namespace {

// Level 10005 passes for both callers and gets tracks 3 and 4, while level 7 gets 1 and 2.
bool DareLevel(int from) {
    const int level = LevelManager::Instance().iNowSelectLevelIndex;
    return level >= from && level <= 19999;
}

}  // namespace

void MusicController::Awake() {
    if (instance && instance.get() != this) {
        // A duplicate leaves before it adds a source, so the first player stays the only one.
        eng::Destroy(node());
        return;
    }
    instance = this;
    eng::SceneManager::DontDestroyOnLoad(node());
    audiosource = node()->AddComponent<eng::AudioSource>();
}

void MusicController::Start() {
    instance = this;
    for (const auto& clip : MusicClips)
        if (clip) eng::Audio::Backend().Prepare(*clip);
    // A missing entry reads as 1, so music starts on. The switch is settled before BG_menu, whose
    // Unmute depends on it.
    if (DataManager::GetUserDataI("DB_MusicSwitch", 1) == 0) MusicSwitch = false;
    MusicSwitch ? MusicON() : MusicOFF();
    BG_menu();
    InitOver = true;
}

bool MusicController::HasClips() const {
    for (const auto& c : MusicClips)
        if (!c) return false;
    return audiosource.get() != nullptr;
}

void MusicController::Unmute() {
    if (MusicSwitch) audiosource->mute = false;
}

// Uses the source unchecked, so callers must have passed HasClips first.
void MusicController::PlayTrack(int track, float volume) {
    eng::AudioSource& out = *audiosource;
    out.clip = MusicClips[static_cast<std::size_t>(track)];
    out.loop = true;
    out.volume = volume;
    out.Play();
}

void MusicController::BG_menu() {
    if (!HasClips()) return;
    Unmute();
    bPlay = false;
    PlayTrack(0, 0.3f);
}

void MusicController::BG_play() {
    if (!HasClips() || bPlay) return;
    Unmute();
    bPlay = true;
    bCombo = false;
    PlayTrack(DareLevel(10000) ? 3 : 1, 0.19f);
}

void MusicController::BG_Combo() {
    if (!HasClips() || bCombo) return;
    Unmute();
    bCombo = true;
    bPlay = false;
    PlayTrack(DareLevel(10001) ? 4 : 2, 0.2f);
}

void MusicController::BG_Over() {
    if (!HasClips()) return;
    Unmute();
    // No combo track starts here; the flag holds BG_Combo off until BG_play clears it.
    bCombo = true;
    bPlay = false;
    audiosource->volume = 0.15f;
}

void MusicController::StopMusic() {
    if (eng::AudioSource* out = audiosource.get()) out->Stop();
}

void MusicController::MusicON() {
    SetPlayerSwitch("DB_MusicSwitch", true, audiosource.get());
    MusicSwitch = true;
}

void MusicController::MusicOFF() {
    SetPlayerSwitch("DB_MusicSwitch", false, audiosource.get());
    MusicSwitch = false;
}

void MusicController::PlayAdCloseMp3() {
    if (eng::AudioSource* out = audiosource.get(); out && MusicSwitch) out->mute = true;
}

void MusicController::AdReturnOpenMp3() {
    if (eng::AudioSource* out = audiosource.get(); out && MusicSwitch) out->mute = false;
}

// The switch is untouched, so a later track change can lift this mute through Unmute.
void MusicController::LoadingOFF() {
    if (eng::AudioSource* out = audiosource.get()) out->mute = true;
}

// Finds the track by comparing clip pointers, and a stopped source gives -1 even if it still holds
// a clip.
int MusicController::Track() const {
    const eng::AudioSource* out = audiosource.get();
    if (!out || !out->isPlaying()) return -1;
    for (std::size_t i = 0; i < MusicClips.size(); ++i)
        if (MusicClips[i] && out->clip == MusicClips[i]) return static_cast<int>(i);
    return -1;
}
