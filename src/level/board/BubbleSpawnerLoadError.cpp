/*
 * Shows why a level could not start, then hands over to the map. Start calls ShowLoadError and
 * returns before initEnd can be set, so Update starts no play behind the message.
 */
#include "engine/Engine.h"
#include "engine/UIControls.h"
#include "level/board/BubbleSpawner.h"

namespace {
constexpr float kShowSeconds = 4.f;

eng::Node* Label(eng::Node* parent, const char* name, eng::Vec3 at, eng::Vec2 size, const std::string& text, int fontSize) {
    eng::Node* n = eng::Node::Create(name, parent);
    n->SetLocalPosition(at);
    n->AddComponent<eng::RectTransform>()->sizeDelta = size;
    auto* t = n->AddComponent<eng::Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->outline = true;
    return n;
}
}  // namespace

void BubbleSpawner::ShowLoadError(const std::string& reason) {
    eng::Node* overlay = eng::Node::Create("LoadError");
    auto* canvas = overlay->AddComponent<eng::Canvas>();
    // A high order puts the message above canvases with a lower one.
    canvas->sortingOrder = 1000;
    eng::Node* dim = eng::Node::Create("Dim", overlay);
    dim->AddComponent<eng::RectTransform>()->sizeDelta = {static_cast<float>(eng::Screen::width), static_cast<float>(eng::Screen::height)};
    dim->AddComponent<eng::Image>()->color = eng::Color(0, 0, 0, 0.75f);
    Label(overlay, "Title", {0, 80, 0}, {660, 90}, "This level could not be loaded", 40);
    Label(overlay, "Reason", {0, -40, 0}, {640, 160}, reason, 22);
    // Runs as a coroutine, so Start returns at once while the message stays up.
    StartCoroutine(LeaveAfterLoadError());
}

eng::Routine BubbleSpawner::LeaveAfterLoadError() {
    co_await eng::WaitForSeconds(kShowSeconds);
    // With no hook set, nothing follows and the message remains.
    if (hooks.LeaveToMap) hooks.LeaveToMap();
}
