#pragma once
// A routine is the runtime's enumerator: one definition, shared with the sequences.

#include "engine/lang/IEnumerator.h"
