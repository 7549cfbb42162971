/*
 * Swaps the dot's picture and remembers which state was asked for.
 */
#include "meta/LevelBtnScriptMin.h"

#include "engine/UIControls.h"

void LevelBtnScriptMin::SetLit(bool lit) {
    bLit = lit;
    if (eng::Image* i = image.get()) i->sprite = lit ? Lit : Unlit;
}
