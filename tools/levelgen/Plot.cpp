// The curve as a picture: difficulty and the bot's win rate, shots (coloured by the colour count) and
// depth over the 600 map levels, with the levels that introduce something marked.
#include <algorithm>
#include <cmath>
#include <string>

#include "levelgen/LevelGen.h"
#include "platform/sdl/SdlPlatform.h"

namespace levelgen {

namespace {

// Draws three stacked panels into a canvas of palette indices and encodes the result as a PNG.
// Canvas supplies the clipped drawing primitives, Panel turns a value into a pixel row and draws
// its frame through the Canvas it refers to, and PlotX gives a level the same column in the three
// panels. Later drawing covers earlier drawing, so CurvePlot paints the frames first, then bars,
// marks and dots, then the two lines. An Ink is an index into kPalette, so the two lists must keep
// the same order.
enum Ink : std::uint8_t { kPaper, kGrid, kText, kCurve, kThree, kFour, kFive, kMark, kDepth, kScroll, kBot, kTarget };

const std::vector<std::array<std::uint8_t, 3>> kPalette = {
    {255, 255, 255}, {228, 228, 228}, {60, 60, 60},   {214, 60, 48},  {92, 170, 80},
    {70, 120, 200},  {150, 80, 180},  {240, 150, 30}, {150, 150, 150}, {214, 60, 48}, {30, 30, 160}, {120, 190, 230},
};

// 3 x 5 glyphs, one row per entry, leftmost pixel in bit 2.
struct Glyph {
    char c;
    std::uint8_t rows[5];
};
// Text looks characters up here by exact match, so a title can use only what the table holds:
// there are no lower-case letters, and a character without an entry leaves a blank.
constexpr Glyph kGlyphs[] = {
    {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}}, {'2', {7, 1, 7, 4, 7}}, {'3', {7, 1, 7, 1, 7}}, {'4', {5, 5, 7, 1, 1}},
    {'5', {7, 4, 7, 1, 7}}, {'6', {7, 4, 7, 5, 7}}, {'7', {7, 1, 1, 1, 1}}, {'8', {7, 5, 7, 5, 7}}, {'9', {7, 5, 7, 1, 7}},
    {'A', {2, 5, 7, 5, 5}}, {'B', {6, 5, 6, 5, 6}}, {'C', {3, 4, 4, 4, 3}}, {'D', {6, 5, 5, 5, 6}}, {'E', {7, 4, 6, 4, 7}},
    {'F', {7, 4, 6, 4, 4}}, {'G', {3, 4, 5, 5, 3}}, {'H', {5, 5, 7, 5, 5}}, {'I', {7, 2, 2, 2, 7}}, {'K', {5, 5, 6, 5, 5}},
    {'L', {4, 4, 4, 4, 7}}, {'M', {5, 7, 7, 5, 5}}, {'N', {6, 5, 5, 5, 5}}, {'O', {2, 5, 5, 5, 2}}, {'P', {6, 5, 6, 4, 4}},
    {'R', {6, 5, 6, 5, 5}}, {'S', {3, 4, 2, 1, 6}}, {'T', {7, 2, 2, 2, 2}}, {'U', {5, 5, 5, 5, 7}}, {'V', {5, 5, 5, 5, 2}},
    {'W', {5, 5, 7, 7, 5}}, {'Y', {5, 5, 2, 2, 2}}, {'(', {2, 4, 4, 4, 2}}, {')', {2, 1, 1, 1, 2}}, {'=', {0, 7, 0, 7, 0}},
    {'-', {0, 0, 7, 0, 0}}, {'.', {0, 0, 0, 0, 2}}, {',', {0, 0, 0, 2, 4}}, {':', {0, 2, 0, 2, 0}}, {' ', {0, 0, 0, 0, 0}},
};

struct Canvas {
    int w, h;
    // One palette index per pixel, row by row from the top.
    std::vector<std::uint8_t> px;

    Canvas(int width, int height) : w(width), h(height), px(static_cast<std::size_t>(width) * height, kPaper) {}
    void Set(int x, int y, Ink c) {
        // Clipping here lets the other primitives run over the edge without checks of their own.
        if (x >= 0 && y >= 0 && x < w && y < h) px[static_cast<std::size_t>(y) * w + x] = c;
    }
    // Both corners are included and may come in either order; equal x values give a vertical line
    // one pixel wide.
    void Rect(int x0, int y0, int x1, int y1, Ink c) {
        for (int y = std::min(y0, y1); y <= std::max(y0, y1); ++y)
            for (int x = std::min(x0, x1); x <= std::max(x0, x1); ++x) Set(x, y, c);
    }
    void Line(int x0, int y0, int x1, int y1, Ink c) {
        // Bresenham's line in integers: dy is kept negative, so err weighs the steps in x and y
        // against each other in any direction.
        const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0), sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
        for (int err = dx + dy;;) {
            Set(x0, y0, c);
            // The second pixel below makes the line two pixels thick, so flat stretches stay
            // visible.
            Set(x0, y0 + 1, c);
            if (x0 == x1 && y0 == y1) break;
            const int e2 = 2 * err;
            if (e2 >= dy) err += dy, x0 += sx;
            if (e2 <= dx) err += dx, y0 += sy;
        }
    }
    // Each glyph bit becomes a 2 x 2 block, so a character is 6 by 10 pixels and the next one
    // starts 8 further on. Callers rely on that 8 to align labels.
    void Text(int x, int y, const std::string& s, Ink c) {
        for (char ch : s) {
            for (const Glyph& g : kGlyphs)
                if (g.c == ch)
                    for (int r = 0; r < 5; ++r)
                        for (int b = 0; b < 3; ++b)
                            if (g.rows[r] & (4 >> b)) Rect(x + 2 * b, y + 2 * r, x + 2 * b + 1, y + 2 * r + 1, c);
            x += 8;
        }
    }
};

// Titles start 16 pixels above their panel, so kTop and kGap must leave room for them.
constexpr int kWidth = 960, kLeft = 48, kRight = 12, kPanelH = 110, kGap = 34, kTop = 26;

// Level 1 lands on x = 48 and level 600 on 48 + 899 = 947. The integer division puts neighbouring
// levels one or two pixels apart.
int PlotX(int level) { return kLeft + (level - 1) * (kWidth - kLeft - kRight - 1) / 599; }

// A panel with its frame, title, value grid and axis numbers; returns the y of its value.
struct Panel {
    Canvas& c;
    int top;
    double max;

    // Zero is the bottom edge and max the top; values outside are clamped to the edges. With max
    // 70, 35 shots lie 55 pixels above the bottom.
    int Y(double v) const { return top + kPanelH - static_cast<int>(std::lround(std::clamp(v / max, 0.0, 1.0) * kPanelH)); }
    void Frame(const std::string& title, int steps) const {
        c.Text(kLeft, top - 16, title, kText);
        for (int k = 0; k <= steps; ++k) {
            const double v = max * k / steps;
            c.Rect(kLeft, Y(v), kWidth - kRight, Y(v), kGrid);
            std::string label = std::to_string(static_cast<int>(v));
            // A panel with max 1 would truncate its labels to 0, so they are built as tenths: step
            // 2 of 5 gives ".4". This is exact only when steps divides 10.
            if (max <= 1) label = k == 0 ? "0" : k == steps ? "1" : std::string(1, '.').append(std::to_string(k * 10 / steps));
            // Moves left by the label's width, so that numbers of any length end at the axis.
            c.Text(kLeft - 6 - 8 * static_cast<int>(label.size()), Y(v) - 4, label, kText);
        }
        for (int level = 100; level <= 600; level += 100) c.Rect(PlotX(level), top, PlotX(level), top + kPanelH, kGrid);
        // The axes come last to cover the grid lines that share their pixels.
        c.Rect(kLeft, top + kPanelH, kWidth - kRight, top + kPanelH, kText);
        c.Rect(kLeft, top, kLeft, top + kPanelH, kText);
    }
};

}  // namespace

std::vector<std::uint8_t> CurvePlot(const std::vector<Level>& levels) {
    std::vector<const Level*> map;
    // Levels without a map page have no place on the 1 to 600 axis. The pointers refer into the
    // caller's vector.
    for (const Level& l : levels)
        if (l.plan.page > 0) map.push_back(&l);
    const int height = kTop + 3 * kPanelH + 2 * kGap + 24;
    Canvas c(kWidth, height);

    const Panel difficulty{c, kTop, 1.0};
    const Panel shots{c, kTop + kPanelH + kGap, 70.0};
    const Panel depth{c, kTop + 2 * (kPanelH + kGap), 25.0};
    difficulty.Frame("DIFFICULTY (RED), TARGET WIN RATE (BLUE), BOT WIN RATE (DOTS), MARKS: LEVELS THAT INTRODUCE SOMETHING", 5);
    shots.Frame("SHOTS (BAR COLOUR: 3 4 5 COLOURS), DOTS: SHOTS THE MEDIAN BOT WIN TOOK", 7);
    // The colour counts of the title in the ink of their bars.
    c.Text(kLeft + 8 * 19, shots.top - 16, "3", kThree);
    c.Text(kLeft + 8 * 21, shots.top - 16, "4", kFour);
    c.Text(kLeft + 8 * 23, shots.top - 16, "5", kFive);
    depth.Frame("ROWS (LINE: DEEPER THAN THE VIEW, IT SCROLLS)", 5);
    c.Rect(kLeft, depth.Y(11), kWidth - kRight, depth.Y(11), kScroll);

    for (const Level* l : map) {
        const int x = PlotX(l->plan.number);
        const Ink ink = l->colours.size() <= 3 ? kThree : l->colours.size() == 4 ? kFour : kFive;
        // The bar ends one pixel above the zero row to keep the axis visible.
        c.Rect(x, shots.Y(l->shots), x, shots.Y(0) - 1, ink);
        c.Rect(x, depth.Y(l->rowsUsed), x, depth.Y(0) - 1, kDepth);
        if (!l->plan.introduces.empty()) c.Rect(x, difficulty.top, x, difficulty.top + 6, kMark);
        // Tests whether a rate is there, not its value: a level the bot never won still gets a
        // dot, at the bottom.
        if (l->botWinRate) c.Rect(x - 1, difficulty.Y(*l->botWinRate) - 1, x + 1, difficulty.Y(*l->botWinRate) + 1, kBot);
        if (l->botShots) c.Rect(x - 1, shots.Y(*l->botShots) - 1, x + 1, shots.Y(*l->botShots) + 1, kBot);
    }
    // Joins neighbours in list order, so the levels must come in ascending order for the line to
    // run left to right. Fewer than two levels draw nothing.
    for (std::size_t k = 1; k < map.size(); ++k)
        c.Line(PlotX(map[k - 1]->plan.number), difficulty.Y(TargetWinRate(map[k - 1]->plan.difficulty)), PlotX(map[k]->plan.number),
               difficulty.Y(TargetWinRate(map[k]->plan.difficulty)), kTarget);
    for (std::size_t k = 1; k < map.size(); ++k)
        c.Line(PlotX(map[k - 1]->plan.number), difficulty.Y(map[k - 1]->plan.difficulty), PlotX(map[k]->plan.number),
               difficulty.Y(map[k]->plan.difficulty), kCurve);
    // The first step of 99 goes from 1 to 100, and from there the labels fall on the hundreds.
    for (int level = 1; level <= 600; level += level == 1 ? 99 : 100) {
        const std::string label = std::to_string(level == 1 ? 1 : level);
        c.Text(PlotX(level) - 4 * static_cast<int>(label.size()), height - 16, label, kText);
    }
    c.Text(4, height - 16, "LEVEL", kText);
    return plat::SdlPlatform::EncodePng(c.w, c.h, c.px, kPalette);
}

}  // namespace levelgen
