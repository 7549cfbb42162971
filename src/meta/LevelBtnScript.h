#pragma once
#include <array>

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Render.h"

namespace eng {
class Image;
class Node;
class Text;
}  // namespace eng

// One level button of the map: locked, the next playable one, or passed with
// its stars; a prize icon where the level gives one; a tap opens the start panel.
class LevelBtnScript : public eng::Component {
public:
    int iNowBtnSelectLevelIndex = 0;  // its level
    int iLevelIndexID = 0;            // the level of its prize
    int istarNb = 0;                  // stars shown
    float baseScale = 1;              // its size on its page
    eng::Ref<eng::Image> Face;
    eng::Ref<eng::Text> Number;
    eng::Ref<eng::Node> StarBg1;
    std::array<eng::Ref<eng::Image>, 3> StarSprite;
    eng::Ref<eng::Node> LevelRewardObj;
    eng::Ref<eng::Node> TipObj;
    eng::Ref<eng::Text> TipText;
    eng::Ref<eng::Text> MapUnBtnText;
    eng::Ref<eng::Node> UnlockFx;
    eng::Ref<eng::Node> PinFx;  // "fx_ui_mapPin": sparks where the marker comes to rest
    eng::SpritePtr LockedBtn, NextBtn, PassLevelBtn;

    // Its level number, shown on its face.
    void SelectLevelIndex(int level);
    // 0 hides the stars; 1 to 3 show that many.
    void SetBtnState(int iStarNumber);
    // How it looks against the highest level passed: locked, next or passed.
    void SetLook(int passed, bool holdNext);
    // The unlock: with b the effect plays, without it the effect goes at once;
    // either way the marker's pin sparkles on the button.
    void Unlocked(bool b);
    // The prize icon of the level, reached or not.
    void SetRewardState(int indexLevel);

    void OpenPlayUI();
    void ClickLevelReward();
};
