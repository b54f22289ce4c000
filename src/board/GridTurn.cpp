// Scoring, level progress and the end-of-turn decision of the board.
#include <type_traits>

#include "board/GameDefine.h"
#include "board/GameLevel.h"
#include "board/GridManager.h"
#include "board/Round.h"
#include "engine/Log.h"
#include "engine/Random.h"

void GridManager::GetScore(int count, bool basis) {
    if (basis) {
        score = 2 * count;
        return;
    }
    // Single precision throughout, so the points match the published table to the unit.
    const float multiple = GameLevel::Instance().GetScoreMultiple();
    const float bracket = static_cast<float>((2 * count - GameDefine::removeBallCount) * 2);
    const float points = multiple * bracket;
    score = static_cast<int>(points);
}

void GridManager::PassThrough() {
    GameLevel& level = GameLevel::Instance();
    const int dropBefore = level.BallsPerDrop();
    if (model == GameModel::Special || !level.UpgradeSuccess()) {
        if (occupyGridList_.empty())
            goAddObstacle.Fire();
        else
            goMoveBall.Fire();
        return;
    }
    engine::Log::Info("level up: level " + std::to_string(level.CurLevel()));
    onUpgradeSuccess.Fire(level.CurLevel());
    onUpgradeProgress.Fire();
    // A larger drop at the new level shows in the preview at once.
    for (int added = dropBefore; added < level.BallsPerDrop(); ++added) ballOps.addPreviewBall();
    UpgradeInit();
}

void GridManager::UpgradeInit() {
    readyRemoveList.clear();
    if (!removeGridList.empty())
        RemoveBallPosition(true);
    else
        goUpgrade.Fire();
}

void GridManager::IsShakeByFree() {
    if (!startShakeTiming) return;
    if (removeCount >= shakeLimit) {
        removeCount = 0;
        shakeLimit = engine::Random::Range(2, 5);
        onFreeGoldShake.Fire();
    }
    removeCount += 1;
}

void GridManager::GameOver() {
    if (selection_.swapCell()) {
        goRemoveChangeBall.Fire();
        // A line at the second cell is a removal step, which moves the round on as it ends:
        // handing the board back now would let the player (and the save) see the line still there.
        if (!removalWaiting_ && goMoveBall.IsSet()) goMoveBall.Fire();
        return;
    }
    if (ballOps.isMoveByProp()) {
        goMoveBall.Fire();
        return;
    }
    if (static_cast<int>(noOccupyGridList_.size()) < GameDefine::gameOverGridCount &&
        Round::Instance().State().freezeSteps == 0) {
        gameOverHint.Invoke(true);
        Invoke("GoGameOver", 2.5f);
        return;
    }
    goAddObstacle.Fire();
}

void GridManager::GoGameOver() {
    gameOverHint.Invoke(false);
    goGameOver.Fire();
}

// Special balls exist only in the Special mode; elsewhere these hooks have nothing to do.
void GridManager::AddRemoveSpecialBall(bool bNeedSpecialEffect) {
    if (model != GameModel::Special || !specialBallEffects.lineRemoved) return;
    specialBallEffects.lineRemoved(*this, bNeedSpecialEffect);
}

void GridManager::RemoveSpecialBall(Grid* cell, Ball* ball) {
    if (model != GameModel::Special || !ball || !specialBallEffects.ballRemoved) return;
    specialBallEffects.ballRemoved(*this, cell, ball);
}

// The hammer ends a special ball's live state without setting its effect off.
void GridManager::PropDestroySpecialBall(Grid* cell) {
    if (model != GameModel::Special || !cell) return;
    removeGridList.push_back(cell);
    AddRemoveSpecialBall(false);
    removeGridList.clear();
}
