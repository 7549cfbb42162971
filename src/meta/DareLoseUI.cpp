/*
 * Hands its view to DareUI::OpenResult, which fills it and pays the rewards.
 */
#include "meta/DareLoseUI.h"

void DareLoseUI::OnStart() {
    action = eng::Ref<DareLoseUI>(this);
    DareUI::OpenResult(*this, false, view);
}
