#include "platform/sdl/SdlPlatform.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "engine/Audio.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Render.h"
#include "engine/RenderList.h"
#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SoftRenderer.h"

namespace plat {

struct SdlPlatform::Impl {
    SdlConfig config;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* frameTexture = nullptr;  // a window without a GPU: the software frame, shown
    std::unique_ptr<SdlText> text;
    std::unique_ptr<SdlRenderer> gpu;
    std::unique_ptr<SoftRenderer> soft;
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
        const bool accelerated = m.renderer != nullptr;
        if (!accelerated) {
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
        if (!accelerated) {
            m.frameTexture = SDL_CreateTexture(m.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, eng::Screen::width,
                                               eng::Screen::height);
            if (!m.frameTexture) {
                Fail("cannot create the frame texture");
                Shutdown();
                return false;
            }
        }
    }
    if (TTF_Init() != 0) {
        Fail("cannot start SDL_ttf");
        Shutdown();
        return false;
    }
    m.ttf = true;
    m.text = std::make_unique<SdlText>();
    if (m.window && !m.frameTexture) m.gpu = std::make_unique<SdlRenderer>(m.renderer, *m.text);
    else m.soft = std::make_unique<SoftRenderer>(eng::Screen::width, eng::Screen::height, *m.text);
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
            case SDL_MOUSEWHEEL:
                eng::Input::Wheel(static_cast<float>(e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y));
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
                if (m.gpu) m.gpu->Invalidate();
                if (m.soft) m.soft->Invalidate();
                break;
            default: break;
        }
    }
    return open;
}

void SdlPlatform::Render() {
    Impl& m = *impl_;
    if (!m.gpu && !m.soft) return;
    eng::BuildRenderList(m.list);
    eng::Camera* cam = eng::Camera::main.get();
    const eng::Color background = cam ? cam->backgroundColor : eng::Color(0, 0, 0, 1);
    if (m.gpu) {
        m.gpu->Draw(m.list, background);
        return;
    }
    m.soft->Draw(m.list, background);
    if (!m.frameTexture) return;
    for (const SoftRenderer::Rect& r : m.soft->changed()) {
        const SDL_Rect rect{r.x, r.y, r.w, r.h};
        SDL_UpdateTexture(m.frameTexture, &rect, m.soft->pixels() + static_cast<std::ptrdiff_t>(r.y) * m.soft->width() + r.x, m.soft->width() * 4);
    }
    SDL_SetRenderDrawColor(m.renderer, 0, 0, 0, 255);
    SDL_RenderClear(m.renderer);  // the letterbox bars
    SDL_RenderCopy(m.renderer, m.frameTexture, nullptr, nullptr);
}

namespace {

// A frame is opaque whatever the target kept in its alpha channel.
bool SavePng(SDL_Surface* shot, const std::string& path) {
    for (int y = 0; y < shot->h; ++y) {
        auto* row = static_cast<Uint8*>(shot->pixels) + static_cast<std::ptrdiff_t>(y) * shot->pitch;
        for (int x = 0; x < shot->w; ++x) row[x * 4 + 3] = 255;
    }
    return IMG_SavePNG(shot, path.c_str()) == 0;
}

}  // namespace

bool SdlPlatform::SaveScreenshot(const std::string& pngPath) {
    Impl& m = *impl_;
    if (m.soft) {
        const int w = m.soft->width(), h = m.soft->height();
        SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        if (!shot) return Fail("cannot make the screenshot surface");
        for (int y = 0; y < h; ++y)
            std::memcpy(static_cast<Uint8*>(shot->pixels) + static_cast<std::ptrdiff_t>(y) * shot->pitch, m.soft->pixels() + static_cast<std::ptrdiff_t>(y) * w,
                        static_cast<std::size_t>(w) * 4);
        const bool ok = SavePng(shot, pngPath);
        if (!ok) Fail("cannot save the screenshot");
        SDL_FreeSurface(shot);
        return ok;
    }
    if (!m.renderer) return false;
    // The logical screen as it lies in the output, in output pixels.
    SDL_Rect vp;
    float sx = 1, sy = 1;
    SDL_RenderGetViewport(m.renderer, &vp);
    SDL_RenderGetScale(m.renderer, &sx, &sy);
    const int w = std::max(1, static_cast<int>(vp.w * sx + 0.5f)), h = std::max(1, static_cast<int>(vp.h * sy + 0.5f));
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!shot) return Fail("cannot make the screenshot surface");
    const bool ok = SDL_RenderReadPixels(m.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0 && SavePng(shot, pngPath);
    if (!ok) Fail("cannot save the screenshot");
    SDL_FreeSurface(shot);
    return ok;
}

void SdlPlatform::Present() {
    Impl& m = *impl_;
    if (!m.window || !m.renderer) return;
    SDL_RenderPresent(m.renderer);
    // Vsync usually paces us; where it does not (software, some drivers), wait for
    // the next frame's due time: sleep most of the way (a sleep may run long by a
    // millisecond), then yield until it comes. Due times follow one another, so the
    // frames keep an even beat; a frame that ran late starts the beat again.
    const double due = m.lastPresent + m.minFrameSeconds;
    double now = NowSeconds();
    if (due - now > 0.002) SDL_Delay(static_cast<Uint32>((due - now - 0.0015) * 1000.0));
    while ((now = NowSeconds()) < due) std::this_thread::yield();
    m.lastPresent = now - due < m.minFrameSeconds ? due : now;
}

void SdlPlatform::Shutdown() {
    Impl& m = *impl_;
    // The game's window goes with its sound; an offscreen helper leaves the sound alone.
    if (m.window && dynamic_cast<SdlAudioBackend*>(&eng::Audio::Backend())) eng::Audio::SetBackend(nullptr);
    m.gpu.reset();
    m.soft.reset();
    m.text.reset();
    if (m.ttf) TTF_Quit();
    m.ttf = false;
    if (m.frameTexture) SDL_DestroyTexture(m.frameTexture);
    m.frameTexture = nullptr;
    if (m.renderer) SDL_DestroyRenderer(m.renderer);
    m.renderer = nullptr;
    if (m.window) SDL_DestroyWindow(m.window);
    m.window = nullptr;
    if (m.subsystems) SDL_QuitSubSystem(m.subsystems);
    m.subsystems = 0;
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

double SdlPlatform::NowSeconds() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

std::string SdlPlatform::PrefPath(const char* app) {
#if defined(__unix__) || defined(__APPLE__)
    // An empty XDG_DATA_HOME means the default folder (SDL would take it for the file system root).
    if (const char* xdg = SDL_getenv("XDG_DATA_HOME"); xdg && !*xdg) unsetenv("XDG_DATA_HOME");
#endif
    // No organisation folder: the path is the one the game has always used, so saves stay where they are.
    char* path = SDL_GetPrefPath("", app);
    if (!path) return {};
    std::string dir(path);
    SDL_free(path);
    while (dir.size() > 1 && (dir.back() == '/' || dir.back() == '\\')) dir.pop_back();
    return dir;
}

namespace {

// An SDL stream that appends to a byte vector.
SDL_RWops* Appender(std::vector<std::uint8_t>& bytes) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->hidden.unknown.data1 = &bytes;
    rw->size = [](SDL_RWops* s) { return static_cast<Sint64>(static_cast<std::vector<std::uint8_t>*>(s->hidden.unknown.data1)->size()); };
    rw->seek = [](SDL_RWops* s, Sint64, int) { return s->size(s); };  // writes only append; a tell reads the end
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* s, const void* data, size_t size, size_t count) {
        auto* out = static_cast<std::vector<std::uint8_t>*>(s->hidden.unknown.data1);
        const auto* p = static_cast<const std::uint8_t*>(data);
        out->insert(out->end(), p, p + size * count);
        return count;
    };
    rw->close = [](SDL_RWops* s) {
        SDL_FreeRW(s);
        return 0;
    };
    return rw;
}

}  // namespace

std::vector<std::uint8_t> SdlPlatform::EncodePng(int width, int height, const std::vector<std::uint8_t>& pixels,
                                                 const std::vector<std::array<std::uint8_t, 3>>& palette) {
    std::vector<std::uint8_t> png;
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) return png;
    SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, width, height, 8, SDL_PIXELFORMAT_INDEX8);
    if (!image) return png;
    std::vector<SDL_Color> colours;
    for (const auto& c : palette) colours.push_back({c[0], c[1], c[2], 255});
    SDL_SetPaletteColors(image->format->palette, colours.data(), 0, static_cast<int>(colours.size()));
    for (int y = 0; y < height; ++y)
        std::memcpy(static_cast<Uint8*>(image->pixels) + static_cast<std::ptrdiff_t>(y) * image->pitch,
                    pixels.data() + static_cast<std::ptrdiff_t>(y) * width, static_cast<std::size_t>(width));
    if (SDL_RWops* out = Appender(png); !out || IMG_SavePNG_RW(image, out, 1) != 0) png.clear();
    SDL_FreeSurface(image);
    return png;
}

void SdlPlatform::InstallAudio() {
    if (auto backend = SdlAudioBackend::Open()) eng::Audio::SetBackend(std::move(backend));
}

std::string SdlPlatform::PreferredLocale() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return "";
    std::string name;
    if (locales[0].language) {
        name = locales[0].language;
        if (locales[0].country) name += std::string("_") + locales[0].country;
    }
    SDL_free(locales);
    return name;
}

}  // namespace plat
