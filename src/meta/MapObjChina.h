#pragma once
#include "engine/Component.h"
#include "engine/Object.h"

namespace eng {
class Node;
class Text;
}  // namespace eng

// One map of the map list: its name and stars, its chests, and a way to its page.
class MapObjChina : public eng::Component {
public:
    int iMapID = 0;  // 1-based
    eng::Ref<eng::Text> NameText, StarText;
    eng::Ref<eng::Node> RedDot, Locked;

    void SetMap(int map);
    // The chest button: that map's star-chest panel.
    void ClickReward();
    // The map button: the map screen pages there after a moment.
    void ClickMap();
};
