/*
 * Shows the life count and the time to the next life, redrawn once a second by a coroutine that
 * Start launches. Open only creates the object from its template; Start then registers it in
 * `panel` and raises bUiIsOpen, and Close takes both back. Each redraw also refreshes the map's
 * own lives display.
 */
#include "meta/NoLivesPanel.h"

#include <string>

#include "app/BaseUIAnimation.h"
#include "app/UI.h"
#include "data/DataManager.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/Tween.h"
#include "engine/UIControls.h"
#include "level/hud/GameUI.h"
#include "level/flow/LevelManager.h"
#include "meta/BtnManager.h"
#include "meta/MapUI.h"

void NoLivesPanel::Open() {
    if (panel) return;
    UI* ui = UI::TryInstance();
    eng::Node* canvas = ui ? ui->CanvasTransform() : nullptr;
    if (!canvas || !eng::Resources::HasTemplate(kTemplate)) return;
    eng::Node* root = eng::Resources::Instantiate(kTemplate, canvas);
    root->SetLocalScale(0.8f);
    eng::DOScale(root, 1, 0.25f)->SetEase(eng::Ease::OutBack);
    BaseUIAnimation::PlaySound("ui_popup_start_level_appear");
}

void NoLivesPanel::Start() {
    panel = eng::Ref<NoLivesPanel>(this);
    DataManager::Instance().bUiIsOpen = true;
    Refresh();
    StartCoroutine(Tick());
}

void NoLivesPanel::Refresh() {
    const int left = LevelManager::Instance().CalcLoveTime();
    const int lives = LevelManager::Instance().EffectiveLove();
    if (eng::Text* t = LoveText.get()) t->text = std::to_string(DataManager::GetUserDataI("DB_LoveCount"));
    if (eng::Text* t = TimeText.get()) t->text = MapUI::FormatCountdown(left);
    const DataManager& dm = DataManager::Instance();
    // With iLoveUse at 1, a count of 0 hides the button and a count of 1 shows it.
    if (eng::Node* b = PlayBtn.get()) b->SetActive(lives >= dm.iLoveUse);
    if (eng::Node* n = NextLife.get()) n->SetActive(left > 0);
    // The full count is tested first: with a maximum of 5 and a cost of 1, 5 lives give the full
    // caption, 0 the no-lives one, and 3 a blank line.
    if (eng::Text* t = Message.get())
        t->text = lives >= dm.iLoveMaxAll ? GameUI::Caption("buylivefull") : lives < dm.iLoveUse ? GameUI::Caption("NoLivesText") : "";
    if (MapUI* map = MapUI::action.get()) map->LoadLove();
}

eng::Routine NoLivesPanel::Tick() {
    for (;;) {
        co_await eng::WaitForSeconds(1);
        Refresh();
    }
}

void NoLivesPanel::Close() {
    DataManager::Instance().bUiIsOpen = false;
    // Withdraws a pending automatic start, which PlayUI would otherwise act on the next time it
    // opens.
    DataManager::Instance().bAutoPlayGame = false;
    eng::Destroy(node());
    panel = {};
}

void NoLivesPanel::Play() {
    Close();
    BtnManager::OpenPlayPanel(false);
}
