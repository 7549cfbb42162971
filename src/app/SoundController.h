#pragma once
#include "engine/Component.h"
#include "engine/Object.h"

// The effects player: one for the whole run (a later one removes itself), kept
// across scene loads. Start-up waits until it has started.
class SoundController : public eng::Component {
public:
    static inline eng::Ref<SoundController> action;
    bool InitOver = false;

    void Awake() override;
    void Start() override { InitOver = true; }
};
