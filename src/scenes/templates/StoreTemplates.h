#pragma once

// The store's panels, the shop's entries, and the hooks that let the level,
// the lose panel and the rewards reach them.
void RegisterStoreTemplates();
