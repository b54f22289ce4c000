#include "balls/RoundSaving.h"

#include "balls/Ball.h"
#include "balls/BallManager.h"
#include "balls/PropHooks.h"
#include "balls/SpecialBall.h"
#include "board/GameDefine.h"
#include "board/GameLevel.h"
#include "board/Grid.h"
#include "board/GridManager.h"
#include "board/RoundDraws.h"
#include "persist/GameSave.h"
#include "persist/SavedRound.h"

namespace {

SavedRound::SavedBall Saved(const Ball& ball) {
    return {ball.BallType, ball.SpecialBallType, ball.BombType, ball.startStep};
}

}  // namespace

std::optional<SavedRound::Round> CaptureRound() {
    auto* board = GridManager::Instance();
    auto* balls = BallManager::Instance();
    if (!board || !balls) return std::nullopt;
    SavedRound::Round round;
    const int n = GameDefine::mapRowCount;
    round.n = n;
    round.board.reserve(static_cast<size_t>(n) * static_cast<size_t>(n));
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            Grid* cell = board->GetGridArray(x, y);
            const Ball* ball = cell ? board->BallByGrid().Get(cell) : nullptr;
            round.board.push_back(ball ? std::optional(Saved(*ball)) : std::nullopt);
        }
    for (const Ball* waiting : balls->randomBallList) round.preview.push_back(Saved(*waiting));
    round.score = GameSave::Instance().score;
    round.freezeSteps = GameDefine::freezeStepsNumber();
    round.draws = SavedRound::Draws{RoundDraws::Seed(), RoundDraws::State()};

    if (GameDefine::model == GameModel::Special) {
        round.specialCounts = SpecialBall::Instance().Counts();
        return round;
    }
    round.level =
        SavedRound::Progress{GameLevel::Instance().CurLevel, GameLevel::Instance().CurLevelEliBalls, std::nullopt};
    if (PropHooks::Exists()) round.level->tempProps = PropHooks::GetTempPropCount();
    return round;
}

void SaveRound(bool lost) {
    if (std::optional<SavedRound::Round> round = CaptureRound()) {
        round->lost = lost;
        SavedRound::Write(*round);
    }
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
    SaveRound(/*lost=*/true);
    EndTurn();
}

void EndTurn() {
    if (auto* balls = BallManager::Instance()) balls->turnSave.reset();  // commits what it held
}
