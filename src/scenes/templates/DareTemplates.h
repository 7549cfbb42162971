#pragma once

// The dare run's start, win and loss windows, under the paths the game opens them by.
void RegisterDareTemplates();
