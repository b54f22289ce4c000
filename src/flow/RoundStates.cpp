#include "flow/RoundStates.h"

#include <algorithm>
#include <optional>
#include <string>

#include "balls/Ball.h"
#include "balls/BallManager.h"
#include "balls/PropHooks.h"
#include "balls/RoundSaving.h"
#include "balls/RoundValue.h"
#include "balls/SpecialBall.h"
#include "board/GameDefine.h"
#include "board/GameLevel.h"
#include "board/Grid.h"
#include "board/GridManager.h"
#include "board/PlayedChallenge.h"
#include "board/Round.h"
#include "board/RoundDraws.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "flow/CellInput.h"
#include "persist/GameSave.h"
#include "persist/SavedRound.h"
#include "ui/RoundHud.h"
#include "ui/UIManager.h"

namespace StateMachines::Game {
namespace {

// The relive state of the mode being played (the key is the mode's value minus one).
int32_t Relive() { return GameSave::Instance().ReliveState(static_cast<int32_t>(GameDefine::model) - 1); }
void SetRelive(int32_t value) {
    GameSave::Instance().SetReliveState(static_cast<int32_t>(GameDefine::model) - 1, value);
}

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

// Never more balls removed in a level than it needs: the next removal then gains the level,
// as in play.
int32_t LevelBallsWithin(int32_t level, int32_t levelBalls) {
    return std::min(levelBalls, GameLevel::UpgradeBallCountAt(level));
}

void ShowScore(int32_t score) {
    if (auto* board = GridManager::Instance()) board->GoUpdateScore(score);
}

// The board settings of a restored level, and the display showing the level, its progress and
// the temporary props.
void ShowRestoredLevel() {
    GameDefine::LoadSaveUpdateNums();
    RoundHud::SetUpgradeSuccess(GameLevel::Instance().CurLevel());
    RoundHud::SetUpgradeProgress();
    PropHooks::UpdatePropCount();
}

// A relived round plays on a fresh board with the score, the level, its progress and the
// temporary props of the last save of the lost one.
void RestoreProgress() {
    Round& round = Round::Instance();
    round.SetScore(SavedRound::ReadScore());
    ShowScore(round.State().score);
    const int32_t level = SavedRound::ReadLevel();
    round.SetLevel(level);
    round.SetLevelBalls(LevelBallsWithin(level, SavedRound::ReadLevelBalls()));
    PropHooks::SetTempPropCount(SavedRound::ReadTempProps());
    ShowRestoredLevel();
}

// A new round's draws begin from its seed: its challenge's, or a fresh one.
void StartDraws() {
    const std::optional<ChallengeCode::Round>& challenge = PlayedChallenge::Current();
    RoundDraws::Start(challenge ? challenge->seed : RoundDraws::FreshSeed());
    engine::Log::Info("round start: code " + PlayedChallenge::RoundCode());
}

// A continued round's draws go on from where they stood when it was saved; balls put back
// on the board draw nothing from them. A round saved without them begins afresh.
void ResumeDraws(const std::optional<RoundState::Draws>& draws) {
    if (draws) {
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

void RoundPhase::GoLobby() {
    EndTurn();
    ExitState();
    ShowBoard(false);
    if (stateMachine) stateMachine->GameOver();
}

void RoundPhase::ReStart() { GoTo(std::make_shared<State_GameInit>()); }

// ---------------------------------------------------------------------------------------

void State_GameInit::InitState() {
    // The board wakes first: the display connects to it as it opens.
    ShowBoard(true);
    OpenHud(true);
    RoundHud::SetInfo();
    // The ways out reach any running state; until the first drop has landed (after a restart
    // too) the round is not to be paused.
    RoundHud::SetEvent({}, {});
    Round::Instance().Begin();

    if (Relive() > 2) {
        SetRelive(0);
        Round::Instance().ClearSavedRound();
    }
    if (Relive() == 1) SetRelive(2);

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
    // The saved round over the round as it stands (a fresh board, the steps read for the mode);
    std::optional<RoundState> saved = stateMachine->isLoad ? SavedRound::Read(ReadRound()) : std::nullopt;
    stateMachine->isLoad = false;

    // The live counts belong to the board they count: the saved one, or an empty new one.
    if (special && !saved) SpecialBall::Instance().ResetCounts();
    if (saved) {
        engine::Log::Info("round start: continuing the saved round");
        save.g_bIsLoadGame = true;
        balls->SetMoveBall(GameEvent<>::Bind(self<State_GameStart>(), &State_GameStart::GoMoveBall));
        if (!special) saved->levelBalls = LevelBallsWithin(saved->level, saved->levelBalls);
        PutRound(*saved);
        ShowScore(saved->score);
        if (!special) ShowRestoredLevel();
        balls->MatchPreviewToDrop();
        ResumeDraws(saved->draws);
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
        Round& round = Round::Instance();
        if (relive == 2) {
            RestoreProgress();
            engine::Log::Info("round start: relived with score " + std::to_string(round.State().score) + ", level " +
                              std::to_string(round.State().level) + " and " + std::to_string(round.State().levelBalls) +
                              " balls cleared in the level");
        } else {
            round.SetLevel(1);
            round.SetLevelBalls(0);
            // A fresh round plays with level 1's colours and threshold, whatever level the
            // round before it reached.
            GameLevel::ApplyLevelOneSettings();
            RoundHud::SetUpgradeSuccess(round.State().level);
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
    if (Round::Instance().State().lost) {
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
    Round& round = Round::Instance();
    if (GameDefine::model == GameModel::Special) round.CountSpecialDrop();
    if (round.State().levelUpSkipsDrop) {
        round.SetLevelUpSkipsDrop(false);
        round.SetFreezeSteps(round.State().freezeSteps + 1);
    }
    if (round.State().freezeSteps > 0 && board->IsHaveBall()) {
        round.SetFreezeSteps(round.State().freezeSteps - 1);
        board->lastMove().DropBegins();
        balls->IsMoveRemove = true;
        GoGameMove();
        return;
    }
    if (const int32_t combo = round.EndCombo(); save.HighCombo() < combo) save.SetHighCombo(combo);
    round.SetFreezeSteps(0);
    board->lastMove().DropBegins();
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
    RoundHud::SetEvent(stateMachine->CallRunningState(&RoundPhase::ReStart),
                       stateMachine->CallRunningState(&RoundPhase::GoLobby));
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
    CheckLines();
}

void State_GameRemoveBall::CheckLines() {
    auto* balls = BallManager::Instance();
    auto* board = GridManager::Instance();
    if (!balls || !board) return;
    auto examine = [board](Grid* cell) {
        const Ball* ball = cell ? board->BallByGrid().Get(cell) : nullptr;
        if (ball) board->MarkLinesThrough(cell->x, cell->y, CheckColour(ball));
    };
    if (balls->IsMoveRemove) {
        examine(board->selection().cell());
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
    Grid* cell = board->selection().swapCell();
    if (const Ball* ball = cell ? board->BallByGrid().Get(cell) : nullptr)
        board->MarkLinesThrough(cell->x, cell->y, ball->BallType);
    board->RemoveChangeBallList();
}

void State_GameRemoveBall::GoAddObstacle() { GoTo(std::make_shared<State_GameAddObstacle>()); }
void State_GameRemoveBall::GoMoveBall() { GoTo(std::make_shared<State_GameMoveBall>()); }
void State_GameRemoveBall::GoGameOver() { GoTo(std::make_shared<State_GameOver>()); }
void State_GameRemoveBall::GoUpgrade() { GoTo(std::make_shared<State_GameUpgrade>()); }

}  // namespace StateMachines::Game
