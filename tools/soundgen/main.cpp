// Renders the game's sounds into a folder: every effect clip as a WAV file under
// "Audio/", the five music tracks as MIDI files under "Audio/Music/" and, where a
// synthesiser and a sound font are at hand, as WAV files beside them (which the game
// streams rather than synthesising the MIDI as it plays). The build runs it once; the
// game only reads what it wrote.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "Effects.h"
#include "Music.h"
#include "MusicRender.h"
#include "engine/Audio.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: soundgen OUTPUT_DIR\n");
        return 2;
    }
    namespace fs = std::filesystem;
    const fs::path audio = fs::path(argv[1]) / "Audio";
    std::error_code ec;
    fs::create_directories(audio / "Music", ec);
    if (ec) {
        std::fprintf(stderr, "soundgen: cannot make %s: %s\n", (audio / "Music").c_str(), ec.message().c_str());
        return 1;
    }
    for (const soundgen::Effect& e : soundgen::AllEffects()) {
        eng::AudioClip clip;
        clip.name = e.name;
        clip.samples = e.pcm;
        const fs::path file = audio / (e.name + ".wav");
        if (!eng::SaveWav(clip, file.string())) {
            std::fprintf(stderr, "soundgen: cannot write %s\n", file.c_str());
            return 1;
        }
    }
    const std::string font = soundgen::FindSoundFont();
    bool rendering = !font.empty();
    if (!rendering) std::fprintf(stderr, "soundgen: no General MIDI sound font; the music stays MIDI\n");
    for (const soundgen::Track& t : soundgen::AllTracks()) {
        const fs::path file = audio / "Music" / (t.name + ".mid");
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        if (!out.write(t.midi.data(), static_cast<std::streamsize>(t.midi.size())) || !out.flush()) {
            std::fprintf(stderr, "soundgen: cannot write %s\n", file.c_str());
            return 1;
        }
        const fs::path wav = audio / "Music" / (t.name + ".wav");
        fs::remove(wav, ec);  // a stale one would be played instead of this MIDI
        eng::AudioClip played;
        std::string error;
        if (rendering && !soundgen::RenderTrack(t, font, played, error)) {
            std::fprintf(stderr, "soundgen: %s; the music stays MIDI\n", error.c_str());
            rendering = false;
        }
        if (rendering && !eng::SaveWav(played, wav.string())) {
            std::fprintf(stderr, "soundgen: cannot write %s\n", wav.c_str());
            return 1;
        }
    }
    return 0;
}
