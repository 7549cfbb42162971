/*
 * Scrolls a vertical stack of map pages and keeps only those in view active. Movement ends in
 * SetScroll, which clamps the position, culls the pages and tells MapUI when another page comes
 * up. Each Update reads the input first and then lets one source move the map, in this order: a
 * running animation, a held press, the pause after the wheel, momentum, and last the snap to the
 * nearest page. An accepted press or wheel step cancels the animation and the momentum, so the
 * player's hand wins.
 */
#include "meta/MapManagerUI.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/BaseUIAnimation.h"
#include "app/UI.h"
#include "data/DataManager.h"
#include "data/UserManager.h"
#include "engine/Ease.h"
#include "engine/Engine.h"
#include "engine/EventSystem.h"
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Render.h"
#include "engine/Tween.h"
#include "engine/UIControls.h"
#include "level/flow/LevelManager.h"
#include "meta/BtnManager.h"
#include "meta/MapUI.h"

namespace {

constexpr float kDragSlop = 24;       // canvas units a press may move and still be a tap
constexpr float kFriction = 5;        // momentum decay a second
constexpr float kSnapSpeed = 120;     // below this speed momentum gives way to the snap
constexpr float kSnapSeconds = 0.45f;
constexpr float kWheelStep = 160;
constexpr float kWheelSettle = 0.25f;  // quiet wheel time before the snap
constexpr float kDoubleTapReach = 80;  // canvas units between the two taps of a double tap
constexpr float kPageChangeSeconds = 0.5f;  // as long as the page-change cover stands
constexpr float kCloudDrift = 700;     // how far a puff drifts aside as its cloud parts

// Canvas units per screen pixel.
float Unit() { return MapManagerUI::kViewHeight / static_cast<float>(std::max(eng::Screen::height, 1)); }

}  // namespace

// Page centres lie kPageHeight apart, with page 0 at the origin. A point at x 360 and half the
// page's height lands exactly on its page's centre.
eng::Vec3 MapManagerUI::ContentPoint(int page, eng::Vec2 p) { return {p.x - 360, page * kPageHeight + p.y - kPageHeight / 2, 0}; }

float MapManagerUI::MaxScroll() { return (DataManager::iMapCount - 1) * kPageHeight; }

int MapManagerUI::PageOnShow() const {
    // Rounding picks the nearer page: a scroll of 1.4 pages shows page 1, and 1.6 shows page 2.
    return std::clamp(static_cast<int>(std::lround(scrollY_ / kPageHeight)), 0, DataManager::iMapCount - 1);
}

void MapManagerUI::Start() {
    action = eng::Ref<MapManagerUI>(this);
    LevelManager& level = LevelManager::Instance();
    UserManager::Instance().LoadNowPassLevelNumber();
    // The view is placed at once, before any cloud or panel appears over it.
    GoMap(MapUI::StartPage(), true);
    if (DataManager::iFirstLoginGameLoadCloud == 0) PlayFirstCloud();
    if (level.bOpenNewLevel) return;  // the unlock takes over
    if (!level.bExit && !level.bFirstInMap && !level.bGoNextMap) level.bLastWin = false;
    if (level.bRstart) {
        // Cleared before the wait, so the panel opens for this restart only and not on the next
        // visit to the map.
        level.bRstart = false;
        StartCoroutine(OpenAfterRestart());
    }
}

eng::Routine MapManagerUI::OpenAfterRestart() {
    co_await eng::WaitForSeconds(0.3f);
    BtnManager::OpenPlayPanel(true);
}

void MapManagerUI::GoMap(int iIndex, bool binit) {
    const float y = std::clamp(iIndex, 0, DataManager::iMapCount - 1) * kPageHeight;
    if (binit) {
        // A running animation has to end here, or the next Update would carry the view off to its
        // old target.
        animLen_ = 0;
        SetScroll(y);
    } else {
        if (MapUI* ui = MapUI::action.get()) ui->ShowLodingUI();
        ScrollTo(y, kPageChangeSeconds);
    }
}

void MapManagerUI::ScrollTo(float y, float seconds) {
    y = std::clamp(y, 0.f, MaxScroll());
    // Momentum left over would take hold again as soon as the animation ended.
    velocity_ = 0;
    if (seconds <= 0) {
        animLen_ = 0;
        SetScroll(y);
        return;
    }
    // Starting from the current position lets a new target take over in mid-scroll without a jump.
    animFrom_ = scrollY_;
    animTo_ = y;
    animT_ = 0;
    animLen_ = seconds;
}

void MapManagerUI::ReSetPos() {
    if (BtnManager* b = BtnManager::action.get()) ScrollTo(b->MarkerPoint().y, kSnapSeconds);
}

void MapManagerUI::PlayMapCloud(int page) {
    if (page < 0 || page >= static_cast<int>(pages.size())) return;
    eng::Node* p = pages[static_cast<size_t>(page)].get();
    if (eng::Node* cloud = p ? p->Find("Cloud") : nullptr) PartCloud(cloud, true);
}

void MapManagerUI::PlayFirstCloud() {
    if (eng::Node* cloud = firstCloud.get()) {
        cloud->SetActive(true);
        StartCoroutine(FirstCloud());
    }
}

eng::Routine MapManagerUI::FirstCloud() {
    co_await eng::WaitForSeconds(kFirstCloudHold);
    // The view already stands on the current page: it stays where the player may have dragged it.
    if (eng::Node* cloud = firstCloud.get()) PartCloud(cloud, false);
}

void MapManagerUI::PartCloud(eng::Node* cloud, bool recentre) {
    cloud->SetActive(true);
    BaseUIAnimation::PlaySound("ui_info_swoop");
    for (int i = 0; i < cloud->ChildCount(); ++i) {
        eng::Node* puff = cloud->Child(i);
        // Puffs leave towards the side they are on: x -50 goes to -50 - kCloudDrift, while x 0
        // counts as right.
        const float side = puff->localPosition().x < 0 ? -1.f : 1.f;
        eng::DOLocalMoveX(puff, puff->localPosition().x + side * kCloudDrift, kCloudSeconds)->SetEase(eng::Ease::InOutSine);
        if (auto* img = puff->GetComponent<eng::Image>()) eng::DOFade(img, 0, kCloudSeconds)->SetEase(eng::Ease::InSine);
    }
    eng::Ref<MapManagerUI> self(this);
    // The Refs are tested because the scene may change while the cloud is parting. Only a page's
    // own cloud brings the view back to the marker.
    eng::Tweens::DelayedCall(kCloudSeconds, [self, recentre, c = eng::Ref<eng::Node>(cloud)] {
        if (c) c->SetActive(false);
        if (self && recentre) self->ReSetPos();
    });
}

void MapManagerUI::OnGroundTap(eng::Vec2 at) {
    const double now = eng::Time::unscaledTime;
    const eng::Vec2 d{at.x - lastTapAt_.x, at.y - lastTapAt_.y};
    // Both taps must be close in time and place. The distance is compared squared, which saves the
    // root; a negative lastTap_ means no first tap is waiting.
    if (lastTap_ >= 0 && now - lastTap_ <= kDoubleTapSeconds && d.x * d.x + d.y * d.y <= kDoubleTapReach * kDoubleTapReach) {
        // Forgetting the pair keeps a quick third tap from counting as another double tap.
        lastTap_ = -1;
        ReSetPos();
        return;
    }
    lastTap_ = now;
    lastTapAt_ = at;
}

void MapManagerUI::SetScroll(float y) {
    scrollY_ = std::clamp(y, 0.f, MaxScroll());
    // The content moves against the scroll: at scroll 300 it stands at y -300.
    if (eng::Node* c = content.get()) c->SetLocalPosition({0, -scrollY_, 0});
    Cull();
    const int page = PageOnShow();
    // SetScroll can run each frame, so MapUI hears of a page only when the rounded page changes.
    if (page != shownPage_) {
        shownPage_ = page;
        if (MapUI* ui = MapUI::action.get()) ui->PageShown(page);
    }
}

void MapManagerUI::Cull() {
    for (size_t i = 0; i < pages.size(); ++i) {
        eng::Node* p = pages[i].get();
        if (!p) continue;
        // A page is in view while its centre is closer to the view's centre than half of both
        // heights together. If they were 1000 and 800, that would be closer than 900.
        const bool onScreen = std::fabs(static_cast<float>(i) * kPageHeight - scrollY_) < (kPageHeight + kViewHeight) / 2;
        if (onScreen) {
            // Pictures are fetched the first time a page comes into view, which spares loading the
            // whole map at the start.
            if (auto* img = p->GetComponent<eng::Image>(); img && !img->sprite && PagePicture) img->sprite = PagePicture(static_cast<int>(i));
            // This runs at each scroll step for a page in view, so CreateMapBtn has to cope with
            // repeated calls for the same page.
            if (BtnManager* b = BtnManager::action.get()) b->CreateMapBtn(static_cast<int>(i));
        }
        if (p->activeSelf() != onScreen) p->SetActive(onScreen);
    }
}

bool MapManagerUI::InputAllowed() const {
    const DataManager& dm = DataManager::Instance();
    if (dm.bGrilMoveing || dm.bUiIsOpen || dm.bForced_guidance) return false;
    const UI* ui = UI::TryInstance();
    // Having no UI instance counts as having no panel open.
    return !ui || ui->GetPanelCount() == 0;
}

void MapManagerUI::HandleInput() {
    const float unit = Unit();
    const float y = eng::Input::mousePosition().y * unit;
    if (eng::Input::GetMouseButtonDown(0)) {
        pressed_ = false;
        dragged_ = false;
        eng::Node* hit = eng::EventSystem::RaycastUI({eng::Input::mousePosition().x, eng::Input::mousePosition().y});
        eng::Node* c = content.get();
        // Only a press on the map itself (its pages and buttons) drags it.
        if (InputAllowed() && c && (!hit || hit == c || hit->IsChildOf(c))) {
            pressed_ = true;
            // A hit on a page or the content itself is ground. A hit deeper down, such as on a
            // button, can still drag the map but does not count towards a double tap.
            pressOnGround_ = !hit || hit == c || hit->parent() == c;
            pressY_ = lastY_ = y;
            pressScroll_ = scrollY_;
            velocity_ = 0;
            // Pressing catches a map that is still moving, whether it glides or is animated.
            animLen_ = 0;
        }
    }
    // The floor keeps the speed below from being divided by a frame time of zero.
    const float dt = std::max(eng::Time::unscaledDeltaTime, 1e-4f);
    if (pressed_ && eng::Input::GetMouseButton(0)) {
        // Once set, this stays set for the whole press, so moving the finger back to where it
        // began does not turn a drag into a tap.
        if (std::fabs(y - pressY_) > kDragSlop) dragged_ = true;
        if (dragged_) {
            // The map follows the finger.
            SetScroll(pressScroll_ - (y - pressY_));
            // Blending evens out jerky frames: an old speed of 1000 and a measured 500 give 800.
            // The sign is turned because moving the finger up lowers the scroll.
            velocity_ = 0.6f * velocity_ + 0.4f * (-(y - lastY_) / dt);
        }
        // Kept up to date below the slop as well, so the first dragged frame measures one frame's
        // movement and not the whole way from the press.
        lastY_ = y;
    } else if (pressed_) {
        pressed_ = false;
        if (!dragged_) {
            velocity_ = 0;
            if (pressOnGround_) OnGroundTap({eng::Input::mousePosition().x * unit, y});
        }
    }
    if (const float wheel = eng::Input::mouseWheel(); wheel != 0 && InputAllowed()) {
        animLen_ = 0;
        velocity_ = 0;
        SetScroll(scrollY_ + wheel * kWheelStep);
        // Zero starts the quiet time, and each further wheel step starts it again; a negative
        // value means no wheel pause is running.
        wheelIdle_ = 0;
    }
}

void MapManagerUI::ShowLocate() {
    eng::Node* b = locateBtn.get();
    const BtnManager* m = BtnManager::action.get();
    if (!b || !m) return;
    // Near the bars the marker is as good as hidden; at the map's ends the view can come no nearer.
    const bool away = std::fabs(std::clamp(m->MarkerPoint().y, 0.f, MaxScroll()) - scrollY_) > kViewHeight * 0.4f;
    if (b->activeSelf() != away) b->SetActive(away);
}

void MapManagerUI::Update() {
    HandleInput();
    ShowLocate();
    const float dt = eng::Time::unscaledDeltaTime;
    if (animLen_ > 0) {
        animT_ = std::min(animT_ + dt, animLen_);
        SetScroll(animFrom_ + (animTo_ - animFrom_) * eng::EaseEvaluate(eng::Ease::InOutSine, animT_ / animLen_));
        if (animT_ >= animLen_) animLen_ = 0;
        return;
    }
    // While the finger is down the map must neither glide nor snap away from it.
    if (pressed_) return;
    if (wheelIdle_ >= 0) {
        wheelIdle_ += dt;
        if (wheelIdle_ < kWheelSettle) return;
        wheelIdle_ = -1;
        ScrollTo(PageOnShow() * kPageHeight, kSnapSeconds);
        return;
    }
    if (std::fabs(velocity_) > kSnapSpeed) {
        SetScroll(scrollY_ + velocity_ * dt);
        // Decay by elapsed time slows the speed equally at any frame rate: after 0.2 seconds about
        // 37% of it is left.
        velocity_ *= std::exp(-kFriction * dt);
        if (scrollY_ <= 0 || scrollY_ >= MaxScroll()) velocity_ = 0;  // the ends stop it dead
        return;
    }
    // Reached when the glide has become slow, or when a drag ended at rest between two pages.
    // Clearing both values makes the snap start once.
    if (velocity_ != 0 || (dragged_ && std::fmod(scrollY_, kPageHeight) != 0)) {
        velocity_ = 0;
        dragged_ = false;
        ScrollTo(PageOnShow() * kPageHeight, kSnapSeconds);
    }
}
