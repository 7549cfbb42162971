#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Desktop.h"

namespace plat {

// The desktop (and phone) face of the game: a window, its renderer, pointer and
// keys into eng::Input, and the sound device.
class SdlPlatform : public Desktop {
public:
    SdlPlatform();
    ~SdlPlatform() override;
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    bool Init(const SdlConfig&) override;  // false + SDL error logged when it fails
    // Feeds eng::Input (BeginFrame, moves, down/up, back key); false when the user
    // closes the window. Offscreen there are no events and Input is left to its driver.
    bool PollEvents() override;
    // Builds the render list and draws what changed since the last frame (clears with
    // Camera::main's background colour); a list like the last one draws nothing.
    void Render() override;
    bool SaveScreenshot(const std::string& pngPath) override;  // reads back the last rendered frame as PNG (after Render, before Present)
    // The last rendered frame as opaque RGBA words (bytes R, G, B, A), row 0 at the top.
    bool ReadFrame(std::vector<std::uint32_t>& rgba, int& width, int& height);
    // Shows the frame if it changed (no-op offscreen), then sleeps until the next frame is
    // due: the display rate while things move, a slower beat once the picture stands still.
    // Input wakes it at once.
    void Present() override;
    Backend backend() const;  // the one chosen (never Auto once Init succeeded)
    bool presented() const;   // the last Present showed something
    void Shutdown() override;
    double NowSeconds() const override;  // monotonic clock for the frame loop
    // SDL_mixer audio into eng::Audio; falls back to the dummy driver, then to silence. Never fails the game.
    static void InstallAudio();
    // The folder the platform keeps the player's data for `app` in ($XDG_DATA_HOME/<app>
    // on Linux), made when missing; empty when the platform has none.
    static std::string PrefPath(const char* app);
    // A palette PNG of one index byte a pixel, rows top first; empty when it cannot be made.
    static std::vector<std::uint8_t> EncodePng(int width, int height, const std::vector<std::uint8_t>& pixels,
                                               const std::vector<std::array<std::uint8_t, 3>>& palette);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace plat
