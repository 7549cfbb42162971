#include "Art.h"

#include <algorithm>
#include <atomic>
#include <optional>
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
std::vector<std::optional<Canvas>> PaintAll(const kit::Catalogue& entries) {
    std::vector<std::optional<Canvas>> canvases(entries.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i; (i = next++) < entries.size();) canvases[i] = entries[i].paint();
    };
    unsigned n = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> helpers;
    for (unsigned t = 1; t < n; ++t) helpers.emplace_back(work);
    work();
    for (std::thread& t : helpers) t.join();
    return canvases;
}

eng::SpritePtr Publish(const kit::Entry& e, const Canvas& canvas) {
    auto s = std::make_shared<eng::Sprite>();
    s->name = e.path;
    s->texture = canvas.ToTexture();
    s->w = static_cast<float>(canvas.Width());
    s->h = static_cast<float>(canvas.Height());
    s->pivot = e.pivot;
    s->pixelsPerUnit = e.ppu;
    std::copy(e.border.begin(), e.border.end(), s->border);
    eng::Resources::RegisterSprite(e.path, s);
    return s;
}

}  // namespace

void GenerateArt(const ArtOptions& options) {
    kit::Catalogue entries;
    kit::AddInterface(entries);  // the large backgrounds first, so the cores finish together
    std::vector<std::string> bubblePaths = kit::AddBubbles(entries, options);
    kit::AddHud(entries);

    std::vector<std::optional<Canvas>> canvases = PaintAll(entries);
    Paths().clear();
    for (size_t i = 0; i < entries.size(); ++i) {
        Publish(entries[i], *canvases[i]);
        Paths().push_back(entries[i].path);
    }
    Bubbles().clear();
    for (const std::string& p : bubblePaths) Bubbles().push_back(eng::Resources::LoadSprite(p));
}

const std::vector<eng::SpritePtr>& BubbleSpriteArray() { return Bubbles(); }

const std::vector<std::string>& ArtPaths() { return Paths(); }

}  // namespace art
