/*
 * Pictures are rasterised by asking a Shape how far each pixel centre is from its edge, turning
 * that distance into coverage, and merging the Paint's colour into the Canvas. Shapes combine by
 * holding copies of their parts, and their bounds must enclose everything covered because Fill
 * visits only pixels near them. Paint and Canvas both hold premultiplied floats, so blending,
 * blurring and resampling are plain weighted sums. Division by alpha waits until Pixel or
 * ToTexture reads the result.
 */
#include "Painter.h"

#include <algorithm>
#include <cmath>

namespace art {

namespace {

float Len(float x, float y) { return std::sqrt(x * x + y * y); }

float SegmentDistanceSq(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 pa = p - a, ba = b - a;
    float l2 = Vec2::Dot(ba, ba);
    // The projection is clamped to the segment, so points beyond an end measure to that end. A
    // segment of zero length counts as a point, which avoids dividing by zero.
    float h = l2 > 0 ? std::clamp(Vec2::Dot(pa, ba) / l2, 0.f, 1.f) : 0.f;
    return (pa - ba * h).SqrLength();
}

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) { return std::sqrt(SegmentDistanceSq(p, a, b)); }

// Degrees folded into [0, 360).
float Wrap360(float deg) {
    // fmod keeps the sign of its input: -90 stays -90 and needs the added turn to become 270.
    float r = std::fmod(deg, 360.f);
    return r < 0 ? r + 360.f : r;
}

}  // namespace

// ---- Shape ----------------------------------------------------------------

void Shape::SetBounds(float l, float t, float r, float b) {
    left = l;
    top = t;
    right = r;
    bottom = b;
}

Shape Shape::Circle(Vec2 c, float r) {
    Shape s;
    s.kind_ = Kind::Circle;
    s.p_[0] = c.x;
    s.p_[1] = c.y;
    s.p_[2] = r;
    s.SetBounds(c.x - r, c.y - r, c.x + r, c.y + r);
    return s;
}

Shape Shape::Ellipse(Vec2 c, float rx, float ry, float angleDeg) {
    Shape s;
    s.kind_ = Kind::Ellipse;
    float a = angleDeg * eng::kDeg2Rad;
    s.p_[0] = c.x;
    s.p_[1] = c.y;
    s.p_[2] = rx;
    s.p_[3] = ry;
    s.p_[4] = std::cos(a);
    s.p_[5] = std::sin(a);
    // A square of the larger radius holds the ellipse at any rotation, at the cost of some spare
    // area.
    float m = std::max(rx, ry);
    s.SetBounds(c.x - m, c.y - m, c.x + m, c.y + m);
    return s;
}

Shape Shape::Box(float x0, float y0, float x1, float y1, float cornerRadius) {
    Shape s;
    s.kind_ = Kind::Box;
    s.p_[0] = (x0 + x1) * 0.5f;
    s.p_[1] = (y0 + y1) * 0.5f;
    s.p_[2] = (x1 - x0) * 0.5f;
    s.p_[3] = (y1 - y0) * 0.5f;
    // The radius is capped at half the shorter side: a 10 x 40 box asked for radius 20 gets 5 and
    // becomes a capsule.
    s.p_[4] = std::min({cornerRadius, s.p_[2], s.p_[3]});
    s.SetBounds(x0, y0, x1, y1);
    return s;
}

Shape Shape::Polygon(std::vector<Vec2> points) {
    Shape s;
    s.kind_ = Kind::Polygon;
    float l = 1e9f, t = 1e9f, r = -1e9f, b = -1e9f;
    for (Vec2 p : points) {
        l = std::min(l, p.x);
        t = std::min(t, p.y);
        r = std::max(r, p.x);
        b = std::max(b, p.y);
    }
    // The points are moved away here, so the bounds loop has to come first.
    s.points_ = std::move(points);
    s.SetBounds(l, t, r, b);
    return s;
}

Shape Shape::Star(Vec2 c, float outer, float inner, int points, float angleDeg) {
    std::vector<Vec2> pts;
    for (int i = 0; i < points * 2; ++i) {
        // Tips and notches alternate every 180 / points degrees. Five points starting at -90 put a
        // tip at -90, a notch at -54 and the next tip at -18.
        float a = (angleDeg + i * 180.f / points) * eng::kDeg2Rad;
        float r = i % 2 ? inner : outer;
        pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return Polygon(std::move(pts));
}

Shape Shape::Heart(Vec2 c, float size) {
    // The classic heart curve; its extent is about 34 x 30 before scaling.
    std::vector<Vec2> pts;
    const int n = 40;
    // x runs from -16 to 16, so dividing by 32 makes `size` the width of the heart.
    float k = size / 32.f;
    for (int i = 0; i < n; ++i) {
        float t = i * 2 * eng::kPi / n;
        float sx = std::sin(t);
        float x = 16 * sx * sx * sx;
        float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        // The curve has y pointing up, so it is subtracted. It spans roughly -17 to 12, and adding
        // 2.5 centres it on c.
        pts.push_back({c.x + x * k, c.y - (y + 2.5f) * k});
    }
    return Polygon(std::move(pts));
}

Shape Shape::Line(Vec2 a, Vec2 b, float width) {
    Shape s;
    s.kind_ = Kind::Segment;
    s.p_[0] = a.x;
    s.p_[1] = a.y;
    s.p_[2] = b.x;
    s.p_[3] = b.y;
    s.halfBand_ = 0;
    // Distance measures to the bare centre line and then subtracts grow_, which gives the stroke
    // its width and its round caps.
    s.grow_ = width * 0.5f;
    float h = width * 0.5f;
    s.SetBounds(std::min(a.x, b.x) - h, std::min(a.y, b.y) - h, std::max(a.x, b.x) + h, std::max(a.y, b.y) + h);
    return s;
}

Shape Shape::Arc(Vec2 c, float radius, float fromDeg, float toDeg, float width) {
    Shape s;
    s.kind_ = Kind::Arc;
    s.p_[0] = c.x;
    s.p_[1] = c.y;
    s.p_[2] = radius;
    // Storing a start and a sweep lets an arc cross 0 degrees. From 300 to 420 is start 300, sweep
    // 120; a point at 30 degrees is 90 past the start, so it lies on the arc. toDeg must not be
    // below fromDeg, as no angle matches a negative sweep.
    s.p_[3] = Wrap360(fromDeg);
    s.p_[4] = std::min(toDeg - fromDeg, 360.f);  // sweep
    s.grow_ = width * 0.5f;
    float m = radius + width * 0.5f;
    s.SetBounds(c.x - m, c.y - m, c.x + m, c.y + m);
    return s;
}

Shape Shape::Union(std::vector<Shape> parts) {
    Shape s;
    s.kind_ = Kind::Union;
    float l = 1e9f, t = 1e9f, r = -1e9f, b = -1e9f;
    for (const Shape& p : parts) {
        l = std::min(l, p.left);
        t = std::min(t, p.top);
        r = std::max(r, p.right);
        b = std::max(b, p.bottom);
    }
    s.parts_ = std::move(parts);
    s.SetBounds(l, t, r, b);
    return s;
}

Shape Shape::Ring(float width) const {
    Shape s;
    s.kind_ = Kind::Union;
    // Wrapping the shape as the only part of a union lets its own growth or band apply first, so
    // rings of strokes and rings of rings work. A circle of radius 10 with Ring(4) covers radii 8
    // to 12.
    s.parts_ = {*this};
    s.halfBand_ = width * 0.5f;
    float h = width * 0.5f;
    s.SetBounds(left - h, top - h, right + h, bottom + h);
    return s;
}

Shape Shape::Grown(float by) const {
    Shape s = *this;
    s.grow_ += by;
    // Shrinking leaves the bounds as they were: they are looser than needed but still hold the
    // shape.
    float m = std::max(by, 0.f);
    s.SetBounds(left - m, top - m, right + m, bottom + m);
    return s;
}

Shape Shape::Minus(const Shape& cut) const {
    Shape s;
    s.kind_ = Kind::Minus;
    s.parts_ = {*this, cut};
    // Cutting can only remove area, so the bounds of the first shape still serve.
    s.SetBounds(left, top, right, bottom);
    return s;
}

Shape Shape::Within(const Shape& clip) const {
    Shape s;
    s.kind_ = Kind::Within;
    s.parts_ = {*this, clip};
    // The covered area lies in the overlap of both bounds. Bounds far apart leave left above right
    // or top above bottom, and Fill's loops then visit nothing.
    s.SetBounds(std::max(left, clip.left), std::max(top, clip.top), std::min(right, clip.right),
                std::min(bottom, clip.bottom));
    return s;
}

float Shape::Distance(Vec2 p) const {
    float d = 0;
    switch (kind_) {
        case Kind::Circle:
            d = Len(p.x - p_[0], p.y - p_[1]) - p_[2];
            break;
        case Kind::Ellipse: {
            // Distance estimate by the gradient of the implicit function: exact on the
            // edge, which is all the anti-aliasing needs.
            float x = p.x - p_[0], y = p.y - p_[1];
            // The point is turned into the ellipse's own axes and scaled so that the edge becomes
            // the unit circle, where k0 is 1.
            float qx = (x * p_[4] + y * p_[5]) / p_[2];
            float qy = (-x * p_[5] + y * p_[4]) / p_[3];
            float k0 = Len(qx, qy);
            float k1 = Len(qx / p_[2], qy / p_[3]);
            // The gradient vanishes at the centre, so the depth there is taken as the smaller
            // radius. With radii 10 and 5, a point 12 along the long axis has k0 = 1.2 and k1 =
            // 0.12, giving a distance of 2.
            d = k1 > 1e-6f ? k0 * (k0 - 1) / k1 : -std::min(p_[2], p_[3]);
            break;
        }
        case Kind::Box: {
            float r = p_[4];
            float qx = std::fabs(p.x - p_[0]) - (p_[2] - r);
            float qy = std::fabs(p.y - p_[1]) - (p_[3] - r);
            // This measures to a box shrunk by r and then subtracts r, which rounds the corners.
            // The first term acts outside the shrunk box, the second inside it. With half sizes 10
            // and r = 3, the square corner gives q = (3, 3) and a distance of about 1.24, so it is
            // outside.
            d = Len(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) - r;
            break;
        }
        case Kind::Polygon: {
            const size_t n = points_.size();
            float best = 1e18f;  // squared
            bool inside = false;
            // j trails i by one and starts at the last point, so the closing edge is included.
            for (size_t i = 0, j = n - 1; i < n; j = i++) {
                Vec2 a = points_[i], b = points_[j];
                // Each edge crossed by a ray towards +x flips the state (even-odd rule). The first
                // test rejects horizontal edges, so the division never sees a zero height, and it
                // counts a vertex shared by two edges consistently.
                if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
                // An edge whose bounds are farther than the best so far cannot be nearer.
                float ex = std::max({std::min(a.x, b.x) - p.x, p.x - std::max(a.x, b.x), 0.f});
                float ey = std::max({std::min(a.y, b.y) - p.y, p.y - std::max(a.y, b.y), 0.f});
                if (ex * ex + ey * ey < best) best = std::min(best, SegmentDistanceSq(p, a, b));
            }
            d = inside ? -std::sqrt(best) : std::sqrt(best);
            break;
        }
        case Kind::Segment:
            d = SegmentDistance(p, {p_[0], p_[1]}, {p_[2], p_[3]});
            break;
        case Kind::Arc: {
            float x = p.x - p_[0], y = p.y - p_[1];
            // Angle past the arc's start. Beyond the sweep the nearest point is one of the two
            // ends, which makes the caps round.
            float rel = Wrap360(std::atan2(y, x) * eng::kRad2Deg - p_[3]);
            if (rel <= p_[4]) {
                d = std::fabs(Len(x, y) - p_[2]);
            } else {
                float a0 = p_[3] * eng::kDeg2Rad, a1 = (p_[3] + p_[4]) * eng::kDeg2Rad;
                d = std::min(Len(x - p_[2] * std::cos(a0), y - p_[2] * std::sin(a0)),
                             Len(x - p_[2] * std::cos(a1), y - p_[2] * std::sin(a1)));
            }
            break;
        }
        case Kind::Union:
            d = 1e9f;
            for (const Shape& s : parts_) {
                // The distance to a part's bounds is a lower bound of the distance to the part.
                float bx = std::max({s.left - p.x, p.x - s.right, 0.f});
                float by = std::max({s.top - p.y, p.y - s.bottom, 0.f});
                // Skipping is allowed only while d is positive: once the point is inside one part,
                // another may still hold it deeper.
                if (bx * bx + by * by >= d * d && d > 0) continue;
                d = std::min(d, s.Distance(p));
            }
            break;
        case Kind::Minus:
            // Negating the cut's distance turns its inside into outside. A point 3 deep in the
            // body and 1 deep in the cut gives max(-3, 1) = 1, so it is removed.
            d = std::max(parts_[0].Distance(p), -parts_[1].Distance(p));
            break;
        case Kind::Within:
            d = std::max(parts_[0].Distance(p), parts_[1].Distance(p));
            break;
    }
    // The order matters: grow_ moves the edge first, then halfBand_ keeps a band around the moved
    // edge.
    d -= grow_;
    return halfBand_ > 0 ? std::fabs(d) - halfBand_ : d;
}

// ---- Paint ----------------------------------------------------------------

namespace {

// With premultiplied stops, one with zero alpha adds no colour of its own, so a fade to
// transparent keeps the hue of the visible end.
Paint::Premul Premultiply(Color c) { return {c.r * c.a, c.g * c.a, c.b * c.a, c.a}; }

}  // namespace

Paint Paint::Solid(Color c) {
    Paint p;
    p.c_ = {Premultiply(c)};
    p.t_ = {0};
    return p;
}

Paint Paint::Linear(Vec2 from, Vec2 to, std::vector<Stop> stops) {
    Paint p;
    p.kind_ = Kind::Linear;
    p.a_ = from;
    p.b_ = to - from;
    float l2 = Vec2::Dot(p.b_, p.b_);
    // Dividing by the squared length makes the dot product in At yield t directly: from (0, 0) to
    // (10, 0), x = 5 gives 0.5. Equal end points leave a zero vector, so t is 0 everywhere.
    p.b_ = l2 > 0 ? p.b_ / l2 : Vec2{};
    for (const Stop& s : stops) {
        p.t_.push_back(s.t);
        p.c_.push_back(Premultiply(s.colour));
    }
    return p;
}

Paint Paint::Radial(Vec2 centre, float rx, std::vector<Stop> stops, float ry) {
    // Linear is called just to premultiply and store the stops; its geometry is replaced below, as
    // it is in Conic.
    Paint p = Linear({}, {1, 0}, std::move(stops));
    p.kind_ = Kind::Radial;
    p.a_ = centre;
    p.rx_ = rx;
    p.ry_ = ry > 0 ? ry : rx;
    return p;
}

Paint Paint::Conic(Vec2 centre, float startDeg, std::vector<Stop> stops) {
    Paint p = Linear({}, {1, 0}, std::move(stops));
    p.kind_ = Kind::Conic;
    p.a_ = centre;
    p.start_ = startDeg;
    return p;
}

Paint::Premul Paint::At(Vec2 p) const {
    if (c_.size() == 1) return c_[0];
    float t = 0;
    switch (kind_) {
        case Kind::Solid:
            return c_[0];
        case Kind::Linear:
            t = Vec2::Dot(p - a_, b_);
            break;
        case Kind::Radial:
            t = Len((p.x - a_.x) / rx_, (p.y - a_.y) / ry_);
            break;
        case Kind::Conic:
            t = Wrap360(std::atan2(p.y - a_.y, p.x - a_.x) * eng::kRad2Deg - start_) / 360.f;
            break;
    }
    // Stops must be in ascending order and there must be at least one. Beyond either end the end
    // colour holds, and returning here also guarantees that the search below finds a stop.
    if (t <= t_.front()) return c_.front();
    if (t >= t_.back()) return c_.back();
    size_t i = 1;
    while (t_[i] < t) ++i;
    // With stops at 0, 0.5 and 1, t = 0.6 lies between the last two and f is 0.2. Two stops at the
    // same t make a hard edge.
    float f = (t - t_[i - 1]) / std::max(t_[i] - t_[i - 1], 1e-6f);
    const Premul &a = c_[i - 1], &b = c_[i];
    return {a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f, a.a + (b.a - a.a) * f};
}

// ---- Canvas ---------------------------------------------------------------

Canvas::Canvas(int width, int height, float unit)
    : w_(width), h_(height), unit_(unit), px_(static_cast<size_t>(width) * height) {}

void Canvas::Compose(Px& d, const Paint::Premul& s, Blend blend) {
    switch (blend) {
        case Blend::Over: {
            float k = 1 - s.a;
            // The source is already premultiplied, so it is added whole and only the canvas is
            // scaled by what shows through.
            d.r = s.r + d.r * k;
            d.g = s.g + d.g * k;
            d.b = s.b + d.b * k;
            d.a = s.a + d.a * k;
            break;
        }
        case Blend::Add:
            d.r = std::min(1.f, d.r + s.r);
            d.g = std::min(1.f, d.g + s.g);
            d.b = std::min(1.f, d.b + s.b);
            d.a = std::min(1.f, d.a + s.a);
            break;
        case Blend::Atop: {
            float k = 1 - s.a;
            // The source is scaled by the canvas alpha, which is left alone, so empty pixels stay
            // empty.
            d.r = s.r * d.a + d.r * k;
            d.g = s.g * d.a + d.g * k;
            d.b = s.b * d.a + d.b * k;
            break;
        }
    }
}

void Canvas::Fill(const Shape& shape, const Paint& paint, Blend blend, float opacity, float feather) {
    // Work in canvas pixels: p is a pixel centre, q the same point in drawing units.
    const float u = unit_, iu = 1 / unit_;
    // The ramp is at least one canvas pixel wide, whatever the unit, so edges are always
    // anti-aliased.
    feather = std::max(feather * u, 1.f);
    // Half the ramp lies outside the edge; the extra pixel is slack for rounding.
    const float m = 1 + feather * 0.5f;
    const int x0 = std::max(0, static_cast<int>(std::floor(shape.left * u - m)));
    const int y0 = std::max(0, static_cast<int>(std::floor(shape.top * u - m)));
    const int x1 = std::min(w_, static_cast<int>(std::ceil(shape.right * u + m)));
    const int y1 = std::min(h_, static_cast<int>(std::ceil(shape.bottom * u + m)));
    // Turns a distance in drawing units into a fraction of the ramp. With unit 1 and feather 4,
    // coverage is 0 at distance 2, 0.5 on the edge and 1 at -2.
    const float inv = u / feather;
    // Tiles far from the edge are wholly inside or outside: one distance decides
    // them all. The margin allows for the shapes whose distance is an estimate.
    constexpr int kTile = 8;
    for (int ty = y0; ty < y1; ty += kTile) {
        for (int tx = x0; tx < x1; tx += kTile) {
            const int ex = std::min(tx + kTile, x1), ey = std::min(ty + kTile, y1);
            const float half = 0.5f * Len(static_cast<float>(ex - tx), static_cast<float>(ey - ty));
            const float dc = shape.Distance({(tx + ex) * 0.5f * iu, (ty + ey) * 0.5f * iu}) * u;
            // For a full 8 x 8 tile half the diagonal is about 5.66, so with feather 1 the margin
            // is about 10 pixels: a centre farther out skips the tile, and one deeper in makes it
            // solid.
            const float margin = 1.5f * half + m;
            if (dc > margin) continue;
            const bool solid = dc < -margin;
            for (int y = ty; y < ey; ++y) {
                for (int x = tx; x < ex; ++x) {
                    Vec2 q{(x + 0.5f) * iu, (y + 0.5f) * iu};
                    // A solid tile saves the distance call per pixel, but the paint is still
                    // sampled since a gradient varies within it.
                    float cover = solid ? opacity : std::clamp(0.5f - shape.Distance(q) * inv, 0.f, 1.f) * opacity;
                    if (cover <= 0) continue;
                    Paint::Premul s = paint.At(q);
                    s.r *= cover;
                    s.g *= cover;
                    s.b *= cover;
                    s.a *= cover;
                    Compose(px_[static_cast<size_t>(y) * w_ + x], s, blend);
                }
            }
        }
    }
}

void Canvas::Draw(const Canvas& layer, int dx, int dy, float opacity, Blend blend) {
    // The ranges clip the layer to this canvas, so offsets may be negative: dx = -3 starts at x =
    // 0 with the layer's column 3. Pixels are copied one to one and units play no part.
    for (int y = std::max(0, dy); y < std::min(h_, dy + layer.h_); ++y) {
        for (int x = std::max(0, dx); x < std::min(w_, dx + layer.w_); ++x) {
            const Px& s = layer.px_[static_cast<size_t>(y - dy) * layer.w_ + (x - dx)];
            if (s.a <= 0 && blend != Blend::Add) continue;
            Compose(px_[static_cast<size_t>(y) * w_ + x], {s.r * opacity, s.g * opacity, s.b * opacity, s.a * opacity},
                    blend);
        }
    }
}

Canvas Canvas::Silhouette(Color c) const {
    Canvas out = Blank();
    for (size_t i = 0; i < px_.size(); ++i) {
        float a = px_[i].a * c.a;
        out.px_[i] = {c.r * a, c.g * a, c.b * a, a};
    }
    return out;
}

void Canvas::Blur(float radius) {
    // Three box passes in each direction approximate a Gaussian.
    int k = std::max(1, static_cast<int>(std::lround(radius / 1.5f)));
    std::vector<Px> line;
    auto pass = [&](int count, int length, auto at) {
        line.resize(length);
        for (int c = 0; c < count; ++c) {
            for (int rep = 0; rep < 3; ++rep) {
                // Results are written back in place, so the window has to read from a copy of the
                // line.
                for (int i = 0; i < length; ++i) line[i] = at(c, i);
                Px sum;
                auto add = [&](int i, float sign) {
                    // Pixels off the canvas count as empty while the divisor stays the full
                    // window, so paint near the border fades; leave room around what is blurred.
                    if (i < 0 || i >= length) return;
                    sum.r += sign * line[i].r;
                    sum.g += sign * line[i].g;
                    sum.b += sign * line[i].b;
                    sum.a += sign * line[i].a;
                };
                // Primes the sum with all but the last pixel of the first window. Each step then
                // adds the pixel entering and drops the one leaving, so the cost per pixel does
                // not grow with the radius.
                for (int i = -k; i < k; ++i) add(i, 1);
                float inv = 1.f / (2 * k + 1);
                for (int i = 0; i < length; ++i) {
                    add(i + k, 1);
                    Px& o = at(c, i);
                    // Repeated adding and subtracting can leave a tiny negative remainder, which
                    // is cut off here.
                    o = {std::max(0.f, sum.r * inv), std::max(0.f, sum.g * inv), std::max(0.f, sum.b * inv),
                         std::max(0.f, sum.a * inv)};
                    add(i - k, -1);
                }
            }
        }
    };
    pass(h_, w_, [&](int row, int i) -> Px& { return px_[static_cast<size_t>(row) * w_ + i]; });
    // The columns start from the blurred rows, which together give the two-dimensional blur.
    pass(w_, h_, [&](int col, int i) -> Px& { return px_[static_cast<size_t>(i) * w_ + col]; });
}

Canvas Canvas::Scaled(int width, int height) const {
    Canvas out(width, height, unit_ * width / w_);
    const float fx = static_cast<float>(w_) / width, fy = static_cast<float>(h_) / height;
    // Shrinking averages several bilinear taps per pixel; growing needs one.
    const int nx = std::max(1, static_cast<int>(std::ceil(fx))), ny = std::max(1, static_cast<int>(std::ceil(fy)));
    const float share = 1.f / (nx * ny);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            Px acc;
            for (int j = 0; j < ny; ++j) {
                // The half-pixel shifts line up pixel centres, and the clamp repeats the border.
                // Going from 4 pixels to 2, the taps of output 0 land at 0 and 1, an exact average
                // of those two.
                float sy = std::clamp((y + (j + 0.5f) / ny) * fy - 0.5f, 0.f, h_ - 1.f);
                int y0 = static_cast<int>(sy), y1 = std::min(y0 + 1, h_ - 1);
                float ty = sy - y0;
                for (int i = 0; i < nx; ++i) {
                    float sx = std::clamp((x + (i + 0.5f) / nx) * fx - 0.5f, 0.f, w_ - 1.f);
                    int x0 = static_cast<int>(sx), x1 = std::min(x0 + 1, w_ - 1);
                    float tx = sx - x0;
                    const Px& a = px_[static_cast<size_t>(y0) * w_ + x0];
                    const Px& b = px_[static_cast<size_t>(y0) * w_ + x1];
                    const Px& c = px_[static_cast<size_t>(y1) * w_ + x0];
                    const Px& d = px_[static_cast<size_t>(y1) * w_ + x1];
                    float ka = (1 - tx) * (1 - ty) * share, kb = tx * (1 - ty) * share, kc = (1 - tx) * ty * share,
                          kd = tx * ty * share;
                    acc.r += a.r * ka + b.r * kb + c.r * kc + d.r * kd;
                    acc.g += a.g * ka + b.g * kb + c.g * kc + d.g * kd;
                    acc.b += a.b * ka + b.b * kb + c.b * kc + d.b * kd;
                    acc.a += a.a * ka + b.a * kb + c.a * kc + d.a * kd;
                }
            }
            out.px_[static_cast<size_t>(y) * width + x] = acc;
        }
    }
    return out;
}

void Canvas::Desaturate(float amount) {
    for (Px& p : px_) {
        // The weights sum to 1, so this works on premultiplied channels without dividing by alpha,
        // which stays unchanged.
        float grey = 0.3f * p.r + 0.59f * p.g + 0.11f * p.b;
        p.r += (grey - p.r) * amount;
        p.g += (grey - p.g) * amount;
        p.b += (grey - p.b) * amount;
    }
}

Color Canvas::Pixel(int x, int y) const {
    // x and y are not checked, so the caller must keep them on the canvas.
    const Px& p = px_[static_cast<size_t>(y) * w_ + x];
    if (p.a <= 1e-6f) return Color::Clear();
    return {std::min(1.f, p.r / p.a), std::min(1.f, p.g / p.a), std::min(1.f, p.b / p.a), std::min(1.f, p.a)};
}

std::shared_ptr<eng::Texture> Canvas::ToTexture() const {
    auto tex = std::make_shared<eng::Texture>();
    tex->width = w_;
    tex->height = h_;
    tex->pixels.resize(px_.size());
    auto byte = [](float v) { return static_cast<std::uint32_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    for (size_t i = 0; i < px_.size(); ++i) {
        const Px& p = px_[i];
        std::uint32_t a = byte(p.a);
        // Skipping pixels whose alpha rounds to 0 also keeps the division below away from zero.
        if (a == 0) continue;
        float inv = 1.f / p.a;
        // Red goes in the lowest byte and alpha in the highest, with straight colour: opaque red
        // packs to 0xFF0000FF.
        tex->pixels[i] = byte(p.r * inv) | byte(p.g * inv) << 8 | byte(p.b * inv) << 16 | a << 24;
    }
    return tex;
}

// ---- Colour helpers --------------------------------------------------------

Color Lighter(Color c, float amount) {
    return {eng::Lerp(c.r, 1, amount), eng::Lerp(c.g, 1, amount), eng::Lerp(c.b, 1, amount), c.a};
}
Color Darker(Color c, float amount) { return {c.r * (1 - amount), c.g * (1 - amount), c.b * (1 - amount), c.a}; }
Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }
Color Hex(unsigned rgb, float alpha) {
    // 0xFF8000 gives red 1, green 128 / 255 (about 0.502) and blue 0. Bits above the lowest 24 are
    // ignored, so alpha comes only from its own argument.
    return {((rgb >> 16) & 255) / 255.f, ((rgb >> 8) & 255) / 255.f, (rgb & 255) / 255.f, alpha};
}

}  // namespace art
