#pragma once
#include <array>
#include <vector>

#include "app/BaseUI.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/UIControls.h"

class PlaySkillSelect;

// The level start screen as a window (window type PlayUI), reopened when a
// purchase started from the start screen closes: the same level, hint and
// slots as the start panel, the level's stars, and a start that goes straight
// to the level when a life is there.
class PlayUI : public BaseUI {
public:
    static inline eng::Ref<PlayUI> action;

    eng::Ref<eng::Text> Title, Remark, StartText, FaceBookConAwardText, FaceBookConn;
    eng::Ref<eng::Node> SelectSkillFather, ArrowGuide, StartBtn, CloseBtn, AdBtn;
    std::array<eng::Ref<eng::Node>, 3> Stars;
    std::vector<eng::Ref<PlaySkillSelect>> skills;
    int ClickGuide = 0;
    bool bLoveFly = false;

    EnumUIType GetUIType() const override { return EnumUIType::PlayUI; }
    void OnStart() override;
    void Update() override;

    void _ClickStart();
    void ClosePlayUI();
};
