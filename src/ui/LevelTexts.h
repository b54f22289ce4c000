#pragma once
#include <string>

// How the round's screens write the level's numbers.
namespace LevelTexts {

// The score multiple of the current level (1.2 at level 1, 0.2 more per level).
float ScoreMultiple();
// A float the way the multiple is shown: up to seven significant digits, no trailing zeros
// ("1.2", "2").
std::string Decimal(float value);

}  // namespace LevelTexts
