#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <vector>

#include "persist/GameModel.h"

// One ball of a round: its colour and its special kind, with what the kind carries.
struct RoundBall {
    int32_t colour = 0;
    SpecialBallType kind = SpecialBallType::Normal;
    // A bomb's variant (0 its row, 1 its column, 2 its block); nothing for any other kind, and
    // for a bomb whose variant was not kept (one waiting in a saved preview): it draws a new one.
    std::optional<int32_t> bombType;
    // A special kind's age: the step at which the ball got its kind. Nothing for a plain ball,
    // and for one whose age was not kept (it waited in a saved preview): its life starts anew.
    std::optional<int32_t> startStep;

    bool operator==(const RoundBall&) const = default;
};

// The board of a round, cell k at x = k mod size, y = k div size; an empty cell holds nothing.
using RoundBoard = std::vector<std::optional<RoundBall>>;

// The round the player sees, as one plain value: the balls on the board and in the preview,
// the score, the level and its progress, the combo, the drops still frozen, the temporary
// props, the special mode's steps and live balls, whether the round was lost, and where its
// draws stand. The round
// (board/Round) owns every field but the balls, which stand on the board's cells and in the
// ball manager's preview strip; balls/RoundValue reads the whole value and puts it back. The
// saved round writes it, the dump prints it, and tests compare it.
struct RoundState {
    static constexpr size_t kTempProps = 3;      // freeze, swap, palette
    static constexpr size_t kSpecialKinds = 15;  // the kinds the special mode draws, AddScore to Cobweb

    GameModel mode = GameModel::Arder9x9;
    int32_t size = 0;  // the board is size × size; 0 while there is no board
    RoundBoard board;
    std::vector<RoundBall> preview;  // in preview order
    int32_t score = 0;
    int32_t level = 1;
    int32_t levelBalls = 0;  // balls removed in the level
    // A level was gained in the removal under way; its level-up pause has not begun.
    bool levelGainPending = false;
    // The level-up pause was shown: the next drop is skipped as a frozen one.
    bool levelUpSkipsDrop = false;
    int32_t combo = 0;        // removal steps since the last drop
    int32_t freezeSteps = 0;  // drops still skipped
    std::array<int32_t, kTempProps> tempProps{};
    int32_t gameStep = 0;                                // the special mode's drops so far
    int32_t lastSpecialStep = 0;                         // the drop at which its last special ball was drawn
    std::array<int32_t, kSpecialKinds> specialCounts{};  // live balls by kind
    bool lost = false;                                   // the round ended on this board
    // Where the round's draws stand: the seed it began from and the state of its stream
    // (board/RoundDraws); nothing for a saved round that did not keep them.
    struct Draws {
        uint64_t seed = 0;
        uint64_t state = 0;
        bool operator==(const Draws&) const = default;
    };
    std::optional<Draws> draws;

    // The ball on cell (x, y), or nothing for an empty cell and one off the board.
    const std::optional<RoundBall>& At(int x, int y) const;

    bool operator==(const RoundState&) const = default;
};

// Both printed in one line, so that a test failure shows what differs.
std::ostream& operator<<(std::ostream& out, const RoundBall& ball);
std::ostream& operator<<(std::ostream& out, const RoundState& state);
