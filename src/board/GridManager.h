#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "board/BoardBalls.h"
#include "board/BoardSounds.h"
#include "board/CellBallMap.h"
#include "board/LastMove.h"
#include "board/Routing.h"
#include "board/Selection.h"
#include "engine/Behaviour.h"
#include "engine/GameEvent.h"
#include "persist/GameModel.h"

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
// Words of the board that come from the game's first builds:
//   Grid            one cell of the board; GridManager is the board itself
//   obstacle        a ball a drop brings: AddObstacle puts the preview's balls on their
//                   cells, obstacleTypeCount is the number of colours in play
//   randomGridList  the cells kept for the next drop, before its balls land
//   Ergodic…        a walk from a cell in one direction, counting balls of one colour
//   Huimie          the destroy ball's sweep (m_bIsHaveHuimie lengthens the removal delay)
//   PassThrough     the check for a level gained once a removal has scored
//   Arder9x9        the levelled mode of three-ball drops, named so in the stored keys
//
// Every cell of the board is in exactly one of NoOccupyGridList and OccupyGridList, and a
// free cell maps to no ball. A cell reserved for a drop is occupied (and listed in
// randomGridList) before its ball arrives. The board keeps this itself: the lists are
// read-only to others, who change occupancy only through the operations below.
class GridManager : public engine::Behaviour {
public:
    static GridManager* Instance();

    // --- board ---
    GameModel model = GameModel::Arder9x9;
    Grid* grid = nullptr;  // the template cell, the child "Grid"; hidden once the board is built
    // Read-only views of the board's lists; only the occupancy operations below change them.
    const std::vector<Grid*>& UseGridList() const { return useGridList_; }            // in creation order
    const std::vector<Grid*>& DiscardGridList() const { return discardGridList_; }    // hidden, kept for reuse
    const std::vector<Grid*>& NoOccupyGridList() const { return noOccupyGridList_; }  // free cells
    const std::vector<Grid*>& OccupyGridList() const { return occupyGridList_; }      // occupied or reserved
    const CellBallMap& BallByGrid() const { return ballByGrid_; }  // an entry for every cell ever registered
    // Cells reserved for the coming drop, in drop order; they stay listed after the drop lands.
    const std::vector<Grid*>& randomGridList() const { return randomGridList_; }
    // What the player has in hand: the picked ball and its cell (after a move, the
    // destination), a swap's second ball and cell, and the path of the ball being moved.
    Selection& selection() { return selection_; }
    const Selection& selection() const { return selection_; }
    // The last path move and the drop after it, which undo takes back.
    LastMove& lastMove() { return lastMove_; }
    const LastMove& lastMove() const { return lastMove_; }

    // --- lines ---
    int typeCount = 1;                   // length of the run being counted, centre included
    std::vector<Grid*> readyRemoveList;  // cells of the run being counted, centre first
    std::vector<Grid*> removeGridList;   // cells marked for removal, no repeats
    std::vector<Grid*> removeList;       // cells being removed, in removal order
    bool m_bIsHaveHuimie = false;        // a destroy effect lengthens the next removal delay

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
    OneShotSlot<> goAddObstacle, goMoveBall, goGameOver, goRemoveChangeBall, goUpgrade;
    OneShotSlot<> goMapEmpty;
    LastingSlot<std::string> goShowText;
    LastingSlot<> goHideText, goHelpTips, goHelpTipsClose;
    LastingSlot<> onFreeGoldShake;
    LastingSlot<int> onUpdateScore;
    LastingSlot<> onUpgradeProgress;
    LastingSlot<int> onUpgradeSuccess;

    // --- signals, for the layers above, which the board does not name ---
    // A removal earned `count` random temporary props; the prop bar grants them. Nobody
    // listening: nothing is granted.
    GameEvent<int> temporaryPropsEarned;
    // The game-over hint is to show (true) or go (false); the in-game display shows it.
    GameEvent<bool> gameOverHint;
    // The drops still skipped by a freeze changed (Round::SetFreezeSteps).
    GameEvent<int32_t> freezeStepsChanged;
    // A cell of this board was tapped; the round's input handling decides what that does.
    GameEvent<Grid*> cellClicked;
    BoardSounds sounds;
    // What the board asks of its balls; the game hands the real ones over (BoardBalls.h).
    BoardBallOps ballOps;

    // Cell template prefab used to make new cells ("Board/Grid").
    std::string gridPrefab = "Board/Grid";

    // --- lifecycle ---
    void Configure(const nlohmann::json& fields) override;
    void Awake() override;
    void OnDestroy() override;

    // --- board model ---
    void GridArrayInit();
    Grid* GetGridArray(int x, int y) const;  // null off the board
    void Init();                             // round initialisation: every cell hidden and pooled
    void RoundInit();                        // also at every entry of the move state
    void CreateMap();                        // builds the board at the mode's size from the pool
    void CreateMoveGrid();                   // reserves the cells of the coming drop
    RoutingMap GetMoveMap();
    Grid* GetGridByBall(const Ball* ball) const;
    bool IsHaveBall() const { return !occupyGridList_.empty(); }
    // A cell of the board that holds no ball and is not reserved for a drop.
    bool IsFree(const Grid* cell) const;

    // --- occupancy: the only ways a cell changes hands ---
    // Each keeps every cell in exactly one of the free and occupied lists and the ball map in
    // step with them; a request that would break that is refused with a log line and false.
    //
    // Puts a ball on a free cell, or on a cell reserved for the coming drop.
    bool PlaceBall(Grid* cell, Ball* ball);
    // Takes the ball of a cell back into the pool; the cell is free afterwards (it may be
    // free already, then nothing changes).
    void RemoveOneBall(Grid* cell);
    // The ball of `from` goes onto the free cell `to`, at once; its travel is the ball
    // layer's animation.
    bool MoveOneBall(Grid* from, Grid* to);
    // The balls of two occupied cells change places.
    bool SwapBalls(Grid* first, Grid* second);
    // The drop's i-th ball lands on the i-th reserved cell.
    void AddObstacle(int i, Ball* ball);
    // Gives the last reserved cell of the drop back; null when none is reserved.
    Grid* ReleaseLastDropCell();

    // --- slots ---
    void SetEvent(GameEvent<> addObstacle, GameEvent<> moveBall, GameEvent<> gameOver, GameEvent<> removeChangeBall,
                  GameEvent<> upgrade);
    void SetMapEmpty(GameEvent<> mapEmpty, GameEvent<std::string> showText, GameEvent<> hideText, GameEvent<> helpTips,
                     GameEvent<> helpTipsClose);
    void SetFreeGoldShake(GameEvent<> e) { onFreeGoldShake.Set(std::move(e)); }
    void SetUpdateScore(GameEvent<int> e) { onUpdateScore.Set(std::move(e)); }
    void SetUpgradeProgress(GameEvent<> e) { onUpgradeProgress.Set(std::move(e)); }
    void SetUpgradeSuccess(GameEvent<int> e) { onUpgradeSuccess.Set(std::move(e)); }

    void GoAddObstacle() { goAddObstacle.Fire(); }
    void GoMoveBall() { goMoveBall.Fire(); }
    void GoGameOver();
    void GoRemoveChangeBall() { goRemoveChangeBall.Fire(); }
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
    void MarkLinesThrough(int center_x, int center_y, int ballType);
    void RemoveBallList();
    void RemoveChangeBallList();
    void RemoveBallPosition(bool isBasis);
    // Carries the removal out and ends the step, also when no ball is left to remove;
    // reached by the delayed call of this name, a name kept from the game's first builds.
    static constexpr const char* kRemoveMarkedBallsCall = "RemoveBall";
    void RemoveMarkedBalls();
    void MarkRunIfLongEnough();

    // --- scoring, combo, levels ---
    void GetScore(int count, bool basis);
    void PassThrough();
    void UpgradeInit();
    void IsShakeByFree();

    // --- end of turn ---
    void GameOver();

    // --- special balls (their effects act only in the Special mode) ---
    // The kinds' effects live with the balls, above the board; the game puts them here when it
    // builds the board. Empty: special balls act like plain ones.
    struct SpecialBallEffects {
        // A removal is being prepared: the kinds in removeGridList end their live state and,
        // with `withEffects`, add or take back cells.
        std::function<void(GridManager& board, bool withEffects)> lineRemoved;
        // A ball has gone from `cell` (already empty): its own on-removal effect.
        std::function<void(GridManager& board, Grid* cell, Ball* ball)> ballRemoved;
    };
    SpecialBallEffects specialBallEffects;
    void AddRemoveSpecialBall(bool bNeedSpecialEffect);
    void RemoveSpecialBall(Grid* cell, Ball* ball);
    void PropDestroySpecialBall(Grid* cell);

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
    void SetGridArray(Grid* go, int x, int y);
    // One cell of the coming drop, taken from the free ones; only CreateMoveGrid lists it.
    Grid* RandomGrid();
    bool IsOnBoard(const Grid* cell) const;
    // The removal step's points go to the total and the round moves on.
    void EndRemovalStep();
    void MarkOccupied(Grid* cell);
    void MarkFree(Grid* cell);

    std::vector<std::vector<Grid*>> gridArray_;  // cell (x, y) at [x][y]
    std::vector<Grid*> useGridList_;
    std::vector<Grid*> discardGridList_;
    std::vector<Grid*> noOccupyGridList_;
    std::vector<Grid*> occupyGridList_;
    CellBallMap ballByGrid_;
    std::vector<Grid*> randomGridList_;
    Selection selection_;
    LastMove lastMove_;
    bool removalWaiting_ = false;  // a removal step waits for its delayed call to end it
    engine::GridLayout* Layout() const;
};
