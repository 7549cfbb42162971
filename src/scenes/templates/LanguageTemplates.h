#pragma once

// The language window and its buttons, the settings language panel and the
// settings panel's language entry, each under the resource path the game
// instantiates it by.
void RegisterLanguageTemplates();
