#include "balls/BallManager.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "balls/Ball.h"
#include "balls/PropHooks.h"
#include "balls/RoundSaving.h"
#include "balls/SpecialBall.h"
#include "board/BoardOrder.h"
#include "board/FitNode.h"
#include "board/GameDefine.h"
#include "board/GameLevel.h"
#include "board/Grid.h"
#include "board/GridManager.h"
#include "board/RoundDraws.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Registered.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/Widgets.h"
#include "persist/GameSave.h"

BallManager* BallManager::Instance() { return engine::Registered<BallManager>::Get(); }

void BallManager::Configure(const nlohmann::json& fields) {
    // Zero or a negative length is ignored and the default stays, as it would end a drop or a
    // glide on its first frame.
    if (auto it = fields.find("moveSpeed"); it != fields.end() && it->is_number() && it->get<float>() > 0)
        moveSpeed = it->get<float>();
    if (auto it = fields.find("ballPrefab"); it != fields.end() && it->is_string()) ballPrefab = it->get<std::string>();
}

void BallManager::Awake() {
    engine::Registered<BallManager>::Replace(this);
    ballGrid = node()->FindChild("BallGrid");
    if (!ballGrid) {
        engine::Log::Error("BallManager: the preview strip BallGrid is missing; previews gather on the manager");
        // ballGrid must not stay null, because Init, CreateOneBall and LayoutPreview use it
        // unchecked.
        ballGrid = node();
    }
    ball = ballGrid->FindChild("Ball");
    UseBallSkinID = Ball::KnownSkin(GameSave::Instance().UseSkinID());
}

// Reads the skin before any redraw and covers the board and the preview; pooled balls are left as
// they are.
void BallManager::UpdateBallSkin() {
    UseBallSkinID = Ball::KnownSkin(GameSave::Instance().UseSkinID());
    auto redraw = [](Ball* ball) {
        ball->SetSpriteByBallType(ball->BallType);
        // These kinds draw a picture of their own in place of the ball's, which may carry the
        // skin's colour chip.
        const SpecialBallType kind = ball->SpecialBallType;
        if (kind == SpecialBallType::Bomb || kind == SpecialBallType::Destroy || kind == SpecialBallType::Split)
            ball->SpecialBallDisplay();
    };
    if (auto* board = GridManager::Instance())
        for (Grid* cell : board->OccupyGridList())
            if (Ball* onCell = board->BallByGrid().Get(cell)) redraw(onCell);
    for (Ball* waiting : randomBallList) redraw(waiting);
}

void BallManager::OnDestroy() { engine::Registered<BallManager>::Withdraw(this); }

void BallManager::Update(float /*deltaTime*/) {
    if (followCellsPending_ && !IsAnimating()) FollowCells();
    MoveBall();
    MoveBallList();
    LoadBallMove();
    MoveChangeBall();
    MovePropBall();
    MoveJumpBall();
}

// Seconds since the latest motion began; a walk resets startTime at every step, so there it
// measures the current step only.
double BallManager::Elapsed() const { return engine::Time::time() - startTime; }

Ball* BallManager::SelectedBall() {
    const auto* board = GridManager::Instance();
    return board ? board->selection().ball() : nullptr;
}

// With no listener nothing is opened or saved. The save comes before the callback, so it is taken
// before the listener can change the board.
void BallManager::GoNext() {
    if (!goNext.IsSet()) return;
    BeginTurn();
    SaveRound();
    goNext.Fire();
}

engine::Vec2 BallManager::BallCellSize() const {
    if (auto* fit = FitNode::Instance(); fit && fit->ball_CellSize.x > 0) return fit->ball_CellSize;
    // The board's cells are whole units, the board's side shared out by its row count.
    const int rows = std::max(1, GameDefine::mapRowCount);
    float side = 729;
    if (auto* board = GridManager::Instance()) side = std::min(board->node()->size().x, board->node()->size().y);
    // The cast drops the fraction: a 700 by 730 board with 9 rows gives 700 / 9 = 77, and with no
    // board 729 / 9 = 81.
    const float cell = static_cast<float>(static_cast<int>(side) / rows);  // NOLINT(bugprone-integer-division)
    return {cell, cell};
}

engine::Vec2 BallManager::PreviewCellSize() const {
    if (auto* fit = FitNode::Instance(); fit && fit->previewCellSize.x > 0) return fit->previewCellSize;
    return BallCellSize();
}

void BallManager::Init() {
    for (Ball* used : UseBallList) {
        used->node()->SetActive(false);
        DiscardBallList.push_back(used);
    }
    UseBallList.clear();
    randomBallList.clear();
    for (Ball* pooled : DiscardBallList) {
        pooled->node()->SetParent(ballGrid);
        pooled->node()->SetLocalPosition({0, 0, 0});
        pooled->StopPulse();
    }
    if (auto* board = GridManager::Instance()) board->selection().Clear();
    // A round left in the middle of a motion (the lobby, a restart) must not finish it in
    // the next round.
    startMoveBallList = startMoveBall = startChangeBall = startMoveJumpBall = startMovePropBall = false;
    startLoadBallList = false;
    loadBallList.clear();
    loadGridList.clear();
    discolouredBalls.clear();
    if (auto* layout = ballGrid->GetComponent<engine::GridLayout>()) layout->cellSize = PreviewCellSize();
}

// Takes the ball that has waited longest in the pool, or builds one when the pool is empty. A
// newly built ball is returned inactive, so the caller must activate it, and must set colour or
// kind afterwards, since Init has already run.
Ball* BallManager::CreateOneBall() {
    Ball* fresh = nullptr;
    if (DiscardBallList.empty()) {
        engine::Node* made = engine::Resources::Instantiate(ballPrefab, ballGrid);
        fresh = made ? made->GetComponent<Ball>() : nullptr;
        if (!fresh) {
            // Without its prefab the game cannot show a ball; a bare node keeps the round going.
            engine::Log::Error("BallManager: cannot build the ball " + ballPrefab);
            // A prefab that was built but carries no Ball is removed first, so it leaves no stray
            // node in the strip.
            if (made) engine::Node::Destroy(made);
            made = ballGrid->CreateChild("Ball");
            made->AddComponent<engine::Image>()->raycastTarget = false;
            fresh = made->AddComponent<Ball>();
        }
        made->SetActive(false);
    } else {
        fresh = DiscardBallList.front();
        DiscardBallList.erase(DiscardBallList.begin());
        fresh->node()->SetParent(ballGrid);
    }
    UseBallList.push_back(fresh);
    fresh->Init();
    return fresh;
}

void BallManager::LayoutPreview() {
    // Moving each ball to the end in turn makes the sibling order match the list and puts pooled
    // balls in the strip ahead of them.
    for (Ball* waiting : randomBallList) waiting->node()->SetAsLastSibling();
    if (auto* layout = ballGrid->GetComponent<engine::GridLayout>()) {
        layout->constraintCount = std::max<int>(1, static_cast<int>(randomBallList.size()));
        layout->Rebuild();
    }
}

void BallManager::CreateBall(bool isMoveBall) {
    randomBallList.clear();
    const int count = GameLevel::Instance().BallsPerDrop();
    for (int i = 0; i < count; ++i) {
        Ball* fresh = CreateOneBall();
        fresh->node()->SetActive(true);
        randomBallList.push_back(fresh);
    }
    // At most one special ball a preview, in one of its first two places.
    if (GameDefine::model == GameModel::Special && randomBallList.size() >= 2) {
        const SpecialBallType kind = SpecialBall::Instance().RandomSpecialBallType();
        if (kind != SpecialBallType::Normal)
            randomBallList[static_cast<size_t>(RoundDraws::Range(0, 2))]->SetSpecialBallType(kind);
    }
    LayoutPreview();
    if (isMoveBall)
        GoRemoveBallByAdd();
    else
        GoAddObstacle();
}

// The board needs one more reserved cell to match, or BallListToMap sends the last preview ball
// back to the pool.
void BallManager::CreateObstacleOneBall() {
    Ball* fresh = CreateOneBall();
    fresh->node()->SetActive(true);
    randomBallList.push_back(fresh);
    LayoutPreview();
}

// Copies the colour only, not the special kind. The copy bypasses the preview and is placed
// straight on the cell.
void BallManager::SplitObstacleOneBall(Grid* cell, Ball* source) {
    auto* board = GridManager::Instance();
    if (!board || !cell || !source) return;
    Ball* copy = CreateOneBall();
    copy->node()->SetActive(true);
    copy->node()->SetParent(node());
    copy->node()->SetAsLastSibling();
    copy->node()->SetSize(BallCellSize());
    copy->node()->SetWorldPosition(cell->node()->WorldPosition());
    copy->SetBallColorType(source->BallType);
    board->PlaceBall(cell, copy);
}

void BallManager::BallListToMap() {
    auto* board = GridManager::Instance();
    if (!board) return;
    // Every reserved cell must receive a ball and every dropping ball a cell; should the two
    // lists ever differ, the surplus goes back (free cells, or preview balls to the pool).
    while (board->randomGridList().size() > randomBallList.size()) {
        board->ReleaseLastDropCell();
        engine::Log::Warning("BallManager: a drop cell had no preview ball; the cell stays free");
    }
    while (randomBallList.size() > board->randomGridList().size()) {
        Ball* surplus = randomBallList.back();
        randomBallList.pop_back();
        UseBallList.erase(std::remove(UseBallList.begin(), UseBallList.end(), surplus), UseBallList.end());
        surplus->node()->SetActive(false);
        DiscardBallList.push_back(surplus);
        engine::Log::Warning("BallManager: a preview ball had no drop cell; it goes back to the pool");
    }
    dropStartSize_ = PreviewCellSize();
    for (size_t i = 0; i < randomBallList.size(); ++i) {
        Ball* dropping = randomBallList[i];
        dropping->node()->SetParent(node(), true);
        dropping->node()->SetLocalScale({1, 1, 1});
        dropping->Resize(dropStartSize_);
        dropping->node()->SetAsLastSibling();
        board->AddObstacle(static_cast<int>(i), dropping);
    }
    startTime = engine::Time::time();
    startMoveBallList = true;
    discolouredBalls.clear();
    // The balls act in board order: their draws then come out the same in a continued round.
    SortInBoardOrder(UseBallList, *board);
    // By index: a split during this loop appends a ball that is visited in the same loop.
    for (size_t i = 0; i < UseBallList.size(); ++i) UseBallList[i]->MoveCallBack();
}

std::vector<Ball*> BallManager::GetNormalBallList() const {
    std::vector<Ball*> plain;
    // UseBallList also holds preview balls, so onBoard is needed to keep them out.
    for (Ball* used : UseBallList)
        if (used->SpecialBallType == SpecialBallType::Normal && used->onBoard) plain.push_back(used);
    return plain;
}

void BallManager::TriggerPaletteProp(Ball* target) {
    // The palette's colour choice belongs to the prop bar; without it nothing opens.
    PropHooks::TriggerPaletteProp(target);
}
