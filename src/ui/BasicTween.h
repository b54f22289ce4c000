#pragma once
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameEvent.h"
#include "engine/Math.h"

enum class TweenType { Once = 0, Loop = 1, PingPong = 2 };
enum class TweenObjType { Rotation = 0, Position = 1, Scale = 2 };

// Shapes a tween's progress (0..1) into its blend factor. Layouts name a shape, or give
// keys [[t, value], ...] joined by straight segments.
class TweenCurve {
public:
    enum class Shape { Linear, EaseIn, EaseOut, EaseInOut, PingPongSine, Keys };

    TweenCurve() = default;
    explicit TweenCurve(Shape shape) : shape_(shape) {}
    // "linear", "easeIn", "easeOut", "easeInOut", "pingpongSine"; false for any other name.
    static bool FromName(const std::string& name, TweenCurve& out);
    static TweenCurve FromKeys(std::vector<engine::Vec2> keys);

    float Evaluate(float t) const;
    Shape shape() const { return shape_; }

private:
    Shape shape_ = Shape::Linear;
    std::vector<engine::Vec2> keys_;  // sorted by t
};

// Moves, turns or scales its node from `from` to `to` over `timeLength` seconds: once,
// looping, or back and forth. Rotation and position are world values (rotation in .z),
// scale is local.
class BasicTween : public engine::Behaviour {
public:
    TweenType tweenType = TweenType::Once;
    TweenObjType objType = TweenObjType::Rotation;
    engine::Vec3 from{};
    engine::Vec3 to{};
    TweenCurve curve;
    float timeLength = 1.0f;
    // A panel that opens with a motion restarts it from the beginning each time it is shown.
    bool playOnEnable = false;
    GameEvent<> OnFinished;  // a Once tween only; fired at most once, then forgotten

    bool isStart = false;
    float frame = 0;  // seconds of game time run so far
    engine::Vec3 startPos{};
    float startRotation = 0;
    engine::Vec3 startScale{1, 1, 1};

    // Puts the scale back to where it started and runs on from the time already elapsed;
    // Clear() first to start over.
    void Play();
    void Clear();

    // Progress of the elapsed time, 0..1.
    float Frame() const { return Progress(tweenType, frame, timeLength); }
    static float Progress(TweenType type, float elapsed, float length);

    void Configure(const nlohmann::json& fields) override;
    void Awake() override;
    void OnEnable() override;
    void Update(float deltaTime) override;
    // Frames while it moves; a Once tween that reached its end rests, as it only holds its
    // last value from then on.
    engine::WakeUp NextUpdate() const override;

private:
    void Step(float deltaTime);
    void Apply(engine::Vec3 value);
    bool stepPending_ = false;  // played since the last step: the next one puts the value back
};
