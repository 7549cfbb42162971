#pragma once
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace eng {
class Node;
class Text;
}  // namespace eng

// Out of lives: the time to the next life, counted down from the one clock,
// and once a life is back a way to the start panel again. Stands in for the
// lives purchase until the store exists.
class NoLivesPanel : public eng::Component {
public:
    static constexpr const char* kTemplate = "Prefabs/Map/NoLivesPanel";
    static inline eng::Ref<NoLivesPanel> panel;

    eng::Ref<eng::Text> LoveText, TimeText;
    eng::Ref<eng::Node> PlayBtn;

    // Opens over the map's panels, once.
    static void Open();
    void Start() override;
    void Close();
    // Back to the start panel of the selected level, now that a life is there.
    void Play();

private:
    eng::Routine Tick();
    void Refresh();
};
