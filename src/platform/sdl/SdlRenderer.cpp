/*
 * Turns an engine render list into SDL_RenderGeometry calls. Draw advances the frame counter,
 * clears the target, converts the list's vertices into one shared array, then walks the items in
 * order. Mesh indices gather in a batch that Flush submits when the texture changes, a text item
 * comes up or the list ends. Meshes and text quads get their textures from one cache keyed by
 * texture id, whose entries are stamped with the frame that last asked for them so that stale ones
 * can be freed.
 */
#include "platform/sdl/SdlRenderer.h"

#include <algorithm>

#include "engine/Log.h"

namespace plat {

namespace {
// The sweep runs only on multiples of this, so a texture last drawn in frame 100 is passed over at
// 600 and freed at 720.
constexpr std::int64_t kEvictEvery = 120;  // frames
constexpr std::int64_t kUnusedFor = 600;   // frames a texture may go undrawn before it is freed
}  // namespace

SDL_Color ToSdl(eng::Color c) {
    // Adding 0.5 makes the cast round to nearest: 0.5 gives 127.5, then 128. Clamping first keeps
    // the value within a Uint8.
    auto b = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SdlText& text) : renderer_(renderer), text_(text) {}

// The renderer is not owned here and must still exist at this point, since its textures are
// destroyed through it.
SdlRenderer::~SdlRenderer() { Invalidate(); }

void SdlRenderer::Invalidate() {
    for (auto& [id, t] : textures_)
        if (t.texture) SDL_DestroyTexture(t.texture);
    textures_.clear();
}

SDL_Texture* SdlRenderer::TextureFor(const eng::Texture& t) {
    if (t.width <= 0 || t.height <= 0) return nullptr;
    if (auto it = textures_.find(t.id); it != textures_.end() && it->second.texture && it->second.version == t.version) {
        it->second.lastUsed = frame_;
        return it->second.texture;
    }
    t.Load();
    // Fewer pixels than this would let the upload below read past the end of the buffer.
    if (t.pixels.size() < static_cast<std::size_t>(t.width) * t.height) return nullptr;
    CachedTexture& c = textures_[t.id];
    c.lastUsed = frame_;
    if (c.texture) SDL_DestroyTexture(c.texture);
    c.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, t.width, t.height);
    if (!c.texture) {
        eng::Log::Error("cannot create a ", t.width, "x", t.height, " texture: ", SDL_GetError());
        // Leaves no entry with a null texture behind; the next draw of this texture tries again.
        textures_.erase(t.id);
        return nullptr;
    }
    SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
    SDL_UpdateTexture(c.texture, nullptr, t.pixels.data(), t.width * 4);
    c.version = t.version;
    t.Release();
    return c.texture;
}

void SdlRenderer::Flush(SDL_Texture* texture) {
    if (batch_.empty()) return;
    SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()), batch_.data(), static_cast<int>(batch_.size()));
    batch_.clear();
}

void SdlRenderer::AddTriangles(std::span<const std::int32_t> idx) {
    // One or two indices left over at the end are dropped.
    for (std::size_t k = 0; k + 2 < idx.size(); k += 3) {
        // A rectangle split along the diagonal from its bottom left to its top right comes
        // out of SDL's software renderer filled with one texel (SDL 2.26); split along the
        // other diagonal, it is drawn right there too, and GPUs draw it the same either way.
        if (k + 5 < idx.size() && idx[k + 3] == idx[k] && idx[k + 4] == idx[k + 2]) {
            const SDL_FPoint a = vertices_[idx[k]].position, b = vertices_[idx[k + 1]].position;
            const SDL_FPoint c = vertices_[idx[k + 2]].position, d = vertices_[idx[k + 5]].position;
            const bool axisAligned = (b.x == a.x || b.y == a.y) && (d.x == a.x || d.y == a.y);
            // The product is negative when the shared diagonal a-c rises to the right with y down:
            // (0,10) to (10,0) gives -10 * 10.
            if (axisAligned && (a.x - c.x) * (a.y - c.y) < 0) {
                // Indices 0,1,2,0,2,3 become 1,2,3,1,3,0: the same rectangle, split along b-d.
                batch_.insert(batch_.end(), {idx[k + 1], idx[k + 2], idx[k + 5], idx[k + 1], idx[k + 5], idx[k]});
                // Together with the loop's own step this skips both triangles.
                k += 3;
                continue;
            }
        }
        batch_.insert(batch_.end(), idx.begin() + static_cast<std::ptrdiff_t>(k), idx.begin() + static_cast<std::ptrdiff_t>(k) + 3);
    }
}

void SdlRenderer::DrawText(const eng::RenderText& t, float outputScale) {
    quads_.clear();
    text_.Layout(t, outputScale, quads_);
    const float h = static_cast<float>(eng::Screen::height);
    static constexpr int kIdx[6] = {0, 1, 2, 0, 2, 3};
    for (const TextQuad& q : quads_) {
        SDL_Texture* tex = TextureFor(*q.texture);
        if (!tex) continue;
        SDL_Vertex v[4];
        for (int i = 0; i < 4; ++i) {
            const eng::RenderVertex& c = q.corners[i];
            v[i] = SDL_Vertex{{c.pos.x, h - c.pos.y}, ToSdl(c.color), {c.uv.x, c.uv.y}};
        }
        SDL_RenderGeometry(renderer_, tex, v, 4, kIdx, 6);
    }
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
            // Text is drawn directly, so meshes listed before it must be submitted first to stay
            // underneath.
            Flush(current);
            DrawText(list.text(item.text), outputScale);
            continue;
        }
        SDL_Texture* tex = item.texture ? TextureFor(*item.texture) : nullptr;
        // Drawing it with a null texture would show a solid shape in the vertex colours.
        if (item.texture && !tex) continue;
        if (tex != current) {
            Flush(current);
            current = tex;
        }
        AddTriangles(indices.subspan(item.firstIndex, item.indexCount));
    }
    Flush(current);
    // Textures used in this frame have an age of zero here, so the sweep cannot take them.
    if (frame_ % kEvictEvery == 0) EvictUnused();
}

}  // namespace plat
