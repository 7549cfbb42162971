#include "platform/sdl/SdlAudio.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <thread>

#include "engine/Log.h"

namespace plat {

namespace {
constexpr int kMixChannels = 32;

bool OpenMixer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    // No output device listed: skip the driver's slow failing open and go to the fallback.
    const char* driver = SDL_GetCurrentAudioDriver();
    const bool noDevice = SDL_GetNumAudioDevices(0) == 0 && driver && std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "disk") != 0;
    if (!noDevice && Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) == 0) return true;
    if (noDevice) SDL_SetError("no output device on the \"%s\" driver", driver);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

// The sound font for MIDI music: the one the mixer was told of, else a General MIDI
// font where Debian's packages put them. Empty when there is none.
std::string FindSoundFont() {
    std::error_code ec;
    if (const char* set = Mix_GetSoundFonts(); set && std::filesystem::is_regular_file(set, ec)) return set;
    for (const char* f : {"/usr/share/sounds/sf2/default-GM.sf2", "/usr/share/sounds/sf2/FluidR3_GM.sf2", "/usr/share/sounds/sf2/TimGM6mb.sf2"})
        if (std::filesystem::is_regular_file(f, ec)) return f;
    return {};
}

// FluidSynth reads a sound font's samples with an OpenMP team as large as the machine,
// whose idle members spin: on a busy machine that costs more than the reading. The
// loading thread asks OpenMP (where the library uses it) for a team of one.
void LoadOnOneThread() {
    void* omp = SDL_LoadObject("libgomp.so.1");
    if (!omp) return;
    if (auto set = reinterpret_cast<void (*)(int)>(SDL_LoadFunction(omp, "omp_set_num_threads"))) set(1);
    SDL_UnloadObject(omp);
}

// Adding 0.5 rounds to the nearest step: with a maximum of 128, 0.3 gives 38.4 and becomes 38.
// Values outside 0 to 1 are clamped first.
int MixVolume(float v) { return static_cast<int>(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME + 0.5f); }
}  // namespace

class SdlAudioBackend::StreamLoader {
public:
    StreamLoader() : worker_([this] { Run(); }) {}
    ~StreamLoader() {
        {
            std::lock_guard lock(m_);
            quit_ = true;
        }
        cv_.notify_all();
        worker_.join();
        for (auto& [file, music] : ready_) Mix_FreeMusic(music);
    }

    void Want(const std::string& file) {
        std::lock_guard lock(m_);
        Ask(file);
    }

    // A fresh copy of the stream, and the next one is asked for; null while it is
    // still loading, or for good (with `error` set) when it cannot be loaded.
    Mix_Music* Take(const std::string& file, std::string& error) {
        std::lock_guard lock(m_);
        if (auto bad = failed_.find(file); bad != failed_.end()) {
            error = bad->second;
            return nullptr;
        }
        auto it = ready_.find(file);
        if (it == ready_.end()) {
            Ask(file);
            return nullptr;
        }
        Mix_Music* music = it->second;
        ready_.erase(it);
        Ask(file);
        return music;
    }

private:
    void Ask(const std::string& file) {
        if (ready_.count(file) || failed_.count(file) || std::find(queue_.begin(), queue_.end(), file) != queue_.end()) return;
        queue_.push_back(file);
        cv_.notify_all();
    }
    void Run() {
        LoadOnOneThread();
        std::unique_lock lock(m_);
        for (;;) {
            cv_.wait(lock, [this] { return quit_ || !queue_.empty(); });
            if (quit_) {
                SDL_TLSCleanup();  // the loads' error texts: SDL frees them only for its own threads
                return;
            }
            const std::string file = queue_.front();
            lock.unlock();
            Mix_Music* music = Mix_LoadMUS(file.c_str());
            const std::string error = music ? "" : Mix_GetError();
            lock.lock();
            queue_.pop_front();
            if (music)
                ready_[file] = music;
            else
                failed_[file] = error;
        }
    }

    std::mutex m_;
    std::condition_variable cv_;
    std::deque<std::string> queue_;  // the front one is loading
    std::map<std::string, Mix_Music*> ready_;
    std::map<std::string, std::string> failed_;
    bool quit_ = false;
    std::thread worker_;  // last: it starts once the rest is made
};

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open() {
    if (!OpenMixer()) {
        eng::Log::Info("no sound device (", SDL_GetError(), "); trying the dummy audio driver");
        // Machines without a sound card still get a mixer that plays into nothing.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        if (!OpenMixer()) {
            eng::Log::Warn("sound is off: ", SDL_GetError());
            return nullptr;
        }
    }
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    Mix_AllocateChannels(kMixChannels);
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend(frequency, format, channels));
    // Rendered music streams from WAV files; a build without them plays MIDI through a sound font.
    backend->loader_ = std::make_unique<StreamLoader>();
    if (const std::string font = FindSoundFont(); !font.empty()) Mix_SetSoundFonts(font.c_str());
    Mix_SetPostMix(&SdlAudioBackend::CountMixed, backend.get());
    return backend;
}

SdlAudioBackend::SdlAudioBackend(int frequency, Uint16 format, int channels) : frequency_(frequency), format_(format), channels_(channels) {}

void SdlAudioBackend::CountMixed(void* self, Uint8*, int len) {
    static_cast<SdlAudioBackend*>(self)->mixedBytes_.fetch_add(static_cast<std::uint64_t>(len), std::memory_order_relaxed);
}

double SdlAudioBackend::DeviceSeconds() const {
    const double frameBytes = static_cast<double>(SDL_AUDIO_BITSIZE(format_) / 8 * channels_);
    return static_cast<double>(mixedBytes_.load(std::memory_order_relaxed)) / frameBytes / frequency_;
}

SdlAudioBackend::~SdlAudioBackend() {
    StopAll();
    loader_.reset();
    Mix_SetPostMix(nullptr, nullptr);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioBackend::Release(Voice& v) {
    if (v.channel >= 0) Mix_HaltChannel(v.channel);  // the mixer lets go of the chunk before we free it
    // Frees only the chunk header; the samples belong to v.pcm and go with the Voice.
    if (v.chunk) Mix_FreeChunk(v.chunk);
    v.chunk = nullptr;
    v.channel = -1;
}

void SdlAudioBackend::ReapFinished() {
    std::erase_if(voices_, [this](Voice& v) {
        if (Mix_Playing(v.channel)) return false;
        Release(v);
        return true;
    });
}

int SdlAudioBackend::PlayStream(const eng::AudioClip& clip, float volume, bool loop) {
    StopStream();
    if (!loader_) return 0;
    pendingFile_ = clip.streamFile;
    pendingLoop_ = loop;
    musicVolume_ = volume;
    musicVoice_ = nextId_++;
    StartPending();
    return musicVoice_;
}

void SdlAudioBackend::Prepare(const eng::AudioClip& clip) {
    if (loader_ && !clip.streamFile.empty()) loader_->Want(clip.streamFile);
}

void SdlAudioBackend::Update() { StartPending(); }

// Starts the stream the music voice waits for, once the worker has it.
void SdlAudioBackend::StartPending() {
    if (pendingFile_.empty()) return;
    std::string error;
    music_ = loader_->Take(pendingFile_, error);
    if (!music_ && error.empty()) return;
    if (music_) {
        Mix_VolumeMusic(MixVolume(musicVolume_));
        if (Mix_PlayMusic(music_, pendingLoop_ ? -1 : 1) != 0) error = Mix_GetError();
    }
    if (!error.empty()) eng::Log::Warn("cannot play the music ", pendingFile_, ": ", error);
    pendingFile_.clear();
}

void SdlAudioBackend::StopStream() {
    if (music_) {
        Mix_HaltMusic();
        Mix_FreeMusic(music_);
    }
    music_ = nullptr;
    musicVoice_ = 0;
    pendingFile_.clear();
}

int SdlAudioBackend::Play(const eng::AudioClip& clip, float volume, bool loop) {
    if (!clip.streamFile.empty()) return PlayStream(clip, volume, loop);
    clip.LoadSamples();
    if (clip.samples.empty() || clip.channels <= 0 || clip.sampleRate <= 0) return 0;
    ReapFinished();
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip.channels), clip.sampleRate, format_, static_cast<Uint8>(channels_), frequency_) < 0) {
        eng::Log::Warn("cannot convert clip \"", clip.name, "\": ", SDL_GetError());
        return 0;
    }
    Voice v;
    const int bytes = static_cast<int>(clip.samples.size() * sizeof(std::int16_t));
    v.pcm.resize(static_cast<std::size_t>(bytes) * static_cast<std::size_t>(std::max(cvt.len_mult, 1)));
    std::memcpy(v.pcm.data(), clip.samples.data(), static_cast<std::size_t>(bytes));
    cvt.buf = v.pcm.data();
    cvt.len = bytes;
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return 0;
    v.pcm.resize(static_cast<std::size_t>(cvt.needed ? cvt.len_cvt : bytes));
    v.chunk = Mix_QuickLoad_RAW(v.pcm.data(), static_cast<Uint32>(v.pcm.size()));
    if (!v.chunk) return 0;
    v.chunk->volume = MIX_MAX_VOLUME;
    v.channel = Mix_PlayChannel(-1, v.chunk, loop ? -1 : 0);
    if (v.channel < 0) {  // every channel busy: this sound is dropped
        Mix_FreeChunk(v.chunk);
        return 0;
    }
    Mix_Volume(v.channel, MixVolume(volume));
    // A voice that finished between the reap and now may still name this channel.
    std::erase_if(voices_, [&](Voice& old) {
        if (old.channel != v.channel) return false;
        old.channel = -1;
        Release(old);
        return true;
    });
    v.id = nextId_++;
    voices_.push_back(std::move(v));
    return voices_.back().id;
}

void SdlAudioBackend::Stop(int voice) {
    if (voice != 0 && voice == musicVoice_) return StopStream();
    std::erase_if(voices_, [&](Voice& v) {
        if (v.id != voice) return false;
        Release(v);
        return true;
    });
}

void SdlAudioBackend::SetVolume(int voice, float volume) {
    if (voice != 0 && voice == musicVoice_) {
        musicVolume_ = volume;
        Mix_VolumeMusic(MixVolume(volume));
    }
    for (const Voice& v : voices_)
        if (v.id == voice) Mix_Volume(v.channel, MixVolume(volume));
}

bool SdlAudioBackend::IsPlaying(int voice) const {
    if (voice != 0 && voice == musicVoice_) {
        return !pendingFile_.empty() || Mix_PlayingMusic() != 0;
    }
    for (const Voice& v : voices_)
        if (v.id == voice) return Mix_Playing(v.channel) != 0;
    return false;
}

void SdlAudioBackend::StopAll() {
    StopStream();
    Mix_HaltChannel(-1);
    for (Voice& v : voices_) Release(v);
    voices_.clear();
}

}  // namespace plat
