#include "board/GridManager.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "board/BoardBalls.h"
#include "board/FitNode.h"
#include "board/GameDefine.h"
#include "board/GameLevel.h"
#include "board/Grid.h"
#include "engine/Registered.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Random.h"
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
}  // namespace

GridManager* GridManager::Instance() { return engine::Registered<GridManager>::Get(); }

void GridManager::Configure(const nlohmann::json& fields) {
    gridPrefab = fields.value("gridPrefab", gridPrefab);
}

void GridManager::Awake() {
    engine::Registered<GridManager>::Replace(this);
    if (engine::Node* templateNode = node()->FindChild("Grid")) grid = templateNode->GetComponent<Grid>();
    RegisterMethod("RemoveBall", [this] { RemoveBall(); });
    RegisterMethod("GoUpgrade", [this] { GoUpgrade(); });
    RegisterMethod("GoGameOver", [this] { GoGameOver(); });
}

void GridManager::OnDestroy() {
    engine::Registered<GridManager>::Withdraw(this);
}

engine::GridLayout* GridManager::Layout() const { return node()->GetComponent<engine::GridLayout>(); }

void GridManager::GridArrayInit() {
    GridArray.assign(static_cast<size_t>(std::max(GameDefine::mapRowCount, 0)),
                     std::vector<Grid*>(static_cast<size_t>(std::max(GameDefine::mapColumnCount, 0)), nullptr));
}

void GridManager::SetGridArray(Grid* go, int x, int y) {
    model = GameDefine::model;
    if (x < 0 || y < 0 || x >= static_cast<int>(GridArray.size()) ||
        y >= static_cast<int>(GridArray[static_cast<size_t>(x)].size())) {
        engine::Log::Error("SetGridArray: cell outside the board");
        return;
    }
    GridArray[static_cast<size_t>(x)][static_cast<size_t>(y)] = go;
    NoOccupyGridList.push_back(go);
    if (!BallByGrid.Contains(go)) BallByGrid[go] = nullptr;
}

Grid* GridManager::GetGridArray(int x, int y) const {
    if (x < 0 || y < 0 || x >= static_cast<int>(GridArray.size())) return nullptr;
    const auto& column = GridArray[static_cast<size_t>(x)];
    if (y >= static_cast<int>(column.size())) return nullptr;
    return column[static_cast<size_t>(y)];
}

void GridManager::Init() {
    if (auto* layout = Layout()) layout->constraintCount = GameDefine::mapRowCount;
    for (Grid* cell : UseGridList) {
        cell->node()->SetActive(false);
        DiscardGridList.push_back(cell);
    }
    UseGridList.clear();
    for (Grid* cell : OccupyGridList) BallByGrid[cell] = nullptr;
    OccupyGridList.clear();
    NoOccupyGridList.clear();
    // What belongs to the last board must not act on the new one: a removal still waiting
    // would take balls off cells of the new board, and undo would point at old cells.
    CancelInvoke("RemoveBall");
    CancelInvoke("GoUpgrade");
    CancelInvoke("GoGameOver");
    removeList.clear();
    randomGridList.clear();
    LastAddObsGirdList.clear();
    LastMoveBall = nullptr;
    LastMoveGridPos = LastMoveEndGridPos = nullptr;
    score = pendingScore = 0;
    typeCount = 1;
    m_bIsHaveHuimie = false;
    GameLevel::ApplyLevelOneSettings();
    RoundInit();
}

void GridManager::RoundInit() {
    selectGrid = nullptr;
    changeGrid = nullptr;
    readyRemoveList.clear();
    removeGridList.clear();
    routeList.clear();
}

void GridManager::CreateCell(Grid*& cell) {
    if (!DiscardGridList.empty()) {
        cell = DiscardGridList.front();
        DiscardGridList.erase(DiscardGridList.begin());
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

void GridManager::CreatMap() {
    GridArrayInit();
    const int firstIndex = grid ? grid->node()->GetSiblingIndex() + 1 : 0;
    int created = 0;
    for (int i = 0; i < GameDefine::mapRowCount; ++i) {
        for (int j = 0; j < GameDefine::mapColumnCount; ++j) {
            Grid* cell = nullptr;
            CreateCell(cell);
            UseGridList.push_back(cell);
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
    randomGridList.clear();
    for (int i = 0; i < GameDefine::obstacleCount; ++i) {
        Grid* cell = RandomGrid();
        if (!cell) break;
        randomGridList.push_back(cell);
    }
}

Grid* GridManager::RandomGrid() {
    if (NoOccupyGridList.empty()) {
        // The end-of-turn rule keeps enough cells free; reaching this is a flow fault.
        engine::Log::Error("RandomGrid: no free cell left");
        return nullptr;
    }
    const int index = engine::Random::Range(0, static_cast<int>(NoOccupyGridList.size()));
    Grid* cell = NoOccupyGridList[static_cast<size_t>(index)];
    OccupyGridList.push_back(cell);
    NoOccupyGridList.erase(NoOccupyGridList.begin() + index);
    return cell;
}

void GridManager::AddObstacle(int i, Ball* ball) {
    if (i < 0 || i >= static_cast<int>(randomGridList.size())) {
        engine::Log::Error("AddObstacle: no reserved cell " + std::to_string(i));
        return;
    }
    Grid* cell = randomGridList[static_cast<size_t>(i)];
    BallByGrid[cell] = ball;
    LastAddObsGirdList.push_back(cell);
}

void GridManager::RemoveOneBall(Grid* cell) {
    if (!cell) return;
    if (Ball* ball = BallByGrid.Get(cell)) BoardBalls().toPool(ball);
    BallByGrid[cell] = nullptr;
    // Twice in the free list would let a drop pick the cell twice.
    if (!Has(NoOccupyGridList, cell)) NoOccupyGridList.push_back(cell);
    Erase(OccupyGridList, cell);
}

RoutingMap GridManager::GetMoveMap() {
    RoutingMap map(GridArray.size());
    for (size_t x = 0; x < GridArray.size(); ++x) {
        map[x].resize(GridArray[x].size(), nullptr);
        for (size_t y = 0; y < GridArray[x].size(); ++y) {
            Grid* cell = GridArray[x][y];
            if (!cell) continue;
            cell->isCanMove = !Has(OccupyGridList, cell);
            map[x][y] = cell;
        }
    }
    return map;
}

Grid* GridManager::GetGridByBall(const Ball* ball) const {
    if (!ball) return nullptr;
    for (const auto& [cell, standing] : BallByGrid)
        if (standing == ball) return cell;
    return nullptr;
}

void GridManager::SetEvent(GameEvent<> addObstacle, GameEvent<> moveBall, GameEvent<> gameOver,
                           GameEvent<> removeChangeBall, GameEvent<> upgrade) {
    goAddObstacle.Set(std::move(addObstacle));
    goMoveBall.Set(std::move(moveBall));
    goGameOver.Set(std::move(gameOver));
    goRemoveChangBall.Set(std::move(removeChangeBall));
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
