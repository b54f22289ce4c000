// Line detection through a cell: rows, columns and both diagonals, wildcard balls, drops.
#include <gtest/gtest.h>

#include "board/BoardFixture.h"

namespace board_test {
namespace {

struct LineCase {
    const char* name;
    GameModel mode;
    std::vector<std::string> picture;
    std::vector<std::pair<int, int>> centres;  // the cells checked, in order
    std::vector<std::string> marked;           // "x,y" in marking order
};

class LineDetection : public BoardTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(LineDetection, MarksTheLongEnoughRunsThroughTheCell) {
    const LineCase& c = GetParam();
    Build(c.mode, c.picture);
    for (auto [x, y] : c.centres) Check(x, y);
    EXPECT_EQ(Marked(), c.marked);
    EXPECT_EQ(board().typeCount, 1);
    EXPECT_TRUE(board().readyRemoveList.empty());
    EXPECT_TRUE(BoardInvariantsHold(board())) << "marking removes nothing";
}

const GameModel k9 = GameModel::Classic9x9;
const GameModel k7 = GameModel::Classic7x7;
const GameModel kSp = GameModel::Special;

INSTANTIATE_TEST_SUITE_P(
    Board, LineDetection,
    ::testing::Values(
        LineCase{
            "FiveInARowMovedBallInTheMiddle", k9, {". . R R R R R . ."}, {{4, 0}}, {"4,0", "3,0", "2,0", "5,0", "6,0"}},
        LineCase{"FourAreNotEnoughOnNine", k9, {". . R R R R . . ."}, {{3, 0}}, {}},
        LineCase{"FourAreEnoughOnSeven", k7, {". R R R R . ."}, {{2, 0}}, {"2,0", "1,0", "3,0", "4,0"}},
        LineCase{"AnotherColourBreaksTheRun", k9, {"R R G R R R . . ."}, {{3, 0}}, {}},
        LineCase{
            "Column", k9, {"B . .", "B . .", "B . .", "B . .", "B . ."}, {{0, 4}}, {"0,4", "0,3", "0,2", "0,1", "0,0"}},
        LineCase{"Diagonal",
                 k9,
                 {"Y . . . .", ". Y . . .", ". . Y . .", ". . . Y .", ". . . . Y"},
                 {{2, 2}},
                 {"2,2", "1,1", "0,0", "3,3", "4,4"}},
        LineCase{"AntiDiagonal",
                 k9,
                 {". . . . P", ". . . P .", ". . P . .", ". P . . .", "P . . . ."},
                 {{4, 0}},
                 {"4,0", "3,1", "2,2", "1,3", "0,4"}},
        // Two lines through the moved ball: the centre is listed once, nine balls in all.
        LineCase{"CrossListsTheCentreOnce",
                 k9,
                 {". . R . .", ". . R . .", "R R R R R", ". . R . .", ". . R . ."},
                 {{2, 2}},
                 {"2,2", "1,2", "0,2", "3,2", "4,2", "2,1", "2,0", "2,3", "2,4"}},
        LineCase{"DropCellsAreCheckedTogether",
                 k9,
                 {"R R R R R . . . .", ". . . . . . . . .", "G G G G G . . . ."},
                 {{4, 0}, {0, 2}},
                 {"4,0", "3,0", "2,0", "1,0", "0,0", "0,2", "1,2", "2,2", "3,2", "4,2"}},
        // Wildcards: inside a red row it is red, in a crossing blue column blue.
        LineCase{"WildcardTakesEachLinesColour",
                 kSp,
                 {". . B . .", ". . B . .", "R R * R R", ". . B . .", ". . B . ."},
                 {{2, 2}},
                 {"2,2", "1,2", "0,2", "3,2", "4,2", "2,1", "2,0", "2,3", "2,4"}},
        LineCase{"WildcardBetweenTwoRunsMarksBoth",
                 kSp,
                 {"R R R R * B B B B"},
                 {{4, 0}},
                 {"4,0", "3,0", "2,0", "1,0", "0,0", "5,0", "6,0", "7,0", "8,0"}},
        LineCase{"WildcardWithShortRunsMarksNothing", kSp, {". R R R * B B . ."}, {{4, 0}}, {}},
        LineCase{
            "WildcardInsideTheRunCounts", kSp, {". R R * R R . . ."}, {{3, 0}}, {"3,0", "2,0", "1,0", "4,0", "5,0"}}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace board_test
