#pragma once
#include <functional>
#include <vector>

#include "app/panels/GeneratedPanelBase.h"

struct LosePanelDetail {
    eng::Ref<eng::Image> bg_Image;
    eng::Ref<eng::Text> Title_Text;
    eng::Ref<eng::Text> Level_Text;
    eng::Ref<eng::Text> scoretext_Text;
    eng::Ref<eng::Button> RestartBtn_Button;
    eng::Ref<eng::Text> RestartText_Text;
    eng::Ref<eng::Button> CloseButton_Button;
    eng::Ref<eng::Button> MovesBtn_Button;
    eng::Ref<eng::Text> MovesText_Text, MovesPrice_Text;
    eng::Ref<eng::Button> VideoBtn_Button;
    eng::Ref<eng::Text> VideoText_Text;
};

class LosePanelBase : public GeneratedPanelBase {
protected:
    LosePanelDetail detail;
    void SetAllMemberValue() override;
    virtual void OnRestartBtn() {}
    virtual void OnMovesBtn() {}
    virtual void OnVideoBtn() {}
};

// The lose panel (panel type Lose), opened by the fail banner. It first offers
// extra moves for gold; giving up (restart or close) stores the loss and the
// run of losses on this level and plays the level again.
class LosePanel : public LosePanelBase {
public:
    static inline eng::Ref<LosePanel> panel;
    std::vector<eng::Ref<eng::Node>> Stars;  // the stars reached, shown in order

    // The store's extra-moves offer: how many moves for how much gold, and the
    // purchase, which resumes play (false when the gold is short). No offer
    // shows while unset.
    struct MovesOffer {
        std::function<int()> moves, gold;
        std::function<bool()> buy;
    };
    static inline MovesOffer offer;

    // What every lose screen records: the loss, the level's end, and the run
    // of losses on this level.
    static void RecordLoss();
    // The moves a finished video gives.
    static constexpr int kVideoMoves = 5;
    // Play goes on with the moves just added: the panel and those over it close.
    void ResumePlay();

protected:
    void InitUI() override;
    void OnRestartBtn() override;
    void OnCloseButton() override;
    void OnMovesBtn() override;
    // A video for five more moves.
    void OnVideoBtn() override;
    void OnExit() override;

private:
    bool resumed_ = false;  // play went on with bought moves: no reload
    bool gaveUp_ = false;
};
