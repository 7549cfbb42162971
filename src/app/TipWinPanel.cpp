/*
 * Animates the end-of-level banner letter by letter and calls two virtual steps on the way,
 * LettersIn and LettersOut. Play computes its waits from the same constants as the tween delays,
 * so a changed delay moves the steps with it. The fail banner reuses this sequence and changes
 * just the two steps.
 */
#include "app/TipWinPanel.h"

#include "app/BaseUIAnimation.h"
#include "app/UI.h"
#include "engine/Engine.h"
#include "engine/Render.h"
#include "engine/Resources.h"
#include "engine/Tween.h"

namespace {

constexpr float kDropTime = 0.1f;  // each letter's fall, and the gap between two letters
constexpr float kPunchTime = 0.25f;
constexpr float kHoldTime = 0.3f;
constexpr float kShrinkTime = 0.25f;
constexpr float kShrinkGap = 0.07f;

}  // namespace

void TipWinPanel::Start() {
    if (!fx_completeObj.empty() && eng::Resources::HasTemplate(fx_completeObj))
        if (eng::Node* fx = eng::Resources::Instantiate(fx_completeObj, node())) fx->SetLocalPosition({0, 0, 0});
    StartCoroutine(Play());
}

void TipWinPanel::LettersIn() {
    if (BaseUIAnimation::hooks.WinFallBubble) BaseUIAnimation::hooks.WinFallBubble();
}

// Every letter's tween is set up at once with its own delay, so the letters
// keep their spacing exactly whatever the frame rate.
eng::Routine TipWinPanel::Play() {
    const float middle = eng::Screen::height * 0.5f;
    // Index of the last letter; the empty case is split off because size() - 1 would wrap around
    // to a huge unsigned value.
    const float last = static_cast<float>(Characters.empty() ? 0 : Characters.size() - 1);
    for (std::size_t i = 0; i < Characters.size(); ++i) {
        eng::Node* letter = Characters[i].get();
        if (!letter) continue;
        eng::DOMoveY(letter, middle, kDropTime)->SetDelay(kDropTime * static_cast<float>(i))->OnComplete([l = Characters[i]] {
            // Runs after the fall, by which time the letter may be gone.
            if (!l) return;
            eng::DOPunchPosition(l.get(), {1.5f, 1.5f, 1.5f}, kPunchTime, 10, 1);
            eng::DOPunchScale(l.get(), {1.04f, 1.04f, 0}, kPunchTime, 10, 1);
        });
    }
    co_await eng::WaitForSeconds(kDropTime * last);
    LettersIn();
    co_await eng::WaitForSeconds(kHoldTime);
    for (std::size_t i = 0; i < Characters.size(); ++i)
        if (eng::Node* letter = Characters[i].get())
            eng::DOScale(letter, 0, kShrinkTime)->SetDelay(kShrinkGap * static_cast<float>(i));
    // The last letter's delay plus its own shrink: with five letters 0.07 * 4 + 0.25 = 0.53 s.
    co_await eng::WaitForSeconds(kShrinkGap * last + kShrinkTime);
    LettersOut();
    eng::Destroy(node());
}

void TipFailPanel::LettersOut() { UI::Instance().OpenPanel(UIPanelType::Lose); }
