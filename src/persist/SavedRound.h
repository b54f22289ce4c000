#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "persist/GameModel.h"

// The unfinished round of a mode in the player's store (the keys named by the last
// GameSave::SaveInit). The writer records a round given as a value (balls/RoundSaving
// captures it from the board); the reader hands back only what can be put on a board: once
// on disk the round is outside input, so every value is checked: what cannot be read is
// left out with a warning, and a board that is no position at all is refused whole.
namespace SavedRound {

// A preview bomb whose variant was not saved: it gets a fresh one.
inline constexpr int32_t kFreshBomb = -1;

struct SavedBall {
    int32_t colour = 0;
    SpecialBallType kind = SpecialBallType::Normal;
    int32_t bombType = 0;  // 0 row, 1 column, 2 block; kFreshBomb in the preview: not saved
    // The step at which the ball got its kind; nothing: not stored, its life starts anew.
    std::optional<int32_t> startStep;
};

// Cell k of the board list is x = k mod n, y = k div n; an empty cell reads nothing.
using SavedBoard = std::vector<std::optional<SavedBall>>;

// Colours a saved ball may have: every mode draws from at most these seven.
inline constexpr int32_t kColours = 7;

// The level part of a saved round; the special mode has none.
struct Progress {
    int32_t level = 1;
    int32_t levelBalls = 0;                     // balls removed in the level
    std::optional<std::vector<int>> tempProps;  // nothing: no prop bar, the stored counts stay
};

// Where the round's draws stand: the seed it began from and the state of its stream.
struct Draws {
    uint64_t seed = 0;
    uint64_t state = 0;
    bool operator==(const Draws&) const = default;
};

// One round as it is written: a plain value that whoever owns the board fills.
struct Round {
    int n = 0;         // the board is n × n
    SavedBoard board;  // n × n cells, see SavedBoard
    std::vector<SavedBall> preview;
    int32_t score = 0;
    int32_t freezeSteps = 0;  // drops still skipped
    bool lost = false;        // the round ended on this board: a continue shows its game-over screen
    std::optional<Progress> level;
    // The special mode's live balls by kind; written with the board they count.
    std::optional<std::vector<int>> specialCounts;
    // Where its draws stand, so a continued round draws what it would have drawn.
    std::optional<Draws> draws;
};

// Writes board, preview, score, freeze steps and (when it has one) level and temporary
// props, in one transaction.
void Write(const Round& round);

// The saved board of an n × n round, or nothing when there is none to continue: no list,
// a list of the wrong length, a colour outside the colours, or a board without a ball or
// without a free cell. A piece that is no number reads as an empty cell. The continue
// screen and the round's start both ask this, so what is offered is what continues.
std::optional<SavedBoard> ReadBoard(int n);
// The saved preview, in preview order, without the balls that cannot be shown; its bombs keep
// their variants.
std::vector<SavedBall> ReadPreview();
// The saved score, level and balls removed in the level, each at least its least value.
int32_t ReadScore();
int32_t ReadLevel();
int32_t ReadLevelBalls();
// The drops the saved round still skips: 0 when none are stored, at most what freezing
// can pile up.
int32_t ReadFreezeSteps();
// Whether the saved round was lost (saved on its game-over screen); a value other than 0 or 1
// reads as not lost, so the player keeps the board.
bool ReadLost();
// Where the saved round's draws stood; nothing when they were not saved (a round of an older
// build) or do not read as two whole numbers, and the continued round then draws anew.
std::optional<Draws> ReadDraws();
// The saved temporary prop counts (freeze, swap, palette); a negative count reads 0.
std::vector<int> ReadTempProps();

// The bomb variant key of a cell.
std::string BombKey(int x, int y);

// Decodes a stored list of decimal numbers joined by ","; a piece that is no number reads as
// nothing at its place, so the pieces after it keep their positions.
std::vector<std::optional<int>> DecodeLenient(const std::string& text);

}  // namespace SavedRound
