#pragma once
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace eng {
class Node;
class Text;
}  // namespace eng

// The lives: how many, the time to the next one counted down from the one
// clock, and, once a life is there, a way to the start panel again. Opened
// when none is left and from the map's lives display; stands in for the lives
// purchase until the store exists.
class NoLivesPanel : public eng::Component {
public:
    static constexpr const char* kTemplate = "Prefabs/Map/NoLivesPanel";
    static inline eng::Ref<NoLivesPanel> panel;

    eng::Ref<eng::Text> LoveText, TimeText, Message;
    eng::Ref<eng::Node> PlayBtn, NextLife;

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
