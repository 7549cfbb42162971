#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "Art.h"
#include "Painter.h"

// What the art catalogue's source files share: the list of pictures to paint,
// the bubble look, glyphs, creatures and icons.
namespace art::kit {

constexpr float kWorldScale = 2;  // world sprites are painted at twice their screen size
constexpr float kWorldPpu = 100 * kWorldScale;
constexpr float kUiPpu = 100;

// One picture of the catalogue. The painters run in parallel, so `paint` must
// touch nothing but its own canvas.
struct Entry {
    std::string path;
    float ppu;
    std::function<Canvas()> paint;
    Vec2 pivot{0.5f, 0.5f};
    std::array<float, 4> border{0, 0, 0, 0};  // 9-slice insets in pixels: left, bottom, right, top
};
using Catalogue = std::vector<Entry>;

// The point at `r` from `c` in direction `deg` (clockwise on screen from +x).
Vec2 Polar(Vec2 c, float r, float deg);
// A repeatable pseudo-random value in [0, 1) for scattering decorations.
float Hash(int n);

// ---- Bubbles ----
// A glossy ball: radial body shading, darker rim, bounce light and specular highlight.
void PaintBall(Canvas& c, Vec2 centre, float r, Color base);
// A soft contact shadow under a round thing.
void PaintBallShadow(Canvas& c, Vec2 centre, float r);
// Just the highlights, for balls whose body is painted by hand.
void PaintShine(Canvas& c, Vec2 centre, float r, float strength = 1);

// ---- Glyphs: digits, +, -, x drawn as rounded strokes ----
struct GlyphStyle {
    Color top = Color::White();
    Color bottom = Color::White();
    Color outline = Color::RGB8(60, 30, 10);
    float outlineWidth = 0.1f;  // fraction of the glyph height
    Color outerOutline = Color::Clear();
    float outerWidth = 0;  // fraction of the glyph height, beyond the outline
    float stroke = 0.17f;  // fraction of the glyph height
};
void PaintText(Canvas& c, const std::string& text, Vec2 centre, float height, const GlyphStyle& style);

// ---- Creatures and icons ----
enum class ElfKind { Small, Big, Flying };
// A round grove elf with big eyes, centred at `centre`, `size` across.
void PaintElf(Canvas& c, Vec2 centre, float size, ElfKind kind);
// A round black spider with red eyes, `size` across its legs.
void PaintSpider(Canvas& c, Vec2 centre, float size);
enum class Element { Lightning, Fire, Wood, Ice };
void PaintElementIcon(Canvas& c, Element e, Vec2 centre, float size);
Color ElementColour(Element e);

// ---- Booster pictures, shared by the HUD, the shop and the prize icons ----
// Start-window boosters 0 to 3 (a 112 x 110 round icon).
Canvas BoosterIcon(int booster);
// In-level boosters 4 to 6: the launcher bubble they make (bomb, magic sword, magic elf).
Canvas BoosterBubble(int booster);

// ---- The catalogue's sections ----
// Adds the bubble pictures; returns the paths of the bubble sprite array in order.
std::vector<std::string> AddBubbles(Catalogue& out, const ArtOptions& options);
void AddHud(Catalogue& out);
void AddInterface(Catalogue& out);
void AddEffects(Catalogue& out);
void AddFlags(Catalogue& out);  // round flag badges of the language choice
// The map's dots, marker and cloud.
void AddMap(Catalogue& out);
// One map page's background, painted along the layout table's path.
constexpr int kMapPages = 26;
Entry MapPageEntry(int page);
void AddGuide(Catalogue& out);  // the tutorial's cards, arrow and finger
void AddAds(Catalogue& out);    // the house adverts

}  // namespace art::kit
