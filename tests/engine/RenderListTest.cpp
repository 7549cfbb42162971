/*
 * Checks what BuildRenderList makes of a scene: which nodes yield items, in what order, and the
 * positions, uvs, colours and text those items carry. The fixture resets the engine, adds a camera
 * and offers helpers that grow the scene. Its tests then rebuild the shared list_ and read it back
 * as node names, as corner vertices or as covered area. Expected pixels come from a 720 by 1280
 * screen with y pointing up. Items hold ranges into the list's index buffer, so they have to be
 * read before the next build.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/RenderList.h"
#include "engine/UIControls.h"

using namespace eng;

namespace {

std::shared_ptr<Texture> MakeTexture(int w, int h) {
    auto t = std::make_shared<Texture>();
    t->width = w;
    t->height = h;
    // The cast widens w first, so the product is taken in size_t and not in int.
    t->pixels.assign(static_cast<std::size_t>(w) * h, 0xFFFFFFFFu);
    return t;
}

// w and h are texture pixels and ppu turns them into world units: 64 by 32 at 32 per unit is 2 by
// 1 units. One border width serves all sides. A new texture is made on each call, so two equal
// sprites still differ in texture identity.
SpritePtr MakeSprite(int w, int h, float ppu = 100, float border = 0) {
    auto s = std::make_shared<Sprite>();
    s->texture = MakeTexture(w, h);
    s->w = static_cast<float>(w);
    s->h = static_cast<float>(h);
    s->pixelsPerUnit = ppu;
    for (float& b : s->border) b = border;
    return s;
}

// Camera at the origin with 100 screen pixels per world unit: world (0, 0) is screen (360, 640).
class RenderListTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        Node* cam = Node::Create("Camera");
        // The camera sits at negative z looking towards positive z, so a larger z is farther away.
        // The depth order tests rely on this.
        cam->SetLocalPosition({0, 0, -10});
        // This is half the height of the view: 1280 pixels over 12.8 units gives the 100 pixels
        // per unit.
        cam->AddComponent<Camera>()->orthographicSize = 6.4f;
        sprite_ = MakeSprite(64, 64);
    }

    // The sprites share sprite_, 64 pixels at 100 per unit, so each covers 0.64 units or 64 screen
    // pixels until a test changes its scale, size or sprite. pos is local to the parent.
    SpriteRenderer* AddSprite(const std::string& name, Vec3 pos, int order = 0, Node* parent = nullptr) {
        Node* n = Node::Create(name, parent);
        n->SetLocalPosition(pos);
        auto* sr = n->AddComponent<SpriteRenderer>();
        sr->sprite = sprite_;
        sr->sortingOrder = order;
        return sr;
    }

    Canvas* AddCanvas(const std::string& name, Canvas::RenderMode mode, int order, Node* parent = nullptr) {
        Node* n = Node::Create(name, parent);
        auto* c = n->AddComponent<Canvas>();
        c->renderMode = mode;
        c->sortingOrder = order;
        return c;
    }

    // The rect is centred on pos, counted in canvas units from the parent's centre: size 200 by
    // 100 at (0, 0) spans x 260 to 460 and y 590 to 690. No sprite is set, so the image draws as a
    // plain rectangle until a test gives it one.
    Image* AddImage(const std::string& name, Node* parent, Vec2 pos, Vec2 size) {
        Node* n = Node::Create(name, parent);
        n->SetLocalPosition({pos.x, pos.y, 0});
        n->AddComponent<RectTransform>()->sizeDelta = size;
        return n->AddComponent<Image>();
    }

    // Rebuilds list_ first, so item references taken earlier must not be used after this call. A
    // node that yields several items is named once for each of them.
    std::vector<std::string> DrawOrder() {
        BuildRenderList(list_);
        std::vector<std::string> names;
        for (const RenderItem& it : list_.items()) names.push_back(it.node->name);
        return names;
    }

    // Screen corners of an item in emission order, with their uvs.
    std::vector<RenderVertex> VerticesOf(const RenderItem& it) {
        std::vector<RenderVertex> out;
        auto idx = list_.indices();
        std::vector<int> seen;
        // Triangles share corners: the six indices of a quad name four vertices, and each is kept
        // once.
        for (std::uint32_t i = it.firstIndex; i < it.firstIndex + it.indexCount; ++i)
            if (std::find(seen.begin(), seen.end(), idx[i]) == seen.end()) seen.push_back(idx[i]);
        // Triangles may name corners in another order than they were written, so sorting the
        // indices restores the emission order that tests address as v[0], v[1] and so on.
        std::sort(seen.begin(), seen.end());
        for (int i : seen) out.push_back(list_.vertices()[i]);
        return out;
    }

    // Adds up the item's triangles, so overlapping ones count twice and flat ones add nothing. If
    // the total is zero, centroid is left as the caller set it.
    float CoveredArea(const RenderItem& it, Vec2* centroid = nullptr) {
        auto idx = list_.indices();
        auto vs = list_.vertices();
        float area = 0;
        Vec2 c{};
        for (std::uint32_t i = it.firstIndex; i + 2 < it.firstIndex + it.indexCount; i += 3) {
            Vec2 a = vs[idx[i]].pos, b = vs[idx[i + 1]].pos, d = vs[idx[i + 2]].pos;
            // Half the cross product of two edges, made positive so that winding does not matter:
            // (0, 0), (4, 0), (0, 2) gives |4 * 2 - 0 * 0| / 2 = 4.
            float t = std::fabs((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y)) * 0.5f;
            area += t;
            // A triangle's centre is the mean of its corners. Weighting it by area and dividing by
            // the total at the end gives the centre of the whole shape.
            c += (a + b + d) * (t / 3.f);
        }
        if (centroid && area > 0) *centroid = c / area;
        return area;
    }

    RenderList list_;
    SpritePtr sprite_;
};

// The sprites are created out of their drawing order, so creation order alone cannot pass. At
// order 0, "far" leads by depth and the other three tie, which leaves the tree walk to decide:
// "nested" sits under a group created between "first" and "second".
TEST_F(RenderListTest, WorldSpritesSortByOrderThenFarToNearThenTreeOrder) {
    AddSprite("order1", {0, 0, 0}, 1);
    AddSprite("far", {0, 0, 5}, 0);
    AddSprite("first", {0, 0, 0}, 0);
    Node* group = Node::Create("group");
    AddSprite("nested", {0, 0, 0}, 0, group);
    AddSprite("second", {0, 0, 0}, 0);
    AddSprite("back", {0, 0, 0}, -1);
    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"back", "far", "first", "nested", "second", "order1"}));
    // Rebuilding the same list starts it afresh.
    EXPECT_EQ(DrawOrder().size(), 6u);
    // Six sprites of four corners each. Vertices left from the build before would make it 48.
    EXPECT_EQ(list_.vertices().size(), 24u);
}

TEST_F(RenderListTest, QuadCornersFollowTheWorldMatrix) {
    Node* parent = Node::Create("parent");
    parent->SetLocalPosition({1, 0, 0});
    SpriteRenderer* sr = AddSprite("s", {0, 2, 0}, 0, parent);
    sr->sprite = MakeSprite(64, 32, 32);  // 2 x 1 units
    sr->node()->SetLocalEulerAngles({0, 0, 90});
    sr->node()->SetLocalScale({1, 2, 1});
    sr->color = Color(1, 0.5f, 0.25f, 0.5f);
    BuildRenderList(list_);
    ASSERT_EQ(list_.items().size(), 1u);
    auto v = VerticesOf(list_.items()[0]);
    ASSERT_EQ(v.size(), 4u);
    // Local corners (+-1, +-1) after the 2x y scale, turned a quarter: (x, y) -> (-y, x), then moved to (1, 2).
    const Vec2 expected[4] = {{360 + 100 * 2, 640 + 100 * 1}, {360 + 100 * 2, 640 + 100 * 3}, {360 + 100 * 0, 640 + 100 * 3}, {360 + 100 * 0, 640 + 100 * 1}};
    // Corners come out bottom left, bottom right, top right, top left, and v grows downwards, so
    // the bottom left shows (0, 1). That corner starts at (-1, -0.5), scales to (-1, -1), turns to
    // (1, -1) and moves to (2, 1), which is screen (560, 740).
    const Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    for (int i = 0; i < 4; ++i) {
        // The rotation leaves rounding errors, so positions are compared with a tolerance while
        // uvs must match exactly.
        EXPECT_NEAR(v[i].pos.x, expected[i].x, 1e-3) << i;
        EXPECT_NEAR(v[i].pos.y, expected[i].y, 1e-3) << i;
        EXPECT_EQ(v[i].uv, uv[i]) << i;
        EXPECT_EQ(v[i].color, sr->color);
    }
    // A flipped sprite mirrors about its pivot: the same place, the texture reversed.
    sr->flipX = true;
    BuildRenderList(list_);
    v = VerticesOf(list_.items()[0]);
    // The first vertex keeps its uv but starts from the mirrored corner: (1, -1) turns to (1, 1)
    // and moves to (2, 3), so its y is 940.
    EXPECT_NEAR(v[0].pos.y, 640 + 100 * 3, 1e-3);
    EXPECT_EQ(v[0].uv, uv[0]);
}

// A batch item draws as a child node with a sprite of its own at the same place
// would, and takes its turn among the scene's sprites by order, depth and tree.
TEST_F(RenderListTest, BatchItemsDrawAsChildSpritesWould) {
    // The parent is moved and turned so that the item has to go through its matrix just as the
    // child does.
    Node* parent = Node::Create("parent");
    parent->SetLocalPosition({1, 0.5f, 0});
    parent->SetLocalEulerAngles({0, 0, 20});
    SpriteRenderer* child = AddSprite("child", {0.5f, -1, -2}, 4, parent);
    child->node()->SetLocalEulerAngles({0, 0, 35});
    child->node()->SetLocalScale({1.5f, 0.75f, 1});
    child->size = {0.8f, 0.4f};
    child->color = Color(0.2f, 0.4f, 0.6f, 0.8f);
    BuildRenderList(list_);
    ASSERT_EQ(list_.items().size(), 1u);
    const std::vector<RenderVertex> asChild = VerticesOf(list_.items()[0]);
    // Copied out now, because the child component goes away with its node on the next line.
    const Color colour = child->color;
    // The child has to be gone before the next build, or its sprite would be drawn beside the
    // batch item and shift the expected order.
    DestroyImmediate(child->node());

    auto* batch = parent->AddComponent<SpriteBatch>();
    SpriteBatch::Item item;
    item.sprite = sprite_;
    item.color = colour;
    item.sortingOrder = 4;
    item.position = {0.5f, -1, -2};
    item.angle = 35;
    item.scale = {1.5f, 0.75f};
    item.size = {0.8f, 0.4f};
    SpriteBatch::Item hidden = item;
    hidden.visible = false;
    SpriteBatch::Item under = item;
    under.sortingOrder = 2;
    // The vector is deliberately not in drawing order: "under" is last but has order 2 and has to
    // draw before "item" with order 4.
    batch->items = {hidden, item, under};
    AddSprite("between", {0, 0, 0}, 3);
    AddSprite("farther", {0, 0, 0}, 4);  // the item sits 2 nearer
    // Batch items report the batch's own node, hence "parent" twice: first for "under" at order 2,
    // then for "item" at order 4. "farther" shares order 4 but lies at z 0 against the item's -2,
    // so it draws first. The hidden item yields nothing.
    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"parent", "between", "farther", "parent"}));
    const std::vector<RenderVertex> asItem = VerticesOf(list_.items()[3]);
    ASSERT_EQ(asItem.size(), asChild.size());
    for (std::size_t i = 0; i < asItem.size(); ++i) {
        EXPECT_FLOAT_EQ(asItem[i].pos.x, asChild[i].pos.x) << i;
        EXPECT_FLOAT_EQ(asItem[i].pos.y, asChild[i].pos.y) << i;
        EXPECT_EQ(asItem[i].uv, asChild[i].uv) << i;
        EXPECT_EQ(asItem[i].color, asChild[i].color) << i;
    }
}

// A camera canvas sorts with the sprites by its order, here 1 between 0 and 2. Overlay canvases
// come after that content whatever their order, so "low" at -5 still draws over "sprite2".
TEST_F(RenderListTest, CanvasesTakeTheirPlaceAmongWorldContent) {
    AddSprite("sprite0", {0, 0, 0}, 0);
    AddSprite("sprite2", {0, 0, 0}, 2);
    Canvas* cam = AddCanvas("camCanvas", Canvas::RenderMode::ScreenSpaceCamera, 1);
    AddImage("camA", cam->node(), {0, 0}, {50, 50});
    AddImage("camB", cam->node(), {0, 0}, {50, 50});
    Canvas* top = AddCanvas("top", Canvas::RenderMode::ScreenSpaceOverlay, 3);
    AddImage("topImage", top->node(), {0, 0}, {50, 50});
    Canvas* low = AddCanvas("low", Canvas::RenderMode::ScreenSpaceOverlay, -5);
    Image* lowImage = AddImage("lowImage", low->node(), {0, 0}, {50, 50});
    // Parented to an image rather than to the canvas: a parent draws before its children.
    AddImage("lowChild", lowImage->node(), {0, 0}, {50, 50});
    Node* kept = Node::Create("kept");
    SceneManager::DontDestroyOnLoad(kept);
    auto* keptCanvas = kept->AddComponent<Canvas>();
    // Ties with "low" at -5. The canvas in the active scene draws first and the one on the kept
    // node follows.
    keptCanvas->sortingOrder = -5;
    AddImage("keptImage", kept, {0, 0}, {50, 50});
    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"sprite0", "camA", "camB", "sprite2", "lowImage", "lowChild", "keptImage", "topImage"}));
}

// A canvas inside another keeps its parent's place unless it overrides the
// sorting; then it draws, and takes the pointer, at its own order among the
// root canvases, while the rest of its parent stays where it was.
TEST_F(RenderListTest, ANestedCanvasThatOverridesSortingDrawsAndTakesThePointerAtItsOwnOrder) {
    Canvas* panels = AddCanvas("panels", Canvas::RenderMode::ScreenSpaceOverlay, 50);
    Image* hint = AddImage("hint", panels->node(), {0, 0}, {200, 200});
    Image* confirm = AddImage("confirm", panels->node(), {0, 0}, {100, 100});
    Canvas* window = AddCanvas("window", Canvas::RenderMode::ScreenSpaceOverlay, 45);
    Image* windowImage = AddImage("windowImage", window->node(), {0, 0}, {300, 300});
    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"windowImage", "hint", "confirm"}));
    // (360, 640) lies in all three images, and the pointer goes to the one drawn last.
    EXPECT_EQ(EventSystem::RaycastUI({360, 640}), confirm->node());

    auto* own = hint->node()->AddComponent<Canvas>();
    own->sortingOrder = 44;
    // With overrideSorting off, the order of 44 has no effect.
    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"windowImage", "hint", "confirm"})) << "without the override it stays with its parent";
    own->overrideSorting = true;
    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"hint", "windowImage", "confirm"}));
    EXPECT_EQ(EventSystem::RaycastUI({360, 640}), confirm->node()) << "the parent's other panels stay on top";
    // x 450 is outside "confirm", which ends at 410, but inside both "hint", which ends at 460,
    // and "windowImage", which ends at 510. The canvas orders decide: 45 is over 44.
    EXPECT_EQ(EventSystem::RaycastUI({360 + 90, 640}), windowImage->node()) << "the window is over the hint";
    EXPECT_EQ(hint->node()->position().x, 360) << "placed by its parent canvas";
}

// Each hidden thing here is hidden for a different reason, so a check that stops working shows up
// in DrawOrder under its own name.
TEST_F(RenderListTest, HiddenThingsAreSkippedAndGroupAlphaMultiplies) {
    AddSprite("inactive", {0, 0, 0})->node()->SetActive(false);
    AddSprite("disabled", {0, 0, 0})->SetEnabled(false);
    AddSprite("clear", {0, 0, 0})->color.a = 0;
    // Its left edge is at 5 - 0.32 = 4.68 units, past the screen's edge at 3.6. The next sprite
    // starts at 3.48 and so still shows.
    AddSprite("offscreen", {5, 0, 0});  // 3.6 units is the screen's half width
    AddSprite("edge", {3.8f, 0, 0});     // overlaps the right edge
    Canvas* canvas = AddCanvas("canvas", Canvas::RenderMode::ScreenSpaceOverlay, 0);
    Node* faded = Node::Create("faded", canvas->node());
    faded->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Node* inner = Node::Create("inner", faded);
    // Nested groups multiply: 0.5 * 0.5 = 0.25, which takes the image's alpha of 0.8 down to 0.2.
    inner->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Image* plain = AddImage("plain", inner, {0, 0}, {10, 10});
    plain->color = Color(0.2f, 0.4f, 0.6f, 0.8f);
    Node* gone = Node::Create("gone", canvas->node());
    gone->AddComponent<CanvasGroup>()->alpha = 0;
    AddImage("underGone", gone, {0, 0}, {10, 10});
    Canvas* off = AddCanvas("offCanvas", Canvas::RenderMode::ScreenSpaceOverlay, 0);
    off->SetEnabled(false);
    AddImage("underOff", off->node(), {0, 0}, {10, 10});

    EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"edge", "plain"}));
    const RenderItem& img = list_.items()[1];
    EXPECT_EQ(img.texture, nullptr);  // no sprite: a plain colour rectangle
    for (const RenderVertex& v : VerticesOf(img)) {
        EXPECT_FLOAT_EQ(v.color.a, 0.8f * 0.25f);
        // Only alpha is scaled. The colour channels stay as they were set and are not multiplied
        // by alpha.
        EXPECT_FLOAT_EQ(v.color.g, 0.4f);
    }
}

// Slicing cuts the rect into a grid of four by four vertices whose outer columns and rows keep the
// border's size while the middle stretches.
TEST_F(RenderListTest, SlicedSpritesKeepTheirCornersAndShrinkBordersThatDoNotFit) {
    Canvas* canvas = AddCanvas("canvas", Canvas::RenderMode::ScreenSpaceOverlay, 0);
    Image* img = AddImage("panel", canvas->node(), {0, 0}, {200, 100});
    // The border is 10 of 40 pixels, so the inner uv lines fall at 0.25 and 0.75.
    img->sprite = MakeSprite(40, 40, 100, 10);
    img->type = Image::Type::Sliced;
    // xs holds the four column lines of the grid. A width of 200 runs from 260 to 460 with borders
    // of 10 inside it. A width of 10 cannot hold two borders of 10, so both scale by 10 / 20 to 5
    // and meet at 360.
    struct Case {
        Vec2 size;
        float xs[4];
    } cases[] = {
        {{200, 100}, {260, 270, 450, 460}},
        {{10, 100}, {355, 360, 360, 365}},  // borders halve to fit; the middle column vanishes
    };
    for (const Case& c : cases) {
        img->node()->GetComponent<RectTransform>()->sizeDelta = c.size;
        BuildRenderList(list_);
        ASSERT_EQ(list_.items().size(), 1u);
        auto v = VerticesOf(list_.items()[0]);
        // Sixteen even when the middle column has no width: its corners are still emitted and
        // still used by triangles. Rows run from the bottom, so v[0] to v[3] are the bottom line.
        ASSERT_EQ(v.size(), 16u);
        const float us[4] = {0, 0.25f, 0.75f, 1};
        for (int i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(v[i].pos.x, c.xs[i]) << c.size.x;
            EXPECT_FLOAT_EQ(v[i].uv.x, us[i]);  // the corners show the same texels however big
        }
        // The pieces together fill the rect exactly, with neither gaps nor overlaps.
        EXPECT_FLOAT_EQ(CoveredArea(list_.items()[0]), c.size.x * c.size.y);
    }
    // A sized world sprite slices too, its border in world units.
    SpriteRenderer* sr = AddSprite("world", {0, 0, 0});
    sr->sprite = MakeSprite(40, 40, 10, 10);  // 1 unit border = 100 px
    sr->size = {4, 3};
    // Hides the panel so that the world sprite is the only item.
    canvas->node()->SetActive(false);
    BuildRenderList(list_);
    ASSERT_EQ(list_.items().size(), 1u);
    auto v = VerticesOf(list_.items()[0]);
    ASSERT_EQ(v.size(), 16u);
    // Four units are 400 pixels, so the left edge is at 160 and the inner line one border further
    // at 260.
    EXPECT_FLOAT_EQ(v[1].pos.x, 360 - 200 + 100);
    // v[4] starts the second row: 300 pixels of height put the bottom at 490 and the inner line at
    // 590.
    EXPECT_FLOAT_EQ(v[4].pos.y, 640 - 150 + 100);
}

TEST_F(RenderListTest, FilledImagesTrimOrSweep) {
    Canvas* canvas = AddCanvas("canvas", Canvas::RenderMode::ScreenSpaceOverlay, 0);
    Image* img = AddImage("fill", canvas->node(), {0, 0}, {200, 100});  // x 260..460, y 590..690
    img->sprite = MakeSprite(64, 64);
    img->type = Image::Type::Filled;
    img->fillAmount = 0.25f;
    // Origin 0 fills from the left or the bottom and origin 1 from the right or the top. A quarter
    // of the width is 50 pixels, a quarter of the height 25. The uvs are cut with the rect, so the
    // picture is trimmed and not squeezed: the bottom quarter shows v from 0.75 to 1.
    struct Trim {
        Image::FillMethod method;
        int origin;
        float x0, x1, y0, y1, u0, u1, vTop, vBottom;
    } trims[] = {
        {Image::FillMethod::Horizontal, 0, 260, 310, 590, 690, 0, 0.25f, 0, 1},
        {Image::FillMethod::Horizontal, 1, 410, 460, 590, 690, 0.75f, 1, 0, 1},
        {Image::FillMethod::Vertical, 0, 260, 460, 590, 615, 0, 1, 0.75f, 1},
        {Image::FillMethod::Vertical, 1, 260, 460, 665, 690, 0, 1, 0, 0.25f},
    };
    for (const Trim& t : trims) {
        img->fillMethod = t.method;
        img->fillOrigin = t.origin;
        BuildRenderList(list_);
        ASSERT_EQ(list_.items().size(), 1u);
        auto v = VerticesOf(list_.items()[0]);  // bl, br, tr, tl
        ASSERT_EQ(v.size(), 4u);
        EXPECT_FLOAT_EQ(v[0].pos.x, t.x0);
        EXPECT_FLOAT_EQ(v[2].pos.x, t.x1);
        EXPECT_FLOAT_EQ(v[0].pos.y, t.y0);
        EXPECT_FLOAT_EQ(v[2].pos.y, t.y1);
        EXPECT_FLOAT_EQ(v[0].uv.x, t.u0);
        EXPECT_FLOAT_EQ(v[2].uv.x, t.u1);
        EXPECT_FLOAT_EQ(v[2].uv.y, t.vTop);
        EXPECT_FLOAT_EQ(v[0].uv.y, t.vBottom);
    }

    img->fillMethod = Image::FillMethod::Radial360;
    img->fillOrigin = 0;  // bottom
    for (float amount : {0.125f, 0.25f, 0.5f, 0.875f, 1.f}) {
        img->fillAmount = amount;
        BuildRenderList(list_);
        ASSERT_EQ(list_.items().size(), 1u);
        // The sweep is measured in a square and then stretched to the rect, so an eighth ends at a
        // corner: 100 * 50 / 2 = 2500 of 20000 pixels. True angles would give 1250 there. Area
        // matches the fraction at multiples of an eighth but not in between, so keep to those when
        // adding amounts.
        EXPECT_NEAR(CoveredArea(list_.items()[0]), 200 * 100 * amount, 1) << amount;
    }
    // A quarter from the bottom: clockwise sweeps the lower left, counter-clockwise the lower right.
    img->fillAmount = 0.25f;
    for (bool clockwise : {true, false}) {
        img->fillClockwise = clockwise;
        BuildRenderList(list_);
        Vec2 centroid;
        CoveredArea(list_.items()[0], &centroid);
        // The clockwise quarter spans x 260 to 360 and y 590 to 640, so its centre is at (310,
        // 615). The other direction mirrors it to x 410.
        EXPECT_EQ(centroid.x < 360, clockwise);
        EXPECT_LT(centroid.y, 640);
    }
    // An empty fill yields no item at all, rather than one without triangles.
    img->fillAmount = 0;
    EXPECT_TRUE(DrawOrder().empty());
}

TEST_F(RenderListTest, TextCarriesItsStyleAndMapsItsRectToTheScreen) {
    Canvas* canvas = AddCanvas("canvas", Canvas::RenderMode::ScreenSpaceOverlay, 0);
    Node* n = Node::Create("label", canvas->node());
    n->SetLocalPosition({100, 200, 0});
    n->SetLocalScale({2, 2, 1});
    n->AddComponent<RectTransform>()->sizeDelta = {300, 60};
    auto* t = n->AddComponent<Text>();
    t->text = "Score";
    t->fontSize = 40;
    t->alignment = Text::Align::UpperRight;
    t->color = Color(1, 1, 1, 0.5f);
    t->outline = true;
    t->outlineColor = Color(0, 0, 0, 0.8f);
    t->gradient = true;
    t->gradientTop = Color(1, 0, 0, 1);
    t->gradientBottom = Color(0, 0, 1, 1);
    BuildRenderList(list_);
    ASSERT_EQ(list_.items().size(), 1u);
    const RenderItem& it = list_.items()[0];
    ASSERT_EQ(it.kind, RenderItem::Kind::Text);
    // The item carries only an index; the text and its style live in the list.
    const RenderText& rt = list_.text(it.text);
    EXPECT_EQ(rt.text, "Score");
    EXPECT_EQ(rt.font, t->font);
    EXPECT_EQ(rt.fontSize, 40);
    EXPECT_EQ(rt.alignment, Text::Align::UpperRight);
    // Font size and rect stay in the node's own units. The scale of 2 is found only in toScreen,
    // so applying it to these as well would count it twice.
    EXPECT_EQ(rt.size, Vec2(300, 60));
    // The rect's bottom left corner and its top right, through the node's scale.
    Vec3 bl = rt.toScreen.Apply({0, 0, 0}), tr = rt.toScreen.Apply({300, 60, 0});
    // The label's centre is at x 360 + 100, and half its width of 300 through the scale of 2 is
    // 300 pixels.
    EXPECT_FLOAT_EQ(bl.x, 360 + 100 - 300);
    EXPECT_FLOAT_EQ(bl.y, 640 + 200 - 60);
    EXPECT_FLOAT_EQ(tr.x, 360 + 100 + 300);
    EXPECT_FLOAT_EQ(tr.y, 640 + 200 + 60);
    EXPECT_TRUE(rt.outline);
    // The text colour's alpha fades the whole style: 0.8 * 0.5 for the outline and 1 * 0.5 for
    // both gradient ends.
    EXPECT_FLOAT_EQ(rt.outlineColor.a, 0.4f);
    EXPECT_EQ(rt.gradientTop, Color(1, 0, 0, 0.5f));
    EXPECT_EQ(rt.gradientBottom, Color(0, 0, 1, 0.5f));
    t->text.clear();
    EXPECT_TRUE(DrawOrder().empty());
}

TEST_F(RenderListTest, CanvasUnitsAreScreenPixelsInEveryScreenMode) {
    Node* camNode = Camera::main->node();
    // The camera leaves the fixture's place and size, so the pixels expected below hold only if
    // they do not depend on it.
    camNode->SetLocalPosition({1, 2, -10});
    Camera::main->orthographicSize = 5;
    // canvasPos and canvasScale are what the build has to give the canvas node. An overlay sits at
    // the screen's centre in pixels. A camera canvas sits before the camera at z -10 + 10 = 0,
    // scaled by 10 units of view height over 1280 pixels.
    struct Case {
        Canvas::RenderMode mode;
        Vec3 canvasPos;
        float canvasScale;
    } cases[] = {
        {Canvas::RenderMode::ScreenSpaceOverlay, {360, 640, 0}, 1},
        {Canvas::RenderMode::ScreenSpaceCamera, {1, 2, 0}, 10.f / 1280},
    };
    for (const Case& c : cases) {
        Canvas* canvas = AddCanvas("canvas", c.mode, 0);
        canvas->planeDistance = 10;
        canvas->node()->SetLocalPosition({-50, 7, 3});  // wherever it was left
        AddImage("img", canvas->node(), {64, -32}, {20, 10});
        // Building also places the canvas nodes, so position and scale can only be checked after
        // it.
        BuildRenderList(list_);
        Vec3 p = canvas->node()->position();
        EXPECT_NEAR(p.x, c.canvasPos.x, 1e-4);
        EXPECT_NEAR(p.y, c.canvasPos.y, 1e-4);
        EXPECT_NEAR(p.z, c.canvasPos.z, 1e-4);
        EXPECT_NEAR(canvas->node()->lossyScale().x, c.canvasScale, 1e-7);
        ASSERT_EQ(list_.items().size(), 1u);
        auto v = VerticesOf(list_.items()[0]);
        // The image's centre is at (424, 608) in both modes, and half its size is 10 by 5.
        EXPECT_NEAR(v[0].pos.x, 360 + 64 - 10, 1e-3);
        EXPECT_NEAR(v[0].pos.y, 640 - 32 - 5, 1e-3);
        EXPECT_NEAR(v[2].pos.x, 360 + 64 + 10, 1e-3);
        // Otherwise the next case would find two items in the list.
        DestroyImmediate(canvas->node());
    }
}

// A backend keeps its last picture while the signature stays: every change that
// shows must change it, and a rebuilt list of an unchanged scene must not.
TEST_F(RenderListTest, TheSignatureChangesWithEverythingThatShows) {
    SpriteRenderer* sr = AddSprite("ball", {1, 1, 0});
    Canvas* canvas = AddCanvas("canvas", Canvas::RenderMode::ScreenSpaceOverlay, 0);
    Node* label = Node::Create("label", canvas->node());
    label->AddComponent<RectTransform>()->sizeDelta = {300, 60};
    auto* text = label->AddComponent<Text>();
    text->text = "Score 10";
    text->fontSize = 40;
    // Rebuilds on every call, so equal results mean that the signature depends on the content and
    // not on the particular build.
    auto signature = [this] {
        BuildRenderList(list_);
        return list_.Signature();
    };
    const std::uint64_t still = signature();
    EXPECT_EQ(signature(), still) << "an unchanged scene";

    // Each change can be switched on and off, so it starts from the same scene and is tested
    // alone. The replacement sprite has the same size and pixels as sprite_, which leaves only the
    // texture's identity to tell them apart; new pixels in the same texture are told by its
    // version.
    const std::vector<std::pair<const char*, std::function<void(bool)>>> changes = {
        {"a sprite moved by a pixel", [&](bool on) { sr->node()->SetLocalPosition({on ? 1.01f : 1.f, 1, 0}); }},
        {"a tint", [&](bool on) { sr->color = on ? Color(1, 0.9f, 1, 1) : Color::White(); }},
        {"new pixels in the texture", [&](bool on) { sprite_->texture->version = on ? 1 : 0; }},
        {"another texture", [&](bool on) { sr->sprite = on ? MakeSprite(64, 64) : sprite_; }},
        {"a sprite hidden", [&](bool on) { sr->node()->SetActive(!on); }},
        {"a caption's words", [&](bool on) { text->text = on ? "Score 11" : "Score 10"; }},
        {"a caption's colour", [&](bool on) { text->color = on ? Color(1, 0, 0, 1) : Color::White(); }},
        {"a caption's outline", [&](bool on) { text->outline = on; }},
        {"a caption's size", [&](bool on) { text->fontSize = on ? 41 : 40; }},
    };
    for (const auto& [what, change] : changes) {
        change(true);
        EXPECT_NE(signature(), still) << what;
        change(false);
        // Going back must restore the first value, which also shows that nothing leaks into the
        // next change.
        EXPECT_EQ(signature(), still) << what << ", undone";
    }
}

TEST(ImageTest, SetNativeSizeTakesTheSpritePixelSize) {
    // This test does not use the fixture, so it has to reset the engine itself.
    Engine::Reset();
    Node* n = Node::Create("img");
    auto* img = n->AddComponent<Image>();
    img->sprite = MakeSprite(37, 21);
    img->SetNativeSize();
    // The test adds no RectTransform, so adding the image or sizing it has to supply one. The size
    // is in pixels, not divided by the sprite's 100 pixels per unit.
    ASSERT_NE(n->GetComponent<RectTransform>(), nullptr);
    EXPECT_EQ(n->GetComponent<RectTransform>()->sizeDelta, Vec2(37, 21));
}

}  // namespace
