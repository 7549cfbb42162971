#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/UIControls.h"
#include "platform/sdl/SdlPlatform.h"

using namespace eng;

namespace {

struct Rgb {
    int r, g, b;
};

std::uint32_t Pack(Rgb c) { return static_cast<std::uint32_t>(c.r) | c.g << 8 | c.b << 16 | 0xFFu << 24; }

// A texture of w x h cells, each one solid colour, listed from the top row.
SpritePtr CellSprite(int w, int h, std::initializer_list<Rgb> cells, float ppu) {
    auto t = std::make_shared<Texture>();
    t->width = w;
    t->height = h;
    for (Rgb c : cells) t->pixels.push_back(Pack(c));
    auto s = std::make_shared<Sprite>();
    s->texture = t;
    s->w = static_cast<float>(w);
    s->h = static_cast<float>(h);
    s->pixelsPerUnit = ppu;
    return s;
}

constexpr Rgb kBackground{20, 24, 40};
constexpr Rgb kRed{230, 30, 30}, kGreen{30, 200, 60}, kBlue{40, 60, 230}, kYellow{240, 220, 40}, kWhite{255, 255, 255};

// Our tile renderer, and SdlRenderer (what a GPU player sees) on SDL's software renderer.
constexpr plat::Backend kBackends[] = {plat::Backend::Tiles, plat::Backend::Sdl};
int Index(plat::Backend b) { return b == plat::Backend::Sdl ? 1 : 0; }
std::string Name(plat::Backend b) { return b == plat::Backend::Sdl ? "sdl" : "tiles"; }

// One offscreen frame of a small scene, read back from the PNG it was saved to.
// The camera shows 100 screen pixels per world unit, world (0, 0) at screen (360, 640).
class SdlRenderTest : public ::testing::TestWithParam<plat::Backend> {
protected:
    static void SetUpTestSuite() {
        Engine::Reset();
        Node* camNode = Node::Create("Camera");
        camNode->SetLocalPosition({0, 0, -10});
        auto* cam = camNode->AddComponent<Camera>();
        cam->orthographicSize = 6.4f;
        cam->backgroundColor = Color::RGB8(kBackground.r, kBackground.g, kBackground.b);

        auto white = CellSprite(1, 1, {kWhite}, 1);  // 1 x 1 unit
        auto add = [&](const char* name, Vec3 pos, Rgb tint, int order, SpritePtr sprite) {
            Node* n = Node::Create(name);
            n->SetLocalPosition(pos);
            auto* sr = n->AddComponent<SpriteRenderer>();
            sr->sprite = std::move(sprite);
            sr->color = Color::RGB8(tint.r, tint.g, tint.b);
            sr->sortingOrder = order;
            return n;
        };
        add("red", {-2, 3, 0}, kRed, 0, white);
        add("yellowAbove", {-1.8f, 3, 0}, kYellow, 1, white);  // overlaps red, drawn later by order
        add("green", {2, 3, 0}, kGreen, 0, white);
        add("diamond", {0, 0, 0}, kBlue, 0, white)->SetLocalEulerAngles({0, 0, 45});
        // Texels from the top row: red, green / blue, white; 2 x 2 units.
        add("quads", {0, -3, 0}, kWhite, 0, CellSprite(2, 2, {kRed, kGreen, kBlue, kWhite}, 1));

        Node* canvas = Node::Create("Canvas");
        canvas->AddComponent<Canvas>();
        auto image = [&](const char* name, Vec2 pos, Vec2 size, Color c) {
            Node* n = Node::Create(name, canvas);
            n->SetLocalPosition({pos.x, pos.y, 0});
            n->AddComponent<RectTransform>()->sizeDelta = size;
            n->AddComponent<Image>()->color = c;
            return n;
        };
        image("panel", {0, -450}, {200, 100}, Color::RGB8(250, 0, 250));
        image("veil", {250, -450}, {100, 100}, Color(1, 1, 1, 0.5f));
        Node* caption = Node::Create("caption", canvas);
        caption->SetLocalPosition({0, 450, 0});
        caption->AddComponent<RectTransform>()->sizeDelta = {600, 120};
        auto* text = caption->AddComponent<Text>();
        text->text = "BUBBLE";
        text->fontSize = 100;
        text->gradient = true;
        text->gradientTop = Color(1, 0.1f, 0.1f);
        text->gradientBottom = Color(0.1f, 0.1f, 1);
        Engine::Get().Frame(1.f / 60.f);

        // Next to the test binary, in the build folder, wherever the test is run from. Each
        // test process reads its own file, then moves it over the one kept for people to look at.
        char* dir = SDL_GetBasePath();
        const std::string base = dir ? dir : "";
        SDL_free(dir);
        for (plat::Backend backend : kBackends) {
            const std::string path = base + "sdl_render_test_" + Name(backend) + ".png";
            const std::string own = path + "." + std::to_string(getpid()) + ".png";
            plat::SdlPlatform platform;
            ASSERT_TRUE(platform.Init({.windowed = false, .backend = backend}));
            platform.Render();
            ASSERT_TRUE(platform.SaveScreenshot(own));
            platform.Shutdown();
            SDL_Surface* loaded = IMG_Load(own.c_str());
            std::rename(own.c_str(), path.c_str());
            ASSERT_NE(loaded, nullptr) << IMG_GetError();
            frames_[Index(backend)] = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
        Engine::Get().Shutdown();
    }
    static void TearDownTestSuite() {
        for (SDL_Surface*& f : frames_) {
            SDL_FreeSurface(f);
            f = nullptr;
        }
        Engine::Reset();
    }

    void SetUp() override { frame_ = frames_[Index(GetParam())]; }

    // The pixel at engine screen coordinates (origin bottom left).
    Rgb At(int x, int y) const {
        const auto* p = static_cast<const Uint8*>(frame_->pixels) + (frame_->h - 1 - y) * frame_->pitch + x * 4;
        return {p[0], p[1], p[2]};
    }
    void ExpectColour(const char* what, int x, int y, Rgb want, int tolerance = 6) const {
        Rgb got = At(x, y);
        EXPECT_TRUE(std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance && std::abs(got.b - want.b) <= tolerance)
            << what << " at (" << x << ", " << y << "): got " << got.r << "," << got.g << "," << got.b << " want " << want.r << "," << want.g << "," << want.b;
    }

    static inline SDL_Surface* frames_[2] = {nullptr, nullptr};
    SDL_Surface* frame_ = nullptr;
};

INSTANTIATE_TEST_SUITE_P(EveryBackend, SdlRenderTest, ::testing::ValuesIn(kBackends),
                         [](const ::testing::TestParamInfo<plat::Backend>& info) { return Name(info.param); });

TEST_P(SdlRenderTest, FrameHasTheLogicalSize) {
    ASSERT_NE(frame_, nullptr);
    EXPECT_EQ(frame_->w, Screen::width);
    EXPECT_EQ(frame_->h, Screen::height);
}

TEST_P(SdlRenderTest, SpritesLandWhereTheCameraPutsThem) {
    ASSERT_NE(frame_, nullptr);
    ExpectColour("background", 40, 40, kBackground);
    ExpectColour("red sprite, left of the yellow one", 118, 940, kRed);
    ExpectColour("higher sorting order on top", 175, 940, kYellow);
    ExpectColour("green sprite", 560, 940, kGreen);
    // A unit square turned 45 degrees reaches 70 px along the axes but not 45 px along both.
    ExpectColour("diamond tip", 420, 640, kBlue);
    ExpectColour("outside the diamond", 405, 685, kBackground);
    // Texture rows run from the top: red top left, white bottom right.
    ExpectColour("top left texel", 310, 390, kRed);
    ExpectColour("top right texel", 410, 390, kGreen);
    ExpectColour("bottom left texel", 310, 290, kBlue);
    ExpectColour("bottom right texel", 410, 290, kWhite);
}

TEST_P(SdlRenderTest, OverlayImagesBlendOverTheWorld) {
    ASSERT_NE(frame_, nullptr);
    ExpectColour("solid panel", 360, 190, {250, 0, 250});
    ExpectColour("half white veil", 610, 190, {(kBackground.r + 255) / 2, (kBackground.g + 255) / 2, (kBackground.b + 255) / 2}, 8);
}

TEST_P(SdlRenderTest, TextIsDrawnWithItsGradient) {
    ASSERT_NE(frame_, nullptr);
    // Inside the caption's rect: lit pixels, reddish in the upper half and bluish in the lower.
    int lit = 0;
    long redTop = 0, blueTop = 0, redBottom = 0, blueBottom = 0;
    for (int y = 1030; y < 1150; ++y)
        for (int x = 60; x < 660; ++x) {
            Rgb c = At(x, y);
            if (c.r + c.g + c.b < 200) continue;
            ++lit;
            (y >= 1090 ? redTop : redBottom) += c.r;
            (y >= 1090 ? blueTop : blueBottom) += c.b;
        }
    EXPECT_GT(lit, 2000);
    EXPECT_GT(redTop, blueTop);
    EXPECT_GT(blueBottom, redBottom);
    // Nothing of the caption outside its rect's rows.
    for (int x = 60; x < 660; x += 3) ExpectColour("above the caption", x, 1200, kBackground);
}

}  // namespace

// An odd width pads the surface's rows: the picture must come back pixel for pixel.
TEST(SdlPng, APalettePictureReadsBackPixelForPixel) {
    const std::vector<std::array<std::uint8_t, 3>> palette = {{255, 255, 255}, {200, 30, 20}, {20, 90, 210}};
    const std::vector<std::uint8_t> pixels = {0, 1, 2, 2, 1, 0, 1, 1, 1};
    const std::vector<std::uint8_t> png = plat::SdlPlatform::EncodePng(3, 3, pixels, palette);
    ASSERT_FALSE(png.empty());
    SDL_Surface* read = IMG_Load_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())), 1);
    ASSERT_NE(read, nullptr) << IMG_GetError();
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(read, SDL_PIXELFORMAT_RGB24, 0);
    ASSERT_NE(rgb, nullptr);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            const auto* p = static_cast<const std::uint8_t*>(rgb->pixels) + y * rgb->pitch + x * 3;
            const auto& want = palette[pixels[static_cast<std::size_t>(y * 3 + x)]];
            EXPECT_EQ((std::array<std::uint8_t, 3>{p[0], p[1], p[2]}), want) << x << "," << y;
        }
    SDL_FreeSurface(rgb);
    SDL_FreeSurface(read);

    EXPECT_TRUE(plat::SdlPlatform::EncodePng(3, 3, {0, 1}, palette).empty()) << "too few pixels for the size";
}
