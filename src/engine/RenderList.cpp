/*
 * Turns the active and the persistent scene into a flat list of screen-space meshes and captions
 * in draw order. A recursive walk carries world matrices, canvas settings and group alpha down the
 * node tree and reports what it meets to a visitor. The builder is such a visitor: it appends
 * vertices, indices and texts to the list, one item per sprite or graphic, and sorts the items by
 * their draw keys at the end. The camera must be looked up before the walk starts, because the
 * walk asks up front whether sprites are wanted. A hash over the finished list lets two frames be
 * compared cheaply.
 */
#include "RenderList.h"

#include <algorithm>
#include <cstring>

#include "Engine.h"

namespace eng {

// The text slots are not destroyed, just marked free by the zero count, so EmitText can refill
// them without allocating their strings anew. The vectors likewise keep their capacity.
void RenderList::Clear() {
    vertices_.clear();
    indices_.clear();
    items_.clear();
    textCount_ = 0;
}

namespace {

// A running 64-bit hash. The order of calls matters: the same words fed in another order give
// another result.
struct Hasher {
    std::uint64_t h = 0xCBF29CE484222325ull;
    void Bytes(const void* data, std::size_t n) {
        // Eight bytes at a time: a frame's vertices are hashed every frame.
        const auto* p = static_cast<const unsigned char*>(data);
        for (; n >= 8; n -= 8, p += 8) {
            std::uint64_t w;
            // Copied rather than read through a cast pointer, since string data need not be
            // aligned for a 64-bit load.
            std::memcpy(&w, p, 8);
            Word(w);
        }
        // The tail starts with the number of leftover bytes, at most 7, so it fits one word and
        // trailing zero bytes still count. The single byte 0x61 gives 0x161, and empty input still
        // mixes in a zero word, which keeps the border between two neighbouring strings in the
        // hash.
        std::uint64_t tail = n;
        for (std::size_t i = 0; i < n; ++i) tail = tail << 8 | p[i];
        Word(tail);
    }
    void Word(std::uint64_t w) {
        h = (h ^ w) * 0x9E3779B97F4A7C15ull;
        // A multiplication carries changes upwards only; folding the high bits back down lets them
        // reach the low bits too.
        h ^= h >> 31;
    }
};

}  // namespace

std::uint64_t RenderList::Signature() const {
    Hasher hash;
    // Each array is preceded by its length, so elements cannot move from one array to the next
    // without changing the hash.
    hash.Word(vertices_.size());
    // The equal size also rules out padding bytes, whose values would be arbitrary and make equal
    // vertices hash differently.
    static_assert(sizeof(RenderVertex) == 8 * sizeof(float), "vertices are hashed as plain floats");
    hash.Bytes(vertices_.data(), vertices_.size() * sizeof(RenderVertex));
    hash.Word(indices_.size());
    hash.Bytes(indices_.data(), indices_.size() * sizeof(std::int32_t));
    hash.Word(items_.size());
    for (const RenderItem& item : items_) {
        // Packs three fields into one word: the kind in the low 8 bits, firstIndex from bit 8 and
        // indexCount from bit 36. That leaves firstIndex 28 bits before it would run into the
        // count.
        hash.Word(static_cast<std::uint64_t>(item.kind) | static_cast<std::uint64_t>(item.firstIndex) << 8 | static_cast<std::uint64_t>(item.indexCount) << 36);
        hash.Word(item.texture ? item.texture->id : 0);
        hash.Word(item.texture ? item.texture->version : 0);
        // A mesh is already covered by the vertex and index arrays above; a caption's content
        // lives in its text slot and has to be added here.
        if (item.kind != RenderItem::Kind::Text) continue;
        const RenderText& t = texts_[item.text];
        hash.Bytes(t.text.data(), t.text.size());
        hash.Bytes(t.font.data(), t.font.size());
        // Gathered into a plain array so that no struct padding is hashed: 25 floats, 100 bytes,
        // which makes 12 whole words and a tail of 4 bytes.
        const float f[] = {t.color.r, t.color.g, t.color.b, t.color.a, t.size.x, t.size.y, t.toScreen.a, t.toScreen.b, t.toScreen.c,
                           t.toScreen.d, t.toScreen.tx, t.toScreen.ty, t.outlineColor.r, t.outlineColor.g, t.outlineColor.b,
                           t.outlineColor.a, t.outlineWidth, t.gradientTop.r, t.gradientTop.g, t.gradientTop.b, t.gradientTop.a,
                           t.gradientBottom.r, t.gradientBottom.g, t.gradientBottom.b, t.gradientBottom.a};
        hash.Bytes(f, sizeof f);
        hash.Word(static_cast<std::uint64_t>(t.fontSize) << 8 | static_cast<std::uint64_t>(t.alignment) << 4 | t.outline << 1 | t.gradient);
    }
    return hash.h;
}

// ---------------------------------------------------------------- scene walk

namespace {

// What a component is to the walk: found once per component and kept on it.
enum class Part : std::uint8_t { Unknown, None, Sprite, Batch, Graphic, Rect, Canvas, Group };

// The casts run once per component and the answer is stored in walkPart. It cannot go stale,
// because an object's type does not change. The first matching cast wins, so a new part derived
// from one of these types must be tested before its base.
Part PartOf(const Component& c) {
    if (c.walkPart != static_cast<std::uint8_t>(Part::Unknown)) return static_cast<Part>(c.walkPart);
    Part part = Part::None;
    if (dynamic_cast<const SpriteRenderer*>(&c)) part = Part::Sprite;
    else if (dynamic_cast<const SpriteBatch*>(&c)) part = Part::Batch;
    else if (dynamic_cast<const Graphic*>(&c)) part = Part::Graphic;
    else if (dynamic_cast<const RectTransform*>(&c)) part = Part::Rect;
    else if (dynamic_cast<const Canvas*>(&c)) part = Part::Canvas;
    else if (dynamic_cast<const CanvasGroup*>(&c)) part = Part::Group;
    c.walkPart = static_cast<std::uint8_t>(part);
    return part;
}

// Handed down by value, so what a canvas changes reaches its own subtree and not its siblings.
struct CanvasContext {
    bool inside = false;
    Affine view;  // canvas world space to screen
    DrawKey key;
};

// Depth-first walk over one or more scenes, with a single node counter running through them.
class Walker {
public:
    // The wish for sprites is read once, here, so the visitor must have settled it before the
    // walker is made.
    explicit Walker(SceneVisitor& v) : v_(v), sprites_(v.WantsSprites()) {}

    // The root node contributes its matrix alone: its components are not looked at and its active
    // flag is not tested.
    void Scene(Scene* s) {
        if (!s) return;
        Node* root = s->root();
        Affine world = root->LocalMatrix();
        for (int i = 0; i < root->ChildCount(); ++i) Visit(root->Child(i), world, CanvasContext{}, 1.f, true);
    }

private:
    // Handles one node, then its children. alpha and blocks are copies, so the groups found on
    // this node affect it and its descendants but nothing beside it.
    void Visit(Node* n, const Affine& parentWorld, const CanvasContext& parentCanvas, float alpha, bool blocks) {
        if (!n->activeSelf()) return;
        // Numbered before the children, so a parent sorts ahead of its descendants when the rest
        // of the key is equal. Inactive nodes take no number.
        const std::uint32_t index = counter_++;
        Canvas* canvas = nullptr;
        SpriteRenderer* sprite = nullptr;
        SpriteBatch* batch = nullptr;
        Graphic* graphic = nullptr;
        RectTransform* rect = nullptr;
        // A scene may hold thousands of nodes whose components mostly play no part
        // in drawing: each component's part is looked up by its type, not cast for.
        for (auto& up : n->components()) {
            Component* c = up.get();
            switch (PartOf(*c)) {
                case Part::Sprite:
                    // The first component of each drawable kind counts and later ones are ignored.
                    // Without a wish for sprites the pointer stays null and nothing is reported
                    // below.
                    if (sprites_ && !sprite) sprite = static_cast<SpriteRenderer*>(c);
                    break;
                case Part::Batch:
                    if (sprites_ && !batch) batch = static_cast<SpriteBatch*>(c);
                    break;
                case Part::Graphic:
                    if (!graphic) graphic = static_cast<Graphic*>(c);
                    break;
                case Part::Rect:
                    if (!rect) rect = static_cast<RectTransform*>(c);
                    break;
                case Part::Canvas:
                    if (!canvas) canvas = static_cast<Canvas*>(c);
                    break;
                case Part::Group:
                    // Unlike the other parts, each enabled group on the node takes effect. Alphas
                    // multiply, so 0.5 inside 0.5 gives 0.25, and once blocks is false nothing
                    // deeper can turn it on again. The loop ends before anything is drawn, so a
                    // group also covers a graphic on its own node.
                    if (auto* cg = static_cast<CanvasGroup*>(c); cg->enabled()) {
                        alpha *= cg->alpha;
                        blocks = blocks && cg->blocksRaycasts;
                    }
                    break;
                case Part::Unknown:
                case Part::None: break;
            }
        }

        CanvasContext ctx = parentCanvas;
        if (canvas) {
            // The return also skips a sprite or batch on the canvas node itself.
            if (!canvas->enabled()) return;  // a disabled canvas hides its subtree
            if (!ctx.inside) {
                // Must come before LocalMatrix() is read, here and for world below, so that both
                // see the node as Align leaves it.
                canvas->Align();
                if (!RootCanvas(*canvas, parentWorld * n->LocalMatrix(), index, ctx)) return;
            } else if (canvas->overrideSorting) {
                ctx.key.order = canvas->sortingOrder;
                ctx.key.group = index;
            }
        }
        const Affine world = parentWorld * n->LocalMatrix();

        if (sprite && sprite->enabled()) v_.OnSprite(*sprite, world, DrawKey{0, sprite->sortingOrder, world.tz, index, 0});
        if (batch && batch->enabled()) v_.OnSpriteBatch(*batch, world, index);
        // A graphic with no canvas above it or on its node is not reported at all.
        if (graphic && ctx.inside && graphic->enabled()) {
            UIGraphicVisit g;
            g.graphic = graphic;
            g.rect = rect;
            g.toScreen = ctx.view * world;
            g.key = ctx.key;
            g.key.item = index + 1;  // never equal to a sprite's 0
            g.groupAlpha = alpha;
            g.blocksRaycasts = blocks;
            v_.OnGraphic(g);
        }
        for (int i = 0; i < n->ChildCount(); ++i) Visit(n->Child(i), world, ctx, alpha, blocks);
    }

    // Where a top-level canvas draws. False when it cannot be seen at all.
    static bool RootCanvas(const Canvas& c, const Affine& world, std::uint32_t index, CanvasContext& ctx) {
        // The canvas's own camera comes first, the main camera is the fallback.
        Camera* cam = c.worldCamera ? c.worldCamera.get() : Camera::main.get();
        ctx.inside = true;
        // Starts out as an overlay: pass 1 with an identity view, so canvas world units are screen
        // pixels. The camera case below overwrites pass, depth and view.
        ctx.key = DrawKey{1, c.sortingOrder, 0, index, 0};
        ctx.view = Affine{};
        if (c.renderMode == Canvas::RenderMode::ScreenSpaceOverlay) return true;
        // With no camera, a ScreenSpaceCamera canvas keeps the overlay settings, while a canvas in
        // the remaining mode is given up together with its subtree.
        if (!cam) return c.renderMode == Canvas::RenderMode::ScreenSpaceCamera;  // drawn as an overlay
        ctx.key.pass = 0;
        // The graphics of a canvas share the canvas's depth, so their own z does not reorder them.
        ctx.key.depth = world.tz;
        ctx.view = cam->WorldToScreen();
        return true;
    }

    SceneVisitor& v_;
    bool sprites_;
    // Never reset between scenes, which keeps the indices used in draw keys distinct across both.
    std::uint32_t counter_ = 0;
};

}  // namespace

void UIGraphicVisit::LocalRect(float& x, float& y, float& w, float& h) const {
    if (rect) return rect->LocalRect(x, y, w, h);
    w = h = 100;
    x = y = -50;
}

void VisitScenes(SceneVisitor& v) {
    // One walker serves both scenes, so persistent nodes number on from the active scene's. With
    // pass, order and depth equal, persistent content is therefore drawn later, on top.
    Walker w(v);
    w.Scene(SceneManager::GetActiveScene());
    w.Scene(SceneManager::PersistentScene());
}

// ---------------------------------------------------------------- geometry

namespace {

// A sprite's part of its texture as fractions; v grows downwards.
struct UVRect {
    // The defaults cover the whole texture.
    float u0 = 0, u1 = 1, vTop = 0, vBottom = 1;
};

// Pixels to fractions: x 64 and w 32 in a texture 256 wide give u from 0.25 to 0.375. A missing or
// empty texture yields the full range instead of a division by zero.
UVRect SpriteUV(const Sprite& s) {
    const Texture* t = s.texture.get();
    if (!t || t->width <= 0 || t->height <= 0) return {};
    float tw = static_cast<float>(t->width), th = static_cast<float>(t->height);
    return {s.x / tw, (s.x + s.w) / tw, s.y / th, (s.y + s.h) / th};
}

// Two opposite corners in a node's local space. With y up, x0 and y0 are the lower left.
struct LocalRect {
    float x0, y0, x1, y1;
};

}  // namespace

class RenderListBuilder final : public SceneVisitor {
public:
    explicit RenderListBuilder(RenderList& list) : list_(list) {}

    // The camera is settled first, because VisitScenes asks WantsSprites() before it walks. The
    // final sort moves only the items; each keeps pointing at its own index range or text slot, so
    // the buffers stay as they are.
    void Build() {
        list_.Clear();
        Camera* cam = Camera::main.get();
        // Without a usable camera the world sprites are left out, but the UI is still built.
        hasCamera_ = cam && cam->node();
        if (hasCamera_) mainView_ = cam->WorldToScreen();
        VisitScenes(*this);
        // Keys are unique per item, so an unstable sort is deterministic.
        std::sort(list_.items_.begin(), list_.items_.end(), [](const RenderItem& a, const RenderItem& b) { return a.key < b.key; });
    }

    bool WantsSprites() const override { return hasCamera_; }

    void OnSprite(SpriteRenderer& sr, const Affine& world, const DrawKey& key) override {
        EmitSprite(sr.node(), sr.sprite.get(), sr.color, sr.size, sr.flipX, sr.flipY, world, key);
    }

    // Each item as a child node with a sprite of its own would draw; the items
    // follow the node's own sprite in tree order.
    void OnSpriteBatch(SpriteBatch& b, const Affine& world, std::uint32_t group) override {
        std::uint32_t k = 0;
        for (const SpriteBatch::Item& it : b.items) {
            // Counted before the visibility test, so hiding an item does not change the keys of
            // the others. The first item gets 1, which puts it after the node's own sprite at 0
            // when order and depth are equal.
            ++k;
            if (!it.visible) continue;
            // Each item's z enters its own depth, so items of one batch can sort before or behind
            // other sprites separately.
            const Affine w = world * Affine::TRS(it.position, it.angle, {it.scale.x, it.scale.y, 1});
            EmitSprite(b.node(), it.sprite.get(), it.color, it.size, false, false, w, DrawKey{0, it.sortingOrder, w.tz, group, k});
        }
    }

    void OnGraphic(const UIGraphicVisit& v) override {
        Color color = v.graphic->color;
        color.a *= v.groupAlpha;
        // Tested after the group alpha is applied, so a group faded to zero costs no vertices. A
        // graphic that is neither an Image nor a Text draws nothing.
        if (color.a <= 0) return;
        float x, y, w, h;
        v.LocalRect(x, y, w, h);
        LocalRect r{x, y, x + w, y + h};
        if (auto* img = dynamic_cast<Image*>(v.graphic))
            EmitImage(*img, v, r, color);
        else if (auto* txt = dynamic_cast<Text*>(v.graphic))
            EmitText(*txt, v, r, color);
    }

private:
    // Shared by single sprites and batch items; the corners end up in screen pixels through the
    // main camera.
    void EmitSprite(const Node* node, const Sprite* s, Color color, Vec2 drawSize, bool flipX, bool flipY, const Affine& world,
                    const DrawKey& key) {
        if (!s || s->w <= 0 || s->h <= 0 || color.a <= 0) return;
        Affine m = mainView_ * world;
        if (flipX || flipY) {
            // Multiplied on the right, so the flip acts in the sprite's own space, before the
            // node's rotation and scale.
            Affine flip;
            flip.a = flipX ? -1.f : 1.f;
            flip.d = flipY ? -1.f : 1.f;
            m = m * flip;  // mirrors about the pivot
        }
        const float ppu = s->pixelsPerUnit > 0 ? s->pixelsPerUnit : 100.f;
        // Both sides of the size must be positive to count; otherwise the sprite's natural size is
        // used and its borders are not sliced.
        const bool sized = drawSize.x > 0 && drawSize.y > 0;
        const Vec2 size = sized ? drawSize : s->WorldSize();
        // Places the pivot on the local origin. Size 2 by 1 with pivot (0.5, 0) gives x from -1 to
        // 1 and y from 0 to 1.
        LocalRect r{-s->pivot.x * size.x, -s->pivot.y * size.y, 0, 0};
        r.x1 = r.x0 + size.x;
        r.y1 = r.y0 + size.y;
        Begin(node, s->texture.get(), key);
        // Borders are given in pixels, so they are divided by pixels per unit here: 16 pixels at
        // 100 per unit become 0.16 world units.
        if (sized && HasBorder(*s))
            Sliced(m, r, *s, 1.f / ppu, color);
        else
            Quad(m, r, SpriteUV(*s), color);
        End();
    }

    static bool HasBorder(const Sprite& s) { return s.border[0] > 0 || s.border[1] > 0 || s.border[2] > 0 || s.border[3] > 0; }

    // An image without a sprite becomes an untextured shape in its colour.
    void EmitImage(const Image& img, const UIGraphicVisit& v, LocalRect r, Color color) {
        const Sprite* s = img.sprite.get();
        const Texture* tex = s ? s->texture.get() : nullptr;
        const UVRect uv = s ? SpriteUV(*s) : UVRect{};
        const bool sliced = img.type == Image::Type::Sliced && s && HasBorder(*s);
        // A sliced image keeps the full rect, since its stretching middle absorbs any aspect.
        if (img.preserveAspect && !sliced && s && s->w > 0 && s->h > 0) r = FitAspect(r, s->w / s->h, v.pivot());
        Begin(v.graphic->node(), tex, v.key);
        if (sliced) {
            // In the UI one border pixel is one unit of the rect, hence the factor 1.
            Sliced(v.toScreen, r, *s, 1.f, color);
        } else if (img.type == Image::Type::Filled) {
            const float amount = Clamp01(img.fillAmount);
            // At zero nothing is emitted, and End() then drops the empty item.
            if (amount > 0) {
                if (img.fillMethod == Image::FillMethod::Radial360)
                    Radial(v.toScreen, r, uv, amount, img.fillOrigin, img.fillClockwise, color);
                else
                    Trimmed(v.toScreen, r, uv, amount, img.fillMethod == Image::FillMethod::Vertical, img.fillOrigin == 1, color);
            }
        } else {
            Quad(v.toScreen, r, uv, color);
        }
        End();
    }

    // Writes a text slot and an item directly, without Begin() and End(), so captions are not
    // tested against the screen bounds.
    void EmitText(const Text& txt, const UIGraphicVisit& v, LocalRect r, Color color) {
        if (txt.text.empty() || txt.fontSize <= 0) return;
        const std::uint32_t slot = static_cast<std::uint32_t>(list_.textCount_);
        // Grows only when the slots from earlier frames are used up. The reference taken next
        // stays valid because nothing else is added to texts_ in this call.
        if (list_.textCount_ == list_.texts_.size()) list_.texts_.emplace_back();
        RenderText& t = list_.texts_[list_.textCount_++];
        t.text.assign(txt.text);
        t.font.assign(txt.font);
        t.fontSize = txt.fontSize;
        t.alignment = txt.alignment;
        t.color = color;
        t.size = {r.x1 - r.x0, r.y1 - r.y0};
        // Moves the origin to the rect's lower left corner: with a rect from -50 to 50, text
        // position (0, 0) lands on (-50, -50) in node space.
        Affine toRect;
        toRect.tx = r.x0;
        toRect.ty = r.y0;
        t.toScreen = v.toScreen * toRect;
        t.outline = txt.outline && txt.outlineWidth > 0;
        t.outlineColor = txt.outlineColor;
        // color.a already holds the group alpha, so the outline fades together with the face.
        t.outlineColor.a *= color.a;
        t.outlineWidth = txt.outlineWidth;
        t.gradient = txt.gradient;
        t.gradientTop = txt.gradientTop * color;
        t.gradientBottom = txt.gradientBottom * color;
        t.characterSpacing = txt.characterSpacing;
        t.fitToContent = txt.fitToContent;
        // The slot may still hold a previous caption's values, so the fields special to RichText
        // are written for plain text as well. Any field added to RenderText must be set here too.
        const auto* rich = dynamic_cast<const RichText*>(&txt);
        t.faceDilate = rich ? rich->faceDilate : 0;
        t.outlineSoftness = rich ? rich->outlineSoftness : 0;
        t.faceGloss = rich && rich->face == RichText::Face::Gloss;
        RenderItem item;
        item.kind = RenderItem::Kind::Text;
        item.text = slot;
        item.node = txt.node();
        item.key = v.key;
        list_.items_.push_back(item);
    }

    // Shrinks the rect to the sprite's aspect, keeping the pivot's place.
    static LocalRect FitAspect(LocalRect r, float spriteAspect, Vec2 pivot) {
        float w = r.x1 - r.x0, h = r.y1 - r.y0;
        // Also keeps the divisions below away from zero.
        if (w <= 0 || h <= 0) return r;
        // A 200 by 100 rect with a square sprite and pivot 0.5 narrows to 100: x0 moves in by 50
        // and x1 follows 100 further on.
        if (w / h > spriteAspect) {
            float nw = h * spriteAspect;
            r.x0 += (w - nw) * pivot.x;
            r.x1 = r.x0 + nw;
        } else {
            float nh = w / spriteAspect;
            r.y0 += (h - nh) * pivot.y;
            r.y1 = r.y0 + nh;
        }
        return r;
    }

    // A horizontal or vertical fill: the kept part of the rect and of the sprite.
    void Trimmed(const Affine& m, LocalRect r, const UVRect uv, float amount, bool vertical, bool fromFar, Color c) {
        // Rect and texture range are cut by the same fraction, so the picture is cropped and not
        // squeezed. A quarter kept from the far side of a 100 wide rect is its last 25 units with
        // the last quarter of u.
        UVRect outUV = uv;
        if (!vertical) {
            float cut = (r.x1 - r.x0) * amount, ucut = (uv.u1 - uv.u0) * amount;
            if (fromFar) {
                r.x0 = r.x1 - cut;
                outUV.u0 = uv.u1 - ucut;
            } else {
                r.x1 = r.x0 + cut;
                outUV.u1 = uv.u0 + ucut;
            }
        } else {
            float cut = (r.y1 - r.y0) * amount, vcut = (uv.vBottom - uv.vTop) * amount;
            if (fromFar) {  // from the top
                r.y0 = r.y1 - cut;
                // y grows upwards and v downwards, so keeping the top of the rect means keeping
                // the range that starts at vTop.
                outUV.vBottom = uv.vTop + vcut;
            } else {
                r.y1 = r.y0 + cut;
                outUV.vTop = uv.vBottom - vcut;
            }
        }
        Quad(m, r, outUV, c);
    }

    // --- primitive output

    void Begin(const Node* node, const Texture* tex, const DrawKey& key) {
        cur_ = RenderItem{};
        cur_.texture = tex;
        cur_.node = node;
        cur_.key = key;
        cur_.firstIndex = static_cast<std::uint32_t>(list_.indices_.size());
        firstVertex_ = list_.vertices_.size();
    }

    // Keeps the item unless it drew nothing or lies wholly off screen.
    void End() {
        auto& vs = list_.vertices_;
        cur_.indexCount = static_cast<std::uint32_t>(list_.indices_.size()) - cur_.firstIndex;
        bool visible = cur_.indexCount > 0;
        if (visible) {
            // The box around the corners is compared with the screen, edges included. A rotated
            // shape may pass although it just misses the screen, but one that shows is not
            // dropped.
            float minX = vs[firstVertex_].pos.x, maxX = minX, minY = vs[firstVertex_].pos.y, maxY = minY;
            for (std::size_t i = firstVertex_ + 1; i < vs.size(); ++i) {
                minX = std::min(minX, vs[i].pos.x);
                maxX = std::max(maxX, vs[i].pos.x);
                minY = std::min(minY, vs[i].pos.y);
                maxY = std::max(maxY, vs[i].pos.y);
            }
            visible = maxX >= 0 && maxY >= 0 && minX <= static_cast<float>(Screen::width) && minY <= static_cast<float>(Screen::height);
        }
        if (!visible) {
            // The item's output is the tail of both buffers, so cutting back to the marks removes
            // it and leaves the indices of earlier items valid.
            vs.resize(firstVertex_);
            list_.indices_.resize(cur_.firstIndex);
            return;
        }
        list_.items_.push_back(cur_);
    }

    // Applies the matrix right away and returns the position in the whole list, not within the
    // item.
    std::int32_t Vertex(const Affine& m, float x, float y, float u, float v, Color c) {
        list_.vertices_.push_back({{m.a * x + m.c * y + m.tx, m.b * x + m.d * y + m.ty}, {u, v}, c});
        return static_cast<std::int32_t>(list_.vertices_.size() - 1);
    }

    void Triangle(std::int32_t a, std::int32_t b, std::int32_t c) {
        list_.indices_.push_back(a);
        list_.indices_.push_back(b);
        list_.indices_.push_back(c);
    }

    // Two triangles sharing the diagonal from lower left to upper right. The lower edge takes
    // vBottom because v counts from the top.
    void Quad(const Affine& m, LocalRect r, UVRect uv, Color c) {
        std::int32_t bl = Vertex(m, r.x0, r.y0, uv.u0, uv.vBottom, c);
        std::int32_t br = Vertex(m, r.x1, r.y0, uv.u1, uv.vBottom, c);
        std::int32_t tr = Vertex(m, r.x1, r.y1, uv.u1, uv.vTop, c);
        std::int32_t tl = Vertex(m, r.x0, r.y1, uv.u0, uv.vTop, c);
        Triangle(bl, br, tr);
        Triangle(bl, tr, tl);
    }

    // Nine-slice: corners keep their size, edges stretch one way, the centre both.
    // Borders scale down together when the rect is smaller than they are.
    void Sliced(const Affine& m, LocalRect r, const Sprite& s, float unitsPerPixel, Color c) {
        const UVRect uv = SpriteUV(s);
        const Texture* t = s.texture.get();
        // Without a texture size the sprite's own size is the divisor, matching the full range
        // SpriteUV returns in that case.
        const float tw = t && t->width > 0 ? static_cast<float>(t->width) : s.w;
        const float th = t && t->height > 0 ? static_cast<float>(t->height) : s.h;
        float l = s.border[0] * unitsPerPixel, b = s.border[1] * unitsPerPixel;
        float rr = s.border[2] * unitsPerPixel, tp = s.border[3] * unitsPerPixel;
        const float w = r.x1 - r.x0, h = r.y1 - r.y0;
        // Borders of 20 and 40 in a width of 30 are halved to 10 and 20, so they just meet and the
        // middle column vanishes. The second test prevents a division by zero when the rect's
        // width is negative.
        if (l + rr > w && l + rr > 0) {
            float k = w / (l + rr);
            l *= k;
            rr *= k;
        }
        if (b + tp > h && b + tp > 0) {
            float k = h / (b + tp);
            b *= k;
            tp *= k;
        }
        const float xs[4] = {r.x0, r.x0 + l, r.x1 - rr, r.x1};
        const float ys[4] = {r.y0, r.y0 + b, r.y1 - tp, r.y1};
        // Uses the unscaled borders, so when the borders shrink on screen the whole corner picture
        // shrinks with them instead of being cropped.
        const float us[4] = {uv.u0, uv.u0 + s.border[0] / tw, uv.u1 - s.border[2] / tw, uv.u1};
        const float vs[4] = {uv.vBottom, uv.vBottom - s.border[1] / th, uv.vTop + s.border[3] / th, uv.vTop};
        // The 16 corner points are shared by the up to nine cells.
        std::int32_t grid[4][4];
        for (int j = 0; j < 4; ++j)
            for (int i = 0; i < 4; ++i) grid[j][i] = Vertex(m, xs[i], ys[j], us[i], vs[j], c);
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i) {
                if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;  // a border of zero width
                Triangle(grid[j][i], grid[j][i + 1], grid[j + 1][i + 1]);
                Triangle(grid[j][i], grid[j + 1][i + 1], grid[j + 1][i]);
            }
    }

    // A clock-hand fill: a fan from the centre to points on the rect's edge.
    // Angles are taken in the unit square so 45 degrees meets a corner.
    void Radial(const Affine& m, LocalRect r, UVRect uv, float amount, int origin, bool clockwise, Color c) {
        static constexpr float kOriginDeg[4] = {-90, 0, 90, 180};  // bottom, right, top, left
        // The mask keeps the index within the table for any value: 5 is taken as 1, the right
        // side.
        const float start = kOriginDeg[origin & 3];
        // With y up, angles grow counterclockwise, so a clockwise hand subtracts.
        const float dir = clockwise ? -1.f : 1.f;
        const float sweep = amount * 360.f;
        const float cx = (r.x0 + r.x1) * 0.5f, cy = (r.y0 + r.y1) * 0.5f, hw = (r.x1 - r.x0) * 0.5f, hh = (r.y1 - r.y0) * 0.5f;
        const float um = (uv.u0 + uv.u1) * 0.5f, vm = (uv.vTop + uv.vBottom) * 0.5f;
        const float hu = (uv.u1 - uv.u0) * 0.5f, hv = (uv.vBottom - uv.vTop) * 0.5f;
        auto edge = [&](float offsetDeg) {
            float a = (start + dir * offsetDeg) * kDeg2Rad;
            float x = std::cos(a), y = std::sin(a);
            // Dividing by the larger coordinate pushes the point out to the square's edge: 30
            // degrees, (0.866, 0.5), becomes (1, 0.577). The divisor is at least about 0.707, so
            // it cannot be zero.
            float k = std::max(std::fabs(x), std::fabs(y));
            x /= k;
            y /= k;
            return Vertex(m, cx + x * hw, cy + y * hh, um + x * hu, vm - y * hv, c);
        };
        const std::int32_t centre = Vertex(m, cx, cy, um, vm, c);
        std::int32_t prev = edge(0);
        // Corners sit 45 degrees either side of an axis-aligned origin.
        for (float corner = 45; corner < sweep; corner += 90) {
            std::int32_t next = edge(corner);
            Triangle(centre, prev, next);
            prev = next;
        }
        Triangle(centre, prev, edge(sweep));
    }

    RenderList& list_;
    bool hasCamera_ = false;
    // Set only when hasCamera_ is true, and read only for sprites, which are not reported
    // otherwise.
    Affine mainView_;
    // The item being filled between Begin() and End().
    RenderItem cur_;
    std::size_t firstVertex_ = 0;
};

void BuildRenderList(RenderList& out) { RenderListBuilder(out).Build(); }

}  // namespace eng
