/*
 * Opens the reached levels in a scrolling list, moves that list and starts a level on a tap. Start
 * works out the scroll limits first, because both dragging and the delayed centring clamp to them.
 * Update turns a press into either a tap or a scroll, and the level buttons read the result from
 * `dragged_`. Rows far from the view are switched off each frame.
 */
#include "app/MenuManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/SceneManagers.h"
#include "data/TestScript.h"
#include "engine/Input.h"
#include "engine/Resources.h"
#include "engine/Tween.h"
#include "level/flow/LevelManager.h"

namespace {

constexpr float kFadeTime = 0.25f;
constexpr float kCentreDelay = 0.1f;
constexpr float kCentreTime = 0.3f;
constexpr float kDragSlop = 12;  // pixels a press may move and still be a tap

}  // namespace

void MenuManager::Start() {
    if (eng::Image* fade = Fade.get()) {
        eng::DOFade(fade, 0, kFadeTime)->OnComplete([f = Fade] {
            if (f) f->node()->SetActive(false);
        });
    }
    eng::Node* content = map.get();
    if (content && content->ChildCount() > 0) {
        // The scroll range keeps the first and the last row inside the view.
        float top = -1e9f, bottom = 1e9f;
        for (int i = 0; i < content->ChildCount(); ++i) {
            const float y = content->Child(i)->localPosition().y;
            top = std::max(top, y);
            bottom = std::min(bottom, y);
        }
        // Rows are taken as evenly spaced. With 11 rows from 0 down to -2000 and a view of 1000,
        // the gap is 200 and the range is 400 to 1600; at either end the outer row sits half a gap
        // inside the edge.
        const float rowGap = content->ChildCount() > 1 ? (top - bottom) / static_cast<float>(content->ChildCount() - 1) : 0;
        minY_ = viewHeight / 2 - rowGap / 2 - top;
        // A list shorter than the view would give an upper limit below the lower one, which
        // std::clamp does not allow. Raising it to `minY_` fixes such a list in place.
        maxY_ = std::max(minY_, -viewHeight / 2 + rowGap / 2 - bottom);
        ScrollTo(content->localPosition().y);
    }

    const int reached = TestScript::Instance().GetInt("ReachLevel", 1);
    const eng::Ref<MenuManager> self(this);
    for (std::size_t i = 0; i < levelsBtn.size(); ++i) {
        const int level = static_cast<int>(i) + 1;
        eng::Button* button = levelsBtn[i].get();
        // Levels beyond the reached one keep the look the scene gave them and get no handler.
        if (!button || level > reached) continue;
        button->node()->SetActive(true);
        button->SetEnabled(true);
        button->interactable = true;
        if (i < levelTxt.size() && levelTxt[i]) levelTxt[i]->text = std::to_string(level);
        eng::Image* face = i < levelsImg.size() ? levelsImg[i].get() : nullptr;
        if (face) face->sprite = Unlocked;
        button->onClick = [self, level] {
            if (self && !self->dragged_) self->Play(level);
        };
        // Only the reached level goes on from here: its face replaces the unlocked one, and the
        // list moves to it. If the reached level has no button, nothing is flagged or centred.
        if (level != reached) continue;
        if (face) face->sprite = Reached;
        if (eng::Resources::HasTemplate(kFlagTemplate)) eng::Resources::Instantiate(kFlagTemplate, button->node());
        StartCoroutine(CentreLater(static_cast<int>(i)));
    }
    ShowRowsInView();
}

void MenuManager::Update() {
    eng::Node* content = map.get();
    if (!content) return;
    const float y = eng::Input::mousePosition().y;
    if (eng::Input::GetMouseButtonDown(0)) {
        dragging_ = true;
        dragged_ = false;
        pressY_ = lastPointerY_ = y;
    } else if (dragging_ && eng::Input::GetMouseButton(0)) {
        // Distance counts from the press, so 12 pixels is still a tap and 13 is a scroll. Once a
        // scroll, it stays one even if the pointer returns. Killing the tween stops the centring
        // from pulling against the finger.
        if (std::abs(y - pressY_) > kDragSlop && !dragged_) {
            dragged_ = true;
            eng::Tweens::Kill(content);
        }
        if (dragged_) ScrollTo(content->localPosition().y + (y - lastPointerY_));
        // Kept up to date before the scroll begins too, so the list does not jump by the distance
        // already moved.
        lastPointerY_ = y;
    }
    // `dragged_` is left set until the next press, because the button's click handler still has to
    // see it.
    if (eng::Input::GetMouseButtonUp(0)) dragging_ = false;
    ShowRowsInView();
}

void MenuManager::Play(int level) {
    if (playWindow) {
        playWindow(level);
        return;
    }
    LevelManager::Instance().iNowSelectLevelIndex = level;
    SceneManagers::Instance().ChangeScene(EnumSceneType::GameScene);
}

eng::Routine MenuManager::CentreLater(int index) {
    co_await eng::WaitForSeconds(kCentreDelay);
    eng::Node* content = map.get();
    eng::Button* button = levelsBtn[static_cast<std::size_t>(index)].get();
    // Checked after the wait, since the nodes may be gone or the player may have begun to scroll.
    if (!content || !button || dragged_) co_return;
    // Moving the content to the negative of the button's own height brings the button to the
    // middle. A button at -900 asks for 900; one at 0 asks for 0 and is held at the lower limit.
    const float at = content->InverseTransformPoint(button->node()->position()).y;
    eng::DOLocalMoveY(content, std::clamp(-at, minY_, maxY_), kCentreTime)->SetEase(eng::Ease::OutQuad);
}

void MenuManager::ScrollTo(float contentY) {
    eng::Node* content = map.get();
    if (!content) return;
    eng::Vec3 p = content->localPosition();
    p.y = std::clamp(contentY, minY_, maxY_);
    content->SetLocalPosition(p);
}

void MenuManager::ShowRowsInView() {
    eng::Node* content = map.get();
    if (!content) return;
    const float offset = content->localPosition().y;
    for (int i = 0; i < content->ChildCount(); ++i) {
        eng::Node* row = content->Child(i);
        // The limit is a whole view height from the middle, though only half is visible, so rows
        // wake before they scroll in.
        row->SetActive(std::abs(offset + row->localPosition().y) < viewHeight);
    }
}
