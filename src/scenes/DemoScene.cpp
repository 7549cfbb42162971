/*
 * Registers a scene whose Build makes a camera, five bubbles with pictures painted by Disc, and a
 * canvas holding a title and, when StartupNotice is not empty, a second text below it.
 */
#include "DemoScene.h"

#include <cmath>

#include "Scenes.h"
#include "engine/Engine.h"
#include "engine/Render.h"
#include "engine/Tween.h"
#include "engine/UI.h"

using namespace eng;

namespace {

SpritePtr Disc(Color c) {
    auto tex = std::make_shared<Texture>();
    const int n = 128;
    tex->width = tex->height = n;
    tex->pixels.resize(n * n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
            float d = std::sqrt(dx * dx + dy * dy);
            // (1 - d) times 64 is the distance to the rim in pixels, so the edge fades over one
            // pixel; in the corners d exceeds 1 and the clamp gives 0.
            float a = Clamp01((1 - d) * n * 0.5f);
            // The light sits off centre at (-0.35, -0.4). The clamp keeps full brightness within
            // 0.2 of that point, where 1.1 - 0.5 * 0.2 = 1.
            float shade = Clamp01(1.1f - 0.5f * std::sqrt((dx + 0.35f) * (dx + 0.35f) + (dy + 0.4f) * (dy + 0.4f)));
            auto ch = [&](float v) { return static_cast<std::uint32_t>(Clamp01(v * shade) * 255 + 0.5f); };
            tex->pixels[y * n + x] = ch(c.r) | ch(c.g) << 8 | ch(c.b) << 16 | static_cast<std::uint32_t>(a * 255) << 24;
        }
    auto s = std::make_shared<Sprite>();
    s->texture = tex;
    s->w = s->h = n;
    s->pixelsPerUnit = 200;
    return s;
}

void Build(Scene&) {
    Node* cam = Node::Create("Main Camera");
    cam->SetLocalPosition({0, 0, -10});
    cam->AddComponent<Camera>();

    const Color colours[] = {Color::RGB8(235, 64, 64), Color::RGB8(250, 200, 40), Color::RGB8(70, 200, 90),
                             Color::RGB8(60, 140, 240), Color::RGB8(170, 90, 220)};
    for (int i = 0; i < 5; ++i) {
        Node* b = Node::Create("bubble" + std::to_string(i));
        // Centres run from -2.56 to 2.56 around x = 0. Each disc is 128 / 200 = 0.64 wide, which
        // leaves gaps as wide as a bubble.
        b->SetLocalPosition({-2.56f + i * 1.28f, 1.5f, 0});
        b->AddComponent<SpriteRenderer>()->sprite = Disc(colours[i]);
        // Each bubble starts 0.15 s after its left neighbour, so the row moves as a wave.
        DOLocalMoveY(b, 2.1f, 0.8f)->SetDelay(i * 0.15f)->SetEase(Ease::InOutSine)->SetLoops(-1, LoopType::Yoyo);
    }

    Node* canvas = Node::Create("Canvas");
    canvas->AddComponent<Canvas>();
    Node* title = Node::Create("Title", canvas);
    title->SetLocalPosition({0, 400, 0});
    title->AddComponent<RectTransform>()->sizeDelta = {680, 120};
    auto* t = title->AddComponent<Text>();
    t->text = "Bubble Grove";
    t->fontSize = 72;
    t->outline = true;
    if (!StartupNotice().empty()) {
        Node* notice = Node::Create("Notice", canvas);
        notice->SetLocalPosition({0, -500, 0});
        notice->AddComponent<RectTransform>()->sizeDelta = {680, 160};
        auto* nt = notice->AddComponent<Text>();
        nt->text = StartupNotice();
        nt->fontSize = 22;
    }
}

}  // namespace

void RegisterDemoScene() { SceneManager::RegisterScene("DemoScene", Build); }
