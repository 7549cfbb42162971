// Writes a contact sheet of every generated sprite (a PAM image; convert it with
// `convert sheet.pam sheet.png`) and prints how long the generation takes.
//
//   artpreview [--colour-symbols] [--vision grey|deut|prot|trit] [--prefix P] [--scale F] OUT.pam
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "engine/Resources.h"
#include "scenes/art/Art.h"
#include "scenes/art/ColourVision.h"

namespace {

struct Rgba {
    float r, g, b, a;
};

Rgba Fetch(const eng::Texture& t, const eng::Sprite& s, float u, float v) {
    int x = std::clamp(static_cast<int>(s.x + u), 0, t.width - 1);
    int y = std::clamp(static_cast<int>(s.y + v), 0, t.height - 1);
    std::uint32_t p = t.pixels[static_cast<size_t>(y) * t.width + x];
    return {(p & 255) / 255.f, (p >> 8 & 255) / 255.f, (p >> 16 & 255) / 255.f, (p >> 24) / 255.f};
}

}  // namespace

int main(int argc, char** argv) {
    art::ArtOptions options;
    art::Vision vision = art::Vision::Normal;
    std::string prefix, out = "artsheet.pam";
    float scale = 1;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--colour-symbols") {
            options.colourSymbols = true;
        } else if (a == "--vision" && i + 1 < argc) {
            std::string v = argv[++i];
            vision = v == "grey"   ? art::Vision::Greyscale
                     : v == "deut" ? art::Vision::Deuteranopia
                     : v == "prot" ? art::Vision::Protanopia
                     : v == "trit" ? art::Vision::Tritanopia
                                   : art::Vision::Normal;
        } else if (a == "--prefix" && i + 1 < argc) {
            prefix = argv[++i];
        } else if (a == "--scale" && i + 1 < argc) {
            scale = std::stof(argv[++i]);
        } else {
            out = a;
        }
    }

    double best = 1e9;
    for (int run = 0; run < 5; ++run) {
        auto t0 = std::chrono::steady_clock::now();
        art::GenerateArt(options);
        auto t1 = std::chrono::steady_clock::now();
        best = std::min(best, std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    std::printf("generated %zu sprites in %.1f ms (best of 5)\n", art::ArtPaths().size(), best);

    // Shelf layout, every sprite at its on-screen size (world sprites at 100 px per unit) times `scale`.
    const int sheetW = static_cast<int>(1500 * scale), gap = 10;
    struct Cell {
        eng::SpritePtr sprite;
        int x, y, w, h;
    };
    std::vector<Cell> cells;
    int x = gap, y = gap, rowH = 0;
    for (const std::string& path : art::ArtPaths()) {
        if (path.rfind(prefix, 0) != 0) continue;
        eng::SpritePtr s = eng::Resources::LoadSprite(path);
        float k = 100.f / s->pixelsPerUnit * scale;
        int w = std::max(1, static_cast<int>(std::lround(s->w * k)));
        int h = std::max(1, static_cast<int>(std::lround(s->h * k)));
        if (x + w + gap > sheetW && x > gap) {
            x = gap;
            y += rowH + gap;
            rowH = 0;
        }
        cells.push_back({s, x, y, w, h});
        std::printf("%5d %5d %4d x %-4d %s\n", x, y, w, h, path.c_str());
        x += w + gap;
        rowH = std::max(rowH, h);
    }
    const int sheetH = y + rowH + gap;

    std::vector<Rgba> sheet(static_cast<size_t>(sheetW) * sheetH);
    for (int j = 0; j < sheetH; ++j)
        for (int i = 0; i < sheetW; ++i) {
            float v = ((i / 12 + j / 12) % 2) ? 0.42f : 0.5f;
            sheet[static_cast<size_t>(j) * sheetW + i] = {v, v * 1.04f, v, 1};
        }
    for (const Cell& c : cells) {
        const eng::Sprite& s = *c.sprite;
        // Box-filtered resampling so 2x sprites show as they will on screen.
        float sx = s.w / c.w, sy = s.h / c.h;
        for (int j = 0; j < c.h; ++j)
            for (int i = 0; i < c.w; ++i) {
                Rgba acc{0, 0, 0, 0};
                int n = 0;
                for (float v = 0; v < sy; v += 1)
                    for (float u = 0; u < sx; u += 1) {
                        Rgba p = Fetch(*s.texture, s, i * sx + u, j * sy + v);
                        acc = {acc.r + p.r * p.a, acc.g + p.g * p.a, acc.b + p.b * p.a, acc.a + p.a};
                        ++n;
                    }
                Rgba& d = sheet[static_cast<size_t>(c.y + j) * sheetW + c.x + i];
                float a = acc.a / n;
                d = {acc.r / n + d.r * (1 - a), acc.g / n + d.g * (1 - a), acc.b / n + d.b * (1 - a), 1};
            }
    }
    std::ofstream f(out, std::ios::binary);
    f << "P7\nWIDTH " << sheetW << "\nHEIGHT " << sheetH << "\nDEPTH 3\nMAXVAL 255\nTUPLTYPE RGB\nENDHDR\n";
    for (const Rgba& p : sheet) {
        eng::Color c = art::SeenAs({p.r, p.g, p.b, 1}, vision);
        unsigned char px[3] = {static_cast<unsigned char>(std::lround(std::clamp(c.r, 0.f, 1.f) * 255)),
                               static_cast<unsigned char>(std::lround(std::clamp(c.g, 0.f, 1.f) * 255)),
                               static_cast<unsigned char>(std::lround(std::clamp(c.b, 0.f, 1.f) * 255))};
        f.write(reinterpret_cast<const char*>(px), 3);
    }
    std::printf("sheet %d x %d written to %s\n", sheetW, sheetH, out.c_str());
    return f ? 0 : 1;
}
