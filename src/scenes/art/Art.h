#pragma once
#include <string>
#include <vector>

#include "engine/Render.h"

// The game's pictures, painted by code at start-up and registered with
// eng::Resources under the paths the game loads them by.
//
// Sizes: a sprite drawn in the world (bubbles, barrels, the launcher, aim dots,
// floating score digits) is painted at twice its screen size with 200 pixels per
// unit, so it stays crisp on large phones; its world size is the size the game
// expects (a bubble is 0.72 units across, 0.64 apart). A sprite shown by the UI
// (icons, combo digits, buttons, panels, backgrounds) is painted at its canvas
// size with 100 pixels per unit, so its native size is the size the game gives.
namespace art {

struct ArtOptions {
    // Every plain colour also carries its own symbol, for colour-blind players.
    bool colourSymbols = false;
    // A folder where painted pictures are kept between starts; empty: paint every time.
    std::string cacheDir = {};
};

// Registers every sprite: read from the cache folder where it holds the picture by
// that name from this version of the painters, painted (and then kept there) where
// it does not. Calling it again registers anew with new options.
void GenerateArt(const ArtOptions& options = {});

// Element n - 1 is the picture for "img" value n of the bubble table (see
// assets/README.md for what each index shows). Empty before GenerateArt.
const std::vector<eng::SpritePtr>& BubbleSpriteArray();

// The background of map page `page` (0 to 25), "Art/map/page" + (page + 1):
// painted the first time it is ever asked for, since a player sees few of them,
// and kept in the cache folder from then on.
eng::SpritePtr MapPagePicture(int page);

// Base colour of plain colour number 1 to 5, for effects tinted by colour.
eng::Color BubbleColour(int colour);

// Every resource path GenerateArt registered, in order.
const std::vector<std::string>& ArtPaths();

}  // namespace art
