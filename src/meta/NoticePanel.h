#pragma once
#include "app/panels/GeneratedPanelBase.h"

// A short notice with one confirm (panel type NoticePanel); what it is about
// is DataManager's iNoticePanelType. Type 3 leads to a video for the ladder.
class NoticePanel : public GeneratedPanelBase {
public:
    void OnConfirm();

protected:
    void SetAllMemberValue() override;
    void InitUI() override;
};
