#pragma once
#include <functional>
#include <string>

#include "Render.h"

namespace eng {

// Canvas units are logical screen pixels. An overlay canvas maps its local
// (0, 0) to the screen centre, so a UI node's world position is its screen
// position in pixels. A camera canvas follows its camera and draws in world
// space with the sprites, at 1 canvas unit = 1 screen pixel.
class Canvas : public Component {
public:
    enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    // Inside another canvas: draw (and take the pointer) at this canvas's own
    // sortingOrder rather than its parent's; placement still follows the parent.
    bool overrideSorting = false;
    Ref<Camera> worldCamera;
    float planeDistance = 10;
    // Places the canvas node for its render mode; the renderer and the UI raycast call it.
    void Align();
    void Awake() override { Align(); }
    void LateUpdate() override { Align(); }
};

// The size and pivot of a UI node, in canvas units around its local position.
class RectTransform : public Component {
public:
    Vec2 sizeDelta{100, 100};
    Vec2 pivot{0.5f, 0.5f};
    // Local rect: x, y of the bottom-left corner, then width and height.
    void LocalRect(float& x, float& y, float& w, float& h) const {
        w = sizeDelta.x;
        h = sizeDelta.y;
        x = -pivot.x * w;
        y = -pivot.y * h;
    }
};

class Graphic : public Component {
public:
    Color color = Color::White();
    bool raycastTarget = true;
};

class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    SpritePtr sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;  // horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top; radial: 0 bottom, 1 right, 2 top, 3 left
    bool fillClockwise = true;
    float fillAmount = 1;
    bool preserveAspect = false;
    // Sizes the node's RectTransform to the sprite's pixel size.
    void SetNativeSize();
};

class Text : public Graphic {
public:
    enum class Align { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
    std::string text;
    std::string font = "DejaVuSans-Bold";
    int fontSize = 36;
    Align alignment = Align::MiddleCenter;
    // Styled captions: an outline and a vertical two-colour gradient.
    bool outline = false;
    Color outlineColor = Color::RGB8(0, 0, 0, 200);
    float outlineWidth = 2;
    bool gradient = false;
    Color gradientTop = Color::White();
    Color gradientBottom = Color::White();
    // Extra space between characters, in hundredths of the font size.
    float characterSpacing = 0;
    // The caption takes the size of its text: no wrapping at the rect's width.
    bool fitToContent = false;
    Text() { raycastTarget = false; }
};

// A caption drawn with a font material: the face can be thickened and the
// outline's edge softened.
class RichText : public Text {
public:
    enum class Face { Plain, Gloss };  // Gloss: a sheen over the upper half of the strokes
    Face face = Face::Plain;
    float faceDilate = 0;       // -1 .. 1: thinner or thicker strokes
    float outlineSoftness = 0;  // 0 .. 1: how far the outline's edge fades out
};

// Group alpha and input blocking for a subtree.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

// A pressable UI control. The event system routes the primary pointer to the
// topmost raycast target under it and then to the nearest Button above it.
class Button : public Component {
public:
    bool interactable = true;
    std::function<void()> onClick;
    std::function<void()> onPointerDown;
    std::function<void()> onPointerUp;
    std::function<void()> onPointerExit;
};

}  // namespace eng
