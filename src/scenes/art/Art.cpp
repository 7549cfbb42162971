#include "Art.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>
#include <unordered_map>

#include "ArtKit.h"
#include "engine/DurableFiles.h"
#include "engine/Log.h"
#include "engine/Resources.h"

#ifndef BG_ART_KEY
#define BG_ART_KEY "unversioned"
#endif

namespace art {

namespace {

std::vector<std::string>& Paths() {
    static std::vector<std::string> paths;
    return paths;
}

// The map pages shown since the last GenerateArt.
std::vector<eng::SpritePtr>& MapPages() {
    static std::vector<eng::SpritePtr> pages(kit::kMapPages);
    return pages;
}

std::vector<eng::SpritePtr>& Bubbles() {
    static std::vector<eng::SpritePtr> sprites;
    return sprites;
}

// Runs the painters of the entries that have no texture yet, spread over the
// machine's cores; the result does not depend on how the work is shared out.
void PaintMissing(const kit::Catalogue& entries, std::vector<std::shared_ptr<eng::Texture>>& textures) {
    std::vector<size_t> todo;
    for (size_t i = 0; i < entries.size(); ++i)
        if (!textures[i]) todo.push_back(i);
    if (todo.empty()) return;
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t k; (k = next++) < todo.size();) textures[todo[k]] = entries[todo[k]].paint().ToTexture();
    };
    unsigned n = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> helpers;
    for (unsigned t = 1; t < n; ++t) helpers.emplace_back(work);
    work();
    for (std::thread& t : helpers) t.join();
}

// ---- The cache: one file per version and option set, pictures by name ------------
// "BGART2\n", a count, then the index: per picture its name length, name, width, height
// and the offset of its RGBA bytes (32-bit little-endian words, the offset two of them, low
// first); then the pictures' bytes. The index comes first so that a start reads only it.

constexpr char kMagic[8] = {'B', 'G', 'A', 'R', 'T', '2', '\n', '\0'};
constexpr std::uint32_t kMaxSide = 8192;

// The options of the last GenerateArt, for the pictures painted later.
ArtOptions& Options() {
    static ArtOptions options;
    return options;
}

std::string CacheStem(const ArtOptions& o) { return std::string("art-") + BG_ART_KEY + (o.colourSymbols ? "-symbols" : ""); }

std::filesystem::path CacheFile(const ArtOptions& o) { return std::filesystem::path(o.cacheDir) / (CacheStem(o) + ".bin"); }

// A map page is painted when it is first shown and kept in a file of its own.
std::filesystem::path MapPageFile(const ArtOptions& o, int page) {
    return std::filesystem::path(o.cacheDir) / (CacheStem(o) + "-map" + std::to_string(page) + ".bin");
}

bool ReadWord(std::istream& in, std::uint32_t& w) {
    unsigned char b[4];
    if (!in.read(reinterpret_cast<char*>(b), 4)) return false;
    w = b[0] | b[1] << 8 | b[2] << 16 | static_cast<std::uint32_t>(b[3]) << 24;
    return true;
}

void WriteWord(std::ostream& out, std::uint32_t w) {
    const char b[4] = {static_cast<char>(w & 0xFF), static_cast<char>((w >> 8) & 0xFF), static_cast<char>((w >> 16) & 0xFF),
                       static_cast<char>(w >> 24)};
    out.write(b, 4);
}

// Where a picture lies in a cache file.
struct Kept {
    int width = 0, height = 0;
    std::streamoff offset = 0;
};

// The cached pictures by name; a file that is missing gives none, a damaged one none
// and a warning (it is painted and written again). Only the index is read here.
std::unordered_map<std::string, Kept> ReadCache(const std::filesystem::path& file) {
    std::unordered_map<std::string, Kept> out;
    std::ifstream in(file, std::ios::binary);
    if (!in) return out;
    std::error_code ec;
    const auto size = static_cast<std::streamoff>(std::filesystem::file_size(file, ec));
    char magic[8];
    std::uint32_t count = 0;
    bool ok = !ec && in.read(magic, 8) && std::equal(magic, magic + 8, kMagic) && ReadWord(in, count);
    for (std::uint32_t i = 0; ok && i < count; ++i) {
        std::uint32_t len = 0, w = 0, h = 0, low = 0, high = 0;
        ok = ReadWord(in, len) && len > 0 && len < 4096;
        std::string name(ok ? len : 0, '\0');
        ok = ok && in.read(name.data(), len) && ReadWord(in, w) && ReadWord(in, h) && ReadWord(in, low) && ReadWord(in, high) && w > 0 &&
             h > 0 && w <= kMaxSide && h <= kMaxSide;
        if (!ok) break;
        const Kept k{static_cast<int>(w), static_cast<int>(h), static_cast<std::streamoff>(static_cast<std::uint64_t>(high) << 32 | low)};
        const auto bytes = static_cast<std::streamoff>(w) * h * 4;
        ok = k.offset >= 0 && k.offset + bytes <= size;
        if (ok) out[name] = k;
    }
    if (!ok) {
        eng::Log::Warn("the art cache ", file.string(), " is damaged; painting the pictures again");
        out.clear();
    }
    return out;
}

// A picture of the cache, read whenever a renderer needs it; painted after all should
// the file have gone or changed since the start.
std::shared_ptr<eng::Texture> FromCache(const std::filesystem::path& file, const Kept& k, const kit::Entry& e) {
    auto tex = std::make_shared<eng::Texture>();
    tex->width = k.width;
    tex->height = k.height;
    tex->source = [file, k, paint = e.paint, path = e.path](std::vector<std::uint32_t>& pixels) {
        pixels.resize(static_cast<size_t>(k.width) * k.height);
        std::ifstream in(file, std::ios::binary);
        // The words are RGBA bytes in memory, as the file keeps them.
        if (in.seekg(k.offset) && in.read(reinterpret_cast<char*>(pixels.data()), static_cast<std::streamsize>(pixels.size() * 4))) return;
        eng::Log::Warn("the art cache ", file.string(), " lost ", path, "; painting it again");
        auto painted = paint().ToTexture();
        if (painted->width == k.width && painted->height == k.height) pixels = std::move(painted->pixels);
        else pixels.assign(pixels.size(), 0);
    };
    return tex;
}

// Written beside and renamed over, so a start never reads half a file; the temporary name is
// this process's own, as games started together share the cache folder.
void WriteCache(const std::filesystem::path& file, const kit::Catalogue& entries, const std::vector<std::shared_ptr<eng::Texture>>& textures) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    const std::filesystem::path temp = file.string() + ".tmp-" + eng::DurableFiles::Get().ProcessTag();
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(kMagic, 8);
        WriteWord(out, static_cast<std::uint32_t>(entries.size()));
        std::uint64_t offset = 12;
        for (size_t i = 0; i < entries.size(); ++i) offset += 4 * 5 + entries[i].path.size();
        for (size_t i = 0; i < entries.size(); ++i) {
            const eng::Texture& t = *textures[i];
            WriteWord(out, static_cast<std::uint32_t>(entries[i].path.size()));
            out.write(entries[i].path.data(), static_cast<std::streamsize>(entries[i].path.size()));
            WriteWord(out, static_cast<std::uint32_t>(t.width));
            WriteWord(out, static_cast<std::uint32_t>(t.height));
            WriteWord(out, static_cast<std::uint32_t>(offset & 0xFFFFFFFFu));
            WriteWord(out, static_cast<std::uint32_t>(offset >> 32));
            offset += static_cast<std::uint64_t>(t.width) * static_cast<std::uint64_t>(t.height) * 4;
        }
        for (size_t i = 0; i < entries.size(); ++i) {
            const eng::Texture& t = *textures[i];
            t.Load();
            out.write(reinterpret_cast<const char*>(t.pixels.data()), static_cast<std::streamsize>(t.pixels.size() * 4));
        }
        out.flush();
        if (!out) {
            eng::Log::Warn("cannot keep the painted art in ", file.string(), "; it will be painted again next time");
            out.close();
            std::filesystem::remove(temp, ec);
            return;
        }
    }
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        eng::Log::Warn("cannot keep the painted art in ", file.string(), ": ", ec.message());
        std::filesystem::remove(temp, ec);
    }
}

// Pictures kept from an older version of the painters are of no more use, nor is a
// temporary file some start left behind.
void DropOldCaches(const ArtOptions& o) {
    std::error_code ec;
    const std::string current = std::string("art-") + BG_ART_KEY;
    for (const auto& e : std::filesystem::directory_iterator(o.cacheDir, ec)) {
        const std::string name = e.path().filename().string();
        const bool ours = name.rfind(current, 0) == 0 && name.find(".tmp-") == std::string::npos;
        if (name.rfind("art-", 0) == 0 && !ours) std::filesystem::remove(e.path(), ec);
    }
}

void Publish(const kit::Entry& e, std::shared_ptr<eng::Texture> texture) {
    auto s = std::make_shared<eng::Sprite>();
    s->name = e.path;
    // The texture must not be null, and its size is read before the pointer is moved away.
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
    // Keeps 24 bits and divides by 2^24, so the result is at least 0 and below 1.
    return (x & 0xFFFFFF) / 16777216.f;
}

void GenerateArt(const ArtOptions& options) {
    Options() = options;
    std::fill(MapPages().begin(), MapPages().end(), nullptr);
    kit::Catalogue entries;
    kit::AddInterface(entries);  // the large backgrounds first, so the cores finish together
    kit::AddMap(entries);
    std::vector<std::string> bubblePaths = kit::AddBubbles(entries, options);
    kit::AddHud(entries);
    kit::AddEffects(entries);
    kit::AddFlags(entries);
    kit::AddGuide(entries);
    kit::AddAds(entries);

    std::vector<std::shared_ptr<eng::Texture>> textures(entries.size());
    bool painted = true;
    if (!options.cacheDir.empty()) {
        const std::filesystem::path file = CacheFile(options);
        const auto cached = ReadCache(file);
        for (size_t i = 0; i < entries.size(); ++i)
            if (auto it = cached.find(entries[i].path); it != cached.end()) textures[i] = FromCache(file, it->second, entries[i]);
        painted = std::any_of(textures.begin(), textures.end(), [](const auto& t) { return !t; });
    }
    PaintMissing(entries, textures);
    if (!options.cacheDir.empty() && painted) {
        WriteCache(CacheFile(options), entries, textures);
        DropOldCaches(options);
    }
    Paths().clear();
    for (size_t i = 0; i < entries.size(); ++i) {
        Publish(entries[i], std::move(textures[i]));
        Paths().push_back(entries[i].path);
    }
    Bubbles().clear();
    for (const std::string& p : bubblePaths) Bubbles().push_back(eng::Resources::LoadSprite(p));
}

eng::SpritePtr MapPagePicture(int page) {
    if (page < 0 || page >= kit::kMapPages) return nullptr;
    eng::SpritePtr& s = MapPages()[static_cast<size_t>(page)];
    if (!s) {
        const kit::Entry e = kit::MapPageEntry(page);
        std::shared_ptr<eng::Texture> painted, texture;
        if (const ArtOptions& o = Options(); !o.cacheDir.empty()) {
            // Read from its file, so that the pixels can go once the renderer holds its copy.
            const std::filesystem::path file = MapPageFile(o, page);
            auto cached = ReadCache(file);
            if (!cached.contains(e.path)) {
                painted = e.paint().ToTexture();
                WriteCache(file, {e}, {painted});
                cached = ReadCache(file);
            }
            if (auto it = cached.find(e.path); it != cached.end()) texture = FromCache(file, it->second, e);
        }
        if (!texture) texture = painted ? std::move(painted) : e.paint().ToTexture();
        Publish(e, std::move(texture));
        s = eng::Resources::LoadSprite(e.path);
    }
    return s;
}

const std::vector<eng::SpritePtr>& BubbleSpriteArray() { return Bubbles(); }

const std::vector<std::string>& ArtPaths() { return Paths(); }

}  // namespace art
