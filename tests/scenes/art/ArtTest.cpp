// The generated art: the painter's coverage and compositing, the catalogue the
// game loads by path and by "img" index, and the colour-blind readability of
// the five colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>

#include "data/DataManager.h"
#include "engine/Resources.h"
#include "scenes/art/Art.h"
#include "scenes/art/ColourVision.h"
#include "scenes/art/Painter.h"

namespace {

using art::Blend;
using art::Canvas;
using art::Paint;
using art::Shape;
using eng::Color;

// With opaque paint a pixel's alpha is the share of it that is covered, so the sum is the painted
// area in canvas pixels: a circle of radius 20 gives about 1257.
float AlphaSum(const Canvas& c) {
    float s = 0;
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x) s += c.Pixel(x, y).a;
    return s;
}

// ---- Painter -----------------------------------------------------------------

TEST(Painter, FilledShapesCoverTheirAreaWithSoftEdges) {
    struct Case {
        const char* name;
        Shape shape;
        float area;
    };
    const float pi = eng::kPi;
    // The expected areas come from plain geometry. Rounding four corners by 8 removes (4 - pi) *
    // 64, about 55. Ring(6) is a band centred on the outline, from radius 17 to 23. The line and
    // the arc have round ends, which together add one full disc of their width: pi * 16 for width
    // 8, pi * 4 for width 4.
    const Case cases[] = {
        {"circle", Shape::Circle({32, 32}, 20), pi * 400},
        {"ellipse", Shape::Ellipse({32, 32}, 24, 12, 30), pi * 24 * 12},
        {"box", Shape::Box(10, 12, 50, 40), 40 * 28},
        {"rounded box", Shape::Box(10, 12, 50, 40, 8), 40 * 28 - (4 - pi) * 64},
        {"triangle", Shape::Polygon({{8, 56}, {56, 56}, {32, 8}}), 48 * 48 / 2.f},
        {"ring", Shape::Circle({32, 32}, 20).Ring(6), pi * (23 * 23 - 17 * 17)},
        {"line", Shape::Line({12, 32}, {52, 32}, 8), 40 * 8 + pi * 16},
        {"circle minus circle", Shape::Circle({32, 32}, 20).Minus(Shape::Circle({32, 32}, 10)), pi * 300},
        {"union of apart circles", Shape::Union({Shape::Circle({16, 32}, 10), Shape::Circle({48, 32}, 10)}), 2 * pi * 100},
        {"half arc", Shape::Arc({32, 32}, 16, 0, 180, 4), pi * 16 * 4 + pi * 4},
    };
    for (const Case& k : cases) {
        Canvas c(64, 64);
        c.Fill(k.shape, Color(1, 0, 0, 1));
        // The tolerance is 1.5 percent plus two pixels, the constant part mattering most for small
        // shapes. The circle of area 1257 may be off by about 21.
        EXPECT_NEAR(AlphaSum(c), k.area, k.area * 0.015f + 2) << k.name;
    }
    Canvas c(64, 64);
    // The edge lies at 32 + 20.5 = 52.5, and pixel 52 spans 52 to 53, so roughly half of it is
    // covered.
    c.Fill(Shape::Circle({32, 32}, 20.5f), Color(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(c.Pixel(32, 32).a, 1);
    EXPECT_FLOAT_EQ(c.Pixel(2, 2).a, 0);
    float edge = c.Pixel(52, 32).a;  // the edge runs through this pixel's centre
    EXPECT_GT(edge, 0.2f);
    EXPECT_LT(edge, 0.8f);
}

TEST(Painter, FeatherSpreadsTheEdgeButKeepsTheArea) {
    Canvas hard(80, 80), soft(80, 80);
    hard.Fill(Shape::Circle({40, 40}, 20), Color(0, 0, 0, 1));
    soft.Fill(Shape::Circle({40, 40}, 20), Color(0, 0, 0, 1), Blend::Over, 1, 10);
    // The soft edge reaches both inwards and outwards, so what the inside loses the outside gains.
    // The outer side of a circle is slightly longer, hence the 3 percent allowance.
    EXPECT_NEAR(AlphaSum(soft), AlphaSum(hard), AlphaSum(hard) * 0.03f);
    EXPECT_NEAR(soft.Pixel(60, 40).a, 0.5f, 0.1f);
    // The centre of pixel 63 is 3.5 outside the edge at 60: still within the soft band, but clear
    // of the hard circle.
    EXPECT_GT(soft.Pixel(63, 40).a, 0.1f);
    EXPECT_FLOAT_EQ(hard.Pixel(63, 40).a, 0);
}

TEST(Painter, BlendModes) {
    // Each block starts from a fresh canvas, so one blend never builds on another. The right half
    // stays empty to show what a mode does where nothing was painted.
    auto base = [] {
        Canvas c(8, 8);
        c.Fill(Shape::Box(0, 0, 4, 8), Color(0, 0, 1, 1));  // left half blue
        return c;
    };
    {
        Canvas c = base();
        c.Fill(Shape::Box(0, 0, 8, 8), Color(1, 0, 0, 0.5f));
        // Left is half red over opaque blue; right is half red over nothing. On the right the red
        // stays 1 while alpha is 0.5, so Pixel gives colour that is not multiplied by alpha.
        Color l = c.Pixel(1, 4), r = c.Pixel(6, 4);
        EXPECT_NEAR(l.r, 0.5f, 1e-4);
        EXPECT_NEAR(l.b, 0.5f, 1e-4);
        EXPECT_NEAR(l.a, 1, 1e-4);
        EXPECT_NEAR(r.r, 1, 1e-4);
        EXPECT_NEAR(r.a, 0.5f, 1e-4);
    }
    {  // Atop paints inside the existing coverage only and keeps its alpha.
        Canvas c = base();
        c.Fill(Shape::Box(0, 0, 8, 8), Color(1, 0, 0, 1), Blend::Atop);
        EXPECT_NEAR(c.Pixel(1, 4).r, 1, 1e-4);
        EXPECT_NEAR(c.Pixel(1, 4).a, 1, 1e-4);
        EXPECT_NEAR(c.Pixel(6, 4).a, 0, 1e-4);
    }
    {  // Add brightens up to white.
        Canvas c = base();
        // Yellow (1, 1, 0) added to blue (0, 0, 1) gives white, with each channel ending at 1.
        c.Fill(Shape::Box(0, 0, 8, 8), Color(1, 1, 0, 1), Blend::Add);
        Color p = c.Pixel(1, 4);
        EXPECT_NEAR(p.r, 1, 1e-4);
        EXPECT_NEAR(p.g, 1, 1e-4);
        EXPECT_NEAR(p.b, 1, 1e-4);
    }
}

TEST(Painter, GradientsRunBetweenTheirStops) {
    Canvas c(100, 100);
    c.Fill(Shape::Box(0, 0, 100, 100),
           Paint::Linear({0, 0}, {100, 0}, {{0, Color(0, 0, 0, 1)}, {0.5f, Color(1, 0, 0, 1)}, {1, Color(1, 1, 1, 1)}}));
    EXPECT_NEAR(c.Pixel(0, 50).r, 0.005f, 0.01f);
    // Colours are sampled at pixel centres. Pixel 25 sits at 0.255 of the way, which is 0.51 of
    // the stretch from stop 0 to stop 0.5; pixel 75 is likewise 0.51 into the second stretch.
    EXPECT_NEAR(c.Pixel(25, 50).r, 0.51f, 0.02f);
    EXPECT_NEAR(c.Pixel(75, 50).g, 0.51f, 0.02f);
    Canvas r(100, 100);
    r.Fill(Shape::Box(0, 0, 100, 100), Paint::Radial({50, 50}, 40, {{0, Color(1, 1, 1, 1)}, {1, Color(1, 1, 1, 0)}}));
    EXPECT_NEAR(r.Pixel(50, 50).a, 1, 0.03f);
    // The centre of pixel 70 is 20.5 from the middle, and 1 - 20.5 / 40 is about 0.49. Pixel 95
    // lies beyond the radius of 40, where the last stop holds.
    EXPECT_NEAR(r.Pixel(70, 50).a, 0.5f, 0.03f);
    EXPECT_FLOAT_EQ(r.Pixel(95, 50).a, 0);
}

TEST(Painter, UnitPaintsTheSamePictureAtAnotherResolution) {
    // The third argument is pixels per drawing unit, so 32 pixels at 0.5 span the same 64 units
    // and both canvases take the same coordinates.
    Canvas full(64, 64), half(32, 32, 0.5f);
    for (Canvas* c : {&full, &half}) c->Fill(Shape::Circle({32, 32}, 20), Color(0, 1, 0, 1));
    // Half the resolution leaves a quarter of the pixels, hence the factor 4; the 16 x 16 copy
    // below has a sixteenth of them.
    EXPECT_NEAR(AlphaSum(half) * 4, AlphaSum(full), AlphaSum(full) * 0.02f);
    Canvas grown = half.Scaled(64, 64);
    EXPECT_NEAR(AlphaSum(grown), AlphaSum(full), AlphaSum(full) * 0.02f);
    Canvas shrunk = full.Scaled(16, 16);
    EXPECT_NEAR(AlphaSum(shrunk) * 16, AlphaSum(full), AlphaSum(full) * 0.02f);
}

TEST(Painter, TextureBytesAreStraightRgba) {
    Canvas c(2, 1);
    // The box covers the first pixel only, and the second stays untouched. Half alpha would show
    // as a red byte near 128 if the bytes were multiplied by alpha.
    c.Fill(Shape::Box(0, 0, 1, 1), Color(1, 0.5f, 0, 0.5f));
    auto tex = c.ToTexture();
    ASSERT_EQ(tex->width, 2);
    ASSERT_EQ(tex->height, 1);
    std::uint32_t p = tex->pixels[0];
    EXPECT_EQ(p & 255, 255u);              // R
    EXPECT_NEAR((p >> 8) & 255, 128, 1);   // G
    EXPECT_EQ((p >> 16) & 255, 0u);        // B
    EXPECT_NEAR(p >> 24, 128, 1);          // A
    // An untouched pixel must be zero in all four bytes, not merely transparent.
    EXPECT_EQ(tex->pixels[1], 0u);
}

TEST(ColourVision, SimulationsMatchTheKnownConfusions) {
    const Color red(0.8f, 0.1f, 0.1f), green(0.1f, 0.6f, 0.1f), blue(0.1f, 0.2f, 0.9f), white(1, 1, 1);
    // White has to stay white under every simulation, otherwise a colour cast would distort the
    // differences measured below.
    for (art::Vision v : {art::Vision::Deuteranopia, art::Vision::Protanopia, art::Vision::Tritanopia, art::Vision::Greyscale}) {
        Color w = art::SeenAs(white, v);
        EXPECT_NEAR(w.r, 1, 0.01f);
        EXPECT_NEAR(w.g, 1, 0.01f);
        EXPECT_NEAR(w.b, 1, 0.01f);
    }
    // Red and green move much closer for the red-green deficiencies; blue stays apart.
    const float normal = art::DeltaE(red, green);
    for (art::Vision v : {art::Vision::Deuteranopia, art::Vision::Protanopia}) {
        // The simulated pair must lose more than half of the distance it has in normal vision.
        EXPECT_LT(art::DeltaE(art::SeenAs(red, v), art::SeenAs(green, v)), normal * 0.5f);
        EXPECT_GT(art::DeltaE(art::SeenAs(red, v), art::SeenAs(blue, v)), 40);
    }
    EXPECT_NEAR(art::Luminance(white), 1, 1e-4);
    EXPECT_NEAR(art::Luminance(Color(0, 0, 0)), 0, 1e-6);
}

// ---- The catalogue ---------------------------------------------------------------

class GeneratedArt : public ::testing::Test {
protected:
    // The catalogue is global and made once for the whole suite. A test that generates it with
    // other options has to call GenerateArt({}) at its end, or later tests see the wrong pictures.
    static void SetUpTestSuite() {
        eng::Resources::Clear();
        art::GenerateArt({});
    }

    static eng::SpritePtr Sprite(const std::string& path) { return eng::Resources::LoadSprite(path); }

    // Alpha-weighted mean colour of a sprite's pixels, as seen with the given vision.
    static Color MeanColour(const eng::Sprite& s, art::Vision v) {
        double r = 0, g = 0, b = 0, w = 0;
        for (std::uint32_t p : s.texture->pixels) {
            float a = (p >> 24) / 255.f;
            // Pixels that pass count equally, with w as their number. The cut falls between bytes
            // 229 and 230, as 229 / 255 is 0.898.
            if (a < 0.9f) continue;  // the body, not the soft shadow
            // The vision is applied to each pixel before averaging, so the result is the mean of
            // the seen colours, not the seen mean.
            Color c = art::SeenAs({(p & 255) / 255.f, (p >> 8 & 255) / 255.f, (p >> 16 & 255) / 255.f, 1}, v);
            r += c.r;
            g += c.g;
            b += c.b;
            w += 1;
        }
        // The sprite needs at least one nearly opaque pixel; otherwise w is 0 and the mean is not
        // a number.
        return {static_cast<float>(r / w), static_cast<float>(g / w), static_cast<float>(b / w), 1};
    }
};

TEST_F(GeneratedArt, EveryNamedPictureExistsInTheSizeTheGameUses) {
    struct Named {
        std::string path;
        float w, h;  // screen pixels: world size x 100 for world sprites, native size for the UI
    };
    std::vector<Named> named;
    for (int t = 1; t <= 5; ++t) named.push_back({"Img/pointer/pointer" + std::to_string(t), 26, 26});
    named.push_back({"Img/pointer/pointer0", 18, 17});
    for (int d = 0; d <= 9; ++d) {
        named.push_back({"Img/combo/game_score_" + std::to_string(d), 28, 36});
        named.push_back({"Img/combo/game_num_combo_" + std::to_string(d), 40, 52});
    }
    for (int k = 1; k <= 4; ++k) named.push_back({"Img/skillicon/play_icon_prop_" + std::to_string(k), 112, 110});
    named.push_back({"Img/bubble_add3_3", 64, 64});
    named.push_back({"Img/bubble_minus3_3", 64, 64});
    for (int k = 0; k <= 3; ++k) named.push_back({"Img/levelmap/level_starcatcher_" + std::to_string(k), 173, 168});
    for (int k = 1; k <= 17; ++k) {
        named.push_back({"Img/mapicon/gift_" + std::to_string(k), 134, 146});
        named.push_back({"Img/mapicon/gift_" + std::to_string(k) + "_locked", 134, 146});
    }
    for (const Named& n : named) {
        eng::SpritePtr s = Sprite(n.path);
        ASSERT_TRUE(s) << n.path;
        ASSERT_TRUE(s->texture) << n.path;
        EXPECT_EQ(static_cast<int>(s->texture->pixels.size()), s->texture->width * s->texture->height) << n.path;
        // World sizes are in units of 100 pixels: a pointer 26 pixels wide must measure 0.26, give
        // or take half a pixel.
        EXPECT_NEAR(s->WorldSize().x * 100, n.w, 0.5f) << n.path;
        EXPECT_NEAR(s->WorldSize().y * 100, n.h, 0.5f) << n.path;
    }
    // Pictures named without a size: they exist and show something.
    std::vector<std::string> shown = {"Img/gameui/game_icon_elf_1", "Img/gameui/game_icon_elf_2", "Art/launcher/bar",
                                      "Art/bg/game", "Art/bg/map", "Art/bg/login", "Art/ui/panel", "Art/barrel/gauge"};
    // The barrel numbers skip 3, and each barrel has a picture of its own and one for its filling.
    for (int n : {1, 2, 4, 5}) {
        shown.push_back("Art/barrel/" + std::to_string(n));
        shown.push_back("Art/barrel/" + std::to_string(n) + "/fill");
    }
    for (int k = 1; k <= 17; ++k) shown.push_back("Img/SigninUI/signin_icon_" + std::to_string(k));
    for (const std::string& p : shown) {
        eng::SpritePtr s = Sprite(p);
        ASSERT_TRUE(s) << p;
        auto visible = std::count_if(s->texture->pixels.begin(), s->texture->pixels.end(),
                                     [](std::uint32_t px) { return (px >> 24) > 25; });
        // Visible means alpha above 25 of 255, about a tenth. A 100 x 100 picture needs more than
        // 1000 such pixels.
        EXPECT_GT(visible, s->w * s->h * 0.1f) << p << " is mostly empty";
    }
    // The backgrounds fill the portrait screen edge to edge.
    for (const char* bg : {"Art/bg/game", "Art/bg/map", "Art/bg/login"}) {
        eng::SpritePtr s = Sprite(bg);
        EXPECT_EQ(s->w, 720) << bg;
        EXPECT_EQ(s->h, 1280) << bg;
        // ASSERT stops at the first bad pixel; EXPECT could report up to 921600 failures for one
        // background.
        for (std::uint32_t px : s->texture->pixels) ASSERT_EQ(px >> 24, 255u) << bg << " has a see-through pixel";
    }
    // Every registered path is listed once.
    std::set<std::string> unique(art::ArtPaths().begin(), art::ArtPaths().end());
    // The set drops duplicates, so equal sizes mean that no path was registered twice.
    EXPECT_EQ(unique.size(), art::ArtPaths().size());
}

TEST_F(GeneratedArt, TheMapsSideButtonEmblemsShowAndTellThemselvesApart) {
    const std::vector<std::string> emblems = {"shop", "sign", "storesign", "firstpack", "invite", "video", "gift24", "tasks", "maplist"};
    std::vector<eng::SpritePtr> sprites;
    for (const std::string& e : emblems) {
        eng::SpritePtr s = Sprite("Art/ui/side_" + e);
        ASSERT_TRUE(s && s->texture) << e;
        const auto& px = s->texture->pixels;
        EXPECT_GT(std::count_if(px.begin(), px.end(), [](std::uint32_t p) { return (p >> 24) > 25; }), s->w * s->h * 0.2f) << e;
        sprites.push_back(s);
    }
    // Any two differ over a good share of their pixels, not by a detail.
    for (size_t a = 0; a < sprites.size(); ++a)
        for (size_t b = a + 1; b < sprites.size(); ++b) {
            const auto& pa = sprites[a]->texture->pixels;
            const auto& pb = sprites[b]->texture->pixels;
            // The pixels are compared index by index, which only makes sense for pictures of equal
            // size.
            ASSERT_EQ(pa.size(), pb.size());
            size_t differ = 0;
            for (size_t i = 0; i < pa.size(); ++i) {
                int d = 0;
                // The difference is summed over the four bytes, alpha included. A change of 31 in
                // each gives 124 and counts as different, while 30 in each gives 120 and does not.
                for (int sh = 0; sh < 32; sh += 8) d += std::abs(static_cast<int>(pa[i] >> sh & 255) - static_cast<int>(pb[i] >> sh & 255));
                differ += d > 120;
            }
            EXPECT_GT(differ, pa.size() / 10) << emblems[a] << " and " << emblems[b] << " look alike";
        }
}

TEST_F(GeneratedArt, SlicedPicturesLeaveRoomBetweenTheirBorders) {
    int sliced = 0;
    for (const std::string& p : art::ArtPaths()) {
        eng::SpritePtr s = Sprite(p);
        const float* b = s->border;
        // A picture whose borders are all zero is not sliced and has nothing to check here.
        if (b[0] + b[1] + b[2] + b[3] == 0) continue;
        ++sliced;
        // Entries 0 and 2 are borders across the width, 1 and 3 across the height. If a pair
        // filled the whole side, no middle would be left to stretch.
        EXPECT_LT(b[0] + b[2], s->w) << p;
        EXPECT_LT(b[1] + b[3], s->h) << p;
        // The corners are the rounded parts: the middle of the top edge is opaque,
        // so stretching the middle keeps the outline closed.
        std::uint32_t mid = s->texture->pixels[static_cast<size_t>(s->h / 2) * s->texture->width + s->texture->width / 2];
        EXPECT_GT(mid >> 24, 0u) << p;
    }
    // Without a minimum the loop would also pass if no picture had borders at all.
    EXPECT_GE(sliced, 10);
}

TEST_F(GeneratedArt, BubbleArrayCoversEveryImgOfTheBubbleTable) {
    const auto& sprites = art::BubbleSpriteArray();
    ASSERT_EQ(sprites.size(), 51u);
    for (const eng::SpritePtr& s : sprites) ASSERT_TRUE(s && s->texture);

    // The table read here is the one in the asset folder, so a new bubble row whose img has no
    // picture fails this test.
    eng::Resources::SetAssetRoot(BG_ASSET_DIR);
    ConfigTable bubble = DataManager::LoadData("Bubble");
    ASSERT_FALSE(bubble.empty());
    for (const std::string& key : bubble.keys) {
        int img = RequireInt(bubble, key, "img");
        // The img column counts from 1, so both bounds are asserted before img - 1 is used as an
        // index.
        ASSERT_GE(img, 1) << key;
        ASSERT_LE(img, static_cast<int>(sprites.size())) << key;
        const eng::Sprite& s = *sprites[img - 1];
        // A one-cell kind is a bubble 0.64 apart from its neighbours; a seven-cell
        // kind draws its centre picture over the six cells around it (3 cells across).
        float across = s.WorldSize().x;
        // Three cells of 0.64 make 1.92, so 1.9 leaves a little slack. A one-cell picture may
        // exceed its cell by a quarter at most, as 0.8 / 0.64 is 1.25.
        if (RequireInt(bubble, key, "shape") == 2) {
            EXPECT_GE(across, 1.9f) << key;
        } else {
            EXPECT_GE(across, 0.64f) << key;
            EXPECT_LE(across, 0.8f) << key;
        }
        // The picture has to be centred on its pivot, or it would sit beside its cell.
        EXPECT_NEAR(s.pivot.x, 0.5f, 1e-6) << key;
    }
    // The colour families: "img" 1-5 plain, 6-10, 21-25, 30-34, 35-39 and 40-44 per colour;
    // within a family the five pictures differ and follow the colour order.
    for (int first : {1, 6, 21, 30, 35, 40}) {
        for (int k = 0; k < 5; ++k) {
            // Image numbers map to indices as first + k - 1: first 21 with k = 2 is img 23, at
            // index 22.
            Color m = MeanColour(*sprites[first - 1 + k], art::Vision::Normal);
            Color base = art::BubbleColour(k + 1);
            // The mean must be nearer to its own colour than to the next one in order. The
            // remainder wraps the last: k = 4 is colour 5 and is compared with colour 1.
            EXPECT_LT(art::DeltaE(m, base), art::DeltaE(m, art::BubbleColour((k + 1) % 5 + 1)))
                << "img " << first + k << " does not look like colour " << k + 1;
        }
    }
}

// The five colours stay apart for players who see colours differently: under a
// full deuteranopia or protanopia their bubbles differ clearly in colour, and in
// plain grey (no hue at all) their lightness steps apart.
TEST_F(GeneratedArt, TheFiveColoursStayApartForColourBlindPlayers) {
    const auto& sprites = art::BubbleSpriteArray();
    // Each vision comes with the smallest colour distance allowed between any two of the five.
    // Normal sight must meet a much wider margin than the simulated ones.
    const std::pair<art::Vision, float> visions[] = {
        {art::Vision::Normal, 30}, {art::Vision::Deuteranopia, 12}, {art::Vision::Protanopia, 12}, {art::Vision::Tritanopia, 12}};
    for (auto [vision, margin] : visions) {
        Color mean[5];
        for (int k = 0; k < 5; ++k) mean[k] = MeanColour(*sprites[k], vision);
        // Starting j after i visits each of the ten pairs once.
        for (int i = 0; i < 5; ++i)
            for (int j = i + 1; j < 5; ++j)
                EXPECT_GT(art::DeltaE(mean[i], mean[j]), margin)
                    << "colours " << i + 1 << " and " << j + 1 << " under vision " << static_cast<int>(vision);
    }
    float lum[5];
    // Lightness is taken from the mean in normal vision, so hue plays no part: two colours at 0.30
    // and 0.32 would fail the 0.03 step.
    for (int k = 0; k < 5; ++k) lum[k] = art::Luminance(MeanColour(*sprites[k], art::Vision::Normal));
    for (int i = 0; i < 5; ++i)
        for (int j = i + 1; j < 5; ++j) EXPECT_GT(std::fabs(lum[i] - lum[j]), 0.03f) << "grey " << i + 1 << " and " << j + 1;
}

// With the colour-symbol switch every coloured bubble carries its colour's
// symbol, and the five symbols have shapes of their own: in greyscale, where the
// colours' lightness is all that is left, the symbols tell them apart.
TEST_F(GeneratedArt, ColourSymbolsMarkEveryColourWithItsOwnShape) {
    // The pixels are copied out before the art is generated again, so the plain look remains
    // available for comparison.
    std::vector<std::vector<std::uint32_t>> plain;
    for (const auto& s : art::BubbleSpriteArray()) plain.push_back(s->texture->pixels);
    art::GenerateArt({.colourSymbols = true});
    const auto& sym = art::BubbleSpriteArray();

    // Only the colour kinds change.
    const std::set<int> coloured = [] {
        // Six families of five give 30 image numbers; the other 21 of the 51 must come out
        // identical to the byte.
        std::set<int> s;
        for (int first : {1, 6, 21, 30, 35, 40})
            for (int k = 0; k < 5; ++k) s.insert(first + k);
        return s;
    }();
    for (int img = 1; img <= static_cast<int>(sym.size()); ++img) {
        bool changed = sym[img - 1]->texture->pixels != plain[img - 1];
        // This checks both directions: a coloured bubble without a symbol fails, and so does any
        // other kind that changed.
        EXPECT_EQ(changed, coloured.count(img) == 1) << "img " << img;
    }

    // The symbol of a plain bubble: the pixels the switch changed.
    auto mask = [&](int k) {
        const std::vector<std::uint32_t>& on = sym[k]->texture->pixels;
        std::vector<bool> m(on.size());
        // Plain and marked pictures must have the same size, since the mask pairs their pixels by
        // index.
        for (size_t i = 0; i < m.size(); ++i) m[i] = on[i] != plain[k][i];
        return m;
    };
    std::vector<std::vector<bool>> masks;
    // The first five sprites are img 1 to 5, the plain bubbles, one for each colour.
    for (int k = 0; k < 5; ++k) masks.push_back(mask(k));
    for (int i = 0; i < 5; ++i) {
        size_t count = std::count(masks[i].begin(), masks[i].end(), true);
        // A symbol has to change more than a twentieth of the whole picture, transparent corners
        // included.
        EXPECT_GT(count, masks[i].size() / 20) << "colour " << i + 1 << " shows no symbol";
        for (int j = i + 1; j < 5; ++j) {
            size_t both = 0, either = 0;
            for (size_t p = 0; p < masks[i].size(); ++p) {
                both += masks[i][p] && masks[j][p];
                either += masks[i][p] || masks[j][p];
            }
            // Shared pixels over pixels in either symbol: 1 for equal shapes, 0 for separate ones.
            // With 300 shared of 500 the value is 0.6 and passes. The cast is needed because
            // integer division would give 0 for every partial overlap.
            EXPECT_LT(static_cast<float>(both) / either, 0.75f) << "symbols " << i + 1 << " and " << j + 1 << " look alike";
        }
    }
    // Puts the art without symbols back for the tests that follow.
    art::GenerateArt({});
}

TEST_F(GeneratedArt, GenerationIsRepeatable) {
    std::map<std::string, std::vector<std::uint32_t>> first;
    for (const std::string& p : art::ArtPaths()) first[p] = Sprite(p)->texture->pixels;
    art::GenerateArt({});
    ASSERT_EQ(first.size(), art::ArtPaths().size());
    // A path missing from the first run gets an empty entry from first[p] and fails the
    // comparison, so a renamed picture is caught even when the counts agree.
    for (const std::string& p : art::ArtPaths()) EXPECT_EQ(Sprite(p)->texture->pixels, first[p]) << p;
}

// A start reads what an earlier one painted: the same pixels under every name, and a
// damaged or cut-short cache file is painted again and rewritten, never half read.
TEST_F(GeneratedArt, ACachedStartShowsWhatPaintingShows) {
    std::map<std::string, std::vector<std::uint32_t>> painted;
    for (const std::string& p : art::ArtPaths()) painted[p] = Sprite(p)->texture->pixels;
    // The random suffix keeps runs apart. The folder is not created here, so GenerateArt has to
    // make it before cacheFiles lists it.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("bubblegrove-art-" + std::to_string(std::random_device{}()));
    auto cacheFiles = [&dir] {
        std::vector<std::filesystem::path> files;
        for (const auto& e : std::filesystem::directory_iterator(dir)) files.push_back(e.path());
        return files;
    };
    // The ASSERTs inside end only this lambda, not the test. Load comes before the pixels are
    // read, as it does for the kept page further down.
    auto expectPainted = [&](const char* when) {
        ASSERT_EQ(art::ArtPaths().size(), painted.size()) << when;
        for (const std::string& p : art::ArtPaths()) {
            Sprite(p)->texture->Load();
            ASSERT_EQ(Sprite(p)->texture->pixels, painted[p]) << when << ": " << p;
        }
    };

    art::GenerateArt({.cacheDir = dir.string()});  // paints and keeps
    ASSERT_EQ(cacheFiles().size(), 1u);
    const std::filesystem::path file = cacheFiles().front();
    // The size of the intact file is the yardstick for the rewritten ones below.
    const auto size = std::filesystem::file_size(file);
    // An older version's file goes when this version's is written again.
    std::ofstream(dir / "art-0000000000000000.bin") << "old";
    art::GenerateArt({.cacheDir = dir.string()});  // reads
    expectPainted("read from the cache");

    // One cut keeps the first half of the file, the other just five bytes. Each round must restore
    // the full file before the next one cuts it again. The 5 is typed to match file_size, as a
    // braced list needs a single type.
    for (const auto cut : {size / 2, std::uintmax_t{5}}) {
        std::filesystem::resize_file(file, cut);
        art::GenerateArt({.cacheDir = dir.string()});
        expectPainted("after a damaged cache");
        EXPECT_EQ(std::filesystem::file_size(file), size) << "the damaged cache was not written again";
    }
    // This also shows that the rewritten cache kept its name and that the planted old file went
    // with the rewriting.
    EXPECT_EQ(cacheFiles(), std::vector<std::filesystem::path>{file}) << "an older version's cache is left behind";

    // A map page is painted once, kept beside, and read from there by the next start.
    art::MapPagePicture(3);
    ASSERT_EQ(cacheFiles().size(), 2u) << "the page was not kept";
    // A directory is listed in no fixed order, so the page's file is found as the one that is not
    // the main cache.
    const std::filesystem::path pageFile = cacheFiles().front() == file ? cacheFiles().back() : cacheFiles().front();
    // The time is taken before the next start; an unchanged time afterwards shows that the page
    // was not written again.
    const auto written = std::filesystem::last_write_time(pageFile);
    art::GenerateArt({.cacheDir = dir.string()});
    const eng::SpritePtr kept = art::MapPagePicture(3);
    kept->texture->Load();
    EXPECT_EQ(std::filesystem::last_write_time(pageFile), written) << "the kept page was painted and written again";
    // Generating without a cache folder makes the next MapPagePicture paint the page, which gives
    // an independent picture to compare with the kept one.
    art::GenerateArt({});
    EXPECT_EQ(kept->texture->pixels, art::MapPagePicture(3)->texture->pixels) << "the kept page is not the painted one";
    std::filesystem::remove_all(dir);
    // Leaves the default art in place for whichever test runs next.
    art::GenerateArt({});
}

}  // namespace
