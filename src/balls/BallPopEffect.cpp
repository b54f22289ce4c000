#include "balls/BallPopEffect.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "balls/Ball.h"
#include "balls/BallManager.h"
#include "board/GridManager.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/Widgets.h"

namespace {
constexpr float kPi = 3.14159265f;

// The pops begun in one frame: a removal pops all its balls in the frame that scores them.
struct Recent {
    long frame = -1;
    std::vector<engine::Vec3> where;
};
Recent& Popped() {
    static Recent recent;
    return recent;
}
}  // namespace

std::vector<engine::Vec3> BallPopEffect::PoppedThisFrame() {
    const Recent& recent = Popped();
    return recent.frame == engine::Time::frameCount() ? recent.where : std::vector<engine::Vec3>{};
}

BallPopEffect* BallPopEffect::PopAt(const Ball& ball, engine::Vec3 world, float delay) {
    engine::Node* layer = BallManager::Instance() ? BallManager::Instance()->node() : ball.node()->parent();
    engine::Node* effect =
        layer ? engine::Resources::Instantiate("Prefabs/MagicExplosion_" + std::to_string(ball.BallType), layer)
              : nullptr;
    if (!effect) return nullptr;
    effect->SetWorldPosition({world.x, world.y, -9.3f});
    effect->SetLocalScale({1, 1, 1});
    effect->SetAsLastSibling();
    auto* pop = effect->GetComponent<BallPopEffect>();
    if (!pop) return nullptr;
    pop->delay = std::max(0.0f, delay);
    if (const GridManager* board = GridManager::Instance()) pop->KeepInside(*board->node());
    const engine::Image* picture = ball.image();
    pop->SetBallPicture(picture ? picture->sprite() : std::string(), ball.node()->size());
    return pop;
}

void BallPopEffect::Configure(const nlohmann::json& fields) {
    if (auto it = fields.find("color"); it != fields.end() && it->is_string())
        color = engine::Color::FromHex(it->get<std::string>());
    if (auto it = fields.find("particles"); it != fields.end() && it->is_number_integer())
        particles = std::clamp(it->get<int>(), 0, 64);
    if (auto it = fields.find("life"); it != fields.end() && it->is_number() && it->get<float>() > 0)
        life = it->get<float>();
    if (auto it = fields.find("distance"); it != fields.end() && it->is_number()) distance = it->get<float>();
    if (auto it = fields.find("swell"); it != fields.end() && it->is_number()) swell = it->get<float>();
}

void BallPopEffect::Awake() {
    ghost_ = node()->FindChild("Ghost");
    for (int i = 0; i < particles; ++i) {
        engine::Node* spark = node()->CreateChild("Spark" + std::to_string(i));
        spark->SetSize({kParticleSize, kParticleSize});
        auto* image = spark->AddComponent<engine::Image>();
        image->SetSprite("Sprites/Effect/particle");
        image->SetColor(color);
        image->raycastTarget = false;
        // Evenly round the ball, the first one straight up.
        const float angle = kPi / 2 + 2 * kPi * static_cast<float>(i) / static_cast<float>(particles);
        spark->SetLocalRotation(angle * 180 / kPi);
        sparks_.push_back(spark);
    }
    Update(0);
}

void BallPopEffect::SetBallPicture(const std::string& sprite, engine::Vec2 size) {
    Recent& recent = Popped();
    if (recent.frame != engine::Time::frameCount()) recent = {engine::Time::frameCount(), {}};
    recent.where.push_back(node()->WorldPosition());
    if (!ghost_) return;
    ghost_->SetSize(size);
    if (auto* image = ghost_->GetComponent<engine::Image>()) image->SetSprite(sprite);
}

void BallPopEffect::KeepInside(const engine::Node& board) {
    const engine::Affine toHere = node()->WorldMatrix().Inverse() * board.WorldMatrix();
    const engine::Vec2 half = board.size() * 0.5f;
    Box box{1e9f, 1e9f, -1e9f, -1e9f};
    for (const engine::Vec2 corner : {engine::Vec2{-half.x, -half.y}, engine::Vec2{half.x, half.y},
                                      engine::Vec2{-half.x, half.y}, engine::Vec2{half.x, -half.y}}) {
        const engine::Vec2 at = toHere.Apply(corner);
        box = {std::min(box.left, at.x), std::min(box.bottom, at.y), std::max(box.right, at.x),
               std::max(box.top, at.y)};
    }
    inside_ = box;
    Update(0);
}

// How far along its direction a spark may go and still lie wholly on the board: a pop at the
// edge sends its outward sparks no further than the edge, the others their whole way.
float BallPopEffect::ReachInside(float angle, float wanted) const {
    if (!inside_) return wanted;
    const float margin = kParticleSize * 0.6f;  // half a spark at its largest (scale 1.15)
    const float dx = std::cos(angle), dy = std::sin(angle);
    float reach = wanted;
    auto limit = [&](float direction, float low, float high) {
        if (direction > 1e-4f) reach = std::min(reach, (high - margin) / direction);
        if (direction < -1e-4f) reach = std::min(reach, (low + margin) / direction);
    };
    limit(dx, inside_->left, inside_->right);
    limit(dy, inside_->bottom, inside_->top);
    return std::max(0.0f, reach);
}

float BallPopEffect::EdgeRadius() const {
    const engine::Vec2 ball = ghost_ ? ghost_->size() : node()->size();
    return 0.45f * std::min(ball.x, ball.y);
}

void BallPopEffect::Update(float deltaTime) {
    elapsed_ += deltaTime;
    const float t = std::clamp((elapsed_ - delay) / life, 0.0f, 1.0f);
    const float easeOut = 1 - (1 - t) * (1 - t);
    if (ghost_) {
        // The ghost swells quickly and is gone by two thirds of the pop; the sparks linger.
        const float g = std::min(1.0f, t * 1.5f);
        const float s = 1 + (swell - 1) * (1 - (1 - g) * (1 - g));
        ghost_->SetLocalScale({s, s, 1});
        ghost_->SetAlpha(1 - g);
    }
    const float from = EdgeRadius();
    const float sparkScale = 1.15f - 0.6f * t;
    for (engine::Node* spark : sparks_) {
        const float angle = spark->localRotation() * kPi / 180;
        const float r = ReachInside(angle, from + distance * easeOut);
        spark->SetLocalPosition({std::cos(angle) * r, std::sin(angle) * r, 0});
        spark->SetLocalScale({sparkScale, sparkScale, 1});
        spark->SetAlpha(elapsed_ < delay ? 0 : t < 0.4f ? 1 : 1 - (t - 0.4f) / 0.6f);
    }
    if (t >= 1) engine::Node::Destroy(node());
}
