/*
 * Plays clips through one shared backend, with a silent one that imitates playback by unscaled
 * game time when no other is installed. AudioSource starts voices at once, then compares its
 * public volume and mute with the last applied values in LateUpdate and passes on the differences.
 * Voice id 0 means no voice.
 */
#include "Audio.h"

#include <algorithm>
#include <limits>

#include "Engine.h"
#include "Log.h"

namespace eng {

float AudioClip::length() const {
    if (sampleRate <= 0 || channels <= 0) return 0;
    // Counts frames, not samples: 88200 stereo samples at 44100 Hz are 44100 frames, or one
    // second.
    return static_cast<float>(samples.size() / static_cast<std::size_t>(channels)) / static_cast<float>(sampleRate);
}

// ---------------------------------------------------------------- silent backend

int SilentAudioBackend::Play(const AudioClip& clip, float volume, bool loop) {
    // Finished voices are removed only when another starts, so the queries below must compare
    // endsAt themselves.
    std::erase_if(voices_, [](const Voice& v) { return Time::unscaledTime >= v.endsAt; });
    played_.push_back(clip.name);
    // Infinity keeps a looped voice playing under the same time comparison as the others.
    double endsAt = loop ? std::numeric_limits<double>::infinity() : Time::unscaledTime + clip.length();
    voices_.push_back({nextId_, volume, loop, endsAt});
    return nextId_++;
}

int SilentAudioBackend::IndexOf(int voice) const {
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
    if (Slot()) Slot()->StopAll();
    // The old backend was told to stop above because this assignment destroys it.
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
    // Only the main voice is replaced; one-shots keep sounding through a restart.
    if (voice_) Audio::Backend().Stop(voice_);
    playing_ = true;
    startedAt_ = Time::unscaledTime;
    // Length and loop are copied so that later changes to clip or loop do not alter how long the
    // current playback counts as playing.
    playingLength_ = clip->length();
    playingLoop_ = loop;
    voice_ = mute ? 0 : Audio::Backend().Play(*clip, volume, loop);
    // Recording what was just applied keeps Apply from seeing a change. Otherwise unmuting and
    // calling Play in one frame would start a looped clip twice.
    appliedMute_ = mute;
    appliedVolume_ = volume;
}

void AudioSource::Stop() {
    StopVoices();
    playing_ = false;
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> shot, float volumeScale) {
    if (!shot || mute || !isActiveAndEnabled()) return;
    // A shot that gets voice 0 is not tracked. The scale is kept so that Apply can follow the
    // source's volume: volume 0.5 with scale 0.8 plays at 0.4.
    if (int v = Audio::Backend().Play(*shot, volume * volumeScale, false)) shots_.push_back({v, volumeScale});
}

bool AudioSource::isPlaying() const {
    // Judged by time rather than by the voice, so a muted source keeps its place: a 2-second clip
    // started at 10 counts as playing until 12.
    return playing_ && (playingLoop_ || Time::unscaledTime - startedAt_ < playingLength_);
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::LateUpdate() { Apply(); }

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Apply() {
    AudioBackend& b = Audio::Backend();
    // Ended voices are dropped first, so the changes below reach only those still playing.
    std::erase_if(shots_, [&b](const Shot& s) { return !b.IsPlaying(s.voice); });
    if (voice_ && !b.IsPlaying(voice_)) voice_ = 0;
    // Muting also ends the one-shots for good. On unmute only a looped clip gets a new voice; a
    // single play stays silent, though isPlaying holds until its length has passed.
    if (mute != appliedMute_) {
        appliedMute_ = mute;
        if (mute)
            StopVoices();
        else if (isPlaying() && playingLoop_ && clip)
            voice_ = b.Play(*clip, volume, true);
        // A voice started just above already has the current volume, so the volume step is
        // skipped.
        appliedVolume_ = volume;
    }
    if (volume != appliedVolume_) {
        appliedVolume_ = volume;
        if (voice_) b.SetVolume(voice_, volume);
        for (const Shot& s : shots_) b.SetVolume(s.voice, volume * s.scale);
    }
}

// Leaves playing_ alone, because muting silences the source without ending its playback; Stop
// clears the flag itself.
void AudioSource::StopVoices() {
    AudioBackend& b = Audio::Backend();
    if (voice_) b.Stop(voice_);
    voice_ = 0;
    for (const Shot& s : shots_) b.Stop(s.voice);
    shots_.clear();
}

}  // namespace eng
