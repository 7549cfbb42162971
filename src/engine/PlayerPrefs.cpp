#include "EngineHooks.h"

namespace eng::detail {
void SavePrefsIfDirty() {}
}  // namespace eng::detail
