#include "board/GameDefine.h"

#include "board/GameLevel.h"
#include "board/Round.h"

void GameDefine::Init(GameModel gameModel) {
    model = gameModel;
    Round& round = Round::Instance();
    if (model == GameModel::Special) round.LoadSpecialSteps();
    round.SetFreezeSteps(0);
    GameLevel& level = GameLevel::Instance();
    switch (model) {
        case GameModel::Arder9x9:
            mapRowCount = mapColumnCount = 9;
            removeBallCount = 5;
            obstacleTypeCount = level.GetArderObstacleTypeCount();
            gameOverGridCount = 3;
            break;
        case GameModel::Classic9x9:
        case GameModel::Classic7x7:
            mapRowCount = mapColumnCount = model == GameModel::Classic9x9 ? 9 : 7;
            removeBallCount = model == GameModel::Classic9x9 ? 5 : 4;
            obstacleTypeCount = level.GetObstacleTypeCount();
            gameOverGridCount = level.GetObstacleCount();
            break;
        case GameModel::Special:
            mapRowCount = mapColumnCount = 9;
            removeBallCount = 5;
            obstacleTypeCount = 7;
            gameOverGridCount = 3;
            break;
        case GameModel::Classic:
        case GameModel::Checkpoint:
            break;  // no screen starts these modes; their settings stay as they were
    }
}

void GameDefine::LoadSaveUpdateNums() {
    GameLevel& level = GameLevel::Instance();
    if (model == GameModel::Arder9x9) {
        obstacleTypeCount = level.GetArderObstacleTypeCount();
        gameOverGridCount = 3;
    } else {
        obstacleTypeCount = level.GetObstacleTypeCount();
        gameOverGridCount = level.GetObstacleCount();
    }
}

void GameDefine::Reset() {
    model = GameModel::Arder9x9;
    mapRowCount = mapColumnCount = 9;
    obstacleTypeCount = 3;
    removeBallCount = 5;
    gameOverGridCount = 3;
}
