#pragma once

// "StartFailure": what start-up shows instead of the game when a shipped file
// it needs is broken: the file, the problem and a way to quit.
void RegisterStartFailureScene();
