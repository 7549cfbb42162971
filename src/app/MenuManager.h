#pragma once
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Render.h"
#include "engine/Routine.h"
#include "engine/UIControls.h"

// The menu scene's level list: every level up to the stored "ReachLevel" is
// open, the reached one is flagged and scrolled to; a tap plays the level.
class MenuManager : public eng::Component {
public:
    static constexpr const char* kFlagTemplate = "Flag";

    eng::Ref<eng::Image> Fade;
    // One entry per level button, level i + 1 at index i.
    std::vector<eng::Ref<eng::Text>> levelTxt;
    std::vector<eng::Ref<eng::Image>> levelsImg;
    std::vector<eng::Ref<eng::Button>> levelsBtn;
    eng::SpritePtr Unlocked, Reached;
    eng::Ref<eng::Node> map;      // the list's content, which scrolls
    float viewHeight = 1000;      // how much of the list shows at once
    // The level start window of this scene; while unset a tap starts the level at once.
    std::function<void(int level)> playWindow;

    void Start() override;
    // Drag to scroll; only the rows in view are kept active.
    void Update() override;

private:
    void Play(int level);
    eng::Routine CentreLater(int index);
    void ScrollTo(float contentY);
    void ShowRowsInView();

    float minY_ = 0, maxY_ = 0;  // how far the content may scroll
    bool dragging_ = false;
    bool dragged_ = false;  // the press became a scroll: its release is no tap
    float lastPointerY_ = 0;
    float pressY_ = 0;
};
