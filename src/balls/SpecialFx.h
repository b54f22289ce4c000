#pragma once
// How the special effects look and sound: bursts on the board, the armour's knock, the devil
// that flies to its next ball, and the effect sounds (raised on the ball manager, since the
// sound manager sits above the balls).
#include <string>

class Ball;
class Grid;
class GridManager;

namespace SpecialFx {

// Plays a clip of "Sound/ball_effect/": BallManager::effectSound, for whoever listens.
void PlaySound(const std::string& clip);
// A gold ball on this cell paid this much: BallManager::goldPaid, from the cell's centre.
void PayGold(const Grid* cell, int gold);

// The bomb's blast: a ring for the block, two beams for a row or a column.
void PlayBombEffects(GridManager& board, int bombType, int x, int y);
// The lightning's flash over the ball that set it off.
void PlayLightning(const Grid* cell);
// A short knock: the ball swells and settles (armour and devils that stay, a ball that
// frost or a web reaches or lets go).
void Bounce(Ball* ball);
// A ball that has just come into being grows to its size (the copy a split makes).
void GrowIn(Ball* ball);
// The devil's mark leaves `from` and flies onto `to`, where it stays as its effect.
void FlyDevilTo(Ball* from, Ball* to);

}  // namespace SpecialFx
