/*
 * Shows the run's score, then has DareUI::OpenResult fill the rest through `view`.
 */
#include "meta/DareWinUI.h"

#include <string>

#include "data/DataManager.h"

void DareWinUI::OnStart() {
    action = eng::Ref<DareWinUI>(this);
    if (eng::Text* t = ScoreText.get()) t->text = std::to_string(DataManager::Instance().iDareScore);
    DareUI::OpenResult(*this, true, view);
}
