/*
 * Opens the panel on start and polls its reference on update; closing_ keeps CloseUI to one call,
 * even when no panel came up.
 */
#include "meta/StoreWindow.h"

#include "app/UI.h"

void StoreWindow::OnStart() {
    UI& ui = UI::Instance();
    ui.OpenPanel(panelType);
    panel_ = eng::Ref<BasePanel>(ui.GetLivePanel(panelType));
    if (!panel_) {
        closing_ = true;
        CloseUI();
    }
}

void StoreWindow::Update() {
    BaseUI::Update();
    if (closing_ || panel_) return;
    closing_ = true;
    CloseUI();
}
