#include "platform/sdl/SdlText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace plat {

namespace {

constexpr const char* kFontExtension = ".ttf";
// Where a caption's own face lacks a character, the first of these that has them all draws it.
constexpr const char* kFallbackFaces[] = {"DejaVuSans-Bold.ttf", "wqy-microhei.ttc", "Loma-Bold.ttf"};
constexpr int kProbeSize = 16;
constexpr std::size_t kMaxRasters = 512;
constexpr std::size_t kMaxBytes = 8u << 20;

// The characters of a UTF-8 text (a broken sequence reads as U+FFFD).
std::u32string Decode(const std::string& s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (len == 0 || i + len > s.size()) {
            out += U'\uFFFD';
            ++i;
            continue;
        }
        char32_t cp = len == 1 ? c : c & (0x7F >> len);
        for (int k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out += cp;
        i += static_cast<std::size_t>(len);
    }
    return out;
}

// Column and Row take the enum as running row by row in threes: value 5 is column 2, row 1.
int Column(eng::Text::Align a) { return static_cast<int>(a) % 3; }  // 0 left, 1 centre, 2 right
int Row(eng::Text::Align a) { return static_cast<int>(a) / 3; }     // 0 upper, 1 middle, 2 lower

// An engine texture (straight-alpha RGBA bytes) holding a copy of an SDL surface.
std::shared_ptr<eng::Texture> TextureFromSurface(SDL_Surface* s) {
    if (!s || s->w <= 0 || s->h <= 0) return nullptr;
    // Converts only when the format differs. The caller keeps ownership of s; just the converted
    // copy is freed here.
    SDL_Surface* rgba = s->format->format == SDL_PIXELFORMAT_RGBA32 ? s : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return nullptr;
    auto t = std::make_shared<eng::Texture>();
    t->width = rgba->w;
    t->height = rgba->h;
    t->pixels.resize(static_cast<std::size_t>(rgba->w) * rgba->h);
    // Copied row by row because the surface's pitch may be larger than its width in bytes.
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

const std::string& SdlText::FontFile(const std::string& file) {
    if (auto it = fontFiles_.find(file); it != fontFiles_.end()) return it->second;
    // The packaged copy beside the assets first, then the build's own copy.
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string path;
    if (fs::path packaged = fs::path(eng::Resources::AssetRoot()) / "Fonts" / file; fs::is_regular_file(packaged, ec))
        path = packaged.string();
    else if (fs::path built = fs::path(BG_FONT_DIR) / file; fs::is_regular_file(built, ec))
        path = built.string();
    return fontFiles_.emplace(file, std::move(path)).first->second;
}

SdlText::FontChoice SdlText::ChooseFont(const std::string& face, const std::string& text) {
    std::u32string chars;
    for (char32_t c : Decode(text))
        if (c >= 0x20 && c != 0x7F) chars += c;  // line breaks and controls draw nothing
    std::vector<std::string> files{face + kFontExtension};
    files.insert(files.end(), std::begin(kFallbackFaces), std::end(kFallbackFaces));
    FontChoice best;
    bool first = true;
    for (const std::string& file : files) {
        const std::string& path = FontFile(file);
        TTF_Font* f = Font(path, kProbeSize);
        if (!f) continue;
        std::u32string missing;
        for (char32_t c : chars)
            if (!TTF_GlyphIsProvided32(f, static_cast<Uint32>(c))) missing += c;
        if (first || missing.size() < best.missing.size()) best = {path, missing};
        first = false;
        if (missing.empty()) break;
    }
    if (first) eng::Log::Error("no font file found for \"", face, "\"");
    return best;
}

std::string SdlText::FontPath(const std::string& face, const std::string& text) {
    FontChoice choice = ChooseFont(face, text);
    if (!choice.missing.empty() && reportedMissing_.insert(text).second) {
        std::string codes;
        char code[16];
        for (char32_t c : choice.missing) {
            std::snprintf(code, sizeof code, " U+%04X", static_cast<unsigned>(c));
            codes += code;
        }
        eng::Log::Error("no font has every character of \"", text, "\"; missing:", codes);
    }
    return std::move(choice.path);
}

TTF_Font* SdlText::Font(const std::string& path, int pixelSize) {
    if (path.empty()) return nullptr;
    std::string key = path + '#' + std::to_string(pixelSize);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(path.c_str(), pixelSize);
    if (!f) eng::Log::Error("cannot open font ", path, ": ", TTF_GetError());
    // A null is stored as well, so a font that failed to open is not tried again at this size; the
    // destructor checks for it.
    fonts_.emplace(std::move(key), f);
    return f;
}

namespace {

// `text` drawn glyph by glyph with `spacing` extra pixels after each, one line per
// "\n" aligned by `column`; white, alpha coverage only (the glyphs are tinted later).
// Outlined glyphs overhang their advance by `outline` on each side.
SDL_Surface* RenderSpaced(TTF_Font* f, const std::string& text, int spacing, int column, int outline) {
    std::vector<std::vector<SDL_Surface*>> lines(1);
    std::vector<int> widths(1, 0);
    const SDL_Color white{255, 255, 255, 255};
    for (char32_t c : Decode(text)) {
        if (c == U'\n') {
            lines.emplace_back();
            widths.push_back(0);
            continue;
        }
        SDL_Surface* g = TTF_RenderGlyph32_Blended(f, static_cast<Uint32>(c), white);
        if (!g) continue;
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(g, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(g);
        if (!rgba) continue;
        widths.back() += lines.back().empty() ? rgba->w : rgba->w - 2 * outline + spacing;
        lines.back().push_back(rgba);
    }
    const int lineHeight = TTF_FontLineSkip(f);
    const int w = std::max(1, *std::max_element(widths.begin(), widths.end()));
    const int h = std::max(1, lineHeight * static_cast<int>(lines.size()));
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (std::size_t l = 0; l < lines.size(); ++l) {
        int x = (w - widths[l]) * column / 2;
        for (SDL_Surface* g : lines[l]) {
            // Neighbouring glyphs may overlap: keep the stronger coverage of the two.
            for (int y = 0; out && y < g->h && static_cast<int>(l) * lineHeight + y < h; ++y) {
                auto* dst = static_cast<Uint8*>(out->pixels) + static_cast<std::ptrdiff_t>(l * lineHeight + y) * out->pitch;
                const auto* src = static_cast<const Uint8*>(g->pixels) + static_cast<std::ptrdiff_t>(y) * g->pitch;
                for (int gx = 0; gx < g->w; ++gx) {
                    const int px = x + gx;
                    if (px < 0 || px >= w) continue;
                    Uint8* d = dst + px * 4;
                    d[0] = d[1] = d[2] = 255;
                    d[3] = std::max(d[3], src[gx * 4 + 3]);
                }
            }
            x += g->w - 2 * outline + spacing;
            SDL_FreeSurface(g);
        }
    }
    return out;
}

// Box-blurs the coverage of a white raster across `radius` pixels each way, so an edge fades out.
void SoftenAlpha(eng::Texture& t, int radius) {
    if (radius <= 0) return;
    std::vector<int> line;
    auto pass = [&](int count, int length, auto at) {
        for (int i = 0; i < count; ++i) {
            line.assign(static_cast<std::size_t>(length) + 1, 0);
            for (int k = 0; k < length; ++k) line[static_cast<std::size_t>(k) + 1] = line[static_cast<std::size_t>(k)] + static_cast<int>(at(i, k) >> 24);
            for (int k = 0; k < length; ++k) {
                const int lo = std::max(0, k - radius), hi = std::min(length, k + radius + 1);
                const auto a = static_cast<std::uint32_t>((line[static_cast<std::size_t>(hi)] - line[static_cast<std::size_t>(lo)]) / (2 * radius + 1));
                at(i, k) = 0x00FFFFFFu | (a << 24);
            }
        }
    };
    auto pixel = [&t](int x, int y) -> std::uint32_t& { return t.pixels[static_cast<std::size_t>(y) * t.width + x]; };
    pass(t.height, t.width, [&](int y, int x) -> std::uint32_t& { return pixel(x, y); });
    pass(t.width, t.height, [&](int x, int y) -> std::uint32_t& { return pixel(x, y); });
}

}  // namespace

bool SdlText::Rasterise(const eng::RenderText& t, const RasterSize& size, Raster& out) {
    const std::string path = FontPath(t.font, t.text);
    TTF_Font* f = Font(path, size.px);
    if (!f) return false;
    // A bold caption drawn by a fallback face that has no bold cut is emboldened.
    const bool bold = t.font.ends_with("-Bold") && path.find("Bold") == std::string::npos;
    TTF_SetFontStyle(f, bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL);
    static constexpr int kWrapAlign[3] = {TTF_WRAPPED_ALIGN_LEFT, TTF_WRAPPED_ALIGN_CENTER, TTF_WRAPPED_ALIGN_RIGHT};
    TTF_SetFontWrappedAlign(f, kWrapAlign[Column(t.alignment)]);
    const SDL_Color white{255, 255, 255, 255};
    // Spaced captions are laid out by hand and break only at their own line breaks.
    auto render = [&](int wrap) {
        return size.spacingPx != 0 ? RenderSpaced(f, t.text, size.spacingPx, Column(t.alignment), TTF_GetFontOutline(f))
                                   : TTF_RenderUTF8_Blended_Wrapped(f, t.text.c_str(), white, static_cast<Uint32>(wrap));
    };
    // A thickened face is the glyphs drawn with an outline of their own; the ring goes round that.
    TTF_SetFontOutline(f, size.dilatePx);
    SDL_Surface* fill = render(size.wrapPx > 0 ? size.wrapPx + 2 * size.dilatePx : 0);
    if (!fill) return false;
    out.fill = TextureFromSurface(fill);
    SDL_FreeSurface(fill);
    if (!out.fill) return false;
    out.bytes = static_cast<std::size_t>(out.fill->width) * out.fill->height * 4;
    if (size.outlinePx > 0) {
        const int reach = size.dilatePx + size.outlinePx;
        TTF_SetFontOutline(f, reach);
        // The outlined glyphs are wider by the outline on each side; widen the wrap to match.
        SDL_Surface* ring = render(size.wrapPx > 0 ? size.wrapPx + 2 * reach : 0);
        TTF_SetFontOutline(f, 0);
        if (ring) {
            auto soft = TextureFromSurface(ring);
            if (soft) SoftenAlpha(*soft, size.softPx);
            out.outline = std::move(soft);
            out.outlinePx = size.outlinePx;
            out.bytes += static_cast<std::size_t>(ring->w) * ring->h * 4;
            SDL_FreeSurface(ring);
        }
    }
    return true;
}

SdlText::Raster* SdlText::Find(const eng::RenderText& t, const RasterSize& size) {
    key_.assign(t.text);
    key_ += '\x1f';
    key_ += t.font;
    key_ += '\x1f';
    for (int v : {size.px, size.outlinePx, size.wrapPx, size.spacingPx, size.dilatePx, size.softPx, Column(t.alignment)}) {
        key_ += std::to_string(v);
        key_ += ',';
    }
    if (auto it = rasters_.find(key_); it != rasters_.end()) {
        lru_.splice(lru_.begin(), lru_, it->second.lru);
        return &it->second;
    }
    Raster r;
    if (!Rasterise(t, size, r)) return nullptr;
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
        // Quads already laid out share ownership of their textures, so they can still be drawn
        // after this.
        rasters_.erase(it);
        lru_.pop_back();
    }
}

namespace {

// vTop and vBottom: the rows of the texture the quad's top and bottom edges show.
TextQuad Quad(std::shared_ptr<const eng::Texture> tex, const eng::Affine& m, float x0, float y0, float x1, float y1, eng::Color top,
              eng::Color bottom, float vTop = 0, float vBottom = 1) {
    auto corner = [&](float x, float y, eng::Color c, float u, float v) {
        return eng::RenderVertex{{m.a * x + m.c * y + m.tx, m.b * x + m.d * y + m.ty}, {u, v}, c};
    };
    return {std::move(tex),
            {corner(x0, y0, bottom, 0, vBottom), corner(x1, y0, bottom, 1, vBottom), corner(x1, y1, top, 1, vTop), corner(x0, y1, top, 0, vTop)}};
}

}  // namespace

void SdlText::Layout(const eng::RenderText& t, float outputScale, std::vector<TextQuad>& out) {
    const eng::Affine& m = t.toScreen;
    // Rasterise near the size the caption covers in output pixels, in quarter steps
    // so a scale tween reuses a few rasters instead of making one a frame.
    const float scale = std::sqrt(std::fabs(m.a * m.d - m.b * m.c)) * outputScale;
    const float q = std::clamp(std::round(scale * 4.f) / 4.f, 0.25f, 8.f);
    RasterSize size;
    size.px = std::max(1, static_cast<int>(std::lround(t.fontSize * q)));
    size.outlinePx = t.outline ? std::max(1, static_cast<int>(std::lround(t.outlineWidth * q))) : 0;
    size.wrapPx = t.size.x > 0 && !t.fitToContent ? static_cast<int>(std::ceil(t.size.x * q)) + 1 : 0;
    size.spacingPx = static_cast<int>(std::lround(t.characterSpacing / 100.f * static_cast<float>(size.px)));
    // A full dilation thickens the strokes by a fifth of the size; a full softness fades the whole outline.
    size.dilatePx = t.faceDilate > 0 ? static_cast<int>(std::lround(t.faceDilate * 0.2f * static_cast<float>(size.px))) : 0;
    size.softPx = static_cast<int>(std::lround(std::clamp(t.outlineSoftness, 0.f, 1.f) * static_cast<float>(size.outlinePx)));
    Raster* r = Find(t, size);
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
    if (t.faceGloss) {
        // The sheen: the strokes' upper half again, in white fading out towards the middle.
        const float alpha = (t.gradient ? t.gradientTop : t.color).a;
        out.push_back(Quad(r->fill, m, x0, y0 + bh / 2, x0 + bw, y0 + bh, eng::Color(1, 1, 1, 0.55f * alpha), eng::Color(1, 1, 1, 0), 0, 0.5f));
    }
}

}  // namespace plat
