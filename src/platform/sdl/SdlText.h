#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstddef>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/RenderList.h"

namespace plat {

// Captions through SDL_ttf. Glyphs are rasterised white once per (string, font,
// pixel size, outline, wrap, alignment) and tinted when drawn, so fades and colour
// changes cost nothing; the least recently drawn captions are dropped past a bound.
class SdlText {
public:
    SdlText(SDL_Renderer* renderer, bool padEdge);
    ~SdlText();
    SdlText(const SdlText&) = delete;
    SdlText& operator=(const SdlText&) = delete;

    // outputScale: output pixels per logical pixel, so captions stay sharp on dense screens.
    void Draw(const eng::RenderText& t, float outputScale);
    void Clear();

private:
    struct Raster {
        SDL_Texture* fill = nullptr;
        SDL_Texture* outline = nullptr;
        int w = 0, h = 0;                // fill size in pixels
        int outlineW = 0, outlineH = 0;  // outline size; it overhangs the fill by outlinePx
        int outlinePx = 0;
        std::size_t bytes = 0;
        std::list<std::string>::iterator lru;
    };
    Raster* Find(const eng::RenderText& t, int pixelSize, int outlinePx, int wrapPx);
    bool Rasterise(const eng::RenderText& t, int pixelSize, int outlinePx, int wrapPx, Raster& out);
    TTF_Font* Font(const std::string& path, int pixelSize);
    const std::string& FontPath(const std::string& name, bool cjk);
    void Evict();
    void Quad(SDL_Texture* tex, const eng::Affine& toScreen, float x0, float y0, float x1, float y1, SDL_Color top, SDL_Color bottom);

    SDL_Renderer* renderer_;
    bool pad_;
    std::unordered_map<std::string, Raster> rasters_;
    std::list<std::string> lru_;  // most recently drawn first
    std::size_t bytes_ = 0;
    std::string key_;  // reused lookup buffer
    std::unordered_map<std::string, TTF_Font*> fonts_;
    std::unordered_map<std::string, std::string> fontPaths_;
    std::vector<std::string> missingFonts_;
};

}  // namespace plat
