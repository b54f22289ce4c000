#pragma once
// A player that makes random legal moves for as many turns as asked, restarting after each
// game over and continuing past each level-up. It needs only the running game's scene, so
// the test suite and the benchmark share it.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/CurrentRound.h"
#include "app/GameControl.h"
#include "balls/BallManager.h"
#include "board/GameDefine.h"
#include "board/Grid.h"
#include "board/GridManager.h"
#include "board/PlayedChallenge.h"
#include "board/Round.h"
#include "board/Routing.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "persist/GameSave.h"
#include "ui/UI_Lobby.h"

namespace round_bot {

struct Tally {
    int turns = 0;
    int gameOvers = 0;
    int levelUps = 0;
    long frames = 0;
};

using current_round::In;

// Starts a new round of the mode from the open lobby, as its mode button does when the
// player chooses a new game; false without a lobby.
inline bool StartNewRound(GameModel mode) {
    auto* lobby = UI_Lobby::Instance();
    if (!lobby) return false;
    PlayedChallenge::Set(std::nullopt);
    GameSave::Instance().SaveInit(mode);
    GameDefine::Init(mode);
    Round::Instance().ClearSavedRound();
    lobby->onStartGame.Invoke(false, mode);
    return true;
}

// Whether a path of free cells leads from `from` to `to`, up, down, left and right, as the
// board's own path search decides; without its log line, which the bot's misses would
// otherwise write by the thousand.
inline bool Reaches(const RoutingMap& map, const RoutingObject* from, const RoutingObject* to) {
    if (!from || !to || !to->isCanMove) return false;
    auto at = [&](int x, int y) -> RoutingObject* {
        if (x < 0 || y < 0 || static_cast<size_t>(x) >= map.size()) return nullptr;
        const auto& column = map[static_cast<size_t>(x)];
        return static_cast<size_t>(y) < column.size() ? column[static_cast<size_t>(y)] : nullptr;
    };
    std::vector<const RoutingObject*> seen{from}, frontier{from};
    while (!frontier.empty()) {
        const RoutingObject* cell = frontier.back();
        frontier.pop_back();
        for (auto [dx, dy] : {std::pair{0, -1}, std::pair{0, 1}, std::pair{-1, 0}, std::pair{1, 0}}) {
            const RoutingObject* next = at(cell->x + dx, cell->y + dy);
            if (!next || !next->isCanMove || std::find(seen.begin(), seen.end(), next) != seen.end()) continue;
            if (next == to) return true;
            seen.push_back(next);
            frontier.push_back(next);
        }
    }
    return false;
}

// One legal move: a random ball to a random free cell that a path reaches.
inline bool MakeMove(engine::Scene& scene) {
    GridManager& board = *GridManager::Instance();
    std::vector<Grid*> withBall, free = board.NoOccupyGridList();
    for (Grid* cell : board.OccupyGridList())
        if (board.BallByGrid().Get(cell)) withBall.push_back(cell);
    if (withBall.empty() || free.empty()) return false;
    // The board does not change while the bot looks for a move: one map serves every try.
    const RoutingMap map = board.GetMoveMap();
    for (int attempt = 0; attempt < 40; ++attempt) {
        Grid* from = withBall[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(withBall.size())))];
        Grid* to = free[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(free.size())))];
        if (!Reaches(map, from, to)) continue;
        std::string error;
        return GameControl::TapCell(scene, from->x, from->y, error) && GameControl::TapCell(scene, to->x, to->y, error);
    }
    return false;
}

// Plays `turns` moves; `check` runs whenever the round waits for the player.
inline Tally Play(engine::Scene& scene, int turns, const std::function<void()>& check) {
    Tally tally;
    auto frame = [&] {
        scene.Frame(1.0f / 60.0f);
        ++tally.frames;
    };
    for (long guard = 0; tally.turns < turns && guard < 400L * turns + 10000; ++guard) {
        std::string error;
        auto* balls = BallManager::Instance();
        if (In<StateMachines::Game::State_GameMoveBall>() && balls && balls->isClick && !balls->IsAnimating()) {
            check();
            if (MakeMove(scene))
                ++tally.turns;
            else
                frame();
        } else if (In<StateMachines::Game::State_GameOver>()) {
            ++tally.gameOvers;
            if (!GameControl::Tap(scene, "UI_GameOver/BG/RestartBtn", error)) frame();
        } else if (In<StateMachines::Game::State_GameUpgrade>()) {
            ++tally.levelUps;
            if (!GameControl::Tap(scene, "UI_Upgrade/BG/ContinueBtn", error)) frame();
        } else {
            frame();
        }
    }
    return tally;
}

}  // namespace round_bot
