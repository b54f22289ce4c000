#pragma once
#include <functional>
#include <string>
#include <vector>

#include "board/CellBallMap.h"
#include "board/GameModel.h"
#include "board/Routing.h"
#include "engine/Behaviour.h"
#include "flow/GameEvent.h"

namespace engine {
class GridLayout;
}
class Ball;
class BallManager;
class Grid;

// The board: pools the cells, knows which ball stands where, keeps the free and occupied
// cells, picks the cells of a drop, answers the path finder's passability, finds and
// removes lines, scores them, and tells the round when a step is over.
//
// Between turns every cell of the board is in exactly one of NoOccupyGridList and
// OccupyGridList, and a free cell maps to no ball. A cell reserved for a drop is occupied
// (and listed in randomGridList) before its ball arrives.
class GridManager : public engine::Behaviour {
public:
    static GridManager* Instance();

    // --- board ---
    GameModel model = GameModel::Arder9x9;
    Grid* grid = nullptr;  // the template cell, the child "Grid"; hidden once the board is built
    std::vector<std::vector<Grid*>> GridArray;  // cell (x, y) at [x][y]
    std::vector<Grid*> UseGridList;       // cells of the current board, in creation order
    std::vector<Grid*> DiscardGridList;   // hidden cells kept for reuse
    std::vector<Grid*> NoOccupyGridList;  // free cells
    std::vector<Grid*> OccupyGridList;    // occupied or reserved cells
    CellBallMap BallByGrid;               // an entry for every cell ever registered
    std::vector<Grid*> randomGridList;    // cells reserved for the coming drop, in drop order
    std::vector<Grid*> LastAddObsGirdList;  // cells filled by the last drop (undo)
    Grid* selectGrid = nullptr;  // the selected ball's cell; after a move, the destination
    Grid* changeGrid = nullptr;  // the second cell of a swap
    std::vector<RoutingObject*> routeList;  // the path of the ball being moved
    Ball* LastMoveBall = nullptr;
    Grid* LastMoveGridPos = nullptr;
    Grid* LastMoveEndGridPos = nullptr;

    // --- lines ---
    int typeCount = 1;                    // length of the run being counted, centre included
    std::vector<Grid*> readyRemoveList;   // cells of the run being counted, centre first
    std::vector<Grid*> removeGridList;    // cells marked for removal, no repeats
    std::vector<Grid*> removeList;        // cells being removed, in removal order
    bool m_bIsHaveHuimie = false;         // a destroy effect lengthens the next removal delay

    // --- scoring ---
    int score = 0;  // points of the removal step in progress
    // Points of steps whose balls are still waiting to go (two steps can start before the
    // first delayed removal runs, as a swap forming lines at both cells does).
    int pendingScore = 0;
    bool startShakeTiming = false;  // the display's free-gold button is at rest
    int removeCount = 0;
    int shakeLimit = 0;

    // The colour argument that stands for a wildcard ball at the centre of a line check.
    static constexpr int kAnyColour = 100;

    // --- callback slots ---
    OneShotSlot<> goAddObstacle, goMoveBall, goGameOver, goRemoveChangBall, goUpgrade;
    OneShotSlot<> goMapEmpty;
    LastingSlot<std::string> goShowText;
    LastingSlot<> goHideText, goHelpTips, goHelpTipsClose;
    LastingSlot<> onFreeGoldShake;
    LastingSlot<int> onUpdateScore;
    LastingSlot<> onUpgradeProgress;
    LastingSlot<int> onUpgradeSuccess;

    // Grants `count` random temporary props; the prop manager puts itself here. Empty: no
    // prop manager yet, nothing is granted.
    static inline std::function<void(int)> grantTemporaryProp;
    // Shows or hides the display's game-over hint; the in-game display puts itself here.
    static inline std::function<void(bool)> showGameHint;

    // Cell template prefab used to make new cells ("Board/Grid").
    std::string gridPrefab = "Board/Grid";

    // --- lifecycle ---
    void Configure(const nlohmann::json& fields) override;
    void Awake() override;
    void OnDestroy() override;

    // --- board model ---
    void GridArrayInit();
    void SetGridArray(Grid* go, int x, int y);
    Grid* GetGridArray(int x, int y) const;  // null off the board
    void Init();       // round initialisation: every cell hidden and pooled
    void RoundInit();  // also at every entry of the move state
    void CreatMap();   // builds the board at the mode's size from the pool
    void CreateMoveGrid();
    Grid* RandomGrid();
    void AddObstacle(int i, Ball* ball);
    void RemoveOneBall(Grid* cell);
    RoutingMap GetMoveMap();
    Grid* GetGridByBall(const Ball* ball) const;
    bool IsHaveBall() const { return !OccupyGridList.empty(); }
    // The round's save of the board, written with the saved-round code (persist/).
    void Save();

    // --- slots ---
    void SetEvent(GameEvent<> addObstacle, GameEvent<> moveBall, GameEvent<> gameOver, GameEvent<> removeChangeBall,
                  GameEvent<> upgrade);
    void SetMapEmpty(GameEvent<> mapEmpty, GameEvent<std::string> showText, GameEvent<> hideText,
                     GameEvent<> helpTips, GameEvent<> helpTipsClose);
    void SetFreeGoldShake(GameEvent<> e) { onFreeGoldShake.Set(std::move(e)); }
    void SetUpdateScore(GameEvent<int> e) { onUpdateScore.Set(std::move(e)); }
    void SetUpgradeProgress(GameEvent<> e) { onUpgradeProgress.Set(std::move(e)); }
    void SetUpgradeSuccess(GameEvent<int> e) { onUpgradeSuccess.Set(std::move(e)); }

    void GoAddObstacle() { goAddObstacle.Fire(); }
    void GoMoveBall() { goMoveBall.Fire(); }
    void GoGameOver();
    void GoRemoveChangeBall() { goRemoveChangBall.Fire(); }
    void GoUpgrade() { goUpgrade.Fire(); }
    void GoMapEmpty() { goMapEmpty.Fire(); }
    void GoShowText(const std::string& str) { goShowText.Fire(str); }
    void GoHideText() { goHideText.Fire(); }
    void GoHelpTips() { goHelpTips.Fire(); }
    void GoHelpTipsClose() { goHelpTipsClose.Fire(); }
    void FreeGoldShake() { onFreeGoldShake.Fire(); }
    void GoUpdateScore(int value) { onUpdateScore.Fire(value); }
    void GoUpgradeProgress() { onUpgradeProgress.Fire(); }
    void GoUpgradeSuccess(int level) { onUpgradeSuccess.Fire(level); }

    // --- line detection and removal ---
    bool SameColorBall(const Ball* ball, int ballType) const;
    // Marks every line through the cell long enough to go; removes nothing itself.
    void RemoveBall(int center_x, int center_y, int ballType);
    void RemoveBallList();
    void RemoveChangeBallList();
    void RemoveBallPosition(bool isBasis);
    // Carries the removal out; reached by the delayed call "RemoveBall".
    void RemoveBall();
    void AddRemoveBall();

    // --- scoring, combo, levels ---
    void GetScore(int count, bool basis);
    void PassThrough();
    void UpgradeInit();
    void IsShakeByFree();

    // --- end of turn ---
    void GameOver();

    // --- special balls (their effects act only in the Special mode) ---
    void AddRemoveSpecialBall(bool isAdd);
    void RemoveSpecialBall(Grid* cell, Ball* ball);
    void propDestroySpecialBall(Grid* cell);

private:
    // The eight walks outwards from a centre; each adds matching balls to the run.
    void ErgodicNegative_X(int x, int y, int& ballType);
    void ErgodicJust_X(int x, int y, int& ballType);
    void ErgodicNegative_Y(int x, int y, int& ballType);
    void ErgodicJust_Y(int x, int y, int& ballType);
    void ErgodicLeftUp(int x, int y, int& ballType);
    void ErgodicRightDown(int x, int y, int& ballType);
    void ErgodicLeftDown(int x, int y, int& ballType);
    void ErgodicRightUp(int x, int y, int& ballType);
    void Walk(int x, int y, int dx, int dy, int& ballType);
    // One step of a walk; false when the walk stops here.
    bool WalkStep(int x, int y, int& ballType);
    void CheckLine(Grid* center, int ballType, void (GridManager::*negative)(int, int, int&),
                   void (GridManager::*positive)(int, int, int&));
    void CreateCell(Grid*& cell);
    engine::GridLayout* Layout() const;
};
