/*
 * Destroys the G_fx_mofa_light glow and empties its reference, so repeated calls do nothing.
 */
#include "engine/Engine.h"
#include "level/board/BubbleObj.h"

void BubbleObj::DelG_fx_mofa_light() {
    if (eng::Node* glow = G_fx_mofa_light.get()) eng::Destroy(glow);
    G_fx_mofa_light.reset();
}
