#pragma once
#include <nlohmann/json.hpp>

// The farm as `dump` shows it: each plot's state, seed, stage and ripening time; the level,
// experience and seeds come as fields of their own.
nlohmann::json FarmDump();
