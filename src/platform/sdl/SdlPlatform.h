#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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

// The desktop (and phone) face of the game: a window, its renderer, pointer and
// keys into eng::Input, and the sound device.
class SdlPlatform {
public:
    SdlPlatform();
    ~SdlPlatform();
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    bool Init(const SdlConfig&);  // false + SDL error logged when it fails
    // Feeds eng::Input (BeginFrame, moves, down/up, back key); false when the user
    // closes the window. Offscreen there are no events and Input is left to its driver.
    bool PollEvents();
    // Builds the render list and draws what changed since the last frame (clears with
    // Camera::main's background colour); a list like the last one draws nothing.
    void Render();
    bool SaveScreenshot(const std::string& pngPath);  // reads back the last rendered frame as PNG (after Render, before Present)
    // The last rendered frame as opaque RGBA words (bytes R, G, B, A), row 0 at the top.
    bool ReadFrame(std::vector<std::uint32_t>& rgba, int& width, int& height);
    // Shows the frame if it changed (no-op offscreen), then sleeps until the next frame is
    // due: the display rate while things move, a slower beat once the picture stands still.
    // Input wakes it at once.
    void Present();
    Backend backend() const;  // the one chosen (never Auto once Init succeeded)
    bool presented() const;   // the last Present showed something
    void Shutdown();
    double NowSeconds() const;  // monotonic clock for the frame loop
    // SDL_mixer audio into eng::Audio; falls back to the dummy driver, then to silence. Never fails the game.
    static void InstallAudio();
    // The folder the platform keeps the player's data for `app` in ($XDG_DATA_HOME/<app>
    // on Linux), made when missing; empty when the platform has none.
    static std::string PrefPath(const char* app);
    // A palette PNG of one index byte a pixel, rows top first; empty when it cannot be made.
    static std::vector<std::uint8_t> EncodePng(int width, int height, const std::vector<std::uint8_t>& pixels,
                                               const std::vector<std::array<std::uint8_t, 3>>& palette);

    // The device's first preferred locale ("de_DE"), or "" when it names none.
    static std::string PreferredLocale();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace plat
