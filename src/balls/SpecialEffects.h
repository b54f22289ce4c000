#pragma once
// What the special kinds do when a line takes them or when they leave the board. They act
// through the board's specialBallEffects, which ConnectSpecialEffects fills.
#include <vector>

#include "persist/GameModel.h"

class Ball;
class Grid;
class GridManager;

namespace SpecialEffects {

// Gives this board the special kinds' effects.
void ConnectSpecialEffects(GridManager& board);

// --- a line with special balls is being removed (SpecialLineEffects.cpp) ---
void AddRemoveSpecialBall(GridManager& board, bool bNeedSpecialEffect);
// Marks the cells for the removal in progress; a special ball caught so ends its live state
// but does not set its line effect off.
void AddCaughtCells(GridManager& board, const std::vector<Grid*>& cells);
void RemoveBallByLightning(GridManager& board, int ballType);
std::vector<Grid*> LightingPlusBall(GridManager& board, int x, int y, int ballType);
void RemoveBallByBomb(GridManager& board, int bombType, int x, int y);
void RemoveBallByDestroy(GridManager& board, int ballType);
void RemoveBallByArmour(GridManager& board, Grid* cell, Ball* ball);
void RemoveBallByArmour_1(GridManager& board, Grid* cell, Ball* ball);
void RemoveBallByDevil(GridManager& board, Grid* cell, Ball* ball);
void RemoveBallByDevil_1(GridManager& board, Grid* cell, Ball* ball);

// --- a special ball has left the board (SpecialRemovalEffects.cpp) ---
void RemoveSpecialBall(GridManager& board, Grid* cell, Ball* ball);
void EliFrostSpecialBall(GridManager& board, Grid* cell);
void EliCobwebSpecialBall(GridManager& board, Grid* cell);

// The cells of the 3×3 block around (x, y) that exist, column by column.
std::vector<Grid*> BlockAround(const GridManager& board, int x, int y);

}  // namespace SpecialEffects
