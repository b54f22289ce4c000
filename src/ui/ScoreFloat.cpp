#include "ui/ScoreFloat.h"

#include <algorithm>

#include "engine/Node.h"
#include "engine/Widgets.h"

namespace {
constexpr float kRise = 36;  // units the points climb before they fly
}

ScoreFloat* ScoreFloat::Launch(engine::Node& parent, const std::string& text, engine::Vec2 from, engine::Vec2 to,
                               std::function<void()> arrived) {
    engine::Node* node = parent.CreateChild("ScoreFloat");
    node->SetSize({320, 60});
    node->SetLocalPosition({from.x, from.y, 0});
    auto* label = node->AddComponent<engine::Text>();
    label->fontSize = 44;
    label->SetColor(engine::Color::FromHex("#FFE27A"));
    label->outlineWidth = 3;
    label->outlineColor = engine::Color::FromHex("#6A3D8F");
    label->wrap = false;
    label->SetText(text);
    auto* flight = node->AddComponent<ScoreFloat>();
    flight->from_ = from;
    flight->to_ = to;
    flight->arrived_ = std::move(arrived);
    flight->Update(0);
    return flight;
}

ScoreFloat::ScoreFloat() { inFlight_.push_back(this); }

ScoreFloat::~ScoreFloat() { std::erase(inFlight_, this); }

float ScoreFloat::SecondsToLand() {
    float longest = 0;
    for (const ScoreFloat* flight : inFlight_) longest = std::max(longest, kSeconds - flight->elapsed_);
    return longest;
}

void ScoreFloat::Update(float deltaTime) {
    elapsed_ += deltaTime;
    engine::Node* own = node();
    if (elapsed_ < kSpringSeconds) {
        // Springs from 0.6 past full size.
        const float t = elapsed_ / kSpringSeconds;
        const float s = 0.6f + 0.55f * t;
        own->SetLocalScale({s, s, 1});
        return;
    }
    if (elapsed_ < kSpringSeconds + kRiseSeconds) {
        const float t = (elapsed_ - kSpringSeconds) / kRiseSeconds;
        const float s = 1.15f - 0.15f * t;
        own->SetLocalScale({s, s, 1});
        own->SetLocalPosition({from_.x, from_.y + kRise * (1 - (1 - t) * (1 - t)), 0});
        return;
    }
    // Flies in with ease-in, shrinking and fading over its last part.
    const float t = std::min(1.0f, (elapsed_ - kSpringSeconds - kRiseSeconds) / kFlySeconds);
    const float eased = t * t;
    const engine::Vec2 start{from_.x, from_.y + kRise};
    own->SetLocalPosition({start.x + (to_.x - start.x) * eased, start.y + (to_.y - start.y) * eased, 0});
    const float s = 1 - 0.4f * eased;
    own->SetLocalScale({s, s, 1});
    own->SetAlpha(t < 0.6f ? 1 : 1 - (t - 0.6f) / 0.4f);
    if (t < 1) return;
    if (auto arrived = std::move(arrived_)) arrived();
    engine::Node::Destroy(own);
}
