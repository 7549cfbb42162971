#include "platform/sdl/SdlRenderer.h"

#include <algorithm>

#include "engine/Log.h"

namespace plat {

namespace {
constexpr std::int64_t kEvictEvery = 120;  // frames
constexpr std::int64_t kUnusedFor = 600;   // frames a texture may go undrawn before it is freed
}  // namespace

SDL_Color ToSdl(eng::Color c) {
    auto b = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

bool NeedsEdgePadding(SDL_Renderer* r) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(r, &info) == 0 && SDL_strcmp(info.name, "software") == 0;
}

SDL_Texture* MakeTexture(SDL_Renderer* r, Uint32 format, const void* pixels, int pitch, int w, int h, bool padEdge) {
    SDL_Texture* t = SDL_CreateTexture(r, format, SDL_TEXTUREACCESS_STATIC, w + padEdge, h + padEdge);
    if (!t) {
        eng::Log::Error("cannot create a ", w, "x", h, " texture: ", SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    if (!padEdge) {
        SDL_UpdateTexture(t, nullptr, pixels, pitch);
        return t;
    }
    std::vector<Uint32> padded(static_cast<std::size_t>(w + 1) * (h + 1));
    for (int y = 0; y <= h; ++y) {
        const auto* src = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels) + static_cast<std::ptrdiff_t>(std::min(y, h - 1)) * pitch);
        Uint32* dst = padded.data() + static_cast<std::size_t>(y) * (w + 1);
        std::copy(src, src + w, dst);
        dst[w] = src[w - 1];
    }
    SDL_UpdateTexture(t, nullptr, padded.data(), (w + 1) * 4);
    return t;
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer), pad_(NeedsEdgePadding(renderer)), text_(renderer, pad_) {}

SdlRenderer::~SdlRenderer() { Invalidate(); }

void SdlRenderer::Invalidate() {
    for (auto& [id, t] : textures_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    textures_.clear();
    text_.Clear();
}

SDL_Texture* SdlRenderer::TextureFor(const eng::Texture& t) {
    if (t.width <= 0 || t.height <= 0 || t.pixels.size() < static_cast<std::size_t>(t.width) * t.height) return nullptr;
    CachedTexture& c = textures_[t.id];
    c.lastUsed = frame_;
    if (c.texture && c.version == t.version) return c.texture;
    if (c.texture) SDL_DestroyTexture(c.texture);
    c.texture = MakeTexture(renderer_, SDL_PIXELFORMAT_RGBA32, t.pixels.data(), t.width * 4, t.width, t.height, pad_);
    if (!c.texture) {
        textures_.erase(t.id);
        return nullptr;
    }
    c.version = t.version;
    return c.texture;
}

void SdlRenderer::Flush(SDL_Texture* texture) {
    if (batch_.empty()) return;
    SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()), batch_.data(), static_cast<int>(batch_.size()));
    batch_.clear();
}

void SdlRenderer::EvictUnused() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (frame_ - it->second.lastUsed > kUnusedFor) {
            SDL_DestroyTexture(it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlRenderer::Draw(const eng::RenderList& list, eng::Color background) {
    ++frame_;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);  // the whole window, bars included
    const SDL_Color bg = ToSdl(background);
    SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
    SDL_RenderFillRect(renderer_, nullptr);  // the logical screen
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);

    // The list counts y up from the bottom; SDL counts down from the top.
    const float h = static_cast<float>(eng::Screen::height);
    auto src = list.vertices();
    vertices_.resize(src.size());
    for (std::size_t i = 0; i < src.size(); ++i) {
        const eng::RenderVertex& v = src[i];
        vertices_[i] = SDL_Vertex{{v.pos.x, h - v.pos.y}, ToSdl(v.color), {v.uv.x, v.uv.y}};
    }

    float scaleX = 1, scaleY = 1;
    SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
    const float outputScale = std::min(scaleX, scaleY);
    auto indices = list.indices();
    SDL_Texture* current = nullptr;
    for (const eng::RenderItem& item : list.items()) {
        if (item.kind == eng::RenderItem::Kind::Text) {
            Flush(current);
            text_.Draw(list.text(item.text), outputScale);
            continue;
        }
        SDL_Texture* tex = item.texture ? TextureFor(*item.texture) : nullptr;
        if (item.texture && !tex) continue;
        if (tex != current) {
            Flush(current);
            current = tex;
        }
        batch_.insert(batch_.end(), indices.begin() + item.firstIndex, indices.begin() + item.firstIndex + item.indexCount);
    }
    Flush(current);
    if (frame_ % kEvictEvery == 0) EvictUnused();
}

}  // namespace plat
