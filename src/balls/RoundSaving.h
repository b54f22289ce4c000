#pragma once
#include <optional>

#include "persist/SavedRound.h"

// The round on the board as the saved round keeps it: board, preview, score, freeze steps
// and, outside the special mode, level and temporary props. Nothing while there is no board
// or no balls.
std::optional<SavedRound::Round> CaptureRound();

// Captures the round and writes it to the player's store in one transaction.
void SaveRound();
