#include "board/GameLevel.h"

#include "board/GameDefine.h"
#include "board/Round.h"
#include "persist/GameLimits.h"

GameLevel& GameLevel::Instance() {
    static GameLevel level;
    return level;
}

int32_t GameLevel::CurLevel() const { return Round::Instance().State().level; }

int32_t GameLevel::BallsPerDrop(GameModel mode, int32_t level) {
    switch (mode) {
        case GameModel::Arder9x9:
        case GameModel::Special:
            return 3;
        case GameModel::Classic9x9:
        case GameModel::Classic7x7:
        case GameModel::Classic:
        case GameModel::Checkpoint:
            break;
    }
    return Lookup(obstacleCountArr, level);
}

int32_t GameLevel::BallsPerDrop() const { return BallsPerDrop(GameDefine::model, CurLevel()); }

float GameLevel::GetScoreMultiple() const {
    const float tenth = static_cast<float>(CurLevel()) * 0.2f;
    return tenth + 1.0f;
}

bool GameLevel::UpgradeSuccess() {
    Round& round = Round::Instance();
    if (round.State().levelBalls < GetUpgradeBallCount()) return false;
    round.SetLevel(GameLimits::AddWithin(CurLevel(), 1, GameLimits::kMaxLevel));
    round.SetLevelBalls(0);
    round.SetLevelGainPending(true);
    if (GameDefine::model == GameModel::Arder9x9) {
        GameDefine::obstacleTypeCount = GetArderObstacleTypeCount();
        GameDefine::gameOverGridCount = 3;
    } else {
        GameDefine::obstacleTypeCount = GetObstacleTypeCount();
        GameDefine::gameOverGridCount = GetObstacleCount();
    }
    return true;
}

void GameLevel::UpgradeSuccessInit() {
    Round& round = Round::Instance();
    round.SetLevelBalls(0);
    round.SetLevelGainPending(false);
}

void GameLevel::ApplyLevelOneSettings() {
    constexpr int32_t levelOne = 1;  // without touching the round's own level
    switch (GameDefine::model) {
        case GameModel::Arder9x9:
            GameDefine::obstacleTypeCount = Lookup(arderObstacleTypeCountArr, levelOne);
            GameDefine::gameOverGridCount = 3;
            break;
        case GameModel::Classic9x9:
        case GameModel::Classic7x7:
            GameDefine::obstacleTypeCount = Lookup(obstacleTypeCountArr, levelOne);
            GameDefine::gameOverGridCount = Lookup(obstacleCountArr, levelOne);
            break;
        case GameModel::Special:
            GameDefine::obstacleTypeCount = 7;
            GameDefine::gameOverGridCount = 3;
            break;
        case GameModel::Classic:
        case GameModel::Checkpoint:
            break;  // no screen starts these modes
    }
}
