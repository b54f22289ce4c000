// How a ball shows its special kind: an effect over the ball's own picture, or for the
// bomb, the destroy ball and the split ball a picture of its own in place of the ball.
#include "balls/Ball.h"
#include "balls/BallManager.h"
#include "balls/SpecialBall.h"
#include "board/GameDefine.h"
#include "board/ScaleTween.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/Widgets.h"
#include "persist/GameSave.h"

namespace {
const std::string kSpecialPrefab = "Prefabs/Special_";
// The skin that tells its colours apart by a symbol as well as by hue.
constexpr int32_t kSymbolSkin = 3;
// The chip's share of the ball, and how far towards the upper left it sits.
constexpr float kChipShare = 0.42f;
constexpr float kChipOffset = 0.3f;

// A kind whose picture stands in for the ball's own hides the symbol of that skin; a small
// copy of the ball in its upper left corner tells the colour again.
void AddColourChip(engine::Node* effect, int32_t colour) {
    auto* balls = BallManager::Instance();
    if (!effect || !balls || balls->UseBallSkinID != kSymbolSkin) return;
    engine::Node* chip = effect->CreateChild("Colour");
    const engine::Vec2 size = effect->size();
    chip->SetSize(size * kChipShare);
    chip->SetLocalPosition({-size.x * kChipOffset, size.y * kChipOffset, 0});
    auto* picture = chip->AddComponent<engine::Image>();
    picture->SetSprite(Ball::SpritePath(kSymbolSkin, colour));
    picture->raycastTarget = false;
}
}  // namespace

engine::Node* Ball::AttachEffect(const std::string& prefab, float scale) {
    engine::Node* effect = engine::Resources::Instantiate(prefab, node());
    if (!effect) return nullptr;  // without its picture the kind simply shows nothing
    EffObj = effect;
    SetParentEffObj();
    effect->SetSize(node()->size());
    effect->SetLocalScale({scale, scale, 1});
    return effect;
}

engine::Node* Ball::AttachImage(const std::string& name, const std::string& sprite) {
    engine::Node* child = node()->CreateChild(name);
    child->SetSize(node()->size());
    auto* picture = child->AddComponent<engine::Image>();
    picture->SetSprite(sprite);
    picture->raycastTarget = false;
    EffObj = child;
    return child;
}

void Ball::SpecialBallDisplay() {
    // Special kinds show their effect only in the special mode; everywhere else a ball keeps
    // its plain picture whatever kind it records.
    if (GameDefine::model != GameModel::Special) return;
    DesEffObj();
    SetOwnAlpha(1);
    const std::string name = SpecialBall::KindName(SpecialBallType);
    const std::string colour = std::to_string(BallType);
    switch (SpecialBallType) {
        case ::SpecialBallType::Normal:
            break;
        case ::SpecialBallType::Lightning:
        case ::SpecialBallType::Jump:
            AttachEffect(kSpecialPrefab + name + "_" + colour);
            break;
        case ::SpecialBallType::Freeze:
        case ::SpecialBallType::Frost:
            AttachEffect(kSpecialPrefab + name);
            // The ice lies under the kind's mark and is not the kind's effect: it stays on.
            if (engine::Node* ice = engine::Resources::Instantiate("FXPrefabs/MagicIce", node())) {
                ice->SetLocalPosition({0, 0, -2});
                ice->SetSize(node()->size());
                ice->SetAsFirstSibling();
            }
            break;
        case ::SpecialBallType::Bomb: {
            const std::string sprite =
                BombType == 2 ? "Sprites/SpecialBallImg/Bomb_" + colour : "Sprites/SpecialBallImg/Bomb1_" + colour;
            engine::Node* bomb = AttachImage("Bomb", sprite);
            if (BombType == 0) bomb->SetLocalRotation(90);
            SetOwnAlpha(0);
            // The chip stays upright and in its corner however the bomb is turned.
            AddColourChip(bomb, BallType);
            if (engine::Node* chip = bomb->FindChild("Colour"); chip && BombType == 0) {
                chip->SetLocalRotation(-90);
                const engine::Vec3 at = chip->localPosition();
                chip->SetLocalPosition({at.y, -at.x, 0});
            }
            break;
        }
        case ::SpecialBallType::Destroy:
            AddColourChip(AttachImage("Destroy", "Sprites/SpecialBallImg/Destroy_" + colour), BallType);
            break;
        case ::SpecialBallType::Split:
            AddColourChip(AttachEffect(kSpecialPrefab + name + "_" + colour), BallType);
            SetOwnAlpha(0);
            break;
        case ::SpecialBallType::Devil:
            AttachEffect(kSpecialPrefab + name);
            break;
        case ::SpecialBallType::Devil_1:
            // A devil's mark arrives by flying in; only a round being restored builds it here.
            if (GameSave::Instance().g_bIsLoadGame) AttachEffect(kSpecialPrefab + name);
            break;
        default:
            AttachEffect(kSpecialPrefab + name);
            break;
    }
}

void Ball::ChangeEffobj() {
    DesEffObj();
    engine::Node* effect = AttachEffect("Prefabs/huimie_SkeletonData");
    if (!effect) return;
    effect->SetLocalPosition({0, 0, -2});
    SetOwnAlpha(0);
    // The blast wears the ball's colour.
    if (auto* picture = effect->GetComponent<engine::Image>())
        picture->SetSprite("Sprites/SpecialBallImg/Destroy_" + std::to_string(BallType));
    if (auto* swell = effect->GetComponent<ScaleTween>()) swell->PlayForward();
}

void Ball::SetSpecialSplitRotate(int a, int b, int x, int y) {
    engine::Node* effect = EffObj.get();
    if (!effect) return;
    const int dx = a - x, dy = b - y;
    float angle = 0;
    if (dx < 0)
        angle = dy < 0 ? 45.0f : dy == 0 ? 90.0f : 135.0f;
    else if (dx == 0)
        angle = dy > 0 ? 180.0f : 0.0f;
    else
        angle = dy < 0 ? -45.0f : dy == 0 ? -90.0f : -135.0f;
    effect->SetLocalRotation(angle);
}
