#pragma once
#include <functional>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Render.h"
#include "engine/Routine.h"

namespace eng {
class Node;
}

// The scrolling map: 26 pages stacked bottom to top, dragged with momentum or
// turned by the wheel, snapping to a page and never past the first or last;
// only the pages on screen are active; a double tap recentres it on the marker.
// Also the clouds (over a newly reached page, over the whole view until the
// first levels are passed) and the start panel's openings after a restart.
class MapManagerUI : public eng::Component {
public:
    static inline eng::Ref<MapManagerUI> action;
    static constexpr float kPageHeight = 1280;
    static constexpr float kViewHeight = 1280;
    static constexpr float kDoubleTapSeconds = 0.35f;  // the longest gap between the taps of a double tap
    static constexpr float kCloudSeconds = 1.6f;       // a cloud takes this long to part
    static constexpr float kFirstCloudHold = 0.5f;     // the first-visit cloud stands this long before it parts
    // A page's background, asked for the first time the page comes into view.
    static inline std::function<eng::SpritePtr(int page)> PagePicture;

    eng::Ref<eng::Node> content;            // holds the pages; moved by the scroll
    std::vector<eng::Ref<eng::Node>> pages;  // "Map1" .. "Map26"
    eng::Ref<eng::Node> firstCloud;          // over the whole view, for the first-visit sequence
    eng::Ref<eng::Node> locateBtn;           // "Btn": shown while the marker is out of sight; recentres

    void Start() override;
    void Update() override;

    // Shows page `iIndex` (0-based): at once when binit, else scrolled to over 0.5 s.
    void GoMap(int iIndex, bool binit);
    // The cloud over page `page` parts; then the view scrolls to the current button.
    void PlayMapCloud(int page);
    // The cloud over the whole view stands a moment, then parts on the current button.
    void PlayFirstCloud();
    // Scrolls so that content height `y` sits at the view's centre (within the bounds).
    void ScrollTo(float y, float seconds);
    // Recentres the view on the current button.
    void ReSetPos();
    // A window opened: a tap before it never pairs with one after it.
    void ResDoubleClick() { lastTap_ = -1; }

    float scrollY() const { return scrollY_; }
    // The page nearest the view's centre.
    int PageOnShow() const;
    // The press under way moved the map: its release is no tap.
    bool Dragged() const { return dragged_; }
    // Where a point of page `page` (page units, y up from its bottom) lies in the content.
    static eng::Vec3 ContentPoint(int page, eng::Vec2 pageUnits);
    static float MaxScroll();

private:
    void SetScroll(float y);
    void Cull();
    void ShowLocate();
    void HandleInput();
    bool InputAllowed() const;
    eng::Routine OpenAfterRestart();
    eng::Routine FirstCloud();
    // Drifts a cloud's puffs apart and fades them; then hides it and, if asked, recentres.
    void PartCloud(eng::Node* cloud, bool recentre);
    // A tap on the map's own ground (no button): the second of two close ones recentres.
    void OnGroundTap(eng::Vec2 at);

    float scrollY_ = 0;
    // An eased scroll: from, to, elapsed, length; length 0 when none runs.
    float animFrom_ = 0, animTo_ = 0, animT_ = 0, animLen_ = 0;
    bool pressed_ = false, dragged_ = false;
    float pressY_ = 0, pressScroll_ = 0, lastY_ = 0, velocity_ = 0;
    bool pressOnGround_ = false;  // the press under way began on a page, not on a button
    double lastTap_ = -1;         // unscaled time of the last ground tap; < 0 when none can pair
    eng::Vec2 lastTapAt_{};
    float wheelIdle_ = -1;  // seconds since the last wheel turn; < 0 when none is pending
    int shownPage_ = -1;
};
