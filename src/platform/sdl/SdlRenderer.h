#pragma once
#include <SDL.h>

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/Math.h"
#include "engine/Render.h"
#include "engine/RenderList.h"
#include "platform/sdl/SdlText.h"

namespace plat {

// Draws a render list on a GPU renderer with SDL_RenderGeometry: engine textures
// uploaded once per version, consecutive meshes on one texture merged into one call.
class SdlRenderer {
public:
    SdlRenderer(SDL_Renderer* renderer, SdlText& text);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Letterbox black, the logical screen in `background`, then the list in order.
    void Draw(const eng::RenderList& list, eng::Color background);
    // Drops every GPU texture (the device was reset).
    void Invalidate();

private:
    struct CachedTexture {
        SDL_Texture* texture = nullptr;
        std::uint32_t version = 0;
        std::int64_t lastUsed = 0;
    };
    SDL_Texture* TextureFor(const eng::Texture& t);
    void Flush(SDL_Texture* texture);
    void AddTriangles(std::span<const std::int32_t> indices);  // into the batch
    void DrawText(const eng::RenderText& t, float outputScale);
    void EvictUnused();

    SDL_Renderer* renderer_;
    SdlText& text_;
    std::unordered_map<std::uint64_t, CachedTexture> textures_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> batch_;
    std::vector<TextQuad> quads_;
    std::int64_t frame_ = 0;
};

// 8-bit colour from the engine's float colour, clamped.
SDL_Color ToSdl(eng::Color c);

}  // namespace plat
