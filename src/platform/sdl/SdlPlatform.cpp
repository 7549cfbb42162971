#include "platform/sdl/SdlPlatform.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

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
    Backend backend = Backend::Tiles;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* target = nullptr;  // offscreen Sdl: the surface SDL's software renderer draws in
    std::unique_ptr<SdlText> text;
    std::unique_ptr<SdlRenderer> gpu;
    std::unique_ptr<SoftRenderer> soft;
    eng::RenderList list;
    eng::Color background;
    Uint32 subsystems = 0;
    bool ttf = false;
    // Frame state: what the last Render drew and the next Present shows.
    std::uint64_t lastSignature = 0;
    bool haveSignature = false;
    bool drawn = false;  // the renderer holds the current list's picture
    bool repaint = true;  // the window lost its picture (exposed, resized): send all of it
    std::vector<SDL_Rect> dirty;  // window surface pixels to send
    bool presented = false;
    // Pacing.
    double minFrameSeconds = 1.0 / 60.0;
    double lastPresent = 0;
    int stillFrames = 0;
    bool hasPending = false;
    SDL_Event pending{};  // an event that ended a wait, handled first by the next PollEvents
};

namespace {

// Once the picture has stood still this many frames, frames come at the slower beat.
constexpr int kStillFramesBeforeIdle = 30;
constexpr double kIdleFrameSeconds = 1.0 / 15.0;

// Returns false so that a caller can log and give up in one statement. SDL_ttf and SDL_image
// report through the same SDL error string, so it serves them too.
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
    // With a 9:16 screen and 1000 usable rows, h becomes 900 and w 506. If the usable width were
    // only 400, w would be capped at 360 and h pulled back to 640.
    h = static_cast<int>(usable.h * 0.9f);
    w = static_cast<int>(h * aspect);
    if (w > usable.w * 0.9f) {
        w = static_cast<int>(usable.w * 0.9f);
        h = static_cast<int>(w / aspect);
    }
}

// SDL pixel (origin top left) to engine screen point (origin bottom left), at the pixel's centre.
eng::Vec2 ToEngine(float x, float y) { return {x + 0.5f, static_cast<float>(eng::Screen::height) - y - 0.5f}; }

// The largest rect of the logical screen's shape centred in w x h.
SDL_Rect Letterbox(int w, int h) {
    const long sw = eng::Screen::width, sh = eng::Screen::height;
    SDL_Rect r{0, 0, w, h};
    if (static_cast<long>(w) * sh > static_cast<long>(h) * sw) r.w = static_cast<int>(h * sw / sh);
    else r.h = static_cast<int>(w * sh / sw);
    r.x = (w - r.w) / 2;
    r.y = (h - r.h) / 2;
    return r;
}

Backend FromEnvironment(Backend asked) {
    if (asked != Backend::Auto) return asked;
    const char* v = std::getenv("BUBBLEGROVE_RENDERER");
    if (!v || !*v) return Backend::Auto;
    if (std::strcmp(v, "tiles") == 0) return Backend::Tiles;
    if (std::strcmp(v, "sdl") == 0) return Backend::Sdl;
    eng::Log::Warn("BUBBLEGROVE_RENDERER=", v, " is neither tiles nor sdl; choosing by the machine");
    return Backend::Auto;
}

// OpenGL drawn by the CPU: on such a machine our own renderer costs far less.
bool OnSoftwareRasteriser(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
    if (info.flags & SDL_RENDERER_SOFTWARE) return true;
    if (std::strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned kGlRenderer = 0x1F01;
    const auto* name = getString ? reinterpret_cast<const char*>(getString(kGlRenderer)) : nullptr;
    if (!name) return false;
    for (const char* soft : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (std::strstr(name, soft)) return true;
    return false;
}

// Auto's answer from an earlier start on this machine, or Auto when there is none.
Backend RememberedChoice(const std::string& file) {
    if (file.empty()) return Backend::Auto;
    std::ifstream in(file);
    std::string word;
    in >> word;
    return word == "tiles" ? Backend::Tiles : word == "sdl" ? Backend::Sdl : Backend::Auto;
}

void Remember(const std::string& file, const char* choice) {
    if (file.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
    std::ofstream out(file, std::ios::trunc);
    out << choice << "\n# the window renderer found for this machine; delete this file to ask again\n";
    if (!out) eng::Log::Warn("cannot remember the renderer choice in ", file);
}

}  // namespace

SdlPlatform::SdlPlatform() : impl_(std::make_unique<Impl>()) {}
SdlPlatform::~SdlPlatform() { Shutdown(); }

bool SdlPlatform::Init(const SdlConfig& config) {
    Shutdown();
    Impl& m = *impl_;
    m = Impl{};
    m.config = config;
    Backend want = FromEnvironment(config.backend);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");  // read when textures are made
    if (config.windowed) {
#ifdef __GLIBC__
        // Pictures and their copies come and go during play; from their own mappings they
        // go back to the system when freed instead of staying in a heap that only grows.
        mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
        SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");  // the first click on the window plays
        // The window surface straight from the display server (shared memory on X11), not
        // through an OpenGL texture that would cost what the tiles save.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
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
        SDL_DisplayMode mode;
        if (SDL_GetWindowDisplayMode(m.window, &mode) == 0 && mode.refresh_rate > 0) m.minFrameSeconds = 1.0 / mode.refresh_rate;
        const bool probe = want == Backend::Auto;
        if (probe) want = RememberedChoice(config.choiceFile);
        if (want != Backend::Tiles) {
            m.renderer = SDL_CreateRenderer(m.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
            if (!m.renderer) {
                eng::Log::Warn("no accelerated renderer (", SDL_GetError(), "); drawing with our own");
            } else if (want == Backend::Auto && OnSoftwareRasteriser(m.renderer)) {
                eng::Log::Info("OpenGL runs on the CPU here; drawing with our own renderer (--renderer sdl forces SDL's)");
                SDL_DestroyRenderer(m.renderer);
                m.renderer = nullptr;
            }
            if (probe && want == Backend::Auto) Remember(config.choiceFile, m.renderer ? "sdl" : "tiles");
        }
        if (m.renderer) {
            m.backend = Backend::Sdl;
            SDL_RenderSetLogicalSize(m.renderer, eng::Screen::width, eng::Screen::height);
        }
    } else if (want == Backend::Sdl) {
        m.target = SDL_CreateRGBSurfaceWithFormat(0, eng::Screen::width, eng::Screen::height, 32, SDL_PIXELFORMAT_RGBA32);
        m.renderer = m.target ? SDL_CreateSoftwareRenderer(m.target) : nullptr;
        if (!m.renderer) {
            Fail("cannot create SDL's software renderer");
            Shutdown();
            return false;
        }
        m.backend = Backend::Sdl;
    }
    if (TTF_Init() != 0) {
        Fail("cannot start SDL_ttf");
        Shutdown();
        return false;
    }
    m.ttf = true;
    m.text = std::make_unique<SdlText>();
    if (m.backend == Backend::Sdl) m.gpu = std::make_unique<SdlRenderer>(m.renderer, *m.text);
    else if (!m.window) m.soft = std::make_unique<SoftRenderer>(eng::Screen::width, eng::Screen::height, *m.text);  // a window's comes with its size
    m.lastPresent = NowSeconds();
    return true;
}

Backend SdlPlatform::backend() const { return impl_->backend; }
bool SdlPlatform::presented() const { return impl_->presented; }

bool SdlPlatform::PollEvents() {
    Impl& m = *impl_;
    if (!m.window) return true;
    eng::Input::BeginFrame();
    // Our own renderer shows the screen letterboxed in the window: pointer positions
    // come in window points and go to logical pixels here (SDL's renderer does that itself).
    float scale = 1, offsetX = 0, offsetY = 0;
    if (m.backend == Backend::Tiles) {
        int ww = 0, wh = 0, pw = 0, ph = 0;
        SDL_GetWindowSize(m.window, &ww, &wh);
        SDL_GetWindowSizeInPixels(m.window, &pw, &ph);
        const float density = ww > 0 ? static_cast<float>(pw) / ww : 1.f;
        const SDL_Rect view = Letterbox(pw, ph);
        scale = view.w > 0 ? density * eng::Screen::width / view.w : 1.f;
        offsetX = static_cast<float>(view.x) / density;
        offsetY = static_cast<float>(view.y) / density;
    }
    auto at = [&](int x, int y) { return ToEngine((x - offsetX) * scale, (y - offsetY) * scale); };
    bool open = true;
    SDL_Event e;
    auto handle = [&] {
        switch (e.type) {
            case SDL_QUIT: open = false; break;
            case SDL_MOUSEMOTION: eng::Input::PointerMove(at(e.motion.x, e.motion.y)); break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT) eng::Input::PointerDown(at(e.button.x, e.button.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT) eng::Input::PointerUp(at(e.button.x, e.button.y));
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
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) m.repaint = true;
                break;
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET:
                if (m.gpu) m.gpu->Invalidate();
                if (m.soft) m.soft->Invalidate();
                m.repaint = true;
                break;
            default: break;
        }
    };
    if (m.hasPending) {
        e = m.pending;
        m.hasPending = false;
        handle();
    }
    while (SDL_PollEvent(&e)) handle();
    return open;
}

void SdlPlatform::Render() {
    Impl& m = *impl_;
    if (!m.gpu && !m.soft && !m.window) return;
    eng::BuildRenderList(m.list);
    eng::Camera* cam = eng::Camera::main.get();
    m.background = cam ? cam->backgroundColor : eng::Color(0, 0, 0, 1);
    const eng::Color& bg = m.background;
    const SDL_Color b8 = ToSdl(bg);
    const std::uint64_t signature = m.list.Signature() * 31 + (static_cast<std::uint64_t>(b8.r) << 16 | b8.g << 8 | b8.b);
    const bool same = m.haveSignature && signature == m.lastSignature && !m.repaint;
    m.lastSignature = signature;
    m.haveSignature = true;
    if (m.gpu) {
        if (same) return;
        m.gpu->Draw(m.list, bg);
        m.drawn = true;
        m.repaint = false;
        return;
    }
    if (!m.window) {
        if (!same) m.soft->Draw(m.list, bg);
        return;
    }
    SDL_Surface* surface = SDL_GetWindowSurface(m.window);
    if (!surface || surface->format->BytesPerPixel != 4) {
        Fail("cannot draw into the window surface");
        return;
    }
    // The frame is drawn at the size the window shows it.
    const SDL_Rect view = Letterbox(surface->w, surface->h);
    if (view.w <= 0 || view.h <= 0) return;
    if (!m.soft || m.soft->width() != view.w || m.soft->height() != view.h) {
        m.soft = std::make_unique<SoftRenderer>(view.w, view.h, *m.text);
        m.repaint = true;
    }
    if (m.repaint) m.soft->Invalidate();
    if (same && !m.repaint) return;
    m.soft->Draw(m.list, bg);
    SoftRenderer::Target t;
    t.width = surface->w;
    t.height = surface->h;
    t.rShift = surface->format->Rshift;
    t.gShift = surface->format->Gshift;
    t.bShift = surface->format->Bshift;
    t.x = view.x;
    t.y = view.y;
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    if (m.repaint) SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));  // the letterbox bars
    t.pixels = static_cast<std::uint32_t*>(surface->pixels);
    t.pitch = surface->pitch;
    if (m.repaint) {
        m.soft->CopyTo(t, {0, 0, view.w, view.h});
        m.dirty.assign(1, SDL_Rect{0, 0, surface->w, surface->h});
        m.repaint = false;
    } else {
        for (const SoftRenderer::Rect& r : m.soft->changed()) {
            m.soft->CopyTo(t, r);
            m.dirty.push_back({r.x + view.x, r.y + view.y, r.w, r.h});
        }
    }
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
}

bool SdlPlatform::ReadFrame(std::vector<std::uint32_t>& rgba, int& width, int& height) {
    Impl& m = *impl_;
    if (m.soft) {
        width = m.soft->width();
        height = m.soft->height();
        rgba.assign(m.soft->pixels(), m.soft->pixels() + static_cast<std::ptrdiff_t>(width) * height);
    } else {
        if (!m.renderer) return false;
        if (!m.drawn) m.gpu->Draw(m.list, m.background);  // a window's last picture may be gone once presented
        m.drawn = true;
        // The logical screen as it lies in the output, in output pixels.
        SDL_Rect vp;
        float sx = 1, sy = 1;
        SDL_RenderGetViewport(m.renderer, &vp);
        SDL_RenderGetScale(m.renderer, &sx, &sy);
        width = std::max(1, static_cast<int>(vp.w * sx + 0.5f));
        height = std::max(1, static_cast<int>(vp.h * sy + 0.5f));
        rgba.resize(static_cast<std::size_t>(width) * height);
        if (SDL_RenderReadPixels(m.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4) != 0) return Fail("cannot read the frame");
    }
    // A frame is opaque whatever the target kept in its alpha channel.
    for (std::uint32_t& p : rgba) p |= 0xFF000000u;
    return true;
}

bool SdlPlatform::SaveScreenshot(const std::string& pngPath) {
    std::vector<std::uint32_t> rgba;
    int w = 0, h = 0;
    if (!ReadFrame(rgba, w, h)) return false;
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!shot) return Fail("cannot make the screenshot surface");
    const bool ok = IMG_SavePNG(shot, pngPath.c_str()) == 0;
    if (!ok) Fail("cannot save the screenshot");
    SDL_FreeSurface(shot);
    return ok;
}

void SdlPlatform::Present() {
    Impl& m = *impl_;
    if (!m.window) return;
    m.presented = false;
    if (m.gpu && m.drawn) {
        SDL_RenderPresent(m.renderer);
        m.drawn = false;
        m.presented = true;
    } else if (m.soft && !m.dirty.empty()) {
        if (SDL_UpdateWindowSurfaceRects(m.window, m.dirty.data(), static_cast<int>(m.dirty.size())) != 0) {
            Fail("cannot show the frame");
            m.repaint = true;
        }
        m.dirty.clear();
        m.presented = true;
    }
    m.stillFrames = m.presented ? 0 : m.stillFrames + 1;
    // Due times follow one another, so the frames keep an even beat; a frame that ran
    // late starts the beat again. The wait sleeps in the event queue: a touch or a key
    // ends it, and the next frame starts at once.
    const double interval = m.stillFrames >= kStillFramesBeforeIdle ? kIdleFrameSeconds : m.minFrameSeconds;
    const double due = m.lastPresent + interval;
    double now = NowSeconds();
    if (due > now && !m.hasPending) {
        const int ms = std::max(1, static_cast<int>((due - now) * 1000.0 + 0.5));
        if (SDL_WaitEventTimeout(&m.pending, ms) == 1) {
            m.hasPending = true;
            m.stillFrames = 0;
        }
        now = NowSeconds();
    }
    m.lastPresent = m.hasPending || now - due >= interval ? now : due;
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
    if (m.renderer) SDL_DestroyRenderer(m.renderer);
    m.renderer = nullptr;
    if (m.target) SDL_FreeSurface(m.target);
    m.target = nullptr;
    if (m.window) SDL_DestroyWindow(m.window);
    m.window = nullptr;
    if (m.subsystems) SDL_QuitSubSystem(m.subsystems);
    m.subsystems = 0;
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

// Counts from the steady clock's own epoch, so only differences mean anything; setting the system
// time does not disturb the pacing.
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
    // When Open returns null, the backend already installed stays in place.
    if (auto backend = SdlAudioBackend::Open()) eng::Audio::SetBackend(std::move(backend));
}

}  // namespace plat
