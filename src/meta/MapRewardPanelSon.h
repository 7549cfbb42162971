#pragma once
#include "engine/Component.h"
#include "engine/Object.h"

namespace eng {
class Image;
class Node;
class Text;
}  // namespace eng

// One chest row of the star-chest panel: stars needed, the prize, and the
// button that opens it once the map has the stars.
class MapRewardPanelSon : public eng::Component {
public:
    eng::Ref<eng::Text> StarText, CountText, BtnText;
    eng::Ref<eng::Image> Icon;
    eng::Ref<eng::Node> Btn, Claimed;
    int iMapID = 0, iIndex = 0;
    int iReward = 0, iRewardCount = 0;
    bool bArmed = false;

    void SetReward(int iMapID, int iIndex, int iMapStart);
    void ClickReward();
    // The finger left the button: the next tap counts again.
    static void Release();
};
