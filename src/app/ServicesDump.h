#pragma once
#include <nlohmann/json.hpp>

// The sharing, rating, advertising and friend-ranking state as `dump` shows it: the fields
// "share", "rating", "ad_events" and "podium".
void AddServicesDump(nlohmann::json& dump);
