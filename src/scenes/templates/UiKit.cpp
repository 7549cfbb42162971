/*
 * Holds the building blocks from which the templates assemble their screens: boxes, pictures,
 * texts, buttons, blockers and panel roots. Nearly all of them start from Box, which makes a named
 * node with a rectangle, and then add a graphic or a button to it. Callers adjust the result
 * through the returned pointer or by finding children by name, so names such as "Label", "Title"
 * and "Mask" are part of the contract. The root helpers first check whether the parent already
 * lies under a canvas and bring in one only if it does not. Screen-sized nodes take their size
 * once, when they are built.
 */
#include "scenes/templates/UiKit.h"

#include <cctype>

#include "app/UI.h"
#include "data/ContentError.h"
#include "data/DataManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Render.h"
#include "engine/Resources.h"

namespace uikit {

using eng::Node;

Node* Box(const std::string& name, Node* parent, eng::Vec2 at, eng::Vec2 size) {
    Node* n = Node::Create(name, parent);
    n->SetLocalPosition({at.x, at.y, 0});
    n->AddComponent<eng::RectTransform>()->sizeDelta = size;
    return n;
}

// Raycasts are off by default so that decoration does not swallow touches. Buttons and blockers
// switch them on through the returned image.
eng::Image* Picture(Node* n, const std::string& sprite, eng::Image::Type type) {
    auto* img = n->AddComponent<eng::Image>();
    img->sprite = eng::Resources::LoadSprite(sprite);
    img->type = type;
    img->raycastTarget = false;
    return img;
}

eng::Text* Label(Node* n, int size, const std::string& text, eng::Color colour) {
    auto* t = n->AddComponent<eng::Text>();
    t->fontSize = size;
    t->text = text;
    t->color = colour;
    t->outline = true;
    return t;
}

namespace {

void TitleLook(eng::Text& t) {
    t.outline = true;
    t.gradient = true;
    t.gradientTop = kCream;
    t.gradientBottom = kGold;
    t.outlineColor = kBrown;
    t.outlineWidth = 4;
}

// Has to run after Label, whose outline it switches off again.
void PanelLook(eng::Text& t) {
    t.color = kBrown;
    t.outline = false;
}

}  // namespace

eng::Text* Title(Node* n, int size, const std::string& text) {
    eng::Text* t = Label(n, size, text);
    TitleLook(*t);
    return t;
}

eng::Text* PanelText(Node* n, int size, const std::string& text) {
    eng::Text* t = Label(n, size, text);
    PanelLook(*t);
    return t;
}

// Does not go through Label, so the caller has to set the text itself.
eng::RichText* StyledCaption(Node* n, int size, bool title) {
    auto* t = n->AddComponent<eng::RichText>();
    t->fontSize = size;
    title ? TitleLook(*t) : PanelLook(*t);
    return t;
}

// Splits UTF-8 text by the lead byte: below 0x80 is one byte, then two, three or four. A lead of
// 0xE4, for instance, takes three bytes. At least one byte is consumed each time, so the loop ends
// on malformed text too, and substr shortens a sequence cut off at the end.
std::vector<std::string> Characters(const std::string& s) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < s.size();) {
        const auto lead = static_cast<unsigned char>(s[i]);
        const std::size_t n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

// An estimated width as a fraction of the font size, not taken from the font. The test is on byte
// length, so an accented Latin letter counts as wide too.
float Advance(const std::string& c) {
    if (c.size() > 1) return 1.0f;  // a wide (CJK) character
    switch (c[0]) {
        case ' ': return 0.35f;
        case 'i': case 'l': case 'j': case '!': case '.': case ',': case '\'': return 0.36f;
        case 'f': case 't': case 'r': case 'I': return 0.5f;
        case 'm': case 'w': case 'M': case 'W': return 1.0f;
        default: return std::isupper(static_cast<unsigned char>(c[0])) ? 0.76f : 0.68f;
    }
}

// "Will" at size 40 gives (1 + 0.36 + 0.36 + 0.36) * 40 = 83.2. A line break is not treated
// specially; it adds 0.68 like a small letter.
float CaptionWidth(const std::string& text, float size) {
    float width = 0;
    for (const std::string& c : Characters(text)) width += Advance(c) * size;
    return width;
}

Node* TextButton(const std::string& name, Node* parent, eng::Vec2 at, eng::Vec2 size, const std::string& face,
                 const std::string& caption, int fontSize) {
    Node* b = Box(name, parent, at, size);
    Picture(b, face, eng::Image::Type::Sliced)->raycastTarget = true;
    b->AddComponent<eng::Button>();
    // PriceButton and VideoButton look this child up as "Label". It sits 4 units above the centre
    // of the face.
    Label(Box("Label", b, {0, 4}, {size.x - 20, size.y - 16}), fontSize, caption);
    return b;
}

Node* VideoButton(const std::string& name, Node* parent, eng::Vec2 at, eng::Vec2 size, int fontSize, float iconSide) {
    Node* b = TextButton(name, parent, at, size, "Art/ui/button_purple", "", fontSize);
    // Setting the position replaces TextButton's, so the 4 units of lift have to be repeated here.
    b->Find("Label")->SetLocalPosition({30, 4, 0});
    Picture(Box("Icon", b, {-size.x / 2 + 50, 2}, {iconSide, iconSide}), "Art/ads/video_icon");
    return b;
}

eng::Image* Shade(Node* n) {
    auto* img = n->AddComponent<eng::Image>();
    img->color = eng::Color(0, 0, 0, 0.6f);
    // Only dims; Blocker turns raycasts on where touches must be stopped.
    img->raycastTarget = false;
    return img;
}

Node* Blocker(const std::string& name, Node* parent, const std::string& sprite) {
    Node* n = Box(name, parent, {0, 0}, {static_cast<float>(eng::Screen::width), static_cast<float>(eng::Screen::height)});
    Picture(n, sprite)->raycastTarget = true;
    return n;
}

Node* Blocker(const std::string& name, Node* parent) {
    Node* n = Box(name, parent, {0, 0}, {static_cast<float>(eng::Screen::width), static_cast<float>(eng::Screen::height)});
    Shade(n)->raycastTarget = true;
    return n;
}

// The node itself counts as well as its ancestors. A null node gives false, so a root built
// without a parent gets a canvas.
bool UnderCanvas(const Node* n) {
    for (; n; n = n->parent())
        if (n->GetComponent<eng::Canvas>()) return true;
    return false;
}

Node* ScreenRoot(const std::string& name, Node* parent, int sortingOrder) {
    Node* root = Box(name, parent, {0, 0}, {static_cast<float>(eng::Screen::width), static_cast<float>(eng::Screen::height)});
    if (!UnderCanvas(parent)) root->AddComponent<eng::Canvas>()->sortingOrder = sortingOrder;
    return root;
}

// Hands the panel back through the reference for the caller to fill. The mask starts hidden, so
// the caller must activate it to block what lies behind.
Node* WindowRoot(const std::string& name, Node* parent, int sortingOrder, eng::Vec2 panelSize, Node*& panel) {
    Node* root = ScreenRoot(name, parent, sortingOrder);
    Blocker("mask", root)->SetActive(false);
    panel = Box("Panel", root, {0, 0}, panelSize);
    Picture(panel, "Art/ui/panel", eng::Image::Type::Sliced)->raycastTarget = true;
    Picture(Box("Ribbon", panel, {0, panelSize.y / 2 - 20}, {panelSize.x - 40, 130}), "Art/ui/ribbon", eng::Image::Type::Sliced);
    return root;
}

// Where ScreenRoot would put a canvas on the root itself, this moves the root under the shared
// "Canvas" and shows its mask. A canvas found by that name must therefore have a "Mask" child.
Node* PanelRoot(const std::string& name, Node* parent, int sortingOrder) {
    if (!UnderCanvas(parent)) {
        parent = PanelCanvas(sortingOrder);
        parent->Find("Mask")->SetActive(true);
    }
    return Box(name, parent, {0, 0}, {static_cast<float>(eng::Screen::width), static_cast<float>(eng::Screen::height)});
}

Node* CloseCorner(Node* panel, eng::Vec2 at, const std::string& name) {
    Node* close = Box(name, panel, at, {80, 80});
    Picture(close, "Art/ui/round_red")->raycastTarget = true;
    close->AddComponent<eng::Button>();
    Picture(Box("Icon", close, {0, 0}, {46, 46}), "Art/ui/icon_close");
    return close;
}

float NotchDepth() {
    // As deep as the board steps down on such a screen (0.65 units at 100 canvas units each).
    constexpr float kNotchDepth = 65;
    return DataManager::Instance().bLiuhai ? kNotchDepth : 0;
}

// Shifts the positions in place, so a second call on the same root would move everything down
// again. Call it once, after the children have been added.
void ClearOfNotch(Node* root, float bandFrom, Node* bar) {
    const float depth = NotchDepth();
    if (depth <= 0 || !root) return;
    for (int i = 0; i < root->ChildCount(); ++i) {
        Node* n = root->Child(i);
        // Children below the band stay put. With bandFrom 400 and a depth of 65, a child at 500
        // moves to 435 and one at 300 stays.
        if (n == bar || n->localPosition().y < bandFrom) continue;
        const eng::Vec3 p = n->localPosition();
        n->SetLocalPosition({p.x, p.y - depth, p.z});
    }
    if (!bar) return;
    // The bar keeps its top at the screen's edge and grows down past the notch.
    const eng::Vec3 p = bar->localPosition();
    // Half the depth down and the full depth taller keeps the top edge: a bar 100 high at 590 has
    // its top at 640, and at 557.5 with height 165 it still does. This counts on a centred pivot.
    bar->SetLocalPosition({p.x, p.y - depth / 2, p.z});
    if (auto* rt = bar->GetComponent<eng::RectTransform>()) rt->sizeDelta.y += depth;
}

// Reuses an existing "Canvas" as it is, so sortingOrder matters only to the call that creates it.
Node* PanelCanvas(int sortingOrder) {
    if (Node* canvas = Node::FindGlobal("Canvas")) return canvas;
    Node* canvas = Node::Create("Canvas");
    canvas->AddComponent<eng::Canvas>()->sortingOrder = sortingOrder;
    Blocker("Mask", canvas)->SetActive(false);
    return canvas;
}


// The frame the store panels share. Positions count from its centre: with a size of 600 by 660 the
// title lies at y 308 and the close button at (262, 292). The close button gets no action here;
// the panel's code has to supply it.
eng::Node* Backing(eng::Node* root, eng::Vec2 size) {
    eng::Node* bg = Box("bg", root, {0, 20}, size);
    Picture(bg, "Art/ui/panel", eng::Image::Type::Sliced)->raycastTarget = true;
    const float top = size.y / 2;
    Picture(Box("Ribbon", bg, {0, top - 30}, {size.x - 40, 130}), "Art/ui/ribbon", eng::Image::Type::Sliced);
    Title(Box("Title", bg, {0, top - 22}, {size.x - 80, 80}), 42);
    eng::Node* close = Box("CloseButton", bg, {size.x / 2 - 38, top - 38}, {80, 80});
    Picture(close, "Art/ui/round_red")->raycastTarget = true;
    close->AddComponent<eng::Button>();
    Picture(Box("Icon", close, {0, 0}, {46, 46}), "Art/ui/icon_close");
    return bg;
}

}  // namespace uikit
