#include "board/GameDefine.h"

#include "board/GameLevel.h"
#include "persist/GameSave.h"
#include "persist/PreferenceStore.h"

void GameDefine::SetFreezeStepsNumber(int32_t value) {
    freezeStepsNumber_ = value;
    if (onFreezeStepsChanged) onFreezeStepsChanged(value);
}

void GameDefine::Init(GameModel gameModel) {
    model = gameModel;
    if (model == GameModel::Special) {
        // The keys of the round named last (GameSave::SaveInit): the mode's, or a challenge's.
        gameStepNumber_ = PreferenceStore::GetInt(GameSave::Instance().SaveStepKey, 0);
        lastStepNumber_ = PreferenceStore::GetInt(GameSave::Instance().SaveLastSpecialStepKey, 0);
    }
    SetFreezeStepsNumber(0);
    GameLevel& level = GameLevel::Instance();
    switch (model) {
        case GameModel::Arder9x9:
            mapRowCount = mapColumnCount = 9;
            removeBallCount = 5;
            obstacleTypeCount = level.GetArderObstacleTypeCount();
            obstacleCount = 3;
            gameOverGridCount = 3;
            break;
        case GameModel::Classic9x9:
        case GameModel::Classic7x7:
            mapRowCount = mapColumnCount = model == GameModel::Classic9x9 ? 9 : 7;
            removeBallCount = model == GameModel::Classic9x9 ? 5 : 4;
            obstacleTypeCount = level.GetObstacleTypeCount();
            obstacleCount = level.GetObstacleCount();
            gameOverGridCount = level.GetObstacleCount();
            break;
        case GameModel::Special:
            mapRowCount = mapColumnCount = 9;
            removeBallCount = 5;
            obstacleTypeCount = 7;
            obstacleCount = 3;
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
        obstacleCount = 3;
        obstacleTypeCount = level.GetArderObstacleTypeCount();
        gameOverGridCount = 3;
    } else {
        obstacleCount = level.GetObstacleCount();
        obstacleTypeCount = level.GetObstacleTypeCount();
        gameOverGridCount = level.GetObstacleCount();
    }
}

void GameDefine::ClearSavedRound() {
    GameSave::Instance().ClearGameSaveFile();
    SetGameStepNumber(0);
    SetLastStepNumber(0);
    GameLevel::Instance().CurLevel = 1;
    GameLevel::Instance().CurLevelEliBalls = 0;
}

void GameDefine::Reset() {
    model = GameModel::Arder9x9;
    mapRowCount = mapColumnCount = 9;
    obstacleTypeCount = 3;
    obstacleCount = 2;
    removeBallCount = 5;
    gameOverGridCount = 3;
    gameStepNumber_ = lastStepNumber_ = freezeStepsNumber_ = 0;
    onFreezeStepsChanged = nullptr;
}
