#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

// The points of a removal ("+12", with the combo when there is one): they spring up where the
// line was, rise a little, then fly into the score and fade there, and the score counts up on
// arrival. The float lives on the display's node and removes itself; nothing waits for it.
class ScoreFloat : public engine::Behaviour {
public:
    static constexpr float kSpringSeconds = 0.15f;
    static constexpr float kRiseSeconds = 0.3f;
    static constexpr float kFlySeconds = 0.45f;
    static constexpr float kSeconds = kSpringSeconds + kRiseSeconds + kFlySeconds;

    // A float of `text` under `parent`, from `from` to `to` (both in the parent's space);
    // `arrived` runs once when it reaches the score (not if the display goes first).
    static ScoreFloat* Launch(engine::Node& parent, const std::string& text, engine::Vec2 from, engine::Vec2 to,
                              std::function<void()> arrived);

    ScoreFloat();
    ~ScoreFloat() override;
    ScoreFloat(const ScoreFloat&) = delete;
    ScoreFloat& operator=(const ScoreFloat&) = delete;

    void Update(float deltaTime) override;

    // Seconds until every float now in the air has reached the score; 0 when none flies.
    static float SecondsToLand();

private:
    engine::Vec2 from_, to_;
    std::function<void()> arrived_;
    float elapsed_ = 0;
    static inline std::vector<const ScoreFloat*> inFlight_;
};
