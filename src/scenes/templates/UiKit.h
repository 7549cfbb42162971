#pragma once
#include <string>
#include <vector>

#include "app/UIPanelType.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/UIControls.h"

// Building blocks of the shell's screens: nodes laid out in canvas units
// (720 x 1280 around the screen centre), pictures, captions and buttons.
namespace uikit {

inline const eng::Color kGold = eng::Color::RGB8(255, 214, 74);
inline const eng::Color kCream = eng::Color::RGB8(255, 246, 214);
inline const eng::Color kBrown = eng::Color::RGB8(110, 58, 20);

eng::Node* Box(const std::string& name, eng::Node* parent, eng::Vec2 at, eng::Vec2 size);
// A picture that lets touches through.
eng::Image* Picture(eng::Node* n, const std::string& sprite, eng::Image::Type type = eng::Image::Type::Simple);
eng::Text* Label(eng::Node* n, int size, const std::string& text = "", eng::Color colour = eng::Color::White());
// A title caption: cream to gold with a brown outline.
eng::Text* Title(eng::Node* n, int size, const std::string& text = "");
// Plain text on a light panel: brown, with no outline to muddy it.
eng::Text* PanelText(eng::Node* n, int size, const std::string& text = "");
// A caption that can take a style row of its own, looking like a title or panel text until it does.
eng::RichText* StyledCaption(eng::Node* n, int size, bool title);
// The characters of a caption, whole UTF-8 sequences each.
std::vector<std::string> Characters(const std::string& s);
// How wide a character of the bold face is, as a fraction of its size.
float Advance(const std::string& c);
// About how wide a caption of the bold face comes out at `size`, in canvas units.
float CaptionWidth(const std::string& text, float size);
// A sliced button with a caption; the picture takes the touches.
eng::Node* TextButton(const std::string& name, eng::Node* parent, eng::Vec2 at, eng::Vec2 size, const std::string& face,
                      const std::string& caption, int fontSize);
// The purple button that plays a video, its caption set by its panel: the video icon at its left.
eng::Node* VideoButton(const std::string& name, eng::Node* parent, eng::Vec2 at, eng::Vec2 size, int fontSize, float iconSide);
// The see-through black over what a window covers, as a plain colour: one colour
// stretched from a picture would cost a texture sample per pixel for the same look.
eng::Image* Shade(eng::Node* n);
// A full-screen picture that takes every touch, so nothing behind it reacts; shaded without one.
eng::Node* Blocker(const std::string& name, eng::Node* parent, const std::string& sprite);
eng::Node* Blocker(const std::string& name, eng::Node* parent);

// The root of a screen: under a canvas it is laid out by that canvas; anywhere
// else it brings an overlay canvas of its own at `sortingOrder`.
eng::Node* ScreenRoot(const std::string& name, eng::Node* parent, int sortingOrder);
bool UnderCanvas(const eng::Node* n);

// A window root with its dim "mask" and its animated "Panel" of `panelSize`, a ribbon across its top.
eng::Node* WindowRoot(const std::string& name, eng::Node* parent, int sortingOrder, eng::Vec2 panelSize, eng::Node*& panel);
// The root of a panel of the panel stack, under the scene's panel canvas; where the
// scene has none, the panel brings it with its dim mask showing.
eng::Node* PanelRoot(const std::string& name, eng::Node* parent, int sortingOrder);
// A panel's backing "bg" of `size`: the ribbon with its "Title" across the top
// and the round "CloseButton" in the top right corner.
eng::Node* Backing(eng::Node* root, eng::Vec2 size);
// The round red close button in a corner of a panel.
eng::Node* CloseCorner(eng::Node* panel, eng::Vec2 at, const std::string& name = "CloseBtn");

// How far a notch reaches down into a canvas (0 without one).
float NotchDepth();
// Moves the children of `root` that sit in the top band of the screen (from
// canvas height `bandFrom` up) below the notch, and stretches the band's
// backing `bar` up behind the notch.
void ClearOfNotch(eng::Node* root, float bandFrom, eng::Node* bar);
// The scene's "Canvas" for the panel stack, with the panels' dim "Mask"
// (hidden); made at the scene root when the scene has none.
eng::Node* PanelCanvas(int sortingOrder);

}  // namespace uikit
