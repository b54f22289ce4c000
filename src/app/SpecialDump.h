#pragma once
#include <nlohmann/json.hpp>

#include "persist/RoundState.h"

// The special mode's state for the dump, from the round's value: the step counters, the live
// balls by kind and each board ball's bomb variant; null outside a special round (no value,
// or no board).
nlohmann::json SpecialDump(const RoundState* round);
