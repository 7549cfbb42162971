#pragma once
#include "engine/Component.h"

// The component of the intermediate scene every scene switch passes through:
// the old scene's panels are forgotten and the scene of ChangeSceneType loads.
class LoadingScene : public eng::Component {
public:
    void Start() override;
};
