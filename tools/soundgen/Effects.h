#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace soundgen {

// One effect clip: the clip name the "Audio" table gives its key, and its mono PCM.
struct Effect {
    std::string name;
    std::vector<std::int16_t> pcm;
};

std::vector<Effect> AllEffects();

}  // namespace soundgen
