/*
 * Loads the effect clips and plays them by key. Awake settles which instance lives and gives it an
 * output, Start fills the clip table through one coroutine per key, and requests pass through
 * playNow, which plays directly or goes through the replay gap in play. The player's choice is
 * kept in SoundSwitch and in storage, while the output's mute can differ from it during adverts
 * and loading.
 */
#include "app/SoundController.h"

#include <cmath>

#include "data/ContentError.h"
#include "data/DataManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"

namespace {

// Unscaled time keeps the replay gap running while the game's time is slowed or stopped.
long long NowMs() { return std::llround(eng::Time::unscaledTime * 1000.0); }

}  // namespace

void SoundController::Awake() {
    if (action && action.get() != this) {
        eng::Destroy(node());
        return;
    }
    action = this;
    eng::SceneManager::DontDestroyOnLoad(node());
    audiosource = node()->AddComponent<eng::AudioSource>();
}

void SoundController::Start() {
    DataManager& dm = DataManager::Instance();
    try {
        dm.LocalStaticLoadDataAudio();
    } catch (const ContentError& e) {
        // The game goes on without effects rather than stopping its start.
        eng::Log::Error("no sound effects: ", e.what());
    }
    // Keys shorter than two characters are skipped.
    for (const std::string& key : dm.dDataAudio.keys)
        if (key.size() > 1) StartCoroutine(LoadClip(key, ::Cell(dm.dDataAudio, key, "name")));
    if (DataManager::GetUserDataI("DB_SoundSwitch", 1) == 0) SoundSwitch = false;
    // Either call also writes the switch back to storage and sets the output's mute to match.
    SoundSwitch ? SoundON() : SoundOFF();
    InitOver = true;
}

// Both strings are taken by value because the routine goes on after the caller's loop has moved
// on. "boom.mp3" is loaded as "Audio/boom"; a clip that fails to load gets no entry, and PlayClip
// then stays silent for its key.
eng::Routine SoundController::LoadClip(std::string key, std::string name) {
    if (const auto at = name.find(".mp3"); at != std::string::npos) name.erase(at, 4);
    std::shared_ptr<eng::AudioClip> clip = eng::Resources::LoadClip("Audio/" + name);
    co_await eng::NextFrame();
    if (clip) dClips[key] = clip;
}

void SoundController::playNow(const std::string& key, bool NowPlay, int idPlayeTime) {
    // This path leaves dPlayeTime alone, so it neither waits for the gap nor starts a new one.
    if (NowPlay || key.find("role_girl") != std::string::npos)
        PlayClip(key);
    else
        play(key, idPlayeTime);
}

void SoundController::play(const std::string& key, int idPlayeTime) {
    const long long now = NowMs();
    // With a gap of 300 and a last play at 1000, a request at 1300 is dropped and one at 1301
    // plays. Dropped requests do not move the stored time, so steady requests still get through.
    if (auto it = dPlayeTime.find(key); it != dPlayeTime.end() && now - it->second <= idPlayeTime) return;
    dPlayeTime[key] = now;
    PlayClip(key);
}

void SoundController::PlayClip(const std::string& key) {
    auto it = dClips.find(key);
    eng::AudioSource* out = audiosource.get();
    if (it == dClips.end() || !out) return;
    out->PlayOneShot(it->second, 1);
    if (onPlayed && !out->mute) onPlayed(key);
}

void SoundController::Request(const std::string& key, bool NowPlay, int idPlayeTime) {
    if (SoundController* s = action.get()) s->playNow(key, NowPlay, idPlayeTime);
}

void SetPlayerSwitch(const char* key, bool on, eng::AudioSource* out) {
    DataManager::SaveUserDate(key, on ? 1 : 0);
    if (out) out->mute = !on;
}

void SoundController::SoundON() {
    SetPlayerSwitch("DB_SoundSwitch", true, audiosource.get());
    SoundSwitch = true;
}

void SoundController::SoundOFF() {
    SetPlayerSwitch("DB_SoundSwitch", false, audiosource.get());
    SoundSwitch = false;
}

// Only the mute changes, not SoundSwitch, so AdReturnOpenMp3 can tell whether sound should come
// back.
void SoundController::PlayAdCloseMp3() {
    if (eng::AudioSource* out = audiosource.get(); out && SoundSwitch) out->mute = true;
}

void SoundController::AdReturnOpenMp3() {
    if (eng::AudioSource* out = audiosource.get(); out && SoundSwitch) out->mute = false;
}

void SoundController::LoadingOFF() {
    if (eng::AudioSource* out = audiosource.get()) out->mute = true;
}

// Unlike the effects player, this one does not ask to be kept across scene loads.
void SoundFireController::Awake() {
    if (action && action.get() != this) {
        eng::Destroy(node());
        return;
    }
    action = this;
    audiosource = node()->AddComponent<eng::AudioSource>();
}
