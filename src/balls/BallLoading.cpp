// Restoring a saved round: the preview first, then the board, then the settle motion that
// brings the restored balls from the preview strip onto their cells.
#include <algorithm>
#include <optional>
#include <string>

#include "balls/Ball.h"
#include "balls/BallManager.h"
#include "board/GameDefine.h"
#include "board/Grid.h"
#include "board/GridManager.h"
#include "engine/Node.h"
#include "engine/Time.h"
#include "persist/GameSave.h"
#include "persist/SavedRound.h"

namespace {
void Dress(Ball* ball, const SavedRound::SavedBall& saved) {
    ball->SetBallColorType(saved.colour);
    if (saved.kind == SpecialBallType::Bomb)
        ball->LoadGameSetBombBallType(saved.kind, saved.bombType);
    else if (saved.kind != SpecialBallType::Normal)
        ball->SetSpecialBallType(saved.kind);
    // The kind's life goes on from where it was; a step still to come reads as now.
    if (saved.kind != SpecialBallType::Normal && saved.startStep)
        ball->startStep = std::min(*saved.startStep, GameDefine::gameStepNumber());
}
}  // namespace

void BallManager::CreateLoadBall() {
    randomBallList.clear();
    const std::vector<SavedRound::SavedBall> preview = SavedRound::ReadPreview();
    for (size_t i = 0; i < preview.size(); ++i) {
        Ball* restored = CreateOneBall();
        restored->node()->SetName(std::to_string(i));
        restored->node()->SetActive(true);
        SavedRound::SavedBall saved = preview[i];
        // A bomb waiting in the preview keeps its variant; one saved without it gets a fresh one.
        if (saved.kind == SpecialBallType::Bomb && saved.bombType == SavedRound::kFreshBomb) {
            restored->SetBallColorType(saved.colour);
            restored->SetSpecialBallType(saved.kind);
        } else {
            Dress(restored, saved);
        }
        randomBallList.push_back(restored);
    }
    LayoutPreview();
}

void BallManager::Loading() {
    auto* board = GridManager::Instance();
    if (!board) return;
    const int n = GameDefine::mapRowCount;
    const std::optional<SavedRound::SavedBoard> saved = SavedRound::ReadBoard(n);
    loadBallList.clear();
    loadGridList.clear();
    if (saved) {
        for (size_t k = 0; k < saved->size(); ++k) {
            if (!(*saved)[k]) continue;
            Grid* cell = board->GetGridArray(static_cast<int>(k) % n, static_cast<int>(k) / n);
            // A cell that already holds a ball (it cannot, on a board just built) is left alone
            // rather than given a second one.
            if (!cell || board->BallByGrid().Get(cell)) continue;
            Ball* restored = CreateOneBall();
            restored->node()->SetName(cell->node()->name());
            restored->node()->SetActive(true);
            Dress(restored, *(*saved)[k]);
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
    while (static_cast<int>(randomBallList.size()) < GameDefine::obstacleCount) {
        Ball* fresh = CreateOneBall();
        fresh->node()->SetActive(true);
        randomBallList.push_back(fresh);
    }
    while (static_cast<int>(randomBallList.size()) > GameDefine::obstacleCount) {
        Ball* surplus = randomBallList.back();
        randomBallList.pop_back();
        UseBallList.erase(std::remove(UseBallList.begin(), UseBallList.end(), surplus), UseBallList.end());
        surplus->node()->SetActive(false);
        DiscardBallList.push_back(surplus);
    }
    LayoutPreview();
}
