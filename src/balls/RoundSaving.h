#pragma once

// Writes the round's value (ReadRound) to the player's store in one transaction; nothing
// while there is no board or no ball manager.
void SaveRound();

// A turn runs from the moved ball's arrival through its lines, the drop and its lines, a
// level gain or the round's end. Whatever the store is asked to save meanwhile (gold an
// effect pays, a revival spent, a record) is held back and committed together with the round
// the turn settles on, so a crash mid-turn loses the whole turn and never half of it.
void BeginTurn();
// The turn has settled: captures the round and commits it together with the turn's writes.
void SaveSettledRound();
// The round has ended on its board: it is lost, and saved so with the turn's writes, so that a
// continue shows its game-over screen again instead of a move on the board.
void SaveLostRound();
// Commits the turn's writes without a round to save (the round is being left).
void EndTurn();
