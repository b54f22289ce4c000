// Putting a round's balls back (balls/RoundValue): the preview first, then the board, then
// the settle motion that brings the restored balls from the preview strip onto their cells.
#include <algorithm>
#include <optional>
#include <string>

#include "balls/Ball.h"
#include "balls/BallManager.h"
#include "board/GameLevel.h"
#include "board/Grid.h"
#include "board/GridManager.h"
#include "board/Round.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "persist/GameSave.h"

namespace {
void Dress(Ball* ball, const RoundBall& value) {
    ball->SetBallColorType(value.colour);
    // A bomb whose variant was not kept (one waiting in a saved preview) draws a fresh one, as
    // any new bomb does.
    if (value.kind == SpecialBallType::Bomb && value.bombType)
        ball->LoadGameSetBombBallType(value.kind, *value.bombType);
    else if (value.kind != SpecialBallType::Normal)
        ball->SetSpecialBallType(value.kind);
    // The kind's life goes on from where it was; a step still to come reads as now.
    if (value.startStep) ball->startStep = std::min(*value.startStep, Round::Instance().State().gameStep);
}
}  // namespace

void BallManager::CreateLoadBall(const std::vector<RoundBall>& preview) {
    randomBallList.clear();
    for (size_t i = 0; i < preview.size(); ++i) {
        Ball* restored = CreateOneBall();
        restored->node()->SetName(std::to_string(i));
        restored->node()->SetActive(true);
        Dress(restored, preview[i]);
        randomBallList.push_back(restored);
    }
    LayoutPreview();
}

void BallManager::Loading(const RoundBoard& saved, int n) {
    auto* board = GridManager::Instance();
    if (!board) return;
    loadBallList.clear();
    loadGridList.clear();
    if (n > 0) {
        for (size_t k = 0; k < saved.size(); ++k) {
            if (!saved[k]) continue;
            Grid* cell = board->GetGridArray(static_cast<int>(k) % n, static_cast<int>(k) / n);
            // A cell that already holds a ball (it cannot, on a board just built) is left alone
            // rather than given a second one.
            if (!cell || board->BallByGrid().Get(cell)) continue;
            Ball* restored = CreateOneBall();
            restored->node()->SetName(cell->node()->name());
            restored->node()->SetActive(true);
            Dress(restored, *saved[k]);
            restored->node()->SetParent(node(), true);
            restored->node()->SetSize(BallCellSize());
            loadBallList.push_back(restored);
            loadGridList.emplace_back(cell);
            board->PlaceBall(cell, restored);
        }
    }
    startTime = engine::Time::time();
    startLoadBallList = true;
}

void BallManager::LoadBallMove() {
    if (!startLoadBallList) return;
    const double elapsed = Elapsed();
    const size_t count = std::min(loadBallList.size(), loadGridList.size());
    if (elapsed < moveSpeed) {
        const float fraction = static_cast<float>(std::clamp(elapsed, 0.0, 1.0));
        for (size_t i = 0; i < count; ++i) {
            const Grid* cell = loadGridList[i].get();
            if (!cell) continue;
            engine::Node* moving = loadBallList[i]->node();
            const engine::Vec3 current = moving->WorldPosition();
            moving->SetWorldPosition(current + (cell->node()->WorldPosition() - current) * fraction);
        }
        return;
    }
    for (size_t i = 0; i < count; ++i)
        if (const Grid* cell = loadGridList[i].get())
            loadBallList[i]->node()->SetWorldPosition(cell->node()->WorldPosition());
    startLoadBallList = false;
    // The load ends with its settle: a devil's mark drawn later is not a restored one.
    GameSave::Instance().g_bIsLoadGame = false;
    loadBallList.clear();
    loadGridList.clear();
    GoMoveBall();
}

void BallManager::MatchPreviewToDrop() {
    // The preview must hold exactly one ball per cell of the coming drop.
    const int drop = GameLevel::Instance().BallsPerDrop();
    while (static_cast<int>(randomBallList.size()) < drop) {
        Ball* fresh = CreateOneBall();
        fresh->node()->SetActive(true);
        randomBallList.push_back(fresh);
    }
    while (static_cast<int>(randomBallList.size()) > drop) {
        Ball* surplus = randomBallList.back();
        randomBallList.pop_back();
        UseBallList.erase(std::remove(UseBallList.begin(), UseBallList.end(), surplus), UseBallList.end());
        surplus->node()->SetActive(false);
        DiscardBallList.push_back(surplus);
    }
    LayoutPreview();
}
