#pragma once
#include "app/panels/GeneratedPanelBase.h"

struct MapPanelUIDetail {
    eng::Ref<eng::Text> Title_Text;
    eng::Ref<eng::Node> List;
    eng::Ref<eng::Button> CloseButton_Button;
};

class MapPanelUIBase : public GeneratedPanelBase {
protected:
    MapPanelUIDetail detail;
    void SetAllMemberValue() override;
};

// The map list (panel type maplistPanel): every map with its stars and chests.
class MapPanelUI : public MapPanelUIBase {
public:
    static inline eng::Ref<MapPanelUI> panel;
    static constexpr const char* kEntryTemplate = "Prefabs/Map/MapObjChina";

protected:
    void InitUI() override;
    void OnResume() override;
};
