#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/Render.h"
#include "engine/RenderList.h"

namespace plat {

// One textured quad of a caption in engine screen pixels (origin bottom left),
// corners in the order bottom left, bottom right, top right, top left.
struct TextQuad {
    std::shared_ptr<const eng::Texture> texture;
    eng::RenderVertex corners[4];
};

// Captions through SDL_ttf. Glyphs are rasterised white once per (string, font,
// pixel size, outline, wrap, alignment) into engine textures and tinted when drawn,
// so fades and colour changes cost nothing; the least recently used captions are
// dropped past a bound. Both frame backends draw the quads this lays out.
class SdlText {
public:
    SdlText() = default;
    ~SdlText();
    SdlText(const SdlText&) = delete;
    SdlText& operator=(const SdlText&) = delete;

    // Appends the caption's quads (outline first, then the fill) to `out`.
    // outputScale: output pixels per logical pixel, so captions stay sharp on dense screens.
    void Layout(const eng::RenderText& t, float outputScale, std::vector<TextQuad>& out);

    // The font file that draws every character of `text` in `face` or, failing
    // that, in the first fallback face that has them all; `missing` lists what
    // even the best of them lacks (empty when nothing is).
    struct FontChoice {
        std::string path;
        std::u32string missing;
    };
    FontChoice ChooseFont(const std::string& face, const std::string& text);

private:
    struct Raster {
        std::shared_ptr<const eng::Texture> fill, outline;
        int outlinePx = 0;  // the outline overhangs the fill by this much on every side
        std::size_t bytes = 0;
        std::list<std::string>::iterator lru;
    };
    // A caption's raster measures in output pixels.
    struct RasterSize {
        int px = 0, outlinePx = 0;
        int wrapPx = 0;     // 0: no wrapping
        int spacingPx = 0;  // extra space after each character
        int dilatePx = 0;   // the face thickened by this much
        int softPx = 0;     // the outline's edge fades over this much
    };
    Raster* Find(const eng::RenderText& t, const RasterSize& size);
    bool Rasterise(const eng::RenderText& t, const RasterSize& size, Raster& out);
    TTF_Font* Font(const std::string& path, int pixelSize);
    std::string FontPath(const std::string& face, const std::string& text);
    // Where a font file of the game is ("" when it is nowhere).
    const std::string& FontFile(const std::string& file);
    void Evict();

    std::unordered_map<std::string, Raster> rasters_;
    std::list<std::string> lru_;  // most recently drawn first
    std::size_t bytes_ = 0;
    std::string key_;  // reused lookup buffer
    std::unordered_map<std::string, TTF_Font*> fonts_;
    std::unordered_map<std::string, std::string> fontFiles_;  // file name -> path
    std::unordered_set<std::string> reportedMissing_;  // texts whose missing characters were logged
};

}  // namespace plat
