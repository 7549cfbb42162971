#include "EngineHooks.h"

namespace eng::detail {
void StepPhysics() {}
void ResetPhysics() {}
}  // namespace eng::detail
