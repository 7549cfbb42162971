/*
 * Exports the module's function table under an unmangled C name; being static, it outlives the
 * call that returns it.
 */
#include "platform/Desktop.h"
#include "platform/sdl/SdlPlatform.h"

extern "C" const plat::DesktopModule* bubblegrove_desktop_module() {
    static const plat::DesktopModule module{
        [] { return std::unique_ptr<plat::Desktop>(std::make_unique<plat::SdlPlatform>()); },
        &plat::SdlPlatform::InstallAudio,
        &plat::SdlPlatform::PrefPath,
    };
    return &module;
}
