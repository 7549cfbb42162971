/*
 * Turns a back key press into one action by trying the possible takers in a fixed order and
 * stopping at the first that applies. Update polls the key and calls Press, while screens outside
 * the panel stack register their own closing function through Closes.
 */
#include "app/BackKey.h"

#include "app/UI.h"
#include "data/DataManager.h"
#include "app/UtilUI.h"
#include "engine/Input.h"
#include "level/hud/GameUI.h"

void BackKey::Closes(eng::Object& screen, std::function<void()> close) {
    closers_.emplace_back(eng::Ref<eng::Object>(&screen), std::move(close));
}

void BackKey::Press() {
    UI* panels = UI::TryInstance();
    if (panels && panels->GetPanelCount() > 0) {
        panels->ClosePanel(true, false);
        return;
    }
    // Entries of destroyed screens go first, so that back() belongs to a live one.
    std::erase_if(closers_, [](const auto& c) { return !c.first; });
    if (!closers_.empty()) {
        // Copied and removed before the call, since close() may itself change closers_.
        const std::function<void()> close = closers_.back().second;
        closers_.pop_back();
        close();
        return;
    }
    // A window (a result screen, the level start) is answered by its own buttons.
    if (UtilUI::GetNowOpenUI() || DataManager::Instance().bUiIsOpen) return;
    if (GameUI* hud = GameUI::instance.get()) {
        hud->ClickPause();
        return;
    }
    if (panels) panels->OpenPanel(UIPanelType::ExitUI);
}

void BackKey::Update() {
    if (eng::Input::BackKeyDown()) Press();
}
