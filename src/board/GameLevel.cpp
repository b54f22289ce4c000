#include "board/GameLevel.h"

#include "board/GameDefine.h"
#include "persist/GameLimits.h"

GameLevel& GameLevel::Instance() {
    static GameLevel level;
    return level;
}

float GameLevel::GetScoreMultiple() const {
    const float tenth = static_cast<float>(CurLevel) * 0.2f;
    return tenth + 1.0f;
}

bool GameLevel::UpgradeSuccess() {
    if (CurLevelEliBalls < GetUpgradeBallCount()) return false;
    CurLevel = GameLimits::AddWithin(CurLevel, 1, GameLimits::kMaxLevel);
    CurLevelEliBalls = 0;
    IsUpgradeSuccess = true;
    if (GameDefine::model == GameModel::Arder9x9) {
        GameDefine::obstacleTypeCount = GetArderObstacleTypeCount();
        GameDefine::gameOverGridCount = 3;
    } else {
        GameDefine::obstacleTypeCount = GetObstacleTypeCount();
        GameDefine::gameOverGridCount = GetObstacleCount();
    }
    return true;
}

void GameLevel::ApplyLevelOneSettings() {
    GameLevel levelOne;  // level 1, without touching the round's own level
    switch (GameDefine::model) {
        case GameModel::Arder9x9:
            GameDefine::obstacleTypeCount = levelOne.GetArderObstacleTypeCount();
            GameDefine::gameOverGridCount = 3;
            break;
        case GameModel::Classic9x9:
        case GameModel::Classic7x7:
            GameDefine::obstacleTypeCount = levelOne.GetObstacleTypeCount();
            GameDefine::gameOverGridCount = levelOne.GetObstacleCount();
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
