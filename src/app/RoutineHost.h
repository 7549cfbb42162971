#pragma once
#include "app/DDOLSingleton.h"

// The persistent component the framework's routines run on, so they outlive the
// screens and scenes that started them.
class RoutineHost : public DDOLSingleton<RoutineHost> {};
