#pragma once

class Grid;

// What a tap on a board cell does: select a ball, move the selected ball along a free path,
// or carry out the cell's part of an armed prop. Taps count only while the round waits for
// the player and no ball is in motion; one made sooner is kept a moment (KeptTaps).
namespace CellInput {

// Makes every cell of the board hand its taps to GridClick.
void Install();
// The round waits for the player and no ball moves.
bool BoardTakesTaps();
void GridClick(Grid* cell);
void ChoiceBall(Grid* cell);
// A board left without a ball gets a new drop.
void MapEmpty();

}  // namespace CellInput
