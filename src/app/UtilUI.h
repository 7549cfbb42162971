#pragma once

// The windows' side of the game's utilities: it knows the window and panel stacks,
// which the data layer below them cannot.
namespace UtilUI {

// A pop-up window (or the flower game's help panel) is showing; touches on the
// board and the map are ignored meanwhile.
bool GetNowOpenUI();

}  // namespace UtilUI
