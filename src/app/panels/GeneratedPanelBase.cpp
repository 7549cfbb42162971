#include "app/panels/GeneratedPanelBase.h"

#include "app/UI.h"

void GeneratedPanelBase::Start() {
    try {
        SetAllMemberValue();
        InitUI();
    } catch (...) {
        // Whatever was bound stays bound; the panel stays open.
    }
}

void GeneratedPanelBase::OnCloseButton() { UI::Instance().ClosePanel(true, false); }
