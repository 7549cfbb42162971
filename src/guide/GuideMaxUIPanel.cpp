/*
 * Shows the big picture panel and ties it to the guide script. InitUI fills the texts and picture
 * for the current level and holds the shot; either button starts IEClose, which waits for the
 * button animation, frees the shot, runs the guide's script if bopenMaxGuide was set, and then
 * closes the panel.
 */
#include "guide/GuideMaxUIPanel.h"

#include <string>

#include "app/BaseUIAnimation.h"
#include "app/UI.h"
#include "data/DataManager.h"
#include "guide/GameGuide.h"
#include "level/flow/LevelManager.h"

void GuideMaxUIPanelBase::SetAllMemberValue() {
    detail.Title_Text = Control<eng::Text>("bg/Title");
    detail.Picture_Image = Control<eng::Image>("bg/Picture");
    detail.Remark_Text = Control<eng::Text>("bg/Remark");
    // The handler is virtual, so binding the base's member still reaches the override in
    // GuideMaxUIPanel.
    detail.NextBtn2_Button = BindButton("bg/NextBtn2", &GuideMaxUIPanelBase::OnNextBtn2);
    detail.Label_Text = Control<eng::Text>("bg/NextBtn2/Label");
    detail.CloseBtn_Button = BindButton("bg/CloseBtn", &GuideMaxUIPanelBase::OnCloseButton);
}

eng::Node* GuideMaxUIPanel::NextButton() const {
    eng::Button* b = detail.NextBtn2_Button.get();
    return b ? b->node() : nullptr;
}

void GuideMaxUIPanel::InitUI() {
    panel = eng::Ref<GuideMaxUIPanel>(this);
    const std::string level = std::to_string(LevelManager::Instance().iNowSelectLevelIndex);
    GameGuide* guide = GameGuide::Instance.get();
    // Overrides what the step chose: level 1 sets isCanShoot to true just before it asks for this
    // panel.
    if (guide) guide->isCanShoot = false;
    if (eng::Text* t = detail.Title_Text.get()) t->text = "Level : " + level;
    if (eng::Text* t = detail.Remark_Text.get()) t->text = BaseUIAnimation::LanguageText("GuideMaxRemark" + level);
    if (eng::Text* t = detail.Label_Text.get()) t->text = BaseUIAnimation::LanguageText("GuideMaxNext");
    // Without a chosen picture the image keeps the sprite it already has.
    if (eng::Image* img = detail.Picture_Image.get(); img && guide && guide->guideImg) img->sprite = guide->guideImg;
    if (BaseUIAnimation::hooks.OpenAndClickBtn) BaseUIAnimation::hooks.OpenAndClickBtn("GuideMaxUI" + level);
}

void GuideMaxUIPanel::OnCloseButton() {
    if (!BaseUIAnimation::bClickButton) return;
    eng::Button* b = detail.CloseBtn_Button.get();
    BaseUIAnimation::ClickButton(b ? b->node() : nullptr);
    StartCoroutine(IEClose(false));
}

void GuideMaxUIPanel::OnNextBtn2() {
    if (!BaseUIAnimation::bClickButton) return;
    BaseUIAnimation::ClickButton(NextButton());
    StartCoroutine(IEClose(true));
}

eng::Routine GuideMaxUIPanel::IEClose(bool afterBounce) {
    // The next button waits two animation times in all, the close button one.
    if (afterBounce) co_await eng::WaitForSeconds(BaseUIAnimation::btnAnimationTime);
    co_await eng::WaitForSeconds(BaseUIAnimation::btnAnimationTime);
    // Looked up after the waits, since the guide may have gone meanwhile. Freed before nextGuide,
    // so that a step can hold the shot again.
    if (GameGuide* guide = GameGuide::Instance.get()) guide->isCanShoot = true;
    DataManager& dm = DataManager::Instance();
    if (dm.bopenMaxGuide) {
        // Cleared after the step ran: a step may not ask again from this close.
        if (GameGuide* guide = GameGuide::Instance.get()) guide->nextGuide();
        dm.bopenMaxGuide = false;
    }
    if (UI* ui = UI::TryInstance()) ui->ClosePanel(true, false);
}
