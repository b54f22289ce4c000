#pragma once
#include "engine/Behaviour.h"
#include "engine/Math.h"

// Grows (or shrinks) its node's local scale from `from` to `to` and fades its alpha from
// `alphaFrom` to `alphaTo` over `duration` seconds, once, each time it is played forward.
class ScaleTween : public engine::Behaviour {
public:
    engine::Vec3 from{1, 1, 1};
    engine::Vec3 to{1, 1, 1};
    float alphaFrom = 1;
    float alphaTo = 1;
    float duration = 0.4f;

    // Back to the start values, stopped.
    void ResetToBeginning();
    void PlayForward();
    bool playing() const { return playing_; }
    float elapsed() const { return elapsed_; }

    void Configure(const nlohmann::json& fields) override;
    void Update(float deltaTime) override;
    engine::WakeUp NextUpdate() const override { return playing_ ? engine::WakeUp::Now() : engine::WakeUp::Never(); }

private:
    void Apply(float progress);
    bool playing_ = false;
    float elapsed_ = 0;
};
