#pragma once
#include <nlohmann/json.hpp>

// The special mode's state for the dump: the step counters, the live balls by kind and
// each board ball's bomb variant; null outside a special round.
nlohmann::json SpecialDump(bool inRound);
