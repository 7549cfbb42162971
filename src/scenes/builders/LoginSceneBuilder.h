#pragma once

// The first scene of a normal start, "LoginScene": the title, the start button
// and the loading bar.
void RegisterLoginScene();
