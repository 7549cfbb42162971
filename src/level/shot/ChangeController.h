#pragma once
#include "engine/Component.h"

// Marks the launcher's swap control: a shot released over a node carrying it
// swaps the launcher bubbles instead of firing.
class ChangeController : public eng::Component {};
