#include "board/GridManager.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "board/BoardOrder.h"
#include "board/FitNode.h"
#include "board/GameDefine.h"
#include "board/GameLevel.h"
#include "board/Grid.h"
#include "board/RoundDraws.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Registered.h"
#include "engine/Resources.h"
#include "engine/Widgets.h"

namespace {
template <class T>
void Erase(std::vector<T*>& list, const T* item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}
template <class T>
bool Has(const std::vector<T*>& list, const T* item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}
std::string CellText(const Grid* cell) {
    return cell ? "(" + std::to_string(cell->x) + " , " + std::to_string(cell->y) + ")" : "(none)";
}
}  // namespace

GridManager* GridManager::Instance() { return engine::Registered<GridManager>::Get(); }

void GridManager::Configure(const nlohmann::json& fields) { gridPrefab = fields.value("gridPrefab", gridPrefab); }

void GridManager::Awake() {
    engine::Registered<GridManager>::Replace(this);
    if (engine::Node* templateNode = node()->FindChild("Grid")) grid = templateNode->GetComponent<Grid>();
    RegisterMethod(kRemoveMarkedBallsCall, [this] { RemoveMarkedBalls(); });
    RegisterMethod("GoUpgrade", [this] { GoUpgrade(); });
    RegisterMethod("GoGameOver", [this] { GoGameOver(); });
}

void GridManager::OnDestroy() { engine::Registered<GridManager>::Withdraw(this); }

engine::GridLayout* GridManager::Layout() const { return node()->GetComponent<engine::GridLayout>(); }

void GridManager::GridArrayInit() {
    gridArray_.assign(static_cast<size_t>(std::max(GameDefine::mapRowCount, 0)),
                      std::vector<Grid*>(static_cast<size_t>(std::max(GameDefine::mapColumnCount, 0)), nullptr));
}

void GridManager::SetGridArray(Grid* go, int x, int y) {
    model = GameDefine::model;
    if (x < 0 || y < 0 || x >= static_cast<int>(gridArray_.size()) ||
        y >= static_cast<int>(gridArray_[static_cast<size_t>(x)].size())) {
        engine::Log::Error("SetGridArray: cell outside the board");
        return;
    }
    gridArray_[static_cast<size_t>(x)][static_cast<size_t>(y)] = go;
    noOccupyGridList_.push_back(go);
    if (!ballByGrid_.Contains(go)) ballByGrid_[go] = nullptr;
}

Grid* GridManager::GetGridArray(int x, int y) const {
    if (x < 0 || y < 0 || x >= static_cast<int>(gridArray_.size())) return nullptr;
    const auto& column = gridArray_[static_cast<size_t>(x)];
    if (y >= static_cast<int>(column.size())) return nullptr;
    return column[static_cast<size_t>(y)];
}

void GridManager::Init() {
    if (auto* layout = Layout()) layout->constraintCount = GameDefine::mapRowCount;
    for (Grid* cell : useGridList_) {
        cell->node()->SetActive(false);
        discardGridList_.push_back(cell);
    }
    useGridList_.clear();
    for (Grid* cell : occupyGridList_) ballByGrid_[cell] = nullptr;
    occupyGridList_.clear();
    noOccupyGridList_.clear();
    // What belongs to the last board must not act on the new one: a removal still waiting
    // would take balls off cells of the new board, and undo would point at old cells.
    CancelInvoke(kRemoveMarkedBallsCall);
    CancelInvoke("GoUpgrade");
    CancelInvoke("GoGameOver");
    removeList.clear();
    removalWaiting_ = false;
    randomGridList_.clear();
    lastMove_.Clear();
    selection_.Clear();
    score = pendingScore = 0;
    typeCount = 1;
    m_bIsHaveHuimie = false;
    GameLevel::ApplyLevelOneSettings();
    RoundInit();
}

void GridManager::RoundInit() {
    selection_.NewTurn();
    readyRemoveList.clear();
    removeGridList.clear();
}

void GridManager::CreateCell(Grid*& cell) {
    if (!discardGridList_.empty()) {
        cell = discardGridList_.front();
        discardGridList_.erase(discardGridList_.begin());
        return;
    }
    engine::Node* made = engine::Resources::Instantiate(gridPrefab, node());
    if (made) cell = made->GetComponent<Grid>();
    if (cell) return;
    // Without the cell prefab the board still works, with plain cells.
    engine::Log::Error("GridManager: cell prefab \"" + gridPrefab + "\" missing, using a plain cell");
    if (made) engine::Node::Destroy(made);
    engine::Node* plain = node()->CreateChild("Grid");
    plain->AddComponent<engine::Image>()->SetSprite("Sprites/chessboard01");
    plain->AddComponent<engine::Button>();
    cell = plain->AddComponent<Grid>();
}

void GridManager::CreateMap() {
    GridArrayInit();
    const int firstIndex = grid ? grid->node()->GetSiblingIndex() + 1 : 0;
    int created = 0;
    for (int i = 0; i < GameDefine::mapRowCount; ++i) {
        for (int j = 0; j < GameDefine::mapColumnCount; ++j) {
            Grid* cell = nullptr;
            CreateCell(cell);
            useGridList_.push_back(cell);
            cell->x = j;
            cell->y = i;
            cell->node()->SetName(std::to_string(j) + " , " + std::to_string(i));
            // The layout places children in order, so the board's cells follow the template
            // in creation order whatever order the pool handed them out in.
            cell->node()->SetSiblingIndex(firstIndex + created++);
            cell->ChangeImageByXY();
            cell->node()->SetActive(true);
            SetGridArray(cell, j, i);
        }
    }
    if (grid) grid->node()->SetActive(false);
    if (auto* layout = Layout()) {
        if (auto* fit = node()->GetComponent<FitNode>()) fit->TransformByResolvingPower();
        layout->Rebuild();
    }
}

void GridManager::CreateMoveGrid() {
    randomGridList_.clear();
    const int count = GameLevel::Instance().BallsPerDrop();
    for (int i = 0; i < count; ++i) {
        Grid* cell = RandomGrid();
        if (!cell) break;
        randomGridList_.push_back(cell);
    }
}

RoutingMap GridManager::GetMoveMap() {
    RoutingMap map(gridArray_.size());
    for (size_t x = 0; x < gridArray_.size(); ++x) {
        map[x].resize(gridArray_[x].size(), nullptr);
        for (size_t y = 0; y < gridArray_[x].size(); ++y) {
            Grid* cell = gridArray_[x][y];
            if (!cell) continue;
            cell->isCanMove = !Has(occupyGridList_, cell);
            map[x][y] = cell;
        }
    }
    return map;
}

Grid* GridManager::GetGridByBall(const Ball* ball) const {
    if (!ball) return nullptr;
    for (const auto& [cell, standing] : ballByGrid_)
        if (standing == ball) return cell;
    return nullptr;
}

// --- occupancy ---

bool GridManager::IsOnBoard(const Grid* cell) const { return cell && GetGridArray(cell->x, cell->y) == cell; }

bool GridManager::IsFree(const Grid* cell) const { return IsOnBoard(cell) && Has(noOccupyGridList_, cell); }

void GridManager::MarkOccupied(Grid* cell) {
    Erase(noOccupyGridList_, cell);
    if (!Has(occupyGridList_, cell)) occupyGridList_.push_back(cell);
}

void GridManager::MarkFree(Grid* cell) {
    Erase(occupyGridList_, cell);
    // Twice in the free list would let a drop pick the cell twice.
    if (!Has(noOccupyGridList_, cell)) noOccupyGridList_.push_back(cell);
}

bool GridManager::PlaceBall(Grid* cell, Ball* ball) {
    if (!IsOnBoard(cell) || !ball) {
        engine::Log::Error("PlaceBall: no ball or a cell off the board " + CellText(cell));
        return false;
    }
    if (ballByGrid_.Get(cell)) {
        engine::Log::Error("PlaceBall: cell " + CellText(cell) + " holds a ball already");
        return false;
    }
    if (Grid* standing = GetGridByBall(ball)) {
        engine::Log::Error("PlaceBall: the ball stands on " + CellText(standing) + " already");
        return false;
    }
    MarkOccupied(cell);
    ballByGrid_[cell] = ball;
    return true;
}

void GridManager::RemoveOneBall(Grid* cell) {
    if (!IsOnBoard(cell)) return;
    if (Ball* ball = ballByGrid_.Get(cell)) ballOps.toPool(ball);
    ballByGrid_[cell] = nullptr;
    MarkFree(cell);
}

bool GridManager::MoveOneBall(Grid* from, Grid* to) {
    Ball* ball = IsOnBoard(from) ? ballByGrid_.Get(from) : nullptr;
    if (!ball || !IsFree(to)) {
        engine::Log::Error("MoveOneBall: no ball on " + CellText(from) + " or " + CellText(to) + " is not free");
        return false;
    }
    ballByGrid_[from] = nullptr;
    MarkFree(from);
    MarkOccupied(to);
    ballByGrid_[to] = ball;
    return true;
}

bool GridManager::SwapBalls(Grid* first, Grid* second) {
    Ball* a = IsOnBoard(first) ? ballByGrid_.Get(first) : nullptr;
    Ball* b = IsOnBoard(second) ? ballByGrid_.Get(second) : nullptr;
    if (!a || !b) {
        engine::Log::Error("SwapBalls: " + CellText(first) + " or " + CellText(second) + " holds no ball");
        return false;
    }
    ballByGrid_[first] = b;
    ballByGrid_[second] = a;
    return true;
}

Grid* GridManager::RandomGrid() {
    if (noOccupyGridList_.empty()) {
        // The end-of-turn rule keeps enough cells free; reaching this is a flow fault.
        engine::Log::Error("RandomGrid: no free cell left");
        return nullptr;
    }
    // Drawn in board order: a continued round drops on the cells the round would have.
    std::vector<Grid*> inBoardOrder = noOccupyGridList_;
    SortInBoardOrder(inBoardOrder);
    Grid* cell = inBoardOrder[static_cast<size_t>(RoundDraws::Range(0, static_cast<int>(inBoardOrder.size())))];
    occupyGridList_.push_back(cell);
    noOccupyGridList_.erase(std::find(noOccupyGridList_.begin(), noOccupyGridList_.end(), cell));
    return cell;
}

void GridManager::AddObstacle(int i, Ball* ball) {
    if (i < 0 || i >= static_cast<int>(randomGridList_.size())) {
        engine::Log::Error("AddObstacle: no reserved cell " + std::to_string(i));
        return;
    }
    Grid* cell = randomGridList_[static_cast<size_t>(i)];
    if (PlaceBall(cell, ball)) lastMove_.Landed(cell);
}

Grid* GridManager::ReleaseLastDropCell() {
    if (randomGridList_.empty()) return nullptr;
    Grid* cell = randomGridList_.back();
    randomGridList_.pop_back();
    // A cell whose ball has landed is no longer a reservation; it keeps its ball.
    if (!ballByGrid_.Get(cell)) MarkFree(cell);
    return cell;
}

void GridManager::SetEvent(GameEvent<> addObstacle, GameEvent<> moveBall, GameEvent<> gameOver,
                           GameEvent<> removeChangeBall, GameEvent<> upgrade) {
    goAddObstacle.Set(std::move(addObstacle));
    goMoveBall.Set(std::move(moveBall));
    goGameOver.Set(std::move(gameOver));
    goRemoveChangeBall.Set(std::move(removeChangeBall));
    goUpgrade.Set(std::move(upgrade));
}

void GridManager::SetMapEmpty(GameEvent<> mapEmpty, GameEvent<std::string> showText, GameEvent<> hideText,
                              GameEvent<> helpTips, GameEvent<> helpTipsClose) {
    goMapEmpty.Set(std::move(mapEmpty));
    goShowText.Set(std::move(showText));
    goHideText.Set(std::move(hideText));
    goHelpTips.Set(std::move(helpTips));
    goHelpTipsClose.Set(std::move(helpTipsClose));
}
