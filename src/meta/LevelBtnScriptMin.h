#pragma once
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Render.h"

namespace eng {
class Image;
}

// One of the three dots between two level buttons; lit once the path past it is walked.
class LevelBtnScriptMin : public eng::Component {
public:
    eng::Ref<eng::Image> image;
    eng::SpritePtr Unlit, Lit;
    bool bLit = false;

    void SetLit(bool lit);
};
