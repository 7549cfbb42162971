#pragma once

// The daily loop's screens: the house adverts, the sign-in panels, the video
// ladder and the task window, and the hooks that let the sign-in rules open them.
void RegisterDailyTemplates();
