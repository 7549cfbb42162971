#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/Render.h"
#include "engine/RenderList.h"
#include "platform/sdl/SdlText.h"

namespace plat {

// Draws render lists into a frame in memory (RGBA bytes, row 0 at the top): the
// offscreen target, and windows without a GPU renderer.
//
// Most of a level's picture stands still from one frame to the next, so the frame
// is kept between draws and cut into tiles. A tile whose list of drawn items is the
// same as last frame's is left alone. A tile that changed starts again from a
// snapshot of the items at the start of its list that stayed the same (the grove and
// the resting board under a running effect), and draws only the rest.
//
// Sampling is bilinear from a mip level near the drawn size; textures are kept
// premultiplied, so filtered edges never darken. Spans blend four pixels a vector (in
// AVX2 where the CPU has it), and a picture of one colour is a plain fill. Where one
// thread would take too long over the changed tiles, a few worker threads share them;
// each tile is one thread's alone.
//
// The list is in logical screen pixels; a frame of another size shows it scaled (a
// window draws at its own size rather than scaling a full-size frame afterwards).
class SoftRenderer {
public:
    struct Rect {
        int x, y, w, h;
    };

    // How the spans go: several pixels at a time in the widest vectors this CPU has, or
    // one pixel at a time (the same bytes, slower: what the vector paths are checked against).
    enum class Vectors { Widest, None };

    // workers: threads drawing besides the caller's; by default one fewer than the CPU
    // cores, up to 3.
    SoftRenderer(int width, int height, SdlText& text, int workers = -1, Vectors vectors = Vectors::Widest);
    ~SoftRenderer();
    SoftRenderer(const SoftRenderer&) = delete;
    SoftRenderer& operator=(const SoftRenderer&) = delete;

    void Draw(const eng::RenderList& list, eng::Color background);
    // The next draw repaints every tile (someone else wrote into the frame).
    void Invalidate();

    int width() const { return width_; }
    int height() const { return height_; }
    const std::uint32_t* pixels() const { return frame_.data(); }
    // The parts of the frame the last draw changed, neighbouring tiles of a row joined.
    const std::vector<Rect>& changed() const { return changed_; }

    // A 32-bit picture to show the frame in (a window's surface), the frame's top left at (x, y).
    struct Target {
        std::uint32_t* pixels = nullptr;
        int pitch = 0;  // bytes
        int width = 0, height = 0;
        int rShift = 0, gShift = 8, bShift = 16;
        int x = 0, y = 0;
    };
    // Copies the frame's rect `r` into the target.
    void CopyTo(const Target& target, Rect r) const;

    struct Texels;  // one texture's premultiplied mip chain
    struct Prim;    // one drawn item of the frame

private:
    struct Tile {
        std::vector<std::uint64_t> drawn;  // item signatures drawn last time, in order
        std::vector<std::uint64_t> now;    // this frame's
        std::size_t snapCount = 0;         // items the snapshot holds
        std::uint64_t snapHash = 0;        // their signatures, hashed
        bool valid = false;
    };

    const Texels* TexelsFor(const eng::Texture& t);
    void Collect(const eng::RenderList& list);
    void AddPrim(const Texels* tex, std::uint32_t firstIndex, std::uint32_t indexCount, std::uint64_t textureKey);
    void MakeShapes(Prim& p);
    const Prim& Shaped(std::uint32_t index);  // the item, shaped on first use
    void DrawTile(std::size_t tile);
    // Runs job(0) to job(count - 1) on the calling thread and the workers, and returns when all are done.
    void RunParallel(std::size_t count, const std::function<void(std::size_t)>& job);
    void Work();
    void EvictUnused();

    int width_, height_, tilesX_, tilesY_;
    SdlText& text_;
    std::vector<std::uint32_t> frame_, snapshot_;
    std::vector<Tile> tiles_;
    std::vector<std::vector<std::uint32_t>> bins_;  // prim indices per tile, in draw order
    bool oneByOne_;
    std::vector<Prim> prims_;  // the first primCount_ are this frame's
    std::size_t primCount_ = 0;
    std::unique_ptr<std::atomic<std::uint8_t>[]> shapeState_;  // per item: unshaped, being shaped, shaped
    std::size_t shapeStateSize_ = 0;
    std::vector<eng::RenderVertex> vertices_;  // y down, in frame pixels
    std::vector<std::int32_t> indices_;
    std::vector<TextQuad> quads_;
    std::unordered_map<std::uint64_t, std::unique_ptr<Texels>> texels_;
    std::vector<std::size_t> dirty_;
    std::vector<Rect> changed_;
    std::uint32_t background_ = 0;
    std::int64_t frameNo_ = 0;
    double secondsPerTile_ = 0;  // drawing one changed tile alone, on average

    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable wake_, finished_;
    std::uint64_t generation_ = 0;  // bumped for every batch of jobs
    const std::function<void(std::size_t)>* job_ = nullptr;
    std::size_t jobCount_ = 0;
    std::atomic<std::size_t> next_{0};
    std::size_t active_ = 0;  // workers inside a batch's jobs
    bool stop_ = false;
};

}  // namespace plat
