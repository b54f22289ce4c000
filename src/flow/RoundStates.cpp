#include "flow/RoundStates.h"

#include <algorithm>
#include <string>

#include "balls/Ball.h"
#include "balls/BallManager.h"
#include "balls/PropHooks.h"
#include "balls/RoundSaving.h"
#include "balls/SpecialBall.h"
#include "board/GameDefine.h"
#include "board/GameLevel.h"
#include "board/Grid.h"
#include "board/GridManager.h"
#include "board/PlayedChallenge.h"
#include "board/RoundDraws.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "flow/CellInput.h"
#include "persist/GameSave.h"
#include "persist/PreferenceStore.h"
#include "persist/SavedRound.h"
#include "ui/RoundHud.h"
#include "ui/UIManager.h"

namespace StateMachines::Game {
namespace {

// The relive state of the mode being played (the key is the mode's value minus one).
int32_t Relive() { return GameSave::Instance().g_bIsRelive(static_cast<int32_t>(GameDefine::model) - 1, -1); }
void SetRelive(int32_t value) { GameSave::Instance().g_bIsRelive(static_cast<int32_t>(GameDefine::model) - 1, value); }

// The board layer of the main scene, shown only while a round runs.
void ShowBoard(bool shown) {
    auto* scene = engine::Scene::Current();
    if (engine::Node* board = scene ? scene->root()->FindChild("GameBoard") : nullptr) board->SetActive(shown);
}

AUIBase* OpenHud(bool onTop) {
    auto* manager = UIManager::Instance();
    if (!manager) return nullptr;
    return onTop ? manager->GetUI(manager->GameScreenName(), true) : manager->GetUI(manager->GameScreenName());
}

void RestoreScore() {
    GameSave& save = GameSave::Instance();
    save.score = SavedRound::ReadScore();
    if (auto* board = GridManager::Instance()) board->GoUpdateScore(save.score);
}

// The level, its progress and the temporary props of the last save, with the board
// settings of that level.
void RestoreLevel() {
    GameLevel& level = GameLevel::Instance();
    level.CurLevel = SavedRound::ReadLevel();
    // Never more than the level needs: the next removal then gains the level, as in play.
    level.CurLevelEliBalls = std::min(SavedRound::ReadLevelBalls(), level.GetUpgradeBallCount());
    GameDefine::LoadSaveUpdateNums();
    RoundHud::SetUpgradeSuccess(level.CurLevel);
    RoundHud::SetUpgradeProgress();
    PropHooks::SetTempPropCount(SavedRound::ReadTempProps());
    if (GameDefine::model != GameModel::Arder9x9)
        GameDefine::obstacleCount = std::max(GameDefine::obstacleCount, level.GetObstacleCount());
}

// A new round's draws begin from its seed: its challenge's, or a fresh one.
void StartDraws() {
    const std::optional<ChallengeCode::Round>& challenge = PlayedChallenge::Current();
    RoundDraws::Start(challenge ? challenge->seed : RoundDraws::FreshSeed());
    engine::Log::Info("round start: code " + PlayedChallenge::RoundCode());
}

// A continued round's draws go on from where they stood when it was saved; balls put back
// on the board draw nothing from them. A round saved without them begins afresh.
void ResumeDraws() {
    if (const std::optional<SavedRound::Draws> draws = SavedRound::ReadDraws()) {
        RoundDraws::Resume(draws->seed, draws->state);
        engine::Log::Info("round start: code " + PlayedChallenge::RoundCode() + ", continued");
        return;
    }
    StartDraws();
}

// The colour the line check uses for the ball on a cell: a wildcard ball takes the colour
// of the balls it meets.
int CheckColour(const Ball* ball) {
    return ball->SpecialBallType == SpecialBallType::Colours ? GridManager::kAnyColour : ball->BallType;
}

}  // namespace

void RoundState::GoLobby() {
    EndTurn();
    ExitState();
    ShowBoard(false);
    if (stateMachine) stateMachine->GameOver();
}

void RoundState::ReStart() { GoTo(std::make_shared<State_GameInit>()); }

// ---------------------------------------------------------------------------------------

void State_GameInit::InitState() {
    GameSave& save = GameSave::Instance();
    OpenHud(true);
    RoundHud::SetInfo();
    // The ways out reach any running state; until the first drop has landed (after a restart
    // too) the round is not to be paused.
    RoundHud::SetEvent({}, {});
    save.score = 0;
    save.combo = 0;
    save.onChangeGold = [](int gold) { RoundHud::SetGold(gold); };

    if (Relive() > 2) {
        SetRelive(0);
        GameDefine::ClearSavedRound();
    }
    if (Relive() == 1) SetRelive(2);

    ShowBoard(true);
    CellInput::Install();
    auto* balls = BallManager::Instance();
    auto* board = GridManager::Instance();
    if (!balls || !board) {
        engine::Log::Error("State_GameInit: the main scene has no GameBoard with its board and ball managers");
        return;
    }
    balls->Init();
    board->Init();
    board->CreateMap();

    board->SetUpdateScore(GameEvent<int>([](int score) { RoundHud::SetScore(score); }));
    board->SetUpgradeProgress(GameEvent<>([] { RoundHud::SetUpgradeProgress(); }));
    board->SetUpgradeSuccess(GameEvent<int>([](int level) { RoundHud::SetUpgradeSuccess(level); }));

    PropHooks::InitProp();
    PropHooks::SetText(GameEvent<std::string>([](const std::string& text) { RoundHud::ShowPropText(text); }),
                       GameEvent<>([] { RoundHud::HidePropText(); }));
    GoNext();
}

void State_GameInit::GoNext() { GoTo(std::make_shared<State_GameStart>()); }

// ---------------------------------------------------------------------------------------

void State_GameStart::InitState() {
    GameSave& save = GameSave::Instance();
    auto* balls = BallManager::Instance();
    auto* board = GridManager::Instance();
    if (!balls || !board || !stateMachine) return;
    const bool special = GameDefine::model == GameModel::Special;
    const bool load = stateMachine->isLoad && SavedRound::ReadBoard(GameDefine::mapRowCount).has_value();
    stateMachine->isLoad = false;

    // The live counts belong to the board they count: the saved one, or an empty new one.
    if (special) {
        if (load)
            SpecialBall::Instance().Init();
        else
            SpecialBall::Instance().ResetCounts();
    }
    if (load) {
        engine::Log::Info("round start: continuing the saved round");
        continuesLost_ = SavedRound::ReadLost();
        save.g_bIsLoadGame = true;
        balls->SetMoveBall(GameEvent<>::Bind(self<State_GameStart>(), &State_GameStart::GoMoveBall));
        balls->CreateLoadBall();
        balls->Loading();
        RestoreScore();
        GameDefine::SetFreezeStepsNumber(SavedRound::ReadFreezeSteps());
        if (!special) RestoreLevel();
        balls->MatchPreviewToDrop();
        ResumeDraws();
        return;
    }

    // A load left before its settle ended does not reach into this round.
    save.g_bIsLoadGame = false;
    const int32_t relive = Relive();
    engine::Log::Info("round start: a new round (relive state " + std::to_string(relive) + ")");
    // A revived round goes on with the draws of the round it revives; any other begins from
    // its seed: the challenge's, or a fresh one.
    if (relive != 2) StartDraws();
    if (!special) {
        GameLevel& level = GameLevel::Instance();
        if (relive == 2) {
            RestoreScore();
            RestoreLevel();
            engine::Log::Info("round start: relived with score " + std::to_string(save.score) + ", level " +
                              std::to_string(level.CurLevel) + " and " + std::to_string(level.CurLevelEliBalls) +
                              " balls cleared in the level");
        } else {
            level.CurLevel = 1;
            level.CurLevelEliBalls = 0;
            GameDefine::obstacleCount = GameDefine::model == GameModel::Arder9x9 ? 3 : 2;
            // A fresh round plays with level 1's colours and threshold, whatever level the
            // round before it reached.
            GameLevel::ApplyLevelOneSettings();
            RoundHud::SetUpgradeSuccess(level.CurLevel);
            RoundHud::SetUpgradeProgress();
            PropHooks::SetTempPropCount(SavedRound::ReadTempProps());
        }
    }
    balls->SetAddObstacle(GameEvent<>::Bind(self<State_GameStart>(), &State_GameStart::GoNext));
    balls->CreateBall(false);
}

void State_GameStart::GoNext() { GoTo(std::make_shared<State_GameAddObstacle>()); }
void State_GameStart::GoMoveBall() {
    // A round saved on its game-over screen is lost: continuing it shows that screen again,
    // with the revival as it was, never one more move on the full board.
    if (continuesLost_) {
        engine::Log::Info("round start: the saved round was lost; its game-over screen again");
        GoTo(std::make_shared<State_GameOver>());
        return;
    }
    GoTo(std::make_shared<State_GameMoveBall>());
}

// ---------------------------------------------------------------------------------------

void State_GameAddObstacle::InitState() {
    GameSave& save = GameSave::Instance();
    auto* balls = BallManager::Instance();
    auto* board = GridManager::Instance();
    if (!balls || !board) return;
    if (GameDefine::model == GameModel::Special) {
        GameDefine::SetGameStepNumber(GameDefine::gameStepNumber() + 1);
        PreferenceStore::SetInt(save.SaveStepKey, GameDefine::gameStepNumber());
    }
    if (save.g_bIsLevelUp) {
        save.g_bIsLevelUp = false;
        GameDefine::SetFreezeStepsNumber(GameDefine::freezeStepsNumber() + 1);
    }
    if (GameDefine::freezeStepsNumber() > 0 && board->IsHaveBall()) {
        GameDefine::SetFreezeStepsNumber(GameDefine::freezeStepsNumber() - 1);
        board->LastAddObsGridList.clear();
        balls->IsMoveRemove = true;
        GoGameMove();
        return;
    }
    if (save.HighCombo() < save.combo) save.SetHighCombo(save.combo);
    save.combo = 0;
    GameDefine::SetFreezeStepsNumber(0);
    board->LastAddObsGridList.clear();
    board->CreateMoveGrid();
    balls->SetRemoveBallByAdd(GameEvent<>::Bind(self<State_GameAddObstacle>(), &State_GameAddObstacle::GoNext));
    balls->IsMoveRemove = false;
    balls->BallListToMap();
}

void State_GameAddObstacle::GoNext() { GoTo(std::make_shared<State_GameRemoveBall>()); }
void State_GameAddObstacle::GoGameMove() { GoTo(std::make_shared<State_GameMoveBall>()); }

// ---------------------------------------------------------------------------------------

void State_GameMoveBall::InitState() {
    auto* balls = BallManager::Instance();
    auto* board = GridManager::Instance();
    if (!balls || !board || !stateMachine) return;
    OpenHud(false);
    // The pause screen may stay open while a glide ends and the round moves on: its ways out
    // reach the state running at the tap.
    RoundHud::SetEvent(stateMachine->CallRunningState(&RoundState::ReStart),
                       stateMachine->CallRunningState(&RoundState::GoLobby));
    RoundHud::SetPauseNode(true);
    PropHooks::SetPauseNode(true);
    board->RoundInit();
    board->SetMapEmpty(GameEvent<>::Bind(self<State_GameMoveBall>(), &State_GameMoveBall::GoMapEmpty),
                       GameEvent<std::string>([](const std::string& text) { RoundHud::ShowTipsText(text); }),
                       GameEvent<>([] { RoundHud::HideTipsText(); }), GameEvent<>([] { RoundHud::HelpTipsTween(); }),
                       GameEvent<>([] { RoundHud::HelpTipsTweenClose(); }));
    board->SetFreeGoldShake(GameEvent<>([] { RoundHud::FreeGoldShakeStart(); }));
    balls->isClick = true;
    balls->IsMoveRemove = true;
    balls->IsMoveByProp = false;
    balls->SetEvent(GameEvent<>::Bind(self<State_GameMoveBall>(), &State_GameMoveBall::GoNext));
    balls->SetStop(GameEvent<bool>([](bool accept) { RoundHud::SetPauseNode(accept); }));
    // The turn has settled and the player has the board: this is the round a later
    // continue shows, whatever way the game is left before the next move.
    SaveSettledRound();
}

void State_GameMoveBall::GoNext() { GoTo(std::make_shared<State_GameRemoveBall>()); }
void State_GameMoveBall::GoMapEmpty() { GoTo(std::make_shared<State_GameAddObstacle>()); }

// ---------------------------------------------------------------------------------------

void State_GameRemoveBall::InitState() {
    auto* board = GridManager::Instance();
    if (!board) return;
    auto me = self<State_GameRemoveBall>();
    board->SetEvent(GameEvent<>::Bind(me, &State_GameRemoveBall::GoAddObstacle),
                    GameEvent<>::Bind(me, &State_GameRemoveBall::GoMoveBall),
                    GameEvent<>::Bind(me, &State_GameRemoveBall::GoGameOver),
                    GameEvent<>::Bind(me, &State_GameRemoveBall::RemoveChangeBall),
                    GameEvent<>::Bind(me, &State_GameRemoveBall::GoUpgrade));
    RemoveBall();
}

void State_GameRemoveBall::RemoveBall() {
    auto* balls = BallManager::Instance();
    auto* board = GridManager::Instance();
    if (!balls || !board) return;
    auto examine = [board](Grid* cell) {
        const Ball* ball = cell ? board->BallByGrid().Get(cell) : nullptr;
        if (ball) board->RemoveBall(cell->x, cell->y, CheckColour(ball));
    };
    if (balls->IsMoveRemove) {
        examine(board->selectGrid);
    } else {
        const std::vector<Grid*> dropped = board->randomGridList();
        for (Grid* cell : dropped) examine(cell);
        // A ball that changed colour in this drop may line up in its new colour.
        for (const engine::PooledRef<Ball>& changed : balls->discolouredBalls)
            if (changed) examine(board->GetGridByBall(changed.get()));
    }
    board->RemoveBallList();
}

void State_GameRemoveBall::RemoveChangeBall() {
    auto* board = GridManager::Instance();
    if (!board) return;
    Grid* cell = board->changeGrid;
    if (const Ball* ball = cell ? board->BallByGrid().Get(cell) : nullptr)
        board->RemoveBall(cell->x, cell->y, ball->BallType);
    board->RemoveChangeBallList();
}

void State_GameRemoveBall::GoAddObstacle() { GoTo(std::make_shared<State_GameAddObstacle>()); }
void State_GameRemoveBall::GoMoveBall() { GoTo(std::make_shared<State_GameMoveBall>()); }
void State_GameRemoveBall::GoGameOver() { GoTo(std::make_shared<State_GameOver>()); }
void State_GameRemoveBall::GoUpgrade() { GoTo(std::make_shared<State_GameUpgrade>()); }

}  // namespace StateMachines::Game
