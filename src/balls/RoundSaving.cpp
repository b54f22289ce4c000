#include "balls/RoundSaving.h"

#include "balls/BallManager.h"
#include "balls/RoundValue.h"
#include "board/GridManager.h"
#include "board/Round.h"
#include "persist/SavedRound.h"

void SaveRound() {
    if (GridManager::Instance() && BallManager::Instance()) SavedRound::Write(ReadRound());
}

void BeginTurn() {
    auto* balls = BallManager::Instance();
    if (balls && !balls->turnSave) balls->turnSave.emplace();
}

void SaveSettledRound() {
    SaveRound();
    EndTurn();
}

void SaveLostRound() {
    Round::Instance().SetLost(true);
    SaveRound();
    EndTurn();
}

void EndTurn() {
    if (auto* balls = BallManager::Instance()) balls->turnSave.reset();  // commits what it held
}
