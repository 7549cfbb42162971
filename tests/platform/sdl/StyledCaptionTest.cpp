/*
 * Draws a styled caption and two rows of plain strokes in one offscreen frame, then judges the
 * look by counting pixels. The suite set-up fills the tables, builds the scene, renders it once
 * and leaves the picture in a shared surface. Each test only reads that surface, through a helper
 * that sorts the pixels of a band of rows by colour, so the tests can run in any order. The
 * tear-down frees the surface and empties the shared tables.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <unistd.h>

#include <cstdio>
#include <string>

#include "app/BaseUIAnimation.h"
#include "data/DataManager.h"
#include "engine/Engine.h"
#include "engine/UIControls.h"
#include "platform/sdl/SdlPlatform.h"

namespace {

// One caption given its look by a style row (red to blue, a thick green outline,
// large), drawn offscreen and read back: the row must show in the pixels.
class StyledCaption : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        DataManager& dm = DataManager::Instance();
        dm.dDataLanguage = DataManager::ParseTable("Language", "t\nkey|English|\nWide|WWWWWW|\n");
        // This table is split by commas because its colour and outline cells hold bars themselves.
        dm.dDataLanguageStyle = DataManager::ParseTable(
            "LanguageStyle_Simplified_Chinese",
            "s\nkey,Color,outColor,outline,FontSize,characterSpacing,VerifyLocal,FaceTexture2D,ID_FaceDilate,ID_OutlineSoftness,\n"
            "Wide,255-0-0|0-0-255,0-255-0,5|-5,90,0,0,face_plain,0,0,\n");
        eng::Engine::Reset();
        eng::Node::Create("Camera")->AddComponent<eng::Camera>()->backgroundColor = eng::Color(0, 0, 0);
        eng::Node* canvas = eng::Node::Create("Canvas");
        canvas->AddComponent<eng::Canvas>();
        eng::Node* caption = eng::Node::Create("caption", canvas);
        caption->AddComponent<eng::RectTransform>()->sizeDelta = {120, 60};  // far narrower than its text
        auto* text = caption->AddComponent<eng::Text>();
        BaseUIAnimation::SetLanguageFont("Wide", text, "", true);
        // The same strokes with a plain face (above) and a thickened one (below).
        for (auto [y, dilate] : {std::pair{400.f, 0.f}, {-400.f, 0.8f}}) {
            eng::Node* n = eng::Node::Create("strokes", canvas);
            n->SetLocalPosition({0, y, 0});
            n->AddComponent<eng::RectTransform>()->sizeDelta = {600, 120};
            auto* strokes = n->AddComponent<eng::RichText>();
            strokes->text = "IIII";
            strokes->fontSize = 80;
            strokes->faceDilate = dilate;
        }
        eng::Engine::Get().Frame(1.f / 60.f);

        // The process id keeps test processes running side by side in one folder from overwriting
        // each other's picture.
        const std::string png = "styled_caption." + std::to_string(getpid()) + ".png";
        plat::SdlPlatform platform;
        // A failed ASSERT only returns from the set-up and leaves frame_ null, which is why every
        // test checks frame_ first.
        ASSERT_TRUE(platform.Init({.windowed = false}));
        platform.Render();
        ASSERT_TRUE(platform.SaveScreenshot(png));
        platform.Shutdown();
        SDL_Surface* loaded = IMG_Load(png.c_str());
        std::remove(png.c_str());
        ASSERT_NE(loaded, nullptr) << IMG_GetError();
        // RGBA32 puts the bytes in the order R, G, B, A on every machine; Band indexes them that
        // way.
        frame_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        eng::Engine::Get().Shutdown();
        eng::Engine::Reset();
    }
    static void TearDownTestSuite() {
        SDL_FreeSurface(frame_);
        frame_ = nullptr;
        DataManager& dm = DataManager::Instance();
        dm.dDataLanguage = {};
        dm.dDataLanguageStyle = {};
    }

    // The first lit pixel replaces both left and right. With none lit, right - left is hugely
    // negative, so a width check fails.
    struct Counts {
        int red = 0, blue = 0, green = 0, lit = 0, left = 1 << 30, right = -1;
    };
    // What the rows from y0 to y1 (engine pixels, origin bottom left) hold.
    static Counts Band(int y0, int y1) {
        Counts c;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < frame_->w; ++x) {
                // Surface rows run from the top down, so y = 0 reads row h - 1. Rows are stepped
                // by pitch because they may be padded.
                const auto* p = static_cast<const Uint8*>(frame_->pixels) + (frame_->h - 1 - y) * frame_->pitch + x * 4;
                if (p[0] + p[1] + p[2] < 60) continue;
                ++c.lit;
                c.left = std::min(c.left, x);
                c.right = std::max(c.right, x);
                // The three colour tests exclude each other, and a mixed pixel from mid-gradient,
                // such as (128, 0, 128), counts only as lit.
                if (p[0] > 150 && p[1] < 80 && p[2] < 110) ++c.red;
                if (p[2] > 150 && p[0] < 110 && p[1] < 80) ++c.blue;
                if (p[1] > 180 && p[0] < 80 && p[2] < 80) ++c.green;
            }
        return c;
    }

    static inline SDL_Surface* frame_ = nullptr;
};

TEST_F(StyledCaption, TheGradientRunsFromTheTopColourToTheBottomOne) {
    ASSERT_NE(frame_, nullptr);
    const int mid = frame_->h / 2;
    // The ten rows around the middle are left out, since the gradient is mixed there.
    const Counts top = Band(mid + 5, mid + 45), bottom = Band(mid - 45, mid - 5);
    EXPECT_GT(top.red, 4 * top.blue) << "red above";
    EXPECT_GT(bottom.blue, 4 * bottom.red) << "blue below";
}

TEST_F(StyledCaption, TheOutlineHasItsColourAndTheTextItsOwnSize) {
    ASSERT_NE(frame_, nullptr);
    const Counts all = Band(0, frame_->h);
    EXPECT_GT(all.green, 500) << "a thick green outline";
    // Six W at 90 px on one line: far wider than the 120-unit rect, which it does not wrap to.
    EXPECT_GT(all.right - all.left, 400);
    // A second line of text would light these bands. They end 300 from the middle, short of the
    // stroke rows at 400.
    const Counts above = Band(frame_->h / 2 + 80, frame_->h / 2 + 300), below = Band(frame_->h / 2 - 300, frame_->h / 2 - 80);
    EXPECT_EQ(above.lit + below.lit, 0) << "one line, centred";
}

TEST_F(StyledCaption, ADilatedFaceDrawsThickerStrokes) {
    ASSERT_NE(frame_, nullptr);
    // The bands reach 60 to either side of the stroke rows at +400 and -400.
    const int plain = Band(frame_->h / 2 + 340, frame_->h / 2 + 460).lit;
    const int thick = Band(frame_->h / 2 - 460, frame_->h / 2 - 340).lit;
    EXPECT_GT(plain, 1000);
    // Multiplying first keeps the integer sum exact enough: 1000 plain pixels ask for more than
    // 1300, while 13 / 10 alone would be 1.
    EXPECT_GT(thick, plain * 13 / 10);
}

}  // namespace
