/*
 * Checks the software renderer by drawing one scene in two ways and comparing the frames pixel by
 * pixel. The pairs are a renderer kept across changes against a new one, a picture with clear
 * texels against one with almost clear texels, and wide vector spans against single pixels. Other
 * tests measure how much area a small change redraws and look for a seam inside a turned quad. The
 * fixture supplies the camera and fonts; its Draw steps the engine, builds the render list and
 * copies out the finished frame, so a scene must be fully changed before Draw is called.
 */
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/RenderList.h"
#include "engine/UIControls.h"
#include "platform/sdl/SdlText.h"
#include "platform/sdl/SoftRenderer.h"

using namespace eng;

namespace {

// A w x h texture painted by f(x, y) -> 0xAABBGGRR.
std::shared_ptr<Texture> Paint(int w, int h, const std::function<std::uint32_t(int, int)>& f) {
    auto t = std::make_shared<Texture>();
    t->width = w;
    t->height = h;
    // Rows from the top, left to right within a row, so texel (x, y) lands at y * w + x. A painter
    // that keeps state, such as the noise below, relies on this fixed order.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t->pixels.push_back(f(x, y));
    return t;
}

// The sprite covers the whole texture, and its size in world units is texels divided by `ppu`: 64
// texels at 40 per unit make 1.6 units.
SpritePtr SpriteOf(std::shared_ptr<Texture> t, float ppu) {
    auto s = std::make_shared<Sprite>();
    s->w = static_cast<float>(t->width);
    s->h = static_cast<float>(t->height);
    // Moved only after the width and height were read, since `t` is null from here on.
    s->texture = std::move(t);
    s->pixelsPerUnit = ppu;
    return s;
}

// A soft ring with a clear hole and clear corners, straight alpha.
std::uint32_t RingTexel(int x, int y, int size, std::uint32_t rgb) {
    // `d` is the distance from the middle, scaled to reach 1 at the middle of each side. In the
    // corners it is about 1.41, which leaves them clear.
    const float c = (size - 1) * 0.5f, d = std::hypot(x - c, y - c) / c;
    // Alpha rises from 0 at d = 0.55 to its peak at 0.775 and falls back to 0 at 1: there (0.775 -
    // 0.55) / 0.45 is 0.5, and the sine of half pi is 1.
    const float a = d < 0.55f || d > 1 ? 0 : std::sin((d - 0.55f) / 0.45f * 3.14159f);
    // Alpha is only ORed in, so the top byte of `rgb` must be zero.
    return rgb | static_cast<std::uint32_t>(a * 255) << 24;
}

class SoftRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        ASSERT_EQ(TTF_Init(), 0);
        Node* camNode = Node::Create("Camera");
        camNode->SetLocalPosition({0, 0, -10});
        camNode->AddComponent<Camera>()->orthographicSize = 6.4f;
        text_ = std::make_unique<plat::SdlText>();
    }
    void TearDown() override {
        // The text object goes first, while SDL_ttf is still running.
        text_.reset();
        TTF_Quit();
        Engine::Reset();
    }

    Node* AddSprite(const char* name, SpritePtr sprite, Vec3 at, int order = 0) {
        Node* n = Node::Create(name);
        n->SetLocalPosition(at);
        auto* sr = n->AddComponent<SpriteRenderer>();
        sr->sprite = std::move(sprite);
        sr->sortingOrder = order;
        return n;
    }

    // Draws the scene with `r` and returns its frame.
    std::vector<std::uint32_t> Draw(plat::SoftRenderer& r, Color background = Color::RGB8(20, 30, 40)) {
        Engine::Get().Frame(1.f / 60.f);
        RenderList list;
        BuildRenderList(list);
        r.Draw(list, background);
        // A copy, so a frame already returned stays as it was when the same renderer draws the
        // next one.
        return {r.pixels(), r.pixels() + static_cast<std::ptrdiff_t>(r.width()) * r.height()};
    }

    std::unique_ptr<plat::SdlText> text_;
};

// Counts pixels, not channels, and includes alpha. 0xFF102030 and 0xFF102232 differ by 2 in two
// channels: that is one difference at tolerance 0 and none at tolerance 2. Both frames must have
// the same size, as only the length of `a` is looked at.
int Differences(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b, int tolerance = 0) {
    int n = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        for (int k = 0; k < 32; k += 8) {
            const int d = static_cast<int>((a[i] >> k) & 0xFF) - static_cast<int>((b[i] >> k) & 0xFF);
            if (std::abs(d) > tolerance) {
                ++n;
                break;
            }
        }
    }
    return n;
}

// However the scene changes from one frame to the next, the kept frame with its
// tile snapshots ends the same as a frame drawn from nothing.
TEST_F(SoftRendererTest, AKeptFrameMatchesAFreshOneAfterEveryKindOfChange) {
    auto ring = SpriteOf(Paint(64, 64, [](int x, int y) { return RingTexel(x, y, 64, 0x3060F0); }), 40);
    auto tile = SpriteOf(Paint(8, 8, [](int x, int y) { return (x + y) % 2 ? 0xFF20C0F0u : 0xFFF040A0u; }), 8);
    Node* back = AddSprite("back", SpriteOf(Paint(4, 4, [](int x, int) { return 0xFF000000u | (40u + 30u * x) << 8; }), 0.5f), {0, 0, 5}, -5);
    Node* a = AddSprite("a", ring, {-1.3f, 0.7f, 0}, 1);
    Node* b = AddSprite("b", tile, {0.4f, -0.2f, 0}, 2);
    Node* c = AddSprite("c", ring, {1.1f, 1.9f, 0}, 3);
    Node* canvas = Node::Create("Canvas");
    canvas->AddComponent<Canvas>();
    Node* caption = Node::Create("caption", canvas);
    caption->SetLocalPosition({0, 400, 0});
    caption->AddComponent<RectTransform>()->sizeDelta = {500, 100};
    auto* label = caption->AddComponent<Text>();
    label->text = "123";
    label->fontSize = 60;
    label->outline = true;

    // This one renderer lives through all the steps, so anything it wrongly keeps from an earlier
    // frame shows up in a later comparison.
    plat::SoftRenderer kept(Screen::width, Screen::height, *text_, 2);
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    // The steps build on each other and none is undone. "b goes under a" matters because an
    // earlier step has moved a onto b, so the new order changes the pixels where they overlap. The
    // first small move is 0.0047 units, about half a pixel at 100 pixels per unit.
    const std::vector<Step> steps = {
        {"nothing", [] {}},
        {"a moves by a fraction of a pixel", [&] { a->SetLocalPosition({-1.2953f, 0.7f, 0}); }},
        {"a moves onto b", [&] { a->SetLocalPosition({0.3f, -0.1f, 0}); }},
        {"b turns", [&] { b->SetLocalEulerAngles({0, 0, 33}); }},
        {"c fades", [&] { c->GetComponent<SpriteRenderer>()->color.a = 0.4f; }},
        {"c is tinted", [&] { c->GetComponent<SpriteRenderer>()->color = Color(1, 0.3f, 0.2f, 0.7f); }},
        {"b goes under a", [&] { b->GetComponent<SpriteRenderer>()->sortingOrder = 0; }},
        {"a is hidden", [&] { a->GetComponent<SpriteRenderer>()->SetEnabled(false); }},
        {"a shows again, bigger", [&] {
             a->GetComponent<SpriteRenderer>()->SetEnabled(true);
             a->SetLocalScale(2.3f);
         }},
        {"the ring's pixels change", [&] {
             // Flips the blue byte and leaves alpha alone, so the ring changes colour but not
             // shape. Sprites a and c share this texture, so both must be redrawn.
             for (auto& p : ring->texture->pixels) p ^= 0x00FF0000u;
             // The texture object and its id stay the same; the raised version tells of the new
             // pixels.
             ++ring->texture->version;
         }},
        {"the caption changes", [&] { label->text = "1,234"; }},
        {"the backdrop moves", [&] { back->SetLocalPosition({0.01f, 0, 5}); }},
        {"nothing again", [] {}},
    };
    for (const Step& s : steps) {
        s.change();
        const auto frame = Draw(kept);
        // Built anew in each step, so it has no earlier frame to reuse and its result can serve as
        // the reference.
        plat::SoftRenderer fresh(Screen::width, Screen::height, *text_, 0);
        EXPECT_EQ(Differences(frame, Draw(fresh)), 0) << "after: " << s.what;
    }
    // The clear colour is part of every tile.
    const auto frame = Draw(kept, Color::RGB8(200, 0, 0));
    plat::SoftRenderer fresh(Screen::width, Screen::height, *text_, 0);
    EXPECT_EQ(Differences(frame, Draw(fresh, Color::RGB8(200, 0, 0))), 0) << "after a new clear colour";
}

// A small change redraws only the tiles around it.
TEST_F(SoftRendererTest, ASmallChangeRedrawsOnlyTheTilesItTouches) {
    auto dot = SpriteOf(Paint(16, 16, [](int, int) { return 0xFFFFFFFFu; }), 100);  // 16 px across
    // 2 texels at 0.1 per unit make 20 units, more than the screen in both directions, so the dot
    // moves over a drawn backdrop rather than the clear colour.
    AddSprite("back", SpriteOf(Paint(2, 2, [](int, int) { return 0xFF305030u; }), 0.1f), {0, 0, 5}, -5);
    Node* d = AddSprite("dot", dot, {0, 0, 0});
    plat::SoftRenderer r(Screen::width, Screen::height, *text_, 0);
    Draw(r);
    // The first Draw has no earlier frame to build on; only the second can show that an unchanged
    // scene leaves `changed()` empty.
    Draw(r);
    EXPECT_TRUE(r.changed().empty()) << "a still frame redraws nothing";
    d->SetLocalPosition({0.05f, 0, 0});
    Draw(r);
    int area = 0;
    for (const auto& t : r.changed()) area += t.w * t.h;
    EXPECT_GT(area, 0);
    // On a 720 x 1280 screen the limit is 9216 pixels, the area of a 96 x 96 square. The dot's old
    // and new places together span only 21 x 16, which leaves room for whole tiles around them.
    EXPECT_LE(area, Screen::width * Screen::height / 100) << "a 16 px dot moving 5 px redraws a few tiles, not the screen";
}

// The two triangles of a turned quad share their diagonal: each pixel is blended once.
TEST_F(SoftRendererTest, TheTwoHalvesOfATurnedQuadMeetWithoutASeam) {
    Node* q = AddSprite("q", SpriteOf(Paint(1, 1, [](int, int) { return 0x80FFFFFFu; }), 0.005f), {0, 0, 0});  // 2 units
    q->SetLocalEulerAngles({0, 0, 27});
    plat::SoftRenderer r(Screen::width, Screen::height, *text_, 0);
    const auto frame = Draw(r, Color::RGB8(0, 0, 0));
    // The middle pixel is the reference for its surroundings. The quad turns about this point, so
    // the shared diagonal runs through the window of 120 x 120 pixels checked below.
    std::uint32_t inside = frame[static_cast<std::size_t>(Screen::height / 2) * Screen::width + Screen::width / 2];
    int odd = 0;
    for (int y = Screen::height / 2 - 60; y < Screen::height / 2 + 60; ++y)
        for (int x = Screen::width / 2 - 60; x < Screen::width / 2 + 60; ++x)
            if (frame[static_cast<std::size_t>(y) * Screen::width + x] != inside) ++odd;
    EXPECT_EQ(odd, 0) << "pixels inside the quad that are not the one blend of white over black";
    // Equal pixels could still be equally wrong, so the value is checked too. Alpha 0x80 of white
    // over black gives about 128; blending twice would give about 192, and not at all 0.
    EXPECT_NEAR(static_cast<int>(inside & 0xFF), 128, 2);
}

// Drawing skips the clear parts of a picture; what it skips never shows. A copy
// of the ring whose clear texels are all but clear skips nothing and must look
// the same to within a step.
TEST_F(SoftRendererTest, SkippingClearTexelsChangesNothingVisible) {
    auto clear = Paint(64, 64, [](int x, int y) { return RingTexel(x, y, 64, 0x40F0A0); });
    auto nearlyClear = std::make_shared<Texture>(*clear);
    // The copy took over the id as well; with a new one the two textures cannot be taken for the
    // same picture.
    nearlyClear->id = Texture::NextId();
    // Black at alpha 1 of 255 takes at most one step off a channel below it, yet the texel no
    // longer counts as clear.
    for (auto& p : nearlyClear->pixels)
        if ((p >> 24) == 0) p = 0x01000000u;
    const Vec3 places[] = {{0, 0, 0}, {-2.013f, 1.337f, 0}, {1.5f, -2.2f, 0}};
    const float scales[] = {1, 1.73f, 0.61f};
    Node* n = AddSprite("ring", SpriteOf(clear, 64), {0, 0, 0});
    for (std::size_t i = 0; i < std::size(places); ++i) {
        n->SetLocalPosition(places[i]);
        n->SetLocalScale(scales[i]);
        // Two new renderers for each place and scale, so neither picture is compared through a
        // frame kept from the other.
        plat::SoftRenderer r1(Screen::width, Screen::height, *text_, 0), r2(Screen::width, Screen::height, *text_, 0);
        n->GetComponent<SpriteRenderer>()->sprite = SpriteOf(clear, 64);
        const auto skipped = Draw(r1);
        n->GetComponent<SpriteRenderer>()->sprite = SpriteOf(nearlyClear, 64);
        EXPECT_EQ(Differences(skipped, Draw(r2), 2), 0) << "ring at scale " << scales[i];
    }
}

// Drawing several pixels at a time gives the bytes of drawing one at a time:
// pictures moved by fractions of a pixel, scaled, turned, mirrored, tinted and faded,
// and hanging over the frame's edges, where the wide paths hand over to the clamped one.
TEST_F(SoftRendererTest, VectorSpansDrawTheSameBytesAsOnePixelAtATime) {
    std::uint32_t seed = 12345;
    // The seed is fixed and its arithmetic wraps as unsigned, so each run paints the same picture.
    // The shift empties the top byte, which is then set to full alpha.
    auto noise = [&seed](int, int) {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8 | 0xFF000000u;
    };
    auto grain = SpriteOf(Paint(40, 28, noise), 32);
    auto ring = SpriteOf(Paint(64, 64, [](int x, int y) { return RingTexel(x, y, 64, 0x50A0F0); }), 48);
    // Alpha grows from 0x80 in the top left corner to 0x80 + 62 = 190 in the bottom right, so the
    // sum never overflows the top byte.
    auto soft = SpriteOf(Paint(32, 32, [](int x, int y) { return 0x80406080u + (static_cast<std::uint32_t>(x + y) << 24); }), 16);
    struct Case {
        SpritePtr sprite;
        Vec3 at;
        Vec3 scale;
        float turn;
        Color color;
    };
    const Case cases[] = {
        {grain, {-2.1f, 3.3f, 0}, {1, 1, 1}, 0, Color(1, 1, 1, 1)},
        {grain, {-0.713f, 2.2191f, 0}, {1, 1, 1}, 0, Color(1, 1, 1, 1)},
        {grain, {1.357f, 2.0f, 0}, {1.37f, 0.81f, 1}, 0, Color(1, 1, 1, 0.6f)},
        {grain, {-1.9f, 0.21f, 0}, {-1.2f, 1.1f, 1}, 0, Color(0.9f, 0.5f, 0.3f, 1)},
        {grain, {1.2f, 0.4f, 0}, {0.9f, 0.9f, 1}, 21, Color(1, 1, 1, 1)},
        {ring, {0.05f, -1.43f, 0}, {1, 1, 1}, 0, Color(1, 1, 1, 0.8f)},
        {ring, {-1.6f, -2.6f, 0}, {2.2f, 2.2f, 1}, 0, Color(0.4f, 1, 0.6f, 0.9f)},
        {ring, {1.9f, -3.1f, 0}, {0.7f, 1.3f, 1}, -48, Color(1, 1, 1, 1)},
        {soft, {0.3f, 4.9f, 0}, {3.1f, 2.7f, 1}, 0, Color(1, 0.8f, 0.2f, 0.7f)},
        {soft, {-3.45f, -0.3f, 0}, {1.6f, 1.6f, 1}, 12, Color(1, 1, 1, 0.5f)},
        {grain, {3.5f, -4.9f, 0}, {1.5f, 1.5f, 1}, 0, Color(1, 1, 1, 1)},  // over the corner
    };
    // Each item gets its own sorting order, so overlapping pictures blend in the order of the list
    // in both renderers.
    int order = 0;
    for (const Case& c : cases) {
        Node* n = AddSprite("item", c.sprite, c.at, order++);
        n->SetLocalScale(c.scale);
        n->SetLocalEulerAngles({0, 0, c.turn});
        n->GetComponent<SpriteRenderer>()->color = c.color;
    }
    Node* canvas = Node::Create("Canvas");
    canvas->AddComponent<Canvas>();
    Node* veil = Node::Create("veil", canvas);
    // With odd sizes, a centred rectangle has its edges halfway between pixels: 333 wide around x
    // = 360 runs from 193.5 to 526.5.
    veil->AddComponent<RectTransform>()->sizeDelta = {333, 517};
    veil->AddComponent<Image>()->color = Color(0.1f, 0.2f, 0.3f, 0.45f);

    plat::SoftRenderer wide(Screen::width, Screen::height, *text_, 0, plat::SoftRenderer::Vectors::Widest);
    plat::SoftRenderer oneByOne(Screen::width, Screen::height, *text_, 0, plat::SoftRenderer::Vectors::None);
    const auto expected = Draw(oneByOne);
    // No tolerance here: a rounding difference of one step in a single channel is already a
    // failure.
    EXPECT_EQ(Differences(Draw(wide), expected), 0);
}

}  // namespace
