#pragma once

// A small scene that shows the engine at work: sprites, a tween and a text.
void RegisterDemoScene();
