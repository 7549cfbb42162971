#pragma once

// The engine's frame loop calls into its own modules through these.
namespace eng::detail {
void StepPhysics();        // one fixed step: bodies in, world step, bodies out, contact callbacks
void UpdateTweens();       // after routines, every frame
void ResetPhysics();       // on Engine::Reset
void ResetTweens();        // on Engine::Reset
void SavePrefsIfDirty();   // end of every frame
void ProcessUIEvents();    // start of every frame, after input: routes the pointer to UI buttons
}  // namespace eng::detail
