/*
 * Fills a notice's captions and handles its confirm button, which closes the notice and, for type
 * 3, goes on to a video. The type is read from DataManager once for the texts and again on
 * confirm, so it must not change while the notice is open.
 */
#include "meta/NoticePanel.h"

#include "app/InitAndroid.h"
#include "app/UI.h"
#include "data/DataManager.h"
#include "engine/Node.h"
#include "engine/UIControls.h"
#include "level/hud/GameUI.h"

void NoticePanel::SetAllMemberValue() {
    BindButton("bg/WatchBtn", &NoticePanel::OnConfirm);
    BindButton("bg/CloseButton", &NoticePanel::OnCloseButton);
}

void NoticePanel::InitUI() {
    const bool video = DataManager::Instance().iNoticePanelType == 3;
    if (eng::Node* t = node()->Find("bg/Title")) t->GetComponent<eng::Text>()->text = GameUI::Caption("videoText1");
    if (eng::Node* t = node()->Find("bg/Remark"); t && video) t->GetComponent<eng::Text>()->text = GameUI::Caption("NoticeVideo");
    if (eng::Node* t = node()->Find("bg/WatchBtn/Label")) t->GetComponent<eng::Text>()->text = GameUI::Caption("videoWatch");
}

void NoticePanel::OnConfirm() {
    DataManager& dm = DataManager::Instance();
    // Taken before the reset below, or a type 3 notice would close without its video.
    const bool video = dm.iNoticePanelType == 3;
    dm.iNoticePanelType = 0;
    UI::Instance().ClosePanel(false, false);
    if (!video) return;
    // The ladder's panel goes too: the video takes the screen, the map shows the prize.
    if (UI::Instance().GetTopPanelType() == UIPanelType::VideoRewardPanel) UI::Instance().ClosePanel(false, false);
    // The three flags are written together, so just the home one is up when the video starts.
    dm.bAdRewardHome = true;
    dm.bAdRewardPlay = dm.bAdRewardLose = false;
    InitAndroid::PlayVideoAd();
}
