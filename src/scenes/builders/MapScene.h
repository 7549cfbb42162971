#pragma once

// "MapScene": the world map with its top bar, pages, level buttons and marker,
// and the templates of its panels (start panel, star chests, map list, no lives).
void RegisterMapScene();
