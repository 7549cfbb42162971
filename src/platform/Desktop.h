#pragma once
#include <memory>
#include <string>

// The window platform as the program's main loop sees it. The SDL one is built as a
// module of its own and loaded only when a window, sound or a screenshot is wanted,
// so that a headless run starts without SDL and the eighty libraries behind it.
namespace plat {

// Who draws the picture.
// - Tiles: our tile-cached SoftRenderer, shown through the window's own surface
//   (only the changed parts are copied and sent). Offscreen: a frame in memory.
// - Sdl: SdlRenderer on SDL's accelerated renderer (the GPU). Offscreen: SdlRenderer
//   on SDL's software renderer, so tests see what it draws without a display.
// - Auto: in a window, Sdl where the GPU is real hardware, Tiles where OpenGL would
//   run on a software rasteriser (llvmpipe and the like: several times the CPU);
//   offscreen, Tiles. BUBBLEGROVE_RENDERER=tiles|sdl overrides Auto.
// Measured under Xvfb on Mesa llvmpipe, the bot playing for a minute: SDL's OpenGL
// renderer 47.5 CPU s, the tiles 4.8 CPU s (bench/window/peer.sh).
enum class Backend { Auto, Tiles, Sdl };

struct SdlConfig {
    std::string title = "Bubble Grove";
    bool windowed = true;  // false: offscreen target, no window, no video driver needed
    Backend backend = Backend::Auto;
    // Where Auto keeps what it found on this machine, so later starts need not load
    // OpenGL to ask again (the probe alone costs tens of MB); empty: ask every time.
    std::string choiceFile = {};
};

// A window (or an offscreen frame) with its renderer, feeding pointer and keys into
// eng::Input.
class Desktop {
public:
    virtual ~Desktop() = default;
    virtual bool Init(const SdlConfig&) = 0;
    // False when the user closes the window.
    virtual bool PollEvents() = 0;
    virtual void Render() = 0;
    virtual bool SaveScreenshot(const std::string& pngPath) = 0;
    // Shows the frame if it changed, then waits until the next one is due.
    virtual void Present() = 0;
    virtual void Shutdown() = 0;
    virtual double NowSeconds() const = 0;
};

// What a desktop module offers.
struct DesktopModule {
    std::unique_ptr<Desktop> (*create)();
    // The sound device into eng::Audio, or silence; never fails the game.
    void (*installAudio)();
    // The folder the platform keeps the player's data for `app` in, made when missing; "" when none.
    std::string (*prefPath)(const char* app);
};

// The C function a module exports that returns its DesktopModule.
inline constexpr const char* kDesktopModuleEntry = "bubblegrove_desktop_module";
using DesktopModuleEntry = const DesktopModule* (*)();

}  // namespace plat
