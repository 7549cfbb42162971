#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Component.h"

namespace eng {

// A sound made by our own synthesis code: 16-bit PCM, channels interleaved; or,
// for music, a file the backend streams (and renders, for MIDI) itself (samples stay empty).
struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    int channels = 1;
    mutable std::vector<std::int16_t> samples;
    std::string streamFile;
    float streamSeconds = 0;  // of a file not read yet (to stream, or samples to come)
    // A short sound from a file is read the first time a device plays it, so a run
    // without sound reads none: its file until then.
    mutable std::string sampleFile;
    float length() const;  // seconds
    // Reads the samples of sampleFile, if any (silence and a warning when they cannot be).
    void LoadSamples() const;
};

// 16-bit PCM RIFF/WAVE files. Load gives null and says why in `error` for anything
// else (another sample format, a cut file); Save writes through a temporary file.
// Without `samples`, the clip is the file to stream: its format and length, no samples.
std::shared_ptr<AudioClip> LoadWav(const std::string& file, std::string& error, bool samples = true);
bool SaveWav(const AudioClip& clip, const std::string& file);

// What actually makes sound (a device, or nothing). Voice ids are positive and never reused.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Starts a voice; 0 when it cannot play.
    virtual int Play(const AudioClip& clip, float volume, bool loop) = 0;
    virtual void Stop(int voice) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    virtual bool IsPlaying(int voice) const = 0;
    virtual void StopAll() = 0;
    // A clip that will be played: a backend that streams it may get it ready ahead.
    virtual void Prepare(const AudioClip&) {}
    // Once a frame, after the sources' updates: a backend finishes what it started.
    virtual void Update() {}
    // Seconds of sound the device has taken since it opened, or -1 when there is no
    // device clock (a run that wants its frames to line up with the sound waits on it).
    virtual double DeviceSeconds() const { return -1; }
};

// Plays nothing but remembers what it was asked to play. A voice counts as
// playing for the clip's length of unscaled game time (forever when looped).
class SilentAudioBackend : public AudioBackend {
public:
    int Play(const AudioClip& clip, float volume, bool loop) override;
    void Stop(int voice) override;
    void SetVolume(int voice, float volume) override;
    bool IsPlaying(int voice) const override;
    void StopAll() override;

    // Names of every clip started, oldest first.
    const std::vector<std::string>& played() const { return played_; }
    void ClearPlayed() { played_.clear(); }
    // Volume of a voice still playing, or -1.
    float VoiceVolume(int voice) const;
    int PlayingCount() const;

private:
    struct Voice {
        int id;
        float volume;
        bool loop;
        double endsAt;
    };
    int IndexOf(int voice) const;  // -1 when unknown or finished
    std::vector<Voice> voices_;
    std::vector<std::string> played_;
    int nextId_ = 1;
};

class Audio {
public:
    // Replaces the backend (null installs a silent one); voices of the old one are stopped.
    static void SetBackend(std::unique_ptr<AudioBackend> backend);
    static AudioBackend& Backend();
};

// A sound output on a node. Changes to volume and mute take effect at the end of
// the frame's updates (LateUpdate), or at once through Play. A muted source keeps
// its place (isPlaying stays true) but holds no voice; a looped clip sounds again on unmute.
class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;  // starts the clip whenever the source becomes enabled

    // Starts the clip from the beginning (restarting it when it is already playing).
    void Play();
    // Stops the clip and every one-shot.
    void Stop();
    // Plays a clip once over whatever is playing, at volume * volumeScale.
    void PlayOneShot(std::shared_ptr<AudioClip> shot, float volumeScale = 1);
    // The main clip is playing (muted or not); one-shots do not count.
    bool isPlaying() const;

    void OnEnable() override;
    void LateUpdate() override;
    // Disabling, deactivating or destroying the source stops it.
    void OnDisable() override;

private:
    void Apply();
    void StopVoices();
    struct Shot {
        int voice;
        float scale;
    };
    int voice_ = 0;
    bool playing_ = false;
    double startedAt_ = 0;  // unscaled time of Play
    float playingLength_ = 0;
    bool playingLoop_ = false;
    bool appliedMute_ = false;
    float appliedVolume_ = 1;
    std::vector<Shot> shots_;
};

}  // namespace eng
