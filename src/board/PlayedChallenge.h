#pragma once
#include <optional>
#include <string>

#include "meta/ChallengeCode.h"

// The challenge the round being played comes from: set when a round starts from a code, kept
// through the round's restarts and revival, and cleared when a round of the lobby's own starts.
namespace PlayedChallenge {

const std::optional<ChallengeCode::Round>& Current();
void Set(std::optional<ChallengeCode::Round> challenge);

// The code of the round being played (its mode and seed) and, once it is over, with its score
// as the score to beat; empty for a mode without codes.
std::string RoundCode();
std::string CodeToBeat(int32_t score);

}  // namespace PlayedChallenge
