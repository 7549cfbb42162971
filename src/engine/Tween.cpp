#include "EngineHooks.h"

namespace eng::detail {
void UpdateTweens() {}
void ResetTweens() {}
}  // namespace eng::detail
