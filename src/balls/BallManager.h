#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/GameEvent.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/PooledRef.h"
#include "engine/PreferenceStore.h"
#include "persist/RoundState.h"

namespace engine {
class Node;
}
class Ball;
class Grid;

// Words of the balls that come from the game's first builds:
//   randomBallList      the preview: the balls of the next drop, shown before they land
//   CreateObstacleOne…  one more ball for the preview (a drop is made of "obstacles")
//   RecoveryBall        puts a lifted ball back down
//   a kind ending in _1  the second form of a special kind (Frost_1: a ball the frost reached)
//
// Owns every ball: the pool of inactive balls, the preview strip of the next drop, the drop
// itself and every animated ball motion on the board. It tells the round how far a step has
// come through one-shot callbacks.
class BallManager : public engine::Behaviour {
public:
    static BallManager* Instance();

    // The player's move (or a prop's action) has finished; stays set across moves.
    LastingSlot<> goNext;
    OneShotSlot<> goAddObstacle;
    OneShotSlot<> goRemoveBallByAdd;
    OneShotSlot<> goMoveBall;
    OneShotSlot<bool> stopPause;

    std::vector<Ball*> UseBallList;
    std::vector<Ball*> DiscardBallList;
    engine::Node* ballGrid = nullptr;
    engine::Node* ball = nullptr;
    // The ball the player has picked up is the board's selection (GridManager::selection).
    std::vector<Ball*> randomBallList;

    bool startMoveBallList = false;
    bool startMoveBall = false;
    bool startChangeBall = false;
    bool startMoveJumpBall = false;
    bool startMovePropBall = false;
    bool IsMoveByProp = false;
    double startTime = 0;
    // Length of a drop, a glide and a hop; each step of a walk takes a sixth of it.
    float moveSpeed = 0.6f;
    bool isClick = false;
    bool IsMoveRemove = false;
    int32_t UseBallSkinID = 0;

    // Balls that changed colour in the last drop: the drop's line check looks at them too.
    std::vector<engine::PooledRef<Ball>> discolouredBalls;

    std::vector<Ball*> loadBallList;
    // The restored balls' cells, on the board's subtree: a cell gone meanwhile reads null.
    std::vector<engine::Ref<Grid>> loadGridList;
    bool startLoadBallList = false;

    // Where the ball template is built from when the pool is empty.
    std::string ballPrefab = "Prefabs/Ball";

    // --- signals, for the layers above, which the balls do not name ---
    // A special ball's effect sounds: a clip of "Sound/ball_effect/".
    GameEvent<std::string> effectSound;
    // A gold ball paid this much from this point of the board (world units).
    GameEvent<engine::Vec3, int> goldPaid;

    void SetEvent(GameEvent<> e) { goNext.Set(std::move(e)); }
    void SetAddObstacle(GameEvent<> e) { goAddObstacle.Set(std::move(e)); }
    void SetRemoveBallByAdd(GameEvent<> e) { goRemoveBallByAdd.Set(std::move(e)); }
    void SetMoveBall(GameEvent<> e) { goMoveBall.Set(std::move(e)); }
    void SetStop(GameEvent<bool> e) { stopPause.Set(std::move(e)); }
    void GoAddObstacle() { goAddObstacle.Fire(); }
    void GoRemoveBallByAdd() { goRemoveBallByAdd.Fire(); }
    void GoMoveBall() { goMoveBall.Fire(); }
    void StopPause(bool flag) { stopPause.Fire(flag); }
    // Opens the turn's transaction and saves the round, then tells the round the move is over.
    void GoNext();
    // The store's writes of the turn in play, held until the turn settles (balls/RoundSaving).
    // It lives with the board, so a board that goes away takes an open turn with it.
    std::optional<engine::PreferenceStore::Batch> turnSave;

    void Init();
    Ball* CreateOneBall();
    void CreateBall(bool isMoveBall);
    void CreateObstacleOneBall();
    void SplitObstacleOneBall(Grid* cell, Ball* source);
    void BallListToMap();
    std::vector<Ball*> GetNormalBallList() const;
    void TriggerPaletteProp(Ball* target);
    // Reads the worn skin again and redraws every ball on the board and in the preview strip.
    void UpdateBallSkin();

    // Motions, each started here and stepped every frame.
    void BallToMap();
    void MovePropPosition();
    void MoveJumpPosition();
    void ChangeBallPosition();
    bool IsAnimating() const;

    // A round put back (balls/RoundValue): its preview, its board of n × n cells, then the
    // settle motion.
    void CreateLoadBall(const std::vector<RoundBall>& preview);
    void Loading(const RoundBoard& board, int n);
    // After a restore: one preview ball per cell of the coming drop, no more, no less.
    void MatchPreviewToDrop();

    // The side of a ball on the current board, and in the preview strip (no larger).
    engine::Vec2 BallCellSize() const;
    engine::Vec2 PreviewCellSize() const;

    void Configure(const nlohmann::json& fields) override;
    void Awake() override;
    void Update(float deltaTime) override;
    // The window changed its size or turned, and the board's cells with it: the balls follow.
    void OnLayoutChanged() override;
    engine::WakeUp NextUpdate() const override {
        return IsAnimating() ? engine::WakeUp::Now() : engine::WakeUp::Never();
    }
    void OnDestroy() override;

private:
    void MoveBall();
    void MoveBallList();
    void LoadBallMove();
    void MoveChangeBall();
    void MovePropBall();
    void MoveJumpBall();
    void LayoutPreview();
    double Elapsed() const;
    // The ball in the player's hand, which the motions move; none without a board.
    static Ball* SelectedBall();
    // Puts every ball at rest on its cell and in the preview strip at the cells' size now.
    void FollowCells();
    bool followCellsPending_ = false;
    // The preview balls' size as the drop began; they grow to the cells' as they fly.
    engine::Vec2 dropStartSize_{0, 0};
};
