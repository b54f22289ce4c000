#pragma once
// How the special effects look and sound: bursts on the board, the armour's knock, the devil
// that flies to its next ball, and the effect sounds (through a slot, since the sound
// manager sits above the balls).
#include <string>

#include "engine/GameEvent.h"
#include "engine/Math.h"

class Ball;
class Grid;
class GridManager;

namespace SpecialFx {

// Plays a clip of "Sound/ball_effect/"; the game connects it to the sound manager.
inline GameEvent<std::string> effectSound;
void PlaySound(const std::string& clip);
// A gold ball paid this much from this point of the board (world units); the game flies the
// coins to the gold count.
inline GameEvent<engine::Vec3, int> goldPaid;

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
