#include "platform/sdl/SoftRenderer.h"

#include <SDL_cpuinfo.h>

#ifdef __linux__
#include <sched.h>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>


namespace plat {

namespace {

// Tiles are wide so that a picture is cut into few row pieces, and low so that
// there are enough of them to share among the threads.
constexpr int kTileW = 64, kTileH = 32;
constexpr std::int64_t kEvictEvery = 30;  // frames
constexpr std::int64_t kUnusedFor = 600;  // frames a texture may go undrawn before its copy is freed
// Beyond this, the copies drawn longest ago go sooner: a rolling score makes a new
// caption picture every frame, and each would otherwise be kept for ten seconds.
constexpr std::size_t kTexelBudget = 48u << 20;
constexpr int kMaxLevels = 8;
// A few threads draw a busy frame in time; more would mostly cost waking them.
constexpr int kMaxWorkers = 3;
constexpr std::size_t kParallelTiles = 48;
constexpr double kAloneBudget = 0.006;  // seconds of drawing one thread may spend on a frame
// An item's shapes, made once a frame by whichever thread needs them first.
constexpr std::uint8_t kUnshaped = 0, kShaping = 1, kShaped = 2;

// The cores this process may run on (fewer than the machine's when it is pinned):
// workers beyond them only take turns with the caller.
int UsableCores() {
#ifdef __linux__
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0) return CPU_COUNT(&set);
#endif
    return SDL_GetCPUCount();
}

// ---- Pixels: RGBA bytes in a 32-bit word (0xAABBGGRR), premultiplied --------------

constexpr std::uint32_t kRB = 0x00FF00FF;

// a towards b by f / 256 (f in 0..256).
inline std::uint32_t Mix(std::uint32_t a, std::uint32_t b, std::uint32_t f) {
    const std::uint32_t g = 256 - f;
    const std::uint32_t rb = (((a & kRB) * g + (b & kRB) * f) >> 8) & kRB;
    const std::uint32_t ag = (((a >> 8) & kRB) * g + ((b >> 8) & kRB) * f) & ~kRB;
    return rb | ag;
}

// Every channel times f / 256.
inline std::uint32_t Scale(std::uint32_t p, std::uint32_t f) {
    return ((((p & kRB) * f) >> 8) & kRB) | ((((p >> 8) & kRB) * f) & ~kRB);
}

inline std::uint32_t Over(std::uint32_t dst, std::uint32_t src) {
    const std::uint32_t a = src >> 24;
    if (a == 255) return src;
    return src + Scale(dst, 256 - (a + (a >> 7)));
}

// A tint as per-channel factors out of 256, alpha already folded into the colour.
struct Tint {
    std::uint32_t r = 256, g = 256, b = 256, a = 256;
    enum Kind { None, AlphaOnly, Full } kind = None;
};

Tint MakeTint(eng::Color c) {
    auto f = [](float v) { return static_cast<std::uint32_t>(std::clamp(v, 0.f, 1.f) * 256.f + 0.5f); };
    Tint t;
    t.a = f(c.a);
    t.r = f(c.r * c.a);
    t.g = f(c.g * c.a);
    t.b = f(c.b * c.a);
    if (t.r == t.a && t.g == t.a && t.b == t.a) t.kind = t.a == 256 ? Tint::None : Tint::AlphaOnly;
    else t.kind = Tint::Full;
    return t;
}

inline std::uint32_t Apply(std::uint32_t p, const Tint& t) {
    const std::uint32_t r = ((p & 0xFF) * t.r) >> 8, g = (((p >> 8) & 0xFF) * t.g) >> 8;
    const std::uint32_t b = (((p >> 16) & 0xFF) * t.b) >> 8, a = ((p >> 24) * t.a) >> 8;
    return r | g << 8 | b << 16 | a << 24;
}

#if defined(__GNUC__)  // clang too
// The 32-byte vectors below never cross a call between code built for different CPUs
// (each kind's spans are inlined whole), so their calling convention does not matter.
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

// Four pixels at a time, a channel per 16-bit lane. Every product stays below 65536
// and the arithmetic is the one above, so both ways give the same bytes.
constexpr int kVec = 4;
using Quad = std::uint32_t __attribute__((vector_size(4 * kVec)));  // four pixels as they lie in memory
using Bytes = std::uint8_t __attribute__((vector_size(4 * kVec)));
using Lanes = std::uint16_t __attribute__((vector_size(2 * 4 * kVec)));

inline Quad LoadQuad(const std::uint32_t* p) {
    Quad q;
    std::memcpy(&q, p, sizeof q);
    return q;
}

inline Lanes Widen(Quad q) { return __builtin_convertvector((Bytes)q, Lanes); }

inline Lanes Load(const std::uint32_t* p) { return Widen(LoadQuad(p)); }

inline void Store(Lanes v, std::uint32_t* out) {
    const Bytes b = __builtin_convertvector(v, Bytes);
    std::memcpy(out, &b, sizeof b);
}

inline Lanes Splat(std::uint32_t f) { return Lanes{} + static_cast<std::uint16_t>(f); }

// Weight f[k] (under 256) for every channel of pixel k.
inline Lanes Weights(Quad f) {
    const Bytes b = (Bytes)f;
    return __builtin_convertvector(__builtin_shufflevector(b, b, 0, 0, 0, 0, 4, 4, 4, 4, 8, 8, 8, 8, 12, 12, 12, 12), Lanes);
}

// src over dst for four premultiplied pixels.
inline Lanes Over4(Lanes dst, Lanes src) {
    const Lanes a = __builtin_shufflevector(src, src, 3, 3, 3, 3, 7, 7, 7, 7, 11, 11, 11, 11, 15, 15, 15, 15);
    return ((dst * (256 - (a + (a >> 7)))) >> 8) + src;
}

std::uint32_t Premultiply(std::uint32_t p) {
    const std::uint32_t a = p >> 24;
    if (a == 255) return p;
    auto m = [a](std::uint32_t c) { return (c * a + 127) / 255; };
    return m(p & 0xFF) | m((p >> 8) & 0xFF) << 8 | m((p >> 16) & 0xFF) << 16 | a << 24;
}

std::uint32_t PackPremultiplied(eng::Color c) {
    auto b = [](float v) { return static_cast<std::uint32_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    const float a = std::clamp(c.a, 0.f, 1.f);
    return b(c.r * a) | b(c.g * a) << 8 | b(c.b * a) << 16 | b(a) << 24;
}

// 64-bit mixing for item signatures.
inline std::uint64_t Mix64(std::uint64_t h, std::uint64_t w) {
    h = (h ^ w) * 0x9E3779B97F4A7C15ull;
    return h ^ (h >> 29);
}

inline std::uint32_t Bits(float f) {
    std::uint32_t u;
    std::memcpy(&u, &f, 4);
    return u;
}

std::uint64_t PrefixHash(const std::vector<std::uint64_t>& sigs, std::size_t n) {
    std::uint64_t h = Mix64(0x51ED27, n);
    for (std::size_t i = 0; i < n; ++i) h = Mix64(h, sigs[i]);
    return h;
}

}  // namespace

// ---- Textures -------------------------------------------------------------------------

struct SoftRenderer::Texels {
    struct Level {
        int w = 0, h = 0;
        std::vector<std::uint32_t> px;
        // Per texel row, the texels that are not clear: at most two runs [a0, a1)
        // and [b0, b1), so the clear corners of a round picture and the hole of a
        // ring cost nothing to draw.
        struct Runs {
            std::uint16_t a0, a1, b0, b1;
        };
        std::vector<Runs> runs;
        // No two neighbouring texels differ by more than a few steps: a soft light.
        // Blending between texels could not show, so one texel per pixel will do.
        bool smooth = false;
        void FindRuns();
        void FindSmooth();
    };
    std::vector<Level> levels;
    bool opaque = true;
    // Every texel the same (a dim stretched over the screen): drawn as a plain fill of it.
    bool uniform = true;
    std::uint32_t version = 0;
    std::int64_t lastUsed = 0;

    std::size_t Bytes() const {
        std::size_t n = 0;
        for (const Level& l : levels) n += l.px.size() * 4 + l.runs.size() * sizeof(Level::Runs);
        return n;
    }

    void Build(const eng::Texture& t) {
        levels.assign(1, {});
        Level& base = levels[0];
        base.w = t.width;
        base.h = t.height;
        base.px.resize(static_cast<std::size_t>(t.width) * t.height);
        opaque = uniform = true;
        for (std::size_t i = 0; i < base.px.size(); ++i) {
            base.px[i] = Premultiply(t.pixels[i]);
            opaque = opaque && (t.pixels[i] >> 24) == 255;
            uniform = uniform && t.pixels[i] == t.pixels[0];
        }
        // Halve down to a few texels; odd edges repeat their last texel.
        while (static_cast<int>(levels.size()) < kMaxLevels && (levels.back().w > 4 || levels.back().h > 4)) {
            const Level& up = levels.back();
            Level down;
            down.w = std::max(1, (up.w + 1) / 2);
            down.h = std::max(1, (up.h + 1) / 2);
            down.px.resize(static_cast<std::size_t>(down.w) * down.h);
            for (int y = 0; y < down.h; ++y) {
                const std::uint32_t* r0 = up.px.data() + static_cast<std::size_t>(std::min(2 * y, up.h - 1)) * up.w;
                const std::uint32_t* r1 = up.px.data() + static_cast<std::size_t>(std::min(2 * y + 1, up.h - 1)) * up.w;
                for (int x = 0; x < down.w; ++x) {
                    const int x0 = std::min(2 * x, up.w - 1), x1 = std::min(2 * x + 1, up.w - 1);
                    down.px[static_cast<std::size_t>(y) * down.w + x] = Mix(Mix(r0[x0], r0[x1], 128), Mix(r1[x0], r1[x1], 128), 128);
                }
            }
            levels.push_back(std::move(down));
        }
        for (Level& l : levels) {
            l.FindRuns();
            l.FindSmooth();
        }
    }
};

void SoftRenderer::Texels::Level::FindSmooth() {
    constexpr int kSmoothStep = 6;
    auto near = [](std::uint32_t a, std::uint32_t b) {
        for (int k = 0; k < 32; k += 8)
            if (std::abs(static_cast<int>((a >> k) & 0xFF) - static_cast<int>((b >> k) & 0xFF)) > kSmoothStep) return false;
        return true;
    };
    smooth = w >= 16 && h >= 16;
    for (int y = 0; y < h && smooth; ++y)
        for (int x = 0; x < w && smooth; ++x) {
            const std::uint32_t p = px[static_cast<std::size_t>(y) * w + x];
            smooth = (x + 1 >= w || near(p, px[static_cast<std::size_t>(y) * w + x + 1])) && (y + 1 >= h || near(p, px[static_cast<std::size_t>(y + 1) * w + x]));
        }
}

void SoftRenderer::Texels::Level::FindRuns() {
    constexpr int kMinHole = 6;  // narrower clear gaps are drawn through
    runs.assign(static_cast<std::size_t>(h), {0, 0, 0, 0});
    for (int y = 0; y < h; ++y) {
        const std::uint32_t* row = px.data() + static_cast<std::size_t>(y) * w;
        int first = -1, last = -1, holeStart = 0, holeEnd = 0, gapStart = -1;
        for (int x = 0; x < w; ++x) {
            if (row[x] == 0) {
                if (first >= 0 && gapStart < 0) gapStart = x;
                continue;
            }
            if (first < 0) first = x;
            if (gapStart >= 0 && x - gapStart > holeEnd - holeStart) {
                holeStart = gapStart;
                holeEnd = x;
            }
            gapStart = -1;
            last = x;
        }
        Runs& r = runs[static_cast<std::size_t>(y)];
        if (first < 0) continue;  // all clear: both runs empty
        if (holeEnd - holeStart < kMinHole) holeStart = holeEnd = last + 1;
        r = {static_cast<std::uint16_t>(first), static_cast<std::uint16_t>(holeStart), static_cast<std::uint16_t>(holeEnd),
             static_cast<std::uint16_t>(last + 1)};
    }
}

// ---- Items and their shapes -----------------------------------------------------------

namespace {

using Level = SoftRenderer::Texels::Level;

// One triangle, or two that make a parallelogram (an axis-aligned rectangle, or a
// turned one), ready to fill: texture coordinates and colour as planes over the screen
// (value = a + b x + c y).
struct Shape {
    bool rect = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // bounds (the rectangle itself for rect)
    struct Edge {
        float px, py, qy, slope;  // from (px, py) to the point at qy, x growing by slope per y
        bool leftBound;           // the inside lies to its right
    };
    Edge edges[4];
    int edgeCount = 0;
    const Level* level = nullptr;  // null: plain colour
    bool nearest = false;          // the texel under each pixel centre, unblended
    float u[3] = {}, v[3] = {};    // planes in texels of `level`, at pixel centres
    // The same in 16.16 fixed point at pixel (x, y): U0 + dUx x + dUy y, less half a
    // texel when bilinear (texel centres sit at half texels); pixels per texel step.
    std::int64_t U0 = 0, dUx = 0, dUy = 0, V0 = 0, dVx = 0, dVy = 0;
    double pixelsPerStep = 0;
    float c[4][3] = {};            // colour planes
    bool uniform = true;
    Tint tint;
    std::uint32_t plain = 0;  // premultiplied colour when untextured
    bool opaqueTexels = false;
};

struct Plane {
    float a, b, c;
};

bool SolvePlane(const eng::Vec2 p[3], const float val[3], Plane& out) {
    const float dx1 = p[1].x - p[0].x, dy1 = p[1].y - p[0].y, dx2 = p[2].x - p[0].x, dy2 = p[2].y - p[0].y;
    const float det = dx1 * dy2 - dx2 * dy1;
    if (std::fabs(det) < 1e-6f) return false;
    const float d1 = val[1] - val[0], d2 = val[2] - val[0];
    out.b = (d1 * dy2 - d2 * dy1) / det;
    out.c = (d2 * dx1 - d1 * dx2) / det;
    out.a = val[0] - out.b * p[0].x - out.c * p[0].y;
    return true;
}

}  // namespace

struct SoftRenderer::Prim {
    const Texels* tex = nullptr;
    std::uint32_t firstIndex = 0, indexCount = 0;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // pixel bounds on screen
    std::uint64_t sig = 0;
    std::vector<Shape> shapes;  // made by the first tile that draws the item
};

namespace {

// Fills `s` from vertices a, b, c (and d for a parallelogram, `rect` when it is an
// axis-aligned rectangle); false when nothing covers a pixel.
bool Prepare(Shape& s, const eng::RenderVertex* const v[], int count, bool rect, const SoftRenderer::Texels* tex) {
    eng::Vec2 p[3] = {v[0]->pos, v[1]->pos, v[2]->pos};
    s.x0 = std::min({p[0].x, p[1].x, p[2].x});
    s.x1 = std::max({p[0].x, p[1].x, p[2].x});
    s.y0 = std::min({p[0].y, p[1].y, p[2].y});
    s.y1 = std::max({p[0].y, p[1].y, p[2].y});
    if (count == 4) {
        s.x0 = std::min(s.x0, v[3]->pos.x);
        s.x1 = std::max(s.x1, v[3]->pos.x);
        s.y0 = std::min(s.y0, v[3]->pos.y);
        s.y1 = std::max(s.y1, v[3]->pos.y);
    }
    if (s.x1 <= s.x0 || s.y1 <= s.y0) return false;

    // Colour: uniform in the common case.
    const eng::Color c0 = v[0]->color;
    for (int i = 1; i < count; ++i) {
        const eng::Color ci = v[i]->color;
        s.uniform = s.uniform && ci.r == c0.r && ci.g == c0.g && ci.b == c0.b && ci.a == c0.a;
    }
    if (s.uniform) {
        s.tint = MakeTint(c0);
        s.plain = PackPremultiplied(c0);
        if (s.tint.a == 0) return false;
    } else {
        for (int ch = 0; ch < 4; ++ch) {
            const float val[3] = {(&v[0]->color.r)[ch], (&v[1]->color.r)[ch], (&v[2]->color.r)[ch]};
            Plane pl;
            if (!SolvePlane(p, val, pl)) return false;
            s.c[ch][0] = pl.a;
            s.c[ch][1] = pl.b;
            s.c[ch][2] = pl.c;
        }
    }

    if (tex && tex->uniform && s.uniform) {
        // Its one texel, tinted, is what every sample would give.
        const std::uint32_t texel = tex->levels[0].px[0];
        s.plain = s.tint.kind == Tint::None ? texel : s.tint.kind == Tint::AlphaOnly ? Scale(texel, s.tint.a) : Apply(texel, s.tint);
        if (s.plain == 0) return false;
    } else if (tex) {
        const Level& base = tex->levels[0];
        const float us[3] = {v[0]->uv.x * base.w, v[1]->uv.x * base.w, v[2]->uv.x * base.w};
        const float vs[3] = {v[0]->uv.y * base.h, v[1]->uv.y * base.h, v[2]->uv.y * base.h};
        Plane pu, pv;
        if (!SolvePlane(p, us, pu) || !SolvePlane(p, vs, pv)) return false;
        // The mip level whose texels come closest to one per pixel (a little over is sharper).
        const float area = std::fabs(pu.b * pv.c - pu.c * pv.b);
        int level = area > 0 ? static_cast<int>(std::floor(0.5f * std::log2(area) + 0.1f)) : 0;
        level = std::clamp(level, 0, static_cast<int>(tex->levels.size()) - 1);
        s.level = &tex->levels[level];
        const float k = static_cast<float>(s.level->w) / base.w, kv = static_cast<float>(s.level->h) / base.h;
        s.u[0] = pu.a * k;
        s.u[1] = pu.b * k;
        s.u[2] = pu.c * k;
        s.v[0] = pv.a * kv;
        s.v[1] = pv.b * kv;
        s.v[2] = pv.c * kv;
        s.opaqueTexels = tex->opaque;
        // Texel centres on pixel centres at one texel per pixel: the bilinear sample is the texel itself.
        auto whole = [](float x) { return std::fabs(x - std::round(x)) < 1.f / 64; };
        s.nearest = s.level->smooth || (std::fabs(s.u[1] - 1) < 1e-4f && std::fabs(s.u[2]) < 1e-4f && std::fabs(s.v[2] - 1) < 1e-4f &&
                                        std::fabs(s.v[1]) < 1e-4f && whole(s.u[0]) && whole(s.v[0]));
        auto fixed = [](double f) { return static_cast<std::int64_t>(std::llround(std::clamp(f, -30000.0, 30000.0) * 65536.0)); };
        const double half = s.nearest ? 0 : 0.5;
        s.U0 = fixed(s.u[0] + 0.5 * (s.u[1] + s.u[2]) - half);
        s.V0 = fixed(s.v[0] + 0.5 * (s.v[1] + s.v[2]) - half);
        s.dUx = fixed(s.u[1]);
        s.dUy = fixed(s.u[2]);
        s.dVx = fixed(s.v[1]);
        s.dVy = fixed(s.v[2]);
        s.pixelsPerStep = s.dUx > 0 ? 1.0 / static_cast<double>(s.dUx) : 0;
    }

    if (rect) {
        s.rect = true;
        return true;
    }
    // Edges in a fixed point order, so two shapes sharing an edge split its pixels exactly.
    // Each side of a triangle or a parallelogram has at most two edges, which meet at the
    // shape's leftmost (or rightmost) corner: the edges of a side bound every row between them.
    eng::Vec2 centre{0, 0};
    for (int i = 0; i < count; ++i) centre = {centre.x + v[i]->pos.x / count, centre.y + v[i]->pos.y / count};
    for (int i = 0; i < count; ++i) {
        eng::Vec2 a = v[i]->pos, b = v[(i + 1) % count]->pos;
        const eng::Vec2 other = count == 3 ? v[(i + 2) % 3]->pos : centre;
        if (a.y == b.y) continue;  // the row range takes care of horizontal edges
        if (b.y < a.y) std::swap(a, b);
        Shape::Edge& e = s.edges[s.edgeCount++];
        e.px = a.x;
        e.py = a.y;
        e.qy = b.y;
        e.slope = (b.x - a.x) / (b.y - a.y);
        const float side = (b.x - a.x) * (other.y - a.y) - (b.y - a.y) * (other.x - a.x);
        e.leftBound = side < 0;
    }
    return s.edgeCount >= 2;
}

// True when the two triangles (a b c) (a c d) make an axis-aligned rectangle whose
// texture coordinates run along its sides and whose colour changes only from top to bottom.
bool IsRect(const eng::RenderVertex* const q[4]) {
    float xs[2] = {q[0]->pos.x, q[0]->pos.x}, ys[2] = {q[0]->pos.y, q[0]->pos.y};
    for (int i = 1; i < 4; ++i) {
        xs[0] = std::min(xs[0], q[i]->pos.x);
        xs[1] = std::max(xs[1], q[i]->pos.x);
        ys[0] = std::min(ys[0], q[i]->pos.y);
        ys[1] = std::max(ys[1], q[i]->pos.y);
    }
    int corners = 0;
    for (int i = 0; i < 4; ++i) {
        const bool left = q[i]->pos.x == xs[0], right = q[i]->pos.x == xs[1];
        const bool top = q[i]->pos.y == ys[0], bottom = q[i]->pos.y == ys[1];
        if (!(left || right) || !(top || bottom)) return false;
        corners |= 1 << ((right ? 1 : 0) + (bottom ? 2 : 0));
    }
    if (corners != 15) return false;
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j) {
            const eng::RenderVertex &a = *q[i], &b = *q[j];
            if (a.pos.x == b.pos.x && a.uv.x != b.uv.x) return false;
            if (a.pos.y == b.pos.y && (a.uv.y != b.uv.y || a.color.r != b.color.r || a.color.g != b.color.g ||
                                       a.color.b != b.color.b || a.color.a != b.color.a))
                return false;
        }
    return true;
}

// True when the two triangles (a b c) (a c d) make a parallelogram over which texture
// coordinates and colour change evenly: one shape then fills both, a span a row.
bool IsParallelogram(const eng::RenderVertex* const q[4]) {
    auto even = [](float a, float b, float c, float d, float tolerance) { return std::fabs(a + c - b - d) <= tolerance; };
    const float span = std::max({std::fabs(q[0]->pos.x - q[2]->pos.x), std::fabs(q[0]->pos.y - q[2]->pos.y), 1.f});
    const float posTolerance = span * 1e-5f;
    return even(q[0]->pos.x, q[1]->pos.x, q[2]->pos.x, q[3]->pos.x, posTolerance) &&
           even(q[0]->pos.y, q[1]->pos.y, q[2]->pos.y, q[3]->pos.y, posTolerance) && even(q[0]->uv.x, q[1]->uv.x, q[2]->uv.x, q[3]->uv.x, 1e-6f) &&
           even(q[0]->uv.y, q[1]->uv.y, q[2]->uv.y, q[3]->uv.y, 1e-6f) &&
           even(q[0]->color.r, q[1]->color.r, q[2]->color.r, q[3]->color.r, 1e-6f) &&
           even(q[0]->color.g, q[1]->color.g, q[2]->color.g, q[3]->color.g, 1e-6f) &&
           even(q[0]->color.b, q[1]->color.b, q[2]->color.b, q[3]->color.b, 1e-6f) &&
           even(q[0]->color.a, q[1]->color.a, q[2]->color.a, q[3]->color.a, 1e-6f);
}

// ---- Spans ------------------------------------------------------------------------------

inline std::uint32_t Texel(const Level& l, int x, int y) {
    x = std::clamp(x, 0, l.w - 1);
    y = std::clamp(y, 0, l.h - 1);
    return l.px[static_cast<std::size_t>(y) * l.w + x];
}

// The blend weight, out of 256, of a 16.16 coordinate's texel to the right (or below).
inline std::uint32_t Fraction(std::int32_t f) { return (static_cast<std::uint32_t>(f) >> 8) & 0xFF; }

// u, v: 16.16 texel coordinates of the sample point (texel centres at whole numbers).
inline std::uint32_t Bilinear(const Level& l, std::int32_t u, std::int32_t v) {
    const int x = u >> 16, y = v >> 16;
    const std::uint32_t fx = Fraction(u), fy = Fraction(v);
    std::uint32_t p00, p10, p01, p11;
    if (x >= 0 && y >= 0 && x + 1 < l.w && y + 1 < l.h) {
        const std::uint32_t* row = l.px.data() + static_cast<std::size_t>(y) * l.w + x;
        p00 = row[0];
        p10 = row[1];
        p01 = row[l.w];
        p11 = row[l.w + 1];
    } else {
        p00 = Texel(l, x, y);
        p10 = Texel(l, x + 1, y);
        p01 = Texel(l, x, y + 1);
        p11 = Texel(l, x + 1, y + 1);
    }
    if ((p00 | p10 | p01 | p11) == 0) return 0;
    return Mix(Mix(p00, p10, fx), Mix(p01, p11, fx), fy);
}

inline Lanes TintLanes(const Tint& t) {
    const std::uint32_t f[4] = {t.r, t.g, t.b, t.a};
    Lanes k;
    for (int i = 0; i < 4 * kVec; ++i) k[i] = static_cast<std::uint16_t>(f[i % 4]);
    return k;
}

template <Tint::Kind K>
inline std::uint32_t Tinted(std::uint32_t p, const Tint& t) {
    if constexpr (K == Tint::None) return p;
    else if constexpr (K == Tint::AlphaOnly) return Scale(p, t.a);
    else return Apply(p, t);
}

// a towards b by w / 256, per lane: Mix four pixels at a time.
inline Lanes Lerp(Lanes a, Lanes b, Lanes w) { return (a * (256 - w) + b * w) >> 8; }

// One sample, tinted and laid over *dst.
template <Tint::Kind K>
inline void BlendOne(std::uint32_t* dst, std::uint32_t s, const Tint& t) {
    if (s) *dst = Over(*dst, Tinted<K>(s, t));
}

// Four samples, tinted (k: TintLanes) and laid over dst[0..3].
template <Tint::Kind K>
inline void Blend4(std::uint32_t* dst, Lanes src, Lanes k) {
    if constexpr (K != Tint::None) src = (src * k) >> 8;
    Store(Over4(Load(dst), src), dst);
}

// Four bilinear samples from their texels (a b over c d), x weights wx, y weights wy.
// Clear texels blend to nothing; testing for them would cost more in missed branches
// than it saves (the runs have left out most of them).
template <Tint::Kind K>
inline void Bilinear4(std::uint32_t* dst, Quad a, Quad b, Quad c, Quad d, Lanes wx, Lanes wy, Lanes k) {
    Blend4<K>(dst, Lerp(Lerp(Widen(a), Widen(b), wx), Lerp(Widen(c), Widen(d), wx), wy), k);
}

// The texels at p[o0], p[o1], p[o2] and p[o3].
inline Quad Gather(const std::uint32_t* p, int o0, int o1, int o2, int o3) { return Quad{p[o0], p[o1], p[o2], p[o3]}; }

// Runs group(i, out) for pixels i to i + 3 of a span of n, out pointing at where they
// go; the last few go through a copy, so that a group never writes past the span.
// Without kWide every pixel goes alone through one(i, out).
template <bool kWide, typename Group, typename One>
inline void Groups(std::uint32_t* dst, int n, const Group& group, const One& one) {
    if constexpr (!kWide) {
        for (int i = 0; i < n; ++i) one(i, dst + i);
    } else {
        int i = 0;
        for (; i + kVec <= n; i += kVec) group(i, dst + i);
        if (const int rest = n - i; rest > 0) {
            std::uint32_t tail[kVec] = {};
            for (int j = 0; j < rest; ++j) tail[j] = dst[i + j];
            group(i, tail);
            for (int j = 0; j < rest; ++j) dst[i + j] = tail[j];
        }
    }
}

// Spans go four pixels at a time (kWide) where all their texels lie inside the
// texture, and one at a time (clamped) near its edges.
template <bool kWide, bool kNearest, Tint::Kind K>
inline void TexturedSpan(std::uint32_t* dst, int n, std::int32_t u, std::int32_t v, std::int32_t du, std::int32_t dv, const Level& l,
                         const Tint& t, bool opaque) {
    static_assert(kVec == 4, "the gathers below take four texels");
    const Lanes k = TintLanes(t);
    if constexpr (kNearest) {
        const int y = v >> 16;
        if (dv == 0 && du == 65536 && y >= 0 && y < l.h) {
            // A straight run of one texture row, clamped at its ends.
            const std::uint32_t* row = l.px.data() + static_cast<std::size_t>(y) * l.w;
            const int x = u >> 16;
            if (K == Tint::None && opaque && x >= 0 && x + n <= l.w) {
                std::memcpy(dst, row + x, static_cast<std::size_t>(n) * 4);
                return;
            }
            Groups<kWide>(
                dst, n,
                [&](int i, std::uint32_t* out) {
                    if (x + i < 0 || x + i + kVec > l.w) {
                        for (int j = 0; j < kVec; ++j) BlendOne<K>(out + j, row[std::clamp(x + i + j, 0, l.w - 1)], t);
                    } else {
                        Blend4<K>(out, Load(row + x + i), k);
                    }
                },
                [&](int i, std::uint32_t* out) { BlendOne<K>(out, row[std::clamp(x + i, 0, l.w - 1)], t); });
            return;
        }
        Groups<kWide>(
            dst, n,
            [&](int i, std::uint32_t* out) {
                const std::int32_t ui = u + i * du, vi = v + i * dv;
                const int xa = ui >> 16, ya = vi >> 16, xb = (ui + 3 * du) >> 16, yb = (vi + 3 * dv) >> 16;
                Quad s;
                if (std::min(xa, xb) >= 0 && std::min(ya, yb) >= 0 && std::max(xa, xb) < l.w && std::max(ya, yb) < l.h) {
                    int o[kVec];
                    for (int j = 0; j < kVec; ++j) o[j] = ((vi + j * dv) >> 16) * l.w + ((ui + j * du) >> 16);
                    s = Gather(l.px.data(), o[0], o[1], o[2], o[3]);
                } else {
                    s = Quad{Texel(l, xa, ya), Texel(l, (ui + du) >> 16, (vi + dv) >> 16), Texel(l, (ui + 2 * du) >> 16, (vi + 2 * dv) >> 16),
                             Texel(l, xb, yb)};
                }
                Blend4<K>(out, Widen(s), k);
            },
            [&](int i, std::uint32_t* out) { BlendOne<K>(out, Texel(l, (u + i * du) >> 16, (v + i * dv) >> 16), t); });
        return;
    }
    auto one = [&](int i, std::uint32_t* out) { BlendOne<K>(out, Bilinear(l, u + i * du, v + i * dv), t); };
    if (dv == 0) {
        // Along one pair of texture rows: the rows and their weight hold for the whole run.
        const int y = v >> 16;
        const std::uint32_t* row0 = l.px.data() + static_cast<std::size_t>(std::clamp(y, 0, l.h - 1)) * l.w;
        const std::uint32_t* row1 = l.px.data() + static_cast<std::size_t>(std::clamp(y + 1, 0, l.h - 1)) * l.w;
        const Lanes wy = Splat(Fraction(v));
        // Near the texture's side edges: the same four samples with their texel columns clamped.
        auto alone = [&](int i, std::uint32_t* out) {
            const std::int32_t ui = u + i * du;
            int left[kVec], right[kVec];
            for (int j = 0; j < kVec; ++j) {
                const int x = (ui + j * du) >> 16;
                left[j] = std::clamp(x, 0, l.w - 1);
                right[j] = std::clamp(x + 1, 0, l.w - 1);
            }
            const Quad f{Fraction(ui), Fraction(ui + du), Fraction(ui + 2 * du), Fraction(ui + 3 * du)};
            Bilinear4<K>(out, Gather(row0, left[0], left[1], left[2], left[3]), Gather(row0, right[0], right[1], right[2], right[3]),
                         Gather(row1, left[0], left[1], left[2], left[3]), Gather(row1, right[0], right[1], right[2], right[3]), Weights(f), wy,
                         k);
        };
        if (du == 65536) {
            // One texel per pixel, moved by a fraction of one: the same weights for every
            // pixel, and the texels of four pixels side by side in their rows.
            const Lanes wx = Splat(Fraction(u));
            const int x = u >> 16;
            Groups<kWide>(
                dst, n,
                [&](int i, std::uint32_t* out) {
                    if (x + i < 0 || x + i + kVec >= l.w) return alone(i, out);
                    const std::uint32_t *r0 = row0 + x + i, *r1 = row1 + x + i;
                    Bilinear4<K>(out, LoadQuad(r0), LoadQuad(r0 + 1), LoadQuad(r1), LoadQuad(r1 + 1), wx, wy, k);
                },
                one);
            return;
        }
        Groups<kWide>(
            dst, n,
            [&](int i, std::uint32_t* out) {
                const std::int32_t ui = u + i * du;
                const int x0 = ui >> 16, x1 = (ui + du) >> 16, x2 = (ui + 2 * du) >> 16, x3 = (ui + 3 * du) >> 16;
                if (std::min(x0, x3) < 0 || std::max(x0, x3) + 1 >= l.w) return alone(i, out);
                const Quad f{Fraction(ui), Fraction(ui + du), Fraction(ui + 2 * du), Fraction(ui + 3 * du)};
                Bilinear4<K>(out, Gather(row0, x0, x1, x2, x3), Gather(row0 + 1, x0, x1, x2, x3), Gather(row1, x0, x1, x2, x3),
                             Gather(row1 + 1, x0, x1, x2, x3), Weights(f), wy, k);
            },
            one);
        return;
    }
    Groups<kWide>(
        dst, n,
        [&](int i, std::uint32_t* out) {
            // Turned, a picture's pixels meet its edges all along: clamp each texel rather
            // than leave the group to the one-at-a-time path.
            const std::int32_t ui = u + i * du, vi = v + i * dv;
            const std::uint32_t* p = l.px.data();
            const Quad fx{Fraction(ui), Fraction(ui + du), Fraction(ui + 2 * du), Fraction(ui + 3 * du)};
            const Quad fy{Fraction(vi), Fraction(vi + dv), Fraction(vi + 2 * dv), Fraction(vi + 3 * dv)};
            const int xa = ui >> 16, ya = vi >> 16, xb = (ui + 3 * du) >> 16, yb = (vi + 3 * dv) >> 16;
            if (std::min(xa, xb) >= 0 && std::min(ya, yb) >= 0 && std::max(xa, xb) + 1 < l.w && std::max(ya, yb) + 1 < l.h) {
                int o[kVec];
                for (int j = 0; j < kVec; ++j) o[j] = ((vi + j * dv) >> 16) * l.w + ((ui + j * du) >> 16);
                Bilinear4<K>(out, Gather(p, o[0], o[1], o[2], o[3]), Gather(p + 1, o[0], o[1], o[2], o[3]), Gather(p + l.w, o[0], o[1], o[2], o[3]),
                             Gather(p + l.w + 1, o[0], o[1], o[2], o[3]), Weights(fx), Weights(fy), k);
                return;
            }
            int o00[kVec], o10[kVec], o01[kVec], o11[kVec];
            for (int j = 0; j < kVec; ++j) {
                const int x = (ui + j * du) >> 16, y = (vi + j * dv) >> 16;
                const int x0 = std::clamp(x, 0, l.w - 1), x1 = std::clamp(x + 1, 0, l.w - 1);
                const int r0 = std::clamp(y, 0, l.h - 1) * l.w, r1 = std::clamp(y + 1, 0, l.h - 1) * l.w;
                o00[j] = r0 + x0;
                o10[j] = r0 + x1;
                o01[j] = r1 + x0;
                o11[j] = r1 + x1;
            }
            Bilinear4<K>(out, Gather(p, o00[0], o00[1], o00[2], o00[3]), Gather(p, o10[0], o10[1], o10[2], o10[3]),
                         Gather(p, o01[0], o01[1], o01[2], o01[3]), Gather(p, o11[0], o11[1], o11[2], o11[3]), Weights(fx), Weights(fy), k);
        },
        one);
}

template <bool kWide>
void PlainSpan(std::uint32_t* dst, int n, std::uint32_t colour) {
    if ((colour >> 24) == 255) {
        std::fill(dst, dst + n, colour);
        return;
    }
    const Lanes src = Widen(Quad{} + colour);
    Groups<kWide>(
        dst, n, [&](int, std::uint32_t* out) { Store(Over4(Load(out), src), out); },
        [&](int, std::uint32_t* out) { *out = Over(*out, colour); });
}

template <bool kWide>
inline void Texture(const Shape& s, const Tint& tint, std::uint32_t* dst, int n, std::int32_t U, std::int32_t V, std::int32_t dU, std::int32_t dV) {
    const Level& l = *s.level;
    switch (tint.kind) {
        case Tint::None:
            if (s.nearest) TexturedSpan<kWide, true, Tint::None>(dst, n, U, V, dU, dV, l, tint, s.opaqueTexels);
            else TexturedSpan<kWide, false, Tint::None>(dst, n, U, V, dU, dV, l, tint, s.opaqueTexels);
            break;
        case Tint::AlphaOnly:
            if (s.nearest) TexturedSpan<kWide, true, Tint::AlphaOnly>(dst, n, U, V, dU, dV, l, tint, false);
            else TexturedSpan<kWide, false, Tint::AlphaOnly>(dst, n, U, V, dU, dV, l, tint, false);
            break;
        case Tint::Full:
            if (s.nearest) TexturedSpan<kWide, true, Tint::Full>(dst, n, U, V, dU, dV, l, tint, false);
            else TexturedSpan<kWide, false, Tint::Full>(dst, n, U, V, dU, dV, l, tint, false);
            break;
    }
}

// One row of a shape from pixel xa to xb (exclusive) at row y.
template <bool kWide>
inline void Span(const Shape& s, std::uint32_t* row, int xa, int xb, int y) {
    const int n = xb - xa;
    if (n <= 0) return;
    Tint tint = s.tint;
    std::uint32_t plain = s.plain;
    if (!s.uniform) {
        const float xm = (xa + xb) * 0.5f, yc = y + 0.5f;
        eng::Color c;
        for (int ch = 0; ch < 4; ++ch) (&c.r)[ch] = s.c[ch][0] + s.c[ch][1] * xm + s.c[ch][2] * yc;
        tint = MakeTint(c);
        plain = PackPremultiplied(c);
        if (tint.a == 0) return;
    }
    std::uint32_t* dst = row + xa;
    if (!s.level) {
        PlainSpan<kWide>(dst, n, plain);
        return;
    }
    const Level& l = *s.level;
    const auto U = static_cast<std::int32_t>(s.U0 + s.dUx * xa + s.dUy * y), V = static_cast<std::int32_t>(s.V0 + s.dVx * xa + s.dVy * y);
    const auto dU = static_cast<std::int32_t>(s.dUx), dV = static_cast<std::int32_t>(s.dVx);
    if (!s.rect || dV != 0 || dU <= 0) {
        Texture<kWide>(s, tint, dst, n, U, V, dU, dV);
        return;
    }
    // Only the runs of texels that are not clear, on the one or two rows sampled.
    const int y0 = std::clamp(V >> 16, 0, l.h - 1), y1 = s.nearest ? y0 : std::clamp((V >> 16) + 1, 0, l.h - 1);
    const auto& r0 = l.runs[static_cast<std::size_t>(y0)];
    const auto& r1 = l.runs[static_cast<std::size_t>(y1)];
    const int reach = s.nearest ? 0 : 1;  // a bilinear sample also reads the texel to its right
    auto run = [&](int t0, int t1) {
        if (t1 <= t0) return;
        // Pixels whose sample (U + i dU) >> 16 may fall in [t0 - reach, t1 - 1], a pixel wider each way.
        const int i0 = std::max(0, static_cast<int>(std::floor((static_cast<double>(t0 - reach) * 65536 - U) * s.pixelsPerStep)) - 1);
        const int i1 = std::min(n, static_cast<int>(std::ceil((static_cast<double>(t1) * 65536 - U) * s.pixelsPerStep)) + 1);
        if (i1 > i0) Texture<kWide>(s, tint, dst + i0, i1 - i0, U + i0 * dU, V, dU, 0);
    };
    // The two rows' runs, merged where they overlap.
    int a0 = std::min(r0.a0, r1.a0), a1 = std::max(r0.a1, r1.a1);
    int b0 = std::min(r0.b0, r1.b0), b1 = std::max(r0.b1, r1.b1);
    if (r0.a1 <= r0.a0) a0 = r1.a0, a1 = r1.a1, b0 = r1.b0, b1 = r1.b1;
    else if (r1.a1 <= r1.a0) a0 = r0.a0, a1 = r0.a1, b0 = r0.b0, b1 = r0.b1;
    if (b0 <= a1) {
        run(a0, std::max(a1, b1));
    } else {
        run(a0, a1);
        run(b0, b1);
    }
}

// First pixel whose centre lies at or after f.
inline int FirstAt(float f) { return static_cast<int>(std::ceil(f - 0.5f)); }

struct Clip {
    int x0, y0, x1, y1;
};

template <bool kWide>
inline void FillRows(const Shape& s, std::uint32_t* frame, int stride, const Clip& clip) {
    const int ya = std::max(clip.y0, FirstAt(s.y0)), yb = std::min(clip.y1, FirstAt(s.y1));
    if (s.rect) {
        const int xa = std::max(clip.x0, FirstAt(s.x0)), xb = std::min(clip.x1, FirstAt(s.x1));
        for (int y = ya; y < yb; ++y) Span<kWide>(s, frame + static_cast<std::ptrdiff_t>(y) * stride, xa, xb, y);
        return;
    }
    for (int y = ya; y < yb; ++y) {
        const float yc = y + 0.5f;
        float xl = -1e9f, xr = 1e9f;
        for (int i = 0; i < s.edgeCount; ++i) {
            const Shape::Edge& e = s.edges[i];
            const float x = e.px + (std::clamp(yc, e.py, e.qy) - e.py) * e.slope;
            if (e.leftBound) xl = std::max(xl, x);
            else xr = std::min(xr, x);
        }
        const int xa = std::max(clip.x0, FirstAt(xl)), xb = std::min(clip.x1, FirstAt(xr));
        Span<kWide>(s, frame + static_cast<std::ptrdiff_t>(y) * stride, xa, xb, y);
    }
}

// Fills `s` inside `clip`, every span of it compiled for the instructions of one kind of CPU.
using FillFn = void (*)(const Shape&, std::uint32_t*, int, const Clip&);

[[gnu::flatten]] void FillPortable(const Shape& s, std::uint32_t* frame, int stride, const Clip& clip) { FillRows<true>(s, frame, stride, clip); }

void FillOneByOne(const Shape& s, std::uint32_t* frame, int stride, const Clip& clip) { FillRows<false>(s, frame, stride, clip); }

#if defined(__x86_64__) && defined(__GNUC__)
[[gnu::flatten, gnu::target("avx2")]] void FillAvx2(const Shape& s, std::uint32_t* frame, int stride, const Clip& clip) {
    FillRows<true>(s, frame, stride, clip);
}
#endif

FillFn WidestFill() {
#if defined(__x86_64__) && defined(__GNUC__)
    if (__builtin_cpu_supports("avx2")) return FillAvx2;
#endif
    return FillPortable;
}

}  // namespace

// ---- The renderer ---------------------------------------------------------------------

namespace {

}  // namespace

SoftRenderer::SoftRenderer(int width, int height, SdlText& text, int workers, Vectors vectors)
    : width_(width),
      height_(height),
      tilesX_((width + kTileW - 1) / kTileW),
      tilesY_((height + kTileH - 1) / kTileH),
      text_(text),
      frame_(static_cast<std::size_t>(width) * height, 0xFF000000u),
      snapshot_(frame_.size(), 0),
      tiles_(static_cast<std::size_t>(tilesX_) * tilesY_),
      bins_(tiles_.size()),
      oneByOne_(vectors == Vectors::None) {
    if (workers < 0) workers = std::clamp(UsableCores() - 1, 0, kMaxWorkers);
    for (int i = 0; i < workers; ++i) workers_.emplace_back([this] { Work(); });
}

SoftRenderer::~SoftRenderer() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : workers_) t.join();
}

void SoftRenderer::Work() {
    std::uint64_t seen = 0;
    for (;;) {
        std::size_t count = 0;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [&] { return stop_ || generation_ != seen; });
            if (stop_) return;
            seen = generation_;
            count = jobCount_;
            ++active_;
        }
        for (std::size_t i; (i = next_++) < count;) (*job_)(i);
        std::lock_guard<std::mutex> lock(mutex_);
        if (--active_ == 0) finished_.notify_one();
    }
}

// The caller waits only for the workers that took a share. On a busy machine a
// woken worker may not run for several milliseconds; by then the caller has drawn
// its tiles, and the frame goes on without it.
void SoftRenderer::RunParallel(std::size_t count, const std::function<void(std::size_t)>& job) {
    if (!workers_.empty() && count > 1) {
        {
            std::unique_lock<std::mutex> lock(mutex_);
            finished_.wait(lock, [&] { return active_ == 0; });  // a late one still looking at the last batch
            next_ = 0;
            job_ = &job;
            jobCount_ = count;
            ++generation_;
        }
        wake_.notify_all();
        for (std::size_t i; (i = next_++) < count;) job(i);
        std::unique_lock<std::mutex> lock(mutex_);
        finished_.wait(lock, [&] { return active_ == 0; });
        return;
    }
    for (std::size_t i = 0; i < count; ++i) job(i);
}

void SoftRenderer::Invalidate() {
    for (Tile& t : tiles_) t.valid = false;
}

const SoftRenderer::Texels* SoftRenderer::TexelsFor(const eng::Texture& t) {
    if (t.width <= 0 || t.height <= 0) return nullptr;
    std::unique_ptr<Texels>& slot = texels_[t.id];
    if (!slot || slot->version != t.version) {
        t.Load();
        if (t.pixels.size() < static_cast<std::size_t>(t.width) * t.height) {
            texels_.erase(t.id);
            return nullptr;
        }
        if (!slot) slot = std::make_unique<Texels>();
        slot->Build(t);
        slot->version = t.version;
        t.Release();
    }
    slot->lastUsed = frameNo_;
    return slot.get();
}

void SoftRenderer::AddPrim(const Texels* tex, std::uint32_t firstIndex, std::uint32_t indexCount, std::uint64_t textureKey) {
    if (indexCount < 3) return;
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    std::uint64_t sig = Mix64(textureKey, indexCount);
    for (std::uint32_t i = firstIndex; i < firstIndex + indexCount; ++i) {
        const eng::RenderVertex& v = vertices_[static_cast<std::size_t>(indices_[i])];
        x0 = std::min(x0, v.pos.x);
        x1 = std::max(x1, v.pos.x);
        y0 = std::min(y0, v.pos.y);
        y1 = std::max(y1, v.pos.y);
        sig = Mix64(sig, (static_cast<std::uint64_t>(Bits(v.pos.x)) << 32) | Bits(v.pos.y));
        sig = Mix64(sig, (static_cast<std::uint64_t>(Bits(v.uv.x)) << 32) | Bits(v.uv.y));
        sig = Mix64(sig, (static_cast<std::uint64_t>(Bits(v.color.r)) << 32) | Bits(v.color.g));
        sig = Mix64(sig, (static_cast<std::uint64_t>(Bits(v.color.b)) << 32) | Bits(v.color.a));
    }
    // Items keep their storage from frame to frame, so drawing allocates nothing.
    if (primCount_ == prims_.size()) prims_.emplace_back();
    Prim& p = prims_[primCount_];
    p.shapes.clear();
    p.tex = tex;
    p.firstIndex = firstIndex;
    p.indexCount = indexCount;
    p.x0 = std::max(0, static_cast<int>(std::floor(x0)));
    p.y0 = std::max(0, static_cast<int>(std::floor(y0)));
    p.x1 = std::min(width_, static_cast<int>(std::ceil(x1)));
    p.y1 = std::min(height_, static_cast<int>(std::ceil(y1)));
    if (p.x1 <= p.x0 || p.y1 <= p.y0) return;
    p.sig = sig;
    const auto index = static_cast<std::uint32_t>(primCount_++);
    for (int ty = p.y0 / kTileH; ty <= (p.y1 - 1) / kTileH; ++ty)
        for (int tx = p.x0 / kTileW; tx <= (p.x1 - 1) / kTileW; ++tx) bins_[static_cast<std::size_t>(ty) * tilesX_ + tx].push_back(index);
}

void SoftRenderer::Collect(const eng::RenderList& list) {
    primCount_ = 0;
    for (auto& b : bins_) b.clear();
    // Frame pixels count rows down from the top; the list counts up from the bottom, in
    // logical screen pixels that the frame may show larger or smaller.
    const float h = static_cast<float>(height_);
    const float sx = static_cast<float>(width_) / static_cast<float>(eng::Screen::width);
    const float sy = static_cast<float>(height_) / static_cast<float>(eng::Screen::height);
    auto toFrame = [&](eng::RenderVertex v) {
        v.pos.x *= sx;
        v.pos.y = h - v.pos.y * sy;
        return v;
    };
    auto src = list.vertices();
    vertices_.resize(src.size());
    for (std::size_t i = 0; i < src.size(); ++i) vertices_[i] = toFrame(src[i]);
    auto idx = list.indices();
    indices_.assign(idx.begin(), idx.end());

    for (const eng::RenderItem& item : list.items()) {
        if (item.kind == eng::RenderItem::Kind::Text) {
            quads_.clear();
            text_.Layout(list.text(item.text), std::min(sx, sy), quads_);
            for (const TextQuad& q : quads_) {
                const Texels* tex = TexelsFor(*q.texture);
                if (!tex) continue;
                const auto base = static_cast<std::int32_t>(vertices_.size());
                for (const eng::RenderVertex& c : q.corners) vertices_.push_back(toFrame(c));
                const auto first = static_cast<std::uint32_t>(indices_.size());
                for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + k);
                AddPrim(tex, first, 6, Mix64(q.texture->id, q.texture->version));
            }
            continue;
        }
        const Texels* tex = item.texture ? TexelsFor(*item.texture) : nullptr;
        if (item.texture && !tex) continue;
        AddPrim(tex, item.firstIndex, item.indexCount, item.texture ? Mix64(item.texture->id, item.texture->version) : 0);
    }
    if (shapeStateSize_ < primCount_) {
        shapeStateSize_ = primCount_ * 2;
        shapeState_ = std::make_unique<std::atomic<std::uint8_t>[]>(shapeStateSize_);
    }
    for (std::size_t i = 0; i < primCount_; ++i) shapeState_[i].store(kUnshaped, std::memory_order_relaxed);
}

const SoftRenderer::Prim& SoftRenderer::Shaped(std::uint32_t index) {
    std::atomic<std::uint8_t>& state = shapeState_[index];
    std::uint8_t now = state.load(std::memory_order_acquire);
    if (now == kShaped) return prims_[index];
    if (now == kUnshaped && state.compare_exchange_strong(now, kShaping, std::memory_order_acq_rel)) {
        MakeShapes(prims_[index]);
        state.store(kShaped, std::memory_order_release);
        return prims_[index];
    }
    while (state.load(std::memory_order_acquire) != kShaped) std::this_thread::yield();  // another tile is shaping it
    return prims_[index];
}

void SoftRenderer::MakeShapes(Prim& p) {
    const std::int32_t* idx = indices_.data() + p.firstIndex;
    auto vertex = [&](std::uint32_t k) { return &vertices_[static_cast<std::size_t>(idx[k])]; };
    for (std::uint32_t k = 0; k + 2 < p.indexCount; k += 3) {
        const eng::RenderVertex* corners[4] = {vertex(k), vertex(k + 1), vertex(k + 2), nullptr};
        Shape s;
        // Two triangles (a b c) (a c d) in a row often make one rectangle, upright or turned.
        if (k + 5 < p.indexCount && idx[k + 3] == idx[k] && idx[k + 4] == idx[k + 2]) {
            corners[3] = vertex(k + 5);
            const bool rect = IsRect(corners);
            if (rect || IsParallelogram(corners)) {
                if (Prepare(s, corners, 4, rect, p.tex)) p.shapes.push_back(s);
                k += 3;
                continue;
            }
        }
        if (Prepare(s, corners, 3, false, p.tex)) p.shapes.push_back(s);
    }
}

void SoftRenderer::DrawTile(std::size_t ti) {
    static const FillFn widest = WidestFill();
    const FillFn fill = oneByOne_ ? FillOneByOne : widest;
    Tile& tile = tiles_[ti];
    const std::vector<std::uint32_t>& bin = bins_[ti];
    const std::vector<std::uint64_t>& sigs = tile.now;
    const int tx = static_cast<int>(ti % static_cast<std::size_t>(tilesX_)), ty = static_cast<int>(ti / static_cast<std::size_t>(tilesX_));
    const Clip clip{tx * kTileW, ty * kTileH, std::min(width_, (tx + 1) * kTileW), std::min(height_, (ty + 1) * kTileH)};
    const std::size_t n = sigs.size();
    std::size_t same = 0;  // leading items unchanged since the last draw
    if (tile.valid)
        while (same < n && same < tile.drawn.size() && sigs[same] == tile.drawn[same]) ++same;

    auto copyRows = [&](std::vector<std::uint32_t>& to, const std::vector<std::uint32_t>& from) {
        for (int y = clip.y0; y < clip.y1; ++y) {
            const std::size_t at = static_cast<std::size_t>(y) * width_ + clip.x0;
            std::memcpy(to.data() + at, from.data() + at, static_cast<std::size_t>(clip.x1 - clip.x0) * 4);
        }
    };
    std::size_t start = 0;
    if (tile.valid && tile.snapCount > 0 && tile.snapCount <= n && PrefixHash(sigs, tile.snapCount) == tile.snapHash) {
        copyRows(frame_, snapshot_);
        start = tile.snapCount;
    } else {
        tile.snapCount = 0;
        for (int y = clip.y0; y < clip.y1; ++y) {
            std::uint32_t* row = frame_.data() + static_cast<std::size_t>(y) * width_;
            std::fill(row + clip.x0, row + clip.x1, background_);
        }
    }
    auto snap = [&](std::size_t count) {
        copyRows(snapshot_, frame_);
        tile.snapCount = count;
        tile.snapHash = PrefixHash(sigs, count);
    };
    for (std::size_t i = start; i < n; ++i) {
        if (i == same && same > start) snap(same);
        for (const Shape& s : Shaped(bin[i]).shapes) fill(s, frame_.data(), width_, clip);
    }
    if (same == n && same > start) snap(same);
    tile.drawn.swap(tile.now);
    tile.valid = true;
}

void SoftRenderer::EvictUnused() {
    std::size_t bytes = 0;
    for (auto it = texels_.begin(); it != texels_.end();) {
        if (frameNo_ - it->second->lastUsed > kUnusedFor) {
            it = texels_.erase(it);
        } else {
            bytes += it->second->Bytes();
            ++it;
        }
    }
    if (bytes <= kTexelBudget) return;
    std::vector<std::pair<std::int64_t, std::uint64_t>> byAge;  // last used, texture
    for (const auto& [id, t] : texels_)
        if (t->lastUsed < frameNo_) byAge.emplace_back(t->lastUsed, id);
    std::sort(byAge.begin(), byAge.end());
    for (const auto& [used, id] : byAge) {
        if (bytes <= kTexelBudget) break;
        auto it = texels_.find(id);
        bytes -= it->second->Bytes();
        texels_.erase(it);
    }
}

void SoftRenderer::Draw(const eng::RenderList& list, eng::Color background) {
    ++frameNo_;
    changed_.clear();
    dirty_.clear();
    const std::uint32_t bg = PackPremultiplied({background.r, background.g, background.b, 1});
    if (bg != background_) {
        background_ = bg;
        Invalidate();
    }
    Collect(list);
    // Which tiles changed; the threads then share them out.
    for (std::size_t ti = 0; ti < tiles_.size(); ++ti) {
        Tile& tile = tiles_[ti];
        tile.now.clear();
        for (std::uint32_t p : bins_[ti]) tile.now.push_back(prims_[p].sig);
        if (tile.valid && tile.now == tile.drawn) continue;
        dirty_.push_back(ti);
        const int tx = static_cast<int>(ti % static_cast<std::size_t>(tilesX_)), ty = static_cast<int>(ti / static_cast<std::size_t>(tilesX_));
        const Rect r{tx * kTileW, ty * kTileH, std::min(kTileW, width_ - tx * kTileW), std::min(kTileH, height_ - ty * kTileH)};
        if (!changed_.empty() && changed_.back().y == r.y && changed_.back().x + changed_.back().w == r.x) changed_.back().w += r.w;
        else changed_.push_back(r);
    }
    // The workers share a frame that one thread would draw too late; otherwise waking
    // and feeding them costs more CPU than they save, so a frame in time is drawn alone.
    const double alone = secondsPerTile_ * static_cast<double>(dirty_.size());
    if (dirty_.size() < kParallelTiles || alone < kAloneBudget) {
        const auto t0 = std::chrono::steady_clock::now();
        for (std::size_t ti : dirty_) DrawTile(ti);
        if (!dirty_.empty()) {
            const double perTile = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / static_cast<double>(dirty_.size());
            secondsPerTile_ = secondsPerTile_ > 0 ? secondsPerTile_ + (perTile - secondsPerTile_) / 8 : perTile;
        }
    } else {
        RunParallel(dirty_.size(), [this](std::size_t i) { DrawTile(dirty_[i]); });
    }
    if (frameNo_ % kEvictEvery == 0) EvictUnused();
}

void SoftRenderer::CopyTo(const Target& t, Rect r) const {
    const int x0 = std::max(0, r.x), y0 = std::max(0, r.y);
    const int x1 = std::min({width_, r.x + r.w, t.width - t.x}), y1 = std::min({height_, r.y + r.h, t.height - t.y});
    // Most windows are XRGB (blue in the low byte) or our own RGBA order.
    const bool swapped = t.rShift == 16 && t.gShift == 8 && t.bShift == 0, straight = t.rShift == 0 && t.gShift == 8 && t.bShift == 16;
    for (int y = y0; y < y1; ++y) {
        auto* out = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(static_cast<void*>(t.pixels)) + static_cast<std::ptrdiff_t>(y + t.y) * t.pitch) + t.x;
        const std::uint32_t* in = frame_.data() + static_cast<std::size_t>(y) * width_;
        if (straight) {
            std::memcpy(out + x0, in + x0, static_cast<std::size_t>(std::max(0, x1 - x0)) * 4);
        } else if (swapped) {
            for (int x = x0; x < x1; ++x) out[x] = (in[x] & 0xFF) << 16 | (in[x] & 0xFF00) | ((in[x] >> 16) & 0xFF);
        } else {
            for (int x = x0; x < x1; ++x) {
                const std::uint32_t p = in[x];
                out[x] = (p & 0xFF) << t.rShift | ((p >> 8) & 0xFF) << t.gShift | ((p >> 16) & 0xFF) << t.bShift;
            }
        }
    }
}

}  // namespace plat
