/*
 * Reads and writes 16-bit WAVE files, provides a backend that only keeps account of voices, and
 * drives sounds from nodes. An AudioSource asks the current backend for a voice and keeps its id;
 * once a frame LateUpdate calls Apply, which drops finished voices and passes on changes of mute
 * and volume. The source judges whether its main clip is playing by unscaled time, not by the
 * backend, so a clip without a voice still runs its course. Backend installs the silent one when
 * none has been set.
 */
#include "Audio.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>

#include "Engine.h"
#include "Log.h"

namespace eng {

float AudioClip::length() const {
    // While a file is still unread there are no samples to count, so the stored duration answers.
    // Once LoadSamples clears sampleFile, the length comes from the samples.
    if (!streamFile.empty() || !sampleFile.empty()) return streamSeconds;
    if (sampleRate <= 0 || channels <= 0) return 0;
    // Dividing by the channels first gives frames: 88200 stereo samples are 44100 frames, one
    // second at 44100 Hz.
    return static_cast<float>(samples.size() / static_cast<std::size_t>(channels)) / static_cast<float>(sampleRate);
}

// ---------------------------------------------------------------- WAV files

namespace {

// Each byte passes through unsigned char because a plain char may be signed: 0xff would widen to
// -1 and set all the higher bits.
std::uint32_t U32(const char* b) {
    return static_cast<std::uint32_t>(static_cast<unsigned char>(b[0])) | static_cast<std::uint32_t>(static_cast<unsigned char>(b[1])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(b[2])) << 16 | static_cast<std::uint32_t>(static_cast<unsigned char>(b[3])) << 24;
}
std::uint16_t U16(const char* b) { return static_cast<std::uint16_t>(static_cast<unsigned char>(b[0]) | static_cast<unsigned char>(b[1]) << 8); }
void Put32(std::string& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>(v >> (8 * i) & 0xff));
}
void Put16(std::string& b, std::uint16_t v) {
    b.push_back(static_cast<char>(v & 0xff));
    b.push_back(static_cast<char>(v >> 8));
}

}  // namespace

// Chunk by chunk from the stream, the samples read straight into the clip: a start
// loads a few megabytes of sound and should not copy them byte by byte.
std::shared_ptr<AudioClip> LoadWav(const std::string& file, std::string& error, bool samples) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) {
        error = "cannot be read";
        return nullptr;
    }
    // The stream was opened at its end, so its position is the file size; it must go back to 0
    // before reading.
    const auto fileSize = static_cast<std::size_t>(std::max<std::streamoff>(0, in.tellg()));
    in.seekg(0);
    char head[12];
    if (fileSize < 12 || !in.read(head, 12) || std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "WAVE", 4) != 0) {
        error = "is not a WAVE file";
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    bool haveFormat = false;
    for (std::size_t at = 12; at + 8 <= fileSize;) {
        char chunk[8];
        if (!in.read(chunk, 8)) break;
        const std::string id(chunk, 4);
        const std::size_t size = U32(chunk + 4);
        const std::size_t body = at + 8;
        // The loop condition ensures body is at most fileSize, so this subtraction cannot wrap.
        // Checking here also keeps a false size from causing a huge allocation below.
        if (size > fileSize - body) {
            error = "is cut short in its \"" + id + "\" chunk";
            return nullptr;
        }
        if (id == "fmt ") {
            char fmt[16];
            // Offset 0 holds the format tag, 1 for PCM, offset 2 the channels and offset 14 the
            // bits per sample. Zero channels are refused because the length is divided by them.
            if (size < 16 || !in.read(fmt, 16) || U16(fmt) != 1 || U16(fmt + 14) != 16 || U16(fmt + 2) == 0) {
                error = "is not 16-bit PCM";
                return nullptr;
            }
            clip->channels = U16(fmt + 2);
            clip->sampleRate = static_cast<int>(U32(fmt + 4));
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) {
                error = "has its samples before its format";
                return nullptr;
            }
            // To stream, the chunk size alone gives the duration, and the samples are left unread.
            if (!samples) {
                clip->streamFile = file;
                clip->streamSeconds = clip->sampleRate > 0 ? static_cast<float>(size / 2 / static_cast<std::size_t>(clip->channels)) / static_cast<float>(clip->sampleRate) : 0;
                return clip;
            }
            clip->samples.resize(size / 2);
            // little-endian, as our targets are
            if (!in.read(reinterpret_cast<char*>(clip->samples.data()), static_cast<std::streamsize>(clip->samples.size() * 2))) {
                error = "cannot be read";
                return nullptr;
            }
            return clip;
        }
        // Chunks start at even offsets, so an odd size is followed by a padding byte: a body at 20
        // of size 5 puts the next chunk at 26. The seek also skips unknown chunks and whatever a
        // format chunk holds beyond its 16 bytes.
        at = body + size + (size & 1);
        in.seekg(static_cast<std::streamoff>(at));
    }
    error = "has no samples";
    return nullptr;
}

// Works on a const clip because both fields it changes are mutable. The file name is cleared after
// a failure too, so a bad file is tried and reported once; later calls return at once.
void AudioClip::LoadSamples() const {
    if (sampleFile.empty()) return;
    std::string error;
    if (auto read = LoadWav(sampleFile, error)) samples = std::move(read->samples);
    else Log::Warn("the sound ", sampleFile, " ", error, "; it stays silent");
    sampleFile.clear();
}

bool SaveWav(const AudioClip& clip, const std::string& file) {
    const auto bytes = static_cast<std::uint32_t>(clip.samples.size() * 2);
    std::string b = "RIFF";
    // The RIFF size leaves out its own 8-byte header: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36.
    Put32(b, 36 + bytes);
    b += "WAVEfmt ";
    Put32(b, 16);
    Put16(b, 1);
    Put16(b, static_cast<std::uint16_t>(clip.channels));
    Put32(b, static_cast<std::uint32_t>(clip.sampleRate));
    // Bytes per second, then bytes per frame: mono at 44100 Hz gives 88200 and 2.
    Put32(b, static_cast<std::uint32_t>(clip.sampleRate * clip.channels * 2));
    Put16(b, static_cast<std::uint16_t>(clip.channels * 2));
    Put16(b, 16);
    b += "data";
    Put32(b, bytes);
    b.append(reinterpret_cast<const char*>(clip.samples.data()), bytes);
    // The inner block closes the stream before the rename. If writing fails, the function returns
    // with any earlier file under the final name untouched.
    const std::string temp = file + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out.write(b.data(), static_cast<std::streamsize>(b.size())) || !out.flush()) return false;
    }
    std::error_code ec;
    std::filesystem::rename(temp, file, ec);
    return !ec;
}

// ---------------------------------------------------------------- silent backend

int SilentAudioBackend::Play(const AudioClip& clip, float volume, bool loop) {
    // Ended voices are removed only here and by the stop calls, so the queries must compare the
    // end time themselves.
    std::erase_if(voices_, [](const Voice& v) { return Time::unscaledTime >= v.endsAt; });
    played_.push_back(clip.name);
    double endsAt = loop ? std::numeric_limits<double>::infinity() : Time::unscaledTime + clip.length();
    voices_.push_back({nextId_, volume, loop, endsAt});
    return nextId_++;
}

int SilentAudioBackend::IndexOf(int voice) const {
    // A voice past its end may still be in the list; it gets the same -1 as an unknown id.
    for (std::size_t i = 0; i < voices_.size(); ++i)
        if (voices_[i].id == voice) return Time::unscaledTime < voices_[i].endsAt ? static_cast<int>(i) : -1;
    return -1;
}

void SilentAudioBackend::Stop(int voice) {
    std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

void SilentAudioBackend::SetVolume(int voice, float volume) {
    if (int i = IndexOf(voice); i >= 0) voices_[i].volume = volume;
}

bool SilentAudioBackend::IsPlaying(int voice) const { return IndexOf(voice) >= 0; }

void SilentAudioBackend::StopAll() { voices_.clear(); }

float SilentAudioBackend::VoiceVolume(int voice) const {
    int i = IndexOf(voice);
    return i >= 0 ? voices_[i].volume : -1.f;
}

int SilentAudioBackend::PlayingCount() const {
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return Time::unscaledTime < v.endsAt; }));
}

// ---------------------------------------------------------------- Audio

namespace {
std::unique_ptr<AudioBackend>& Slot() {
    static std::unique_ptr<AudioBackend> backend;
    return backend;
}
}  // namespace

void Audio::SetBackend(std::unique_ptr<AudioBackend> backend) {
    // The old voices are stopped while their backend still exists, since the assignment below
    // destroys it.
    if (Slot()) Slot()->StopAll();
    Slot() = backend ? std::move(backend) : std::make_unique<SilentAudioBackend>();
}

AudioBackend& Audio::Backend() {
    if (!Slot()) Slot() = std::make_unique<SilentAudioBackend>();
    return *Slot();
}

// ---------------------------------------------------------------- AudioSource

void AudioSource::Play() {
    if (!clip) return;
    if (!isActiveAndEnabled()) {
        Log::Warn("audio source on \"", node() ? node()->name : std::string(), "\" is disabled and cannot play");
        return;
    }
    // Only the main voice is replaced; one-shots already sounding carry on.
    if (voice_) Audio::Backend().Stop(voice_);
    playing_ = true;
    startedAt_ = Time::unscaledTime;
    // Length and loop are copied at the start, so changing the fields later does not alter what
    // isPlaying reports for this run.
    playingLength_ = clip->length();
    playingLoop_ = loop;
    voice_ = mute ? 0 : Audio::Backend().Play(*clip, volume, loop);
    appliedMute_ = mute;
    appliedVolume_ = volume;
}

void AudioSource::Stop() {
    StopVoices();
    playing_ = false;
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> shot, float volumeScale) {
    // A one-shot asked for while muted is dropped, not held back until unmute.
    if (!shot || mute || !isActiveAndEnabled()) return;
    // The scale is stored with the voice so that later volume changes keep the ratio: with scale
    // 0.5, a source volume of 0.8 sets the shot to 0.4.
    if (int v = Audio::Backend().Play(*shot, volume * volumeScale, false)) shots_.push_back({v, volumeScale});
}

bool AudioSource::isPlaying() const {
    return playing_ && (playingLoop_ || Time::unscaledTime - startedAt_ < playingLength_);
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::LateUpdate() { Apply(); }

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Apply() {
    AudioBackend& b = Audio::Backend();
    // Finished voices are forgotten first, so the steps below address only those the backend still
    // plays.
    std::erase_if(shots_, [&b](const Shot& s) { return !b.IsPlaying(s.voice); });
    if (voice_ && !b.IsPlaying(voice_)) voice_ = 0;
    if (mute != appliedMute_) {
        appliedMute_ = mute;
        // Muting gives up the voices but leaves playing_ set. On unmute a looped clip starts again
        // from its beginning; a clip that plays once stays silent for its remaining time, though
        // isPlaying still reports it.
        if (mute)
            StopVoices();
        else if (isPlaying() && playingLoop_ && clip)
            voice_ = b.Play(*clip, volume, true);
        // A voice restarted above already has the current volume, so it need not be set again
        // below.
        appliedVolume_ = volume;
    }
    if (volume != appliedVolume_) {
        appliedVolume_ = volume;
        if (voice_) b.SetVolume(voice_, volume);
        for (const Shot& s : shots_) b.SetVolume(s.voice, volume * s.scale);
    }
}

// Leaves playing_ alone, which lets Apply use it for muting; Stop clears the flag as well.
void AudioSource::StopVoices() {
    AudioBackend& b = Audio::Backend();
    if (voice_) b.Stop(voice_);
    voice_ = 0;
    for (const Shot& s : shots_) b.Stop(s.voice);
    shots_.clear();
}

}  // namespace eng
