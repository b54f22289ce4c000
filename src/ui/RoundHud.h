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

inline void SetInfo() { With([](UI_Game& h) { h.SetInfo(); }); }
inline void SetGold(int gold) { With([&](UI_Game& h) { h.SetGold(gold); }); }
inline void SetScore(int score) { With([&](UI_Game& h) { h.SetScore(score); }); }
inline void SetUpgradeProgress() { With([](UI_Game& h) { h.SetUpgradeProgress(); }); }
inline void SetUpgradeSuccess(int level) { With([&](UI_Game& h) { h.SetUpgradeSuccess(level); }); }
inline void ShowPropText(const std::string& text) { With([&](UI_Game& h) { h.ShowPropText(text); }); }
inline void HidePropText() { With([](UI_Game& h) { h.HidePropText(); }); }
inline void ShowTipsText(const std::string& text) { With([&](UI_Game& h) { h.ShowTipsText(text); }); }
inline void HideTipsText() { With([](UI_Game& h) { h.HideTipsText(); }); }
inline void HelpTipsTween() { With([](UI_Game& h) { h.HelpTipsTween(); }); }
inline void HelpTipsTwennClose() { With([](UI_Game& h) { h.HelpTipsTwennClose(); }); }
inline void FreeGoldShake_Start() { With([](UI_Game& h) { h.FreeGoldShake_Start(); }); }
inline void SetPauseNode(bool accept) { With([&](UI_Game& h) { h.SetPauseNode(accept); }); }
inline void setGameHintShow(bool show) { With([&](UI_Game& h) { h.setGameHintShow(show); }); }
inline bool getHammerIsShow() {
    bool shown = false;
    With([&](UI_Game& h) { shown = h.getHammerIsShow(); });
    return shown;
}
inline bool isClickHammerXY(int x, int y) {
    bool hit = false;
    With([&](UI_Game& h) { hit = h.isClickHammerXY(x, y); });
    return hit;
}
// The pause screen's restart and the way back to the lobby.
inline void SetEvent(GameEvent<> restart, GameEvent<> goLobby) {
    With([&](UI_Game& h) { h.SetEvent(restart, goLobby); });
}
inline void setHammerXY(int x, int y) { With([&](UI_Game& h) { h.setHammerXY(x, y); }); }
inline void setHammerShowOrHide(bool shown) { With([&](UI_Game& h) { h.setHammerShowOrHide(shown); }); }
// Places the hammer marker over a point given in world space.
inline void setHammerPosition(engine::Vec3 world) {
    With([&](UI_Game& h) {
        const engine::Vec2 local = h.node()->WorldMatrix().Inverse().Apply({world.x, world.y});
        h.setHammerPosition(engine::Vec3{local.x, local.y, 0});
    });
}

}  // namespace RoundHud
