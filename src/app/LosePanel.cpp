/*
 * Runs the lose panel from its opening to the choice of the next screen. InitUI fills the controls
 * and shows the offers, and the button handlers then lead to one of two outcomes: the player gives
 * up, which records the loss, or play resumes. The flags `gaveUp_` and `resumed_` exclude each
 * other, so the first outcome taken stands and later taps are ignored. Closing the panel leads to
 * OnExit, which loads nothing after a resume and otherwise picks the dare window, the map or the
 * level.
 */
#include "app/LosePanel.h"

#include <string>

#include "app/BaseUIAnimation.h"
#include "app/InitAndroid.h"
#include "app/InitGame.h"
#include "app/LoadingManager.h"
#include "app/UI.h"
#include "app/UIManager.h"
#include "data/DataManager.h"
#include "data/UserLevelManager.h"
#include "data/UserManager.h"
#include "engine/Tween.h"
#include "level/hud/GameUI.h"
#include "level/flow/LevelManager.h"
#include "level/flow/PassLevel.h"

// Controls are found by their path under the panel. The handlers are bound as base-class member
// pointers; as they are virtual, a call through them reaches the override in LosePanel.
void LosePanelBase::SetAllMemberValue() {
    detail.bg_Image = Control<eng::Image>("bg");
    detail.Title_Text = Control<eng::Text>("bg/Title");
    detail.Level_Text = Control<eng::Text>("bg/Level");
    detail.scoretext_Text = Control<eng::Text>("bg/scoretext");
    detail.RestartBtn_Button = BindButton("bg/RestartBtn", &LosePanelBase::OnRestartBtn);
    detail.RestartText_Text = Control<eng::Text>("bg/RestartBtn/RestartText");
    detail.CloseButton_Button = BindButton("bg/CloseButton", &LosePanelBase::OnCloseButton);
    detail.MovesBtn_Button = BindButton("bg/MovesBtn", &LosePanelBase::OnMovesBtn);
    detail.MovesText_Text = Control<eng::Text>("bg/MovesBtn/Label");
    detail.MovesPrice_Text = Control<eng::Text>("bg/MovesBtn/Price");
    detail.VideoBtn_Button = BindButton("bg/VideoBtn", &LosePanelBase::OnVideoBtn);
    detail.VideoText_Text = Control<eng::Text>("bg/VideoBtn/Label");
}

void LosePanel::InitUI() {
    LevelManager& level = LevelManager::Instance();
    DataManager& dm = DataManager::Instance();
    // With two stars reached, entries 0 and 1 are shown and the rest hidden.
    for (std::size_t k = 0; k < Stars.size(); ++k)
        if (eng::Node* star = Stars[k].get()) star->SetActive(static_cast<int>(k) < level.iNowStar);
    // Clears claims left by earlier adverts, so that only OnVideoBtn marks a reward as belonging
    // to this panel.
    dm.bAdRewardPlay = dm.bAdRewardLose = dm.bAdRewardHome = dm.SaleChangeMapLose = false;
    panel = this;

    const std::string n = std::to_string(level.iNowSelectLevelIndex);
    if (eng::Text* t = detail.Title_Text.get()) t->text = GameUI::Caption("LoseLevelText1");
    if (eng::Text* t = detail.Level_Text.get()) t->text = GameUI::Caption("LoseUILevelTitle", n);
    if (eng::Text* t = detail.RestartText_Text.get()) t->text = GameUI::Caption("LoseUILevelRestartText");
    if (InitGame::bChinaVersion)
        if (eng::Text* t = detail.scoretext_Text.get())
            t->text = GameUI::Caption("WinUILevelScoreText") + " " + std::to_string(level.iNowScore);

    // The loss is stored once the player gives up; first comes the offer.
    level.bLoseGame = true;
    InitGame::Call(InitGame::hooks.StopMusic);
    BaseUIAnimation::PlaySound("ui_lose");
    // The result music state: without it the level track, stopped here, would not start
    // again when the level is played again.
    InitGame::Call(InitGame::hooks.BG_Over);
    if (eng::Button* moves = detail.MovesBtn_Button.get()) {
        // All three functions must be set before the texts are filled, because calling an empty
        // std::function throws. Without a full offer the button is hidden.
        const bool offered = offer.buy && offer.moves && offer.gold;
        moves->node()->SetActive(offered);
        if (offered) {
            if (eng::Text* t = detail.MovesText_Text.get()) t->text = GameUI::Caption("LoseMovesOffer", std::to_string(offer.moves()));
            if (eng::Text* t = detail.MovesPrice_Text.get()) t->text = std::to_string(offer.gold());
        }
    }

    if (eng::Text* t = detail.VideoText_Text.get()) t->text = GameUI::Caption("LoseVideoOffer", std::to_string(kVideoMoves));

    if (eng::Button* restart = detail.RestartBtn_Button.get()) {
        eng::Node* b = restart->node();
        // Draws the eye to the restart button after one second: it swells, dips below its size and
        // settles at scale 1, all in 0.32 seconds. The last step must return to 1 or the button
        // would stay distorted.
        eng::Sequence* pop = eng::Tweens::NewSequence();
        pop->AppendInterval(1);
        pop->Append(eng::DOScale(b, eng::Vec3{1.2f, 1.1f, 1}, 0.2f));
        pop->Append(eng::DOScale(b, eng::Vec3{0.9f, 0.9f, 1}, 0.06f));
        pop->Append(eng::DOScale(b, eng::Vec3{1, 1, 1}, 0.06f));
    }
}

// Static because LoseUI records its loss through it too. It does not guard against repeats, so
// callers must make sure it runs once per loss.
void LosePanel::RecordLoss() {
    LevelManager& level = LevelManager::Instance();
    level.bLoseGame = true;
    UserLevelManager::Instance().Gamelose();
    if (PassLevel* pass = PassLevel::instance.get()) pass->bOver = true;
    level.RecordOutcome(false);

    // The comparison needs the previous level, so it comes before the next line overwrites it.
    // After two losses in a row on level 7, a third there gives 3, while a loss on level 8 gives
    // 1.
    level.iFailure = level.iLastFailureLevelID == level.iNowSelectLevelIndex ? level.iFailure + 1 : 1;
    level.iLastFailureLevelID = level.iNowSelectLevelIndex;
    UserManager::Instance().iPassLevelCount = 0;
}

// The guard matters for a double tap: a second pass would record the same loss again and raise the
// failure count twice.
void LosePanel::OnRestartBtn() {
    if (resumed_ || gaveUp_) return;
    gaveUp_ = true;
    RecordLoss();
    LevelManager::Instance().bRstart = true;
    UI::Instance().ClosePanel(true, false);
}

// Gives up as a restart does, but leaves `bRstart` alone and calls the ShowInt hook before
// closing.
void LosePanel::OnCloseButton() {
    if (resumed_ || gaveUp_) return;
    gaveUp_ = true;
    RecordLoss();
    InitGame::Call(InitGame::hooks.ShowInt);
    UI::Instance().ClosePanel(true, false);
}

void LosePanel::OnMovesBtn() {
    if (resumed_ || gaveUp_ || !offer.buy) return;
    // Short of gold the shop opens over this panel; the offer stays.
    if (!offer.buy()) return;
    // ResumePlay checks the flags itself, so a purchase that has already resumed play is not
    // resumed a second time.
    ResumePlay();
}

// Sets one of the three reward flags and clears the other two, so the reward can be traced to this
// panel. Neither outcome flag is set yet: until play resumes, the player can still buy moves or
// give up.
void LosePanel::OnVideoBtn() {
    if (resumed_ || gaveUp_) return;
    DataManager& dm = DataManager::Instance();
    dm.bAdRewardLose = true;
    dm.bAdRewardPlay = dm.bAdRewardHome = false;
    InitAndroid::PlayVideoAd();
}

void LosePanel::ResumePlay() {
    if (resumed_ || gaveUp_) return;
    // Set before any panel closes, because OnExit reads it to tell a resume from a loss; otherwise
    // closing would reload the level.
    resumed_ = true;
    LevelManager::Instance().bLoseGame = false;
    InitGame::Call(InitGame::hooks.BG_play);
    // Panels may lie on top, such as the shop over this one. They close first, until Lose is on
    // top, and the call after the loop closes Lose itself.
    while (UI::Instance().GetPanelCount() > 0 && UI::Instance().GetTopPanelType() != UIPanelType::Lose)
        UI::Instance().ClosePanel(false, false);
    UI::Instance().ClosePanel(true, false);
}

// The checks run from the most special case to the plain one. If the dare window cannot be
// preloaded, a dare level falls through to the ordinary rules.
void LosePanel::OnExit() {
    if (resumed_) return;
    LevelManager& level = LevelManager::Instance();
    // A dare run ends with its level: the run's loss window, not the level again.
    if (LevelManager::IsDareLevel(level.iNowSelectLevelIndex) && UIManager::Instance().PreloadUI(EnumUIType::DareLoseUI)) {
        UIManager::Instance().OpenUI(EnumUIType::DareLoseUI);
        return;
    }
    // With no life to spend the level cannot start again: the map reopens its
    // start panel, which tells the player when the next life comes.
    if (level.EffectiveLove() < DataManager::Instance().iLoveUse) {
        level.bRstart = true;
        LoadingManager::Open("MapScene");
        return;
    }
    LoadingManager::Open("GameScene");
}
