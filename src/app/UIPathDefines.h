#pragma once
#include <string>

#include "app/EnumUIType.h"

// Where the window templates live.
class UIPathDefines {
public:
    static constexpr const char* UI_PREFAB = "Prefabs/UI/";
    static constexpr const char* UI_CONTROLS_PREFAB = "UIPrefab/Control/";
    static constexpr const char* UI_SUBUI_PREFAB = "UIPrefab/SubUI/";
    static constexpr const char* UI_IOCN_PATH = "UI/Icon/";

    // The template path of a window type: UI_PREFAB + the member name unless the
    // window lives elsewhere; "" for None and for values outside the enumeration.
    static std::string GetPrefabPathByType(EnumUIType type);
};
