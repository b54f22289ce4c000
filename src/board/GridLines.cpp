// Line detection and removal of the board.
#include <algorithm>

#include "board/GameDefine.h"
#include "board/Grid.h"
#include "board/GridManager.h"
#include "board/Round.h"
#include "engine/Log.h"
#include "persist/GameLimits.h"

bool GridManager::SameColorBall(const Ball* ball, int ballType) const {
    return ballType == ballOps.colour(ball) || ballOps.kind(ball) == SpecialBallType::Colours;
}

bool GridManager::WalkStep(int x, int y, int& ballType) {
    Grid* cell = GetGridArray(x, y);
    if (!cell) return false;
    Ball* ball = ballByGrid_.Get(cell);
    if (!ball) return false;
    // A wildcard centre takes the colour of the first plain ball it meets on the line.
    if (ballType == kAnyColour && ballOps.kind(ball) != SpecialBallType::Colours) ballType = ballOps.colour(ball);
    if (!SameColorBall(ball, ballType)) return false;
    typeCount += 1;
    readyRemoveList.push_back(cell);
    return true;
}

void GridManager::Walk(int x, int y, int dx, int dy, int& ballType) {
    for (int cx = x + dx, cy = y + dy; WalkStep(cx, cy, ballType); cx += dx, cy += dy) {
    }
}

void GridManager::ErgodicNegative_X(int x, int y, int& ballType) { Walk(x, y, -1, 0, ballType); }
void GridManager::ErgodicJust_X(int x, int y, int& ballType) { Walk(x, y, 1, 0, ballType); }
void GridManager::ErgodicNegative_Y(int x, int y, int& ballType) { Walk(x, y, 0, -1, ballType); }
void GridManager::ErgodicJust_Y(int x, int y, int& ballType) { Walk(x, y, 0, 1, ballType); }
void GridManager::ErgodicLeftUp(int x, int y, int& ballType) { Walk(x, y, -1, -1, ballType); }
void GridManager::ErgodicRightDown(int x, int y, int& ballType) { Walk(x, y, 1, 1, ballType); }
void GridManager::ErgodicLeftDown(int x, int y, int& ballType) { Walk(x, y, -1, 1, ballType); }
void GridManager::ErgodicRightUp(int x, int y, int& ballType) { Walk(x, y, 1, -1, ballType); }

void GridManager::MarkRunIfLongEnough() {
    if (typeCount >= GameDefine::removeBallCount) {
        for (Grid* cell : readyRemoveList)
            if (std::find(removeGridList.begin(), removeGridList.end(), cell) == removeGridList.end())
                removeGridList.push_back(cell);
    }
    typeCount = 1;
    readyRemoveList.clear();
}

void GridManager::CheckLine(Grid* center, int ballType, void (GridManager::*negative)(int, int, int&),
                            void (GridManager::*positive)(int, int, int&)) {
    const int x = center->x, y = center->y;
    int colour = ballType;
    readyRemoveList.push_back(center);
    (this->*negative)(x, y, colour);
    if (ballType != kAnyColour) {
        (this->*positive)(x, y, colour);
        MarkRunIfLongEnough();
        return;
    }
    // A wildcard centre: the two sides may hold runs of different colours.
    const int before = typeCount;
    const bool secondChance = before != 1;
    (this->*positive)(x, y, colour);
    if (secondChance && typeCount == before) {
        if (typeCount > 4) {
            MarkRunIfLongEnough();
        } else {
            readyRemoveList.clear();
            readyRemoveList.push_back(center);
        }
        typeCount = 1;
        colour = kAnyColour;
        (this->*positive)(x, y, colour);
    }
    MarkRunIfLongEnough();
}

void GridManager::MarkLinesThrough(int center_x, int center_y, int ballType) {
    Grid* center = GetGridArray(center_x, center_y);
    if (!center) {
        engine::Log::Warning("MarkLinesThrough: no cell at " + std::to_string(center_x) + " , " +
                             std::to_string(center_y));
        return;
    }
    typeCount = 1;
    readyRemoveList.clear();
    CheckLine(center, ballType, &GridManager::ErgodicNegative_X, &GridManager::ErgodicJust_X);
    CheckLine(center, ballType, &GridManager::ErgodicNegative_Y, &GridManager::ErgodicJust_Y);
    CheckLine(center, ballType, &GridManager::ErgodicLeftUp, &GridManager::ErgodicRightDown);
    CheckLine(center, ballType, &GridManager::ErgodicLeftDown, &GridManager::ErgodicRightUp);
}

void GridManager::RemoveBallList() {
    if (!removeGridList.empty()) {
        lastMove_.Spend();  // a scoring move cannot be undone
        RemoveBallPosition(false);
        if (selection_.swapCell()) goRemoveChangeBall.Fire();
    } else if (ballOps.isMoveRemove() || noOccupyGridList_.empty()) {
        GameOver();
    } else {
        goMoveBall.Fire();
    }
}

void GridManager::RemoveChangeBallList() {
    if (!removeGridList.empty()) RemoveBallPosition(false);
}

void GridManager::RemoveBallPosition(bool isBasis) {
    if (!isBasis && removeGridList.size() > 8) temporaryPropsEarned.Invoke(1);
    sounds.lineRemoved.Invoke(removeGridList.size() < 9 ? "ball_destory" : "ball_destory_9");
    const int32_t combo = Round::Instance().CountCombo();
    if (!isBasis && combo % 3 == 0) temporaryPropsEarned.Invoke(1);
    AddRemoveSpecialBall(true);
    removeList.insert(removeList.end(), removeGridList.begin(), removeGridList.end());
    const int n = static_cast<int>(removeGridList.size());
    removeGridList.clear();
    GetScore(n, isBasis);
    pendingScore = GameLimits::AddWithin(pendingScore, score, GameLimits::kMaxScore);
    IsShakeByFree();
    removalWaiting_ = true;
    Invoke(kRemoveMarkedBallsCall, m_bIsHaveHuimie ? 0.5f : 0.2f);
    m_bIsHaveHuimie = false;
}

void GridManager::RemoveMarkedBalls() {
    // Two steps can share one pass (a swap's two lines): the first call takes both and ends
    // them, and the second finds no step waiting.
    if (!removalWaiting_) return;
    Round& round = Round::Instance();
    // Armour and devils may have kept every ball of the step on the board: it ends all the
    // same, or the round would wait for a last ball that never goes.
    if (removeList.empty()) EndRemovalStep();
    while (!removeList.empty()) {
        Grid* cell = removeList.front();
        removeList.erase(removeList.begin());
        const bool last = removeList.empty();
        Ball* ball = ballByGrid_.Get(cell);
        if (ball) ballOps.destroy(ball, cell);
        // An effect may have freed the cell already; the board lists must agree either way.
        if (ballByGrid_.Get(cell) == ball && ball) RemoveOneBall(cell);
        if (!last) sounds.ballTakenAway.Invoke();
        RemoveSpecialBall(cell, ball);
        if (!round.State().levelGainPending && model != GameModel::Special) round.CountLevelBall();
        if (last) EndRemovalStep();
    }
}

void GridManager::EndRemovalStep() {
    removalWaiting_ = false;
    // Every step that started before this removal ran gets its points.
    const int gained = pendingScore;
    pendingScore = 0;
    // Scored before the turn moves on: the round saved as it settles holds the points.
    onUpdateScore.Fire(Round::Instance().AddScore(gained));
    onUpgradeProgress.Fire();
    if (Round::Instance().State().levelGainPending)
        Invoke("GoUpgrade", 0.6f);
    else
        PassThrough();
}
