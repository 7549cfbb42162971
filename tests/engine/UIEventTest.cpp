/*
 * Feeds pointer input to the engine at chosen screen points and checks which buttons react, in
 * what order, through a shared log of callback names. The fixture builds a camera and an overlay
 * canvas, and its helpers add panels and buttons that write to the log. Input has to be posted
 * before the frame that is to handle it, which the press, move and release helpers take care of.
 * Later tests query the hit testing directly as well.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/Input.h"
#include "engine/UIControls.h"

using namespace eng;

namespace {

// Overlay canvas: canvas units are screen pixels around the screen centre (360, 640).
class UIEventTest : public ::testing::Test {
protected:
    // Pointer state is global like the engine, so both are reset before the scene is built.
    void SetUp() override {
        Engine::Reset();
        Input::Reset();
        Node* cam = Node::Create("Camera");
        cam->SetLocalPosition({0, 0, -10});
        cam->AddComponent<Camera>();
        overlay_ = MakeCanvas("Overlay", Canvas::RenderMode::ScreenSpaceOverlay, 0);
    }
    void TearDown() override { Input::Reset(); }

    Node* MakeCanvas(const std::string& name, Canvas::RenderMode mode, int order) {
        Node* n = Node::Create(name);
        auto* c = n->AddComponent<Canvas>();
        c->renderMode = mode;
        c->sortingOrder = order;
        return n;
    }

    // The image gives the panel something the pointer can hit; the rectangle is centred on the
    // given point.
    Node* Panel(const std::string& name, Node* parent, Vec2 centre, Vec2 size) {
        Node* n = Node::Create(name, parent);
        n->SetLocalPosition({centre.x, centre.y, 0});
        n->AddComponent<RectTransform>()->sizeDelta = size;
        n->AddComponent<Image>();
        return n;
    }

    // A button whose callbacks write "name:event" into the log.
    Button* MakeButton(const std::string& name, Node* parent, Vec2 centre, Vec2 size) {
        Node* n = Panel(name, parent, centre, size);
        auto* b = n->AddComponent<Button>();
        // Each callback copies the name, so the log entry stays right after the caller's string is
        // gone.
        b->onPointerDown = [this, name] { log_.push_back(name + ":down"); };
        b->onPointerUp = [this, name] { log_.push_back(name + ":up"); };
        b->onPointerExit = [this, name] { log_.push_back(name + ":exit"); };
        b->onClick = [this, name] { log_.push_back(name + ":click"); };
        return b;
    }

    // Canvas-local point to screen.
    static Vec2 At(float x, float y) { return {360 + x, 640 + y}; }

    // The engine handles the posted input first, and only then does the input state move on to the
    // next frame.
    void Frame() {
        Engine::Get().Frame(1.f / 60.f);
        Input::BeginFrame();
    }
    void Press(Vec2 p) {
        Input::PointerDown(p);
        Frame();
    }
    void Move(Vec2 p) {
        Input::PointerMove(p);
        Frame();
    }
    void Release(Vec2 p) {
        Input::PointerUp(p);
        Frame();
    }
    // Clears the log first, so the result holds this tap's events alone. Press and release fall in
    // two separate frames.
    std::vector<std::string> Tap(Vec2 p) {
        log_.clear();
        Press(p);
        Release(p);
        return log_;
    }

    Node* overlay_ = nullptr;
    std::vector<std::string> log_;
};

using Events = std::vector<std::string>;

TEST_F(UIEventTest, APressGoesToTheTopmostTargetsButton) {
    MakeButton("a", overlay_, {0, 0}, {200, 100});
    MakeButton("b", overlay_, {80, 0}, {200, 100});  // drawn later, so on top where they overlap
    // A button with no graphic of its own is pressed through its child's image.
    Button* c = MakeButton("c", overlay_, {0, 300}, {10, 10});
    Panel("cIcon", c->node(), {0, 0}, {100, 100});

    // a covers x from -100 to 100 and b from -20 to 180, so 50 lies in both and -90 only in a.
    EXPECT_EQ(Tap(At(50, 0)), (Events{"b:down", "b:up", "b:click"}));
    EXPECT_EQ(Tap(At(-90, 0)), (Events{"a:down", "a:up", "a:click"}));
    // Outside c's own 10 by 10 rectangle but inside the icon, which reaches 50 units each way; the
    // press travels up to the parent button.
    EXPECT_EQ(Tap(At(40, 330)), (Events{"c:down", "c:up", "c:click"}));
    EXPECT_EQ(Tap(At(0, -200)), Events{});
    // Down and up within one frame still click.
    log_.clear();
    Input::PointerDown(At(-90, 0));
    Input::PointerUp(At(-90, 0));
    Frame();
    EXPECT_EQ(log_, (Events{"a:down", "a:up", "a:click"}));
}

TEST_F(UIEventTest, CanvasGroupsDecideWhatBlocksAndWhatResponds) {
    Button* button = MakeButton("button", overlay_, {0, 0}, {200, 100});
    Node* cover = Panel("cover", overlay_, {0, 0}, {400, 400});
    // Fully transparent, to show that visibility plays no part in blocking.
    cover->GetComponent<Image>()->color = Color::Clear();
    auto* coverGroup = cover->AddComponent<CanvasGroup>();
    auto* buttonGroup = button->node()->AddComponent<CanvasGroup>();

    struct Case {
        bool coverBlocks;
        bool coverActive;
        bool buttonInteractable;
        bool groupInteractable;
        Events expected;
    } cases[] = {
        {true, true, true, true, {}},  // the cover takes the press (even a see-through cover)
        {false, true, true, true, {"button:down", "button:up", "button:click"}},
        {true, false, true, true, {"button:down", "button:up", "button:click"}},
        {false, true, false, true, {}},
        {false, true, true, false, {}},
    };
    // The same nodes serve every case, so all four switches are set each time and nothing carries
    // over.
    for (const Case& c : cases) {
        coverGroup->blocksRaycasts = c.coverBlocks;
        cover->SetActive(c.coverActive);
        button->interactable = c.buttonInteractable;
        buttonGroup->interactable = c.groupInteractable;
        EXPECT_EQ(Tap(At(0, 0)), c.expected) << c.coverBlocks << c.coverActive << c.buttonInteractable << c.groupInteractable;
    }
}

TEST_F(UIEventTest, LeavingThePressedButtonCancelsItsClick) {
    MakeButton("a", overlay_, {0, 0}, {200, 100});
    MakeButton("other", overlay_, {0, 300}, {200, 100});
    Press(At(0, 0));
    Move(At(50, 20));
    Move(At(0, 300));   // out, onto another button
    Move(At(0, 500));   // further out: no second exit
    Release(At(0, 300));
    // The pressed button gets the release even though the pointer is elsewhere, but no click. The
    // other button, never pressed, gets nothing.
    EXPECT_EQ(log_, (Events{"a:down", "a:exit", "a:up"}));

    // Back over the button before the release: the click stands.
    log_.clear();
    Press(At(0, 0));
    Move(At(0, 200));
    Move(At(10, 10));
    // Coming back logs no event of its own; only the click shows that it counted.
    Release(At(10, 10));
    EXPECT_EQ(log_, (Events{"a:down", "a:exit", "a:up", "a:click"}));
}

TEST_F(UIEventTest, OverlayCanvasesAreAboveWorldCanvases) {
    Node* world = MakeCanvas("World", Canvas::RenderMode::ScreenSpaceCamera, 100);
    MakeButton("worldButton", world, {0, 0}, {300, 300});
    MakeButton("worldOnly", world, {0, -400}, {100, 100});
    Button* top = MakeButton("overlayButton", overlay_, {0, 0}, {100, 100});
    // Far below the world canvas's order of 100, so the overlay can win only by its render mode.
    overlay_->GetComponent<Canvas>()->sortingOrder = -1;

    EXPECT_EQ(Tap(At(0, 0)), (Events{"overlayButton:down", "overlayButton:up", "overlayButton:click"}));
    // Beyond the overlay button's edge at 50 but within the world button's at 150.
    EXPECT_EQ(Tap(At(100, 0)), (Events{"worldButton:down", "worldButton:up", "worldButton:click"}));
    // The camera canvas maps canvas units to screen pixels through the camera, wherever it looks.
    Camera::main->node()->SetLocalPosition({3, -2, -10});
    EXPECT_EQ(Tap(At(30, -420)), (Events{"worldOnly:down", "worldOnly:up", "worldOnly:click"}));

    EXPECT_EQ(EventSystem::RaycastUI(At(0, 0)), top->node());
    // No frame runs before the query, so it has to answer from the pointer's current position.
    Input::PointerMove(At(0, 0));
    EXPECT_TRUE(EventSystem::IsPointerOverUI());
    Input::PointerMove(At(300, 300));
    EXPECT_FALSE(EventSystem::IsPointerOverUI());

    // One gathering answers every point as a walk per point would, the overlap included.
    const UIRaycastTargets targets;
    // The points cover both buttons overlapping, a single button, a corner near the edge, and
    // empty screen.
    for (Vec2 p : {At(0, 0), At(100, 0), At(30, -420), At(300, 300), At(-140, 140), At(45, 45)})
        EXPECT_EQ(targets.Hit(p), EventSystem::RaycastUI(p)) << p.x << "," << p.y;
}

TEST_F(UIEventTest, AButtonMayDestroyItselfWhenClicked) {
    Button* b = MakeButton("closer", overlay_, {0, 0}, {100, 100});
    // The lambda is stored in the button it destroys, so the log entry is written before the node
    // goes.
    b->onClick = [this, b] {
        log_.push_back("click");
        DestroyImmediate(b->node());
    };
    EXPECT_EQ(Tap(At(0, 0)), (Events{"closer:down", "closer:up", "click"}));
    // Nothing is left to hit, so a second tap stays silent.
    EXPECT_EQ(Tap(At(0, 0)), Events{});
}

}  // namespace
