#pragma once
#include <string>

#include "engine/GameEvent.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "ui/UI_Game.h"

// The round's calls on the in-game display. Each reaches the display open at the moment of
// the call; with none open, nothing happens.
namespace RoundHud {

template <class F>
void With(F&& call) {
    if (auto* hud = UI_Game::Instance()) call(*hud);
}

inline void SetInfo() {
    With([](UI_Game& h) { h.SetInfo(); });
}
inline void SetScore(int score) {
    With([&](UI_Game& h) { h.SetScore(score); });
}
inline void SetUpgradeProgress() {
    With([](UI_Game& h) { h.SetUpgradeProgress(); });
}
inline void SetUpgradeSuccess(int level) {
    With([&](UI_Game& h) { h.SetUpgradeSuccess(level); });
}
inline void ShowPropText(const std::string& text) {
    With([&](UI_Game& h) { h.ShowPropText(text); });
}
inline void HidePropText() {
    With([](UI_Game& h) { h.HidePropText(); });
}
inline void ShowTipsText(const std::string& text) {
    With([&](UI_Game& h) { h.ShowTipsText(text); });
}
inline void HideTipsText() {
    With([](UI_Game& h) { h.HideTipsText(); });
}
inline void HelpTipsTween() {
    With([](UI_Game& h) { h.HelpTipsTween(); });
}
inline void HelpTipsTweenClose() {
    With([](UI_Game& h) { h.HelpTipsTweenClose(); });
}
inline void FreeGoldShakeStart() {
    With([](UI_Game& h) { h.FreeGoldShakeStart(); });
}
inline void SetPauseNode(bool accept) {
    With([&](UI_Game& h) { h.SetPauseNode(accept); });
}
inline void SetGameHintShow(bool show) {
    With([&](UI_Game& h) { h.SetGameHintShow(show); });
}
inline bool GetHammerIsShow() {
    bool shown = false;
    With([&](UI_Game& h) { shown = h.GetHammerIsShow(); });
    return shown;
}
inline bool IsClickHammerXY(int x, int y) {
    bool hit = false;
    With([&](UI_Game& h) { hit = h.IsClickHammerXY(x, y); });
    return hit;
}
// The pause screen's restart and the way back to the lobby.
inline void SetEvent(GameEvent<> restart, GameEvent<> goLobby) {
    With([&](UI_Game& h) { h.SetEvent(restart, goLobby); });
}
inline void SetHammerXY(int x, int y) {
    With([&](UI_Game& h) { h.SetHammerXY(x, y); });
}
inline void SetHammerShowOrHide(bool shown) {
    With([&](UI_Game& h) { h.SetHammerShowOrHide(shown); });
}
// Places the hammer marker over a point given in world space.
inline void SetHammerPosition(engine::Vec3 world) {
    With([&](UI_Game& h) {
        const engine::Vec2 local = h.node()->WorldMatrix().Inverse().Apply({world.x, world.y});
        h.SetHammerPosition(engine::Vec3{local.x, local.y, 0});
    });
}

}  // namespace RoundHud
