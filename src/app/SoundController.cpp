/*
 * Keeps the first player alive across scene loads and destroys later ones.
 */
#include "app/SoundController.h"

#include "engine/Engine.h"

void SoundController::Awake() {
    if (action && action.get() != this) {
        eng::Destroy(node());
        return;
    }
    action = this;
    eng::SceneManager::DontDestroyOnLoad(node());
}
