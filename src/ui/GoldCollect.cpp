#include "ui/GoldCollect.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/TextTable.h"
#include "engine/Widgets.h"
#include "ui/SoundManager.h"

namespace {
constexpr const char* kCoinName = "FlyingCoin";
constexpr float kFlightSeconds = 0.45f;
constexpr float kStaggerSeconds = 0.06f;
constexpr float kCoinSize = 56;

float EaseInOut(float t) { return t * t * (3 - 2 * t); }

// One coin on its way: waits its turn, flies in an arc with a slight shrink, then goes.
class FlyingCoin : public engine::Behaviour {
public:
    engine::Vec2 from{}, to{};
    float delay = 0;
    bool soundOnLanding = false;

    void Update(float deltaTime) override {
        age_ += deltaTime;
        const float t = std::clamp((age_ - delay) / kFlightSeconds, 0.0f, 1.0f);
        const float eased = EaseInOut(t);
        // The arc bows to the side the flight turns from, so the coins fan out a little.
        const float bow = std::sin(t * 3.14159265f) * 120.0f * (from.x <= to.x ? -1.0f : 1.0f);
        node()->SetAlpha(age_ < delay ? 0.0f : 1.0f);
        node()->SetWorldPosition({from.x + (to.x - from.x) * eased + bow * 0.3f,
                                  from.y + (to.y - from.y) * eased + std::fabs(bow) * 0.5f, 0});
        const float scale = 1.1f - 0.35f * eased;
        node()->SetLocalScale({scale, scale, 1});
        if (t >= 1.0f) {
            if (soundOnLanding)
                if (auto* sound = SoundManager::Instance()) sound->PlayGameSound("coin");
            engine::Node::Destroy(node());
        }
    }

private:
    float age_ = 0;
};
}  // namespace

GoldCounter& GoldCounter::On(engine::Text& text) {
    if (auto* counter = text.node()->GetComponent<GoldCounter>()) return *counter;
    return *text.node()->AddComponent<GoldCounter>();
}

void GoldCounter::Show(int gold, bool countUp) {
    if (!known_ || !countUp || gold <= shown_) {
        known_ = true;
        counting_ = false;
        target_ = gold;
        Write(gold);
        return;
    }
    from_ = shown_;
    target_ = gold;
    age_ = counting_ ? kDelaySeconds : 0;  // a second payment during a count goes on counting
    counting_ = true;
}

void GoldCounter::Update(float deltaTime) {
    if (!counting_) return;
    age_ += deltaTime;
    const float t = std::clamp((age_ - kDelaySeconds) / kCountSeconds, 0.0f, 1.0f);
    Write(from_ + static_cast<int>(std::lround((target_ - from_) * EaseInOut(t))));
    if (t >= 1.0f) counting_ = false;
}

engine::WakeUp GoldCounter::NextUpdate() const { return counting_ ? engine::WakeUp::Now() : engine::WakeUp::Never(); }

void GoldCounter::Write(int value) {
    shown_ = value;
    if (auto* text = node()->GetComponent<engine::Text>()) text->SetText(engine::TextTable::Number(value));
}

void FlyCoins(engine::Vec2 from, const engine::Node& target, int count) {
    engine::Scene* scene = engine::Scene::Current();
    engine::Node* layer = scene ? scene->root()->FindChild("Canvas1") : nullptr;
    if (!layer || !target.activeInHierarchy()) return;
    const engine::Vec3 to = target.WorldPosition();
    for (int i = 0; i < count; ++i) {
        engine::Node* coin = layer->CreateChild(kCoinName);
        coin->SetSize({kCoinSize, kCoinSize});
        auto* image = coin->AddComponent<engine::Image>();
        image->SetSprite("Sprites/UI/coin");
        image->raycastTarget = false;
        auto* flight = coin->AddComponent<FlyingCoin>();
        // Spread the start a little, as a handful of coins tossed from the panel.
        const float spread = (static_cast<float>(i) - static_cast<float>(count - 1) * 0.5f) * 26.0f;
        flight->from = {from.x + spread, from.y + static_cast<float>(i % 2) * 20.0f};
        flight->to = {to.x, to.y};
        flight->delay = static_cast<float>(i) * kStaggerSeconds;
        flight->soundOnLanding = i == 0;
        coin->SetAlpha(0);
        coin->SetWorldPosition({flight->from.x, flight->from.y, 0});
    }
}

int CoinsInFlight() {
    engine::Scene* scene = engine::Scene::Current();
    engine::Node* layer = scene ? scene->root()->FindChild("Canvas1") : nullptr;
    int count = 0;
    for (size_t i = 0; layer && i < layer->childCount(); ++i)
        count += layer->child(i)->name() == kCoinName && !layer->child(i)->pendingDestroy();
    return count;
}
