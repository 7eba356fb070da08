#pragma once
// Routines are the runtime's enumerators; one definition serves both.

#include "engine/runtime/IEnumerator.h"
