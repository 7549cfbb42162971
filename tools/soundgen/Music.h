#pragma once
#include <string>
#include <vector>

namespace soundgen {

// One background track as a Standard MIDI File (format 0), for the music player
// to render through a General MIDI sound font.
struct Track {
    std::string name;
    std::string midi;  // the file's bytes
    double seconds = 0;
};

// The five tracks in the music player's order: the map, a level, a combo, a dare
// level, a dare-level combo. Each is a whole number of bars that loops without a seam.
std::vector<Track> AllTracks();

}  // namespace soundgen
