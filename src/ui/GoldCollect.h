#pragma once
#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

// Shows the player's gold on a text: a rise counts up once the coins paying it have landed,
// a fall (or the first value) shows at once.
class GoldCounter : public engine::Behaviour {
public:
    // The counter on this text, added the first time.
    static GoldCounter& On(engine::Text& text);
    void Show(int gold, bool countUp);
    int shown() const { return shown_; }
    bool known() const { return known_; }
    int target() const { return target_; }
    bool counting() const { return counting_; }

    void Update(float deltaTime) override;
    engine::WakeUp NextUpdate() const override;

    static constexpr float kDelaySeconds = 0.45f;  // the first coins' flight
    static constexpr float kCountSeconds = 0.6f;

private:
    void Write(int value);
    int shown_ = 0, from_ = 0, target_ = 0;
    float age_ = 0;
    bool counting_ = false;
    bool known_ = false;
};

// Coins that fly from `from` (canvas units) to the centre of `target`, one after another,
// above every screen, with the coin sound as the first one lands.
void FlyCoins(engine::Vec2 from, const engine::Node& target, int count);

// The coins in flight now, for the state dump.
int CoinsInFlight();
