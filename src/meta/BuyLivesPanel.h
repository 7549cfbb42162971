#pragma once
#include "app/panels/GeneratedPanelBase.h"

// The lives prompt (panel BuyLives): its play button opens the level start
// panel; once uncovered again it closes itself.
class BuyLivesPanel : public GeneratedPanelBase {
public:
    void OnResume() override;

protected:
    void SetAllMemberValue() override;
    void InitUI() override;

private:
    void OnPlay();
    void OnLives();
};
