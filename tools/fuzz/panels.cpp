// The panel path file's reader on any text: a map of panel paths or a ContentError.
#include <cstdint>
#include <string>

#include "app/UI.h"
#include "data/ContentError.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        (void)UI::ParsePanelPaths(std::string(reinterpret_cast<const char*>(data), size));
    } catch (const ContentError&) {
    }
    return 0;
}
