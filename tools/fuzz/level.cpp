// The level loader on any text: it loads the level or refuses it with a
// ContentError; nothing else may escape, crash or trip a sanitizer.
#include <cstdint>
#include <string_view>

#include "FuzzSetup.h"
#include "data/ContentError.h"
#include "level/flow/LevelManager.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::ScratchAssets();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::WriteLevel(1, std::string_view(reinterpret_cast<const char*>(data), size));
    LevelManager& lm = LevelManager::Instance();
    try {
        lm.LoadLevelData(1, false, nullptr);
    } catch (const ContentError&) {
        if (lm.bLoadOver) __builtin_trap();  // a refused level never counts as loaded
    }
    return 0;
}
