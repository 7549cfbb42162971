// Where the screens put their controls: below a notch at the top, clear of the sides.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/UI.h"
#include "app/InitGame.h"
#include "data/DataManager.h"
#include "engine/Engine.h"
#include "engine/Render.h"
#include "engine/Resources.h"
#include "engine/UIControls.h"
#include "level/board/BubbleSpawner.h"
#include "level/flow/LevelManager.h"
#include "level/hud/GameUI.h"
#include "level/hud/SkillView.h"
#include "platform/headless/GameHarness.h"
#include "scenes/art/Art.h"
#include "scenes/builders/GameScene.h"
#include "scenes/templates/UiKit.h"

using eng::Node;

namespace {

class NotchLayout : public ::testing::Test {
protected:
    void TearDown() override { DataManager::Instance().bLiuhai = false; }
};

TEST_F(NotchLayout, OnlyTheTopBandMovesDownAndItsBarGrowsBehindTheNotch) {
    plat::GameHarness harness(3);
    DataManager::Instance().bLiuhai = true;
    const float depth = uikit::NotchDepth();
    ASSERT_GT(depth, 0);

    Node* root = uikit::Box("Root", nullptr, {0, 0}, {720, 1280});
    Node* bar = uikit::Box("TopBar", root, {0, 598}, {720, 92});
    struct Case {
        const char* name;
        float y;
        bool moves;
    };
    const Case cases[] = {{"OnTheBar", 600, true}, {"AtTheBandsFoot", 480, true}, {"JustBelow", 479, false}, {"Middle", 0, false},
                          {"Foot", -600, false}};
    for (const Case& c : cases) uikit::Box(c.name, root, {0, c.y}, {10, 10});
    uikit::ClearOfNotch(root, 480, bar);

    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(root->Find(c.name)->localPosition().y, c.moves ? c.y - depth : c.y) << c.name;
    const auto* rt = bar->GetComponent<eng::RectTransform>();
    EXPECT_FLOAT_EQ(bar->localPosition().y + rt->sizeDelta.y / 2, 598 + 46) << "the bar's top left the screen's edge";
    EXPECT_FLOAT_EQ(bar->localPosition().y - rt->sizeDelta.y / 2, 598 - 46 - depth) << "the bar does not reach below the notch";

    DataManager::Instance().bLiuhai = false;
    Node* plain = uikit::Box("Plain", nullptr, {0, 0}, {720, 1280});
    Node* control = uikit::Box("Control", plain, {0, 600}, {10, 10});
    uikit::ClearOfNotch(plain, 480, nullptr);
    EXPECT_FLOAT_EQ(control->localPosition().y, 600) << "a screen without a notch changed";
}

// The highest screen point (overlay canvas: screen pixels) any shown picture or
// text of the HUD reaches, the top bar's own backing aside.
float HudTop(Node* n, const Node* backing) {
    float top = -1e9f;
    if (n == backing || !n->activeInHierarchy()) return top;
    const auto* rt = n->GetComponent<eng::RectTransform>();
    const bool drawn = n->GetComponent<eng::Image>() || n->GetComponent<eng::Text>();
    if (rt && drawn && rt->sizeDelta.y > 1) top = n->position().y + rt->sizeDelta.y * (1 - rt->pivot.y) * n->lossyScale().y;
    for (int i = 0; i < n->ChildCount(); ++i) top = std::max(top, HudTop(n->Child(i), backing));
    return top;
}

// Level 1 started straight away, its HUD built and started; with the painted
// art where a test measures pictures.
void LoadLevelOne(plat::GameHarness& harness, bool notch, bool withArt = false) {
    eng::Resources::Clear();
    eng::Resources::SetAssetRoot("");
    // Kept between the calls of one run: painted once, read back after.
    if (withArt) art::GenerateArt({.cacheDir = ::testing::TempDir() + "bubblegrove-layout-art"});
    DataManager& data = DataManager::Instance();
    data.dBubble = DataManager::LoadData("Bubble");
    data.bLiuhai = notch;
    RegisterGameScene();
    LevelManager::Instance().iNowSelectLevelIndex = 1;
    harness.LoadScene("GameScene");
    harness.RunFrames(2);
}

// The level's HUD on both kinds of screen: with a notch every control stays
// below it, and the board steps down with the HUD.
TEST_F(NotchLayout, TheLevelsHudAndBoardClearTheNotch) {
    for (bool notch : {false, true}) {
        SCOPED_TRACE(notch ? "notch" : "no notch");
        plat::GameHarness harness(3);
        LoadLevelOne(harness, notch);

        Node* hud = Node::FindGlobal("GameUI");
        ASSERT_TRUE(hud);
        const float notchFoot = static_cast<float>(eng::Screen::height) - uikit::NotchDepth();
        const float top = HudTop(hud, hud->Find("TopBar"));
        if (notch)
            EXPECT_LE(top, notchFoot + 0.5f) << "a HUD control reaches into the notch";
        else
            EXPECT_GT(top, static_cast<float>(eng::Screen::height) - 65) << "without a notch the HUD uses the top of the screen";
        ASSERT_TRUE(BubbleSpawner::Instance);
        EXPECT_FLOAT_EQ(BubbleSpawner::Instance->BallParent->localPosition().y, notch ? -0.65f : 0.f);
    }
}

// The screen rect (x0, y0, x1, y1 in pixels) of every shown sprite under `root`.
struct ShownSprite {
    std::string name;
    float x0, y0, x1, y1;
};
void CollectSprites(Node* n, const eng::Camera& cam, std::vector<ShownSprite>& out) {
    if (!n->activeInHierarchy()) return;
    if (const auto* sr = n->GetComponent<eng::SpriteRenderer>(); sr && sr->enabled() && sr->sprite) {
        const eng::Vec2 size = sr->sprite->WorldSize();
        const eng::Vec3 scale = n->lossyScale(), at = n->position();
        const float left = at.x - size.x * scale.x * sr->sprite->pivot.x, bottom = at.y - size.y * scale.y * sr->sprite->pivot.y;
        const eng::Vec3 a = cam.WorldToScreenPoint({left, bottom, at.z});
        const eng::Vec3 b = cam.WorldToScreenPoint({left + size.x * scale.x, bottom + size.y * scale.y, at.z});
        out.push_back({n->name, std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)});
    }
    for (int i = 0; i < n->ChildCount(); ++i) CollectSprites(n->Child(i), cam, out);
}

// Calls `seen` with every shown UI picture below `root` (not `root` itself).
void ForEachShownPicture(Node* root, const std::function<void(Node*, const eng::RectTransform&)>& seen) {
    std::vector<Node*> open{root};
    while (!open.empty()) {
        Node* n = open.back();
        open.pop_back();
        if (!n->activeInHierarchy()) continue;
        for (int i = 0; i < n->ChildCount(); ++i) open.push_back(n->Child(i));
        const auto* rt = n->GetComponent<eng::RectTransform>();
        if (rt && n->GetComponent<eng::Image>() && n != root) seen(n, *rt);
    }
}

// The barrels stand at the foot of the screen: every picture of them (bodies,
// rims, charge indicators) lies wholly on screen, with and without a notch, and
// so does every picture of the HUD.
TEST_F(NotchLayout, TheBarrelsAndTheHudStandWhollyOnScreen) {
    for (bool notch : {false, true}) {
        SCOPED_TRACE(notch ? "notch" : "no notch");
        plat::GameHarness harness(3);
        LoadLevelOne(harness, notch, true);
        harness.RunSeconds(3);  // the opening scroll, the launcher bar in place
        const eng::Camera* cam = eng::Camera::main.get();
        Node* barrels = Node::FindGlobal("Barrels");
        ASSERT_TRUE(cam && barrels);
        const float w = static_cast<float>(eng::Screen::width), h = static_cast<float>(eng::Screen::height);
        std::vector<ShownSprite> sprites;
        CollectSprites(barrels, *cam, sprites);
        ASSERT_GE(sprites.size(), 7u) << "four barrels and three rims";
        for (const ShownSprite& s : sprites) {
            EXPECT_GE(s.y0, 0) << s.name << " runs off the bottom edge";
            EXPECT_GE(s.x0, 0) << s.name;
            EXPECT_LE(s.x1, w) << s.name;
            EXPECT_LE(s.y1, h) << s.name;
        }

        Node* hud = Node::FindGlobal("GameUI");
        ASSERT_TRUE(hud);
        ForEachShownPicture(hud, [](Node* n, const eng::RectTransform& rt) {
            const float bottom = n->position().y - rt.sizeDelta.y * rt.pivot.y * n->lossyScale().y;
            EXPECT_GE(bottom, -0.5f) << n->name << " runs off the bottom edge";
        });
    }
}

// Every shown picture of the level's HUD that is narrower than the screen
// keeps clear of its sides; the booster buttons' count badges stand nearest.
TEST(LevelHud, ItsControlsKeepAMarginFromTheScreensSides) {
    constexpr float kMargin = 10;
    plat::GameHarness harness(3);
    LoadLevelOne(harness, false);
    // The store's purchase panel, so that the empty booster buttons show.
    eng::Resources::RegisterTemplate(UI::Instance().PanelPaths().at(InitGame::BoosterPurchasePanel()),
                                     [](Node* parent) { return Node::Create("Purchase", parent); });
    if (GameUI* ui = GameUI::instance.get()) ui->ResSkillCount(100);
    harness.RunFrames(2);  // the booster buttons are laid out
    Node* hud = Node::FindGlobal("GameUI");
    ASSERT_TRUE(hud);
    const float width = static_cast<float>(eng::Screen::width);
    int badges = 0;
    ForEachShownPicture(hud, [&](Node* n, const eng::RectTransform& rt) {
        const float w = rt.sizeDelta.x * n->lossyScale().x;
        if (w >= width) return;
        const float left = n->position().x - w * rt.pivot.x;
        EXPECT_GE(left, kMargin) << n->name;
        EXPECT_LE(left + w, width - kMargin) << n->name;
        if (n->name == "ViewCount") ++badges;
    });
    EXPECT_EQ(badges, 3) << "the booster buttons are not shown";
}

}  // namespace
