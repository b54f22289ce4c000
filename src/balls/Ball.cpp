#include "balls/Ball.h"

#include <algorithm>
#include <cmath>

#include "balls/BallManager.h"
#include "board/GameDefine.h"
#include "board/Round.h"
#include "board/RoundDraws.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/Widgets.h"

std::string Ball::SpritePath(int32_t skin, int32_t colour) {
    // Colours count from 0 but pictures from 1: skin 2 with colour 0 gives "PiFu2_1".
    return "Sprites/BallImg/PiFu" + std::to_string(skin) + "_" + std::to_string(colour + 1);
}

engine::Image* Ball::image() const { return node() ? node()->GetComponent<engine::Image>() : nullptr; }

void Ball::Awake() {
    // Marks the coming OnEnable as the one of creation, which clears the flag and leaves the size
    // alone.
    m_bIsAwake = true;
    RegisterMethod("delayToChangeBallType", [this] { delayToChangeBallType(); });
}

void Ball::OnEnable() {
    // The first enable belongs to the creation; a ball taken out of the pool takes the size
    // of the board's cells, which differ between the 9×9 and the 7×7 board.
    if (m_bIsAwake) {
        m_bIsAwake = false;
        return;
    }
    if (auto* manager = BallManager::Instance()) node()->SetSize(manager->BallCellSize());
}

void Ball::Init() {
    ++generation_;
    onBoard = false;
    BallType = RandomBallType();
    SetSpriteByBallType(BallType);
    SpecialBallType = ::SpecialBallType::Normal;
    startStep = 0;
    // A colour change still under way belonged to the ball's last life.
    pendingColour_ = -1;
    // Without this, a colour change scheduled before the reuse could still fire on the new ball.
    CancelInvoke("delayToChangeBallType");
    DesEffObj();
    SetOwnAlpha(1);
    StopPulse();
    // StopPulse returns early for a ball that is not pulsing, so the scale is reset here in any
    // case.
    node()->SetLocalScale({1, 1, 1});
}

int32_t Ball::KnownSkin(int32_t skin) {
    // Only the skin's first colour is looked up; skin 0 is accepted unchecked because it is the
    // fallback.
    if (skin == 0 || engine::Resources::SpriteFile(SpritePath(skin, 0))) return skin;
    engine::Log::Warning("skin " + std::to_string(skin) + " has no ball pictures; the balls wear skin 0");
    return 0;
}

int32_t Ball::RandomBallType() const {
    return RoundDraws::Range(0, std::max<int32_t>(1, GameDefine::obstacleTypeCount));
}

void Ball::SetBallColorType(int32_t ballType) {
    BallType = ballType;
    SetSpriteByBallType(ballType);
}

void Ball::SetSpriteByBallType(int32_t type) {
    const int32_t skin = BallManager::Instance() ? BallManager::Instance()->UseBallSkinID : 0;
    if (auto* own = image()) own->SetSprite(SpritePath(skin, type));
}

void Ball::SetSpecialBallType(::SpecialBallType kind) {
    SpecialBallType = kind;
    startStep = Round::Instance().State().gameStep;
    if (kind == ::SpecialBallType::Bomb) BombType = RoundDraws::Range(0, 3);
    SpecialBallDisplay();
}

void Ball::LoadGameSetBombBallType(::SpecialBallType kind, int32_t bombType) {
    SpecialBallType = kind;
    startStep = Round::Instance().State().gameStep;
    if (kind == ::SpecialBallType::Bomb) BombType = bombType;
    SpecialBallDisplay();
}

void Ball::DesEliminate() {
    // The burst removes itself when it has played (see BallPopEffect); nothing to schedule.
}

void Ball::DesEffObj() {
    if (engine::Node* effect = EffObj.get()) engine::Node::Destroy(effect);
    EffObj = nullptr;
}

void Ball::SetParentEffObj() {
    engine::Node* effect = EffObj.get();
    if (!effect) return;
    effect->SetParent(node());
    // The local values must follow SetParent, since they are relative to the new parent.
    effect->SetLocalPosition({0, -3, 0});
    effect->SetLocalRotation(0);
    effect->SetLocalScale({1, 1, 1});
}

void Ball::MoveCallBack() {
    // onBoard is set last, so both special ball updates still see its earlier value.
    UpdateSpeBallLife();
    UpdateSpeBallLogic();
    onBoard = true;
}

void Ball::PropRandomBallFreeze() {}
void Ball::RandomBallFreezeOver() { DesEffObj(); }

void Ball::StartPulse() {
    pulsing_ = true;
    pulseTime_ = 0;
    ShowSelectionRing(true);
}

void Ball::StopPulse() {
    ShowSelectionRing(false);
    if (!pulsing_) return;
    pulsing_ = false;
    pulseTime_ = 0;
    node()->SetLocalScale({1, 1, 1});
}

// A pulse alone is hard to see on a busy board: the picked-up ball also wears a ring that
// stays at full size while the ball breathes inside it, and turns slowly.
void Ball::ShowSelectionRing(bool show) {
    engine::Node* ring = node()->FindChild(kSelectionRing);
    if (!ring && show) {
        ring = node()->CreateChild(kSelectionRing);
        ring->SetSize(node()->size() * 1.15f);
        auto* picture = ring->AddComponent<engine::Image>();
        picture->SetSprite("Sprites/Effect/selected_ball");
        picture->raycastTarget = false;
    }
    if (!ring) return;
    ring->SetActive(show);
    ring->SetLocalScale({1, 1, 1});
    ring->SetLocalRotation(0);
}

bool Ball::IsPulsing() const { return pulsing_; }

void Ball::Update(float deltaTime) {
    if (!pulsing_) return;
    pulseTime_ += deltaTime;
    // A triangle wave between 1 and kPulseScale, one full swing every two half periods.
    const float phase = std::fmod(pulseTime_, 2 * kPulseHalfPeriod) / kPulseHalfPeriod;
    const float toward = phase <= 1 ? phase : 2 - phase;
    const float scale = 1 + (kPulseScale - 1) * toward;
    node()->SetLocalScale({scale, scale, 1});
    if (engine::Node* ring = node()->FindChild(kSelectionRing)) {
        ring->SetLocalScale({1 / scale, 1 / scale, 1});
        ring->SetLocalRotation(std::fmod(pulseTime_ * kRingDegreesPerSecond, 360.0f));
    }
}

void Ball::SetOwnAlpha(float alpha) {
    if (auto* own = image()) own->SetColor({1, 1, 1, alpha});
}
