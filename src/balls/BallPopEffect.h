#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace engine {
class Node;
}
class Ball;

// The pop of a removed ball: a copy of the ball's picture swells and fades while a burst of
// particles in the ball's colour leaves from its edge, travels about a cell outwards,
// shrinks and fades; then the effect removes itself. Nothing waits for it: the turn goes on
// while it plays.
class BallPopEffect : public engine::Behaviour {
public:
    engine::Color color = engine::Color::White();
    int particles = 8;
    float life = 0.6f;
    float distance = 81;  // how far a particle travels beyond the ball's edge
    static constexpr float kParticleSize = 30;
    float swell = 1.35f;  // the ghost's scale at the end
    float delay = 0;      // the ghost stands still this long before it pops (a hammer's swing)

    // The pop of `ball` at a point in world space, on the ball layer above the balls: the
    // effect of the ball's colour, showing the ball's picture. Null without the layer or the
    // effect's prefab.
    static BallPopEffect* PopAt(const Ball& ball, engine::Vec3 world, float delay = 0);

    // Shows this picture as the ball that pops, and notes where it popped (PoppedThisFrame).
    void SetBallPicture(const std::string& sprite, engine::Vec2 size);
    float elapsed() const { return elapsed_; }

    // Where balls began to pop in this frame, in world space. A removal pops its balls in
    // the frame that scores them, and the round's display floats the points from there.
    static std::vector<engine::Vec3> PoppedThisFrame();

    void Configure(const nlohmann::json& fields) override;
    void Awake() override;
    void Update(float deltaTime) override;

private:
    float EdgeRadius() const;
    // Keeps the sparks inside the board: the board's rectangle in this effect's own space.
    void KeepInside(const engine::Node& board);
    float ReachInside(float angle, float wanted) const;

    struct Box {
        float left, bottom, right, top;
    };

    engine::Node* ghost_ = nullptr;
    std::vector<engine::Node*> sparks_;
    std::optional<Box> inside_;
    float elapsed_ = 0;
};
