#pragma once
#include <string>

#include "Music.h"
#include "engine/Audio.h"

namespace soundgen {

// Plays a track through a General MIDI sound font into PCM (44.1 kHz stereo), one
// loop long: the second pass of two, so that its start carries the ring of the
// notes before it and the loop has no seam. False (with `error`) where this build
// has no synthesiser or the font cannot be read.
bool RenderTrack(const Track& track, const std::string& soundFont, eng::AudioClip& out, std::string& error);

// The General MIDI font where Debian puts one, else empty.
std::string FindSoundFont();

}  // namespace soundgen
