#pragma once
#include "app/panels/GeneratedPanelBase.h"

// The operator's advert display (panel type TovrikAdShowPanel): shown in place
// of a video when none is ready.
class TovrikAdShowPanel : public GeneratedPanelBase {
protected:
    void SetAllMemberValue() override;
    void InitUI() override;
};
