#pragma once
#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Audio.h"

namespace plat {

// eng::AudioClip PCM through SDL_mixer channels, mixed together; a streamed clip
// (a MIDI file) through SDL_mixer's one music stream and a General MIDI sound
// font. It owns the open mixer: made by Open once Mix_OpenAudio succeeded, it
// closes the device when destroyed.
class SdlAudioBackend final : public eng::AudioBackend {
public:
    // Opens the device, on failure the dummy driver; null when neither opens.
    static std::unique_ptr<SdlAudioBackend> Open();
    ~SdlAudioBackend() override;

    int Play(const eng::AudioClip& clip, float volume, bool loop) override;
    void Stop(int voice) override;
    void SetVolume(int voice, float volume) override;
    bool IsPlaying(int voice) const override;
    void StopAll() override;
    void Prepare(const eng::AudioClip& clip) override;
    void Update() override;
    double DeviceSeconds() const override;

private:
    SdlAudioBackend(int frequency, Uint16 format, int channels);
    int PlayStream(const eng::AudioClip& clip, float volume, bool loop);
    void StartPending();
    void StopStream();
    static void CountMixed(void* self, Uint8* stream, int len);
    struct Voice {
        int id = 0;
        int channel = -1;
        Mix_Chunk* chunk = nullptr;
        std::vector<Uint8> pcm;  // the chunk plays from here
    };
    void Release(Voice& v);
    void ReapFinished();

    int frequency_;
    Uint16 format_;
    int channels_;
    std::vector<Voice> voices_;
    int nextId_ = 1;
    // A MIDI stream cannot be rewound, and loading one (with its sound font) takes a
    // tenth of a second: a worker keeps a fresh copy of each stream ready to start.
    class StreamLoader;
    std::unique_ptr<StreamLoader> loader_;
    Mix_Music* music_ = nullptr;
    int musicVoice_ = 0;
    std::string pendingFile_;  // the stream the music voice waits for, while it loads
    bool pendingLoop_ = false;
    float musicVolume_ = 1;
    std::atomic<std::uint64_t> mixedBytes_{0};  // written by the mixer's thread
};

}  // namespace plat
