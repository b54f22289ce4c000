#pragma once
#include <string>

#include "engine/Math.h"
#include "engine/Node.h"
#include "flow/GameEvent.h"
#include "ui/UI_Game.h"

// The round's calls on the in-game display. Each one reaches the display that is open at
// the moment of the call (none: nothing happens), and each is made only when the display
// offers that operation, so the round runs the same with a display that shows less.
namespace RoundHud {

template <class F>
void With(F&& call) {
    if (auto* hud = UI_Game::Instance()) call(hud);
}

inline void SetInfo() {
    With([](auto* h) { if constexpr (requires { h->SetInfo(); }) h->SetInfo(); });
}
inline void SetGold(int gold) {
    With([&](auto* h) { if constexpr (requires { h->SetGold(gold); }) h->SetGold(gold); });
}
inline void SetScore(int score) {
    With([&](auto* h) { if constexpr (requires { h->SetScore(score); }) h->SetScore(score); });
}
inline void SetUpgradeProgress() {
    With([](auto* h) { if constexpr (requires { h->SetUpgradeProgress(); }) h->SetUpgradeProgress(); });
}
inline void SetUpgradeSuccess(int level) {
    With([&](auto* h) { if constexpr (requires { h->SetUpgradeSuccess(level); }) h->SetUpgradeSuccess(level); });
}
inline void ShowPropText(const std::string& text) {
    With([&](auto* h) { if constexpr (requires { h->ShowPropText(text); }) h->ShowPropText(text); });
}
inline void HidePropText() {
    With([](auto* h) { if constexpr (requires { h->HidePropText(); }) h->HidePropText(); });
}
inline void ShowTipsText(const std::string& text) {
    With([&](auto* h) { if constexpr (requires { h->ShowTipsText(text); }) h->ShowTipsText(text); });
}
inline void HideTipsText() {
    With([](auto* h) { if constexpr (requires { h->HideTipsText(); }) h->HideTipsText(); });
}
inline void HelpTipsTween() {
    With([](auto* h) { if constexpr (requires { h->HelpTipsTween(); }) h->HelpTipsTween(); });
}
inline void HelpTipsTwennClose() {
    With([](auto* h) { if constexpr (requires { h->HelpTipsTwennClose(); }) h->HelpTipsTwennClose(); });
}
inline void FreeGoldShake_Start() {
    With([](auto* h) { if constexpr (requires { h->FreeGoldShake_Start(); }) h->FreeGoldShake_Start(); });
}
inline void SetPauseNode(bool accept) {
    With([&](auto* h) { if constexpr (requires { h->SetPauseNode(accept); }) h->SetPauseNode(accept); });
}
inline void setGameHintShow(bool show) {
    With([&](auto* h) { if constexpr (requires { h->setGameHintShow(show); }) h->setGameHintShow(show); });
}
inline bool getHammerIsShow() {
    bool shown = false;
    With([&](auto* h) { if constexpr (requires { h->getHammerIsShow(); }) shown = h->getHammerIsShow(); });
    return shown;
}
inline bool isClickHammerXY(int x, int y) {
    bool hit = false;
    With([&](auto* h) { if constexpr (requires { h->isClickHammerXY(x, y); }) hit = h->isClickHammerXY(x, y); });
    return hit;
}
// The pause screen's restart and the way back to the lobby.
inline void SetEvent(GameEvent<> restart, GameEvent<> goLobby) {
    With([&](auto* h) {
        if constexpr (requires { h->SetEvent(restart, goLobby); })
            h->SetEvent(restart, goLobby);
        else if constexpr (requires { h->SetBackToLobby(goLobby); })
            h->SetBackToLobby(goLobby);
    });
}

}  // namespace RoundHud

namespace RoundHud {
inline void setHammerXY(int x, int y) {
    With([&](auto* h) { if constexpr (requires { h->setHammerXY(x, y); }) h->setHammerXY(x, y); });
}
inline void setHammerShowOrHide(bool shown) {
    With([&](auto* h) { if constexpr (requires { h->setHammerShowOrHide(shown); }) h->setHammerShowOrHide(shown); });
}
// Places the hammer marker over a point given in world space.
inline void setHammerPosition(engine::Vec3 world) {
    With([&](auto* h) {
        if constexpr (requires { h->setHammerPosition(world); }) {
            const engine::Vec2 local = h->node()->WorldMatrix().Inverse().Apply({world.x, world.y});
            h->setHammerPosition(engine::Vec3{local.x, local.y, 0});
        }
    });
}
}  // namespace RoundHud
