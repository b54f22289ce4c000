// The prop bar itself: finding its buttons, arming and disarming, the marks on the armed
// button, and whether the buttons take taps.
#include "props/PropManager.h"

#include "balls/Ball.h"
#include "board/GameDefine.h"
#include "board/GridManager.h"
#include "board/Round.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Registered.h"
#include "engine/Resources.h"
#include "engine/Widgets.h"
#include "persist/GameSave.h"
#include "props/UI_PalettePanel.h"
#include "ui/BasicTween.h"
#include "ui/RoundHud.h"
#include "ui/UI_Game.h"

namespace {
engine::Button* FindButton(engine::Node* bar, const char* name) {
    engine::Node* found = bar->FindChild(name);
    auto* button = found ? found->GetComponent<engine::Button>() : nullptr;
    if (!button) engine::Log::Warning(std::string("PropManager: the prop bar has no button ") + name);
    return button;
}

engine::Node* NodeOf(engine::Button* button) { return button ? button->node() : nullptr; }

// The in-game display the bar sits on.
UI_Game* DisplayAbove(engine::Node* bar) {
    for (engine::Node* at = bar->parent(); at; at = at->parent())
        if (auto* hud = at->GetComponent<UI_Game>()) return hud;
    return nullptr;
}

void Pulse(engine::Button* button, bool play) {
    auto* tween = button ? button->node()->GetComponent<BasicTween>() : nullptr;
    if (!tween) return;
    if (play)
        tween->Play();
    else
        tween->Clear();
}
}  // namespace

PropManager* PropManager::Instance() { return engine::Registered<PropManager>::Get(); }

void PropManager::Awake() {
    engine::Registered<PropManager>::Offer(this);
    engine::Registered<PropHooks::PropBar>::Offer(this);
    engine::Node* bar = node();
    ballprop = FindButton(bar, "BallProp");
    moveProp = FindButton(bar, "MoveProp");
    repealProp = FindButton(bar, "RepealProp");
    frostProp = FindButton(bar, "FrostProp");
    changeProp = FindButton(bar, "ChangeProp");
    paletteProp = FindButton(bar, "PalletProp");

    // The current bar hears its display's buttons and grants what the board's lines earn.
    if (Instance() == this) {
        if (UI_Game* hud = DisplayAbove(node()))
            hud->onPropButton.Connect(*this, [this](const std::string& button) { OnButton(button); });
        if (auto* board = GridManager::Instance())
            board->temporaryPropsEarned.Connect(*this, [this](int count) { AddedTemporary(count); });
    }
    RegisterMethod("HideText", [this] { HideText(); });
    RegisterMethod("setRepealEnable", [this] { SetRepealEnable(); });

    // A new display's bar starts the round's counted props at none; a bar opened beside the
    // current one (which stays the round's) leaves them.
    if (Instance() == this) Round::Instance().SetTempProps({});
    engine::Button* counted[3] = {frostProp, changeProp, paletteProp};
    for (size_t i = 0; i < TempProp.size(); ++i)
        TempProp[i] = counted[i] ? counted[i]->node()->GetComponentInChildren<engine::Text>(true) : nullptr;
    UpdatePropCount();

    obj_propRevoive = MakeMark("Animation/spr_revoiveObj");
    obj_tempPropSelectLight = MakeMark("Animation/tempPropLight");
}

void PropManager::OnEnable() { PropIsUnlockByModel(); }

void PropManager::OnDestroy() {
    engine::Registered<PropManager>::Withdraw(this);
    engine::Registered<PropHooks::PropBar>::Withdraw(this);
}

PropHooks::Armed PropManager::ArmedProps() const {
    PropHooks::Armed armed;
    armed.ballProp = isBallProp;
    armed.moveBallProp = isMoveBallProp;
    armed.changeProp = isChangeProp;
    armed.paletteProp = isPaletteProp;
    return armed;
}

void PropManager::OpenPalette(Ball* ball) { UI_PalettePanel::OpenFor(ball); }

engine::Node* PropManager::MakeMark(const char* prefab) {
    engine::Node* mark = engine::Resources::Instantiate(prefab, node());
    if (!mark) {
        engine::Log::Warning(std::string("PropManager: the resource ") + prefab + " is missing");
        return nullptr;
    }
    mark->SetLocalScale({1, 1, 1});
    mark->SetActive(false);
    return mark;
}

void PropManager::OnButton(const std::string& button) {
    if (button == "BallProp") return RemoveOneBallClick();
    if (button == "MoveProp") return MovePropClick();
    if (button == "RepealProp") return RepealClick();
    if (button == "FrostProp") return FrostPropClick();
    if (button == "ChangeProp") return ChangeBallClick();
    if (button == "PalletProp") return PalletPropClick();
    engine::Log::Warning("PropManager: no prop button is called " + button);
}

void PropManager::PropIsUnlockByModel() {
    // The special mode's balls carry their own effects; the counted props are not offered there.
    const bool counted = GameDefine::model != GameModel::Special;
    for (engine::Button* shown : {ballprop, repealProp, moveProp})
        if (shown) shown->node()->SetActive(true);
    for (engine::Button* offered : {changeProp, frostProp, paletteProp})
        if (offered) offered->node()->SetActive(counted);
}

void PropManager::SetText(GameEvent<std::string> show, GameEvent<> hide) {
    showText = std::move(show);
    hideText = std::move(hide);
}

void PropManager::ShowText(const std::string& str) { showText.Invoke(str); }
void PropManager::HideText() { hideText.Invoke(); }

void PropManager::Hint(const std::string& text) {
    CancelInvoke("HideText");
    ShowText(text);
    Invoke("HideText", 1.0f);
}

void PropManager::InitProp() {
    isBallProp = isMoveBallProp = isRepealProp = isFrostProp = isChangeProp = isPaletteProp = false;
    if (obj_propRevoive) obj_propRevoive->SetActive(false);
    if (obj_tempPropSelectLight) obj_tempPropSelectLight->SetActive(false);
    for (engine::Button* button : {ballprop, repealProp, changeProp, moveProp, frostProp, paletteProp})
        PropScale(button, false);
    // A hammer aimed before the bar was disarmed must not strike at the next first tap.
    RoundHud::SetHammerXY(-1, -1);
    RoundHud::SetHammerShowOrHide(false);
    HideText();
}

void PropManager::InitPropTween() {
    BallPropTween(false);
    BallTypePropTween(false);
    ChangePropTween(false);
    if (auto* board = GridManager::Instance()) {
        board->GoHideText();
        board->GoHelpTipsClose();
    }
}

void PropManager::BallPropTween(bool play) { Pulse(ballprop, play); }
void PropManager::BallTypePropTween(bool play) { Pulse(repealProp, play); }
void PropManager::ChangePropTween(bool play) { Pulse(changeProp, play); }

void PropManager::SetPauseNode(bool stop) {
    acceptTaps_ = stop;
    ApplyInteractable();
}

void PropManager::SetRepealEnable() {
    repealEnabled_ = true;
    ApplyInteractable();
}

void PropManager::ApplyInteractable() {
    for (engine::Button* button : {ballprop, changeProp, moveProp, frostProp, paletteProp})
        if (button) button->interactable = acceptTaps_;
    // After an undo its button rests on its own clock, whatever the round does meanwhile.
    if (repealProp) repealProp->interactable = acceptTaps_ && repealEnabled_;
}

void PropManager::RecoveryBall() {
    auto* board = GridManager::Instance();
    Ball* held = board ? board->selection().ball() : nullptr;
    if (!held) return;
    held->StopPulse();
    board->selection().Drop();
}

bool PropManager::IsPropByGold(int32_t gold) const { return GameSave::Instance().Gold() >= gold; }

void PropManager::PropScale(engine::Button* prop, bool isStart) {
    const float s = isStart ? 1.2f : 1.0f;
    if (prop) prop->node()->SetLocalScale({s, s, 1});
}

void PropManager::MarkArmed(engine::Button* button, engine::Node* mark, engine::Vec3 at) {
    PropScale(button, true);
    if (!mark || !button) return;
    if (mark == obj_tempPropSelectLight.get() && ballprop) {
        // The ring lies on the bar behind every button, unscaled by the armed one, so the
        // neighbouring button and its count badge stay drawn over it.
        mark->SetParent(node());
        mark->SetLocalPosition(NodeOf(button)->localPosition() + at);
        mark->SetSiblingIndex(NodeOf(ballprop)->GetSiblingIndex());
    } else {
        mark->SetParent(NodeOf(button));
        mark->SetLocalPosition(at);
    }
    mark->SetLocalScale({1, 1, 1});
    mark->SetActive(true);
}
