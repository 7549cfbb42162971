/*
 * Finds a sound font and turns a track's MIDI bytes into PCM through FluidSynth, pulling blocks
 * straight from the synth with no audio device. The caller hands the found path to the renderer,
 * which keeps the second of two passes. Without BG_HAVE_FLUIDSYNTH the other definition just
 * reports failure, so callers need no conditional code.
 */
#include "MusicRender.h"

#include <filesystem>

#ifdef BG_HAVE_FLUIDSYNTH
#include <fluidsynth.h>
#endif

namespace soundgen {

std::string FindSoundFont() {
    std::error_code ec;
    // Earlier paths win; the error_code overload makes a failed lookup count as absent instead of
    // throwing.
    for (const char* f : {"/usr/share/sounds/sf2/default-GM.sf2", "/usr/share/sounds/sf2/FluidR3_GM.sf2", "/usr/share/sounds/sf2/TimGM6mb.sf2"})
        if (std::filesystem::is_regular_file(f, ec)) return f;
    return {};
}

#ifdef BG_HAVE_FLUIDSYNTH

bool RenderTrack(const Track& track, const std::string& soundFont, eng::AudioClip& out, std::string& error) {
    constexpr int kRate = 44100, kBlock = 512;
    fluid_settings_t* settings = new_fluid_settings();
    fluid_settings_setnum(settings, "synth.sample-rate", kRate);
    // The level the game's mixer gives a MIDI track at full volume; the music volume scales it down.
    fluid_settings_setnum(settings, "synth.gain", 1.2);
    fluid_synth_t* synth = new_fluid_synth(settings);
    fluid_player_t* player = synth ? new_fluid_player(synth) : nullptr;
    bool ok = player && fluid_synth_sfload(synth, soundFont.c_str(), 1) != FLUID_FAILED;
    if (!ok) error = "cannot load the sound font " + soundFont;
    if (ok && fluid_player_add_mem(player, track.midi.data(), track.midi.size()) != FLUID_OK) {
        ok = false;
        error = "cannot read the track " + track.name;
    }
    if (ok) {
        fluid_player_set_loop(player, 2);
        fluid_player_play(player);
        // Frames in one pass, rounded: 2 s gives 88200, so pcm holds 2 passes x 88200 frames x 2
        // channels = 352800 samples.
        const auto loop = static_cast<std::size_t>(track.seconds * kRate + 0.5);
        std::vector<std::int16_t> pcm(2 * loop * 2);
        for (std::size_t at = 0; at < 2 * loop; at += kBlock) {
            const int n = static_cast<int>(std::min<std::size_t>(kBlock, 2 * loop - at));
            // Left and right share one buffer at offsets 0 and 1 with stride 2, which interleaves
            // them.
            fluid_synth_write_s16(synth, n, pcm.data() + 2 * at, 0, 2, pcm.data() + 2 * at, 1, 2);
        }
        out.name = track.name;
        out.sampleRate = kRate;
        out.channels = 2;
        out.samples.assign(pcm.begin() + static_cast<std::ptrdiff_t>(2 * loop), pcm.end());
    }
    // Released in reverse order of creation, since the player uses the synth and the synth its
    // settings.
    if (player) {
        fluid_player_stop(player);
        delete_fluid_player(player);
    }
    if (synth) delete_fluid_synth(synth);
    delete_fluid_settings(settings);
    return ok;
}

#else

bool RenderTrack(const Track&, const std::string&, eng::AudioClip&, std::string& error) {
    error = "this build has no FluidSynth";
    return false;
}

#endif

}  // namespace soundgen
