/*
 * Small builders from which the screens are put together. Box makes a node with a place and a
 * size, and the others put a picture, text, button or canvas on such nodes. They return what they
 * made so the caller can go on changing it. A picture lets taps through unless raycastTarget is
 * switched on afterwards, as TextButton and Blocker do.
 */
#include "scenes/UiKit.h"

#include "engine/Engine.h"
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

eng::Text* Title(Node* n, int size, const std::string& text) {
    eng::Text* t = Label(n, size, text);
    t->gradient = true;
    t->gradientTop = kCream;
    t->gradientBottom = kGold;
    t->outlineColor = kBrown;
    t->outlineWidth = 4;
    return t;
}

Node* TextButton(const std::string& name, Node* parent, eng::Vec2 at, eng::Vec2 size, const std::string& face,
                 const std::string& caption, int fontSize) {
    Node* b = Box(name, parent, at, size);
    Picture(b, face, eng::Image::Type::Sliced)->raycastTarget = true;
    b->AddComponent<eng::Button>();
    // The label is kept inside the face and 4 above its centre: a 300 by 100 button gets a 280 by
    // 84 label.
    Label(Box("Label", b, {0, 4}, {size.x - 20, size.y - 16}), fontSize, caption);
    return b;
}

Node* Blocker(const std::string& name, Node* parent, const std::string& sprite) {
    // The screen size is read once, at the call; a later change of size does not reach this node.
    Node* n = Box(name, parent, {0, 0}, {static_cast<float>(eng::Screen::width), static_cast<float>(eng::Screen::height)});
    Picture(n, sprite)->raycastTarget = true;
    return n;
}

// The search includes n itself, and null gives false, so ScreenRoot adds a canvas when it has no
// parent.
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

Node* PanelCanvas(int sortingOrder) {
    // An existing canvas is returned as it is, so sortingOrder counts only for the call that
    // creates it.
    if (Node* canvas = Node::FindGlobal("Canvas")) return canvas;
    Node* canvas = Node::Create("Canvas");
    canvas->AddComponent<eng::Canvas>()->sortingOrder = sortingOrder;
    // Mask starts hidden and is the first child, so a caller that wants it over other nodes has to
    // move it.
    Blocker("Mask", canvas, "Art/ui/dim")->SetActive(false);
    return canvas;
}

}  // namespace uikit
