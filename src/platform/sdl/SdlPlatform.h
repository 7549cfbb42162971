#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace plat {

struct SdlConfig {
    std::string title = "Bubble Grove";
    bool windowed = true;  // false: offscreen software target, no window, no video driver needed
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
    void Render();  // builds the render list and draws it (clears with Camera::main's background colour)
    bool SaveScreenshot(const std::string& pngPath);  // reads back the last rendered frame as PNG (after Render, before Present)
    void Present();  // shows the frame (no-op offscreen); paces to the display rate (vsync) or ~60 fps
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
