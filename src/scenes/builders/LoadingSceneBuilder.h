#pragma once

// The intermediate scene "LoadingScene", the persistent loading screen window
// and the loading overlay "Windows/Loading".
void RegisterLoadingScene();
