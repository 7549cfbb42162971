#pragma once
#include "app/panels/GeneratedPanelBase.h"

struct GuideMinUIPanelDetail {
    eng::Ref<eng::Node> mask;
    eng::Ref<eng::Text> Remark_Text;
};

class GuideMinUIPanelBase : public GeneratedPanelBase {
protected:
    GuideMinUIPanelDetail detail;
    void SetAllMemberValue() override;
};

// The small guide hint (GuideMinPanel): one line that leaves the shooter free,
// so the player aims and shoots with it showing. On a boss level a touch
// anywhere sends it away and frees the shot.
class GuideMinUIPanel : public GuideMinUIPanelBase {
public:
    static inline eng::Ref<GuideMinUIPanel> panel;

protected:
    void InitUI() override;
    void OnUpdate() override;
};
