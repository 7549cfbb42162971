#pragma once
#include <memory>
#include <vector>

#include "engine/Math.h"
#include "engine/Render.h"

// A small software painter for the generated art: anti-aliased signed-distance
// shapes, gradients, blur and compositing on a float canvas. Coordinates are
// canvas pixels with y pointing down, pixel (x, y) covering [x, x+1) x [y, y+1).
namespace art {

using eng::Color;
using eng::Vec2;

// A filled region given by its signed distance in pixels (negative inside).
class Shape {
public:
    static Shape Circle(Vec2 centre, float radius);
    static Shape Ellipse(Vec2 centre, float rx, float ry, float angleDeg = 0);
    static Shape Box(float x0, float y0, float x1, float y1, float cornerRadius = 0);
    static Shape Polygon(std::vector<Vec2> points);
    // A star of `points` tips; the first tip points along angleDeg (-90 is up).
    static Shape Star(Vec2 centre, float outer, float inner, int points, float angleDeg = -90);
    static Shape Heart(Vec2 centre, float size);
    // A stroke with round caps.
    static Shape Line(Vec2 a, Vec2 b, float width);
    // A round-capped stroke along a circle from fromDeg to toDeg (clockwise on screen).
    static Shape Arc(Vec2 centre, float radius, float fromDeg, float toDeg, float width);
    static Shape Union(std::vector<Shape> parts);

    Shape Ring(float width) const;  // a band of `width` along the edge
    Shape Grown(float by) const;    // the edge moved outwards (inwards when negative)
    Shape Minus(const Shape& cut) const;
    Shape Within(const Shape& clip) const;

    float Distance(Vec2 p) const;
    // Pixel bounds that hold everything the shape covers.
    float left = 0, top = 0, right = 0, bottom = 0;

private:
    enum class Kind { Circle, Ellipse, Box, Polygon, Segment, Arc, Union, Minus, Within };
    Kind kind_ = Kind::Circle;
    float p_[7] = {};
    std::vector<Vec2> points_;
    std::vector<Shape> parts_;
    float grow_ = 0;
    float halfBand_ = 0;  // > 0: only the band |d| < halfBand_
    void SetBounds(float l, float t, float r, float b);
};

struct Stop {
    float t;
    Color colour;
};

// What a fill paints with: straight-alpha colours, blended premultiplied.
class Paint {
public:
    static Paint Solid(Color c);
    static Paint Linear(Vec2 from, Vec2 to, std::vector<Stop> stops);
    // Elliptic when ry differs from rx.
    static Paint Radial(Vec2 centre, float rx, std::vector<Stop> stops, float ry = 0);
    // Around the centre, t = 0 at startDeg going clockwise on screen.
    static Paint Conic(Vec2 centre, float startDeg, std::vector<Stop> stops);
    Paint(Color c) : Paint(Solid(c)) {}  // a plain colour paints solid

    struct Premul {
        float r, g, b, a;
    };
    Premul At(Vec2 p) const;

private:
    Paint() = default;
    enum class Kind { Solid, Linear, Radial, Conic };
    Kind kind_ = Kind::Solid;
    Vec2 a_, b_;
    float rx_ = 1, ry_ = 1, start_ = 0;
    std::vector<float> t_;
    std::vector<Premul> c_;
};

enum class Blend {
    Over,   // normal painting
    Add,    // light: glows and sparkles
    Atop,   // paint only where the canvas already has coverage, keeping its alpha
};

class Canvas {
public:
    // unit: canvas pixels per drawing unit; shapes, paints and feathers are given
    // in drawing units (a picture can be painted at a lower resolution unchanged).
    Canvas(int width, int height, float unit = 1);
    int Width() const { return w_; }
    int Height() const { return h_; }
    // An empty canvas of the same size and unit, for layers.
    Canvas Blank() const { return Canvas(w_, h_, unit_); }

    // feather > 1 softens the edge over that many pixels (soft shadows and glows without a blur).
    void Fill(const Shape& shape, const Paint& paint, Blend blend = Blend::Over, float opacity = 1,
              float feather = 1);
    // Composites another canvas with its top left at (dx, dy).
    void Draw(const Canvas& layer, int dx = 0, int dy = 0, float opacity = 1, Blend blend = Blend::Over);
    // The same coverage painted in one colour (for shadows, outlines and glows).
    Canvas Silhouette(Color c) const;
    // An approximately Gaussian blur of about this radius in pixels.
    void Blur(float radius);
    // A resampled copy of this size (for reusing a picture at another size).
    Canvas Scaled(int width, int height) const;
    // Moves every colour towards its grey (1: fully grey), for locked and spent looks.
    void Desaturate(float amount);

    // Straight-alpha colour of one pixel.
    Color Pixel(int x, int y) const;
    std::shared_ptr<eng::Texture> ToTexture() const;

private:
    struct Px {
        float r = 0, g = 0, b = 0, a = 0;
    };
    int w_, h_;
    float unit_;
    std::vector<Px> px_;
    static void Compose(Px& d, const Paint::Premul& s, Blend blend);
};

// Colour helpers.
Color Lighter(Color c, float amount);  // towards white
Color Darker(Color c, float amount);   // towards black
Color WithAlpha(Color c, float a);
Color Hex(unsigned rgb, float alpha = 1);

}  // namespace art
