#pragma once
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace engine {
class Node;
}

// The pop of a removed ball: a copy of the ball's picture swells to 1.2 and fades while a
// burst of particles in the ball's colour flies outwards; then the effect removes itself.
class BallPopEffect : public engine::Behaviour {
public:
    engine::Color color = engine::Color::White();
    int particles = 8;
    float life = 0.45f;
    float distance = 70;
    float particleSize = 22;

    // Shows this picture as the ball that pops.
    void SetBallPicture(const std::string& sprite, engine::Vec2 size);
    float elapsed() const { return elapsed_; }

    void Configure(const nlohmann::json& fields) override;
    void Awake() override;
    void Update(float deltaTime) override;

private:
    engine::Node* ghost_ = nullptr;
    std::vector<engine::Node*> sparks_;
    float elapsed_ = 0;
};
