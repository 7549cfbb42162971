#pragma once

// The level intro, the win and fail banners, the win screen, the lose panel,
// the win and lose windows and their effects, the pause window and the quit and
// exit panels, each under the resource path the game instantiates it by.
void RegisterResultTemplates();
