#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Component.h"
#include "Math.h"

namespace eng {

// Logical screen in pixels (portrait 720 x 1280); origin bottom left, as touch positions are.
struct Screen {
    static inline int width = 720;
    static inline int height = 1280;
};

// RGBA8 pixels (straight alpha, row 0 at the top) made by our own art code.
struct Texture {
    int width = 0;
    int height = 0;
    // 0xAABBGGRR, i.e. bytes R, G, B, A in memory. With a source, the pixels are read
    // only when needed: what reads them calls Load() first, and a backend that made its
    // own copy calls Release(), so a picture that is never drawn is never read and a
    // drawn one is held once.
    mutable std::vector<std::uint32_t> pixels;
    std::function<void(std::vector<std::uint32_t>&)> source;
    void Load() const {
        if (pixels.empty() && source) source(pixels);
    }
    void Release() const {
        if (source) std::vector<std::uint32_t>().swap(pixels);
    }
    std::uint64_t id = NextId();
    std::uint32_t version = 0;  // bump after changing pixels so backends re-upload
    static std::uint64_t NextId() {
        static std::uint64_t n = 0;
        return ++n;
    }
};

struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    float x = 0, y = 0, w = 0, h = 0;  // pixel rect inside the texture (y from the top)
    Vec2 pivot{0.5f, 0.5f};            // fraction of the rect, from the bottom left
    float pixelsPerUnit = 100;
    float border[4] = {0, 0, 0, 0};  // 9-slice insets in pixels: left, bottom, right, top
    Vec2 WorldSize() const { return {w / pixelsPerUnit, h / pixelsPerUnit}; }
};
using SpritePtr = std::shared_ptr<Sprite>;

// A sprite drawn in world space through the main camera.
class SpriteRenderer : public Component {
public:
    SpritePtr sprite;
    Color color = Color::White();
    int sortingOrder = 0;
    bool flipX = false, flipY = false;
    // When non-zero, the sprite is drawn at this size in world units (sliced when it has a border).
    Vec2 size{0, 0};
};

// Many sprites drawn for one node, each placed in the node's space: for effects
// whose hundreds of short-lived pieces would cost a node each.
class SpriteBatch : public Component {
public:
    struct Item {
        SpritePtr sprite;
        Color color = Color::White();
        int sortingOrder = 0;
        Vec3 position{0, 0, 0};  // in the node's space; z adds to the node's depth
        float angle = 0;         // degrees
        Vec2 scale{1, 1};
        Vec2 size{0, 0};  // as SpriteRenderer::size
        bool visible = true;
    };
    // Drawn in this order where their sorting orders and depths tie.
    std::vector<Item> items;
};

class Camera : public Component {
public:
    float orthographicSize = 6.4f;  // half the view height in world units
    Color backgroundColor = Color::RGB8(20, 24, 40);
    // The camera that draws world sprites and converts touches; set by Awake of the first camera.
    static inline Ref<Camera> main;

    void Awake() override {
        if (!main) main = Ref<Camera>(this);
    }
    float aspect() const { return static_cast<float>(Screen::width) / Screen::height; }
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    // World to screen pixels as an affine map (used by the renderer).
    Affine WorldToScreen() const;
};

}  // namespace eng
