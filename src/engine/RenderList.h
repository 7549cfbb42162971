#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "Math.h"
#include "Render.h"
#include "UIControls.h"

namespace eng {

// Screen pixels, origin bottom left and y up (as Input); uv is a texture
// fraction with v counted from the top row, as Texture rows are.
struct RenderVertex {
    Vec2 pos;
    Vec2 uv;
    Color color;
};

// Draw order: world content, then overlay canvases; inside a pass by sorting
// order, then far before near, then tree order (a canvas's graphics share the
// canvas's place and keep their own tree order inside it).
struct DrawKey {
    int pass = 0;             // 0 world (sprites, camera and world canvases), 1 overlay
    int order = 0;            // sortingOrder of the renderer or of its canvas
    float depth = 0;          // world z; larger is farther and drawn first
    std::uint32_t group = 0;  // tree index of the renderer or of its canvas
    std::uint32_t item = 0;   // tree index of the graphic inside its canvas
    bool operator<(const DrawKey& o) const {
        if (pass != o.pass) return pass < o.pass;
        if (order != o.order) return order < o.order;
        if (depth != o.depth) return depth > o.depth;
        if (group != o.group) return group < o.group;
        return item < o.item;
    }
};

// A caption for the backend to lay out and rasterise inside its rect.
struct RenderText {
    std::string text;
    std::string font;
    int fontSize = 0;
    Text::Align alignment = Text::Align::MiddleCenter;
    Color color;      // tint with group alpha applied
    Vec2 size;        // rect width and height in text units
    Affine toScreen;  // rect space (origin at the rect's bottom left, y up) to screen pixels
    bool outline = false;
    Color outlineColor;  // alpha already multiplied by the tint's
    float outlineWidth = 0;
    bool gradient = false;
    Color gradientTop, gradientBottom;  // already multiplied by the tint
    float characterSpacing = 0;         // hundredths of the font size
    bool fitToContent = false;          // no wrapping at the rect's width
    float faceDilate = 0;
    float outlineSoftness = 0;
    bool faceGloss = false;
};

struct RenderItem {
    enum class Kind { Mesh, Text };
    Kind kind = Kind::Mesh;
    const Texture* texture = nullptr;  // Mesh: null draws plain colour
    std::uint32_t firstIndex = 0;      // Mesh: triangles as index triples into vertices()
    std::uint32_t indexCount = 0;
    std::uint32_t text = 0;  // Text: index for RenderList::text()
    const Node* node = nullptr;
    DrawKey key;
};

// What the screen shows this frame, flattened and in draw order. Rebuilt
// every rendered frame into the same buffers, so a steady scene allocates nothing.
class RenderList {
public:
    void Clear();
    std::span<const RenderVertex> vertices() const { return vertices_; }
    std::span<const std::int32_t> indices() const { return indices_; }
    std::span<const RenderItem> items() const { return items_; }
    const RenderText& text(std::uint32_t i) const { return texts_[i]; }
    std::size_t TextCount() const { return textCount_; }
    // A hash of everything the list draws (textures by identity and version): two
    // lists with the same signature show the same picture, so a backend may keep the last one.
    std::uint64_t Signature() const;

private:
    friend class RenderListBuilder;
    std::vector<RenderVertex> vertices_;
    std::vector<std::int32_t> indices_;
    std::vector<RenderItem> items_;
    std::vector<RenderText> texts_;  // slots past textCount_ keep their string capacity
    std::size_t textCount_ = 0;
};

// Walks the active and the persistent scene (Camera::main for world sprites).
void BuildRenderList(RenderList& out);

// A UI graphic as the scene walk meets it.
struct UIGraphicVisit {
    Graphic* graphic = nullptr;
    const RectTransform* rect = nullptr;  // null: a default-sized rect
    Affine toScreen;                      // the graphic node's local space to screen pixels
    DrawKey key;
    float groupAlpha = 1;       // product of the CanvasGroup alphas above
    bool blocksRaycasts = true;  // no CanvasGroup above turns raycasts off

    // The graphic's rect in its node's space (a RectTransform's defaults without one).
    void LocalRect(float& x, float& y, float& w, float& h) const;
    Vec2 pivot() const { return rect ? rect->pivot : Vec2{0.5f, 0.5f}; }
};

// Tree-order walk of both scenes shared by the renderer and the UI raycast:
// root canvases are aligned when met; inactive nodes, disabled components and
// the subtrees of disabled canvases are skipped.
class SceneVisitor {
public:
    virtual ~SceneVisitor() = default;
    // World sprites (through Camera::main) with the node's world matrix.
    virtual bool WantsSprites() const { return false; }
    virtual void OnSprite(SpriteRenderer&, const Affine& /*world*/, const DrawKey&) {}
    virtual void OnSpriteBatch(SpriteBatch&, const Affine& /*world*/, std::uint32_t /*group*/) {}
    virtual void OnGraphic(const UIGraphicVisit&) {}
};
void VisitScenes(SceneVisitor& v);

}  // namespace eng
