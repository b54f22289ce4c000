#pragma once
#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace engine {
class Node;
}
class Ball;

// The hammer's blow on the display: the hammer ("Prefabs/hammerAction", the display's
// EffObj) comes down on the ball from above and behind, rests a moment on impact and fades;
// the ball pops as it lands. The board has already let the ball go: this is only the show,
// and nothing waits for it.
class HammerStrike : public engine::Behaviour {
public:
    static constexpr float kSwingSeconds = 0.14f;
    static constexpr float kRestSeconds = 0.1f;
    static constexpr float kFadeSeconds = 0.25f;
    static constexpr float kSeconds = kSwingSeconds + kRestSeconds + kFadeSeconds;

    // Strikes the ball standing at `world` with the display's hammer; without an open
    // display the ball still pops.
    static void Play(const Ball& ball, engine::Vec3 world);

    void Update(float deltaTime) override;

private:
    engine::Vec2 impact_;  // where the hammer's head lands, in the hammer's parent space
    float elapsed_ = 0;
};
