#pragma once
// How the special effects look and sound: bursts on the board, the armour's knock, the devil
// that flies to its next ball, and the effect sounds (through a slot, since the sound
// manager sits above the balls).
#include <string>

#include "engine/GameEvent.h"

class Ball;
class Grid;
class GridManager;

namespace SpecialFx {

// Plays a clip of "Sound/ball_effect/"; the game connects it to the sound manager.
inline GameEvent<std::string> effectSound;
void PlaySound(const std::string& clip);

// The bomb's blast: a ring for the block, two beams for a row or a column.
void PlayBombEffects(GridManager& board, int bombType, int x, int y);
// The lightning's flash over the ball that set it off.
void PlayLightning(const Grid* cell);
// A short knock: the ball swells and settles (armour and devils that stay).
void Bounce(Ball* ball);
// The devil's mark leaves `from` and flies onto `to`, where it stays as its effect.
void FlyDevilTo(Ball* from, Ball* to);

}  // namespace SpecialFx
