#pragma once
// A scene holding only the round's board layer (the "GameBoard" entry of the main scene),
// with balls put on cells from text pictures (see board/BoardPicture.h):
//   Build(GameModel::Classic9x9, {". . R R . R R . .", ...});
// Letters are colours, '*' a wildcard ball, '.' a free cell. The balls are real Ball
// objects on plain nodes, without the ball layer: taken off the board they are hidden, as
// the pool hides them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/GameComponents.h"
#include "balls/Ball.h"
#include "balls/BoardBallOps.h"
#include "board/BoardInvariants.h"
#include "board/BoardPicture.h"
#include "board/GameDefine.h"
#include "board/GameLevel.h"
#include "board/Grid.h"
#include "board/GridManager.h"
#include "board/Round.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "persist/GameSave.h"
#include "persist/PreferenceStore.h"

namespace board_test {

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
        Round::Instance().Reset();
        savedRoots_ = engine::Resources::Roots();
        engine::Resources::SetRoots({LINEUP_ASSET_DIR});
        RegisterBoardComponents();
        CurrentBallSide() = &side;
        scene_ = std::make_unique<engine::Scene>();
        const nlohmann::json* main = engine::Resources::LoadPrefab("Scenes/Main");
        ASSERT_NE(main, nullptr);
        for (const auto& entry : (*main)["children"])
            if (entry.value("name", "") == "GameBoard") layer_ = engine::Resources::Instantiate(entry, scene_->root());
        ASSERT_NE(layer_, nullptr);
        layer_->SetActive(true);
        ASSERT_NE(GridManager::Instance(), nullptr);
        // The balls answer for themselves; only their burst and the ball manager's side of
        // a turn are left out, so the board's rules are seen alone.
        BoardBallOps& balls = board().ballOps;
        balls = DefaultBoardBalls();
        // A ball destroyed by a line leaves the board through the board, as the real one does.
        balls.destroy = [](Ball*, Grid* cell) { GridManager::Instance()->RemoveOneBall(cell); };
        balls.isMoveRemove = [] { return CurrentBallSide()->isMoveRemove; };
        balls.isMoveByProp = [] { return CurrentBallSide()->isMoveByProp; };
        balls.addPreviewBall = [] { CurrentBallSide()->previewBallsAdded += 1; };
        ballLayer_ = scene_->root()->CreateChild("PictureBalls");
    }
    void TearDown() override {
        CurrentBallSide() = nullptr;
        scene_.reset();
        engine::Resources::SetRoots(savedRoots_);
        engine::Time::Reset();
        GameDefine::Reset();
        Round::Instance().Reset();
        PreferenceStore::OpenInMemory();
        GameSave::Reload();
    }

    GridManager& board() { return *GridManager::Instance(); }
    engine::Node* boardNode() { return board().node(); }

    // A new round of a mode on an empty board.
    void NewRound(GameModel mode) {
        GameDefine::Init(mode);
        board().Init();
        board().CreateMap();
    }
    // A new round with balls where the picture has letters (one string per row, top first).
    void Build(GameModel mode, const std::vector<std::string>& rows) {
        NewRound(mode);
        for (const BoardPicture::Mark& mark : BoardPicture::Marks(BoardPicture::Rows(rows)))
            Put(mark.x, mark.y, mark.letter);
    }
    // A ball of the letter's colour ('*': a wildcard), not yet on the board.
    Ball* NewBall(char letter) {
        Ball* ball = ballLayer_->CreateChild(std::string(1, letter))->AddComponent<Ball>();
        if (letter == '*') {
            ball->SpecialBallType = SpecialBallType::Colours;
            ball->BallType = 0;
        } else {
            ball->BallType = BoardPicture::ColourOf(letter);
            EXPECT_GE(ball->BallType, 0) << "unknown ball letter " << letter;
        }
        return ball;
    }
    Ball* Put(int x, int y, char letter) {
        Ball* ball = NewBall(letter);
        EXPECT_TRUE(board().PlaceBall(Cell(x, y), ball)) << "cannot put " << letter << " on " << x << ", " << y;
        return ball;
    }
    Grid* Cell(int x, int y) { return board().GetGridArray(x, y); }
    Ball* BallAt(int x, int y) { return board().BallByGrid().Get(Cell(x, y)); }
    // Taken off the board into the pool, which hides it.
    static bool Pooled(const Ball* ball) { return !ball->node()->activeSelf(); }
    // A picture's first rows drawn as the whole board, for comparing with Picture().
    std::string Drawn(const std::vector<std::string>& picture) {
        const std::vector<std::string> rows = BoardPicture::Rows(picture);
        const int n = GameDefine::mapRowCount;
        return BoardPicture::Draw(n, n, [&rows](int x, int y) {
            if (y >= static_cast<int>(rows.size()) || x >= static_cast<int>(rows[static_cast<size_t>(y)].size()))
                return BoardPicture::kEmpty;
            return rows[static_cast<size_t>(y)][static_cast<size_t>(x)];
        });
    }
    // The board as a picture in the same letters Build reads.
    std::string Picture() {
        const int n = GameDefine::mapRowCount;
        return BoardPicture::Draw(n, n, [this](int x, int y) {
            const Ball* ball = BallAt(x, y);
            if (!ball) return BoardPicture::kEmpty;
            return ball->SpecialBallType == SpecialBallType::Colours ? '*' : BoardPicture::LetterOf(ball->BallType);
        });
    }
    // The line check the remove state runs for one cell: its ball's colour, or the wildcard.
    void Check(int x, int y) {
        Ball* ball = BallAt(x, y);
        ASSERT_NE(ball, nullptr);
        board().MarkLinesThrough(
            x, y, ball->SpecialBallType == SpecialBallType::Colours ? GridManager::kAnyColour : ball->BallType);
    }
    // The marked cells as "x,y" texts, in marking order.
    std::vector<std::string> Marked() {
        std::vector<std::string> out;
        for (Grid* cell : board().removeGridList)
            out.push_back(std::to_string(cell->x) + "," + std::to_string(cell->y));
        return out;
    }
    void Advance(float seconds) {
        for (float t = 0; t < seconds; t += 0.25f) scene_->Frame(0.25f);
    }

    BallSide side;
    std::unique_ptr<engine::Scene> scene_;
    engine::Node* layer_ = nullptr;
    engine::Node* ballLayer_ = nullptr;  // where the balls of the pictures live

private:
    std::vector<std::string> savedRoots_;
};

}  // namespace board_test
