#pragma once

namespace eng {
class Node;
}
struct CommandLine;

// The looks of the level's effects, each registered as a node template under
// the name the game instantiates it by.
//
// The bubble's effects: removal bursts, power effects and sweeps, power marks,
// covers and what breaks them, the figures with named animations (elves, the
// boss, the spider, doors, dust, fill marks, the fly-level elf), energy balls.
void RegisterBoardEffects();

// The barrels' effects under "Prefabs/Barrel/": the catch entry ("rudai"), the
// splash on the barrel ("Rudai_fz"), the glow of a charged barrel
// ("par_jinenglight") and the energy a used barrel puts into the launcher
// ("juneng1", "juneng2", "juneng4", "juneng5"), each lasting its given time.
void RegisterBarrelEffects();

// The launcher's light: a warm glow under the front bubble and sparkles circling its ring.
void DressLauncherLight(eng::Node* light);
// The aim line's landing marker: a dashed ring turning slowly on the landing cell.
void DressLandingMarker(eng::Node* marker);

// The command line's set-offs: each bubble goes at its frame, whichever scene is on.
void ScheduleSetOffs(const CommandLine& cl);
