#include "EngineHooks.h"

namespace eng::detail {
void ProcessUIEvents() {}
}  // namespace eng::detail
