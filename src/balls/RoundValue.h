#pragma once
#include "persist/RoundState.h"

// The round as one value and back. These are the only two ways the whole round is taken or
// given: the saved round, the dump, undo and the tests read it with ReadRound, and a continued
// round is put back with PutRound.

// The round's value (board/Round) with the balls of the board, cell by cell, and of the
// preview strip, in its order. Without a board its size is 0 and it has no cells; without a
// ball manager it has no preview.
RoundState ReadRound();

// Puts a whole value back: its counters become the round's, its preview balls wait in the
// strip and its board balls settle onto their cells from there (the ball manager's load
// motion, whose end moves the round on). The board is one just built, of the value's size;
// the mode stays the settings' (GameDefine). A bomb without a variant draws one, a ball
// without an age starts its life now.
void PutRound(const RoundState& state);
