#include "balls/BallPopEffect.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/Node.h"
#include "engine/Widgets.h"

void BallPopEffect::Configure(const nlohmann::json& fields) {
    if (auto it = fields.find("color"); it != fields.end() && it->is_string()) color = engine::Color::FromHex(it->get<std::string>());
    if (auto it = fields.find("particles"); it != fields.end() && it->is_number_integer())
        particles = std::clamp(it->get<int>(), 0, 64);
    if (auto it = fields.find("life"); it != fields.end() && it->is_number() && it->get<float>() > 0) life = it->get<float>();
    if (auto it = fields.find("distance"); it != fields.end() && it->is_number()) distance = it->get<float>();
}

void BallPopEffect::Awake() {
    ghost_ = node()->FindChild("Ghost");
    constexpr float kPi = 3.14159265f;
    for (int i = 0; i < particles; ++i) {
        engine::Node* spark = node()->CreateChild("Spark" + std::to_string(i));
        spark->SetSize({particleSize, particleSize});
        auto* image = spark->AddComponent<engine::Image>();
        image->SetSprite("Sprites/Effect/particle");
        image->SetColor(color);
        image->raycastTarget = false;
        // Evenly round the ball, the first one straight up.
        const float angle = kPi / 2 + 2 * kPi * static_cast<float>(i) / static_cast<float>(particles);
        spark->SetLocalRotation(angle * 180 / kPi);
        sparks_.push_back(spark);
    }
}

void BallPopEffect::SetBallPicture(const std::string& sprite, engine::Vec2 size) {
    if (!ghost_) return;
    ghost_->SetSize(size);
    if (auto* image = ghost_->GetComponent<engine::Image>()) image->SetSprite(sprite);
}

void BallPopEffect::Update(float deltaTime) {
    elapsed_ += deltaTime;
    const float t = std::min(1.0f, elapsed_ / life);
    const float easeOut = 1 - (1 - t) * (1 - t);
    if (ghost_) {
        const float s = 1 + 0.2f * easeOut;
        ghost_->SetLocalScale({s, s, 1});
        ghost_->SetAlpha(1 - t);
    }
    constexpr float kPi = 3.14159265f;
    for (engine::Node* spark : sparks_) {
        const float angle = spark->localRotation() * kPi / 180;
        spark->SetLocalPosition({std::cos(angle) * distance * easeOut, std::sin(angle) * distance * easeOut, 0});
        spark->SetAlpha(1 - t);
    }
    if (t >= 1) engine::Node::Destroy(node());
}
