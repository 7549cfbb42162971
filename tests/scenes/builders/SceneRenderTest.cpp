// The game scene of a fixture level drawn headless, and every effect template
// caught mid-play. Every picture is drawn twice, by our tile renderer and by
// SdlRenderer (what players with a GPU see, here on SDL's software renderer),
// and the two must agree; the checks then look at the tile renderer's. The
// pictures of a failed test stay in the build folder under failed-pictures/
// for a person to look at.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>


#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "data/DataManager.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/SkeletonAnimation.h"
#include "engine/Tween.h"
#include "engine/UIControls.h"
#include "level/board/BubbleObj.h"
#include "level/board/BubbleSpawner.h"
#include "level/flow/LevelManager.h"
#include "level/powers/MuTong.h"
#include "level/flow/PassLevel.h"
#include "platform/headless/GameHarness.h"
#include "platform/sdl/SdlPlatform.h"
#include "scenes/builders/GameScene.h"
#include "scenes/art/Art.h"

namespace fs = std::filesystem;
using eng::Node;

namespace {

struct Rgb {
    int r, g, b;
};

int Distance(Rgb a, Rgb b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

Rgb FromColour(eng::Color c) { return {static_cast<int>(c.r * 255), static_cast<int>(c.g * 255), static_cast<int>(c.b * 255)}; }

// One rendered frame, as the platform read it back.
class Picture {
public:
    explicit Picture(plat::SdlPlatform& platform) { ok_ = platform.ReadFrame(pixels_, width_, height_) && width_ > 0 && height_ > 0; }

    bool ok() const { return ok_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // At screen pixels, origin bottom left as the engine counts them.
    Rgb At(int x, int y) const {
        x = std::clamp(x, 0, width_ - 1);
        y = std::clamp(y, 0, height_ - 1);
        const std::uint32_t p = pixels_[static_cast<std::size_t>(height_ - 1 - y) * width_ + x];
        return {static_cast<int>(p & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>((p >> 16) & 0xFF)};
    }
    bool SavePng(const std::string& path) const {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint32_t*>(pixels_.data()), width_, height_, 32, width_ * 4,
                                                            SDL_PIXELFORMAT_RGBA32);
        const bool saved = s && IMG_SavePNG(s, path.c_str()) == 0;
        SDL_FreeSurface(s);
        return saved;
    }
    // The mean over a (2r + 1) square.
    Rgb Mean(int x, int y, int r) const {
        long s[3] = {0, 0, 0};
        int n = 0;
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx) {
                const Rgb c = At(x + dx, y + dy);
                s[0] += c.r;
                s[1] += c.g;
                s[2] += c.b;
                ++n;
            }
        return {static_cast<int>(s[0] / n), static_cast<int>(s[1] / n), static_cast<int>(s[2] / n)};
    }

private:
    std::vector<std::uint32_t> pixels_;
    int width_ = 0, height_ = 0;
    bool ok_ = false;
};

// Two renderers agree when, over 16 x 16 pixel blocks, the mean colours differ
// by more than kBlockDistance (summed over the channels) in at most
// kMismatchedBlocks of them: edges, filtering and text hinting differ a little
// between them, a missing or misplaced sprite does not.
constexpr int kBlock = 16, kBlockDistance = 36;
constexpr double kMismatchedBlocks = 0.01;

struct Agreement {
    int blocks = 0, mismatched = 0;
    int worstX = 0, worstY = 0, worst = 0;  // the block that differs most, by its bottom left corner
    bool ok() const { return mismatched <= kMismatchedBlocks * blocks; }
};

Agreement Compare(const Picture& a, const Picture& b) {
    Agreement g;
    for (int y = 0; y + kBlock <= a.height(); y += kBlock)
        for (int x = 0; x + kBlock <= a.width(); x += kBlock) {
            const int r = kBlock / 2;
            const int d = Distance(a.Mean(x + r, y + r, r - 1), b.Mean(x + r, y + r, r - 1));
            ++g.blocks;
            if (d > kBlockDistance) ++g.mismatched;
            if (d > g.worst) {
                g.worst = d;
                g.worstX = x;
                g.worstY = y;
            }
        }
    return g;
}

// Board bubbles that show a plain colour: the five colour kinds.
bool PlainColour(const BubbleObj& b) { return b.mBubbleData.key.size() == 1 && b.mBubbleData.key[0] >= 'A' && b.mBubbleData.key[0] <= 'E'; }

// The plain colour among the five that a sampled pixel comes closest to.
int NearestColour(Rgb c) {
    int best = 0, bestDistance = 1 << 30;
    for (int k = 1; k <= 5; ++k) {
        const int d = Distance(c, FromColour(art::BubbleColour(k)));
        if (d < bestDistance) {
            bestDistance = d;
            best = k;
        }
    }
    return best;
}

eng::Vec2 ScreenOf(eng::Vec3 world) {
    const eng::Vec3 s = eng::Camera::main->WorldToScreenPoint(world);
    return {s.x, s.y};
}

// The fixture level: five colours in stripes down rows 0 to 4, then the
// kinds whose looks are effects (elves, covers, powers) in rows 5 and 6.
std::string FixtureLevel() {
    std::string items;
    auto item = [&items](const std::string& key, int row, int col) {
        if (!items.empty()) items += ",";
        items += R"({"key":")" + key + R"(","x":")" + std::to_string(row) + R"(","y":")" + std::to_string(col) + R"(","s":"1","i":"0"})";
    };
    const char* colours = "ABCDE";
    for (int row = 0; row < 5; ++row)
        for (int col = 0; col < 11 - row % 2; ++col) item(std::string(1, colours[(col + row) % 5]), row, col);
    const char* specials[] = {"AJ", "L", "M", "N", "O", "H", "F", "I", "BB", "GR"};
    for (int col = 0; col < 10; ++col) item(specials[col], 5, col);
    const char* more[] = {"B", "C", "D", "E", "A", "B", "C", "D", "E", "A"};
    for (int col = 0; col < 10; ++col) item(more[col], 6, col);
    std::string sub;
    auto cover = [&sub](const std::string& key, int row, int col) {
        if (!sub.empty()) sub += ",";
        sub += R"({"key":")" + key + R"(","x":")" + std::to_string(row) + R"(","y":")" + std::to_string(col) + R"(","s":"1","i":"0"})";
    };
    cover("S", 6, 0);
    cover("L", 6, 2);
    cover("Suo", 6, 4);
    cover("YunDian", 6, 6);
    cover("Men1", 6, 8);
    return R"({"BallNumber":25,"Star":{"star1":1000,"star2":2000,"star3":3000},"LevelType":{"Type":1,"Number":1},)"
           R"("Gang":{"Gang1":1,"Gang2":1,"Gang3":0,"Gang4":1,"Gang5":1},)"
           R"("ObjChance":[{"Key":"A","P":"20"},{"Key":"B","P":"20"},{"Key":"C","P":"20"},{"Key":"D","P":"20"},{"Key":"E","P":"20"}],)"
           R"("bubble":[)" + items + R"(],"sub":[)" + sub + "]}";
}

class SceneRender : public ::testing::Test {
protected:
    static constexpr int kLevel = 7;

    void SetUp() override {
        harness_ = std::make_unique<plat::GameHarness>(11);
        dir_ = fs::temp_directory_path() / ("bubblegrove-scene-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir_ / "Data" / "level");
        for (const auto& e : fs::directory_iterator(fs::path(BG_ASSET_DIR) / "Data"))
            if (e.is_regular_file()) fs::copy_file(e.path(), dir_ / "Data" / e.path().filename());
        std::ofstream(dir_ / "Data" / "level" / ("Level_" + std::to_string(kLevel) + ".txt")) << FixtureLevel();
        eng::Resources::SetAssetRoot(dir_.string());
        // Suites run before this one may have reset the resources, and the art with them.
        if (art::ArtPaths().empty() || !eng::Resources::LoadSprite(art::ArtPaths().front())) art::GenerateArt();
        DataManager::Instance().dBubble = DataManager::LoadData("Bubble");
        RegisterGameScene();
        LevelManager::Instance().iNowSelectLevelIndex = kLevel;
        harness_->LoadScene("GameScene");
        // The opening scroll, the launcher bar sliding in and the intro banner.
        harness_->RunSeconds(4);
        ASSERT_TRUE(BubbleSpawner::Instance) << "the board owner did not start";
        ASSERT_TRUE(eng::Camera::main);
    }

    void TearDown() override {
        if (HasFailure())
            for (const auto& [picture, name] : pictures_) {
                char* base = SDL_GetBasePath();
                const fs::path kept = fs::path(base ? base : "") / "failed-pictures" / (name + ".png");
                SDL_free(base);
                std::error_code ec;
                fs::create_directories(kept.parent_path(), ec);
                if (picture->SavePng(kept.string())) std::printf("picture kept at %s\n", kept.string().c_str());
            }
        pictures_.clear();
        for (auto& p : platforms_) p.reset();
        harness_.reset();
        eng::Resources::SetAssetRoot("");
        fs::remove_all(dir_);
    }

    // Draws the scene as it stands with both renderers, checks that they agree and
    // returns the tile renderer's picture; the pictures are kept in the build folder
    // when the test fails.
    std::shared_ptr<const Picture> Render(const std::string& name) {
        std::shared_ptr<const Picture> shots[2];
        for (int k = 0; k < 2; ++k) {
            const plat::Backend backend = k == 0 ? plat::Backend::Tiles : plat::Backend::Sdl;
            if (!platforms_[k]) {
                platforms_[k] = std::make_unique<plat::SdlPlatform>();
                if (!platforms_[k]->Init({.windowed = false, .backend = backend})) return nullptr;
            }
            platforms_[k]->Render();
            shots[k] = std::make_shared<const Picture>(*platforms_[k]);
            pictures_.emplace_back(shots[k], k == 0 ? name : name + "-sdl");
            if (!shots[k]->ok()) return nullptr;
        }
        const Agreement g = Compare(*shots[0], *shots[1]);
        EXPECT_TRUE(g.ok()) << name << ": the tile renderer and SdlRenderer differ in " << g.mismatched << " of " << g.blocks
                            << " blocks, most at (" << g.worstX << ", " << g.worstY << ") by " << g.worst;
        return shots[0];
    }

    std::unique_ptr<plat::GameHarness> harness_;
    std::unique_ptr<plat::SdlPlatform> platforms_[2];  // tiles, SdlRenderer
    fs::path dir_;
    std::vector<std::pair<std::shared_ptr<const Picture>, std::string>> pictures_;  // and the name to keep it by
};

TEST_F(SceneRender, TheBoardShowsEveryBubbleInItsOwnColourOverTheGrove) {
    auto frame = Render("scene-board");
    ASSERT_TRUE(frame && frame->ok());
    ASSERT_EQ(frame->width(), eng::Screen::width);
    ASSERT_EQ(frame->height(), eng::Screen::height);

    const BubbleSpawner& board = *BubbleSpawner::Instance.get();
    int checked = 0;
    for (int row = 0; row < 7; ++row)
        for (int col = 0; col < BubbleSpawner::cols; ++col) {
            const Node* n = board.BubbleArray[row][col].get();
            const BubbleObj* b = n ? n->GetComponent<BubbleObj>() : nullptr;
            if (!b || !PlainColour(*b) || b->fx_cloud_obj || b->fx_lian_obj || b->fx_suo_obj || b->fx_DianDian_obj || b->SubMenObj) continue;
            // Below and right of the middle, away from the highlight.
            const eng::Vec2 at = ScreenOf(n->position() + eng::Vec3{0.08f, -0.1f, 0});
            const Rgb seen = frame->Mean(static_cast<int>(at.x), static_cast<int>(at.y), 2);
            EXPECT_EQ(NearestColour(seen), b->mType) << "cell (" << row << ", " << col << ") at screen (" << at.x << ", " << at.y << ") shows "
                                                     << seen.r << "," << seen.g << "," << seen.b;
            ++checked;
        }
    EXPECT_GE(checked, 50);

    // The grove between the board and the launcher is a picture, not a flat panel.
    const Rgb a = frame->Mean(360, 640, 3), b = frame->Mean(120, 520, 3), c = frame->Mean(60, 900, 3);
    EXPECT_GT(Distance(a, c) + Distance(b, c) + Distance(a, b), 12) << "the backdrop looks flat";
    EXPECT_GT(Distance(a, FromColour(eng::Camera::main->backgroundColor)), 30) << "the backdrop is missing";
}

TEST_F(SceneRender, TheLauncherShowsItsBubblesInTheirSockets) {
    auto frame = Render("scene-launcher");
    ASSERT_TRUE(frame && frame->ok());
    const BubbleSpawner& board = *BubbleSpawner::Instance.get();
    std::vector<eng::Vec2> centres;
    for (const eng::Ref<Node>& slot : {board.ready_1, board.ready_2}) {
        const Node* n = slot.get();
        ASSERT_TRUE(n) << "the launcher is not loaded";
        const BubbleObj* b = n->GetComponent<BubbleObj>();
        ASSERT_TRUE(b);
        centres.push_back(ScreenOf(n->position()));
        const eng::Vec2 at = ScreenOf(n->position() + eng::Vec3{0.06f, -0.08f, 0} * n->localScale().x);
        const Rgb seen = frame->Mean(static_cast<int>(at.x), static_cast<int>(at.y), 2);
        EXPECT_EQ(NearestColour(seen), b->mType) << b->mBubbleData.key << " at (" << at.x << ", " << at.y << ")";
    }
    // Each bubble sits in a ring: without the rings, the band just outside the bubbles changes.
    for (const char* socket : {"ready1Socket", "ready2Socket"}) {
        Node* n = Node::FindGlobal(socket);
        ASSERT_TRUE(n) << socket;
        n->SetActive(false);
    }
    auto bare = Render("scene-launcher-bare");
    ASSERT_TRUE(bare && bare->ok());
    // Looked for across the ring's band: its shaded foot comes close to the deck's colour at some depths.
    for (std::size_t k = 0; k < centres.size(); ++k) {
        const float inner = k == 0 ? 40.f : 33.f;
        int changed = 0;
        for (int i = 0; i < 16; ++i) {
            const float a = i * eng::kPi / 8;
            bool seen = false;
            for (float r = inner; r <= inner + 6 && !seen; r += 3) {
                const int x = static_cast<int>(centres[k].x + r * std::cos(a)), y = static_cast<int>(centres[k].y + r * std::sin(a));
                seen = Distance(frame->At(x, y), bare->At(x, y)) > 40;
            }
            if (seen) ++changed;
        }
        EXPECT_GE(changed, 12) << "launcher slot " << k + 1 << " has no ring round it";
    }
}

TEST_F(SceneRender, TheHudDrawsOverTheTopOfTheBoard) {
    Node* hud = Node::FindGlobal("GameUI");
    ASSERT_TRUE(hud && hud->GetComponent<eng::Canvas>()) << "the scene has no HUD canvas";
    auto with = Render("scene-hud");
    hud->GetComponent<eng::Canvas>()->SetEnabled(false);
    auto without = Render("scene-no-hud");
    ASSERT_TRUE(with && with->ok() && without && without->ok());
    int changed = 0, total = 0;
    for (int y = eng::Screen::height - 100; y < eng::Screen::height; y += 2)
        for (int x = 0; x < eng::Screen::width; x += 2) {
            ++total;
            if (Distance(with->At(x, y), without->At(x, y)) > 30) ++changed;
        }
    EXPECT_GT(changed, total / 5) << "the HUD covers little of the top band";
}

// Seen is what was drawn under a see-through shadow: every channel darkened
// by about the same share, nothing lighter, no other colour.
bool Shaded(Rgb seen, Rgb under) {
    const int s[3] = {seen.r, seen.g, seen.b}, u[3] = {under.r, under.g, under.b};
    float lo = 1e9f, hi = -1e9f;
    for (int c = 0; c < 3; ++c) {
        if (s[c] > u[c] + 6) return false;
        if (u[c] < 48) continue;  // too dark to tell a share from rounding
        lo = std::min(lo, static_cast<float>(s[c]) / static_cast<float>(u[c]));
        hi = std::max(hi, static_cast<float>(s[c]) / static_cast<float>(u[c]));
    }
    return hi - lo < 0.12f;
}

// Pixels within `radius` of a screen point that `a` draws over `b`: changed by
// more than a shadow would (any change at all unless `shade` is allowed).
int CoveredWithin(const Picture& a, const Picture& b, eng::Vec2 centre, float radius, bool shade) {
    int covered = 0;
    for (int dy = -static_cast<int>(radius); dy <= radius; ++dy)
        for (int dx = -static_cast<int>(radius); dx <= radius; ++dx) {
            if (dx * dx + dy * dy > radius * radius) continue;
            const int x = static_cast<int>(centre.x) + dx, y = static_cast<int>(centre.y) + dy;
            const Rgb seen = a.At(x, y), under = b.At(x, y);
            if (Distance(seen, under) > 30 && !(shade && Shaded(seen, under))) ++covered;
        }
    return covered;
}

// The bar's shadow may fall on the top row, but nothing of the HUD covers it:
// every bubble of row 0 shows whole, at rest and while the figure on the bar
// plays her liveliest moves.
TEST_F(SceneRender, TheHudLeavesTheBoardsTopRowInView) {
    Node* hud = Node::FindGlobal("GameUI");
    ASSERT_TRUE(hud && hud->GetComponent<eng::Canvas>());
    ASSERT_TRUE(PassLevel::instance && PassLevel::instance->girl);
    eng::SkeletonAnimation& girl = *PassLevel::instance->girl;
    const BubbleSpawner& board = *BubbleSpawner::Instance.get();

    for (const char* pose : {"Idle", "Happy", "Happy2", "Lively"}) {
        SCOPED_TRACE(pose);
        // Caught where the figure reaches lowest in one round of the move: sized up and turned.
        girl.SetAnimation(0, pose, true);
        const Node* figure = girl.node();
        auto reach = [figure] {
            const float turn = figure->localEulerAngles().z * eng::kDeg2Rad;
            return figure->lossyScale().x * (std::abs(std::cos(turn)) + std::abs(std::sin(turn)));
        };
        float lowest = 0;
        for (int frame = 0; frame < 90; ++frame) {
            harness_->RunFrames(1);
            lowest = std::max(lowest, reach());
        }
        for (int frame = 0; frame < 90 && reach() < lowest - 0.005f; ++frame) harness_->RunFrames(1);

        hud->GetComponent<eng::Canvas>()->SetEnabled(true);
        auto with = Render(std::string("top-row-hud-") + pose);
        hud->GetComponent<eng::Canvas>()->SetEnabled(false);
        auto without = Render(std::string("top-row-no-hud-") + pose);
        ASSERT_TRUE(with && with->ok() && without && without->ok());
        for (int col = 0; col < BubbleSpawner::cols; ++col) {
            const Node* n = board.BubbleArray[0][col].get();
            ASSERT_TRUE(n) << "column " << col;
            const eng::Vec2 at = ScreenOf(n->position());
            ASSERT_LT(at.y + BubbleSpawner::cellRadius, eng::Screen::height + 1) << "row 0 is not at the top of the view";
            EXPECT_EQ(CoveredWithin(*with, *without, at, BubbleSpawner::cellRadius - 2, true), 0) << "the HUD covers top-row bubble " << col;
        }
    }
}

// Nothing of the launcher hides a barrel's charge orb, even at the top of its bob.
TEST_F(SceneRender, TheChargeOrbsShowWholeBesideTheLauncher) {
    const int barrels[] = {1, 2, 4, 5};  // all switched on in the fixture level
    std::vector<Node*> orbs;
    for (int n : barrels) {
        const MuTong* b = MuTong::Barrel(n);
        ASSERT_TRUE(b && b->isSkill && b->maskObj && b->maskObj->activeInHierarchy()) << "barrel " << n;
        orbs.push_back(b->maskObj.get());
    }
    std::vector<float> highest(orbs.size(), -1e9f);
    for (int frame = 0; frame < static_cast<int>((MuTong::kBobTime + 1.2f) * 60); ++frame) {
        harness_->RunFrames(1);
        for (std::size_t k = 0; k < orbs.size(); ++k) highest[k] = std::max(highest[k], orbs[k]->localPosition().y);
    }
    for (std::size_t k = 0; k < orbs.size(); ++k) {
        eng::Tweens::Kill(orbs[k]);
        eng::Vec3 p = orbs[k]->localPosition();
        p.y = highest[k];
        orbs[k]->SetLocalPosition(p);
    }
    auto with = Render("orbs");
    const BubbleSpawner& board = *BubbleSpawner::Instance.get();
    ASSERT_TRUE(board.ready_1 && board.ready_2) << "the launcher is not loaded";
    for (const eng::Ref<Node>& slot : {board.ready_1, board.ready_2, board.ready_3})
        if (Node* n = slot.get()) n->SetActive(false);
    for (const char* socket : {"ready1Socket", "ready2Socket"}) Node::FindGlobal(socket)->SetActive(false);
    auto bare = Render("orbs-no-launcher");
    ASSERT_TRUE(with && with->ok() && bare && bare->ok());

    for (std::size_t k = 0; k < orbs.size(); ++k) {
        const auto* sr = orbs[k]->GetComponent<eng::SpriteRenderer>();
        ASSERT_TRUE(sr && sr->sprite);
        const float radius = sr->sprite->WorldSize().x / 2 * orbs[k]->lossyScale().x;
        const eng::Vec2 centre = ScreenOf(orbs[k]->position());
        const float screenRadius = ScreenOf(orbs[k]->position() + eng::Vec3{radius, 0, 0}).x - centre.x;
        EXPECT_EQ(CoveredWithin(*with, *bare, centre, screenRadius, false), 0) << "the launcher covers the orb of barrel " << barrels[k];
    }
}

// Every effect the board and the barrels play, one at a time over the empty
// middle of the view, caught early in its life: each must put something there.
TEST_F(SceneRender, EveryEffectDrawsMidPlay) {
    using B = BubbleObj;
    std::vector<std::string> names = {
        B::fx_pop, B::fx_fire_remove, B::fx_zap_remove, B::fx_ice_remove, B::fx_wood_remove, B::fx_fire_removejiguang,
        B::fx_bomb_remove, B::fx_3skill_bg, B::fx_3skill_remove, B::fx_3skill_remove2, B::fx_3skill_ball, B::fx_4skill_remove,
        B::fx_4skill_bg, B::fx_4skill_ball, B::fx_4skill_remove2, B::fx_bianse, B::fx_prop4, B::fx_prop5, B::fx_prop6,
        B::fx_mfjl_remove, B::fx_bing_remove, B::fx_jingxiang_remove, B::fx_kongqi_remove, B::fx_shitou_remove,
        B::fx_guadian_remove, B::fx_muqiu_remove, B::fx_tieci, B::fx_bigElf_remove, B::fx_elfin_remove, B::fx_end_pop_boom,
        B::fx_suo_1_remove, B::fx_suo_2_remove, B::fx_dost_remove, B::fx_dost_fly, B::fx_ganran_remove, B::fx_mofajian_remove,
        B::fx_cloud_remove, B::fx_suiji, B::fx_skill_fire, B::fx_skill_jiguang, B::fx_skill_zap, B::fx_skill_ice,
        B::fx_skill_wood, B::fx_skill_3, B::fx_skill_4, B::fx_mfjz_obj, B::fx_mfjl_obj, B::fx_zd_obj, B::fx_mofa_light,
        B::fx_mofa_elf_select, B::fx_jingxian, B::fx_ganran_dye, B::fx_zhizhu_play, B::fx_elfin, B::fx_bigElf, B::fx_flyobj,
        B::fx_BossHuangChong, B::snail_bglight, B::fx_zhizhu, B::fx_dost, B::SubMen, B::fx_tianchong,
        B::DownBubble_energy_glow, B::DownBubble_energy_glowFly, B::fx_cloud, B::fx_lian, B::fx_suo, B::fx_ganran,
        "Prefabs/Barrel/rudai", "Prefabs/Barrel/Rudai_fz", "Prefabs/Barrel/par_jinenglight", "Prefabs/Barrel/juneng1",
        "Prefabs/Barrel/juneng2", "Prefabs/Barrel/juneng4", "Prefabs/Barrel/juneng5"};
    for (const char* n : B::fx_ranse_remove) names.push_back(n);
    for (const char* n : B::fx_ranse_ball) names.push_back(n);
    for (const char* n : B::DownBubble_energy_glowFlyObj) names.push_back(n);

    const eng::Vec3 cam = eng::Camera::main->node()->position();
    const eng::Vec3 spot{0, cam.y - 1.6f, -30};
    const eng::Vec2 at = ScreenOf(spot);
    auto empty = Render("effects-empty");
    ASSERT_TRUE(empty && empty->ok());
    for (const std::string& name : names) {
        ASSERT_TRUE(eng::Resources::HasTemplate(name)) << name;
        Node* fx = eng::Resources::Instantiate(name, BubbleSpawner::Instance->FXParent.get());
        ASSERT_TRUE(fx) << name;
        fx->SetPosition(spot);
        std::string file = name;
        std::replace(file.begin(), file.end(), '/', '-');
        // Early for the flashes; a little later again for what fades in.
        bool shows = false;
        for (float wait : {0.15f, 0.45f}) {
            harness_->RunSeconds(wait);
            auto frame = Render("effect-" + file);
            ASSERT_TRUE(frame && frame->ok());
            int changed = 0;
            for (int dy = -30; dy <= 30; dy += 2)
                for (int dx = -30; dx <= 30; dx += 2) {
                    const int x = static_cast<int>(at.x) + dx, y = static_cast<int>(at.y) + dy;
                    if (Distance(frame->At(x, y), empty->At(x, y)) > 24) ++changed;
                }
            shows = changed > 12;
            // Only the pictures of an effect that shows nothing, or that the renderers draw differently, are worth keeping.
            if ((shows || wait < 0.4f) && !HasFailure())
                for (int k = 0; k < 2; ++k) pictures_.pop_back();
            if (shows) break;
        }
        EXPECT_TRUE(shows) << name << " shows nothing";
        eng::Destroy(fx);
        harness_->RunFrames(1);
    }
}

}  // namespace
