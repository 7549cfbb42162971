#include "platform/sdl/SdlText.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "engine/Log.h"

namespace plat {

namespace {

constexpr const char* kFontDir = "/usr/share/fonts/truetype/dejavu/";
constexpr const char* kFallbackFont = "DejaVuSans-Bold";
constexpr const char* kCjkFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
constexpr std::size_t kMaxRasters = 512;
constexpr std::size_t kMaxBytes = 8u << 20;

// Han, kana, hangul and full-width forms need the CJK font.
bool HasCjk(const std::string& s) {
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp;
        int len;
        if (c < 0x80) {
            cp = c;
            len = 1;
        } else if ((c >> 5) == 0x6) {
            cp = c & 0x1F;
            len = 2;
        } else if ((c >> 4) == 0xE) {
            cp = c & 0x0F;
            len = 3;
        } else {
            cp = c & 0x07;
            len = 4;
        }
        for (int k = 1; k < len && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        if ((cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
            (cp >= 0xFE30 && cp <= 0xFE4F) || (cp >= 0xFF00 && cp <= 0xFFEF) || cp >= 0x20000)
            return true;
        i += static_cast<std::size_t>(len);
    }
    return false;
}

int Column(eng::Text::Align a) { return static_cast<int>(a) % 3; }  // 0 left, 1 centre, 2 right
int Row(eng::Text::Align a) { return static_cast<int>(a) / 3; }     // 0 upper, 1 middle, 2 lower

// An engine texture (straight-alpha RGBA bytes) holding a copy of an SDL surface.
std::shared_ptr<eng::Texture> TextureFromSurface(SDL_Surface* s) {
    if (!s || s->w <= 0 || s->h <= 0) return nullptr;
    SDL_Surface* rgba = s->format->format == SDL_PIXELFORMAT_RGBA32 ? s : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return nullptr;
    auto t = std::make_shared<eng::Texture>();
    t->width = rgba->w;
    t->height = rgba->h;
    t->pixels.resize(static_cast<std::size_t>(rgba->w) * rgba->h);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(t->pixels.data() + static_cast<std::size_t>(y) * rgba->w,
                    static_cast<const Uint8*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch, static_cast<std::size_t>(rgba->w) * 4);
    if (rgba != s) SDL_FreeSurface(rgba);
    return t;
}

}  // namespace

SdlText::~SdlText() {
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
}

const std::string& SdlText::FontPath(const std::string& name, bool cjk) {
    const std::string key = cjk ? "cjk:" + name : name;
    auto it = fontPaths_.find(key);
    if (it != fontPaths_.end()) return it->second;
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string path;
    if (cjk && fs::exists(kCjkFont, ec)) {
        path = kCjkFont;
    } else if (std::string own = kFontDir + name + ".ttf"; fs::exists(own, ec)) {
        path = own;
    } else if (std::string fallback = std::string(kFontDir) + kFallbackFont + ".ttf"; fs::exists(fallback, ec)) {
        path = fallback;
    } else if (fs::exists(kCjkFont, ec)) {
        path = kCjkFont;
    }
    if (path.empty()) eng::Log::Error("no font file found for \"", name, "\"");
    return fontPaths_.emplace(key, path).first->second;
}

TTF_Font* SdlText::Font(const std::string& path, int pixelSize) {
    if (path.empty()) return nullptr;
    std::string key = path + '#' + std::to_string(pixelSize);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(path.c_str(), pixelSize);
    if (!f) eng::Log::Error("cannot open font ", path, ": ", TTF_GetError());
    fonts_.emplace(std::move(key), f);
    return f;
}

bool SdlText::Rasterise(const eng::RenderText& t, int pixelSize, int outlinePx, int wrapPx, Raster& out) {
    TTF_Font* f = Font(FontPath(t.font, HasCjk(t.text)), pixelSize);
    if (!f) return false;
    static constexpr int kWrapAlign[3] = {TTF_WRAPPED_ALIGN_LEFT, TTF_WRAPPED_ALIGN_CENTER, TTF_WRAPPED_ALIGN_RIGHT};
    TTF_SetFontWrappedAlign(f, kWrapAlign[Column(t.alignment)]);
    const SDL_Color white{255, 255, 255, 255};
    TTF_SetFontOutline(f, 0);
    SDL_Surface* fill = TTF_RenderUTF8_Blended_Wrapped(f, t.text.c_str(), white, static_cast<Uint32>(wrapPx));
    if (!fill) return false;
    out.fill = TextureFromSurface(fill);
    SDL_FreeSurface(fill);
    if (!out.fill) return false;
    out.bytes = static_cast<std::size_t>(out.fill->width) * out.fill->height * 4;
    if (outlinePx > 0) {
        TTF_SetFontOutline(f, outlinePx);
        // The outlined glyphs are wider by the outline on each side; widen the wrap to match.
        SDL_Surface* ring = TTF_RenderUTF8_Blended_Wrapped(f, t.text.c_str(), white, wrapPx > 0 ? static_cast<Uint32>(wrapPx + 2 * outlinePx) : 0u);
        TTF_SetFontOutline(f, 0);
        if (ring) {
            out.outline = TextureFromSurface(ring);
            out.outlinePx = outlinePx;
            out.bytes += static_cast<std::size_t>(ring->w) * ring->h * 4;
            SDL_FreeSurface(ring);
        }
    }
    return true;
}

SdlText::Raster* SdlText::Find(const eng::RenderText& t, int pixelSize, int outlinePx, int wrapPx) {
    key_.assign(t.text);
    key_ += '\x1f';
    key_ += t.font;
    key_ += '\x1f';
    for (int v : {pixelSize, outlinePx, wrapPx, Column(t.alignment)}) {
        key_ += std::to_string(v);
        key_ += ',';
    }
    if (auto it = rasters_.find(key_); it != rasters_.end()) {
        lru_.splice(lru_.begin(), lru_, it->second.lru);
        return &it->second;
    }
    Raster r;
    if (!Rasterise(t, pixelSize, outlinePx, wrapPx, r)) return nullptr;
    lru_.push_front(key_);
    r.lru = lru_.begin();
    bytes_ += r.bytes;
    Raster* stored = &rasters_.emplace(key_, r).first->second;
    Evict();
    return stored;
}

void SdlText::Evict() {
    while ((rasters_.size() > kMaxRasters || bytes_ > kMaxBytes) && lru_.size() > 1) {
        auto it = rasters_.find(lru_.back());
        bytes_ -= it->second.bytes;
        rasters_.erase(it);
        lru_.pop_back();
    }
}

namespace {

TextQuad Quad(std::shared_ptr<const eng::Texture> tex, const eng::Affine& m, float x0, float y0, float x1, float y1, eng::Color top,
              eng::Color bottom) {
    auto corner = [&](float x, float y, eng::Color c, float u, float v) {
        return eng::RenderVertex{{m.a * x + m.c * y + m.tx, m.b * x + m.d * y + m.ty}, {u, v}, c};
    };
    return {std::move(tex), {corner(x0, y0, bottom, 0, 1), corner(x1, y0, bottom, 1, 1), corner(x1, y1, top, 1, 0), corner(x0, y1, top, 0, 0)}};
}

}  // namespace

void SdlText::Layout(const eng::RenderText& t, float outputScale, std::vector<TextQuad>& out) {
    const eng::Affine& m = t.toScreen;
    // Rasterise near the size the caption covers in output pixels, in quarter steps
    // so a scale tween reuses a few rasters instead of making one a frame.
    const float scale = std::sqrt(std::fabs(m.a * m.d - m.b * m.c)) * outputScale;
    const float q = std::clamp(std::round(scale * 4.f) / 4.f, 0.25f, 8.f);
    const int px = std::max(1, static_cast<int>(std::lround(t.fontSize * q)));
    const int outlinePx = t.outline ? std::max(1, static_cast<int>(std::lround(t.outlineWidth * q))) : 0;
    const int wrapPx = t.size.x > 0 ? static_cast<int>(std::ceil(t.size.x * q)) + 1 : 0;
    Raster* r = Find(t, px, outlinePx, wrapPx);
    if (!r) return;

    // Block size and place inside the rect, in rect units.
    const float bw = r->fill->width / q, bh = r->fill->height / q;
    static constexpr float kAlongX[3] = {0, 0.5f, 1}, kAlongY[3] = {1, 0.5f, 0};
    float x0 = (t.size.x - bw) * kAlongX[Column(t.alignment)];
    float y0 = (t.size.y - bh) * kAlongY[Row(t.alignment)];
    // Unrotated at one raster pixel per output pixel: snap to whole output pixels to stay sharp.
    if (m.b == 0 && m.c == 0 && std::fabs(m.a * outputScale - q) < 1e-3f && std::fabs(m.d * outputScale - q) < 1e-3f) {
        float sx = (m.a * x0 + m.tx) * outputScale, sy = (m.d * (y0 + bh) + m.ty) * outputScale;
        x0 += (std::round(sx) - sx) / q;
        y0 += (std::round(sy) - sy) / q;
    }
    if (r->outline) {
        const float o = r->outlinePx / q;
        const float ox0 = x0 - o, oy1 = y0 + bh + o;
        out.push_back(Quad(r->outline, m, ox0, oy1 - r->outline->height / q, ox0 + r->outline->width / q, oy1, t.outlineColor, t.outlineColor));
    }
    out.push_back(Quad(r->fill, m, x0, y0, x0 + bw, y0 + bh, t.gradient ? t.gradientTop : t.color, t.gradient ? t.gradientBottom : t.color));
}

}  // namespace plat
