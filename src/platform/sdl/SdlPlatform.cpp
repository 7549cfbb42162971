#include "platform/sdl/SdlPlatform.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>

#include "engine/Audio.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Render.h"
#include "engine/RenderList.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlRenderer.h"

namespace plat {

struct SdlPlatform::Impl {
    SdlConfig config;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* target = nullptr;  // offscreen frame
    std::unique_ptr<SdlRenderer> draw;
    eng::RenderList list;
    Uint32 subsystems = 0;
    bool ttf = false;
    double minFrameSeconds = 1.0 / 60.0;
    double lastPresent = 0;
};

namespace {

bool Fail(const char* what) {
    eng::Log::Error(what, ": ", SDL_GetError());
    return false;
}

// 9:16 at 90 % of the usable desktop height (or width, if that is the tighter side).
void DefaultWindowSize(int& w, int& h) {
    const float aspect = static_cast<float>(eng::Screen::width) / static_cast<float>(eng::Screen::height);
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.h <= 0) {
        w = eng::Screen::width / 2;
        h = eng::Screen::height / 2;
        return;
    }
    h = static_cast<int>(usable.h * 0.9f);
    w = static_cast<int>(h * aspect);
    if (w > usable.w * 0.9f) {
        w = static_cast<int>(usable.w * 0.9f);
        h = static_cast<int>(w / aspect);
    }
}

// SDL pixel (origin top left) to engine screen point (origin bottom left), at the pixel's centre.
eng::Vec2 ToEngine(int x, int y) { return {static_cast<float>(x) + 0.5f, static_cast<float>(eng::Screen::height - y) - 0.5f}; }

}  // namespace

SdlPlatform::SdlPlatform() : impl_(std::make_unique<Impl>()) {}
SdlPlatform::~SdlPlatform() { Shutdown(); }

bool SdlPlatform::Init(const SdlConfig& config) {
    Shutdown();
    Impl& m = *impl_;
    m.config = config;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");  // read when textures are made
    if (config.windowed) {
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");  // the first click on the window plays
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return Fail("cannot start SDL video");
        m.subsystems = SDL_INIT_VIDEO | SDL_INIT_EVENTS;
        int w, h;
        DefaultWindowSize(w, h);
        m.window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!m.window) {
            Fail("cannot open the window");
            Shutdown();
            return false;
        }
        m.renderer = SDL_CreateRenderer(m.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!m.renderer) {
            eng::Log::Warn("no accelerated renderer (", SDL_GetError(), "); drawing in software");
            m.renderer = SDL_CreateRenderer(m.window, -1, SDL_RENDERER_SOFTWARE);
        }
        if (!m.renderer) {
            Fail("cannot create a renderer");
            Shutdown();
            return false;
        }
        SDL_RenderSetLogicalSize(m.renderer, eng::Screen::width, eng::Screen::height);
        SDL_DisplayMode mode;
        if (SDL_GetWindowDisplayMode(m.window, &mode) == 0 && mode.refresh_rate > 0) m.minFrameSeconds = 1.0 / mode.refresh_rate;
    } else {
        m.target = SDL_CreateRGBSurfaceWithFormat(0, eng::Screen::width, eng::Screen::height, 32, SDL_PIXELFORMAT_RGBA32);
        if (!m.target) return Fail("cannot create the offscreen frame");
        m.renderer = SDL_CreateSoftwareRenderer(m.target);
        if (!m.renderer) {
            Fail("cannot create the offscreen renderer");
            Shutdown();
            return false;
        }
    }
    if (TTF_Init() != 0) {
        Fail("cannot start SDL_ttf");
        Shutdown();
        return false;
    }
    m.ttf = true;
    m.draw = std::make_unique<SdlRenderer>(m.renderer);
    m.lastPresent = NowSeconds();
    return true;
}

bool SdlPlatform::PollEvents() {
    Impl& m = *impl_;
    if (!m.window) return true;
    eng::Input::BeginFrame();
    bool open = true;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: open = false; break;
            // With a logical size set, SDL already reports mouse positions in logical pixels.
            case SDL_MOUSEMOTION: eng::Input::PointerMove(ToEngine(e.motion.x, e.motion.y)); break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT) eng::Input::PointerDown(ToEngine(e.button.x, e.button.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT) eng::Input::PointerUp(ToEngine(e.button.x, e.button.y));
                break;
            case SDL_KEYDOWN:
                if (e.key.repeat) break;
                if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
                    eng::Input::BackKey();
                } else if (e.key.keysym.sym == SDLK_F11) {
                    bool full = SDL_GetWindowFlags(m.window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
                    SDL_SetWindowFullscreen(m.window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
                }
                break;
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET:
                if (m.draw) m.draw->Invalidate();
                break;
            default: break;
        }
    }
    return open;
}

void SdlPlatform::Render() {
    Impl& m = *impl_;
    if (!m.draw) return;
    eng::BuildRenderList(m.list);
    eng::Camera* cam = eng::Camera::main.get();
    m.draw->Draw(m.list, cam ? cam->backgroundColor : eng::Color(0, 0, 0, 1));
}

bool SdlPlatform::SaveScreenshot(const std::string& pngPath) {
    Impl& m = *impl_;
    if (!m.renderer) return false;
    // The logical screen as it lies in the output, in output pixels.
    SDL_Rect vp;
    float sx = 1, sy = 1;
    SDL_RenderGetViewport(m.renderer, &vp);
    SDL_RenderGetScale(m.renderer, &sx, &sy);
    const int w = std::max(1, static_cast<int>(vp.w * sx + 0.5f)), h = std::max(1, static_cast<int>(vp.h * sy + 0.5f));
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!shot) return Fail("cannot make the screenshot surface");
    bool ok = SDL_RenderReadPixels(m.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0;
    if (ok) {
        // A frame is opaque whatever the target kept in its alpha channel.
        for (int y = 0; y < h; ++y) {
            auto* row = static_cast<Uint8*>(shot->pixels) + static_cast<std::ptrdiff_t>(y) * shot->pitch;
            for (int x = 0; x < w; ++x) row[x * 4 + 3] = 255;
        }
        ok = IMG_SavePNG(shot, pngPath.c_str()) == 0;
    }
    if (!ok) Fail("cannot save the screenshot");
    SDL_FreeSurface(shot);
    return ok;
}

void SdlPlatform::Present() {
    Impl& m = *impl_;
    if (!m.window || !m.renderer) return;
    SDL_RenderPresent(m.renderer);
    // Vsync usually paces us; where it does not (software, some drivers), sleep to the display rate.
    double now = NowSeconds();
    double wait = m.minFrameSeconds - (now - m.lastPresent);
    if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
    m.lastPresent = NowSeconds();
}

void SdlPlatform::Shutdown() {
    Impl& m = *impl_;
    // The game's window goes with its sound; an offscreen helper leaves the sound alone.
    if (m.window && dynamic_cast<SdlAudioBackend*>(&eng::Audio::Backend())) eng::Audio::SetBackend(nullptr);
    m.draw.reset();
    if (m.ttf) TTF_Quit();
    m.ttf = false;
    if (m.renderer) SDL_DestroyRenderer(m.renderer);
    m.renderer = nullptr;
    if (m.window) SDL_DestroyWindow(m.window);
    m.window = nullptr;
    if (m.target) SDL_FreeSurface(m.target);
    m.target = nullptr;
    if (m.subsystems) SDL_QuitSubSystem(m.subsystems);
    m.subsystems = 0;
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

double SdlPlatform::NowSeconds() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void SdlPlatform::InstallAudio() {
    if (auto backend = SdlAudioBackend::Open()) eng::Audio::SetBackend(std::move(backend));
}

}  // namespace plat
