#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "persist/GameModel.h"
#include "persist/RoundState.h"

// The unfinished round of a mode in the player's store (the keys named by the last
// GameSave::SaveInit). The writer records the round's value whole (balls/RoundValue reads it
// from the round); the reader hands back only what can be put on a board: once on disk the
// round is outside input, so every value is checked: what cannot be read is left out with a
// warning, and a board that is no position at all is refused whole.
namespace SavedRound {

// Colours a saved ball may have: every mode draws from at most these seven.
inline constexpr int32_t kColours = 7;

// Writes the round: board, preview, score, freeze steps and whether it was lost, and, in the
// special mode, its live balls, else its level, the level's progress and the temporary
// props, in one transaction. (Its combo and pending level flags are not kept; the special
// mode's steps have keys of their own, which the round writes as they change.)
void Write(const RoundState& round);

// The saved round of `round`'s mode and board size, over `round`: what the save keeps
// replaces what `round` holds, the rest stays (the combo, the steps, and in the special mode
// the level; the temporary props the saved list does not reach). Nothing when the saved board
// cannot be continued (ReadBoard).
std::optional<RoundState> Read(const RoundState& round);

// The saved board of an n × n round, or nothing when there is none to continue: no list,
// a list of the wrong length, a colour outside the colours, or a board without a ball or
// without a free cell. A piece that is no number reads as an empty cell. The continue
// screen and the round's start both ask this, so what is offered is what continues.
std::optional<RoundBoard> ReadBoard(int n);
// The saved preview, in preview order, without the balls that cannot be shown; its bombs keep
// their variants.
std::vector<RoundBall> ReadPreview();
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
std::optional<RoundState::Draws> ReadDraws();
// The saved temporary prop counts (freeze, swap, palette); a negative count reads 0.
std::vector<int> ReadTempProps();
// The special mode's live balls by kind, 15 counts; a negative count reads 0.
std::array<int32_t, RoundState::kSpecialKinds> ReadSpecialCounts();

// The bomb variant key of a cell.
std::string BombKey(int x, int y);

// Decodes a stored list of decimal numbers joined by ","; a piece that is no number reads as
// nothing at its place, so the pieces after it keep their positions.
std::vector<std::optional<int>> DecodeLenient(const std::string& text);

}  // namespace SavedRound
