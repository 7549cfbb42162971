#pragma once
#include <vector>

#include "app/panels/GeneratedPanelBase.h"
#include "engine/Object.h"

// One step of the video ladder: its prize, its number, highlighted when it is the one on offer.
class VideoSon : public eng::Component {
public:
    eng::Ref<eng::Image> Icon, Highlight;
    eng::Ref<eng::Text> StepText, CountText;
    eng::Ref<eng::Node> Done;
    void Init(int index);
};

// The video ladder (panel type VideoRewardPanel): nine prizes, one per video,
// a rest between two; confirming leads through the notice to the video.
class VideoRewardPanel : public GeneratedPanelBase {
public:
    static inline eng::Ref<VideoRewardPanel> panel;
    static constexpr const char* kSonTemplate = "Prefabs/UI/VideoSon";
    bool bfree = false;

    void OnConfirm();
    void OnUpdate() override;

protected:
    void SetAllMemberValue() override;
    void InitUI() override;

private:
    void ShowWait();
    eng::Ref<eng::Text> wait_;
    eng::Ref<eng::Node> confirm_, grid_;
    long long shownFor_ = -1;
};
