#pragma once
// A scene holding only the round's board layer (the "GameBoard" entry of the main scene),
// with stand-in balls put on cells from text pictures:
//   Build(GameModel::Classic9x9, {". . R R . R R . .", ...});
// Letters are colours (R G B Y P O W = 0..6), '*' a wildcard ball, '.' a free cell.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "board/BoardBalls.h"
#include "board/BoardComponents.h"
#include "board/GameDefine.h"
#include "board/GameLevel.h"
#include "board/Grid.h"
#include "board/GridManager.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "persist/GameSave.h"
#include "persist/PreferenceStore.h"
#include "board/BoardInvariants.h"

namespace board_test {

// A ball as the board sees it: a colour, a kind, and whether it went back to the pool.
struct FakeBall {
    int colour = 0;
    SpecialBallType kind = SpecialBallType::Normal;
    bool pooled = false;
};

inline FakeBall* AsFake(const Ball* ball) { return reinterpret_cast<FakeBall*>(const_cast<Ball*>(ball)); }
inline Ball* AsBall(FakeBall* ball) { return reinterpret_cast<Ball*>(ball); }

struct BallSide {
    bool isMoveRemove = true;
    bool isMoveByProp = false;
    int previewBallsAdded = 0;
};
inline BallSide*& CurrentBallSide() {
    static BallSide* side = nullptr;
    return side;
}

class BoardTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Time::Reset();
        engine::Log::ClearRecent();
        PreferenceStore::OpenInMemory();
        GameSave::Reload();
        GameDefine::Reset();
        GameLevel::Instance().Reset();
        savedRoots_ = engine::Resources::Roots();
        engine::Resources::SetRoots({LINEUP_ASSET_DIR});
        RegisterBoardComponents();
        CurrentBallSide() = &side;
        BoardBalls() = BoardBallOps{
            [](const Ball* b) { return AsFake(b)->colour; },
            [](const Ball* b) { return AsFake(b)->kind; },
            // A ball destroyed by a line leaves the board through the board, as the real one does.
            [](Ball* b, Grid* cell) {
                (void)b;
                GridManager::Instance()->RemoveOneBall(cell);
            },
            [](Ball* b) { AsFake(b)->pooled = true; },
            [] { return CurrentBallSide()->isMoveRemove; },
            [] { return CurrentBallSide()->isMoveByProp; },
            [] { CurrentBallSide()->previewBallsAdded += 1; },
        };
        scene_ = std::make_unique<engine::Scene>();
        const nlohmann::json* main = engine::Resources::LoadPrefab("Scenes/Main");
        ASSERT_NE(main, nullptr);
        for (const auto& entry : (*main)["children"])
            if (entry.value("name", "") == "GameBoard") layer_ = engine::Resources::Instantiate(entry, scene_->root());
        ASSERT_NE(layer_, nullptr);
        layer_->SetActive(true);
        ASSERT_NE(GridManager::Instance(), nullptr);
    }
    void TearDown() override {
        BoardBalls() = DefaultBoardBalls();
        CurrentBallSide() = nullptr;
        GridManager::grantTemporaryProp = nullptr;
        Grid::onCellClicked = nullptr;
        scene_.reset();
        engine::Resources::SetRoots(savedRoots_);
        engine::Time::Reset();
        GameDefine::Reset();
        GameLevel::Instance().Reset();
        PreferenceStore::OpenInMemory();
        GameSave::Reload();
    }

    GridManager& board() { return *GridManager::Instance(); }
    engine::Node* boardNode() { return board().node(); }

    // A new round of a mode on an empty board.
    void NewRound(GameModel mode) {
        GameDefine::Init(mode);
        board().Init();
        board().CreatMap();
    }
    // A new round with balls where the picture has letters (one string per row, top first).
    void Build(GameModel mode, const std::vector<std::string>& rows) {
        NewRound(mode);
        for (int y = 0; y < static_cast<int>(rows.size()); ++y) {
            int x = 0;
            for (char c : rows[static_cast<size_t>(y)]) {
                if (c == ' ') continue;
                if (c != '.') Put(x, y, c);
                ++x;
            }
        }
    }
    FakeBall* Put(int x, int y, char c) {
        static const std::string letters = "RGBYPOW";
        FakeBall& ball = balls_.emplace_back();
        if (c == '*') {
            ball.kind = SpecialBallType::Colours;
            ball.colour = 0;
        } else {
            const auto colour = letters.find(c);
            EXPECT_NE(colour, std::string::npos) << "unknown ball letter " << c;
            ball.colour = static_cast<int>(colour);
        }
        Grid* cell = board().GetGridArray(x, y);
        EXPECT_NE(cell, nullptr) << "no cell at " << x << ", " << y;
        board().BallByGrid[cell] = AsBall(&ball);
        std::erase(board().NoOccupyGridList, cell);
        board().OccupyGridList.push_back(cell);
        return &ball;
    }
    Grid* Cell(int x, int y) { return board().GetGridArray(x, y); }
    FakeBall* BallAt(int x, int y) { return AsFake(board().BallByGrid.Get(Cell(x, y))); }
    // The line check the remove state runs for one cell: its ball's colour, or the wildcard.
    void Check(int x, int y) {
        FakeBall* ball = BallAt(x, y);
        ASSERT_NE(ball, nullptr);
        board().RemoveBall(x, y, ball->kind == SpecialBallType::Colours ? GridManager::kAnyColour : ball->colour);
    }
    // The marked cells as "x,y" texts, in marking order.
    std::vector<std::string> Marked() {
        std::vector<std::string> out;
        for (Grid* cell : board().removeGridList) out.push_back(std::to_string(cell->x) + "," + std::to_string(cell->y));
        return out;
    }
    void Advance(float seconds) {
        for (float t = 0; t < seconds; t += 0.25f) scene_->Frame(0.25f);
    }

    BallSide side;
    std::unique_ptr<engine::Scene> scene_;
    engine::Node* layer_ = nullptr;
    std::deque<FakeBall> balls_;

private:
    std::vector<std::string> savedRoots_;
};

}  // namespace board_test
