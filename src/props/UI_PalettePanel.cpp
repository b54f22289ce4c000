#include "props/UI_PalettePanel.h"

#include <algorithm>

#include "balls/Ball.h"
#include "balls/BallManager.h"
#include "balls/PropHooks.h"
#include "balls/RoundSaving.h"
#include "board/GameDefine.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/ParseNumber.h"
#include "engine/Widgets.h"
#include "persist/PreferenceStore.h"
#include "props/PropManager.h"
#include "ui/BasicTween.h"
#include "ui/ClearPlacement.h"
#include "ui/SoundManager.h"
#include "ui/UIManager.h"

namespace {
void StopPulse(engine::Node* button) {
    if (auto* tween = button->GetComponent<BasicTween>()) tween->Clear();
    button->SetLocalScale({1, 1, 1});
}

// The panel keeps this far from the ball it recolours.
constexpr float kTargetGap = 16;

// Copies what a node draws (its picture and its shown children's, with their places) under
// `into`, so that the copy looks the same.
void CopyLook(const engine::Node& from, engine::Node& into) {
    into.SetSize(from.size());
    if (const auto* image = from.GetComponent<engine::Image>(); image && image->enabled()) {
        auto* copy = into.AddComponent<engine::Image>();
        copy->SetSprite(image->sprite());
        copy->SetColor(image->color());
        copy->type = image->type;
        copy->sliceBorder = image->sliceBorder;
        copy->SetFillAmount(image->fillAmount());
        copy->raycastTarget = false;
    }
    for (size_t i = 0; i < from.childCount(); ++i) {
        const engine::Node& child = *from.child(i);
        if (!child.activeSelf() || child.pendingDestroy() || !child.GetComponentInChildren<engine::Image>()) continue;
        engine::Node* part = into.CreateChild(child.name());
        part->SetLocalPosition(child.localPosition());
        part->SetLocalRotation(child.localRotation());
        part->SetLocalScale(child.localScale());
        CopyLook(child, *part);
    }
}
}  // namespace

void UI_PalettePanel::OpenFor(Ball* target) {
    auto* panel = UIManager::Open<UI_PalettePanel>("UI_PalettePanel");
    if (!panel) {
        engine::Log::Warning("UI_PalettePanel: the colour chooser cannot be opened");
        return;
    }
    // The ball manager's own step signal, without its save: the round saves after the check.
    panel->SetEvent(GameEvent<>([] {
        if (auto* balls = BallManager::Instance()) balls->goNext.Fire();
    }));
    panel->Init(target);
}

void UI_PalettePanel::Awake() {
    closeBtn = FindComponent<engine::Button>("BG/CloseBtn");
    sureBtn = FindComponent<engine::Button>("BG/SureBtn");
    BindButton("BG/CloseBtn", [this] { Close(); });
    BindButton("BG/SureBtn", [this] { GoOnSure(); });
    if (engine::Node* grid = FindNode("BG/BallGrid")) {
        for (size_t i = 0; i < grid->childCount(); ++i) {
            engine::Node* button = grid->child(i);
            ballBtnList.push_back(button);
            if (auto* control = button->GetComponent<engine::Button>())
                control->AddListener(this, [this, button] { SelectColor(button); });
        }
    }
    MakeChosenMark();
    if (engine::Node* panel = FindNode("BG")) panelHome_ = panel->localPosition();
}

// The mark of the chosen colour: a ring round the ball and a tick at its foot, laid on the
// chosen button so it follows the button wherever the grid puts it; its size follows the
// button's (MarkChosen).
void UI_PalettePanel::MakeChosenMark() {
    chosenMark_ = node()->CreateChild("Chosen");
    auto* ring = chosenMark_->AddComponent<engine::Image>();
    ring->SetSprite("Sprites/UI/choice_ring");
    ring->raycastTarget = false;
    engine::Node* tick = chosenMark_->CreateChild("Tick");
    tick->SetSize({44, 44});
    auto* tickImage = tick->AddComponent<engine::Image>();
    tickImage->SetSprite("Sprites/UI/choice_tick");
    tickImage->raycastTarget = false;
    chosenMark_->SetActive(false);
}

void UI_PalettePanel::MarkChosen() {
    if (!chosenMark_) return;
    const bool shown = Offers(selectColor);
    if (shown) {
        engine::Node* button = ballBtnList[static_cast<size_t>(selectColor)];
        chosenMark_->SetParent(button);
        chosenMark_->SetLocalPosition({0, 0, 0});
        chosenMark_->SetLocalScale({1, 1, 1});
        // The ring a little outside the ball, the tick on its lower right.
        const float size = button->size().x;
        chosenMark_->SetSize({size + 20, size + 20});
        if (engine::Node* tick = chosenMark_->FindChild("Tick"))
            tick->SetLocalPosition({size / 2 - 12, 12 - size / 2, 0});
    }
    chosenMark_->SetActive(shown);
}

void UI_PalettePanel::Update(float /*deltaTime*/) {
    // A window that changed its size moved the ball with its cell.
    if (const Ball* target = ball.get(); target && !(target->node()->WorldPosition() == targetAt_)) KeepTargetInSight();
    // Screens opened later must not cover the chooser while it waits for the player.
    if (engine::Node* self = node();
        self->parent() && self->GetSiblingIndex() + 1 < static_cast<int>(self->parent()->childCount()))
        self->SetAsLastSibling();
}

bool UI_PalettePanel::Offers(int32_t colour) const {
    const Ball* target = ball.get();
    return target && colour >= 0 && colour < GameDefine::obstacleTypeCount && colour != target->BallType &&
           colour < static_cast<int32_t>(ballBtnList.size());
}

void UI_PalettePanel::Init(Ball* target) {
    ball = engine::PooledRef<Ball>(target);
    for (size_t i = 0; i < ballBtnList.size(); ++i) {
        StopPulse(ballBtnList[i]);
        ballBtnList[i]->SetActive(Offers(static_cast<int32_t>(i)));
    }
    // The offered colours close ranks.
    if (engine::Node* grid = FindNode("BG/BallGrid"))
        if (auto* layout = grid->GetComponent<engine::GridLayout>()) layout->Rebuild();
    // The colour a confirm gives is marked from the start, also when it is the one kept
    // from the last use.
    MarkChosen();
    KeepTargetInSight();
}

// The ball being recoloured stays in sight while its colour is chosen: a copy of it stands
// over the dim, where the ball is, and the panel moves off it, as little as it takes (up or
// down, or to a side in a wide window), staying inside the window.
void UI_PalettePanel::KeepTargetInSight() {
    const Ball* target = ball.get();
    engine::Node* panel = FindNode("BG");
    if (!target || !panel || !panel->parent()) return;
    const engine::Node& shown = *target->node();
    targetAt_ = shown.WorldPosition();

    if (engine::Node* old = node()->FindChild("Target")) engine::Node::Destroy(old);
    engine::Node* copy = node()->CreateChild("Target");
    CopyLook(shown, *copy);
    const engine::Node* mask = node()->FindChild("Mask");
    copy->SetSiblingIndex(mask ? mask->GetSiblingIndex() + 1 : 0);
    const float scale = shown.WorldMatrix().Scale().x / std::max(1e-6f, node()->WorldMatrix().Scale().x);
    copy->SetLocalScale({scale, scale, 1});
    copy->SetWorldPosition(targetAt_);

    // The panel with its ribbon and close button, at its own place and its full size (it may be
    // scaling in), in world units.
    float left = -panel->size().x / 2, right = panel->size().x / 2;
    float bottom = -panel->size().y / 2, top = panel->size().y / 2;
    for (size_t i = 0; i < panel->childCount(); ++i) {
        const engine::Node& part = *panel->child(i);
        if (!part.activeSelf()) continue;
        const engine::Vec3 at = part.localPosition();
        const engine::Vec2 half{part.size().x * part.localScale().x / 2, part.size().y * part.localScale().y / 2};
        left = std::min(left, at.x - half.x);
        right = std::max(right, at.x + half.x);
        bottom = std::min(bottom, at.y - half.y);
        top = std::max(top, at.y + half.y);
    }
    const engine::Affine parent = panel->parent()->WorldMatrix();
    const engine::Vec2 low = parent.Apply({panelHome_.x + left, panelHome_.y + bottom});
    const engine::Vec2 high = parent.Apply({panelHome_.x + right, panelHome_.y + top});
    const ClearPlacement::Box extent{low.x, low.y, high.x, high.y};
    const engine::Vec2 by = ClearPlacement::Offset(extent, {ClearPlacement::WorldBox(shown)},
                                                   ClearPlacement::WorldBox(*node()), kTargetGap, true);
    const engine::Affine toParent = parent.Inverse();
    const engine::Vec2 home = parent.Apply({panelHome_.x, panelHome_.y});
    const engine::Vec2 at = toParent.Apply({home.x + by.x, home.y + by.y});
    panel->SetLocalPosition({at.x, at.y, panelHome_.z});
}

int32_t UI_PalettePanel::ColourOfButton(const std::string& name) {
    const size_t cut = name.find('_');
    if (cut == std::string::npos) return -1;
    return engine::ParseNumber<int32_t>(std::string_view(name).substr(cut + 1)).value_or(-1);
}

void UI_PalettePanel::SelectColor(engine::Node* go) {
    if (!go) return;
    const int32_t colour = ColourOfButton(go->name());
    if (colour < 0) {
        engine::Log::Warning("UI_PalettePanel: the colour button " + go->name() + " names no colour");
        return;
    }
    // One pulse at a time shows which colour the confirm will give.
    for (engine::Node* other : ballBtnList)
        if (other != go) StopPulse(other);
    if (auto* tween = go->GetComponent<BasicTween>()) {
        tween->Clear();
        tween->Play();
    }
    selectColor = colour;
    MarkChosen();
}

void UI_PalettePanel::GoOnSure() {
    PlayButtonSound("normal_btn");
    if (!goNext) return;
    Ball* target = ball.get();
    if (!target) {
        engine::Log::Warning("UI_PalettePanel: the ball to recolour is gone");
        Hide();
        return;
    }
    // A colour the chooser does not offer (the ball's own, or one the mode does not play)
    // would spend a count for nothing or put a stray colour on the board.
    if (!Offers(selectColor)) {
        engine::Log::Info("UI_PalettePanel: colour " + std::to_string(selectColor) + " is not offered; choose one");
        return;
    }
    auto* balls = BallManager::Instance();
    if (balls) {
        balls->IsMoveByProp = true;
        // The line check runs now; no tap may start a move before the round asks again.
        balls->isClick = false;
    }
    {
        // The new colour and the count it cost reach the store together.
        PreferenceStore::Batch oneSave;
        target->SetBallColorType(selectColor);
        PropHooks::UseTemporary(PropManager::kPalette);
        SaveRound();
    }
    PropHooks::InitProp();
    PropHooks::SetPauseNode(false);
    GameEvent<> next = std::move(goNext);
    goNext = {};
    next.Invoke();
    if (IsAlive()) Hide();
}

void UI_PalettePanel::Close() {
    PlayButtonSound("btn_close");
    Hide();
}

void UI_PalettePanel::Hide() { AUIBase::Close(); }
