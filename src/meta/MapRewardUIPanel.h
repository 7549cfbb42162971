#pragma once
#include "app/panels/GeneratedPanelBase.h"
#include "meta/MapRewardPanelSon.h"

struct MapRewardUIPanelDetail {
    eng::Ref<eng::Text> Title_Text;
    eng::Ref<eng::Text> Remark_Text;
    eng::Ref<eng::Text> Progress_Text;
    eng::Ref<eng::Image> ProgressFill_Image;
    eng::Ref<eng::Image> Chest_Image;
    eng::Ref<eng::Node> Rows;
    eng::Ref<eng::Button> CloseButton_Button;
};

class MapRewardUIPanelBase : public GeneratedPanelBase {
protected:
    MapRewardUIPanelDetail detail;
    void SetAllMemberValue() override;
};

// The star chests of one map (panel type MapRewardUI, map iSelectMapRewardID):
// the map's stars against its total, and three chests that open once each.
class MapRewardUIPanel : public MapRewardUIPanelBase {
public:
    static inline eng::Ref<MapRewardUIPanel> panel;
    static constexpr const char* kSonTemplate = "Prefabs/Map/MapRewardSon";

protected:
    void InitUI() override;
    void OnExit() override;
};
