/*
 * Builds the grid of language buttons and sees that the window closes once. OnStart creates the
 * buttons and gives each its index; Update closes on a touch outside, ClickClose on the close
 * button. Both share closing_, so whichever comes first calls CloseUI and the other does nothing.
 */
#include "app/LanguageUI.h"

#include "app/BaseUIAnimation.h"
#include "app/BtnAnimationBase.h"
#include "app/LanguageSelectUI.h"
#include "engine/EventSystem.h"
#include "engine/Input.h"
#include "engine/Resources.h"

void LanguageUI::OnStart() {
    action = this;
    BaseUIAnimation::SetLanguageFont("SetUILanguage", Title.get());
    if (eng::Node* list = List.get()) {
        for (int i = 0; i < LanguageSelectUI::kCount; ++i) {
            eng::Node* button = eng::Resources::Instantiate(LanguageSelectUI::kTemplate, list);
            if (!button) continue;
            const float rows = LanguageSelectUI::kCount / 2;
            // Centres two columns on the list's origin. Ten buttons make five rows, so index 0
            // sits at -0.5 cells across and 2 up, index 9 at 0.5 across and 2 down. The row count
            // is an integer division and expects an even number of buttons.
            button->SetLocalPosition({(static_cast<float>(i % 2) - 0.5f) * listCell.x, ((rows - 1) / 2 - static_cast<float>(i / 2)) * listCell.y, 0});
            if (auto* select = button->GetComponent<LanguageSelectUI>()) select->Init(i);
        }
    }
    const UIHooks& hooks = BaseUIAnimation::hooks;
    if (hooks.SettingPanelUIOpen && hooks.SettingPanelUIOpen() && hooks.ResBtn) hooks.ResBtn();
    eng::Ref<LanguageUI> self(this);
    if (eng::Node* close = CloseBtn.get()) BtnAnimationBase::Add(close, NewBtnType::NONE, [self] {
            if (self) self->ClickClose();
        });
}

void LanguageUI::Update() {
    BaseUI::Update();
    if (closing_ || !eng::Input::GetMouseButtonDown(0)) return;
    const eng::Node* hit = eng::EventSystem::RaycastUI({eng::Input::mousePosition().x, eng::Input::mousePosition().y});
    // The test goes by the hit node's own name, so a part of the window that should not close it
    // needs "LanguageUI" in its name. Hitting nothing also counts as outside.
    if (hit && hit->name.find("LanguageUI") != std::string::npos) return;
    closing_ = true;
    CloseUI();
}

void LanguageUI::ClickClose() {
    if (closing_ || !BaseUIAnimation::bClickButton) return;
    closing_ = true;
    BaseUIAnimation::ClickButton(CloseBtn.get());
    CloseUI();
}
