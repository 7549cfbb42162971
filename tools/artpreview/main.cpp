// Writes a contact sheet of every generated sprite (a PAM image; convert it with
// `convert sheet.pam sheet.png`) and prints how long the generation takes.
//
//   artpreview [--colour-symbols] [--vision grey|deut|prot|trit] [--prefix P] [--scale F] [--mockup] OUT.pam
//
// --mockup lays the pictures out as a level screen (720 x 1280) instead, to judge
// them together the way a player first sees them.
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

// Channels run from 0 to 1. Colours are not premultiplied when fetched; Blit weights them by alpha
// itself.
struct Rgba {
    float r, g, b, a;
};

// Pixels lie row by row from the top, so (x, y) is at y * w + x.
struct Image {
    int w, h;
    std::vector<Rgba> px;
};

// Here u and v count texels from the sprite's corner in its texture. Positions past the texture's
// edge are clamped to its last row or column.
Rgba Fetch(const eng::Texture& t, const eng::Sprite& s, float u, float v) {
    int x = std::clamp(static_cast<int>(s.x + u), 0, t.width - 1);
    int y = std::clamp(static_cast<int>(s.y + v), 0, t.height - 1);
    // Red is in the lowest byte and alpha in the highest: 0xFF0000FF reads as opaque red.
    std::uint32_t p = t.pixels[static_cast<size_t>(y) * t.width + x];
    return {(p & 255) / 255.f, (p >> 8 & 255) / 255.f, (p >> 16 & 255) / 255.f, (p >> 24) / 255.f};
}

// Draws the sprite with its centre at (cx, cy), scaled to w x h, box-filtered.
void Blit(Image& img, const eng::Sprite& s, int cx, int cy, int w, int h) {
    // Source texels per drawn pixel: a sprite 128 wide drawn 64 wide gives 2, so each pixel
    // averages 2 x 2 texels. When enlarging, the step is below 1 and the loops below still take
    // one sample.
    float sx = s.w / w, sy = s.h / h;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            // The halves are whole numbers: a width of 5 around cx = 10 covers 8 to 12. Pixels
            // outside the image are skipped, so a sprite may hang over the edge.
            int x = cx - w / 2 + i, y = cy - h / 2 + j;
            if (x < 0 || y < 0 || x >= img.w || y >= img.h) continue;
            Rgba acc{0, 0, 0, 0};
            int n = 0;
            for (float v = 0; v < sy; v += 1)
                for (float u = 0; u < sx; u += 1) {
                    Rgba p = Fetch(*s.texture, s, i * sx + u, j * sy + v);
                    // Colour is weighted by alpha, so that the hidden colour of clear texels does
                    // not bleed into the edges. One opaque white texel among three clear ones sums
                    // to 1 for both colour and alpha.
                    acc = {acc.r + p.r * p.a, acc.g + p.g * p.a, acc.b + p.b * p.a, acc.a + p.a};
                    ++n;
                }
            Rgba& d = img.px[static_cast<size_t>(y) * img.w + x];
            float a = acc.a / n;
            // The sum is already weighted, so it is added as it is, and the background keeps the
            // rest. With the four texels above over a grey of 0.5 this gives 0.25 + 0.5 * 0.75 =
            // 0.625. The result is opaque, because the canvas was.
            d = {acc.r / n + d.r * (1 - a), acc.g / n + d.g * (1 - a), acc.b / n + d.b * (1 - a), 1};
        }
}

// At its on-screen size: world sprites at 100 screen pixels per unit.
void Place(Image& img, const std::string& path, int cx, int cy, float scale = 1) {
    eng::SpritePtr s = eng::Resources::LoadSprite(path);
    // A picture that cannot be loaded is left out and the rest of the screen is still drawn.
    if (!s) return;
    // A sprite 128 wide with 200 pixels per unit gets k = 0.5 and is drawn 64 wide. The sizes
    // below are at least 1, because Blit divides by them.
    float k = 100.f / s->pixelsPerUnit * scale;
    Blit(img, *s, cx, cy, std::max(1, static_cast<int>(std::lround(s->w * k))), std::max(1, static_cast<int>(std::lround(s->h * k))));
}

// Every sprite whose path starts with `prefix`, shelf-packed at its on-screen size times `scale`.
Image Sheet(const std::string& prefix, float scale) {
    // The width grows with the scale as the sprites do, which keeps the rows about equally full;
    // the gap stays at 10 pixels.
    const int sheetW = static_cast<int>(1500 * scale), gap = 10;
    struct Cell {
        eng::SpritePtr sprite;
        int x, y, w, h;
    };
    std::vector<Cell> cells;
    int x = gap, y = gap, rowH = 0;
    for (const std::string& path : art::ArtPaths()) {
        // An empty prefix matches every path, so without the option the whole set is shown.
        if (path.rfind(prefix, 0) != 0) continue;
        eng::SpritePtr s = eng::Resources::LoadSprite(path);
        float k = 100.f / s->pixelsPerUnit * scale;
        int w = std::max(1, static_cast<int>(std::lround(s->w * k)));
        int h = std::max(1, static_cast<int>(std::lround(s->h * k)));
        // At scale 1, a sprite 100 wide at x = 1400 would need 1510 pixels and starts a new row.
        // The second condition keeps a sprite wider than the sheet from leaving an empty row above
        // it.
        if (x + w + gap > sheetW && x > gap) {
            x = gap;
            y += rowH + gap;
            rowH = 0;
        }
        // Only the place is stored for now: the sheet's height, and so its pixels, are not known
        // until the last row is closed.
        cells.push_back({s, x, y, w, h});
        std::printf("%5d %5d %4d x %-4d %s\n", x, y, w, h, path.c_str());
        x += w + gap;
        rowH = std::max(rowH, h);
    }
    // With no matching sprite this is 10 + 0 + 10, a strip of bare background.
    const int sheetH = y + rowH + gap;

    Image img{sheetW, sheetH, std::vector<Rgba>(static_cast<size_t>(sheetW) * sheetH)};
    std::vector<Rgba>& sheet = img.px;
    for (int j = 0; j < sheetH; ++j)
        for (int i = 0; i < sheetW; ++i) {
            // Squares of 12 pixels in two greys make clear and half-clear parts of a sprite
            // visible.
            float v = ((i / 12 + j / 12) % 2) ? 0.42f : 0.5f;
            sheet[static_cast<size_t>(j) * sheetW + i] = {v, v * 1.04f, v, 1};
        }
    // Blit takes off the same rounded half that is added here, so odd sizes also start exactly at
    // the cell's corner.
    for (const Cell& c : cells) Blit(img, *c.sprite, c.x + c.w / 2, c.y + c.h / 2, c.w, c.h);
    return img;
}

// A level screen: board, launcher, barrels and HUD.
Image Mockup() {
    Image img{720, 1280, std::vector<Rgba>(720 * 1280, {0, 0, 0, 1})};
    Place(img, "Art/bg/game", 360, 640);
    const auto& bubbles = art::BubbleSpriteArray();
    // Numbers count from 1 into the sprite array, and 0 leaves a cell empty. Odd rows have ten
    // cells, so their eleventh number only fills the table.
    const int layout[9][11] = {
        {1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 1},     {2, 3, 30, 4, 5, 1, 2, 40, 4, 5, 0},
        {3, 3, 4, 21, 5, 13, 1, 2, 22, 3, 4},  {4, 5, 5, 1, 14, 2, 3, 6, 4, 5, 0},
        {5, 1, 12, 2, 3, 15, 4, 5, 17, 1, 2},  {1, 2, 2, 46, 4, 4, 5, 45, 1, 2, 0},
        {2, 16, 3, 4, 18, 5, 1, 2, 19, 3, 3},  {3, 4, 4, 5, 5, 47, 1, 1, 2, 2, 0},
        {4, 4, 5, 5, 48, 1, 26, 2, 3, 3, 4}};
    for (int row = 0; row < 9; ++row)
        for (int col = 0; col < (row % 2 ? 10 : 11); ++col) {
            int imgIndex = layout[row][col];
            if (imgIndex <= 0) continue;
            // Cells are 64 apart, rows 56, and odd rows are shifted by half a cell: row 1, column
            // 2 lands at (200, 206).
            int x = 40 + col * 64 + (row % 2 ? 32 : 0), y = 150 + row * 56;
            const eng::Sprite& s = *bubbles[imgIndex - 1];
            // Drawn at half the sprite's own pixel size, without regard to its pixels per unit as
            // Place would have it.
            Blit(img, s, x, y, static_cast<int>(s.w / 2), static_cast<int>(s.h / 2));
        }
    // The elves that their bubbles' effects show at the centre.
    for (int col : {3, 8}) Place(img, "Art/elf/small", 40 + col * 64, 150 + 2 * 56);
    // The big elf over seven cells, lower on the board.
    const eng::Sprite& big = *bubbles[36];
    Blit(img, big, 360, 150 + 10 * 56, static_cast<int>(big.w / 2), static_cast<int>(big.h / 2));
    Place(img, "Art/elf/big", 360, 150 + 10 * 56);
    // The dots climb to the left from (360, 1020) to (264, 684).
    for (int i = 0; i < 9; ++i) Place(img, "Img/pointer/pointer3", 360 - i * 12, 1020 - i * 42);
    Place(img, "Art/launcher/bar", 360, 1165);
    for (int i = 0; i < 4; ++i) Place(img, "Art/barrel/" + std::string(1, "1245"[i]), 90 + i * 180, 1230, 0.9f);
    // Later pictures cover earlier ones, so each ring has to come before the bubble that sits in
    // it.
    Place(img, "Art/launcher/ring", 360, 1085);
    Place(img, "Art/bubble/blue", 360, 1085);
    Place(img, "Art/launcher/ring_small", 250, 1110);
    Place(img, "Art/bubble/red", 250, 1110, 0.8f);
    Place(img, "Art/ui/topbar", 360, 56);
    Place(img, "Art/ui/counter", 80, 80);
    Place(img, "Img/combo/game_score_2", 68, 80);
    Place(img, "Img/combo/game_score_5", 94, 80);
    Place(img, "Img/gameui/game_icon_elf_1", 640, 60, 0.8f);
    Place(img, "Art/ui/round_orange", 560, 60, 0.8f);
    Place(img, "Art/ui/icon_pause", 560, 58, 0.8f);
    for (int i = 0; i < 3; ++i) Place(img, "Art/ui/star", 300 + i * 60, 50, 0.8f);
    return img;
}

}  // namespace

int main(int argc, char** argv) {
    art::ArtOptions options;
    art::Vision vision = art::Vision::Normal;
    std::string prefix, out = "artsheet.pam";
    float scale = 1;
    bool mockup = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--mockup") {
            mockup = true;
        } else if (a == "--colour-symbols") {
            options.colourSymbols = true;
        } else if (a == "--vision" && i + 1 < argc) {
            std::string v = argv[++i];
            // A name not listed here leaves the colours as they are.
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
            // Whatever is not recognised as an option is taken as the output path, and the last
            // one counts.
            out = a;
        }
    }

    // Starts above any real time, so the first run replaces it. The shortest of the runs is the
    // one least disturbed by cold caches and other processes.
    double best = 1e9;
    for (int run = 0; run < 5; ++run) {
        auto t0 = std::chrono::steady_clock::now();
        art::GenerateArt(options);
        auto t1 = std::chrono::steady_clock::now();
        best = std::min(best, std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    std::printf("generated %zu sprites in %.1f ms (best of 5)\n", art::ArtPaths().size(), best);

    // The prefix and the scale act on the sheet alone.
    Image img = mockup ? Mockup() : Sheet(prefix, scale);
    std::ofstream f(out, std::ios::binary);
    f << "P7\nWIDTH " << img.w << "\nHEIGHT " << img.h << "\nDEPTH 3\nMAXVAL 255\nTUPLTYPE RGB\nENDHDR\n";
    for (const Rgba& p : img.px) {
        // The vision filter works on the blended picture, so soft edges are judged in the colour
        // that reaches the eye.
        eng::Color c = art::SeenAs({p.r, p.g, p.b, 1}, vision);
        // The clamp comes before the narrowing: a channel of 1.02 would round to 260 and wrap to 4
        // in a byte.
        unsigned char px[3] = {static_cast<unsigned char>(std::lround(std::clamp(c.r, 0.f, 1.f) * 255)),
                               static_cast<unsigned char>(std::lround(std::clamp(c.g, 0.f, 1.f) * 255)),
                               static_cast<unsigned char>(std::lround(std::clamp(c.b, 0.f, 1.f) * 255))};
        f.write(reinterpret_cast<const char*>(px), 3);
    }
    std::printf("%d x %d written to %s\n", img.w, img.h, out.c_str());
    // A stream stays failed once it has failed, so this one test also covers a file that could not
    // be opened.
    return f ? 0 : 1;
}
