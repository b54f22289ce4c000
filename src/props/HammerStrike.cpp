#include "props/HammerStrike.h"

#include <algorithm>

#include "balls/Ball.h"
#include "balls/BallPopEffect.h"
#include "engine/Node.h"
#include "ui/UI_Game.h"

namespace {
// The picture (150 units) swings about its centre, the grip's end, and its head stands 62
// units up the handle. Struck, the hammer lies nearly flat with its head on the ball's top,
// so the hand is right of the ball and a little above it.
constexpr engine::Vec2 kImpactOffset{61, 14};
constexpr float kRaisedDegrees = -15;  // tilted back, ready to swing
constexpr float kStruckDegrees = 80;   // the head down on the ball
}  // namespace

void HammerStrike::Play(const Ball& ball, engine::Vec3 world) {
    BallPopEffect::PopAt(ball, world, kSwingSeconds);
    UI_Game* hud = UI_Game::Instance();
    engine::Node* hammer = hud ? hud->HammerAction() : nullptr;
    if (!hammer || !hammer->parent()) return;
    auto* strike = hammer->GetComponent<HammerStrike>();
    if (!strike) strike = hammer->AddComponent<HammerStrike>();
    const engine::Vec2 local = hammer->parent()->WorldMatrix().Inverse().Apply({world.x, world.y});
    strike->impact_ = local + kImpactOffset;
    strike->elapsed_ = 0;
    hammer->SetAsLastSibling();
    hammer->SetActive(true);
    strike->Update(0);
}

void HammerStrike::Update(float deltaTime) {
    elapsed_ += deltaTime;
    engine::Node* hammer = node();
    if (elapsed_ < kSwingSeconds) {
        // Ease-in: the blow gathers speed on its way down.
        const float t = elapsed_ / kSwingSeconds;
        const float eased = t * t;
        hammer->SetLocalRotation(kRaisedDegrees + (kStruckDegrees - kRaisedDegrees) * eased);
        hammer->SetLocalPosition({impact_.x, impact_.y, 0});
        hammer->SetLocalScale({1, 1, 1});
        hammer->SetAlpha(1);
        return;
    }
    hammer->SetLocalPosition({impact_.x, impact_.y, 0});
    const float after = elapsed_ - kSwingSeconds;
    // A short bounce back off the ball, then a fade.
    const float bounce = after < kRestSeconds ? 40 * (1 - after / kRestSeconds) * (after / kRestSeconds) : 0;
    hammer->SetLocalRotation(kStruckDegrees - bounce);
    const float fade = std::clamp((after - kRestSeconds) / kFadeSeconds, 0.0f, 1.0f);
    hammer->SetAlpha(1 - fade);
    if (fade >= 1) {
        hammer->SetActive(false);
        hammer->SetAlpha(1);
    }
}
