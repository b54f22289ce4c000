#include "flow/KeptTaps.h"

#include "balls/BallManager.h"
#include "board/Grid.h"
#include "board/GridManager.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/Widgets.h"
#include "flow/CellInput.h"

void KeptTaps::Keep(int x, int y) {
    if (taps_.size() == kMostTaps) taps_.pop_front();
    taps_.push_back({x, y, engine::Time::realtimeSinceStartup()});
}

void KeptTaps::Update(float /*deltaTime*/) {
    const double now = engine::Time::realtimeSinceStartup();
    while (!taps_.empty() && now - taps_.front().at > kKeepSeconds) taps_.pop_front();
    auto* board = GridManager::Instance();
    // Each tap plays only while the board is free: one that starts a move keeps the next waiting.
    while (!taps_.empty() && CellInput::BoardTakesTaps()) {
        const Tap tap = taps_.front();
        taps_.pop_front();
        Grid* cell = board ? board->GetGridArray(tap.x, tap.y) : nullptr;
        if (cell && Reachable(*cell)) CellInput::ChoiceBall(cell);
    }
}

// A screen opened over the board since (the pause, the level-up) takes the tap's place.
bool KeptTaps::Reachable(const Grid& cell) {
    const engine::Scene* scene = engine::Scene::Current();
    if (!scene || !cell.node()->activeInHierarchy()) return false;
    const engine::Vec3 centre = cell.node()->WorldPosition();
    return scene->ClickTargetAt({centre.x, centre.y}) == cell.node()->GetComponent<engine::Clickable>();
}
