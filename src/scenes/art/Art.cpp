#include "Art.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

#include "ArtKit.h"
#include "engine/Resources.h"

namespace art {

namespace {

std::vector<std::string>& Paths() {
    static std::vector<std::string> paths;
    return paths;
}

std::vector<eng::SpritePtr>& Bubbles() {
    static std::vector<eng::SpritePtr> sprites;
    return sprites;
}

// Runs every painter, spread over the machine's cores; the result does not
// depend on how the work is shared out.
std::vector<std::shared_ptr<eng::Texture>> PaintAll(const kit::Catalogue& entries) {
    std::vector<std::shared_ptr<eng::Texture>> textures(entries.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i; (i = next++) < entries.size();) textures[i] = entries[i].paint().ToTexture();
    };
    unsigned n = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> helpers;
    for (unsigned t = 1; t < n; ++t) helpers.emplace_back(work);
    work();
    for (std::thread& t : helpers) t.join();
    return textures;
}

void Publish(const kit::Entry& e, std::shared_ptr<eng::Texture> texture) {
    auto s = std::make_shared<eng::Sprite>();
    s->name = e.path;
    s->w = static_cast<float>(texture->width);
    s->h = static_cast<float>(texture->height);
    s->texture = std::move(texture);
    s->pivot = e.pivot;
    s->pixelsPerUnit = e.ppu;
    std::copy(e.border.begin(), e.border.end(), s->border);
    eng::Resources::RegisterSprite(e.path, std::move(s));
}

}  // namespace

Vec2 kit::Polar(Vec2 c, float r, float deg) {
    return {c.x + r * std::cos(deg * eng::kDeg2Rad), c.y + r * std::sin(deg * eng::kDeg2Rad)};
}

float kit::Hash(int n) {
    unsigned x = static_cast<unsigned>(n) * 2654435761u;
    x ^= x >> 15;
    x *= 2246822519u;
    x ^= x >> 13;
    return (x & 0xFFFFFF) / 16777216.f;
}

void GenerateArt(const ArtOptions& options) {
    kit::Catalogue entries;
    kit::AddInterface(entries);  // the large backgrounds first, so the cores finish together
    kit::AddMap(entries);
    std::vector<std::string> bubblePaths = kit::AddBubbles(entries, options);
    kit::AddHud(entries);
    kit::AddEffects(entries);
    kit::AddFlags(entries);
    kit::AddGuide(entries);

    std::vector<std::shared_ptr<eng::Texture>> textures = PaintAll(entries);
    Paths().clear();
    for (size_t i = 0; i < entries.size(); ++i) {
        Publish(entries[i], std::move(textures[i]));
        Paths().push_back(entries[i].path);
    }
    Bubbles().clear();
    for (const std::string& p : bubblePaths) Bubbles().push_back(eng::Resources::LoadSprite(p));
}

eng::SpritePtr MapPagePicture(int page) {
    static std::vector<eng::SpritePtr> painted(kit::kMapPages);
    if (page < 0 || page >= kit::kMapPages) return nullptr;
    eng::SpritePtr& s = painted[static_cast<size_t>(page)];
    if (!s) {
        const kit::Entry e = kit::MapPageEntry(page);
        Publish(e, e.paint().ToTexture());
        s = eng::Resources::LoadSprite(e.path);
    }
    return s;
}

const std::vector<eng::SpritePtr>& BubbleSpriteArray() { return Bubbles(); }

const std::vector<std::string>& ArtPaths() { return Paths(); }

}  // namespace art
